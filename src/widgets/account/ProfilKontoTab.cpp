// The account tab of the profile dialog: account data, e-mail, theme, the
// SMS reminders and the automatic updates.

#include "l10n/AppLocalizations.h"
#include "models/account/BenachrichtigungStand.h"
#include "models/account/Erledigt.h"
#include "models/Rueckmeldung.h"
#include "services/Dienste.h"
#include "services/ThemeService.h"
#include "services/account/ProfilSteuerung.h"
#include "services/update/UpdateService.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Schalter.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Fehler.h"
#include "utils/IsoDatum.h"
#include "widgets/Abzeichen.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "services/wetter/WetterHinweiseSteuerung.h"
#include "widgets/wetter/WetterHinweiseDialog.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/account/ProfilFarben.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace norvana {

namespace {

// A card with a thin border; colours are roles read at paint time.
class Abschnittskarte : public QWidget
{
public:
    Abschnittskarte(FarbRolle fuellung, FarbRolle rand, QWidget* parent = nullptr)
        : QWidget(parent), m_fuellung(fuellung), m_rand(rand)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_rand.farbe(), 1));
        p.setBrush(m_fuellung.farbe());
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    FarbRolle m_fuellung;
    FarbRolle m_rand;
};

bool leerOderNull(const std::optional<QString>& t)
{
    return !t || t->isEmpty() || *t == QLatin1String("null");
}

struct ThemeArt
{
    AppThemeMode mode;
    const char* icon;
    const char* key;
};

const ThemeArt kThemen[] = {
    {AppThemeMode::light, "light_mode", "theme-hell"},
    {AppThemeMode::dark, "dark_mode", "theme-dunkel"},
    {AppThemeMode::system, "phone_android", "theme-system"},
    {AppThemeMode::schedule, "schedule", "theme-zeitplan"},
};

QString themeLabel(const AppLocalizations& l, AppThemeMode m)
{
    switch (m) {
    case AppThemeMode::light:
        return l.themeLight();
    case AppThemeMode::dark:
        return l.themeDark();
    case AppThemeMode::system:
        return l.themeSystem();
    case AppThemeMode::schedule:
        return l.themeSchedule();
    }
    return {};
}

} // namespace

// ---- rules ------------------------------------------------------------------------

