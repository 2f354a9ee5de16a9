#include "services/network/HttpClientLeitung.h"
#include "basis/Startprotokoll.h"
#include "services/network/HttpAntwortLeser.h"

#include <QHostInfo>
#include <QSet>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QSslSocket>
#include <cstring>
#include <utility>

namespace norvana {

namespace {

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

bool gleicherUrsprung(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(443) == b.port(443);
}

// What must never reach another server than the one it was meant for.
void ohneZugangsdaten(HttpKopfzeilen& kopf)
{
    kopf.removeIf([](const QPair<QByteArray, QByteArray>& z) {
        return gleich(z.first, "Authorization") || gleich(z.first, "X-Device-Key");
    });
}

// Qt's own text for a TLS close_notify from the peer (the same translation).
bool istCloseNotify(const QString& text)
{
    return text == QSslSocket::tr("The TLS/SSL connection has been closed");
}

#ifdef NORVANA_DEV_TRUST
QHash<QString, QList<QHostAddress>>& testAdressen()
{
    static QHash<QString, QList<QHostAddress>> adressen;
    return adressen;
}

QSet<QString>& stummeNamen()
{
    static QSet<QString> namen;
    return namen;
}
#endif

} // namespace

#ifdef NORVANA_DEV_TRUST
void HttpLeitung::setzeStumm(const QString& name, bool stumm)
{
    if (stumm)
        stummeNamen().insert(name);
    else
        stummeNamen().remove(name);
}

void HttpLeitung::setzeAdressen(const QString& name, const QList<QHostAddress>& adressen)
{
    if (adressen.isEmpty())
        testAdressen().remove(name);
    else
        testAdressen().insert(name, adressen);
}
#endif

std::shared_ptr<TlsVorlage> TlsVorlage::fest(QSslConfiguration konf, QString verweigert)
{
    auto vorlage = std::make_shared<TlsVorlage>([konf, verweigert](const QString&, quint16, QString& nein) {
        nein = verweigert;
        return konf;
    });
    vorlage->m_bekannt = verweigert;
    return vorlage;
}

QSslConfiguration TlsVorlage::fuer(const QString& host, quint16 port, QString& verweigert)
{
    const QString k = schluessel(host, port);
    auto it = m_fertig.find(k);
    if (it == m_fertig.end()) {
        Fertig f;
        f.konf = m_bauen(host, port, f.verweigert);
        if (!f.verweigert.isEmpty())
            m_bekannt = f.verweigert;
        it = m_fertig.insert(k, std::move(f));
    }
    verweigert = it->verweigert;
    return it->konf;
}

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
        // Closed by the server meanwhile (a TLS close_notify too, while TCP
        // stays open), or with bytes nobody asked for: not reused.
        if (s->state() != QAbstractSocket::ConnectedState || !s->isEncrypted() || s->bytesAvailable() > 0
            || s->error() == QAbstractSocket::RemoteHostClosedError) {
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
    // The server's close_notify arrives as an error while TCP may stay open.
    connect(socket, &QSslSocket::errorOccurred, this, weg);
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

HttpLeitung::HttpLeitung(HttpAnfrage anfrage, bool folgen, int maxWeiterleitungen, std::shared_ptr<TlsVorlage> tls,
                         HttpLeitungsVorrat* vorrat, bool nurEigenerHost, QObject* parent)
    : QNetworkReply(parent), m_anfrage(std::move(anfrage)), m_folgen(folgen), m_restWeiterleitungen(maxWeiterleitungen),
      m_tls(std::move(tls)), m_vorrat(vorrat), m_nurEigenerHost(nurEigenerHost)
{
    setUrl(m_anfrage.url);
    setRequest(QNetworkRequest(m_anfrage.url));
    setOperation(QNetworkAccessManager::CustomOperation);
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_stille.setEinmalig(true);
    connect(&m_stille, &Zeitgeber::timeout, this, [this] {
        scheitern(TimeoutError, QStringLiteral("TimeoutException after %1: no data received")
                                    .arg(Startprotokoll::dauerText(m_anfrage.stilleLimit)));
    });
    m_frist.setEinmalig(true);
    connect(&m_frist, &Zeitgeber::timeout, this, [this] {
        scheitern(TimeoutError, QStringLiteral("TimeoutException after %1: reply not complete")
                                    .arg(Startprotokoll::dauerText(m_anfrage.frist)));
    });
    connect(&m_rate, &Zeitgeber::timeout, this, &HttpLeitung::rateMessen);
    // Later: whoever made the reply connects to it first.
    QMetaObject::invokeMethod(this, &HttpLeitung::starten, Qt::QueuedConnection);
}

HttpLeitung::~HttpLeitung()
{
    if (m_suche >= 0)
        QHostInfo::abortHostLookup(m_suche);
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
        return m_fertig ? -1 : 0;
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
    if (m_fertig)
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
    m_leser = std::make_unique<HttpAntwortLeser>(m_anfrage.methode.toUpper() == "HEAD", m_anfrage.maxKoerper);
    m_kopfGenommen = false;
    m_schlussGemeldet = false;
    const QString host = url.host();
    const quint16 port = quint16(url.port(443));
    m_hinaus = false;
    m_socket = m_vorrat && !m_wiederholt ? m_vorrat->nehmen(host, port) : nullptr;
    m_wiederverwendet = m_socket != nullptr;
    if (m_wiederverwendet) {
        m_socket->setParent(this);
        verdrahten();
        senden();
        return;
    }
    m_tcpVerbunden = false;
    m_adressen.clear();
    if (!QHostAddress(host).isNull()) {
        m_adresse = host;
        verbinden();
        return;
    }
#ifdef NORVANA_DEV_TRUST
    if (stummeNamen().contains(host))
        return;
    if (const auto it = testAdressen().constFind(host); it != testAdressen().constEnd()) {
        QHostInfo info;
        info.setAddresses(*it);
        QMetaObject::invokeMethod(
            this, [this, info] { aufAdressen(info); }, Qt::QueuedConnection);
        return;
    }
#endif
    m_suche = QHostInfo::lookupHost(host, this, &HttpLeitung::aufAdressen);
}

void HttpLeitung::aufAdressen(const QHostInfo& info)
{
    m_suche = -1;
    if (m_fertig)
        return;
    m_adressen = info.addresses();
    if (info.error() != QHostInfo::NoError || m_adressen.isEmpty()) {
        // What the socket itself says when its own lookup fails.
        scheitern(HostNotFoundError, QAbstractSocket::tr("Host not found"));
        return;
    }
    naechsteAdresse();
}

void HttpLeitung::naechsteAdresse()
{
    m_adresse = m_adressen.takeFirst().toString();
    verbinden();
}

void HttpLeitung::verbinden()
{
    const QString host = m_anfrage.url.host();
    const quint16 port = quint16(m_anfrage.url.port(443));
    QString verweigert;
    QSslConfiguration konf = m_tls->fuer(host, port, verweigert);
    if (!verweigert.isEmpty()) {
        scheitern(SslHandshakeFailedError, verweigert);
        return;
    }
    konf.setAllowedNextProtocols({QByteArray(QSslConfiguration::NextProtocolHttp1_1)});
    m_socket = new QSslSocket(this);
    m_socket->setSslConfiguration(konf);
    verdrahten();
    connect(m_socket, &QSslSocket::connected, this, [this] { m_tcpVerbunden = true; });
    // The certificate is checked against the host's name, whatever address answers.
    m_socket->connectToHostEncrypted(m_adresse, port, host);
}

void HttpLeitung::verdrahten()
{
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        emit encrypted();
        senden();
    });
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& fehler) {
        m_sslFehler = fehler;
        emit sslErrors(fehler);
    });
    connect(m_socket, &QSslSocket::readyRead, this, &HttpLeitung::aufDaten);
    // A large upload still on its way is no silence.
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, [this](qint64 n) {
        m_hinaus = true;
        if (m_stille.isActive())
            m_stille.start(m_anfrage.stilleLimit.count());
        if (!m_hochladen || !m_socket)
            return;
        m_imFenster += n;
        if (m_quelleRest == 0 && m_socket->bytesToWrite() == 0 && m_socket->encryptedBytesToWrite() == 0)
            geschrieben();
    });
    connect(m_socket, &QSslSocket::disconnected, this, &HttpLeitung::aufGetrennt);
    connect(m_socket, &QSslSocket::errorOccurred, this, &HttpLeitung::aufSocketFehler);
}

