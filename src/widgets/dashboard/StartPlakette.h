#pragma once

#include "widgets/Abzeichen.h"

namespace norvana {

// The red count badge of the action bar and the navigation bar. Counts above
// nine read "9+"; the accessible name keeps the real count. Its users show it
// only for a count above 0.
class StartPlakette : public Abzeichen
{
    Q_OBJECT
public:
    explicit StartPlakette(int anzahl = 0, QWidget* parent = nullptr);

    int anzahl() const { return m_anzahl; }
    void setAnzahl(int anzahl);

    static QString textFuer(int anzahl);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int m_anzahl = 0;
};

} // namespace norvana