QString MitgliedProfileDialog::_formatDateTime(const std::optional<QString>& text)
{
    if (leerOderNull(text))
        return QStringLiteral("—");
    const std::optional<QDateTime> zeit = isoZeit(*text);
    if (!zeit)
        return *text;
    const QDateTime gezeigt = zeit->timeSpec() == Qt::LocalTime ? *zeit : zeit->toUTC();
    return gezeigt.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

QString MitgliedProfileDialog::_getRoleDisplayName(const std::optional<QString>& role) const
{
    if (!role)
        return QStringLiteral("—");
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString& r = *role;
    if (r == QLatin1String("mitglied"))
        return l.roleMitglied();
    if (r == QLatin1String("vorsitzer"))
        return l.roleVorsitzer();
    if (r == QLatin1String("stellvertreter"))
        return l.roleStellvertreter();
    if (r == QLatin1String("schatzmeister"))
        return l.roleSchatzmeister();
    if (r == QLatin1String("schriftfuehrer"))
        return l.roleSchriftfuehrer();
    if (r == QLatin1String("beisitzer"))
        return l.roleBeisitzer();
    if (r == QLatin1String("kassierer"))
        return l.roleKassierer();
    if (r == QLatin1String("kassenprufer"))
        return l.roleKassenpruefer();
    if (r == QLatin1String("ehrenamtlich"))
        return l.roleEhrenamtlich();
    if (r == QLatin1String("mitgliedergrunder"))
        return l.roleMitgliedergruender();
    if (r == QLatin1String("ehrenmitglied"))
        return l.roleEhrenmitglied();
    if (r == QLatin1String("foerdermitglied"))
        return l.roleFoerdermitglied();
    return r;
}

QColor MitgliedProfileDialog::_getRoleColor(const QWidget* kontext, const std::optional<QString>& role)
{
    const AppColors& f = AppColorsX::colors(kontext);
    const QString r = role.value_or(QString());
    if (r == QLatin1String("vorsitzer"))
        return profilFarbe(kontext, QColor(0xFF9C27B0), QColor(0xFFCE93D8));
    if (r == QLatin1String("schatzmeister"))
        return profilFarbe(kontext, QColor(0xFF009688), QColor(0xFF80CBC4));
    if (r == QLatin1String("kassierer"))
        return profilFarbe(kontext, QColor(0xFF3F51B5), QColor(0xFF9FA8DA));
    if (r == QLatin1String("mitgliedergrunder"))
        return profilFarbe(kontext, QColor(0xFFFF5722), QColor(0xFFFFAB91));
    if (r == QLatin1String("ehrenmitglied"))
        return f.warning;
    return f.info;
}

QString MitgliedProfileDialog::_wetterZusammenfassung(const AppLocalizations& l, const WetterHinweise& h)
{
    if (h.status == QLatin1String("nein"))
        return l.wetterHinweiseAus();
    if (h.status != QLatin1String("ja"))
        return l.wetterHinweiseOffen();
    QStringList arten;
    if (h.regen)
        arten << l.wetterRegen();
    if (h.sturm)
        arten << l.wetterArtSturm();
    if (h.schnee)
        arten << l.wetterArtSchnee();
    if (h.hitze)
        arten << l.wetterArtHitze();
    if (h.amtlich)
        arten << l.wetterArtAmtlich();
    QStringList wege;
    if (h.chat)
        wege << l.wetterWegChat();
    if (h.sms)
        wege << l.wetterWegSms();
    if (h.mail)
        wege << l.wetterWegMail();
    return arten.join(QStringLiteral(", ")) + QStringLiteral(" — ") + wege.join(QStringLiteral(", "));
}

// ---- loads --------------------------------------------------------------------------

QCoro::Task<> MitgliedProfileDialog::_loadAccountInfo()
{
    QPointer<MitgliedProfileDialog> self(this);
    m_kontoName = m_felder.name;
    m_email = m_felder.email;
    auto holen = _steuerung()->kontoLaden();
    co_await holen;
    if (!self)
        co_return;
    // None: the tab shows what the dashboard knows.
    if (const std::optional<KontoDaten>& daten = m_steuerung->konto().daten) {
        m_createdAt = daten->createdAt;
        m_lastLogin = daten->lastLogin;
        m_deactivatedAt = daten->deactivatedAt;
        m_deactivationReason = daten->deactivationReason;
        m_role = daten->role;
        m_kontoName = daten->name.value_or(m_felder.name);
        m_email = daten->email.value_or(m_felder.email);
    }
    m_loadingAccount = false;
    kontoAufbauen();
}

QCoro::Task<> MitgliedProfileDialog::_ladeBenachrichtigung()
{
    QPointer<MitgliedProfileDialog> self(this);
    auto holen = _steuerung()->benachrichtigungLaden();
    const std::optional<BenachrichtigungStand> stand = co_await holen;
    if (!self || !stand)
        co_return;
    m_smsTermine = stand->smsTermine == QLatin1String("ja");
    m_smsMedikamente = stand->smsMedikamente == QLatin1String("ja");
    m_smsWetter = stand->smsWetter == QLatin1String("ja");
    m_wetterHinweise = stand->wetterHinweise;
    m_benachrichtigungGeladen = true;
    kontoAufbauen();
}

QCoro::Task<> MitgliedProfileDialog::_speichereBenachrichtigung(std::optional<bool> termine,
                                                                std::optional<bool> medikamente,
                                                                std::optional<bool> wetter)
{
    if (m_speichert)
        co_return;
    QPointer<MitgliedProfileDialog> self(this);
    m_speichert = true;
    kontoAufbauen();
    auto speichern = _steuerung()->benachrichtigungSpeichern(termine, medikamente, wetter);
    const bool gespeichert = co_await speichern;
    if (!self)
        co_return;
    if (gespeichert) {
        if (termine)
            m_smsTermine = *termine;
        if (medikamente)
            m_smsMedikamente = *medikamente;
        if (wetter)
            m_smsWetter = *wetter;
    }
    m_speichert = false;
    kontoAufbauen();
}

QCoro::Task<> MitgliedProfileDialog::_wetterHinweiseAendern()
{
    if (!m_wetterHinweise)
        co_return;
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    QPointer<MitgliedProfileDialog> self(this);
    auto* dialog =
        new WetterHinweiseDialog(new WetterHinweiseSteuerung(_steuerung()->dienst()), *m_wetterHinweise, true);
    Route route = Route::dialog();
    route.maxBreite = NachfrageRahmen::kBreite;
    auto zu = nav->push<bool>(dialog, route);
    co_await zu;
    if (!self)
        co_return;
    auto laden = _ladeBenachrichtigung();
    co_await laden;
}

QCoro::Task<> MitgliedProfileDialog::_loadAutoUpdatePreference()
{
    const bool an = UpdateService::isAutoUpdateEnabled();
    const bool moeglich = Dienste::hole<UpdateService>().kannUnbeaufsichtigt();
    m_autoUpdateEnabled = an;
    m_unbeaufsichtigtMoeglich = moeglich;
    kontoAufbauen();
    co_return;
}

// ---- actions ---------------------------------------------------------------------------

QCoro::Task<> MitgliedProfileDialog::_showThemeAuswahl()
{
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    QPointer<MitgliedProfileDialog> self(this);
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* dialog = new MaterialDialog(l.themeTitle());
    dialog->setObjectName(QStringLiteral("theme-auswahl"));
    auto* liste = new QWidget;
    liste->setFixedWidth(320);
    auto* s = new QVBoxLayout(liste);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);
    QList<QPair<AppThemeMode, ListenEintrag*>> eintraege;
    for (const ThemeArt& t : kThemen) {
        auto* e = new ListenEintrag(themeLabel(l, t.mode),
                                    t.mode == AppThemeMode::schedule ? l.themeScheduleHint() : QString());
        e->setObjectName(QString::fromLatin1(t.key));
        e->setKlickbar(true);
        s->addWidget(e);
        eintraege.append({t.mode, e});
    }
    QPointer<MaterialDialog> dp(dialog);
    auto zeichnen = [eintraege, dp] {
        if (!dp)
            return;
        const AppThemeMode jetzt = Dienste::hole<ThemeService>().mode();
        for (const auto& [mode, e] : eintraege) {
            const bool gewaehlt = mode == jetzt;
            for (const ThemeArt& t : kThemen)
                if (t.mode == mode)
                    e->setFuehrend(
                        new Icon(QString::fromLatin1(t.icon), 24,
                                 gewaehlt ? FarbRolle(&AppColors::primary) : FarbRolle(&AppColors::textSecondary)));
            e->setAbschluss(gewaehlt ? new Icon(QStringLiteral("check"), 22, &AppColors::primary) : nullptr);
            e->setAusgewaehlt(gewaehlt);
        }
    };
    for (const auto& [mode, e] : eintraege) {
        const AppThemeMode m = mode;
        connect(e, &ListenEintrag::geklickt, dialog, [self, m, zeichnen] {
            Dienste::hole<ThemeService>().setMode(m);
            zeichnen();
            if (self)
                self->kontoAufbauen();
        });
    }
    zeichnen();
    dialog->setInhalt(liste);
    dialog->addAktion(l.close(), Knopf::Art::text, true)->setObjectName(QStringLiteral("theme-schliessen"));
    auto zu = nav->push<bool>(dialog, Route::dialog());
    co_await zu;
}

