#include "services/network/HttpClientFactory.h"
#include "basis/LoggerService.h"
#include "basis/Startprotokoll.h"
#include "norvana/ServerEinstellungen.h"
#include "services/Dienste.h"
#include "services/network/AnfrageAbbruch.h"
#include "services/network/HttpClientLeitung.h"
#include "services/network/PinnedTrustSet.h"
#include "services/network/ServerAdresse.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"

#include <QCoroSignal>
#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <optional>

namespace norvana {

namespace {

using std::chrono::milliseconds;

constexpr int maxWeiterleitungen = 5;

bool istWeiterleitung(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Qt reports HTTP error statuses as errors too; with a status they are answers.
// Qt files 400 under protocol errors and 407 under proxy errors.
bool istStatusFehler(QNetworkReply::NetworkError code)
{
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
        || (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError)
        || code == QNetworkReply::ProtocolInvalidOperationError
        || code == QNetworkReply::ProxyAuthenticationRequiredError;
}

// The development root's file, read when a connection first needs it: parsing it loads the TLS
// library, which the first frame does not need.
const std::optional<QSslCertificate>& dateiWurzel()
{
    static const std::optional<QSslCertificate> wurzel = []() -> std::optional<QSslCertificate> {
        if constexpr (!build::entwicklungsVertrauen)
            return std::nullopt;
        const QString pfad = QString::fromUtf8(build::zusatzWurzelDatei());
        if (pfad.isEmpty())
            return std::nullopt;
        QFile f(pfad);
        const auto zert = f.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(f.readAll(), QSsl::Pem)
                                                      : QList<QSslCertificate>();
        if (zert.size() != 1 || zert.first().isNull()) {
            qWarning().noquote() << QStringLiteral("[SSL] Development root not loaded (one PEM certificate expected): ")
                                        + pfad;
            return std::nullopt;
        }
        return zert.first();
    }();
    return wurzel;
}

// The extra development root (at most one): the file's unless one was set in its place.
struct Zusatzwurzel
{
    bool gesetzt = false;
    std::optional<QSslCertificate> wurzel;
};

Zusatzwurzel& gesetzteZusatzwurzel()
{
    static Zusatzwurzel z;
    return z;
}

std::optional<QSslCertificate> zusatzWurzel()
{
    const Zusatzwurzel& z = gesetzteZusatzwurzel();
    return z.gesetzt ? z.wurzel : dateiWurzel();
}

// The extra root in force when a client is made, for its connections: a root set by then is
// kept as it is; the file's is read only when the first connection asks.
std::function<std::optional<QSslCertificate>()> zusatzFuerNeuenClient()
{
    const Zusatzwurzel& z = gesetzteZusatzwurzel();
    if (z.gesetzt)
        return [w = z.wurzel] { return w; };
    return [] { return dateiWurzel(); };
}

void textZeichensatz(HttpKopfzeilen& kopf, const QByteArray& body)
{
    if (body.isEmpty())
        return;
    for (auto& [name, typ] : kopf) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray klein = typ.toLower();
        if (!typ.isEmpty() && !klein.contains("charset=")
            && (klein.startsWith("application/json") || klein.startsWith("text/")))
            typ += "; charset=utf-8";
        return;
    }
}

// One request under way: its reply, its connection timer and its outcome.
class Lauf : public QObject
{
    Q_OBJECT
public:
    enum class Grund { keiner, aufrufer, verbindungsZeit, geschlossen };

