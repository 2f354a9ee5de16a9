#include "services/network/HttpAntwortLeser.h"

// The one file that sees Boost.Beast: its headers are heavy.
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>
#include <limits>

namespace norvana {

namespace {

namespace http = boost::beast::http;
using boost::beast::error_code;
using boost::beast::string_view;

QByteArray bytes(string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

class Parser final : public http::basic_parser<false>
{
public:
    Parser(QByteArray& koerper, qint64 grenze) : m_koerper(koerper), m_grenze(grenze)
    {
        grenzeSetzen(grenze == HttpAnfrage::grenzeNachArt ? HttpAnfrage::grenzeJson : grenze);
    }

    int status = 0;
    QByteArray grund;
    HttpKopfzeilen kopf;
    qint64 grenze = 0;

private:
    void grenzeSetzen(qint64 n)
    {
        grenze = n;
        // Not boost::none: this Beast compares a length with an empty limit as over it.
        body_limit(n < 0 ? std::numeric_limits<std::uint64_t>::max() : std::uint64_t(n));
    }

    void on_request_impl(http::verb, string_view, string_view, int, error_code&) override {}

    void on_response_impl(int code, string_view reason, int version, error_code& ec) override
    {
        if (version != 10 && version != 11) {
            ec = http::error::bad_version;
            return;
        }
        if (code < 100) {
            ec = http::error::bad_status;
            return;
        }
        status = code;
        grund = bytes(reason);
    }

    void on_field_impl(http::field f, string_view name, string_view value, error_code& ec) override
    {
        // A NUL or another control character would end the value early somewhere else.
        for (const char c : value)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
                ec = http::error::bad_value;
                return;
            }
        kopf.append({bytes(name), bytes(value)});
        // The limit follows the kind of reply unless the request set one.
        if (m_grenze == HttpAnfrage::grenzeNachArt && f == http::field::content_type) {
            const QByteArray typ = bytes(value).trimmed().toLower();
            if (typ.startsWith("application/pdf"))
                grenzeSetzen(HttpAnfrage::grenzePdf);
            else if (typ.startsWith("image/"))
                grenzeSetzen(HttpAnfrage::grenzeBild);
            else
                grenzeSetzen(HttpAnfrage::grenzeJson);
        }
    }

    void on_header_impl(error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>&, error_code&) override {}

    std::size_t on_body_impl(string_view body, error_code&) override
    {
        m_koerper.append(body.data(), qsizetype(body.size()));
        return body.size();
    }

    void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}

    std::size_t on_chunk_body_impl(std::uint64_t, string_view body, error_code&) override
    {
        m_koerper.append(body.data(), qsizetype(body.size()));
        return body.size();
    }

    void on_finish_impl(error_code&) override {}

    QByteArray& m_koerper;
    qint64 m_grenze;
};

// An obsolete folded line continues the header before it; a middle box may
// read it as a header of its own.
bool gefaltet(const QByteArray& kopf)
{
    return kopf.contains("\n ") || kopf.contains("\n\t");
}

// "HTTP/1.1 200" without the space before an empty reason phrase, which
// RFC 9112 asks clients to accept: the space is added for the parser.
void grundErgaenzen(QByteArray& ein)
{
    constexpr qsizetype laenge = 12; // "HTTP/1.1 200"
    if (ein.size() < laenge + 2 || ein.mid(laenge, 2) != "\r\n" || !ein.startsWith("HTTP/") || ein.at(6) != '.'
        || ein.at(8) != ' ')
        return;
    for (const qsizetype i : {5, 7, 9, 10, 11})
        if (ein.at(i) < '0' || ein.at(i) > '9')
            return;
    ein.insert(laenge, ' ');
}

} // namespace

struct HttpAntwortLeser::Zustand
{
    bool ohneKoerper;
    qint64 maxKoerper;
    QByteArray koerper;
    std::unique_ptr<Parser> parser;
    qint64 zwischenBytes = 0;
    bool kopfDa = false;
    bool fertig = false;
    bool zuGross = false;
    QString fehler;

    void neu()
    {
        parser = std::make_unique<Parser>(koerper, maxKoerper);
        parser->header_limit(std::uint32_t(maxKopf));
        parser->eager(true);
        if (ohneKoerper)
            parser->skip(true);
    }

