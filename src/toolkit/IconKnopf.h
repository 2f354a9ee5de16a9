#pragma once

#include "utils/FarbRolle.h"

#include <QToolButton>

namespace norvana {

// A round 40-pixel button with one Material icon (standard, filled or tonal).
// Give it a tooltip: it has no text.
class IconKnopf : public QToolButton
{
    Q_OBJECT
public:
    enum class Art { standard, gefuellt, tonal };

    explicit IconKnopf(const QString& icon, const QString& tooltip = {}, QWidget* parent = nullptr);

    void setIconName(const QString& name);
    QString iconName() const { return m_icon; }
    // Colour of the icon (default: onSurfaceVariant; filled: onPrimary).
    void setFarbe(FarbRolle farbe);
    void setArt(Art art);
    // Drawn on the app bar: white icon, light hover.
    void setAufLeiste(bool ja);

    QSize sizeHint() const override { return {40, 40}; }

protected:
    // A button named by nobody else is read by its tooltip, also when the tooltip changes.
    bool event(QEvent* e) override;

private:
    void erneuern();
    QString m_icon;
    FarbRolle m_farbe;
    Art m_art = Art::standard;
    QString m_tipName;
};

} // namespace norvana