QCoro::Task<> MitgliedProfileDialog::_showEditEmailDialog()
{
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    QPointer<MitgliedProfileDialog> self(this);
    const AppLocalizations& l = AppLocalizations::get(this);
    m_emailController = m_email;
    m_passwordController.clear();
    m_obscurePassword = true;

    auto* dialog = new MaterialDialog(l.changeEmail());
    dialog->setObjectName(QStringLiteral("email-dialog"));
    dialog->setIconName(QStringLiteral("email"), &AppColors::primary);
    auto* inhalt = new QWidget;
    inhalt->setMinimumWidth(360);
    auto* s = new QVBoxLayout(inhalt);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(12);
    auto* adresse = new TextFeld(l.newEmailLabel());
    adresse->setObjectName(QStringLiteral("email-neu"));
    adresse->setPrefixIcon(QStringLiteral("email"));
    adresse->zeile()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    adresse->setText(m_emailController);
    auto* passwort = new TextFeld(l.currentPasswordLabel());
    passwort->setObjectName(QStringLiteral("email-passwort"));
    passwort->setPrefixIcon(QStringLiteral("lock"));
    passwort->zeile()->setEchoMode(QLineEdit::Password);
    auto* auge = new IconKnopf(QStringLiteral("visibility"));
    auge->setObjectName(QStringLiteral("email-passwort-zeigen"));
    passwort->setSuffix(auge);
    s->addWidget(adresse);
    s->addWidget(passwort);
    connect(adresse, &TextFeld::textChanged, this, [this](const QString& t) { m_emailController = t; });
    connect(passwort, &TextFeld::textChanged, this, [this](const QString& t) { m_passwordController = t; });
    connect(auge, &IconKnopf::clicked, passwort, [this, passwort, auge] {
        m_obscurePassword = !m_obscurePassword;
        passwort->zeile()->setEchoMode(m_obscurePassword ? QLineEdit::Password : QLineEdit::Normal);
        auge->setIconName(m_obscurePassword ? QStringLiteral("visibility") : QStringLiteral("visibility_off"));
    });
    dialog->setInhalt(inhalt);
    dialog->addAktion(l.cancel(), Knopf::Art::text, false)->setObjectName(QStringLiteral("email-abbrechen"));
    Knopf* speichern = dialog->addAktion(l.save(), Knopf::Art::gefuellt, true);
    speichern->setObjectName(QStringLiteral("email-speichern"));
    // Enter in either field saves, as the member expects of a small form.
    dialog->setStandard(speichern);
    auto antwort = nav->push<bool>(dialog, Route::dialog());
    const std::optional<bool> ja = co_await antwort;
    if (!self)
        co_return;
    if (ja.value_or(false)) {
        auto aendern = _changeEmail();
        co_await aendern;
    } else {
        m_passwordController.clear();
    }
}

