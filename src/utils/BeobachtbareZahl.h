#pragma once

#include <QObject>

namespace norvana {

// A number that tells its listeners on every change (connect to geaendert).
class BeobachtbareZahl : public QObject
{
    Q_OBJECT
public:
    explicit BeobachtbareZahl(int wert = 0, QObject* parent = nullptr) : QObject(parent), m_wert(wert) {}

    int wert() const { return m_wert; }
    void setzen(int wert);
    void erhoehen() { setzen(m_wert + 1); }

signals:
    void geaendert(int wert);

private:
    int m_wert;
};

} // namespace norvana
