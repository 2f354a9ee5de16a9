#include "TurnRelais.h"

#include "Abwarten.h"

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QUdpSocket>

namespace norvana::test {

TurnRelais::TurnRelais()
{
    QByteArray zufall(24, Qt::Uninitialized);
    for (char& c : zufall)
        c = char(QRandomGenerator::system()->bounded(256));
    m_geheimnis = zufall.toHex();
    m_prozess.setProcessChannelMode(QProcess::MergedChannels);
}

TurnRelais::~TurnRelais()
{
    beenden();
}

bool TurnRelais::starten()
{
    const QString programm = QStringLiteral("/usr/bin/turnserver");
    if (!QFile::exists(programm)) {
        m_ausgabe = "coturn is not installed (scripts/install-deps installs it)";
        return false;
    }
    // The free port can be taken between the probe and coturn's bind on a shared machine: try again then.
    for (int versuch = 0; versuch < 3; ++versuch) {
        // coturn listens on the port with UDP and TCP: a connection of another program may hold its TCP side.
        m_port = 0;
        while (!m_port) {
            QUdpSocket u;
            u.bind(QHostAddress::LocalHost, 0);
            QTcpServer t;
            if (t.listen(QHostAddress::LocalHost, u.localPort()))
                m_port = u.localPort();
        }
        m_ausgabe.clear();
        // The secret goes in a file only this user reads, not on the command line.
        const QString konf = m_ordner.filePath(QStringLiteral("turnserver.conf"));
        QFile datei(konf);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        datei.write("listening-ip=127.0.0.1\nrelay-ip=127.0.0.1\nrealm=norvana.test\nuse-auth-secret\n"
                    "allow-loopback-peers\nno-cli\nno-tls\nno-dtls\nno-tcp-relay\nlog-file=stdout\nsimple-log\n");
        datei.write("listening-port=" + QByteArray::number(m_port) + "\n");
        datei.write("min-port=51000\nmax-port=51999\n");
        datei.write("static-auth-secret=" + m_geheimnis + "\n");
        datei.write("pidfile=" + m_ordner.filePath(QStringLiteral("turn.pid")).toUtf8() + "\n");
        datei.write("userdb=" + m_ordner.filePath(QStringLiteral("turn.db")).toUtf8() + "\n");
        datei.close();
        m_prozess.start(programm, {QStringLiteral("-c"), konf});
        if (!m_prozess.waitForStarted())
            return false;
        // Ready once it answers a STUN binding request.
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        const QByteArray bindung = QByteArray::fromHex("000100002112a442") + QByteArray(12, 'n');
        const bool bereit = bisWahr([&] {
            m_ausgabe += m_prozess.readAll();
            // It does not give up on a port that is taken, it retries it for ever.
            if (m_prozess.state() != QProcess::Running || m_ausgabe.contains("Cannot bind"))
                return true;
            probe.writeDatagram(bindung, QHostAddress::LocalHost, m_port);
            return probe.waitForReadyRead(100);
        });
        if (bereit && m_prozess.state() == QProcess::Running && !m_ausgabe.contains("Cannot bind"))
            return true;
        beenden();
    }
    return false;
}

void TurnRelais::beenden()
{
    if (m_prozess.state() == QProcess::NotRunning)
        return;
    m_prozess.terminate();
    if (!m_prozess.waitForFinished(10000)) {
        m_prozess.kill();
        m_prozess.waitForFinished();
    }
}

} // namespace norvana::test
