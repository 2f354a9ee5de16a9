#include "services/network/HttpClientLeitung.h"

#include <QNetworkAccessManager>
#include <QSslSocket>
#include <cstring>
#include <utility>

namespace norvana {

namespace {

constexpr qsizetype maxKopf = 64 * 1024;

QString schluessel(const QString& host, quint16 port)
{
    return host + QLatin1Char(':') + QString::number(port);
}

bool istUmleitung(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A line break or NUL in a header would let a value start a header or a
// request of its own.
bool sauber(const QByteArray& s)
{
    return !s.contains('\r') && !s.contains('\n') && !s.contains('\0');
}

bool gleich(const QByteArray& a, const char* b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hat(const HttpKopfzeilen& kopf, const char* name)
{
    for (const auto& [n, w] : kopf)
        if (gleich(n, name))
            return true;
    return false;
}

} // namespace

HttpLeitungsVorrat::~HttpLeitungsVorrat()
{
    leeren();
}

QSslSocket* HttpLeitungsVorrat::nehmen(const QString& host, quint16 port)
{
    auto it = m_frei.find(schluessel(host, port));
    if (it == m_frei.end())
        return nullptr;
    while (!it->isEmpty()) {
        QPointer<QSslSocket> s = it->takeLast();
        if (!s)
            continue;
        s->disconnect(this);
        // Closed by the server meanwhile, or with bytes nobody asked for: not reused.
        if (s->state() != QAbstractSocket::ConnectedState || !s->isEncrypted() || s->bytesAvailable() > 0) {
            s->abort();
            s->deleteLater();
            continue;
        }
        s->setParent(nullptr);
        return s;
    }
    return nullptr;
}

void HttpLeitungsVorrat::ablegen(const QString& host, quint16 port, QSslSocket* socket)
{
    socket->setParent(this);
    QPointer<QSslSocket> s(socket);
    auto weg = [this, s] {
        if (!s)
            return;
        for (auto& liste : m_frei)
            liste.removeAll(s);
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    };
    connect(socket, &QSslSocket::disconnected, this, weg);
    connect(socket, &QSslSocket::readyRead, this, weg);
    m_frei[schluessel(host, port)].append(s);
}

void HttpLeitungsVorrat::leeren()
{
    const auto alle = std::exchange(m_frei, {});
    for (const auto& liste : alle)
        for (const QPointer<QSslSocket>& s : liste)
            if (s) {
                s->disconnect(this);
                s->abort();
                s->deleteLater();
            }
}

int HttpLeitungsVorrat::anzahl() const
{
    int n = 0;
    for (const auto& liste : m_frei)
        for (const auto& s : liste)
            n += s ? 1 : 0;
    return n;
}

HttpLeitung::HttpLeitung(HttpAnfrage anfrage, bool folgen, int maxWeiterleitungen, QSslConfiguration ssl,
                         HttpLeitungsVorrat* vorrat, QObject* parent)
    : QNetworkReply(parent), m_anfrage(std::move(anfrage)), m_folgen(folgen), m_restWeiterleitungen(maxWeiterleitungen),
      m_ssl(std::move(ssl)), m_vorrat(vorrat)
{
    setUrl(m_anfrage.url);
    setRequest(QNetworkRequest(m_anfrage.url));
    setOperation(QNetworkAccessManager::CustomOperation);
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Later: whoever made the reply connects to it first.
    QMetaObject::invokeMethod(this, &HttpLeitung::starten, Qt::QueuedConnection);
}

HttpLeitung::~HttpLeitung()
{
    if (m_socket)
        socketLoesen(false);
}

qint64 HttpLeitung::bytesAvailable() const
{
    return m_koerper.size() + QIODevice::bytesAvailable();
}

qint64 HttpLeitung::readData(char* daten, qint64 maximum)
{
    const qint64 n = qMin<qint64>(maximum, m_koerper.size());
    if (n <= 0)
        return m_phase == Phase::fertig ? -1 : 0;
    std::memcpy(daten, m_koerper.constData(), size_t(n));
    m_koerper.remove(0, n);
    return n;
}

void HttpLeitung::abort()
{
    scheitern(OperationCanceledError, QStringLiteral("Operation canceled"));
}

void HttpLeitung::starten()
{
    if (m_phase == Phase::fertig)
        return;
    const QUrl& url = m_anfrage.url;
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        scheitern(ProtocolUnknownError, QStringLiteral("Protocol \"%1\" is unknown").arg(url.scheme()));
        return;
    }
    for (const auto& [name, wert] : m_anfrage.headers)
        if (name.isEmpty() || !sauber(name) || !sauber(wert)) {
            scheitern(ProtocolInvalidOperationError, QStringLiteral("Header with a line break refused"));
            return;
        }
    const QString host = url.host();
    const quint16 port = quint16(url.port(443));
    m_socket = m_vorrat ? m_vorrat->nehmen(host, port) : nullptr;
    m_wiederverwendet = m_socket != nullptr;
    if (!m_socket) {
        m_socket = new QSslSocket(this);
        QSslConfiguration konf = m_ssl;
        konf.setAllowedNextProtocols({QByteArray(QSslConfiguration::NextProtocolHttp1_1)});
        m_socket->setSslConfiguration(konf);
    } else {
        m_socket->setParent(this);
    }
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        emit encrypted();
        senden();
    });
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& fehler) {
        m_sslFehler = fehler;
        emit sslErrors(fehler);
    });
    connect(m_socket, &QSslSocket::readyRead, this, &HttpLeitung::aufDaten);
    connect(m_socket, &QSslSocket::disconnected, this, &HttpLeitung::aufGetrennt);
    connect(m_socket, &QSslSocket::errorOccurred, this, &HttpLeitung::aufSocketFehler);
    if (m_wiederverwendet)
        senden();
    else
        m_socket->connectToHostEncrypted(host, port);
}