    Lauf(QNetworkReply* reply, bool folgen, milliseconds verbindungsLimit, const std::shared_ptr<AnfrageAbbruch>& abbruch)
        : m_reply(reply), m_url(reply->url()), m_folgen(folgen), m_limit(verbindungsLimit), m_abbruch(abbruch)
    {
        connect(reply, &QNetworkReply::metaDataChanged, this, &Lauf::aufMetadaten);
        connect(reply, &QNetworkReply::finished, this, &Lauf::aufEnde);
        connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& f) { m_sslFehler = f; });
        connect(reply, &QNetworkReply::readyRead, this, &Lauf::melden);
        connect(reply, &QNetworkReply::encrypted, this, &Lauf::verbunden);
        connect(reply, &QNetworkReply::requestSent, this, &Lauf::verbunden);
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 n, qint64) {
            if (n > 0)
                verbunden();
        });
        connect(reply, &QObject::destroyed, this, [this] {
            if (!m_fertig)
                beenden(std::make_exception_ptr(
                    TransportFehler(TransportFehler::Art::abgebrochen, QStringLiteral("HTTP client closed"))));
        });
        m_verbindung.setEinmalig(true);
        connect(&m_verbindung, &Zeitgeber::timeout, this, [this] { abbrechen(Grund::verbindungsZeit); });
        m_verbindung.start(m_limit.count());
        if (abbruch) {
            connect(abbruch.get(), &AnfrageAbbruch::ausgeloest, this, &Lauf::aufgeben);
            if (abbruch->istAusgeloest())
                aufgeben();
        }
    }

    ~Lauf() override
    {
        if (m_reply) {
            m_reply->disconnect(this);
            if (!m_reply->isFinished())
                m_reply->abort();
            m_reply->deleteLater();
        }
    }

    QCoro::Task<> kopfAbwarten()
    {
        while (!m_kopfDa && !m_fertig) {
            auto signal = qCoro(this, &Lauf::weiter);
            co_await signal;
        }
    }

    QCoro::Task<> endeAbwarten()
    {
        while (!m_fertig) {
            auto signal = qCoro(this, &Lauf::weiter);
            co_await signal;
        }
    }

    // Until more of the body has arrived or the transfer has ended.
    QCoro::Task<> datenAbwarten()
    {
        if (m_fertig || (m_reply && m_reply->bytesAvailable() > 0))
            co_return;
        auto signal = qCoro(this, &Lauf::weiter);
        co_await signal;
    }

    void aufgeben() { abbrechen(Grund::aufrufer); }
    void schliessen() { abbrechen(Grund::geschlossen); }

    bool kopfDa() const { return m_kopfDa; }
    bool fertig() const { return m_fertig; }
    std::exception_ptr fehler() const { return m_fehler; }
    int status() const { return m_status; }
    const HttpKopfzeilen& headers() const { return m_headers; }
    QByteArray daten() { return m_reply ? m_reply->readAll() : QByteArray(); }

signals:
    void weiter();