void HttpLeitung::senden()
{
    if (!m_socket || m_fertig)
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
    QIODevice* quelle = m_anfrage.koerperQuelle.get();
    const qint64 laenge = quelle ? quelle->size() : m_anfrage.body.size();
    const bool mitKoerper = laenge > 0 || methode == "POST" || methode == "PUT" || methode == "PATCH";
    if (mitKoerper && !hat(m_anfrage.headers, "Content-Length"))
        text += "Content-Length: " + QByteArray::number(laenge) + "\r\n";
    text += "\r\n";
    if (!quelle)
        text += m_anfrage.body;
    m_socket->write(text);
    if (m_anfrage.stilleLimit.count() > 0)
        m_stille.start(m_anfrage.stilleLimit.count());
    // A body goes out at least at the minimum rate; the deadline starts once it has left.
    m_hochladen = laenge > 0 && m_anfrage.stilleLimit.count() > 0;
    if (m_hochladen) {
        m_imFenster = 0;
        m_rate.start(std::chrono::milliseconds(HttpAnfrage::rateFenster).count());
    }
    if (quelle) {
        m_quelleRest = laenge;
        connect(m_socket, &QSslSocket::bytesWritten, this, &HttpLeitung::nachschieben);
        connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &HttpLeitung::nachschieben);
        nachschieben();
        if (m_fertig)
            return;
    } else if (!m_hochladen) {
        geschrieben();
    }
    emit requestSent();
}