QCoro::Task<> MitgliedProfileDialog::_changeEmail()
{
    QPointer<MitgliedProfileDialog> self(this);
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString neu = m_emailController;
    const QString passwort = m_passwordController;
    // Never kept longer than one attempt.
    m_passwordController.clear();
    if (neu.isEmpty() || !neu.contains(QLatin1Char('@'))) {
        snack(l.validEmailRequired(), false, QStringLiteral("email-meldung"));
        co_return;
    }
    auto senden = _steuerung()->emailAendern(neu, passwort);
    const SitzungsEnde ende = co_await senden;
    const std::optional<Rueckmeldung>& antwort = ende.rueckmeldung;
    const QString fehler = ende.fehler ? fehlerText(ende.fehler->ausnahme) : QString();
    if (!self)
        co_return;
    if (!antwort) {
        // A failed call says why; a reply of the wrong shape is the change's error line.
        const bool ausnahme = ende.fehler && ende.fehler->ausnahme;
        snack(ausnahme ? l.error(fehler) : l.errorChangingEmail(), false, QStringLiteral("email-meldung"));
    } else if (antwort->erfolg) {
        if (m_felder.onEmailChanged)
            m_felder.onEmailChanged(neu);
        m_email = neu;
        snack(l.emailChangedSuccessfully(), true, QStringLiteral("email-meldung"));
        m_emailController.clear();
        kontoAufbauen();
    } else {
        snack(antwort->meldung.value_or(l.errorChangingEmail()), false, QStringLiteral("email-meldung"));
    }
}

