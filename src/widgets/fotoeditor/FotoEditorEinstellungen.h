#pragma once

#include "services/werkzeuge/FotoEditorTexte.h"

#include <QCoroTask>
#include <functional>

class QWidget;

namespace norvana {

// What the application hands the photo editor each time it builds one.
struct FotoEditorEinstellungen
{
    FotoEditorTexte texte;
    // The application's own bars in place of the editor's; the editor takes
    // them over. The top bar gets the height 56.
    QWidget* obereLeiste = nullptr;
    QWidget* untereLeiste = nullptr;
    // The question before leaving with edits; none: leave without asking.
    std::function<QCoro::Task<bool>()> verwerfenFragen;
    // Leaving the editor; none: the route that holds it is closed.
    std::function<void()> verlassen;
};

} // namespace norvana
