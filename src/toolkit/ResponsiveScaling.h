#pragma once

#include "toolkit/Huelle.h"
#include "toolkit/TextScaler.h"

namespace norvana {

// Applies the app's text scaler (Responsive::textScaler, from the window
// size and the system's text scale) to everything below it: it follows the
// window as it is resized and the system's text size as it is changed.
class ResponsiveScaling : public Huelle
{
    Q_OBJECT
public:
    explicit ResponsiveScaling(QWidget* kind, QWidget* parent = nullptr);

    TextScaler textScaler() const { return m_scaler; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void messen();
    TextScaler m_scaler;
};

} // namespace norvana
