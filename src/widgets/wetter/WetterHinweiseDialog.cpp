#include "widgets/wetter/WetterHinweiseDialog.h"
#include "widgets/wetter/WetterZierIcon.h"

#include "l10n/AppLocalizations.h"
#include "services/wetter/WetterHinweiseSteuerung.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>

namespace norvana {

namespace {

const WetterFarben& whdWetter()
{
    return StartFarben::von().wetter;
}

// The head badge: a cloud with the sun on the pale accent, a ringing bell at its lower right.
class WhdPlakette final : public QWidget
{
public:
    explicit WhdPlakette(QWidget* parent) : QWidget(parent) { setFixedSize(56, 56); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& f = AppColorsX::colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(StartFarben::von(this).accentFill);
        p.drawRoundedRect(QRectF(0, 0, 48, 48), 14, 14);
        MaterialIcons::malen(p, QRectF(8, 8, 32, 32), QStringLiteral("filter_drama"), whdWetter().sonne);
        p.setBrush(f.surface);
        p.drawEllipse(QRectF(32, 32, 24, 24));
        p.setBrush(f.primary);
        p.drawEllipse(QRectF(34, 34, 20, 20));
        MaterialIcons::malen(p, QRectF(38, 38, 12, 12), QStringLiteral("notifications_active"), Qt::white);
    }
};

} // namespace

// ---- choice row ---------------------------------------------------------------

WetterWahlZeile::WetterWahlZeile(const QString& key, const QString& icon, std::function<QColor()> iconFarbe,
                                 QWidget* parent)
    : Tastflaeche(Qt::Horizontal, parent), m_iconFarbe(std::move(iconFarbe))
{
    setObjectName(key);
    setRadius(12);
    setInnenabstand(6, 6);
    inhalt()->setSpacing(10);
    m_kaestchen = new QCheckBox(this);
    m_kaestchen->setObjectName(key + QStringLiteral("-kaestchen"));
    // The row is the one item a screen reader reads.
    m_kaestchen->setFocusPolicy(Qt::NoFocus);
    inhalt()->addWidget(m_kaestchen, 0, Qt::AlignVCenter);
    m_icon = new WetterZierIcon(icon, 24, {}, this);
    inhalt()->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_titel = Typo::textZeile(this, TextStil{15, QFont::DemiBold, FarbRolle(&AppColors::textPrimary)});
    m_detail = Typo::textZeile(this, TextStil{13, QFont::Normal, FarbRolle(&AppColors::textSecondary)});
    spalte->addWidget(m_titel);
    spalte->addWidget(m_detail);
    inhalt()->addLayout(spalte, 1);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isEnabled())
            emit geaendert(!m_kaestchen->isChecked());
    });
    connect(m_kaestchen, &QCheckBox::clicked, this, [this](bool an) {
        if (isEnabled())
            emit geaendert(an);
    });
}

void WetterWahlZeile::setzen(const QString& titel, const QString& detail, bool wert, bool aenderbar)
{
    m_aenderbar = aenderbar;
    m_titel->setText(titel);
    m_detail->setText(detail);
    m_kaestchen->setChecked(wert);
    setEnabled(aenderbar);
    m_kaestchen->setEnabled(aenderbar);
    Typo::anwenden(m_titel, TextStil{15, QFont::DemiBold,
                                     aenderbar ? FarbRolle(&AppColors::textPrimary) : FarbRolle(&AppColors::textHint)});
    m_icon->setFarbe(aenderbar ? FarbRolle(m_iconFarbe()) : FarbRolle(&AppColors::textHint));
    setAccessibleName(titel + QStringLiteral(", ") + detail);
}

// ---- dialog -------------------------------------------------------------------