// The request has left (or its answer began before it had); the deadline runs
// from here, and a redirect's next request keeps it running.
void HttpLeitung::geschrieben()
{
    if (std::exchange(m_hochladen, false))
        m_rate.stop();
    if (m_anfrage.stilleLimit.count() > 0 && m_anfrage.frist.count() > 0 && !m_frist.isActive())
        m_frist.start(m_anfrage.frist.count());
}

void HttpLeitung::rateMessen()
{
    if (m_imFenster < m_anfrage.mindestBytes) {
        scheitern(TimeoutError, QStringLiteral("TimeoutException after %1: %2 slower than %3 bytes in that time")
                                    .arg(Startprotokoll::dauerText(HttpAnfrage::rateFenster),
                                         m_hochladen ? QStringLiteral("upload") : QStringLiteral("download"))
                                    .arg(m_anfrage.mindestBytes));
        return;
    }
    m_imFenster = 0;
}

// The body source goes out as the socket takes it: never more than a few
// pieces wait in memory, whatever the size of the file behind it.
void HttpLeitung::nachschieben()
{
    constexpr qint64 stueck = 64 * 1024;
    constexpr qint64 hoechstensWartend = 4 * stueck;
    QIODevice* quelle = m_anfrage.koerperQuelle.get();
    if (!quelle)
        return;
    // Both sides of the TLS layer: what waits to be encrypted and what waits for the network.
    while (!m_fertig && m_socket && m_quelleRest > 0
           && m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() < hoechstensWartend) {
        QByteArray puffer(int(qMin(stueck, m_quelleRest)), Qt::Uninitialized);
        const qint64 n = quelle->read(puffer.data(), puffer.size());
        if (n <= 0) {
            // The length is promised in the head: the request cannot be completed.
            scheitern(UnknownContentError, QStringLiteral("Upload body ended early: %1").arg(quelle->errorString()));
            return;
        }
        puffer.truncate(int(n));
        m_quelleRest -= n;
        m_socket->write(puffer);
    }
}

void HttpLeitung::aufDaten()
{
    if (!m_socket || m_fertig)
        return;
    const QByteArray neu = m_socket->readAll();
    if (neu.isEmpty())
        return;
    if (m_stille.isActive())
        m_stille.start(m_anfrage.stilleLimit.count());
    m_ein += neu;
    m_leser->lesen(m_ein);
    if (!m_leser->fehler().isEmpty()) {
        scheitern(ProtocolFailure, m_leser->fehler());
        return;
    }
    if (!m_leser->kopfDa())
        return;
    if (!m_kopfGenommen) {
        // An answer that starts before the request has left ends its upload.
        if (m_hochladen)
            geschrieben();
        m_kopfGenommen = true;
        if (!kopfNehmen())
            return;
    }
    QByteArray& stueck = m_leser->koerper();
    if (!stueck.isEmpty()) {
        if (m_weiterleiten) {
            stueck.clear();
        } else {
            m_imFenster += stueck.size();
            if (m_koerper.isEmpty())
                m_koerper = std::exchange(stueck, {});
            else
                m_koerper += std::exchange(stueck, {});
            emit readyRead();
        }
    }
    if (m_leser->fertig())
        ende();
}

