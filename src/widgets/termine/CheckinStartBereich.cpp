#include "widgets/termine/CheckinStartBereich.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/termine/CheckinBereichSteuerung.h"
#include "services/termine/CheckinSteuerung.h"
#include "services/termine/TerminService.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Kalendertage.h"
#include "services/termine/TerminTeile.h"
#include "widgets/Tastflaeche.h"
#include "widgets/termine/CheckinCodeSeite.h"
#include "widgets/termine/CheckinKomplettSeite.h"
#include "widgets/termine/CheckinQr.h"
#include "widgets/termine/CheckinTeile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr double ckRadius = 28;
constexpr int ckRand = 22;

// The membership card itself: diagonal gradient, two translucent circles, a
// white sheen and a soft shadow below.
class CkKartenFlaeche : public QWidget
{
public:
    explicit CkKartenFlaeche(QWidget* parent) : QWidget(parent)
    {
        setContentsMargins(ckRand, ckRand, ckRand, ckRand + 6);
    }

    // A decorative translucent white circle.
    static void _kreis(QPainter& p, const QPointF& mitte, double groesse, double deckkraft)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, int(255 * deckkraft)));
        p.drawEllipse(mitte, groesse / 2, groesse / 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF karte = QRectF(rect()).adjusted(0, 0, 0, -6);
        Schatten::malen(p, karte, ckRadius, {Schatten{QColor(0, 0, 0, 56), QPointF(0, 6), 18, -4}});
        const AppColors& f = AppColorsX::colors(this);
        const bool dunkel = AppColorsX::isDark(this);
        QLinearGradient verlauf(karte.topLeft(), karte.bottomRight());
        const QList<QColor>& held = f.heroGradient;
        verlauf.setColorAt(0, held.value(0));
        verlauf.setColorAt(0.55, held.value(held.size() - 1));
        verlauf.setColorAt(1, dunkel ? QColor(0xFF00574B) : QColor(0xFF00897B));
        QPainterPath form;
        form.addRoundedRect(karte, ckRadius, ckRadius);
        p.fillPath(form, verlauf);
        p.save();
        p.setClipPath(form);
        _kreis(p, QPointF(karte.right() - 40, karte.top() + 10), 220, 0.08);
        _kreis(p, QPointF(karte.left() + 30, karte.bottom() + 20), 180, 0.06);
        QLinearGradient glanz(karte.topLeft(), QPointF(karte.left() + karte.width() * 0.6, karte.bottom()));
        glanz.setColorAt(0, QColor(255, 255, 255, 46));
        glanz.setColorAt(0.45, QColor(255, 255, 255, 0));
        p.fillRect(karte, glanz);
        p.restore();
    }
};

void ckFarbe(QLabel* l, const QColor& farbe)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, farbe);
    l->setPalette(pal);
}

} // namespace

// ---- card -------------------------------------------------------------------