void HttpLeitung::senden()
{
    if (!m_socket || m_phase == Phase::fertig)
        return;
    const QUrl& url = m_anfrage.url;
    QByteArray ziel = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!ziel.startsWith('/'))
        ziel.prepend('/');
    const QByteArray methode = m_anfrage.methode.toUpper();
    QByteArray text = methode + ' ' + ziel + " HTTP/1.1\r\n";
    if (!hat(m_anfrage.headers, "Host")) {
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':'))
            host = '[' + host + ']';
        if (url.port(443) != 443)
            host += ':' + QByteArray::number(url.port());
        text += "Host: " + host + "\r\n";
    }
    for (const auto& [name, wert] : m_anfrage.headers)
        text += name + ": " + wert + "\r\n";
    const bool mitKoerper = !m_anfrage.body.isEmpty() || methode == "POST" || methode == "PUT" || methode == "PATCH";
    if (mitKoerper && !hat(m_anfrage.headers, "Content-Length"))
        text += "Content-Length: " + QByteArray::number(m_anfrage.body.size()) + "\r\n";
    text += "\r\n";
    text += m_anfrage.body;
    m_socket->write(text);
    emit requestSent();
}

void HttpLeitung::aufDaten()
{
    if (!m_socket || m_phase == Phase::fertig)
        return;
    m_ein += m_socket->readAll();
    if (m_phase == Phase::kopf && !kopfLesen())
        return;
    koerperLesen();
}

