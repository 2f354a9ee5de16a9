#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace norvana {

// The program's own exception: keeps the stack where it was raised.
class Fehler : public std::runtime_error
{
public:
    explicit Fehler(const QString& text);
    QString text() const { return QString::fromUtf8(what()); }
    const QStringList& stapel() const { return m_stapel; }

private:
    QStringList m_stapel;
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