CheckinStartKarte::CheckinStartKarte(CheckinSteuerung* steuerung, QString name, QString mitgliedernummer,
                                     QWidget* parent)
    : QWidget(parent), m_steuerung(steuerung), m_name(std::move(name)), m_nummer(std::move(mitgliedernummer))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(12);

    m_karte = new CkKartenFlaeche(this);
    auto* karte = new QVBoxLayout(m_karte);
    karte->setSpacing(0);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    auto* symbolBox = new CheckinBox(m_karte, 10);
    symbolBox->setFarben(QColor(255, 255, 255, 40), QColor(255, 255, 255, 60));
    symbolBox->setFixedSize(36, 36);
    auto* symbolLayout = new QVBoxLayout(symbolBox);
    symbolLayout->setContentsMargins(0, 0, 0, 0);
    symbolLayout->addWidget(new Icon(QStringLiteral("card_membership"), 20, QColor(Qt::white), symbolBox), 0,
                            Qt::AlignCenter);
    kopf->addWidget(symbolBox);
    auto* verein = Typo::festeZeile(m_karte, {13, QFont::Bold, Qt::white}, {.umbruch = false, .durchlassen = false});
    QFont vf = verein->font();
    vf.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    verein->setFont(vf);
    verein->setText(QStringLiteral("NORVANA e.V."));
    kopf->addWidget(verein, 1);
    m_pille = new CheckinPille(m_karte);
    m_pille->setObjectName(QStringLiteral("checkin-pille"));
    kopf->addWidget(m_pille, 0, Qt::AlignVCenter);
    karte->addLayout(kopf);
    karte->addSpacing(18);

    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(14);
    auto* angaben = new QVBoxLayout;
    angaben->setSpacing(2);
    m_nummerTitel = Typo::festeZeile(m_karte, {11, QFont::DemiBold, QColor(255, 255, 255, 190)},
                                     {.umbruch = false, .durchlassen = false});
    QFont tf = m_nummerTitel->font();
    tf.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    m_nummerTitel->setFont(tf);
    angaben->addWidget(m_nummerTitel);
    auto* nummer = new EinpassLabel(m_karte);
    nummer->setObjectName(QStringLiteral("checkin-nummer"));
    QFont nf = nummer->font();
    nf.setPixelSize(32);
    nf.setWeight(QFont::Bold);
    nummer->setFont(nf);
    nummer->setFarbe(Qt::white);
    nummer->setSperrung(0.04);
    m_nummerLabel = nummer;
    angaben->addWidget(m_nummerLabel);
    angaben->addSpacing(4);
    m_nameLabel = Typo::festeZeile(m_karte, {16, QFont::Medium, QColor(255, 255, 255, 230)}, {.durchlassen = false});
    m_nameLabel->setObjectName(QStringLiteral("checkin-name"));
    m_nameLabel->setMaximumHeight(QFontMetrics(m_nameLabel->font()).lineSpacing() * 2 + 2);
    angaben->addWidget(m_nameLabel);
    angaben->addStretch(1);
    mitte->addLayout(angaben, 1);

    m_qrBox = new Tastflaeche(Qt::Vertical, m_karte);
    m_qrBox->setObjectName(QStringLiteral("checkin-karte-qr"));
    m_qrBox->setFarben(QColor(Qt::white));
    m_qrBox->setRadius(14);
    m_qrBox->setInnenabstand(7, 7);
    m_qrBox->setSchicht(QColor(Qt::black));
    m_qr = new CheckinQr(QString(), 104 - 14, m_qrBox);
    m_ring = new Fortschrittsring(28, m_qrBox);
    m_ring->setObjectName(QStringLiteral("checkin-karte-laedt"));
    m_ring->setFarbe(QColor(0xFF1565C0));
    m_qrBox->inhalt()->addWidget(m_qr, 0, Qt::AlignCenter);
    m_qrBox->inhalt()->addWidget(m_ring, 0, Qt::AlignCenter);
    connect(m_qrBox, &QAbstractButton::clicked, this, [this] { seiteOeffnen(); });
    mitte->addWidget(m_qrBox, 0, Qt::AlignVCenter);
    karte->addLayout(mitte);
    aussen->addWidget(m_karte);

    auto* termin = new CheckinBox(this, 18);
    termin->setObjectName(QStringLiteral("checkin-termin"));
    m_termin = termin;
    auto* spalte = new QVBoxLayout(termin);
    spalte->setContentsMargins(16, 14, 16, 14);
    spalte->setSpacing(4);
    m_laeuftZeile = new QWidget(termin);
    auto* laeuft = new QHBoxLayout(m_laeuftZeile);
    laeuft->setContentsMargins(0, 0, 0, 0);
    laeuft->setSpacing(8);
    auto* punkt = new CheckinPunkt(8, m_laeuftZeile);
    punkt->setObjectName(QStringLiteral("checkin-laeuft-punkt"));
    laeuft->addWidget(punkt, 0, Qt::AlignVCenter);
    m_laeuftSeit = Typo::festeZeile(m_laeuftZeile, {13, QFont::DemiBold, Qt::black}, {.durchlassen = false});
    m_laeuftSeit->setObjectName(QStringLiteral("checkin-laeuft-seit"));
    laeuft->addWidget(m_laeuftSeit, 1);
    spalte->addWidget(m_laeuftZeile);
    m_wann = Typo::festeZeile(termin, {13, QFont::Medium, Qt::black}, {.durchlassen = false});
    m_wann->setObjectName(QStringLiteral("checkin-wann"));
    spalte->addWidget(m_wann);
    m_titel = Typo::festeZeile(termin, {16, QFont::Bold, Qt::black}, {.durchlassen = false});
    m_titel->setObjectName(QStringLiteral("checkin-titel"));
    spalte->addWidget(m_titel);
    m_begleitung = Typo::festeZeile(termin, {13, QFont::Normal, Qt::black}, {.durchlassen = false});
    m_begleitung->setObjectName(QStringLiteral("checkin-begleitung"));
    spalte->addWidget(m_begleitung);
    aussen->addWidget(termin);

    m_knopf = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, this);
    m_knopf->setObjectName(QStringLiteral("checkin-knopf"));
    m_knopf->setMinimumHeight(56);
    connect(m_knopf, &QAbstractButton::clicked, this, [this] { seiteOeffnen(); });
    aussen->addWidget(m_knopf);

    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { aktualisieren(); });
    aktualisieren();
}