WetterHinweiseDialog::WetterHinweiseDialog(WetterHinweiseSteuerung* steuerung, WetterHinweise hinweise, bool ausProfil,
                                           QWidget* parent)
    : NachfrageRahmen(parent), m_steuerung(steuerung), m_hinweise(std::move(hinweise)), m_ausProfil(ausProfil)
{
    setObjectName(QStringLiteral("wetter-dialog"));
    if (m_steuerung) {
        if (!m_steuerung->parent())
            m_steuerung->setParent(this);
        connect(m_steuerung, &WetterHinweiseSteuerung::geaendert, this, &WetterHinweiseDialog::aktualisieren);
        connect(m_steuerung, &WetterHinweiseSteuerung::gespeichert, this, &WetterHinweiseDialog::_gespeichert);
        // Closes all the same; the server asks again when it wants to.
        connect(m_steuerung, &WetterHinweiseSteuerung::spaeterGesagt, this,
                [this] { Navigator::schliessen(this, false); });
    }
    const WetterHinweise& h = m_hinweise;
    m_werte[regen] = h.regen;
    m_werte[sturm] = h.sturm;
    m_werte[schnee] = h.schnee;
    m_werte[hitze] = h.hitze;
    m_werte[amtlich] = h.amtlich;
    m_werte[chat] = h.chat;
    // A channel without a contact cannot be chosen.
    m_werte[sms] = h.sms && h.nummerMaske;
    m_werte[mail] = h.mail && h.mailMaske;

    QVBoxLayout* l = inhalt();
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    kopf->addWidget(new WhdPlakette(this), 0, Qt::AlignVCenter);
    m_titel = Typo::textZeile(this, TextStil{19, QFont::Bold, FarbRolle(&AppColors::textPrimary)}, "wetter-titel");
    kopf->addWidget(m_titel, 1);
    l->addLayout(kopf);
    m_frage = Typo::textZeile(this, TextStil{14, QFont::Normal, FarbRolle(&AppColors::textSecondary)}, "wetter-frage");
    l->addWidget(m_frage);

    m_wobei = _gruppe("wetter-wobei");
    l->addWidget(m_wobei);
    l->addWidget(_wahl(regen, QStringLiteral("wetter-wahl-regen"), QStringLiteral("umbrella"),
                       [] { return whdWetter().regen; }));
    l->addWidget(
        _wahl(sturm, QStringLiteral("wetter-wahl-sturm"), QStringLiteral("air"), [] { return whdWetter().wolke; }));
    l->addWidget(_wahl(schnee, QStringLiteral("wetter-wahl-schnee"), QStringLiteral("ac_unit"),
                       [] { return whdWetter().schnee; }));
    l->addWidget(_wahl(hitze, QStringLiteral("wetter-wahl-hitze"), QStringLiteral("wb_sunny"),
                       [] { return whdWetter().sonne; }));
    l->addWidget(_wahl(amtlich, QStringLiteral("wetter-wahl-amtlich"), QStringLiteral("warning_amber"),
                       [] { return whdWetter().stufe(2).akzent; }));

    m_wie = _gruppe("wetter-wie");
    l->addWidget(m_wie);
    const auto akzent = [] { return StartFarben::von().accent; };
    l->addWidget(_wahl(chat, QStringLiteral("wetter-weg-chat"), QStringLiteral("forum"), akzent));
    l->addWidget(_wahl(sms, QStringLiteral("wetter-weg-sms"), QStringLiteral("sms"), akzent));
    l->addWidget(_wahl(mail, QStringLiteral("wetter-weg-mail"), QStringLiteral("mail"), akzent));

    auto* wann = new QHBoxLayout;
    wann->setSpacing(8);
    wann->addWidget(new WetterZierIcon(QStringLiteral("schedule"), 18, FarbRolle(&AppColors::textSecondary), this), 0,
                    Qt::AlignTop);
    m_wann = Typo::textZeile(this, TextStil{13, QFont::Normal, FarbRolle(&AppColors::textSecondary)});
    wann->addWidget(m_wann, 1);
    l->addLayout(wann);

    m_ja = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, this);
    m_ja->setObjectName(QStringLiteral("wetter-ja"));
    m_ja->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_ja, &QAbstractButton::clicked, this, [this] { _senden(true); });
    l->addWidget(m_ja);
    m_auswahlFehlt =
        Typo::textZeile(this, TextStil{13, QFont::Normal, FarbRolle(&AppColors::textHint)}, "wetter-auswahl-fehlt");
    m_auswahlFehlt->setAlignment(Qt::AlignCenter);
    l->addWidget(m_auswahlFehlt);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    reihe->addStretch(1);
    m_nein = new Knopf(QString(), Knopf::Art::umrandet, Knopf::Ton::primaer, this);
    m_nein->setObjectName(QStringLiteral("wetter-nein"));
    connect(m_nein, &QAbstractButton::clicked, this, [this] { _senden(false); });
    reihe->addWidget(m_nein);
    if (!m_ausProfil) {
        reihe->addStretch(1);
        m_spaeterKnopf = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, this);
        m_spaeterKnopf->setObjectName(QStringLiteral("wetter-spaeter"));
        connect(m_spaeterKnopf, &QAbstractButton::clicked, this, [this] { _spaeter(); });
        // Escape puts the question off, as this button does.
        Tastatur::alsWegZurueck(m_spaeterKnopf);
        reihe->addWidget(m_spaeterKnopf);
    }
    reihe->addStretch(1);
    l->addLayout(reihe);
    m_fuss = Typo::textZeile(this, TextStil{12, QFont::Normal, FarbRolle(&AppColors::textHint)}, "wetter-fuss");
    m_fuss->setAlignment(Qt::AlignCenter);
    l->addWidget(m_fuss);
    l->addStretch(1);

    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { aktualisieren(); });
    aktualisieren();
}

