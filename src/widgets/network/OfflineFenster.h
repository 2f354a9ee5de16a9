#pragma once

#include "toolkit/Huelle.h"

namespace norvana {

class OfflineLeiste;
class OfflineSchirm;

// Wraps every route: while the offline watcher is not online it lays the
// offline notice over the whole window, or, once the member hid it, a 40-pixel
// bar across the top with the app moved down below it. The notice comes back
// in full at the next outage.
class OfflineFenster : public Huelle
{
    Q_OBJECT
public:
    explicit OfflineFenster(QWidget* kind, QWidget* parent = nullptr);

    // The member hid the notice (the bar shows instead).
    bool ausgeblendet() const { return m_ausgeblendet; }
    void setAusgeblendet(bool ausgeblendet);

    // nullptr until the first outage.
    OfflineSchirm* schirm() const { return m_schirm; }
    OfflineLeiste* leiste() const { return m_leiste; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void waechterGeaendert();
    void aktualisieren();
    void anordnen();
    void schirmBauen();

    OfflineSchirm* m_schirm = nullptr;
    OfflineLeiste* m_leiste;
    bool m_ausgeblendet = false;
    bool m_kindVerdeckt = false;
};

} // namespace norvana
