#include "widgets/account/MitgliedschaftTab.h"

#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "services/account/ProfilSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "services/account/AustrittText.h"
#include "utils/IsoDatum.h"
#include "utils/Schatten.h"
#include "widgets/IconFeld.h"
#include "widgets/account/AustrittKnoepfe.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {

const QColor kIndigo(0xFF3F51B5);
const QColor kGold(0xFFFFE082);

QColor weiss(double a)
{
    QColor c(Qt::white);
    c.setAlphaF(a);
    return c;
}

bool leer(const std::optional<QString>& t)
{
    return !t || t->isEmpty();
}

// The membership card: the hero gradient with dark cyan, two faint circles
// and a sheen; its texts are children.
class AusweisFlaeche : public QWidget
{
public:
    explicit AusweisFlaeche(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("mitgliedschaft-ausweis"));
        setContentsMargins(12, 8, 12, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(12, 8, 12, 16));
        const AppColors& f = AppColorsX::colors(this);
        QColor schatten = f.heroGradient.value(0);
        schatten.setAlphaF(0.35);
        Schatten::malen(p, box, 20, {Schatten{schatten, QPointF(0, 8), 20, 0}});
        QLinearGradient g(box.topLeft(), box.bottomRight());
        const QList<QColor> farben = f.heroGradient + QList<QColor>{QColor(0xFF00838F)};
        for (int i = 0; i < farben.size(); ++i)
            g.setColorAt(double(i) / (farben.size() - 1), farben[i]);
        QPainterPath weg;
        weg.addRoundedRect(box, 20, 20);
        p.fillPath(weg, g);
        p.save();
        p.setClipPath(weg);
        p.setPen(Qt::NoPen);
        p.setBrush(weiss(0.06));
        p.drawEllipse(QPointF(box.right() - 30, box.top() + 20), 90, 90);
        p.drawEllipse(QPointF(box.right() - 110, box.bottom() + 10), 60, 60);
        QRadialGradient glanz(box.topLeft(), box.width() * 0.6);
        glanz.setColorAt(0, weiss(0.14));
        glanz.setColorAt(1, weiss(0));
        p.fillRect(box, glanz);
        p.restore();
    }
};

// The status on the card: a glowing dot and the text, both in the status colour.
class StatusPille : public QWidget
{
public:
    StatusPille(const QString& text, const QColor& farbe, QWidget* parent = nullptr) : QWidget(parent), m_farbe(farbe)
    {
        setObjectName(QStringLiteral("mitgliedschaft-status"));
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(22, 4, 10, 4);
        m_text = Typo::textZeile(this, {12, QFont::Bold, farbe}, "mitgliedschaft-status-text");
        m_text->setWordWrap(false);
        m_text->setText(text);
        l->addWidget(m_text);
    }
    QString text() const { return m_text->text(); }
    QColor farbe() const { return m_farbe; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(weiss(0.14));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const QPointF mitte(13, height() / 2.0);
        QColor glut = m_farbe;
        glut.setAlphaF(0.35);
        p.setBrush(glut);
        p.drawEllipse(mitte, 6, 6);
        p.setBrush(m_farbe);
        p.drawEllipse(mitte, 3.5, 3.5);
    }

private:
    QLabel* m_text;
    QColor m_farbe;
};

// A tile: tinted with its colour over the card surface, framed in it.
class KachelFlaeche : public QWidget
{
public:
    KachelFlaeche(const QColor& farbe, QWidget* parent = nullptr) : QWidget(parent), m_farbe(farbe) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor tint = m_farbe;
        tint.setAlphaF(AppColorsX::isDark(this) ? 0.16 : 0.08);
        QColor rand = m_farbe;
        rand.setAlphaF(0.35);
        p.setBrush(AppColorsX::colors(this).surface);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(r, 16, 16);
        p.setBrush(tint);
        p.setPen(QPen(rand, 1));
        p.drawRoundedRect(r, 16, 16);
    }

private:
    QColor m_farbe;
};

