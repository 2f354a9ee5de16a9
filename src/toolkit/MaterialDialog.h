#pragma once

#include "toolkit/Knopf.h"
#include "utils/FarbRolle.h"

#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace norvana {

class Icon;

// The content of a Material dialog: optional icon, headline, text or any
// widget, and a row of actions at the end. Open it with
//   co_await Navigator::von(this)->push<bool>(dialog, Route::dialog());
// An action closes the dialog with its result unless told not to.
class MaterialDialog : public QWidget
{
    Q_OBJECT
public:
    explicit MaterialDialog(const QString& titel = {}, const QString& text = {}, QWidget* parent = nullptr);

    void setTitel(const QString& titel);
    void setText(const QString& text);
    void setIconName(const QString& name, FarbRolle farbe = &FarbSchema::secondary);
    // Replaces the text by a widget.
    void setInhalt(QWidget* w);
    Knopf* addAktion(const QString& text, Knopf::Art art = Knopf::Art::text, const QVariant& ergebnis = {},
                     bool schliesst = true);

    QLabel* titelLabel() const { return m_titel; }
    QLabel* textLabel() const { return m_text; }

private:
    QVBoxLayout* m_layout;
    Icon* m_icon = nullptr;
    QLabel* m_titel;
    QLabel* m_text;
    QWidget* m_inhalt = nullptr;
    QHBoxLayout* m_aktionen;
};

} // namespace norvana
