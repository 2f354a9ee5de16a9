#pragma once

#include <QPushButton>

namespace norvana {

// A Material button: filled (the main action), tonal, outlined or text, in
// the primary tone or one of the solid tones (success, error, warning, info).
class Knopf : public QPushButton
{
    Q_OBJECT
public:
    enum class Art { gefuellt, tonal, umrandet, text };
    enum class Ton { primaer, erfolg, fehler, warnung, info };

    explicit Knopf(const QString& text = {}, Art art = Art::gefuellt, Ton ton = Ton::primaer,
                   QWidget* parent = nullptr);

    Art art() const { return m_art; }
    void setArt(Art art);
    Ton ton() const { return m_ton; }
    void setTon(Ton ton);
    // A Material icon before the text, in the button's text colour.
    void setIconName(const QString& name);
    QString iconName() const { return m_icon; }

private:
    void erneuern();
    Art m_art;
    Ton m_ton;
    QString m_icon;
};

} // namespace norvana
