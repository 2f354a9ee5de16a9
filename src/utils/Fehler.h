#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace norvana {

// The program's own exception: keeps the stack where it was raised.
class Fehler : public std::runtime_error
{
public:
    explicit Fehler(const QString& text);
    QString text() const { return QString::fromUtf8(what()); }
    const QStringList& stapel() const;

private:
    // Symbols are read only when the stack is asked for: many errors are
    // raised and handled without anyone looking at it.
    std::vector<void*> m_adressen;
    mutable QStringList m_stapel;
    mutable bool m_stapelGelesen = false;
};

// A time limit ran out.
class ZeitUeberschreitung : public Fehler
{
public:
    explicit ZeitUeberschreitung(const QString& text) : Fehler(text) {}
};

// Text and stack of whatever was caught.
QString fehlerText(std::exception_ptr e);
QStringList fehlerStapel(std::exception_ptr e);
bool istZeitUeberschreitung(std::exception_ptr e);

} // namespace norvana
