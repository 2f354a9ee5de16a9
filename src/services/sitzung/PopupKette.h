#pragma once

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

enum class AppLebenszustand;
enum class CallState;

// The questions the dashboard puts to the member after its first frame,
// strictly one after another. The guarded ones show only while the app is in
// view and no call rings or runs; the others only need the session alive.
// What each question shows belongs to the window; the order and the guard are here.
class PopupKette : public QObject
{
    Q_OBJECT
public:
    // The dashboard's questions, in the chain's order.
    enum class Frage {
        alleinFrage,
        anreise,
        datenPruefung,
        benachrichtigungConsent,
        wetterHinweise,
        vollmachtAnfrage,
        aufgabeStartFrage,
        webChat
    };

    struct Schritt
    {
        QString name;
        // Held back while the app is not in view or a call rings or runs.
        bool bewacht = false;
        // Completes when its pop-up (if any) is finished.
        std::function<QCoro::Task<>()> zeigen;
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

    explicit PopupKette(LageLesen lage, QObject* parent = nullptr);

    static bool popupErlaubt(const Lage& lage);

    // Runs the steps in order, each when the previous one is done (also when
    // it failed). Runs once; a second call does nothing.
    QCoro::Task<> ablaufen(QList<Schritt> schritte);
    // One step on its own, with its guard (the push and resume re-runs). A
    // step holds the top of the window (Vordergrund) while it runs, and waits
    // for it while a page that arrived by itself holds it.
    QCoro::Task<> einzeln(Schritt schritt);
    // Awaited before each step of ablaufen: the chain does not carry on while
    // something else stands over its window (the window sets it).
    void setVorDemSchritt(std::function<QCoro::Task<>()> warten) { m_vorDemSchritt = std::move(warten); }

    static QString name(Frage frage);
    static bool bewacht(Frage frage);
    // The dashboard's eight steps in their order; zeigen shows one question.
    static QList<Schritt> dashboardSchritte(std::function<QCoro::Task<>(Frage)> zeigen);
    // One question as a step of its own.
    static Schritt schritt(Frage frage, std::function<QCoro::Task<>(Frage)> zeigen);

    bool gelaufen() const { return m_gelaufen; }

signals:
    void schrittBegonnen(const QString& name);
    void schrittUebersprungen(const QString& name);

private:
    LageLesen m_lage;
    std::function<QCoro::Task<>()> m_vorDemSchritt;
    bool m_gelaufen = false;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::PopupKette::Lage)
