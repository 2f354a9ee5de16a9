#pragma once

#include "models/account/Geraet.h"
#include "models/kontakt/KontaktCodeAusLink.h"
#include "models/account/KontoDaten.h"
#include "models/Sitzung.h"
#include "models/termine/WetterLage.h"
#include "utils/FarbRolle.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace norvana {

class Abzeichen;
class IconKnopf;
class MitgliederDeviceWidget;
class ProfilSteuerung;
class TextFeld;

// What the dashboard hands the profile dialog.
struct ProfilFelder
{
    QString name;
    QString mitgliedernummer;
    QString email;
    QString status;
    std::function<void(const QString&)> onEmailChanged;
    std::optional<KontaktCodeAusLink> codeAusLink;
    int startReiter = 0;
    // The personal-data dialog, from the name row.
    std::function<void()> persoenlicheDaten;
};

// The member's own record in one dialog with eight tabs: account and
// settings, devices and sessions, verification, warnings, documents,
// membership, name badge and business card. The dialog owns the account
// tab's data and the sessions and devices; the other tabs load themselves
// each time they are shown.
class MitgliedProfileDialog : public QWidget
{
    Q_OBJECT
public:
    using Felder = ProfilFelder;

    explicit MitgliedProfileDialog(Felder felder = {}, QWidget* parent = nullptr);
    // An exit request under way when it closes goes on and tells its outcome (steuerung()).
    ~MitgliedProfileDialog() override;
    // The profile's controller, made on first use.
    ProfilSteuerung* steuerung() { return _steuerung(); }

    // Opens it on kontext's navigator: full screen in a narrow window, else framed.
    static MitgliedProfileDialog* zeigen(QWidget* kontext, Felder felder = {});

    static constexpr int kReiter = 8;
    // A contact code from a link opens the verification tab.
    static int _startReiter(const Felder& felder);
    static bool _vollbild(const QSize& fenster);
    static QSize _groesse(const QSize& fenster);
    static bool _reiterMitNamen(int dialogBreite);
    static QString _formatDateTime(const std::optional<QString>& text);
    QString _getRoleDisplayName(const std::optional<QString>& role) const;
    static QColor _getRoleColor(const QWidget* kontext, const std::optional<QString>& role);
    static QString _wetterZusammenfassung(const class AppLocalizations& l, const WetterHinweise& h);

    // ---- loads -------------------------------------------------------------
    // True when the server listed the sessions.
    QCoro::Task<bool> _loadMySessions();
    // Reads the account data again (after the member changed them elsewhere).
    void kontoNeuLaden() { _loadAccountInfo(); }
    QCoro::Task<> _confirmRevokeMySession(qint64 sessionId);
    QCoro::Task<> _loadAccountInfo();
    QCoro::Task<> _ladeBenachrichtigung();
    QCoro::Task<> _loadAutoUpdatePreference();

    // ---- actions of the account tab ------------------------------------------
    QCoro::Task<> _showThemeAuswahl();
    QCoro::Task<> _showEditEmailDialog();
    QCoro::Task<> _changeEmail();
    QCoro::Task<> _speichereBenachrichtigung(std::optional<bool> termine, std::optional<bool> medikamente,
                                             std::optional<bool> wetter);
    QCoro::Task<> _wetterHinweiseAendern();

    const std::vector<Sitzung>& mySessions() const;
    const std::vector<Geraet>& myDevices() const;
    qint64 totalSessions() const;
    bool isLoadingSessions() const;
    bool isLoadingAccount() const { return m_loadingAccount; }
    bool benachrichtigungGeladen() const { return m_benachrichtigungGeladen; }
    bool speichert() const { return m_speichert; }
    MitgliederDeviceWidget* geraeteAnsicht() const { return m_geraete; }
    QTabBar* reiter() const { return m_reiter; }
    // The view of a tab while it is shown (null for the others).
    QWidget* reiterAnsicht(int index) const;
    const Felder& felder() const { return m_felder; }
    QString shownEmail() const { return m_email; }
    const QString& passwortFeld() const { return m_passwordController; }

    QSize sizeHint() const override;
    // Its size comes from the window, not from its content.
    bool hasHeightForWidth() const override { return false; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void aktualisieren();
    void retranslate();
    void reiterZeigen(int index);
    ProfilSteuerung* _steuerung();
    void reiterStil();
    void kontoAufbauen();
    QWidget* _buildProfileTab();
    QWidget* _buildKontoDataRow(const QString& icon, const QString& label, const QString& value,
                                std::function<void()> onEdit = {}, QWidget* trailing = nullptr,
                                const QString& key = {});
    QWidget* _buildAccountDateRow(const QString& icon, const QString& label, const QString& value, FarbRolle farbe,
                                  const QString& key);
    QWidget* _buildSectionHeader(const QString& icon, const QString& title, FarbRolle farbe);
    QWidget* _smsAbschnitt();
    QWidget* _updateAbschnitt();
    void snack(const QString& text, bool erfolg, const QString& key);

    Felder m_felder;

    std::optional<QString> m_createdAt, m_lastLogin, m_deactivatedAt, m_deactivationReason, m_role;
    QString m_kontoName;
    QString m_email;
    bool m_loadingAccount = true;
    bool m_autoUpdateEnabled = false;
    bool m_unbeaufsichtigtMoeglich = false;
    bool m_smsTermine = false;
    bool m_smsMedikamente = false;
    bool m_smsWetter = false;
    bool m_benachrichtigungGeladen = false;
    bool m_speichert = false;
    std::optional<WetterHinweise> m_wetterHinweise;
    bool m_obscurePassword = true;
    // The texts of the e-mail dialog's two fields.
    QString m_emailController;
    QString m_passwordController;

    QWidget* m_kopf;
    QLabel* m_avatar;
    QLabel* m_name;
    QLabel* m_nummer;
    Abzeichen* m_status;
    IconKnopf* m_schliessen;
    QTabBar* m_reiter;
    QStackedWidget* m_seiten;
    QScrollArea* m_konto;
    MitgliederDeviceWidget* m_geraete;
    QWidget* m_reiterAnsicht = nullptr;
    // The record the tabs beyond the first two show.
    ProfilSteuerung* m_steuerung = nullptr;
    // Self-contained rows of the account card, kept across rebuilds.
    QWidget* m_anruffenster;
    QWidget* m_klingel;
    QWidget* m_autostart;
    int m_gezeigt = -1;
    bool m_mitNamen = true;
    int m_stilBreite = -1;
};

} // namespace norvana