void MitgliedProfileDialog::snack(const QString& text, bool erfolg, const QString& key)
{
    SnackBar bar;
    bar.text = text;
    bar.dauerMs = 4000;
    bar.textFarbe = &AppColors::onSolid;
    bar.hintergrund = erfolg ? &AppColors::successSolid : &AppColors::errorSolid;
    bar.schluessel = key;
    SnackBarHost::zeigen(this, std::move(bar));
}

// ---- view ---------------------------------------------------------------------------------

void MitgliedProfileDialog::kontoAufbauen()
{
    if (!m_konto)
        return;
    const int stand = m_konto->verticalScrollBar()->value();
    // The self-contained rows live on; only the rest is made anew.
    for (QWidget* w : {m_anruffenster, m_klingel, m_autostart}) {
        w->setParent(this);
        w->hide();
    }
    QWidget* neu = _buildProfileTab();
    QWidget* alt = m_konto->takeWidget();
    m_konto->setWidget(neu);
    if (alt)
        alt->deleteLater();
    m_konto->verticalScrollBar()->setValue(stand);
}

QWidget* MitgliedProfileDialog::_buildSectionHeader(const QString& icon, const QString& title, FarbRolle farbe)
{
    auto* w = new QWidget;
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(4, 0, 4, 0);
    r->setSpacing(8);
    r->addWidget(new Icon(icon, 20, farbe));
    r->addWidget(Typo::textZeile(w, {15, QFont::Bold, farbe}, {.text = title}), 1);
    return w;
}

QWidget* MitgliedProfileDialog::_buildKontoDataRow(const QString& icon, const QString& label, const QString& value,
                                                   std::function<void()> onEdit, QWidget* trailing, const QString& key)
{
    auto* w = new QWidget;
    if (!key.isEmpty())
        w->setObjectName(key);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(16, 12, 8, 12);
    r->setSpacing(14);
    r->addWidget(new Icon(icon, 22, &AppColors::textSecondary));
    auto* s = new QVBoxLayout;
    s->setSpacing(2);
    s->addWidget(Typo::textZeile(w, {12, QFont::Normal, &AppColors::textHint}, {.text = label}));
    if (trailing)
        s->addWidget(trailing, 0, Qt::AlignLeft);
    else
        s->addWidget(
            Typo::textZeile(w, {15, QFont::Medium, &AppColors::textPrimary},
                            {.text = value, .name = key.isEmpty() ? QString() : key + QStringLiteral("-wert")}));
    r->addLayout(s, 1);
    if (onEdit) {
        auto* knopf = new IconKnopf(QStringLiteral("edit"), AppLocalizations::get(this).changeField(label));
        knopf->setObjectName(key + QStringLiteral("-aendern"));
        connect(knopf, &IconKnopf::clicked, this, [onEdit] { onEdit(); });
        r->addWidget(knopf);
    }
    return w;
}

QWidget* MitgliedProfileDialog::_buildAccountDateRow(const QString& icon, const QString& label, const QString& value,
                                                     FarbRolle farbe, const QString& key)
{
    auto* w = new QWidget;
    w->setObjectName(key);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(16, 12, 16, 12);
    r->setSpacing(14);
    r->addWidget(new Icon(icon, 22, farbe));
    auto* s = new QVBoxLayout;
    s->setSpacing(2);
    s->addWidget(Typo::textZeile(w, {12, QFont::Normal, &AppColors::textSecondary}, {.text = label}));
    s->addWidget(
        Typo::textZeile(w, {15, QFont::Medium, farbe}, {.text = value, .name = key + QStringLiteral("-wert")}));
    r->addLayout(s, 1);
    return w;
}