CheckinSteuerung* CheckinStartKarte::steuerung() const
{
    return m_steuerung;
}

void CheckinStartKarte::aktualisieren()
{
    if (!m_steuerung)
        return;
    const AppLocalizations& t = AppLocalizations::get(this);
    const StartFarben& sf = StartFarben::von(this);
    const CheckinSteuerung& s = *m_steuerung;
    const Termin& termin = s.termin();
    const QDateTime jetzt = terminJetzt();
    const bool laeuft = s.stand() && s.stand()->phase == QLatin1String("laeuft");
    const std::optional<CheckinCode> code = s.gueltigerCode(jetzt, s.codeArt());

    m_pille->setText(laeuft ? t.checkinPilleLaeuft() : t.checkinPilleBereit());
    m_pille->updateGeometry();
    const std::optional<QString> fremd = termin.forKindBadge(m_nummer);
    const QString nummer = fremd ? termin.participantMitgliedernummer.value_or(QString()) : m_nummer;
    const QString name = fremd ? *fremd : m_name;
    m_nummerTitel->setText(QLocale(t.localeName()).toUpper(t.labelMemberNumber()));
    m_nummerLabel->setText(nummer);
    m_nameLabel->setText(name);
    m_nameLabel->setVisible(!name.isEmpty());

    m_qr->setVisible(bool(code));
    m_ring->setVisible(!code);
    if (code) {
        m_qr->setPayload(code->qr);
        m_ring->setWert(0);
    } else if (s.busy()) {
        m_ring->setUnbestimmt();
    } else {
        // Nothing on its way (refused, or waiting for the next try): the ring rests.
        m_ring->setWert(0);
    }
    m_qrBox->setAccessibleName(laeuft ? t.checkoutTitel() : t.checkinKnopf());
    m_qrBox->setToolTip(m_qrBox->accessibleName());

    auto* box = static_cast<CheckinBox*>(m_termin);
    box->setFarben(laeuft ? sf.okFill : sf.card, laeuft ? sf.okBorder : sf.cardBorder);
    const QColor text = laeuft ? sf.okText : sf.text;
    const bool seitZeile = laeuft && s.stand()->checkinAm;
    m_laeuftZeile->setVisible(seitZeile);
    m_wann->setVisible(!seitZeile);
    if (seitZeile) {
        m_laeuftSeit->setText(t.checkinLaeuftSeit(uhrzeit(*s.stand()->checkinAm)));
        ckFarbe(m_laeuftSeit, sf.okText);
        m_laeuftZeile->findChild<CheckinPunkt*>()->setFarbe(sf.okText);
    } else {
        QString wann = tageBis(jetzt, termin.terminDate) == 0
                           ? t.today()
                           : datumNachSkelett(termin.terminDate.date(), t.localeName(), u"MEd");
        wann += QLatin1Char(' ') + uhrzeit(termin.terminDate);
        if (!laeuft)
            if (const std::optional<QString> bis = bisZumTermin(t, termin, jetzt))
                wann += QStringLiteral(" · ") + *bis;
        m_wann->setText(wann);
        ckFarbe(m_wann, laeuft ? sf.okText : sf.textMuted);
    }
    m_titel->setText(termin.title);
    ckFarbe(m_titel, text);
    const std::optional<CheckinBegleiter>& begleiter = s.stand() ? s.stand()->begleiter : std::nullopt;
    m_begleitung->setVisible(bool(begleiter));
    if (begleiter)
        m_begleitung->setText(t.checkinBegleitung(begleiter->zeile()));
    ckFarbe(m_begleitung, laeuft ? sf.okText : sf.textMuted);

    m_knopf->setText(laeuft ? t.checkinBeenden() : t.checkinKnopf());
    m_knopf->setIconName(laeuft ? QStringLiteral("stop_circle") : QStringLiteral("qr_code"));
    m_knopf->setTon(laeuft ? Knopf::Ton::fehler : Knopf::Ton::primaer);
    qrBoxAnpassen();
}