private:
    void verbunden() { m_verbindung.stop(); }

    void kopfUebernehmen(int status)
    {
        m_kopfDa = true;
        m_status = status;
        m_headers.clear();
        for (const auto& paar : m_reply->rawHeaderPairs())
            m_headers.append(paar);
        verbunden();
        melden();
    }

    void aufMetadaten()
    {
        if (m_kopfDa || !m_reply)
            return;
        const QVariant s = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!s.isValid())
            return;
        // A redirect that Qt follows is not the answer yet.
        if (m_folgen && istWeiterleitung(s.toInt()) && m_reply->hasRawHeader("Location"))
            return;
        kopfUebernehmen(s.toInt());
    }

    void abbrechen(Grund grund)
    {
        if (m_fertig || !m_reply)
            return;
        if (m_grund == Grund::keiner)
            m_grund = grund;
        m_reply->abort(); // finishes the reply at once
    }

    void aufEnde()
    {
        if (m_fertig || !m_reply)
            return;
        const QVariant s = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto code = m_reply->error();
        std::exception_ptr fehler;
        if (code == QNetworkReply::NoError || (s.isValid() && istStatusFehler(code))) {
            if (!m_kopfDa && s.isValid())
                kopfUebernehmen(s.toInt());
            else if (!m_kopfDa)
                fehler = std::make_exception_ptr(TransportFehler(TransportFehler::Art::protokoll,
                                                                 QStringLiteral("HTTP protocol error: reply without status"), code));
        } else if (code == QNetworkReply::OperationCanceledError && m_grund != Grund::keiner) {
            fehler = std::make_exception_ptr(abbruchFehler());
        } else if (code == QNetworkReply::TimeoutError) {
            // The server went silent after the request: the caller sees a time-out.
            fehler = std::make_exception_ptr(ZeitUeberschreitung(m_reply->errorString()));
        } else {
            fehler = std::make_exception_ptr(TransportFehler::ausQt(code, m_reply->errorString(), m_url, m_sslFehler));
        }
        beenden(fehler);
    }

    TransportFehler abbruchFehler() const
    {
        switch (m_grund) {
        case Grund::aufrufer:
            return {TransportFehler::Art::aufgegeben, QStringLiteral("Request given up by its caller"),
                    QNetworkReply::OperationCanceledError};
        case Grund::verbindungsZeit:
            return {TransportFehler::Art::verbindung,
                    QStringLiteral("Connection timed out after %1 ms (%2:%3)")
                        .arg(m_limit.count())
                        .arg(m_url.host())
                        .arg(m_url.port(443)),
                    QNetworkReply::TimeoutError};
        default:
            return {TransportFehler::Art::abgebrochen, QStringLiteral("HTTP client closed"),
                    QNetworkReply::OperationCanceledError};
        }
    }

    void beenden(std::exception_ptr fehler)
    {
        m_fertig = true;
        m_fehler = fehler;
        m_verbindung.stop();
        // A reader's time limits end with the transfer, not when the reader
        // resumes later (by then the clock they run on may be gone).
        for (Zeitgeber* frist : findChildren<Zeitgeber*>(Qt::FindDirectChildrenOnly))
            frist->stop();
        melden();
    }

    // Later, from the event loop: whoever waits resumes outside Qt's signal
    // emission (which may belong to an object the waiter then destroys).
    // At most one is pending: a waiter's queued resumption must run before
    // the next emission, or that emission would reach a waiter already gone.
    void melden()
    {
        if (m_meldungOffen)
            return;
        m_meldungOffen = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_meldungOffen = false;
                emit weiter();
            },
            Qt::QueuedConnection);
    }

    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    bool m_folgen;
    milliseconds m_limit;
    std::shared_ptr<AnfrageAbbruch> m_abbruch;
    Zeitgeber m_verbindung;
    QList<QSslError> m_sslFehler;
    Grund m_grund = Grund::keiner;
    bool m_kopfDa = false;
    bool m_fertig = false;
    bool m_meldungOffen = false;
    int m_status = 0;
    HttpKopfzeilen m_headers;
    std::exception_ptr m_fehler;
};

class QtAntwortStrom final : public HttpAntwortStrom
{
public:
    explicit QtAntwortStrom(std::unique_ptr<Lauf> lauf) : m_lauf(std::move(lauf)) {}

    int status() const override { return m_lauf->status(); }
    const HttpKopfzeilen& headers() const override { return m_lauf->headers(); }

    QCoro::Task<QByteArray> koerper(std::optional<milliseconds> zeitLimit) override
    {
        Zeitgeber* uhr = nullptr;
        bool abgelaufen = false;
        if (zeitLimit) {
            uhr = new Zeitgeber;
            uhr->setEinmalig(true);
            QObject::connect(uhr, &Zeitgeber::timeout, m_lauf.get(), [&abgelaufen, l = m_lauf.get()] {
                abgelaufen = true;
                l->aufgeben();
            });
            uhr->start(zeitLimit->count());
        }
        auto ende = m_lauf->endeAbwarten();
        co_await ende;
        if (uhr) {
            uhr->stop();
            uhr->deleteLater();
        }
        if (m_lauf->fehler()) {
            if (abgelaufen)
                throw ZeitUeberschreitung(QStringLiteral("TimeoutException after %1: Future not completed")
                                              .arg(Startprotokoll::dauerText(*zeitLimit)));
            std::rethrow_exception(m_lauf->fehler());
        }
        co_return m_lauf->daten();
    }

