#pragma once

#include <QObject>

namespace norvana {

// Lets a caller give up on a request that is under way. The request then ends
// with TransportFehler::Art::aufgegeben.
class AnfrageAbbruch : public QObject
{
    Q_OBJECT
public:
    void ausloesen()
    {
        if (m_ausgeloest)
            return;
        m_ausgeloest = true;
        emit ausgeloest();
    }
    bool istAusgeloest() const { return m_ausgeloest; }

signals:
    void ausgeloest();

private:
    bool m_ausgeloest = false;
};

} // namespace norvana
