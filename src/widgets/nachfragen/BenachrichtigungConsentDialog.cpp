#include "widgets/nachfragen/BenachrichtigungConsentDialog.h"

#include "l10n/AppLocalizations.h"
#include "services/nachfragen/BenachrichtigungSteuerung.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <memory>

namespace norvana {

AntwortKnopf::AntwortKnopf(bool ja, QWidget* parent) : QPushButton(parent), m_ja(ja)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor AntwortKnopf::vordergrund() const
{
    const AppColors& f = AppColorsX::colors(this);
    return m_ja ? f.success : f.error;
}

QColor AntwortKnopf::hintergrund() const
{
    const AppColors& f = AppColorsX::colors(this);
    return m_ja ? f.successBackground : f.errorBackground;
}

QColor AntwortKnopf::randFarbe() const
{
    const AppColors& f = AppColorsX::colors(this);
    return m_ja ? f.successBorder : f.errorBorder;
}

QSize AntwortKnopf::sizeHint() const
{
    return {120, 44};
}

void AntwortKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool gewaehlt = isChecked();
    const double rand = gewaehlt ? 2 : 1;
    const QRectF r = QRectF(rect()).adjusted(rand / 2, rand / 2, -rand / 2, -rand / 2);
    p.setPen(QPen(gewaehlt ? vordergrund() : randFarbe(), rand));
    p.setBrush(gewaehlt ? QBrush(hintergrund()) : Qt::NoBrush);
    if (!isEnabled())
        p.setOpacity(0.5);
    p.drawRoundedRect(r, 10, 10);
    QFont f = font();
    f.setWeight(gewaehlt ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(vordergrund());
    p.drawText(rect(), Qt::AlignCenter, text());
    p.setOpacity(1);
    // The keyboard focus: the shared ring, standing out from the answer's outline too.
    Fokusring::malenWennSichtbar(p, QRectF(rect()), 10, this, {}, gewaehlt ? vordergrund() : randFarbe());
}

BenachrichtigungConsentDialog::BenachrichtigungConsentDialog(BenachrichtigungSteuerung* steuerung, bool wetter,
                                                             QWidget* parent)
    : NachfrageRahmen(parent), m_steuerung(steuerung), m_wetter(wetter)
{
    m_steuerung->setParent(this);
    connect(m_steuerung, &BenachrichtigungSteuerung::geaendert, this, [this] { aktualisieren(); });
    setObjectName(QStringLiteral("benachrichtigung-dialog"));
    QVBoxLayout* l = inhalt();
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(new Icon(QStringLiteral("sms"), 26, FarbRolle(&AppColors::primary)));
    m_titel = Typo::textZeile(this, TextStil{18, QFont::Bold, &AppColors::textPrimary});
    kopf->addWidget(m_titel, 1);
    l->addLayout(kopf);
    m_intro = Typo::textZeile(this, TextStil{14, QFont::Normal, &AppColors::textSecondary});
    l->addWidget(m_intro);

    frageBauen(m_fragen[termine], QStringLiteral("termine"));
    frageBauen(m_fragen[medikamente], QStringLiteral("medikamente"));
    if (m_wetter)
        frageBauen(m_fragen[wetterFrage], QStringLiteral("wetter"));

    auto* box = new Tastflaeche(Qt::Vertical, this);
    box->setNurFlaeche(true);
    box->setRadius(10);
    box->setInnenabstand(12, 12);
    box->setFarben(FarbRolle(&AppColors::surfaceVariant));
    m_hinweis = Typo::textZeile(box, TextStil{13, QFont::Normal, &AppColors::textSecondary});
    box->inhalt()->addWidget(m_hinweis);
    l->addWidget(box);
    m_fehler = Typo::textZeile(this, TextStil{13, QFont::Medium, &AppColors::error});
    m_fehler->setObjectName(QStringLiteral("benachrichtigung-fehler"));
    m_fehler->setVisible(false);
    l->addWidget(m_fehler);

    auto* reihe = new QHBoxLayout;
    m_spaeterKnopf = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, this);
    m_spaeterKnopf->setObjectName(QStringLiteral("benachrichtigung-spaeter"));
    connect(m_spaeterKnopf, &QAbstractButton::clicked, this, [this] {
        auto t = _spaeter();
        Q_UNUSED(t)
    });
    reihe->addWidget(m_spaeterKnopf);
    reihe->addStretch(1);
    m_speichernKnopf = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, this);
    m_speichernKnopf->setObjectName(QStringLiteral("benachrichtigung-speichern"));
    auto* knopfInhalt = new QHBoxLayout(m_speichernKnopf);
    knopfInhalt->setContentsMargins(0, 0, 0, 0);
    auto* ring = new Fortschrittsring(16, m_speichernKnopf);
    ring->setStrich(2);
    ring->setFarbe(FarbRolle(&FarbSchema::onPrimary));
    m_speichernRing = ring;
    knopfInhalt->addWidget(m_speichernRing, 0, Qt::AlignCenter);
    connect(m_speichernKnopf, &QAbstractButton::clicked, this, [this] {
        auto t = _speichern();
        Q_UNUSED(t)
    });
    reihe->addWidget(m_speichernKnopf);
    l->addLayout(reihe);
    l->addStretch(1);
    aktualisieren();
}