QWidget* MitgliedProfileDialog::_buildProfileTab()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* seite = new QWidget;
    auto* s = new QVBoxLayout(seite);
    s->setContentsMargins(16, 16, 16, 16);
    s->setSpacing(8);
    if (m_loadingAccount) {
        auto* ring = new Fortschrittsring(40);
        ring->setObjectName(QStringLiteral("profil-konto-laedt"));
        s->addStretch(1);
        s->addWidget(ring, 0, Qt::AlignCenter);
        s->addStretch(1);
        return seite;
    }
    QPointer<MitgliedProfileDialog> self(this);
    auto karte = [](FarbRolle fuellung = &AppColors::surface, FarbRolle rand = &AppColors::border) {
        auto* k = new Abschnittskarte(fuellung, rand);
        auto* l = new QVBoxLayout(k);
        l->setContentsMargins(0, 4, 0, 4);
        l->setSpacing(0);
        return k;
    };
    auto abstand = [s] { s->addSpacing(12); };

    // 1. Account data.
    s->addWidget(_buildSectionHeader(QStringLiteral("person"), QStringLiteral("Kontodaten"), &AppColors::info));
    QWidget* konto = karte();
    auto* kl = static_cast<QVBoxLayout*>(konto->layout());
    auto trenner = [kl] {
        auto* t = new Trennlinie;
        t->setEinzug(52, 16);
        kl->addWidget(t);
    };
    kl->addWidget(_buildKontoDataRow(QStringLiteral("badge"), QStringLiteral("Mitgliedernummer"),
                                     m_felder.mitgliedernummer, {}, nullptr, QStringLiteral("profil-nummer-zeile")));
    trenner();
    std::function<void()> persoenlich;
    if (m_felder.persoenlicheDaten)
        persoenlich = m_felder.persoenlicheDaten;
    kl->addWidget(_buildKontoDataRow(QStringLiteral("person"), QStringLiteral("Name"), m_kontoName, persoenlich,
                                     nullptr, QStringLiteral("profil-name-zeile")));
    trenner();
    kl->addWidget(_buildKontoDataRow(
        QStringLiteral("email"), l.email(), m_email,
        [self] {
            if (self)
                self->_showEditEmailDialog();
        },
        nullptr, QStringLiteral("profil-email")));
    trenner();
    kl->addWidget(_buildKontoDataRow(
        QStringLiteral("brightness_6"), l.themeTitle(), themeLabel(l, Dienste::hole<ThemeService>().mode()),
        [self] {
            if (self)
                self->_showThemeAuswahl();
        },
        nullptr, QStringLiteral("profil-theme")));
    trenner();
    const QColor rolle = _getRoleColor(this, m_role);
    auto* pille = new Abzeichen(_getRoleDisplayName(m_role), {12, QFont::Bold, rolle});
    pille->setObjectName(QStringLiteral("profil-rolle"));
    pille->setFarben(rolle, 0.12);
    pille->setRadius(10);
    pille->setInnenabstand(10, 4);
    kl->addWidget(_buildKontoDataRow(QStringLiteral("shield"), l.labelRole(), {}, {}, pille,
                                     QStringLiteral("profil-rolle-zeile")));
    trenner();
    kl->addWidget(_buildKontoDataRow(QStringLiteral("verified_user"), QStringLiteral("Anmeldung"),
                                     QStringLiteral("Ohne Passwort (Vorstand-Genehmigung)"), {}, nullptr,
                                     QStringLiteral("profil-anmeldung")));
    for (QWidget* w : {m_anruffenster, m_klingel, m_autostart}) {
        kl->addWidget(w);
        w->show();
    }
    s->addWidget(konto);
    abstand();

    // 2. Registration.
    s->addWidget(_buildSectionHeader(QStringLiteral("calendar_today"), l.registration(), &AppColors::success));
    QWidget* reg = karte();
    reg->layout()->addWidget(_buildAccountDateRow(QStringLiteral("person_add"), l.labelRegisteredOn(),
                                                  _formatDateTime(m_createdAt), &AppColors::success,
                                                  QStringLiteral("profil-registriert")));
    reg->layout()->addWidget(_buildAccountDateRow(QStringLiteral("login"), l.labelLastLogin(),
                                                  _formatDateTime(m_lastLogin), &AppColors::info,
                                                  QStringLiteral("profil-letzte-anmeldung")));
    s->addWidget(reg);

    // 3. Deactivation.
    if (!leerOderNull(m_deactivatedAt)) {
        abstand();
        s->addWidget(_buildSectionHeader(QStringLiteral("block"), l.deactivation(), &AppColors::error));
        QWidget* aus = karte(&AppColors::errorBackground, &AppColors::error);
        aus->setObjectName(QStringLiteral("profil-deaktiviert"));
        auto* al = static_cast<QVBoxLayout*>(aus->layout());
        al->addWidget(_buildAccountDateRow(QStringLiteral("event_busy"), l.deactivatedOn(),
                                           _formatDateTime(m_deactivatedAt), &AppColors::error,
                                           QStringLiteral("profil-deaktiviert-am")));
        if (!leerOderNull(m_deactivationReason)) {
            auto* grund = new QWidget;
            grund->setObjectName(QStringLiteral("profil-deaktiviert-grund"));
            auto* gr = new QHBoxLayout(grund);
            gr->setContentsMargins(16, 4, 16, 8);
            gr->setSpacing(14);
            gr->addWidget(new Icon(QStringLiteral("info_outline"), 22, &AppColors::error), 0, Qt::AlignTop);
            auto* gs = new QVBoxLayout;
            gs->addWidget(
                Typo::textZeile(grund, {12, QFont::Normal, &AppColors::textSecondary}, {.text = l.reasonLabel2()}));
            gs->addWidget(
                Typo::textZeile(grund, {14, QFont::Medium, &AppColors::error}, {.text = *m_deactivationReason}));
            gr->addLayout(gs, 1);
            al->addWidget(grund);
        }
        auto* hinweis = new Abschnittskarte(&AppColors::warningBackground, &AppColors::warning);
        auto* hl = new QHBoxLayout(hinweis);
        hl->setContentsMargins(12, 10, 12, 10);
        hl->setSpacing(10);
        hl->addWidget(new Icon(QStringLiteral("warning_amber"), 20, &AppColors::warning), 0, Qt::AlignTop);
        hl->addWidget(
            Typo::textZeile(hinweis, {13, QFont::Normal, &AppColors::warning}, {.text = l.accountAutoSuspend()}), 1);
        auto* hr = new QVBoxLayout;
        hr->setContentsMargins(12, 4, 12, 12);
        hr->addWidget(hinweis);
        al->addLayout(hr);
        s->addWidget(aus);
    }

    // 4. Settings.
    if (m_benachrichtigungGeladen) {
        abstand();
        s->addWidget(_smsAbschnitt());
    }
    if (m_unbeaufsichtigtMoeglich) {
        abstand();
        s->addWidget(_updateAbschnitt());
    }
    s->addStretch(1);
    return seite;
}