    QCoro::Task<std::optional<QByteArray>> stueck(std::optional<milliseconds> zeitLimit) override
    {
        for (;;) {
            QByteArray neu = m_lauf->daten();
            if (!neu.isEmpty())
                co_return neu;
            if (m_lauf->fertig()) {
                if (m_lauf->fehler())
                    std::rethrow_exception(m_lauf->fehler());
                co_return std::nullopt;
            }
            Zeitgeber* uhr = nullptr;
            bool abgelaufen = false;
            if (zeitLimit) {
                uhr = new Zeitgeber(m_lauf.get());
                uhr->setEinmalig(true);
                QObject::connect(uhr, &Zeitgeber::timeout, m_lauf.get(), [&abgelaufen, l = m_lauf.get()] {
                    abgelaufen = true;
                    l->aufgeben();
                });
                uhr->start(zeitLimit->count());
            }
            auto warten = m_lauf->datenAbwarten();
            co_await warten;
            if (uhr) {
                uhr->stop();
                uhr->deleteLater();
            }
            if (abgelaufen)
                throw ZeitUeberschreitung(QStringLiteral("TimeoutException after %1: no data received")
                                              .arg(Startprotokoll::dauerText(*zeitLimit)));
        }
    }

private:
    std::unique_ptr<Lauf> m_lauf;
};

// The client with a fixed TLS configuration. Its own HTTP/1.1 exchange
// instead of QNetworkAccessManager: that one adds headers of its own (user
// agent, language, encoding) and sends a request again below the caller when
// the server closes the connection without an answer.
class QtHttpClient final : public QObject, public HttpClient
{
    Q_OBJECT
public:
    QtHttpClient(std::shared_ptr<TlsVorlage> tls, milliseconds verbindung, milliseconds leerlauf, bool nurEigenerHost)
        : m_tls(std::move(tls)), m_verbindung(verbindung), m_leerlauf(leerlauf), m_nurEigenerHost(nurEigenerHost)
    {
        m_ruhe.setEinmalig(true);
        connect(&m_ruhe, &Zeitgeber::timeout, &m_vorrat, &HttpLeitungsVorrat::leeren);
    }

    ~QtHttpClient() override { close(); }

    QCoro::Task<std::unique_ptr<HttpAntwortStrom>> oeffnen(HttpAnfrage anfrage,
                                                            std::shared_ptr<AnfrageAbbruch> abbruch) override
    {
        if (m_geschlossen)
            throw TransportFehler(TransportFehler::Art::abgebrochen, QStringLiteral("HTTP client closed"),
                                  QNetworkReply::OperationCanceledError);
        if (!m_tls->bekannteVerweigerung().isEmpty())
            throw TransportFehler(TransportFehler::Art::tls, m_tls->bekannteVerweigerung(),
                                  QNetworkReply::SslHandshakeFailedError);

        textZeichensatz(anfrage.headers, anfrage.body);
        const QByteArray methode = anfrage.methode.toUpper();
        const bool folgen = anfrage.weiterleitungenFolgen && (methode == "GET" || methode == "HEAD");
        QNetworkReply* reply =
            new HttpLeitung(std::move(anfrage), folgen, maxWeiterleitungen, m_tls, &m_vorrat, m_nurEigenerHost, this);
        ++m_laufend;
        m_ruhe.stop();
        connect(reply, &QNetworkReply::finished, this, &QtHttpClient::anfrageFertig);
        auto lauf = std::make_unique<Lauf>(reply, folgen, m_verbindung, abbruch);
        m_laeufe.append(lauf.get());

        auto kopf = lauf->kopfAbwarten();
        co_await kopf;
        if (!lauf->kopfDa()) {
            if (lauf->fehler())
                std::rethrow_exception(lauf->fehler());
            throw TransportFehler(TransportFehler::Art::sonstiges, QStringLiteral("HTTP client error: no reply"));
        }
        co_return std::make_unique<QtAntwortStrom>(std::move(lauf));
    }