bool HttpLeitung::kopfLesen()
{
    for (;;) {
        const qsizetype ende = m_ein.indexOf("\r\n\r\n");
        if (ende < 0) {
            if (m_ein.size() > maxKopf)
                scheitern(ProtocolFailure, QStringLiteral("Reply head too large"));
            return false;
        }
        const QList<QByteArray> zeilen = m_ein.left(ende).split('\n');
        m_ein.remove(0, ende + 4);
        const QByteArray statusZeile = zeilen.value(0).trimmed();
        bool ok = false;
        const int status = statusZeile.mid(9, 3).toInt(&ok);
        if (!statusZeile.startsWith("HTTP/1.") || statusZeile.size() < 12 || !ok || status < 100) {
            scheitern(ProtocolFailure, QStringLiteral("Malformed reply status line"));
            return false;
        }
        HttpKopfzeilen kopf;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QByteArray zeile = zeilen.at(i).trimmed();
            const qsizetype doppelpunkt = zeile.indexOf(':');
            if (doppelpunkt <= 0) {
                scheitern(ProtocolFailure, QStringLiteral("Malformed reply header"));
                return false;
            }
            kopf.append({zeile.left(doppelpunkt).trimmed(), zeile.mid(doppelpunkt + 1).trimmed()});
        }
        // An interim answer (100 Continue and the like): the real one follows.
        if (status < 200 && status != 101)
            continue;

        m_status = status;
        m_schliessen = statusZeile.startsWith("HTTP/1.0");
        QByteArray laenge;
        QByteArray uebertragung;
        QByteArray ort;
        for (const auto& [name, wert] : kopf) {
            if (gleich(name, "Connection"))
                m_schliessen = m_schliessen || wert.toLower().contains("close");
            else if (gleich(name, "Content-Length"))
                laenge = wert;
            else if (gleich(name, "Transfer-Encoding"))
                uebertragung = wert.toLower();
            else if (gleich(name, "Location"))
                ort = wert;
        }
        m_ohneKoerper = m_anfrage.methode.toUpper() == "HEAD" || status == 204 || status == 304 || status == 101;
        if (m_ohneKoerper) {
            m_phase = Phase::laenge;
            m_rest = 0;
        } else if (uebertragung.contains("chunked")) {
            m_phase = Phase::stueckGroesse;
        } else if (!laenge.isEmpty()) {
            bool zahl = false;
            m_rest = laenge.toLongLong(&zahl);
            if (!zahl || m_rest < 0) {
                scheitern(ProtocolFailure, QStringLiteral("Malformed Content-Length"));
                return false;
            }
            m_phase = Phase::laenge;
        } else {
            m_phase = Phase::bisEnde;
            m_schliessen = true;
        }

        if (m_folgen && istUmleitung(status) && !ort.isEmpty()) {
            const QUrl neu = m_anfrage.url.resolved(QUrl::fromEncoded(ort));
            if (neu.scheme() != QLatin1String("https")) {
                scheitern(InsecureRedirectError, QStringLiteral("Insecure redirect"));
                return false;
            }
            if (m_restWeiterleitungen <= 0) {
                scheitern(TooManyRedirectsError, QStringLiteral("Too many redirects"));
                return false;
            }
            m_weiterleiten = true;
            m_ziel = neu;
            return true;
        }

        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, statusZeile.mid(13));
        QHash<QByteArray, QByteArray> gesehen;
        for (const auto& [name, wert] : kopf) {
            const QByteArray klein = name.toLower();
            const QByteArray neu = gesehen.contains(klein) ? gesehen.value(klein) + ", " + wert : wert;
            gesehen.insert(klein, neu);
            setRawHeader(name, neu);
        }
        emit metaDataChanged();
        return true;
    }
}

void HttpLeitung::koerperLesen()
{
    bool neu = false;
    auto nimm = [this, &neu](qsizetype n) {
        if (!m_weiterleiten && n > 0) {
            m_koerper += m_ein.left(n);
            neu = true;
        }
        m_ein.remove(0, n);
    };
    bool fertig = false;
    while (m_phase != Phase::fertig && !fertig) {
        switch (m_phase) {
        case Phase::laenge: {
            const qsizetype n = qsizetype(qMin<qint64>(m_rest, m_ein.size()));
            nimm(n);
            m_rest -= n;
            if (m_rest > 0)
                goto warten;
            fertig = true;
            break;
        }
        case Phase::stueckGroesse: {
            const qsizetype zeile = m_ein.indexOf("\r\n");
            if (zeile < 0) {
                if (m_ein.size() > 1024) {
                    scheitern(ProtocolFailure, QStringLiteral("Malformed chunk"));
                    return;
                }
                goto warten;
            }
            QByteArray groesse = m_ein.left(zeile);
            m_ein.remove(0, zeile + 2);
            if (const qsizetype semikolon = groesse.indexOf(';'); semikolon >= 0)
                groesse.truncate(semikolon);
            bool ok = false;
            m_rest = groesse.trimmed().toLongLong(&ok, 16);
            if (!ok || m_rest < 0) {
                scheitern(ProtocolFailure, QStringLiteral("Malformed chunk"));
                return;
            }
            m_phase = m_rest == 0 ? Phase::anhang : Phase::stueckDaten;
            break;
        }
        case Phase::stueckDaten: {
            const qsizetype n = qsizetype(qMin<qint64>(m_rest, m_ein.size()));
            nimm(n);
            m_rest -= n;
            if (m_rest > 0)
                goto warten;
            m_phase = Phase::stueckEnde;
            break;
        }
        case Phase::stueckEnde:
            if (m_ein.size() < 2)
                goto warten;
            m_ein.remove(0, 2);
            m_phase = Phase::stueckGroesse;
            break;
        case Phase::anhang: {
            const qsizetype zeile = m_ein.indexOf("\r\n");
            if (zeile < 0)
                goto warten;
            m_ein.remove(0, zeile + 2);
            if (zeile == 0)
                fertig = true;
            break;
        }
        case Phase::bisEnde:
            nimm(m_ein.size());
            goto warten;
        case Phase::kopf:
        case Phase::fertig:
            goto warten;
        }
    }
warten:
    if (neu)
        emit readyRead();
    if (fertig)
        ende();
}