// The timeline's card: surface with a border.
class WegFlaeche : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& f = AppColorsX::colors(this);
        p.setBrush(f.surface);
        p.setPen(QPen(f.border, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// One step's mark: the circle and the line down to the next step.
class WegKreis : public QWidget
{
public:
    WegKreis(const QString& icon, bool hervorgehoben, bool letzter, QWidget* parent = nullptr)
        : QWidget(parent), m_hervorgehoben(hervorgehoben), m_letzter(letzter)
    {
        setFixedWidth(32);
        setMinimumHeight(letzter ? 32 : 52);
        m_icon = new Icon(icon, 18, hervorgehoben ? FarbRolle(&AppColors::primary) : FarbRolle(Qt::white), this);
        m_icon->setGeometry(7, 7, 18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& f = AppColorsX::colors(this);
        if (!m_letzter) {
            QColor linie = m_hervorgehoben ? f.border : f.primaryStrong;
            if (!m_hervorgehoben)
                linie.setAlphaF(0.4);
            p.fillRect(QRectF(15, 32, 2, height() - 32), linie);
        }
        if (m_hervorgehoben) {
            p.setBrush(f.surface);
            p.setPen(QPen(f.primary, 2));
            p.drawEllipse(QRectF(1, 1, 30, 30));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(f.primaryStrong);
            p.drawEllipse(QRectF(0, 0, 32, 32));
        }
    }

private:
    Icon* m_icon;
    bool m_hervorgehoben;
    bool m_letzter;
};

} // namespace

MitgliedschaftTab::MitgliedschaftTab(QString mitgliedernummer, Uhr clock, QWidget* parent, ProfilSteuerung* steuerung)
    : QWidget(parent), m_mitgliedernummer(std::move(mitgliedernummer)), m_clock(std::move(clock)),
      m_steuerung(steuerung ? steuerung : ProfilSteuerung::ausDiensten(m_mitgliedernummer, this))
{
    setObjectName(QStringLiteral("mitgliedschaft-tab"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("mitgliedschaft-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(m_scroll);
    m_scroll->viewport()->installEventFilter(this);
    connect(m_steuerung, &ProfilSteuerung::mitgliedschaftGeaendert, this, [this] { aufbauen(); });
    aufbauen();
    _loadProfile();
}

// ---- loading --------------------------------------------------------------------

QCoro::Task<> MitgliedschaftTab::_loadProfile()
{
    return m_steuerung->mitgliedschaftLaden();
}

bool MitgliedschaftTab::isLoading() const
{
    return m_steuerung->mitgliedschaft().laedt;
}

bool MitgliedschaftTab::beschaeftigt() const
{
    return m_steuerung->beschaeftigt();
}

const std::optional<AustrittStand>& MitgliedschaftTab::austritt() const
{
    return m_steuerung->mitgliedschaft().daten.austritt;
}

std::optional<QString> MitgliedschaftTab::fehler() const
{
    const std::optional<ProfilFehler>& f = m_steuerung->mitgliedschaft().fehler;
    if (!f)
        return std::nullopt;
    const AppLocalizations& l = AppLocalizations::get(this);
    return f->text(l, l.errorLoading());
}

const MitgliedProfil& MitgliedschaftTab::profil() const
{
    return m_steuerung->mitgliedschaft().daten.profil;
}

const MitgliedschaftFortschritt& MitgliedschaftTab::fortschritt() const
{
    return m_steuerung->mitgliedschaft().daten.fortschritt;
}

// ---- exit actions ---------------------------------------------------------------

QCoro::Task<> MitgliedschaftTab::_erklaeren(QString art)
{
    if (!austritt() || beschaeftigt())
        co_return;
    QPointer<MitgliedschaftTab> self(this);
    const AppLocalizations& l = AppLocalizations::get(this);
    const bool widerruf = art == QLatin1String("widerruf");
    auto frage = widerruf
                     ? austrittRueckfrage(this, true, l.austrittWiderrufJa(), l.austrittWiderrufText(),
                                          l.austrittWiderrufTitel())
                     : austrittRueckfrage(this, true, l.austrittKuendigenJa(),
                                          l.austrittKuendigenText(AustrittStand::datum(austritt()->kuendigungHeuteZum)),
                                          l.austrittKuendigenTitel());
    const bool ja = co_await frage;
    if (!ja || !self)
        co_return;
    auto senden = m_steuerung->austrittErklaeren(art, this);
    std::optional<AustrittAntwort> antwort = co_await senden;
    if (!self || !antwort)
        co_return;
    auto zeigen = _antwortZeigen(std::move(*antwort));
    co_await zeigen;
}

QCoro::Task<> MitgliedschaftTab::_zuruecknehmen()
{
    if (!austritt() || beschaeftigt())
        co_return;
    QPointer<MitgliedschaftTab> self(this);
    const AppLocalizations& l = AppLocalizations::get(this);
    auto frage = austrittRueckfrage(this, false, l.austrittZuruecknehmenJa(), l.austrittZuruecknehmenText(),
                                    l.austrittZuruecknehmenTitel());
    const bool ja = co_await frage;
    if (!ja || !self)
        co_return;
    auto senden = m_steuerung->austrittZuruecknehmen(this);
    std::optional<AustrittAntwort> antwort = co_await senden;
    if (!self || !antwort)
        co_return;
    auto zeigen = _antwortZeigen(std::move(*antwort));
    co_await zeigen;
}

QCoro::Task<> MitgliedschaftTab::_antwortZeigen(AustrittAntwort antwort)
{
    QPointer<MitgliedschaftTab> self(this);
    // The controller has taken the answer's state over already.
    const std::optional<AustrittStand> neu = antwort.austritt;
    auto mitteilung = austrittMitteilung(this, austrittErgebnisText(AppLocalizations::get(this), antwort));
    co_await mitteilung;
    if (!self || !neu || !neu->ausgetreten)
        co_return;
    // No way back: the farewell page replaces every screen.
    if (Navigator* nav = Navigator::von(this))
        nav->pushAndRemoveUntil(routen::abschied(*neu), Navigator::keine());
}

// ---- rules ----------------------------------------------------------------------

QString MitgliedschaftTab::_formatDate(const QString& text)
{
    return isoTagText(text, true);
}

QString MitgliedschaftTab::_statusLabel(const AppLocalizations& l, const std::optional<QString>& status)
{
    if (!status)
        return l.unknownValue();
    const QString& s = *status;
    if (s == QLatin1String("active"))
        return l.statusActive();
    if (s == QLatin1String("passiv"))
        return l.statusPassiv();
    if (s == QLatin1String("ruhend"))
        return l.statusRuhend();
    if (s == QLatin1String("nicht_verifiziert"))
        return l.statusNichtVerifiziert();
    if (s == QLatin1String("ausgeschlossen"))
        return l.statusAusgeschlossen();
    if (s == QLatin1String("verstorben"))
        return l.statusVerstorben();
    if (s == QLatin1String("waiting_for_parent_consent"))
        return l.statusElternZustimmung();
    if (s == QLatin1String("suspended") || s == QLatin1String("gesperrt"))
        return l.statusSuspended();
    if (s == QLatin1String("neu"))
        return l.statusNew();
    if (s == QLatin1String("verifizierung"))
        return l.statusVerifizierung();
    if (s == QLatin1String("gekuendigt") || s == QLatin1String("gekuendigt_selbst")
        || s == QLatin1String("gekuendigt_verein"))
        return l.statusCancelled();
    if (s == QLatin1String("widerrufen"))
        return l.statusWithdrawn();
    if (s == QLatin1String("deleted"))
        return l.statusDeleted();
    return s;
}

QColor MitgliedschaftTab::_aufDunkel(const std::optional<QString>& status)
{
    const QString s = status.value_or(QString());
    if (s == QLatin1String("active"))
        return QColor(0xFFA5D6A7);
    if (s == QLatin1String("passiv"))
        return QColor(0xFF90CAF9);
    for (const char* rot : {"suspended", "gesperrt", "ausgeschlossen", "deleted"})
        if (s == QLatin1String(rot))
            return QColor(0xFFEF9A9A);
    for (const char* orange :
         {"neu", "verifizierung", "nicht_verifiziert", "ruhend", "waiting_for_parent_consent", "gekuendigt_laeuft"})
        if (s == QLatin1String(orange))
            return QColor(0xFFFFCC80);
    return weiss(0.7);
}

QString MitgliedschaftTab::_roleLabel(const AppLocalizations& l, const std::optional<QString>& role)
{
    if (!role)
        return l.unknownValue();
    if (*role == QLatin1String("mitglied"))
        return l.roleMitglied();
    if (*role == QLatin1String("vorsitzer"))
        return l.roleVorsitzer();
    if (*role == QLatin1String("schatzmeister"))
        return l.roleSchatzmeister();
    if (*role == QLatin1String("kassierer"))
        return l.roleKassierer();
    if (*role == QLatin1String("mitgliedergrunder"))
        return l.roleMitgliedergruender();
    return *role;
}

QString MitgliedschaftTab::_mitgliedsartLabel(const AppLocalizations& l, const std::optional<QString>& art)
{
    const QString a = art.value_or(QString());
    if (a == QLatin1String("ordentlich"))
        return l.memberType_ordentlich();
    if (a == QLatin1String("foerdermitglied"))
        return l.memberType_foerder();
    if (a == QLatin1String("ehrenmitglied"))
        return l.memberType_ehren();
    return l.memberTypeNotSet();
}

QString MitgliedschaftTab::_zahlungsmethodeLabel(const AppLocalizations& l, const std::optional<QString>& methode)
{
    const QString m = methode.value_or(QString());
    if (m == QLatin1String("ueberweisung"))
        return l.payMethod_ueberweisung();
    if (m == QLatin1String("sepa_lastschrift"))
        return l.payMethodSepa();
    if (m == QLatin1String("dauerauftrag"))
        return l.payMethod_dauerauftrag();
    return l.memberTypeNotSet();
}

MitgliedschaftTab::Raster MitgliedschaftTab::_raster(double breite, bool mitWeg)
{
    const double w = breite - 32;
    Raster r;
    r.kachelSpalten = w >= 330 ? 2 : 1;
    r.nebeneinander = w >= 640 && mitWeg;
    if (r.nebeneinander)
        r.linkeBreite = std::min(w * 0.5, 460.0);
    return r;
}

std::optional<QString> MitgliedschaftTab::status() const
{
    return austritt() ? std::optional<QString>(austritt()->status) : profil().status;
}

QString MitgliedschaftTab::statusText() const
{
    const AppLocalizations& l = AppLocalizations::get(this);
    if (austritt() && austritt()->kuendigungLaeuft())
        return l.austrittGekuendigtZum(AustrittStand::datum(austritt()->zum));
    return _statusLabel(l, status());
}

QColor MitgliedschaftTab::statusFarbe() const
{
    if (austritt() && austritt()->kuendigungLaeuft())
        return _aufDunkel(QStringLiteral("gekuendigt_laeuft"));
    return _aufDunkel(status());
}

QList<MitgliedschaftTab::WegSchritt> MitgliedschaftTab::wegSchritte() const
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto datum = [](const std::optional<QString>& t) { return _formatDate(t.value_or(QString())); };
    const std::optional<QString> aufnahme =
        !leer(fortschritt().aufnahmeAm) ? fortschritt().aufnahmeAm : profil().mitgliedschaftDatum;
    QList<WegSchritt> alle = {
        {QStringLiteral("app_registration"), l.mitgliedschaftWegKonto(), datum(profil().createdAt)},
        {QStringLiteral("send"), l.mitgliedschaftWegAntrag(), datum(fortschritt().antragAbgeschicktAm)},
        {QStringLiteral("verified_user"), l.mitgliedschaftWegVerifiziert(),
         datum(fortschritt().verifizierungAbgeschlossenAm)},
        {QStringLiteral("how_to_reg"), l.mitgliedschaftWegAufgenommen(), datum(aufnahme)},
    };
    if (austritt() && austritt()->widerrufMoeglich == true && austritt()->widerrufMoeglichBis)
        alle.append(WegSchritt{QStringLiteral("event"), l.mitgliedschaftWegWiderrufBis(),
                               AustrittStand::datum(austritt()->widerrufMoeglichBis), true});
    QList<WegSchritt> mitDatum;
    for (const WegSchritt& s : alle)
        if (!s.datum.isEmpty())
            mitDatum.append(s);
    return mitDatum;
}

// ---- view -----------------------------------------------------------------------

void MitgliedschaftTab::aufbauen()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* neu = new QWidget;
    auto* spalte = new QVBoxLayout(neu);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(16);
    const std::optional<QString> fehlerText = fehler();
    if (isLoading()) {
        auto* ring = new Fortschrittsring(40);
        ring->setObjectName(QStringLiteral("mitgliedschaft-laedt"));
        spalte->addStretch(1);
        spalte->addWidget(ring, 0, Qt::AlignCenter);
        spalte->addStretch(1);
    } else if (fehlerText) {
        spalte->addStretch(1);
        spalte->addWidget(new Icon(QStringLiteral("error_outline"), 48, &AppColors::error), 0, Qt::AlignHCenter);
        QLabel* text = Typo::textZeile(neu, {15, QFont::Normal, &AppColors::textPrimary},
                                       {.text = *fehlerText, .name = QStringLiteral("mitgliedschaft-fehler")});
        text->setAlignment(Qt::AlignHCenter);
        spalte->addWidget(text);
        auto* nochmal = new Knopf(l.retry());
        nochmal->setObjectName(QStringLiteral("mitgliedschaft-retry"));
        nochmal->setIconName(QStringLiteral("refresh"));
        connect(nochmal, &Knopf::clicked, this, [this] { _loadProfile(); });
        spalte->addWidget(nochmal, 0, Qt::AlignHCenter);
        spalte->addStretch(1);
    } else {
        const QList<WegSchritt> schritte = wegSchritte();
        m_gebaut = _raster(m_scroll->viewport()->width(), !schritte.isEmpty());

        // The tiles in rows of the column count; a short row keeps the width.
        auto* kacheln = new QWidget;
        auto* raster = new QGridLayout(kacheln);
        raster->setContentsMargins(0, 0, 0, 0);
        raster->setSpacing(12);
        const QString methode = profil().zahlungsmethode.value_or(QString());
        QList<QWidget*> liste = {
            _kachel(QStringLiteral("mitgliedschaft-rolle"), QStringLiteral("person"), kIndigo, l.labelRole(),
                    _roleLabel(l, profil().role), false),
            _kachel(QStringLiteral("mitgliedschaft-zahlung"), QStringLiteral("payment"),
                    AppColorsX::colors(this).warning, l.labelPaymentMethod(),
                    _zahlungsmethodeLabel(l, profil().zahlungsmethode), methode.isEmpty()),
        };
        for (int i = 0; i < liste.size(); ++i)
            raster->addWidget(liste[i], i / m_gebaut.kachelSpalten, i % m_gebaut.kachelSpalten);
        for (int c = 0; c < m_gebaut.kachelSpalten; ++c)
            raster->setColumnStretch(c, 1);

        auto* links = new QWidget;
        auto* linksLage = new QVBoxLayout(links);
        linksLage->setContentsMargins(0, 0, 0, 0);
        linksLage->setSpacing(16);
        linksLage->addWidget(_ausweis());
        linksLage->addWidget(kacheln);

        QWidget* inhalt;
        if (m_gebaut.nebeneinander) {
            inhalt = new QWidget;
            auto* reihe = new QHBoxLayout(inhalt);
            reihe->setContentsMargins(0, 0, 0, 0);
            reihe->setSpacing(16);
            links->setFixedWidth(int(m_gebaut.linkeBreite));
            linksLage->addStretch(1);
            reihe->addWidget(links, 0, Qt::AlignTop);
            reihe->addWidget(_weg(schritte), 1, Qt::AlignTop);
        } else {
            inhalt = links;
            if (!schritte.isEmpty())
                linksLage->addWidget(_weg(schritte));
        }
        spalte->addWidget(_mitAustritt(inhalt));
        spalte->addStretch(1);
    }
    QWidget* alt = m_scroll->takeWidget();
    m_scroll->setWidget(neu);
    m_inhalt = neu;
    if (alt)
        alt->deleteLater();
}

QWidget* MitgliedschaftTab::_ausweis()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* karte = new AusweisFlaeche;
    auto* s = new QVBoxLayout(karte);
    s->setContentsMargins(12 + 20, 8 + 18, 12 + 20, 16 + 20);
    s->setSpacing(6);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(
        new IconFeld(QStringLiteral("card_membership"), 34, 20, 10, QColor(Qt::white), 0.18, QColor(Qt::white)));
    TextStil vereinStil{14, QFont::Bold, QColor(Qt::white)};
    vereinStil.zeichenabstand = 1.2;
    QLabel* verein = Typo::textZeile(karte, vereinStil, {.text = QStringLiteral("NORVANA e.V.")});
    verein->setWordWrap(false);
    kopf->addWidget(verein, 1);
    kopf->addWidget(new StatusPille(statusText(), statusFarbe()), 0, Qt::AlignVCenter);
    s->addLayout(kopf);

    if (austritt() && austritt()->kuendigungLaeuft() && austritt()->eingang) {
        QLabel* eingang = Typo::textZeile(karte, {12, QFont::Normal, weiss(0.7)},
                                          {.text = l.austrittEingang(AustrittStand::datumUhrzeit(austritt()->eingang)),
                                           .name = QStringLiteral("mitgliedschaft-eingang")});
        eingang->setAlignment(Qt::AlignRight);
        s->addWidget(eingang);
    }
    s->addSpacing(10);
    TextStil labelStil{11, QFont::DemiBold, weiss(0.7)};
    labelStil.zeichenabstand = 1;
    s->addWidget(Typo::textZeile(karte, labelStil, {.text = l.labelMemberNumber().toUpper()}));
    TextStil nummerStil{28, QFont::ExtraBold, QColor(Qt::white)};
    nummerStil.zeichenabstand = 1.5;
    s->addWidget(Typo::textZeile(
        karte, nummerStil,
        {.text = profil().mitgliedernummer.value_or(QString()), .name = QStringLiteral("mitgliedschaft-nummer")}));
    if (!leer(profil().name)) {
        QLabel* name = Typo::textZeile(karte, {17, QFont::DemiBold, QColor(Qt::white)},
                                       {.text = *profil().name, .name = QStringLiteral("mitgliedschaft-name")});
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        s->addWidget(name);
    }
    s->addSpacing(6);
    auto* linie = new QWidget;
    linie->setFixedHeight(1);
    linie->setAutoFillBackground(true);
    QPalette pal = linie->palette();
    pal.setColor(QPalette::Window, weiss(0.18));
    linie->setPalette(pal);
    s->addWidget(linie);
    s->addSpacing(6);

    auto feld = [&](const QString& label, const QString& wert, const char* key) {
        auto* f = new QWidget;
        auto* fl = new QVBoxLayout(f);
        fl->setContentsMargins(0, 0, 0, 0);
        fl->setSpacing(2);
        fl->addWidget(Typo::textZeile(f, labelStil, {.text = label.toUpper()}));
        fl->addWidget(Typo::textZeile(f, {15, QFont::DemiBold, QColor(Qt::white)}, {.text = wert, .name = key}));
        return f;
    };
    const QString seit =
        !leer(profil().mitgliedschaftDatum) ? _formatDate(*profil().mitgliedschaftDatum) : l.notActivatedYet();
    auto* felder = new QHBoxLayout;
    felder->setSpacing(16);
    felder->addWidget(feld(l.labelMemberType(), _mitgliedsartLabel(l, profil().mitgliedsart), "mitgliedschaft-art"), 1);
    felder->addWidget(feld(l.labelMemberSince(), seit, "mitgliedschaft-seit"), 1);
    s->addLayout(felder);

    if (profil().istGruender) {
        auto* abzeichen = new QWidget;
        abzeichen->setObjectName(QStringLiteral("mitgliedschaft-gruender"));
        auto* al = new QHBoxLayout(abzeichen);
        al->setContentsMargins(0, 6, 0, 0);
        al->setSpacing(6);
        al->addWidget(new IconFeld(QStringLiteral("star"), 24, 16, 12, QColor(Qt::white), 0.18, kGold));
        al->addWidget(
            Typo::textZeile(abzeichen, {13, QFont::DemiBold, QColor(Qt::white)}, {.text = l.roleMitgliedergruender()}));
        al->addStretch(1);
        s->addWidget(abzeichen);
    }
    return karte;
}

QWidget* MitgliedschaftTab::_kachel(const QString& key, const QString& icon, const QColor& farbe, const QString& label,
                                    const QString& wert, bool gedaempft)
{
    auto* k = new KachelFlaeche(farbe);
    k->setObjectName(key);
    auto* l = new QHBoxLayout(k);
    l->setContentsMargins(14, 14, 14, 14);
    l->setSpacing(12);
    l->addWidget(new IconFeld(icon, 40, 22, 12, farbe, 1.0, QColor(Qt::white)), 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(Typo::textZeile(k, {12, QFont::Normal, &AppColors::textSecondary}, {.text = label}));
    texte->addWidget(Typo::textZeile(
        k, {15, QFont::Bold, gedaempft ? FarbRolle(&AppColors::textSecondary) : FarbRolle(&AppColors::textPrimary)},
        {.text = wert, .name = QStringLiteral("mitgliedschaft-kachel-wert")}));
    texte->addStretch(1);
    l->addLayout(texte, 1);
    return k;
}

QWidget* MitgliedschaftTab::_weg(const QList<WegSchritt>& schritte)
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* karte = new WegFlaeche;
    karte->setObjectName(QStringLiteral("mitgliedschaft-weg"));
    auto* s = new QVBoxLayout(karte);
    s->setContentsMargins(18, 18, 18, 18);
    s->setSpacing(14);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(new Icon(QStringLiteral("timeline"), 22, &AppColors::primary));
    kopf->addWidget(
        Typo::textZeile(karte, {16, QFont::Bold, &AppColors::textPrimary}, {.text = l.mitgliedschaftWegTitel()}), 1);
    s->addLayout(kopf);
    auto* liste = new QVBoxLayout;
    liste->setSpacing(0);
    for (int i = 0; i < schritte.size(); ++i) {
        const WegSchritt& w = schritte[i];
        auto* reihe = new QWidget;
        reihe->setObjectName(QStringLiteral("mitgliedschaft-schritt"));
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(12);
        rl->addWidget(new WegKreis(w.icon, w.hervorgehoben, i == schritte.size() - 1));
        auto* texte = new QVBoxLayout;
        texte->setContentsMargins(0, 4, 0, 8);
        texte->setSpacing(2);
        texte->addWidget(Typo::textZeile(reihe, {14, QFont::DemiBold, &AppColors::textPrimary}, {.text = w.titel}));
        TextStil datumStil{13, QFont::Normal, &AppColors::textSecondary};
        texte->addWidget(Typo::textZeile(reihe, datumStil,
                                         {.text = w.datum, .name = QStringLiteral("mitgliedschaft-schritt-datum")}));
        texte->addStretch(1);
        rl->addLayout(texte, 1);
        liste->addWidget(reihe);
    }
    s->addLayout(liste);
    return karte;
}

QWidget* MitgliedschaftTab::_mitAustritt(QWidget* inhalt)
{
    if (!austritt())
        return inhalt;
    auto* spalte = new QWidget;
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(inhalt);
    QPointer<MitgliedschaftTab> self(this);
    auto* knoepfe = new AustrittKnoepfe(
        *austritt(), m_clock ? m_clock() : QDateTime::currentDateTime(), beschaeftigt(),
        [self] {
            if (self)
                self->_erklaeren(QStringLiteral("widerruf"));
        },
        [self] {
            if (self)
                self->_erklaeren(QStringLiteral("kuendigung"));
        },
        [self] {
            if (self)
                self->_zuruecknehmen();
        });
    if (!knoepfe->leer())
        l->addSpacing(16);
    l->addWidget(knoepfe);
    return spalte;
}

bool MitgliedschaftTab::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_scroll->viewport() && e->type() == QEvent::Resize && !isLoading()
        && !m_steuerung->mitgliedschaft().fehler)
        rasterPruefen();
    return QWidget::eventFilter(o, e);
}

void MitgliedschaftTab::rasterPruefen()
{
    const Raster r = _raster(m_scroll->viewport()->width(), !wegSchritte().isEmpty());
    if (r.kachelSpalten != m_gebaut.kachelSpalten || r.nebeneinander != m_gebaut.nebeneinander
        || r.linkeBreite != m_gebaut.linkeBreite)
        aufbauen();
}

void MitgliedschaftTab::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aufbauen();
    QWidget::changeEvent(e);
}

} // namespace norvana
