#pragma once

#include <QTranslator>

namespace norvana {

// The texts of Qt's own controls (standard buttons, text-field menus, the file
// dialog) from the catalogue, for the languages Qt brings no translation for.
// Installed below Qt's translation, so that Qt's texts stand where it has them.
class ToolkitTexte final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace norvana