    void close() override
    {
        m_geschlossen = true;
        const auto laeufe = m_laeufe;
        for (const QPointer<Lauf>& l : laeufe)
            if (l)
                l->schliessen();
        m_laeufe.clear();
    }

private:
    void anfrageFertig()
    {
        m_laeufe.removeAll(QPointer<Lauf>());
        if (--m_laufend <= 0) {
            m_laufend = 0;
            if (!m_geschlossen)
                m_ruhe.start(m_leerlauf.count());
        }
    }

    HttpLeitungsVorrat m_vorrat;
    std::shared_ptr<TlsVorlage> m_tls;
    milliseconds m_verbindung;
    milliseconds m_leerlauf;
    bool m_nurEigenerHost;
    Zeitgeber m_ruhe;
    QList<QPointer<Lauf>> m_laeufe;
    int m_laufend = 0;
    bool m_geschlossen = false;
};

QSslConfiguration grundKonfiguration()
{
    QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
    konf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    konf.setProtocol(QSsl::SecureProtocols);
    return konf;
}

QString pinningVerweigert(const PinnedTrustSet& satz)
{
    return QStringLiteral("Certificate pinning unavailable: no connection made (") + satz.fehler() + QLatin1Char(')');
}

void pinningFehlerMelden(const PinnedTrustSet& satz)
{
    qDebug().noquote() << QStringLiteral("[SSL] SecurityContext init FAILED: ") + satz.fehler();
    qDebug().noquote() << QStringLiteral("[SSL] Pinning unavailable: every connection to the server is refused "
                                         "for this session.");
    static bool gemeldet = false;
    if (!gemeldet) {
        gemeldet = true;
        Dienste::hole<LoggerService>().error(QStringLiteral("SECURITY"),
                                             QStringLiteral("Certificate pinning unavailable, connections refused: ")
                                                 + LoggerService::fehlerFuerLog(satz.fehler()));
    }
}

// Exactly these roots, and the development root when there is one.
QSslConfiguration nurWurzeln(QList<QSslCertificate> wurzeln, const std::optional<QSslCertificate>& entwicklung)
{
    if (entwicklung)
        wurzeln << *entwicklung;
    QSslConfiguration konf = grundKonfiguration();
    // Replacing the list also stops Qt from loading system roots on demand.
    konf.setCaCertificates(wurzeln);
    return konf;
}

void pinningMelden(const QStringList& namen)
{
    qDebug().noquote()
        << QStringLiteral("[SSL] Certificate pinning ENABLED (ISRG Root %1)").arg(namen.join(QStringLiteral(", ")));
}

// Development builds: a root the system-store clients trust besides the store.
std::optional<QSslCertificate>& systemZusatz()
{
    static std::optional<QSslCertificate> wurzel;
    return wurzel;
}

// Qt reads and parses the whole store (about 2 MB) on every call: once is enough,
// and the clients then share one copy.
const QList<QSslCertificate>& systemWurzeln()
{
    static const QList<QSslCertificate> wurzeln = QSslConfiguration::systemCaCertificates();
    return wurzeln;
}

bool istServer(const QString& host, quint16 port)
{
    const QUrl basis = ServerAdresse::apiBasis();
    return host.compare(basis.host(), Qt::CaseInsensitive) == 0 && port == quint16(basis.port(443));
}

