#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

enum class AppLebenszustand;
enum class CallState;

// The questions the dashboard puts to the member after its first frame,
// strictly one after another. The guarded ones show only while the app is in
// view and no call rings or runs; the others only need the dashboard alive.
class PopupKette : public QObject
{
    Q_OBJECT
public:
    struct Schritt
    {
        QString name;
        // Held back while the app is not in view or a call rings or runs.
        bool bewacht = false;
        // Completes when its pop-up (if any) is finished.
        std::function<QCoro::Task<>(QPointer<QWidget>)> zeigen;
    };

    // What the guard reads: the state is alive, the lifecycle (none before
    // the first report), the call state and whether a ring screen shows.
    struct Lage
    {
        bool mounted = true;
        std::optional<AppLebenszustand> lebenszustand;
        CallState anruf{};
        bool klingelschirmOffen = false;
    };
    using LageLesen = std::function<Lage()>;

    PopupKette(QPointer<QWidget> kontext, LageLesen lage, QObject* parent = nullptr);

    static bool popupErlaubt(const Lage& lage);

    // Runs the steps in order, each when the previous one is done (also when
    // it failed). Runs once; a second call does nothing.
    QCoro::Task<> ablaufen(QList<Schritt> schritte);
    // One step on its own, with its guard (the push and resume re-runs).
    QCoro::Task<> einzeln(Schritt schritt);

    // The dashboard's steps in their order; aufgabenNeuLaden reloads the
    // member's tasks (the task start question takes it).
    static QList<Schritt> dashboardSchritte(std::function<QCoro::Task<>()> aufgabenNeuLaden = {});

    // The questions of the later features. Each completes when its pop-up is
    // finished; until its feature is built each stands in with nothing due.
    static QCoro::Task<> _alleinFragePruefen(QPointer<QWidget> kontext);
    static QCoro::Task<> _anreisePruefen(QPointer<QWidget> kontext);
    static QCoro::Task<> _datenPruefungPruefen(QPointer<QWidget> kontext);
    static QCoro::Task<> benachrichtigungConsentZeigen(QPointer<QWidget> kontext);
    static QCoro::Task<> wetterHinweiseZeigen(QPointer<QWidget> kontext);
    static QCoro::Task<> vollmachtAnfrageZeigen(QPointer<QWidget> kontext);
    static QCoro::Task<> aufgabeStartFrageZeigen(QPointer<QWidget> kontext,
                                                 std::function<QCoro::Task<>()> aufgabenNeuLaden);
    static QCoro::Task<> _webChatPruefen(QPointer<QWidget> kontext, bool sofort = false);

    bool gelaufen() const { return m_gelaufen; }

signals:
    void schrittBegonnen(const QString& name);
    void schrittUebersprungen(const QString& name);

private:
    QPointer<QWidget> m_kontext;
    LageLesen m_lage;
    bool m_gelaufen = false;
};

} // namespace norvana
