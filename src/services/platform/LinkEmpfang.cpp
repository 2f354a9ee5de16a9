#include "services/platform/LinkEmpfang.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QLockFile>
#else
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace norvana {

namespace {

// A link is short; anything longer on the socket is not from our own program.
constexpr quint32 kGroessterLink = 16 * 1024;
constexpr int kHoechstensLinks = 32;
constexpr int kWarteMs = 2000;

bool istAppLink(const QUrl& url)
{
    const QString schema = url.scheme().toLower();
    return url.isValid() && (schema == QLatin1String("norvana-mitglied") || schema == QLatin1String("https"));
}

// Held by the one instance for as long as it runs.
#ifdef Q_OS_WIN
class Sperre
{
public:
    static std::unique_ptr<Sperre> nehmen(const QString& datei)
    {
        auto s = std::unique_ptr<Sperre>(new Sperre(datei));
        // Age alone never makes the lock stale, a dead owner does.
        s->m_datei.setStaleLockTime(0);
        if (!s->m_datei.tryLock(0))
            return nullptr;
        return s;
    }

private:
    explicit Sperre(const QString& datei) : m_datei(datei) {}
    QLockFile m_datei;
};
#else
// The system's file lock: it ends with the process however that ends, so no owner needs
// checking and nothing needs to reach the disk (a lock file that must survive a crash is
// synced, which can cost the start tens of milliseconds). The file stays: removing it on
// the way out would let a start that opened it just before lock a file nobody else sees.
class Sperre
{
public:
    static std::unique_ptr<Sperre> nehmen(const QString& datei)
    {
        const int fd = ::open(QFile::encodeName(datei).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return nullptr;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return nullptr;
        }
        return std::unique_ptr<Sperre>(new Sperre(fd));
    }
    ~Sperre() { ::close(m_fd); }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

private:
    explicit Sperre(int fd) : m_fd(fd) {}
    int m_fd;
};
#endif

// The links of this start, delivered once after the caller has connected.
class StartLinks : public LinkEmpfang
{
public:
    explicit StartLinks(QList<QUrl> links) : m_links(std::move(links)) {}

    void starten() override
    {
        if (m_gestartet)
            return;
        m_gestartet = true;
        QPointer<StartLinks> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self)
                return;
            const QList<QUrl> links = std::exchange(self->m_links, {});
            for (const QUrl& l : links)
                if (self)
                    emit self->eingegangen(l);
        });
    }

protected:
    // Links of later starts: queued until starten() ran and the start links went out.
    void weiter(const QUrl& link)
    {
        if (!m_gestartet || !m_links.isEmpty()) {
            m_links << link;
            return;
        }
        emit eingegangen(link);
    }

private:
    bool m_gestartet = false;
    QList<QUrl> m_links;
};

// The first instance: holds the lock and listens for the links of later starts.
class EinzigeInstanz final : public StartLinks
{
public:
    EinzigeInstanz(QList<QUrl> links, std::unique_ptr<Sperre> sperre, const QString& name)
        : StartLinks(std::move(links)), m_sperre(std::move(sperre))
    {
        m_server.setParent(this);
        // Only the same user may hand us links.
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(name);
        m_server.listen(name);
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = m_server.nextPendingConnection())
                annehmen(s);
        });
    }

private:
    void annehmen(QLocalSocket* s)
    {
        s->setParent(this);
        auto gelesen = std::make_shared<int>(0);
        auto lesen = [this, s, gelesen] {
            // Length-prefixed UTF-8 links; a wrong length ends the connection.
            while (s->bytesAvailable() >= 4) {
                QByteArray kopf = s->peek(4);
                QDataStream d(kopf);
                quint32 laenge = 0;
                d >> laenge;
                if (laenge == 0 || laenge > kGroessterLink || ++*gelesen > kHoechstensLinks) {
                    s->abort();
                    return;
                }
                if (s->bytesAvailable() < 4 + qint64(laenge))
                    return;
                s->skip(4);
                const QUrl url(QString::fromUtf8(s->read(laenge)), QUrl::StrictMode);
                if (istAppLink(url))
                    weiter(url);
            }
        };
        connect(s, &QLocalSocket::readyRead, this, lesen);
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        lesen();
    }

    std::unique_ptr<Sperre> m_sperre;
    QLocalServer m_server;
};

QString standardName()
{
    QString ort = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ort.isEmpty())
        ort = QDir::tempPath();
    return QDir(ort).filePath(QStringLiteral("norvana-mitglied-links"));
}

// The later start: hands the links over and reports whether they arrived.
bool uebergeben(const QString& name, const QList<QUrl>& links)
{
    QLocalSocket s;
    s.connectToServer(name);
    if (!s.waitForConnected(kWarteMs))
        return false;
    for (const QUrl& l : links) {
        const QByteArray text = l.toEncoded();
        if (text.isEmpty() || text.size() > qsizetype(kGroessterLink))
            continue;
        QByteArray paket;
        QDataStream d(&paket, QIODevice::WriteOnly);
        d << quint32(text.size());
        paket += text;
        s.write(paket);
    }
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(kWarteMs))
            return false;
    s.disconnectFromServer();
    return true;
}

} // namespace

QList<QUrl> LinkEmpfang::ausArgumenten(const QStringList& argumente)
{
    QList<QUrl> links;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QUrl url(argumente[i], QUrl::StrictMode);
        if (istAppLink(url))
            links << url;
    }
    return links;
}

std::unique_ptr<LinkEmpfang> LinkEmpfang::standard()
{
    return std::make_unique<StartLinks>(ausArgumenten(QCoreApplication::arguments()));
}

std::unique_ptr<LinkEmpfang> LinkEmpfang::alsEinzigeInstanz(const QList<QUrl>& startLinks, QString name)
{
    if (name.isEmpty())
        name = standardName();
    if (auto sperre = Sperre::nehmen(name + QStringLiteral(".lock")))
        return std::make_unique<EinzigeInstanz>(startLinks, std::move(sperre), name);
    if (uebergeben(name, startLinks))
        return nullptr;
    // The first instance holds the lock but does not answer (still starting, or
    // hung): this start runs on its own rather than losing the member's click.
    return std::make_unique<StartLinks>(startLinks);
}

} // namespace norvana
