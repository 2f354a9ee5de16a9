#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;
class ListenEintrag;
enum class AppLebenszustand;

// A call feature that needs a permission only the member can grant in the
// system settings: its texts and its two operations. On the desktop neither
// permission exists: erlaubt and anfordern answer false at once.
struct Sonderberechtigung {
    QString symbol;
    QString titel;
    QString zweck;
    QString hinweis;
    QString ohneErlaubnis;
    QString vonHand;
    QString zeilenText;
    std::function<QCoro::Task<bool>()> erlaubt;
    // Opens the system setting; false when that failed.
    std::function<QCoro::Task<bool>()> anfordern;

    // The ring screen over the lock screen; none without a catalogue.
    static std::optional<Sonderberechtigung> _klingel(const AppLocalizations* l10n);
    // The call window over other apps; none without a catalogue.
    static std::optional<Sonderberechtigung> _anruffenster(const AppLocalizations* l10n);
};

// A settings row of a permission: symbol, title and row text. It reads the
// permission when it starts and on every return to the foreground; what it
// shows does not depend on the answer. Without a descriptor it takes no space.
class SonderberechtigungZeile : public QWidget
{
    Q_OBJECT
public:
    explicit SonderberechtigungZeile(std::optional<Sonderberechtigung> berechtigung, QWidget* parent = nullptr);

    const std::optional<Sonderberechtigung>& berechtigung() const { return m_berechtigung; }
    ListenEintrag* eintrag() const { return m_eintrag; }
    // How often the permission was read.
    int gelesen() const { return m_gelesen; }
    std::optional<bool> erteilt() const { return m_erteilt; }

private:
    void _lebenszyklus(AppLebenszustand zustand);
    QCoro::Task<> _lesen();

    std::optional<Sonderberechtigung> m_berechtigung;
    ListenEintrag* m_eintrag = nullptr;
    int m_gelesen = 0;
    std::optional<bool> m_erteilt;
};

// The ring-screen row of the profile's settings.
class KlingelErlaubnis : public SonderberechtigungZeile
{
    Q_OBJECT
public:
    explicit KlingelErlaubnis(QWidget* parent = nullptr);
};

// The call-window row of the profile's settings.
class AnruffensterErlaubnis : public SonderberechtigungZeile
{
    Q_OBJECT
public:
    explicit AnruffensterErlaubnis(QWidget* parent = nullptr);
};

// Explains the permission in a dialog; "allow" asks for it and, when that
// fails, shows the manual way for 4 s. Completes when all of it is done.
QCoro::Task<> sonderberechtigungHinweis(QWidget* kontext, Sonderberechtigung berechtigung);
// The call-window hint, when the catalogue allows building it.
QCoro::Task<> anruffensterHinweisZeigen(QWidget* kontext);
// The microphone-blocked notice for 15 s, at once and in place of any shown bar.
void mikrofonGesperrtZeigen(QWidget* kontext);

} // namespace norvana
