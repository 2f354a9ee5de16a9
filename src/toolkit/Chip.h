#pragma once

#include <QPushButton>

namespace norvana {

// A Material chip (32 high). Filter chips are checkable and show a check
// mark when selected; choice chips are round and checkable without a mark;
// the others may carry a leading icon.
class Chip : public QPushButton
{
    Q_OBJECT
public:
    enum class Art { assist, filter, auswahl, eingabe, vorschlag };

    explicit Chip(const QString& text = {}, Art art = Art::assist, QWidget* parent = nullptr);

    Art art() const { return m_art; }
    void setIconName(const QString& name);

private:
    void erneuern();
    Art m_art;
    QString m_icon;
};

} // namespace norvana