void BenachrichtigungConsentDialog::frageBauen(Frage& f, const QString& name)
{
    QVBoxLayout* l = inhalt();
    l->addSpacing(4);
    f.frage = Typo::textZeile(this, TextStil{15, QFont::DemiBold, &AppColors::textPrimary});
    f.frage->setObjectName(QStringLiteral("benachrichtigung-%1-frage").arg(name));
    l->addWidget(f.frage);
    f.detail = Typo::textZeile(this, TextStil{13, QFont::Normal, &AppColors::textSecondary});
    l->addWidget(f.detail);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);
    f.ja = new AntwortKnopf(true, this);
    f.ja->setObjectName(QStringLiteral("benachrichtigung-%1-ja").arg(name));
    f.nein = new AntwortKnopf(false, this);
    f.nein->setObjectName(QStringLiteral("benachrichtigung-%1-nein").arg(name));
    reihe->addWidget(f.ja, 1);
    reihe->addWidget(f.nein, 1);
    l->addLayout(reihe);
    Frage* frage = &f;
    connect(f.ja, &QAbstractButton::clicked, this, [this, frage] {
        frage->antwort = true;
        aktualisieren();
    });
    connect(f.nein, &QAbstractButton::clicked, this, [this, frage] {
        frage->antwort = false;
        aktualisieren();
    });
}

bool BenachrichtigungConsentDialog::vollstaendig() const
{
    return m_fragen[termine].antwort && m_fragen[medikamente].antwort && (!m_wetter || m_fragen[wetterFrage].antwort);
}

void BenachrichtigungConsentDialog::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_titel->setText(t.benachrichtigungTitel());
    m_intro->setText(t.benachrichtigungIntro());
    const QString fragen[3] = {t.benachrichtigungTermineFrage(), t.benachrichtigungMedikamenteFrage(),
                               t.benachrichtigungWetterFrage()};
    const QString details[3] = {t.benachrichtigungTermineDetail(), t.benachrichtigungMedikamenteDetail(),
                                t.benachrichtigungWetterDetail()};
    for (int i = 0; i < 3; ++i) {
        Frage& f = m_fragen[i];
        if (!f.frage)
            continue;
        f.frage->setText(fragen[i]);
        f.detail->setText(details[i]);
        f.ja->setText(t.jaLabel());
        f.nein->setText(t.neinLabel());
        f.ja->setChecked(f.antwort == true);
        f.nein->setChecked(f.antwort == false);
        f.ja->setEnabled(!speichert());
        f.nein->setEnabled(!speichert());
    }
    m_hinweis->setText(t.benachrichtigungHinweis());
    m_fehler->setText(t.benachrichtigungFehler());
    if (m_fehler->isVisibleTo(this) != m_fehlgeschlagen) {
        m_fehler->setVisible(m_fehlgeschlagen);
        hoeheNeu();
    }
    m_spaeterKnopf->setText(t.benachrichtigungSpaeter());
    m_spaeterKnopf->setEnabled(!speichert());
    m_speichernKnopf->setText(speichert() ? QString() : t.benachrichtigungSpeichern());
    m_speichernKnopf->setMinimumWidth(m_speichernKnopf->sizeHint().width());
    m_speichernKnopf->setEnabled(!speichert() && vollstaendig());
    m_speichernRing->setVisible(speichert());
}

void BenachrichtigungConsentDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    NachfrageRahmen::changeEvent(e);
}

bool BenachrichtigungConsentDialog::speichert() const
{
    return m_steuerung->beschaeftigt();
}

QCoro::Task<> BenachrichtigungConsentDialog::_speichern()
{
    if (speichert() || !vollstaendig())
        co_return;
    QPointer<BenachrichtigungConsentDialog> self(this);
    m_fehlgeschlagen = false;
    auto speichern = m_steuerung->speichern({.termine = m_fragen[termine].antwort,
                                             .medikamente = m_fragen[medikamente].antwort,
                                             .wetter = m_wetter ? m_fragen[wetterFrage].antwort : std::nullopt});
    const bool ok = co_await speichern;
    if (!self)
        co_return;
    if (!ok) {
        // Closing now would lose the answers while the member believes them saved.
        m_fehlgeschlagen = true;
        aktualisieren();
        co_return;
    }
    aktualisieren();
    QPointer<Navigator> nav(Navigator::von(this));
    const QString danke = AppLocalizations::get(this).benachrichtigungGespeichert();
    Navigator::schliessen(this, true);
    if (nav)
        SnackBarHost::zeigen(nav, {.text = danke, .dauerMs = 4000});
}

QCoro::Task<> BenachrichtigungConsentDialog::_spaeter()
{
    if (speichert())
        co_return;
    QPointer<BenachrichtigungConsentDialog> self(this);
    auto spaeter = m_steuerung->spaeter();
    co_await spaeter;
    if (!self)
        co_return;
    Navigator::schliessen(this, false);
}

QCoro::Task<> BenachrichtigungConsentDialog::zeigenFallsNoetig(QWidget* kontext, BenachrichtigungSteuerung* steuerung)
{
    QPointer<QWidget> ort(kontext);
    // Until a dialog takes it over.
    std::unique_ptr<BenachrichtigungSteuerung> halter(steuerung);
    if (!halter)
        co_return;
    auto fragen = halter->frageFaellig();
    const std::optional<bool> wetter = co_await fragen;
    if (!wetter || !ort)
        co_return;
    Navigator* nav = Navigator::von(ort);
    if (!nav)
        co_return;
    Route route = Route::dialog(false);
    route.maxBreite = NachfrageRahmen::kBreite;
    auto dialog = nav->push<bool>(new BenachrichtigungConsentDialog(halter.release(), *wetter), route);
    co_await dialog;
}

} // namespace norvana
