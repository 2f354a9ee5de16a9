#pragma once

#include "toolkit/Knopf.h"
#include "utils/FarbRolle.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class QKeyEvent;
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
    // The action Enter takes where the focus is on no button (in a field, on
    // the text). Without one, a dialog of a single action takes that action;
    // a dialog of several takes none, so that Enter never answers a question
    // the member has not read.
    void setStandard(Knopf* k);
    Knopf* standard() const;

    QLabel* titelLabel() const { return m_titel; }
    QLabel* textLabel() const { return m_text; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QVBoxLayout* m_layout;
    Icon* m_icon = nullptr;
    QLabel* m_titel;
    QLabel* m_text;
    QWidget* m_inhalt = nullptr;
    QHBoxLayout* m_aktionen;
    QList<QPointer<Knopf>> m_knoepfe;
    QPointer<Knopf> m_standard;
};

} // namespace norvana
