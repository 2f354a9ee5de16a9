#pragma once

#include "toolkit/Route.h"
#include "toolkit/RoutenErgebnis.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class SnackBarHost;

// The navigator of the root window: a stack of routes (screens, full-window
// dialogs, dialogs, bottom sheets), all drawn inside this widget. The top
// screen and everything above it show; dialogs and sheets cover the rest
// with a barrier. A route is a widget the navigator takes ownership of.
//
// A caller that wants the route's result awaits it:
//   std::optional<bool> ja = co_await Navigator::von(this)->push<bool>(dialog, Route::dialog());
//   if (!self) co_return;   // the screen may be gone by now
// and the route answers with Navigator::schliessen(this, true) (or pop(true)).
// A route that is removed, replaced or dropped gives no result (nullopt),
// unless its hook (setSchlussHaken) gives one.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    using Bedingung = std::function<bool(const RouteInfo&)>;
    // Gets the result a route was closed with and gives the one its caller sees.
    using SchlussHaken = std::function<QVariant(const QVariant& ergebnis)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    void push(QWidget* route, Route art = {});
    template <typename T>
    QCoro::Task<std::optional<T>> push(QWidget* route, Route art = {})
    {
        std::shared_ptr<RoutenErgebnis> ergebnis = oeffnen(route, std::move(art));
        RoutenErgebnis::Warter warter = ergebnis->warter();
        const QVariant wert = co_await warter;
        co_return RoutenErgebnis::alsWert<T>(wert);
    }
    // Replaces the top route (or sets the first one).
    void replace(QWidget* route, Route art = {});
    // Pushes route after removing the routes above the topmost one for which
    // bisHier holds (all of them with keine()).
    void pushAndRemoveUntil(QWidget* route, const Bedingung& bisHier, Route art = {});
    // Removes every route and shows this one alone.
    void setRoot(QWidget* route);
    // Closes the top route with a result; the first route is never popped.
    bool pop(const QVariant& ergebnis = {});
    // Pops until bisHier holds for the top route (or only the first is left).
    void popUntil(const Bedingung& bisHier);
    bool canPop() const { return depth() > 1; }
    // Closes the route that holds w, wherever it is in the stack.
    static bool schliessen(const QWidget* innerhalb, const QVariant& ergebnis = {});
    // Runs once whenever the route that holds w ends, whoever ends it (its own
    // close, a pop, the back action, popUntil, a push that removes it), so the
    // route can answer its caller with its own result. Not run when the
    // route's content is deleted or the navigator itself goes. False when w
    // is in no route.
    static bool setSchlussHaken(const QWidget* innerhalb, SchlussHaken haken);

    // Tab and Shift+Tab in the top route's cycle (which holds the overlays' controls
    // too), from wherever the focus is; false without a route.
    bool fokusWeiter(bool vor);
    // The focus leaves an overlay for the top route.
    void fokusZurRoute();
    // Whether w is where the focus of a route waits that opened with no control to
    // start on; startNachholen then gives the focus to the top route's first control
    // that has come since (Tastatur calls it when a widget shows or is enabled).
    static bool wartetAufStart(const QWidget* w);
    void startNachholen();
    // The member acted on the route (a click): its focus no longer waits to be placed.
    void startAufgeben();

    QWidget* current() const;
    int depth() const;
    QList<RouteInfo> routen() const;
    SnackBarHost* snackBars() const { return m_snackBars; }

    static Bedingung mitName(const QString& name);
    static Bedingung keine();

    // The one root navigator of the process (none before the root window exists).
    static Navigator* global();
    // The navigator that holds kontext, else the global one.
    static Navigator* von(const QWidget* kontext);
    // Completes once the route that holds kontext is its navigator's top
    // route again (at once when it is, or when either is gone).
    static QCoro::Task<> bisObenauf(QPointer<QWidget> kontext);

    QSize sizeHint() const override;

signals:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Eintrag;
    std::shared_ptr<RoutenErgebnis> oeffnen(QWidget* route, Route art);
    Eintrag neu(QWidget* route, Route art);
    void einsetzen(Eintrag e, bool animiert);
    void entfernen(int index, const QVariant& ergebnis, bool animiert);
    void inhaltWeg(QWidget* inhalt);
    int indexVon(const QWidget* w) const;
    void anordnen();
    RouteInfo info(int i) const;

    QList<Eintrag> m_eintraege;
    SnackBarHost* m_snackBars;
    bool m_zerstoert = false;
    bool m_nachholenGeplant = false;
    // Context of the routes' "destroyed" connections. A member, so it goes after
    // the destructor's body and before QWidget deletes the children: a route
    // destroyed then no longer calls into a navigator that is no longer one.
    std::unique_ptr<QObject> m_routenWaechter = std::make_unique<QObject>();
};

} // namespace norvana