QWidget* MitgliedProfileDialog::_smsAbschnitt()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    QPointer<MitgliedProfileDialog> self(this);
    auto* bereich = new QWidget;
    auto* s = new QVBoxLayout(bereich);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(8);
    s->addWidget(_buildSectionHeader(QStringLiteral("sms"), l.benachrichtigungTitel(),
                                     profilFarbe(this, QColor(0xFF00796B), QColor(0xFF80CBC4))));
    auto* k = new Abschnittskarte(&AppColors::surface, &AppColors::border);
    auto* kl = new QVBoxLayout(k);
    kl->setContentsMargins(0, 4, 0, 4);
    kl->setSpacing(0);
    auto schalter = [&](const QString& key, const QString& titel, const QString& text, bool wert,
                        std::function<void(bool)> aendern) {
        auto* e = new ListenEintrag(titel, text);
        e->setObjectName(key + QStringLiteral("-zeile"));
        auto* sw = new Schalter;
        sw->setObjectName(key);
        sw->setAccessibleName(titel);
        sw->setChecked(wert);
        sw->setEnabled(!m_speichert);
        connect(sw, &Schalter::clicked, this, [aendern, wert] { aendern(!wert); });
        e->setAbschluss(sw);
        Typo::anwenden(e->titelLabel(), {14, QFont::Medium, &AppColors::textPrimary});
        Typo::anwenden(e->untertitelLabel(), {12, QFont::Normal, &AppColors::textSecondary});
        kl->addWidget(e);
    };
    schalter(QStringLiteral("profil-sms-termine"), l.benachrichtigungTermineFrage(), l.benachrichtigungTermineDetail(),
             m_smsTermine, [self](bool v) {
                 if (self)
                     self->_speichereBenachrichtigung(v, std::nullopt, std::nullopt);
             });
    kl->addWidget(new Trennlinie);
    if (!m_wetterHinweise) {
        schalter(QStringLiteral("profil-sms-wetter"), l.benachrichtigungWetterFrage(), l.benachrichtigungWetterDetail(),
                 m_smsWetter, [self](bool v) {
                     if (self)
                         self->_speichereBenachrichtigung(std::nullopt, std::nullopt, v);
                 });
    } else {
        auto* e = new ListenEintrag(l.wetterHinweiseTitelKurz(), _wetterZusammenfassung(l, *m_wetterHinweise));
        e->setObjectName(QStringLiteral("profil-wetter-hinweise"));
        e->setFuehrend(new Icon(QStringLiteral("cloud"), 24, &AppColors::info));
        e->setPfeil(true);
        e->setKlickbar(!m_speichert);
        e->setEnabled(!m_speichert);
        connect(e, &ListenEintrag::geklickt, this, [self] {
            if (self)
                self->_wetterHinweiseAendern();
        });
        kl->addWidget(e);
    }
    kl->addWidget(new Trennlinie);
    schalter(QStringLiteral("profil-sms-medikamente"), l.benachrichtigungMedikamenteFrage(),
             l.benachrichtigungMedikamenteDetail(), m_smsMedikamente, [self](bool v) {
                 if (self)
                     self->_speichereBenachrichtigung(std::nullopt, v, std::nullopt);
             });
    s->addWidget(k);
    return bereich;
}

