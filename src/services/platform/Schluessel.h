#pragma once

#include "services/platform/Einstellungen.h"
#include "services/platform/SichererSpeicher.h"

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>

// Every preference and secret key in one place. Stored files and the secret
// store rely on these texts: never rename one, add a new key instead.
namespace norvana::schluessel {

enum class Art {
    text,
    wahrheit,
    ganzzahl,
    json,      // a JSON document kept as text
    nummer,    // a member number: text, older builds wrote a whole number
    textliste, // a list of texts, empty by default
};

enum class Ablage { einstellungen, geheim };

// A preference of type T (QString, bool, qint64 or QStringList) with its default.
template <typename T>
class Einstellung
{
    // Text defaults stay a literal so every entry is a compile-time constant;
    // a list's default is always the empty list.
    using Standard = std::conditional_t<std::is_same_v<T, QString>, const char*,
                                        std::conditional_t<std::is_same_v<T, QStringList>, std::nullptr_t, T>>;

public:
    constexpr Einstellung(const char* text, Art art, Standard standard)
        : m_text(text), m_art(art), m_standard(standard)
    {
    }

    QString name() const { return QString::fromLatin1(m_text); }
    constexpr Art art() const { return m_art; }

    T standard() const
    {
        if constexpr (std::is_same_v<T, QString>)
            return QString::fromUtf8(m_standard);
        else if constexpr (std::is_same_v<T, QStringList>)
            return QStringList();
        else
            return m_standard;
    }

    // nullopt when absent or stored as another type.
    std::optional<T> suchen(const Einstellungen& e) const
    {
        if constexpr (std::is_same_v<T, bool>) {
            return e.wahrheit(name());
        } else if constexpr (std::is_same_v<T, qint64>) {
            return e.ganzzahl(name());
        } else if constexpr (std::is_same_v<T, QStringList>) {
            if (auto l = e.textListe(name()))
                return l;
            // An INI file gives a list of one entry back as a plain text.
            if (auto t = e.text(name()))
                return QStringList{*t};
            return std::nullopt;
        } else {
            if (auto t = e.text(name()))
                return t;
            if (m_art == Art::nummer) {
                if (auto n = e.ganzzahl(name()))
                    return QString::number(*n);
            }
            return std::nullopt;
        }
    }

    T lesen(const Einstellungen& e) const { return suchen(e).value_or(standard()); }
    void schreiben(Einstellungen& e, const T& wert) const { e.setzen(name(), QVariant::fromValue(wert)); }
    void entfernen(Einstellungen& e) const { e.entfernen(name()); }

private:
    const char* m_text;
    Art m_art;
    Standard m_standard;
};

// A value in the secure store; always text there.
class Geheimnis
{
public:
    constexpr Geheimnis(const char* text, Art art) : m_text(text), m_art(art) {}

    QString name() const { return QString::fromLatin1(m_text); }
    constexpr Art art() const { return m_art; }

