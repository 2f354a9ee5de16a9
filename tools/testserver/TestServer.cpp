#include "TestServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEvent>
#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cctype>
#include <utility>

namespace norvana::test {

namespace {

constexpr qsizetype MaxKopf = 64 * 1024;
constexpr qint64 MaxKoerper = 256LL * 1024 * 1024;

bool gleich(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray suche(const TestServer::Kopfzeilen& kopf, const QByteArray& name)
{
    for (const auto& [n, wert] : kopf)
        if (gleich(n, name))
            return wert;
    return {};
}

bool hat(const TestServer::Kopfzeilen& kopf, const QByteArray& name)
{
    for (const auto& zeile : kopf)
        if (gleich(zeile.first, name))
            return true;
    return false;
}

bool enthaeltWort(const QByteArray& liste, const QByteArray& wort)
{
    for (const QByteArray& teil : liste.split(','))
        if (gleich(teil.trimmed(), wort))
            return true;
    return false;
}

bool istToken(const QByteArray& s)
{
    static const QByteArray sonder = "!#$%&'*+-.^_`|~";
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !sonder.contains(c))
            return false;
    return true;
}

// Parameters of a header value such as `form-data; name="a"; filename="b;c"`.
QMap<QByteArray, QByteArray> parameter(const QByteArray& wert)
{
    QMap<QByteArray, QByteArray> ergebnis;
    qsizetype i = wert.indexOf(';');
    while (i >= 0 && i < wert.size()) {
        ++i;
        const qsizetype gleichheit = wert.indexOf('=', i);
        if (gleichheit < 0)
            break;
        const QByteArray name = wert.mid(i, gleichheit - i).trimmed().toLower();
        i = gleichheit + 1;
        while (i < wert.size() && wert.at(i) == ' ')
            ++i;
        QByteArray inhalt;
        if (i < wert.size() && wert.at(i) == '"') {
            for (++i; i < wert.size() && wert.at(i) != '"'; ++i) {
                if (wert.at(i) == '\\' && i + 1 < wert.size())
                    ++i;
                inhalt += wert.at(i);
            }
            i = wert.indexOf(';', i);
        } else {
            const qsizetype ende = wert.indexOf(';', i);
            inhalt = wert.mid(i, ende < 0 ? -1 : ende - i).trimmed();
            i = ende;
        }
        ergebnis.insert(name, inhalt);
    }
    return ergebnis;
}

bool liesKopfzeilen(const QList<QByteArray>& zeilen, TestServer::Kopfzeilen& kopf)
{
    for (const QByteArray& zeile : zeilen) {
        const qsizetype doppelpunkt = zeile.indexOf(':');
        if (doppelpunkt <= 0 || !istToken(zeile.left(doppelpunkt)))
            return false;
        kopf.append({zeile.left(doppelpunkt), zeile.mid(doppelpunkt + 1).trimmed()});
    }
    return true;
}

QList<TestServer::Teil> zerlegeMultipart(const QByteArray& typ, const QByteArray& body)
{
    const QByteArray grenze = parameter(typ).value("boundary");
    if (grenze.isEmpty())
        return {};
    const QByteArray trenner = "--" + grenze;
    QList<TestServer::Teil> teile;
    qsizetype pos = body.indexOf(trenner);
    while (pos >= 0) {
        pos += trenner.size();
        if (body.mid(pos, 2) == "--")
            break;
        const qsizetype zeilenEnde = body.indexOf("\r\n", pos);
        if (zeilenEnde < 0)
            break;
        const qsizetype kopfAnfang = zeilenEnde + 2;
        const qsizetype kopfEnde = body.mid(kopfAnfang, 2) == "\r\n" ? kopfAnfang
                                                                     : body.indexOf("\r\n\r\n", kopfAnfang);
        if (kopfEnde < 0)
            break;
        const qsizetype datenAnfang = kopfEnde + (kopfEnde == kopfAnfang ? 2 : 4);
        const qsizetype naechster = body.indexOf("\r\n" + trenner, datenAnfang);
        if (naechster < 0)
            break;

        TestServer::Teil teil;
        if (kopfEnde > kopfAnfang)
            liesKopfzeilen(body.mid(kopfAnfang, kopfEnde - kopfAnfang).split('\n'), teil.headers);
        const auto disposition = parameter(suche(teil.headers, "Content-Disposition"));
        teil.name = QString::fromUtf8(disposition.value("name"));
        teil.dateiname = QString::fromUtf8(disposition.value("filename"));
        teil.inhaltstyp = suche(teil.headers, "Content-Type");
        teil.daten = body.mid(datenAnfang, naechster - datenAnfang);
        teile.append(teil);
        pos = naechster + 2;
    }
    return teile;
}

QByteArray grund(int status)
{
    switch (status) {
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

bool ohneKoerper(int status)
{
    return status < 200 || status == 204 || status == 304;
}

} // namespace

QByteArray TestServer::Anfrage::header(const QByteArray& name) const
{
    return suche(headers, name);
}

QList<QByteArray> TestServer::Anfrage::kopfNamen() const
{
    QList<QByteArray> namen;
    for (const auto& [name, wert] : headers)
        namen << name.toLower();
    return namen;
}

TestServer::TestServer::Antwort TestServer::Antwort::json(const QByteArray& body, int status)
{
    return mitTyp(status, "application/json", body);
}

TestServer::Antwort TestServer::Antwort::mitTyp(int status, const QByteArray& typ, const QByteArray& body)
{
    Antwort a;
    a.status = status;
    if (!typ.isEmpty())
        a.headers = {{"Content-Type", typ}};
    a.body = body;
    return a;
}

TestServer::TestServer(QObject* parent)
    : QObject(parent)
    , m_server(new QSslServer(this))
    , m_ws(new QWebSocketServer(QStringLiteral("NORVANA Test"), QWebSocketServer::NonSecureMode, this))
{
    qRegisterMetaType<QWebSocket*>();
    setzeKette(TestZertifikate::test());
    connect(m_server, &QSslServer::pendingConnectionAvailable, this, &TestServer::neueVerbindungen);
    // A connection in its handshake carries a request the server has not seen yet.
    connect(m_server, &QSslServer::startedEncryptionHandshake, this, [this](QSslSocket* socket) {
        m_handschlaege.append(socket);
        m_warRuhig = false;
        connect(socket, &QObject::destroyed, this, &TestServer::ruhePruefen, Qt::QueuedConnection);
    });
    connect(m_ws, &QWebSocketServer::newConnection, this, &TestServer::neueWebSockets);
}

TestServer::~TestServer()
{
    // Web-sockets wrap sockets of the TLS server, so they go first.
    for (QWebSocket* ws : std::exchange(m_wsVerbindungen, {})) {
        ws->disconnect(this);
        delete ws;
    }
    delete m_ws;
    for (QSslSocket* socket : m_verbindungen.keys())
        socket->disconnect(this);
    m_verbindungen.clear();
    delete m_server;
}

void TestServer::setzeKette(const TestZertifikate::Kette& kette)
{
    QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
    konf.setLocalCertificate(kette.server);
    konf.setPrivateKey(kette.serverKey);
    konf.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(konf);
}

bool TestServer::starten(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 TestServer::port() const
{
    return m_server->serverPort();
}

QUrl TestServer::basis(bool localhost) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(localhost ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"));
    url.setPort(port());
    return url;
}

QUrl TestServer::wsBasis(bool localhost) const
{
    QUrl url = basis(localhost);
    url.setScheme(QStringLiteral("wss"));
    return url;
}

void TestServer::antworte(const QString& methode, const QString& pfad, const Antwort& antwort)
{
    antworteFolge(methode, pfad, {antwort});
}

void TestServer::antworteFolge(const QString& methode, const QString& pfad, const QList<Antwort>& folge)
{
    m_skripte[{methode.toUpper(), pfad}] = Skript{folge, {}, {}};
}

void TestServer::antworteMit(const QString& methode, const QString& pfad, Handler handler)
{
    m_skripte[{methode.toUpper(), pfad}] = Skript{{}, std::move(handler), {}};
}

void TestServer::antworteRoh(const QString& methode, const QString& pfad, RohHandler handler)
{
    m_skripte[{methode.toUpper(), pfad}] = Skript{{}, {}, std::move(handler)};
}

void TestServer::antworteNachKopf(const QString& methode, const QString& pfad, RohHandler handler)
{
    Skript skript;
    skript.nachKopf = std::move(handler);
    m_skripte[{methode.toUpper(), pfad}] = std::move(skript);
}

void TestServer::setzeStandard(Handler handler)
{
    m_standard = std::move(handler);
}

QList<TestServer::Anfrage> TestServer::anfragen() const
{
    return m_anfragen;
}

QList<TestServer::Anfrage> TestServer::anfragenAn(const QString& pfad) const
{
    QList<Anfrage> treffer;
    for (const Anfrage& a : m_anfragen)
        if (a.pfad == pfad)
            treffer.append(a);
    return treffer;
}

void TestServer::leeren()
{
    m_anfragen.clear();
    m_wsNachrichten.clear();
}

int TestServer::verbindungen() const
{
    return m_verbindungsZahl;
}

bool TestServer::ruhig() const
{
    for (const QPointer<QSslSocket>& s : m_handschlaege)
        if (s && !m_verbindungen.contains(s.data()) && s->state() == QAbstractSocket::ConnectedState
            && !s->isEncrypted())
            return false;
    for (auto it = m_verbindungen.cbegin(); it != m_verbindungen.cend(); ++it) {
        const QSslSocket* socket = it.key();
        const Verbindung& v = it.value();
        if (socket->state() != QAbstractSocket::ConnectedState)
            continue;
        if (v.wartetAufAntwort || v.ersteAnfrage || v.restKoerper > 0 || socket->bytesToWrite() > 0
            || socket->encryptedBytesToWrite() > 0)
            return false;
        if (!v.beschaeftigt && socket->bytesAvailable() > 0)
            return false;
    }
    return true;
}

bool TestServer::ruheAbwarten(int grenzeMs)
{
    // The stand-in links this file without Qt Test: the same loop as qWaitFor.
    QDeadlineTimer frist(grenzeMs);
    while (!ruhig()) {
        if (frist.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!ruhig())
            QThread::msleep(10);
    }
    return true;
}

void TestServer::ruhePruefen()
{
    for (qsizetype i = m_handschlaege.size() - 1; i >= 0; --i)
        if (!m_handschlaege.at(i) || m_verbindungen.contains(m_handschlaege.at(i).data()))
            m_handschlaege.removeAt(i);
    const bool jetzt = ruhig();
    if (jetzt && !m_warRuhig) {
        m_warRuhig = true;
        emit leerlauf();
    } else if (!jetzt) {
        m_warRuhig = false;
    }
}

QList<QWebSocket*> TestServer::wsVerbindungen() const
{
    return m_wsVerbindungen;
}

QString TestServer::wsPfad(const QWebSocket* ws)
{
    return ws->requestUrl().path();
}

QStringList TestServer::wsNachrichten() const
{
    return m_wsNachrichten;
}

void TestServer::wsSendeAnAlle(const QString& text)
{
    const QList<QWebSocket*> alle = m_wsVerbindungen; // a failing send may drop one from the list
    for (QWebSocket* ws : alle)
        ws->sendTextMessage(text);
    // One unmasked text frame, as a server sends it.
    const QByteArray nutzlast = text.toUtf8();
    QByteArray rahmen(1, char(0x81));
    if (nutzlast.size() < 126) {
        rahmen += char(nutzlast.size());
    } else {
        rahmen += char(126);
        rahmen += char((nutzlast.size() >> 8) & 0xff);
        rahmen += char(nutzlast.size() & 0xff);
    }
    rahmen += nutzlast;
    for (const QPointer<QSslSocket>& socket : std::as_const(m_wsStumme))
        if (socket)
            socket->write(rahmen);
}

int TestServer::wsStummeVerbindungen() const
{
    int n = 0;
    for (const QPointer<QSslSocket>& s : m_wsStumme)
        n += s && s->state() == QAbstractSocket::ConnectedState;
    return n;
}

void TestServer::wsTrenneAlle()
{
    const QList<QWebSocket*> alle = m_wsVerbindungen;
    for (QWebSocket* ws : alle)
        ws->close();
}

void TestServer::neueVerbindungen()
{
    while (auto* socket = qobject_cast<QSslSocket*>(m_server->nextPendingConnection())) {
        ++m_verbindungsZahl;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_verbindungen.insert(socket, Verbindung{});
        m_warRuhig = false;
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { lies(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_verbindungen.remove(socket);
            socket->deleteLater();
            ruhePruefen();
        });
        connect(socket, &QSslSocket::encryptedBytesWritten, this, &TestServer::ruhePruefen);
        if (socket->bytesAvailable() > 0)
            lies(socket);
    }
    ruhePruefen();
}

void TestServer::lies(QSslSocket* socket)
{
    auto it = m_verbindungen.find(socket);
    if (it == m_verbindungen.end() || it->beschaeftigt)
        return; // further requests wait in the socket until this reply is out
    Verbindung& v = *it;

    if (v.restKoerper < 0 && !liesKopf(socket, v)) {
        ruhePruefen();
        return;
    }
    if (v.restKoerper > 0) {
        const QByteArray stueck = socket->read(v.restKoerper);
        v.laufend.body += stueck;
        v.restKoerper -= stueck.size();
        if (v.restKoerper > 0)
            return;
    }

    v.restKoerper = -1;
    v.beschaeftigt = true;
    v.wartetAufAntwort = true;
    v.ersteAnfrage = false;
    Anfrage anfrage = std::move(v.laufend);
    v.laufend = {};
    const QByteArray typ = anfrage.header("Content-Type");
    if (typ.trimmed().toLower().startsWith("multipart/form-data"))
        anfrage.teile = zerlegeMultipart(typ, anfrage.body);
    halteFest(anfrage);
    beantworte(socket, anfrage);
    ruhePruefen();
}

// Peeks so that a web-socket upgrade can hand over the untouched head.
bool TestServer::liesKopf(QSslSocket* socket, Verbindung& v)
{
    const QByteArray vorschau = socket->peek(qMin<qint64>(socket->bytesAvailable(), MaxKopf + 4));
    const qsizetype ende = vorschau.indexOf("\r\n\r\n");
    if (ende < 0) {
        if (vorschau.size() > MaxKopf)
            lehneAb(socket, 431);
        return false;
    }

    QList<QByteArray> zeilen = vorschau.left(ende).split('\n');
    for (QByteArray& zeile : zeilen)
        if (zeile.endsWith('\r'))
            zeile.chop(1);
    const QList<QByteArray> anfangszeile = zeilen.takeFirst().split(' ');
    Anfrage a;
    if (anfangszeile.size() != 3 || !istToken(anfangszeile[0]) || !anfangszeile[1].startsWith('/')
        || (anfangszeile[2] != "HTTP/1.1" && anfangszeile[2] != "HTTP/1.0")
        || !liesKopfzeilen(zeilen, a.headers)) {
        lehneAb(socket, 400);
        return false;
    }
    a.methode = QString::fromLatin1(anfangszeile[0]);
    a.ziel = anfangszeile[1];
    const qsizetype frage = a.ziel.indexOf('?');
    a.pfad = QString::fromUtf8(frage < 0 ? a.ziel : a.ziel.left(frage));
    if (frage >= 0)
        a.query = QUrlQuery(QString::fromUtf8(a.ziel.mid(frage + 1)));

    if (a.methode == QLatin1String("GET") && enthaeltWort(a.header("Upgrade"), "websocket")) {
        halteFest(a);
        if (m_wsStumm || m_wsRoh)
            stummUebernehmen(socket, a, ende + 4);
        else
            uebergebeAnWebSocket(socket);
        return false;
    }
    if (hat(a.headers, "Transfer-Encoding")) {
        lehneAb(socket, 501);
        return false;
    }
    bool ok = true;
    const QByteArray laenge = a.header("Content-Length");
    const qint64 koerper = laenge.isEmpty() ? 0 : laenge.toLongLong(&ok);
    if (!ok || koerper < 0 || koerper > MaxKoerper || laenge.startsWith('+')) {
        lehneAb(socket, 400);
        return false;
    }

    socket->read(ende + 4);
    if (const auto it = m_skripte.constFind({a.methode.toUpper(), a.pfad});
        it != m_skripte.constEnd() && it->nachKopf) {
        const RohHandler nachKopf = it->nachKopf;
        socket->disconnect(this);
        m_verbindungen.remove(socket);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        halteFest(a);
        nachKopf(socket, a);
        return false;
    }
    v.schliessen = anfangszeile[2] == "HTTP/1.0" ? !enthaeltWort(a.header("Connection"), "keep-alive")
                                                 : enthaeltWort(a.header("Connection"), "close");
    v.restKoerper = koerper;
    v.laufend = std::move(a);
    return true;
}

void TestServer::halteFest(const Anfrage& anfrage)
{
    m_anfragen.append(anfrage);
    emit anfrageErhalten(anfrage);
}

TestServer::Antwort TestServer::antwortFuer(const Anfrage& anfrage)
{
    auto it = m_skripte.find({anfrage.methode.toUpper(), anfrage.pfad});
    if (it != m_skripte.end()) {
        if (it->handler)
            return it->handler(anfrage);
        if (!it->folge.isEmpty())
            return it->folge.size() > 1 ? it->folge.takeFirst() : it->folge.first();
    }
    if (m_standard)
        return m_standard(anfrage);
    return Antwort::json(R"({"error":"not found"})", 404);
}

void TestServer::beantworte(QSslSocket* socket, const Anfrage& anfrage)
{
    // Answered from here on unless a reply is held back: the test's own, a hang, a hang-up.
    const auto beantwortet = [this, socket] {
        if (auto it = m_verbindungen.find(socket); it != m_verbindungen.end())
            it->wartetAufAntwort = false;
    };
    if (auto it = m_skripte.find({anfrage.methode.toUpper(), anfrage.pfad}); it != m_skripte.end() && it->roh) {
        const RohHandler roh = it->roh; // the connection stays busy: the test has it now
        beantwortet();
        roh(socket, anfrage);
        return;
    }
    const Antwort antwort = antwortFuer(anfrage);
    if (antwort.haengen) {
        beantwortet();
        return; // the connection stays busy for good
    }
    if (antwort.auflegen) {
        beantwortet();
        socket->disconnectFromHost();
        return;
    }
    const bool nurKopf = anfrage.methode.compare(QLatin1String("HEAD"), Qt::CaseInsensitive) == 0;
    if (antwort.verzoegerungMs <= 0) {
        schreibe(socket, antwort, nurKopf);
        return;
    }
    QTimer::singleShot(antwort.verzoegerungMs, socket, [this, socket, antwort, nurKopf] {
        schreibe(socket, antwort, nurKopf);
        ruhePruefen();
    });
}

void TestServer::schreibe(QSslSocket* socket, const Antwort& antwort, bool nurKopf)
{
    auto it = m_verbindungen.find(socket);
    if (it == m_verbindungen.end())
        return;
    it->wartetAufAntwort = false;
    const bool schliessen = it->schliessen || antwort.ohneContentLength || antwort.frueSchliessen;
    const bool mitKoerper = !nurKopf && !ohneKoerper(antwort.status);

    QByteArray kopf = "HTTP/1.1 " + QByteArray::number(antwort.status) + ' ' + grund(antwort.status) + "\r\n";
    for (const auto& [name, wert] : antwort.headers)
        kopf += name + ": " + wert + "\r\n";
    if (!antwort.ohneContentLength && !antwort.offenHalten && !ohneKoerper(antwort.status)
        && !hat(antwort.headers, "Content-Length"))
        kopf += "Content-Length: " + QByteArray::number(antwort.body.size()) + "\r\n";
    if (schliessen && !hat(antwort.headers, "Connection"))
        kopf += "Connection: close\r\n";
    kopf += "\r\n";

    QByteArray daten = kopf;
    if (mitKoerper)
        daten += antwort.body;
    if (antwort.frueSchliessen)
        daten.truncate(mitKoerper && !antwort.body.isEmpty() ? kopf.size() + antwort.body.size() / 2
                                                             : kopf.size() / 2);
    socket->write(daten);

    if (antwort.offenHalten && mitKoerper) {
        // Stays busy: nothing more is read from a stream's connection.
        m_stroeme.append(socket);
        return;
    }
    if (schliessen) {
        socket->disconnectFromHost(); // flushes what was written first
        return;
    }
    it->beschaeftigt = false;
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, [this, socket] { lies(socket); }, Qt::QueuedConnection);
}

void TestServer::stromSenden(const QByteArray& daten)
{
    for (const QPointer<QSslSocket>& s : std::as_const(m_stroeme))
        if (s && s->state() == QAbstractSocket::ConnectedState)
            s->write(daten);
}

void TestServer::stroemeSchliessen()
{
    const QList<QPointer<QSslSocket>> stroeme = std::exchange(m_stroeme, {});
    for (const QPointer<QSslSocket>& s : stroeme)
        if (s)
            s->disconnectFromHost();
}

int TestServer::offeneStroeme() const
{
    int n = 0;
    for (const QPointer<QSslSocket>& s : m_stroeme)
        if (s && s->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void TestServer::lehneAb(QSslSocket* socket, int status)
{
    auto it = m_verbindungen.find(socket);
    if (it == m_verbindungen.end())
        return;
    it->beschaeftigt = true;
    it->schliessen = true;
    socket->readAll();
    schreibe(socket, Antwort::json(R"({"error":"bad request"})", status), false);
}

void TestServer::stummUebernehmen(QSslSocket* socket, const Anfrage& anfrage, qsizetype kopfLaenge)
{
    socket->disconnect(this);
    m_verbindungen.remove(socket);
    socket->read(kopfLaenge);
    const QByteArray annahme =
        QCryptographicHash::hash(anfrage.header("Sec-WebSocket-Key").trimmed() + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                 QCryptographicHash::Sha1)
            .toBase64();
    socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Accept: " + annahme + "\r\n\r\n");
    if (m_wsRoh) {
        socket->setParent(this);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        m_wsRoh(socket);
        return;
    }
    connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->readAll(); });
    m_wsStumme.append(socket);
}

void TestServer::uebergebeAnWebSocket(QSslSocket* socket)
{
    socket->disconnect(this);
    m_verbindungen.remove(socket);
    m_ws->handleConnection(socket);
    // The web-socket server reads the head only on readyRead, and that data has already arrived.
    QMetaObject::invokeMethod(socket, [socket] { emit socket->readyRead(); }, Qt::QueuedConnection);
}

void TestServer::neueWebSockets()
{
    while (QWebSocket* ws = m_ws->nextPendingConnection()) {
        ws->setParent(this);
        m_wsVerbindungen.append(ws);
        connect(ws, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            m_wsNachrichten.append(text);
            emit wsNachrichtErhalten(text);
        });
        connect(ws, &QWebSocket::disconnected, this, [this, ws] {
            m_wsVerbindungen.removeOne(ws);
            ws->deleteLater();
        });
        emit wsVerbunden(ws);
    }
}

} // namespace norvana::test