    void scheitern(const error_code& ec)
    {
        if (ec == http::error::body_limit) {
            zuGross = true;
            fehler = QStringLiteral("Reply body larger than %1 bytes").arg(parser->grenze);
        } else if (ec == http::error::header_limit) {
            fehler = QStringLiteral("Reply head too large");
        } else {
            fehler = QStringLiteral("Malformed reply: ") + QString::fromStdString(ec.message());
        }
    }
};

HttpAntwortLeser::HttpAntwortLeser(bool ohneKoerper, qint64 maxKoerper) : d(std::make_unique<Zustand>())
{
    d->ohneKoerper = ohneKoerper;
    d->maxKoerper = maxKoerper;
    d->neu();
}

HttpAntwortLeser::~HttpAntwortLeser() = default;

void HttpAntwortLeser::lesen(QByteArray& ein)
{
    while (d->fehler.isEmpty() && !d->fertig && !ein.isEmpty()) {
        Parser& p = *d->parser;
        const bool kopfVorher = p.is_header_done();
        if (!kopfVorher) {
            const qsizetype ende = ein.indexOf("\r\n\r\n");
            if (ende < 0) {
                if (ein.size() > maxKopf)
                    d->fehler = QStringLiteral("Reply head too large");
                return;
            }
            if (gefaltet(ein.left(ende + 2))) {
                d->fehler = QStringLiteral("Malformed reply: folded header line");
                return;
            }
            grundErgaenzen(ein);
        }
        // Beast 1.74 asserts that a last chunk it has begun to read comes back
        // with at least 5 bytes. The rest of a chunked body is never shorter
        // ("0\r\n\r\n"), so waiting for them never holds a reply back.
        if (kopfVorher && p.chunked() && ein.size() < 5)
            return;
        error_code ec;
        const std::size_t n = p.put(boost::asio::const_buffer(ein.constData(), std::size_t(ein.size())), ec);
        ein.remove(0, qsizetype(n));
        if (!kopfVorher && p.is_header_done() && !ec) {
            // An interim reply (100 Continue and the like): the real one follows.
            if (p.status / 100 == 1 && p.status != 101) {
                d->zwischenBytes += qint64(n);
                if (d->zwischenBytes > maxKopf) {
                    d->fehler = QStringLiteral("Reply head too large");
                    return;
                }
                d->neu();
                continue;
            }
            d->kopfDa = true;
        }
        if (ec == http::error::need_more)
            return;
        if (ec) {
            d->scheitern(ec);
            return;
        }
        if (p.is_done())
            d->fertig = true;
        else if (n == 0)
            return;
    }
}

void HttpAntwortLeser::schluss()
{
    if (!d->fehler.isEmpty() || d->fertig)
        return;
    if (!d->kopfDa) {
        d->fehler = QStringLiteral("Connection closed before the reply was complete");
        return;
    }
    error_code ec;
    d->parser->put_eof(ec);
    if (ec || !d->parser->is_done())
        d->fehler = QStringLiteral("Connection closed before the reply was complete");
    else
        d->fertig = true;
}

bool HttpAntwortLeser::kopfDa() const
{
    return d->kopfDa;
}

bool HttpAntwortLeser::fertig() const
{
    return d->fertig;
}

const QString& HttpAntwortLeser::fehler() const
{
    return d->fehler;
}

bool HttpAntwortLeser::zuGross() const
{
    return d->zuGross;
}

int HttpAntwortLeser::status() const
{
    return d->parser->status;
}

const QByteArray& HttpAntwortLeser::grund() const
{
    return d->parser->grund;
}

const HttpKopfzeilen& HttpAntwortLeser::kopf() const
{
    return d->parser->kopf;
}

QByteArray& HttpAntwortLeser::koerper()
{
    return d->koerper;
}

qint64 HttpAntwortLeser::koerperGrenze() const
{
    return d->parser->grenze;
}

bool HttpAntwortLeser::bisZumSchluss() const
{
    return d->kopfDa && d->parser->need_eof();
}

bool HttpAntwortLeser::wiederverwendbar() const
{
    return d->fertig && d->parser->keep_alive();
}

} // namespace norvana