    QCoro::Task<std::optional<QString>> lesen(SichererSpeicher& s) const { return s.lesen(name()); }
    QCoro::Task<> schreiben(SichererSpeicher& s, const QString& wert) const { return s.schreiben(name(), wert); }
    QCoro::Task<> loeschen(SichererSpeicher& s) const { return s.loeschen(name()); }

private:
    const char* m_text;
    Art m_art;
};

// Preferences.
inline constexpr Einstellung<bool> diagnosticAsked{"diagnostic_asked", Art::wahrheit, false};
inline constexpr Einstellung<bool> diagnosticEnabled{"diagnostic_enabled", Art::wahrheit, false};
inline constexpr Einstellung<QString> diagnosticAnonymousId{"diagnostic_anonymous_id", Art::text, ""};
inline constexpr Einstellung<QString> batteryUsageSegments{"battery_usage_segments_v1", Art::json, ""};
inline constexpr Einstellung<qint64> batteryUsageBgWsReconnects{"battery_usage_bg_ws_reconnects", Art::ganzzahl, 0};
inline constexpr Einstellung<QString> appLocale{"app_locale_v1", Art::text, ""};
inline constexpr Einstellung<QString> appThemeMode{"app_theme_mode_v1", Art::text, "system"};
inline constexpr Einstellung<bool> autoUpdateEnabled{"auto_update_enabled", Art::wahrheit, true};
inline constexpr Einstellung<bool> wizardResumeSuppressed{"wizard_resume_suppressed", Art::wahrheit, false};
// The registration's anonymous id for which the server knows no draft.
inline constexpr Einstellung<QString> wizardOhneEntwurf{"wizard_ohne_entwurf", Art::text, ""};
// The end of the under-16 block: the 16th birthday, ISO-8601 local time.
inline constexpr Einstellung<QString> wizardBlockedUnder16Until{"wizard_blocked_under16_until", Art::text, ""};
// The registration's anonymous id where no keyring keeps secrets across runs.
// With a keyring an id found here moves into the secret store once
// (wizardAnonymousId) and is removed. Not in the table: the secret of the
// same name is.
inline constexpr Einstellung<QString> wizardAnonymousIdFrueher{"wizard_anonymous_id", Art::text, ""};
inline constexpr Einstellung<QString> currentMitgliedernummer{"current_mitgliedernummer", Art::nummer, ""};
// The chat's waiting texts: {"<conversation id>": [texts]}; absent when none wait.
inline constexpr Einstellung<QString> chatWartendeTexte{"chat_wartende_texte", Art::json, ""};
// The visitor id of the anonymous chat and when it was first made sure of (UTC, ISO-8601 with "Z").
inline constexpr Einstellung<QString> anonymousChatId{"anonymous_chat_id", Art::text, ""};
inline constexpr Einstellung<QString> anonymousChatFirstOpenAt{"anonymous_chat_first_open_at", Art::text, ""};
// Texts the background process shows before the UI's translations are loaded.
inline constexpr Einstellung<QString> l10nUnknown{"l10n_unknown", Art::text, ""};
inline constexpr Einstellung<QString> l10nNotifConnected{"l10n_notifConnected", Art::text, ""};
inline constexpr Einstellung<QString> l10nNotifReconnecting{"l10n_notifReconnecting", Art::text, ""};
inline constexpr Einstellung<QString> l10nNotifWaitingLogin{"l10n_notifWaitingLogin", Art::text, ""};
inline constexpr Einstellung<QString> l10nNotifNewMessageFrom{"l10n_notifNewMessageFrom", Art::text, ""};
inline constexpr Einstellung<QString> l10nNotifUrgentPrefix{"l10n_notifUrgentPrefix", Art::text, ""};
inline constexpr Einstellung<QString> l10nNotifIncomingCall{"l10n_notifIncomingCall", Art::text, ""};
inline constexpr Einstellung<QString> l10nNotifCallingYou{"l10n_notifCallingYou", Art::text, ""};
// The ring screen's buttons, read while no screen runs.
inline constexpr Einstellung<QString> l10nAcceptCall{"l10n_acceptCall", Art::text, ""};
inline constexpr Einstellung<QString> l10nRejectCall{"l10n_rejectCall", Art::text, ""};
// A call offer waiting for the native ring screen, kept across restarts.
inline constexpr Einstellung<QString> anrufWartendSdp{"anruf_wartend_sdp", Art::text, ""};
inline constexpr Einstellung<QString> anrufWartendTyp{"anruf_wartend_typ", Art::text, ""};
inline constexpr Einstellung<qint64> anrufWartendGespraech{"anruf_wartend_gespraech", Art::ganzzahl, 0};
inline constexpr Einstellung<QString> anrufWartendAnrufer{"anruf_wartend_anrufer", Art::text, ""};
inline constexpr Einstellung<QString> anrufWartendAnruferId{"anruf_wartend_anrufer_id", Art::text, ""};
inline constexpr Einstellung<bool> anrufWartendVideo{"anruf_wartend_video", Art::wahrheit, false};
// Milliseconds since the epoch when the offer was kept.
inline constexpr Einstellung<qint64> anrufWartendZeit{"anruf_wartend_zeit", Art::ganzzahl, 0};

// The local day ("yyyy-MM-dd") on which the start question last opened a task.
// Prepared routes already shown: "<appointment id>|<sent at>", oldest first.
inline constexpr Einstellung<QStringList> anreiseWegGesehen{"anreise_weg_gesehen", Art::textliste, nullptr};
// The ".teil" files of saves in progress (full paths): what a crash leaves is removed at the next start.
inline constexpr Einstellung<QStringList> teilDateien{"teil_dateien", Art::textliste, nullptr};
inline constexpr Einstellung<QString> aufgabeStartGefragtAm{"aufgabe_start_gefragt_am", Art::text, ""};
// The local day ("yyyy-MM-dd") of the last silent update check.
inline constexpr Einstellung<QString> letzteUpdatePruefung{"last_update_check", Art::text, ""};
// How often and when each quick reply of the member was used.
inline constexpr Einstellung<QString> chatSchnellantwortenMitglied{"chat.schnellantworten.mitglied.v1", Art::json, ""};
// Whether the printed badge and business cards show the wheelchair and the deaf symbol.
inline constexpr Einstellung<bool> namensschildRollstuhl{"namensschild_rollstuhl", Art::wahrheit, false};
inline constexpr Einstellung<bool> namensschildGehoerlos{"namensschild_gehoerlos", Art::wahrheit, false};
// Secrets.
inline constexpr Geheimnis accessToken{"access_token", Art::text};
inline constexpr Geheimnis refreshToken{"refresh_token", Art::text};
inline constexpr Geheimnis approvalToken{"approval_token", Art::text};
inline constexpr Geheimnis approvalMitgliedernummer{"approval_mitgliedernummer", Art::text};
inline constexpr Geheimnis deviceKey{"device_key", Art::text};
inline constexpr Geheimnis deviceId{"device_id", Art::text};
inline constexpr Geheimnis securityEventQueue{"security_event_queue_v1", Art::json};
// "true" once the member has been asked.
inline constexpr Geheimnis securityPermAsked{"security_perm_asked_v1", Art::wahrheit};
// The registration's anonymous id: the only key to the whole draft.
inline constexpr Geheimnis wizardAnonymousId{"wizard_anonymous_id", Art::text};

// One row per key, for checks over the whole table. A preference's row reads
// and writes through its typed accessor; a secret's row points at its entry.
struct Eintrag
{
    QString text;
    Art art;
    Ablage ablage;
    QVariant standard; // invalid for secrets: absent means absent
    std::function<QVariant(const Einstellungen&)> suchen; // invalid when absent
    std::function<QVariant(const Einstellungen&)> lesen;
    std::function<void(Einstellungen&, const QVariant&)> schreiben;
    const Geheimnis* geheimnis = nullptr;
};

const QList<Eintrag>& alle();

} // namespace norvana::schluessel

Q_DECLARE_METATYPE(const norvana::schluessel::Eintrag*)
