#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

namespace norvana::standin {

class StandinServer;

// Commands typed into the stand-in's terminal: the staff side of calls, remote support,
// the live chat, push and the demo member's standing. "help" lists them.
class MitarbeiterKonsole : public QObject
{
    Q_OBJECT
public:
    explicit MitarbeiterKonsole(StandinServer& server, QObject* parent = nullptr);
    ~MitarbeiterKonsole() override;

    // Reads commands from standard input until it ends; nothing happens without one.
    void lesenAus(int dateiNummer);
    // Runs one command line; false for an unknown command.
    bool befehl(const QString& zeile);
    static QStringList hilfe();

private:
    void lesbar();

    StandinServer& m_server;
    QSocketNotifier* m_melder = nullptr;
    QByteArray m_puffer;
    int m_datei = -1;
};

} // namespace norvana::standin