// The roots are those in force when the client is made.
std::shared_ptr<TlsVorlage> systemVorlage()
{
    return std::make_shared<TlsVorlage>(
        [zusatzwurzel = zusatzFuerNeuenClient(), zusatz = systemZusatz()](const QString& host, quint16 port, QString&) {
            const std::optional<QSslCertificate> entwicklung = zusatzwurzel();
            if (zusatz)
                return nurWurzeln(systemWurzeln() + QList<QSslCertificate>{*zusatz}, entwicklung);
            if (entwicklung && istServer(host, port)) {
                // A development build reaches its own server with the pinned clients' trust: the
                // whole store beside one extra root would be read and kept (about 2 MB) for it.
                const PinnedTrustSet& satz = PinnedTrustSet::eingebaut();
                return nurWurzeln(satz.gueltig() ? satz.wurzeln() : QList<QSslCertificate>(), entwicklung);
            }
            return grundKonfiguration();
        });
}

} // namespace

std::unique_ptr<HttpClient> HttpClientFactory::createPinnedHttpClient(milliseconds connectionTimeout,
                                                                      milliseconds idleTimeout)
{
    // The built-in set is read when the first connection needs it.
    QStringList namen;
    for (const PinnedTrustSet::Wurzel& w : PinnedTrustSet::wurzelTabelle())
        namen << w.kurz;
    pinningMelden(namen);
    auto vorlage = std::make_shared<TlsVorlage>(
        [zusatzwurzel = zusatzFuerNeuenClient()](const QString&, quint16, QString& verweigert) {
            const PinnedTrustSet& satz = PinnedTrustSet::eingebaut();
            if (!satz.gueltig()) {
                pinningFehlerMelden(satz);
                verweigert = pinningVerweigert(satz);
                return QSslConfiguration();
            }
            return nurWurzeln(satz.wurzeln(), zusatzwurzel());
        });
    return std::make_unique<QtHttpClient>(std::move(vorlage), connectionTimeout, idleTimeout, true);
}

std::unique_ptr<HttpClient> HttpClientFactory::createPinnedHttpClient(const PinnedTrustSet& satz,
                                                                      milliseconds connectionTimeout,
                                                                      milliseconds idleTimeout)
{
    if (!satz.gueltig()) {
        pinningFehlerMelden(satz);
        return std::make_unique<QtHttpClient>(TlsVorlage::fest(QSslConfiguration(), pinningVerweigert(satz)),
                                              connectionTimeout, idleTimeout, true);
    }
    pinningMelden(satz.namen());
    return std::make_unique<QtHttpClient>(TlsVorlage::fest(nurWurzeln(satz.wurzeln(), zusatzWurzel())),
                                          connectionTimeout, idleTimeout, true);
}

std::optional<QSslConfiguration> HttpClientFactory::pinnedSslConfiguration()
{
    return pinnedSslConfiguration(PinnedTrustSet::eingebaut());
}

std::optional<QSslConfiguration> HttpClientFactory::pinnedSslConfiguration(const PinnedTrustSet& satz)
{
    if (!satz.gueltig())
        return std::nullopt;
    return nurWurzeln(satz.wurzeln(), zusatzWurzel());
}

std::unique_ptr<HttpClient> HttpClientFactory::createDefaultHttpClient()
{
    return std::make_unique<QtHttpClient>(systemVorlage(), std::chrono::seconds(15), std::chrono::seconds(15), false);
}

std::unique_ptr<HttpClient> HttpClientFactory::createDefaultHttpClient(milliseconds connectionTimeout,
                                                                       milliseconds idleTimeout)
{
    return std::make_unique<QtHttpClient>(systemVorlage(), connectionTimeout, idleTimeout, false);
}

#ifdef NORVANA_DEV_TRUST
void HttpClientFactory::setzeSystemZusatz(const QSslCertificate& wurzel)
{
    if (wurzel.isNull())
        systemZusatz().reset();
    else
        systemZusatz() = wurzel;
}

bool HttpClientFactory::setzeZusatzWurzel(const QSslCertificate& wurzel)
{
    Zusatzwurzel& z = gesetzteZusatzwurzel();
    if (wurzel.isNull()) {
        z = {true, std::nullopt};
        return true;
    }
    if (!wurzel.isSelfSigned())
        return false;
    z = {true, wurzel};
    return true;
}
#endif

} // namespace norvana

#include "HttpClientFactory.moc"