QLabel* WetterHinweiseDialog::_gruppe(const char* name)
{
    QLabel* g = Typo::textZeile(this, TextStil{12, QFont::Bold, FarbRolle(&AppColors::textHint), false, 0.8}, name);
    g->setContentsMargins(0, 6, 0, 0);
    return g;
}

WetterWahlZeile* WetterHinweiseDialog::_wahl(Wahl w, const QString& key, const QString& icon,
                                             std::function<QColor()> farbe)
{
    auto* zeile = new WetterWahlZeile(key, icon, std::move(farbe), this);
    connect(zeile, &WetterWahlZeile::geaendert, this, [this, w](bool wert) {
        if (beschaeftigt())
            return;
        m_werte[w] = wert;
        aktualisieren();
    });
    m_zeilen[w] = zeile;
    return zeile;
}

bool WetterHinweiseDialog::_gueltig() const
{
    const bool art = m_werte[regen] || m_werte[sturm] || m_werte[schnee] || m_werte[hitze] || m_werte[amtlich];
    const bool weg = m_werte[chat] || m_werte[sms] || m_werte[mail];
    return art && weg;
}

void WetterHinweiseDialog::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString ort = m_hinweise.ort.value_or(QString()).trimmed();
    m_titel->setText(ort.isEmpty() ? t.wetterHinweiseTitelKurz() : t.wetterHinweiseTitel(ort));
    m_frage->setText(t.wetterHinweiseFrage(ort.isEmpty() ? QStringLiteral("\u2026") : ort));
    m_wobei->setText(t.wetterHinweiseWobei().toUpper());
    m_wie->setText(t.wetterHinweiseWie().toUpper());
    const bool frei = !beschaeftigt();
    m_zeilen[regen]->setzen(t.wetterRegen(), t.wetterArtRegenDetail(), m_werte[regen], frei);
    m_zeilen[sturm]->setzen(t.wetterArtSturm(), t.wetterArtSturmDetail(), m_werte[sturm], frei);
    m_zeilen[schnee]->setzen(t.wetterArtSchnee(), t.wetterArtSchneeDetail(), m_werte[schnee], frei);
    m_zeilen[hitze]->setzen(t.wetterArtHitze(), t.wetterArtHitzeDetail(), m_werte[hitze], frei);
    m_zeilen[amtlich]->setzen(t.wetterArtAmtlich(), t.wetterArtAmtlichDetail(), m_werte[amtlich], frei);
    m_zeilen[chat]->setzen(t.wetterWegChat(), t.wetterWegChatDetail(), m_werte[chat], frei);
    const std::optional<QString>& nummer = m_hinweise.nummerMaske;
    m_zeilen[sms]->setzen(t.wetterWegSms(), nummer ? t.wetterWegSmsDetail(*nummer) : t.wetterWegKeineNummer(),
                          m_werte[sms], frei && nummer);
    const std::optional<QString>& adresse = m_hinweise.mailMaske;
    m_zeilen[mail]->setzen(t.wetterWegMail(), adresse ? t.wetterWegMailDetail(*adresse) : t.wetterWegKeineMail(),
                           m_werte[mail], frei && adresse);
    m_wann->setText(t.wetterHinweiseWann());
    m_ja->setText(m_ausProfil ? t.benachrichtigungSpeichern() : t.wetterHinweiseJa());
    m_ja->setEnabled(frei && _gueltig());
    m_auswahlFehlt->setText(t.wetterHinweiseAuswahl());
    if (m_auswahlFehlt->isVisibleTo(this) == _gueltig()) {
        m_auswahlFehlt->setVisible(!_gueltig());
        hoeheNeu();
    }
    m_nein->setText(t.wetterHinweiseNein());
    m_nein->setEnabled(frei);
    if (m_spaeterKnopf) {
        m_spaeterKnopf->setText(t.benachrichtigungSpaeter());
        m_spaeterKnopf->setEnabled(frei);
    }
    m_fuss->setText(t.wetterHinweiseFuss());
}

void WetterHinweiseDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    NachfrageRahmen::changeEvent(e);
}

bool WetterHinweiseDialog::beschaeftigt() const
{
    return m_steuerung && m_steuerung->beschaeftigt();
}

void WetterHinweiseDialog::_senden(bool ja)
{
    if (!m_steuerung || beschaeftigt() || (ja && !_gueltig()))
        return;
    WetterHinweiseWahl wahl;
    wahl.ja = ja;
    wahl.regen = m_werte[regen];
    wahl.sturm = m_werte[sturm];
    wahl.schnee = m_werte[schnee];
    wahl.hitze = m_werte[hitze];
    wahl.amtlich = m_werte[amtlich];
    wahl.chat = m_werte[chat];
    wahl.sms = m_werte[sms];
    wahl.mail = m_werte[mail];
    wahl.sprache = QLocale::languageToCode(QLocale(AppLocalizations::get(this).localeName()).language());
    m_steuerung->speichernLosschicken(std::move(wahl));
}

void WetterHinweiseDialog::_gespeichert(bool ok)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QPointer<Navigator> nav(Navigator::von(this));
    if (!ok) {
        if (nav)
            SnackBarHost::zeigen(nav, {.text = t.wetterHinweiseFehler(), .dauerMs = 4000});
        return;
    }
    const QString danke = t.benachrichtigungGespeichert();
    Navigator::schliessen(this, true);
    if (nav)
        SnackBarHost::zeigen(nav, {.text = danke, .dauerMs = 4000});
}

void WetterHinweiseDialog::_spaeter()
{
    if (!m_steuerung || beschaeftigt() || m_ausProfil)
        return;
    m_steuerung->spaeterLosschicken();
}

QCoro::Task<> WetterHinweiseDialog::zeigenFallsNoetig(QWidget* kontext, WetterHinweiseSteuerung* steuerung)
{
    QPointer<QWidget> ort(kontext);
    // Until a dialog takes it, the controller is this run's.
    QPointer<WetterHinweiseSteuerung> st(steuerung);
    const auto aufraeumen = [&st] {
        if (st && !st->parent())
            st->deleteLater();
    };
    if (!st)
        co_return;
    auto frage = st->frageFaellig();
    const std::optional<WetterHinweise> hinweise = co_await frage;
    Navigator* nav = ort ? Navigator::von(ort) : nullptr;
    if (!hinweise || !st || !nav) {
        aufraeumen();
        co_return;
    }
    Route route = Route::dialog(false);
    route.maxBreite = NachfrageRahmen::kBreite;
    auto dialog = nav->push<bool>(new WetterHinweiseDialog(st, *hinweise, false), route);
    co_await dialog;
}

} // namespace norvana