// The head of the final reply, or of a redirect to follow.
bool HttpLeitung::kopfNehmen()
{
    const int status = m_leser->status();
    const HttpKopfzeilen& kopf = m_leser->kopf();
    QByteArray ort;
    for (const auto& [name, wert] : kopf)
        if (gleich(name, "Location"))
            ort = wert;

    if (m_folgen && istUmleitung(status) && !ort.isEmpty()) {
        const QUrl neu = m_anfrage.url.resolved(QUrl::fromEncoded(ort));
        const bool fremd = !gleicherUrsprung(m_anfrage.url, neu);
        if (neu.scheme() != QLatin1String("https")) {
            scheitern(InsecureRedirectError, QStringLiteral("Insecure redirect"));
            return false;
        }
        // The association's API never sends its callers elsewhere: such a reply is handed back as it is.
        if (!(fremd && m_nurEigenerHost)) {
            if (m_restWeiterleitungen <= 0) {
                scheitern(TooManyRedirectsError, QStringLiteral("Too many redirects"));
                return false;
            }
            if (fremd)
                ohneZugangsdaten(m_anfrage.headers);
            m_weiterleiten = true;
            m_ziel = neu;
            return true;
        }
    }

    // A download may take its time as long as it moves.
    const qint64 grenze = m_leser->koerperGrenze();
    if (m_frist.isActive() && grenze != HttpAnfrage::grenzeJson) {
        m_frist.stop();
        m_imFenster = 0;
        m_rate.start(std::chrono::milliseconds(HttpAnfrage::rateFenster).count());
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_leser->grund());
    QHash<QByteArray, QByteArray> gesehen;
    for (const auto& [name, wert] : kopf) {
        const QByteArray klein = name.toLower();
        const QByteArray neu = gesehen.contains(klein) ? gesehen.value(klein) + ", " + wert : wert;
        gesehen.insert(klein, neu);
        setRawHeader(name, neu);
    }
    emit metaDataChanged();
    return !m_fertig;
}

void HttpLeitung::ende()
{
    if (m_fertig)
        return;
    m_stille.stop();
    if (!m_weiterleiten) {
        m_frist.stop();
        m_rate.stop();
    }
    // A reply that came before the whole body went out leaves the connection unusable.
    const bool behalten = m_leser->wiederverwendbar() && m_ein.isEmpty() && m_quelleRest == 0 && m_socket
                          && m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() == 0 && !m_schlussGemeldet;
    if (m_weiterleiten) {
        socketLoesen(behalten);
        m_anfrage.url = m_ziel;
        setUrl(m_ziel);
        --m_restWeiterleitungen;
        m_weiterleiten = false;
        m_ein.clear();
        starten();
        return;
    }
    m_fertig = true;
    socketLoesen(behalten);
    setFinished(true);
    emit readChannelFinished();
    emit finished();
}

void HttpLeitung::aufGetrennt()
{
    if (m_fertig || !m_socket)
        return;
    // What arrived before the close still counts.
    if (m_socket->bytesAvailable() > 0)
        aufDaten();
    if (m_fertig)
        return;
    if (!m_sslFehler.isEmpty()) {
        scheitern(SslHandshakeFailedError, m_socket->errorString());
        return;
    }
    if (m_leser && m_leser->kopfDa() && m_leser->bisZumSchluss()) {
        // Without close_notify a cut connection looks the same as the end.
        if (!m_schlussGemeldet) {
            scheitern(RemoteHostClosedError, QStringLiteral("Reply cut off: connection closed without TLS close_notify"));
            return;
        }
        m_leser->schluss();
        if (m_leser->fertig()) {
            ende();
            return;
        }
    }
    if (nochEinmal())
        return;
    scheitern(RemoteHostClosedError, QStringLiteral("Connection closed"));
}

bool HttpLeitung::nochEinmal()
{
    const QByteArray methode = m_anfrage.methode.toUpper();
    const bool wiederholbar =
        methode == "GET" || methode == "HEAD" || methode == "PUT" || methode == "DELETE" || methode == "OPTIONS";
    if (!m_wiederverwendet || m_wiederholt || m_weiterleiten || m_anfrage.koerperQuelle || !m_sslFehler.isEmpty()
        || !m_ein.isEmpty() || (m_leser && m_leser->kopfDa()) || (!wiederholbar && m_hinaus))
        return false;
    m_wiederholt = true;
    m_stille.stop();
    socketLoesen(false);
    starten();
    return true;
}

void HttpLeitung::aufSocketFehler()
{
    if (m_fertig || !m_socket)
        return;
    const QAbstractSocket::SocketError fehler = m_socket->error();
    // The host's next address, as the socket's own lookup would have tried it.
    if (!m_tcpVerbunden && !m_wiederverwendet && !m_adressen.isEmpty()
        && (fehler == QAbstractSocket::ConnectionRefusedError || fehler == QAbstractSocket::NetworkError
            || fehler == QAbstractSocket::SocketTimeoutError
            || fehler == QAbstractSocket::UnsupportedSocketOperationError)) {
        socketLoesen(false);
        naechsteAdresse();
        return;
    }
    NetworkError code = UnknownNetworkError;
    switch (fehler) {
    case QAbstractSocket::RemoteHostClosedError:
        m_schlussGemeldet = m_schlussGemeldet || istCloseNotify(m_socket->errorString());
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
    if (m_fertig)
        return;
    m_fertig = true;
    m_stille.stop();
    m_frist.stop();
    m_rate.stop();
    if (m_suche >= 0)
        QHostInfo::abortHostLookup(std::exchange(m_suche, -1));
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