void CheckinStartKarte::qrBoxAnpassen()
{
    const int seite = qrBoxSeite(width());
    m_qrBox->setFixedSize(seite, seite);
    m_qr->setSeite(seite - 14);
}

void CheckinStartKarte::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    qrBoxAnpassen();
}

void CheckinStartKarte::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
}

void CheckinStartKarte::seiteOeffnen()
{
    if (!m_steuerung)
        return;
    auto seite = CheckinCodeSeite::oeffnen(this, m_steuerung);
    Q_UNUSED(seite);
}

// ---- area -------------------------------------------------------------------

CheckinStartBereich::CheckinStartBereich(QString name, QString mitgliedernummer, QWidget* parent,
                                         TerminService* service)
    : QWidget(parent), m_name(std::move(name)), m_nummer(std::move(mitgliedernummer)),
      m_zustand(new CheckinBereichSteuerung(service ? service : &Dienste::hole<TerminService>(), this))
{
    setObjectName(QStringLiteral("checkin-start"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(22);
    m_leer = new QWidget(this);
    m_leer->setObjectName(QStringLiteral("checkin-start-leer"));
    m_leer->setFixedSize(0, 0);
    m_spalte->addWidget(m_leer);
    QPointer<CheckinStartBereich> self(this);
    m_zustand->setGruen([self](const QString& schluessel, const QString& ereignis) {
        if (self)
            self->_gruen(schluessel, ereignis);
    });
    connect(m_zustand, &CheckinBereichSteuerung::geaendert, this, &CheckinStartBereich::aktualisieren);
}

CheckinStartBereich::~CheckinStartBereich()
{
    m_zustand->dispose();
}

CheckinStartKarte* CheckinStartBereich::karte(const QString& schluessel) const
{
    return m_karten.value(schluessel);
}

void CheckinStartBereich::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_zustand->starten();
}

void CheckinStartBereich::aktualisieren()
{
    const QList<CheckinSteuerung*> sichtbar = m_zustand->sichtbare();
    QStringList schluessel;
    for (CheckinSteuerung* s : sichtbar)
        schluessel << s->schluessel();
    for (auto it = m_karten.begin(); it != m_karten.end();) {
        if (!schluessel.contains(it.key()) || !it.value()
            || it.value()->steuerung() != m_zustand->steuerung(it.key())) {
            if (it.value()) {
                m_spalte->removeWidget(it.value());
                it.value()->hide();
                it.value()->deleteLater();
            }
            it = m_karten.erase(it);
        } else {
            ++it;
        }
    }
    int stelle = 0;
    for (CheckinSteuerung* s : sichtbar) {
        CheckinStartKarte* karte = m_karten.value(s->schluessel());
        if (!karte) {
            karte = new CheckinStartKarte(s, m_name, m_nummer, this);
            karte->setObjectName(QStringLiteral("checkin-karte-") + s->schluessel());
            m_karten.insert(s->schluessel(), karte);
        } else {
            karte->aktualisieren();
        }
        if (m_spalte->indexOf(karte) != stelle) {
            m_spalte->removeWidget(karte);
            m_spalte->insertWidget(stelle, karte);
        }
        karte->show();
        ++stelle;
    }
    const bool leer = sichtbar.isEmpty();
    m_leer->setVisible(leer);
    m_spalte->setContentsMargins(0, leer ? 0 : 22, 0, 0);
}

void CheckinStartBereich::_gruen(const QString& schluessel, const QString& ereignis)
{
    CheckinSteuerung* s = m_zustand->steuerung(schluessel);
    if (!s || !s->stand())
        return;
    auto t = CheckinKomplettSeite::zeigen(this, ereignis, s->termin(), *s->stand());
    Q_UNUSED(t);
}

} // namespace norvana
