#pragma once

#include <QWidget>

namespace norvana {

// The association's tagline on dark backgrounds: three words in three accent
// colours separated by bullets, and a closing phrase on its own line. Always
// left to right; sizes times faktor.
class Leitspruch : public QWidget
{
    Q_OBJECT
public:
    explicit Leitspruch(double faktor = 1.0, QWidget* parent = nullptr);
};

} // namespace norvana
