#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

namespace norvana::test {

// A coturn relay on 127.0.0.1 with a shared secret made for the test, as scripts/run starts one.
class TurnRelais
{
public:
    TurnRelais();
    ~TurnRelais();

    // False (with the relay's output in fehler()) when coturn is missing or does not answer.
    bool starten();
    quint16 port() const { return m_port; }
    const QByteArray& geheimnis() const { return m_geheimnis; }
    QByteArray fehler() const { return m_ausgabe.right(2000); }
    void beenden();

private:
    QTemporaryDir m_ordner;
    QProcess m_prozess;
    QByteArray m_ausgabe;
    QByteArray m_geheimnis;
    quint16 m_port = 0;
};

} // namespace norvana::test