void HttpLeitung::ende()
{
    if (m_phase == Phase::fertig)
        return;
    const bool behalten = !m_schliessen && m_phase != Phase::bisEnde && m_ein.isEmpty();
    if (m_weiterleiten) {
        socketLoesen(behalten);
        m_anfrage.url = m_ziel;
        setUrl(m_ziel);
        --m_restWeiterleitungen;
        m_weiterleiten = false;
        m_phase = Phase::kopf;
        m_ein.clear();
        m_rest = 0;
        m_schliessen = false;
        starten();
        return;
    }
    m_phase = Phase::fertig;
    socketLoesen(behalten);
    setFinished(true);
    emit readChannelFinished();
    emit finished();
}

void HttpLeitung::aufGetrennt()
{
    if (m_phase == Phase::fertig || !m_socket)
        return;
    // What arrived before the close still counts.
    if (m_socket->bytesAvailable() > 0)
        aufDaten();
    if (m_phase == Phase::fertig)
        return;
    if (m_phase == Phase::bisEnde) {
        ende();
        return;
    }
    if (!m_sslFehler.isEmpty()) {
        scheitern(SslHandshakeFailedError, m_socket->errorString());
        return;
    }
    scheitern(RemoteHostClosedError, QStringLiteral("Connection closed"));
}

void HttpLeitung::aufSocketFehler()
{
    if (m_phase == Phase::fertig || !m_socket)
        return;
    const QAbstractSocket::SocketError fehler = m_socket->error();
    NetworkError code = UnknownNetworkError;
    switch (fehler) {
    case QAbstractSocket::RemoteHostClosedError:
        aufGetrennt();
        return;
    case QAbstractSocket::ConnectionRefusedError:
        code = ConnectionRefusedError;
        break;
    case QAbstractSocket::HostNotFoundError:
        code = HostNotFoundError;
        break;
    case QAbstractSocket::SocketTimeoutError:
        code = TimeoutError;
        break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        code = SslHandshakeFailedError;
        break;
    case QAbstractSocket::NetworkError:
        code = TemporaryNetworkFailureError;
        break;
    default:
        break;
    }
    scheitern(code, m_socket->errorString());
}

void HttpLeitung::scheitern(NetworkError code, const QString& text)
{
    if (m_phase == Phase::fertig)
        return;
    m_phase = Phase::fertig;
    if (m_socket)
        socketLoesen(false);
    setError(code, text);
    emit errorOccurred(code);
    setFinished(true);
    emit finished();
}

void HttpLeitung::socketLoesen(bool behalten)
{
    QSslSocket* s = std::exchange(m_socket, nullptr);
    if (!s)
        return;
    s->disconnect(this);
    if (behalten && m_vorrat && s->state() == QAbstractSocket::ConnectedState) {
        m_vorrat->ablegen(m_anfrage.url.host(), quint16(m_anfrage.url.port(443)), s);
        return;
    }
    s->abort();
    s->deleteLater();
}

} // namespace norvana