QWidget* MitgliedProfileDialog::_updateAbschnitt()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    QPointer<MitgliedProfileDialog> self(this);
    auto* bereich = new QWidget;
    auto* s = new QVBoxLayout(bereich);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(8);
    s->addWidget(_buildSectionHeader(QStringLiteral("system_update"), l.updateAvailable(), &AppColors::info));
    auto* k = new Abschnittskarte(&AppColors::surface, &AppColors::border);
    auto* kl = new QVBoxLayout(k);
    kl->setContentsMargins(0, 4, 0, 4);
    auto* e = new ListenEintrag(l.autoUpdateEnableTitle(), l.autoUpdateEnableHint());
    auto* sw = new Schalter;
    sw->setObjectName(QStringLiteral("profil-auto-update"));
    sw->setChecked(m_autoUpdateEnabled);
    const bool wert = m_autoUpdateEnabled;
    connect(sw, &Schalter::clicked, this, [self, wert]() -> void {
        [](QPointer<MitgliedProfileDialog> d, bool neu) -> QCoro::Task<> {
            auto schreiben = UpdateService::setAutoUpdateEnabled(neu);
            co_await schreiben;
            if (!d)
                co_return;
            d->m_autoUpdateEnabled = neu;
            d->kontoAufbauen();
        }(self, !wert);
    });
    e->setAbschluss(sw);
    kl->addWidget(e);
    s->addWidget(k);
    return bereich;
}

} // namespace norvana
