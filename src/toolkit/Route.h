#pragma once

#include <QString>

namespace norvana {

// How a route appears on the navigator.
struct Route
{
    enum class Art {
        seite,          // a full-window screen
        vollbildDialog, // a full-window dialog, sliding up from below
        dialog,         // a modal dialog card over a dimming barrier
        bottomSheet     // a modal sheet sliding up from the bottom edge
    };

    Art art = Art::seite;
    // For pushAndRemoveUntil/popUntil; empty: the content's objectName.
    QString name;
    // Dialog and sheet: a click on the barrier or Escape closes without a result.
    bool barriereSchliesst = true;
    // Sheet: a drag handle at the top.
    bool griff = true;
    // Sheet: may grow to the full height (else to 9/16 of it).
    bool volleHoehe = false;
    // Sheet: the largest share of the height it may take (0: as volleHoehe says).
    double hoeheAnteil = 0;
    // Widest the dialog (default 560) or sheet (default 640) may be; 0: default.
    int maxBreite = 0;

    bool istSeite() const { return art == Art::seite || art == Art::vollbildDialog; }

    static Route seite(QString name = {})
    {
        Route r;
        r.name = std::move(name);
        return r;
    }
    static Route vollbildDialog(QString name = {})
    {
        Route r;
        r.art = Art::vollbildDialog;
        r.name = std::move(name);
        return r;
    }
    static Route dialog(bool barriereSchliesst = true, QString name = {})
    {
        Route r;
        r.art = Art::dialog;
        r.barriereSchliesst = barriereSchliesst;
        r.name = std::move(name);
        return r;
    }
    static Route bottomSheet(bool barriereSchliesst = true, bool griff = true, QString name = {})
    {
        Route r;
        r.art = Art::bottomSheet;
        r.barriereSchliesst = barriereSchliesst;
        r.griff = griff;
        r.name = std::move(name);
        return r;
    }
};

// What a predicate of pushAndRemoveUntil/popUntil sees of a route.
struct RouteInfo
{
    class QWidget* inhalt = nullptr;
    QString name;
    Route::Art art = Route::Art::seite;
    int index = 0; // 0 is the first route
};

} // namespace norvana
