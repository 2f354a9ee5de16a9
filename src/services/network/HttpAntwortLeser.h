#pragma once

#include "services/network/HttpAnfrage.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace norvana {

// Reads one HTTP/1.1 reply from the bytes of a connection, strictly: a
// malformed status line, header, length or chunk, two different lengths, a
// folded header line or a control character in a header ends it with an
// error, as does a head over maxKopf or a body over the given limit.
// Interim replies (1xx except 101) are skipped.
class HttpAntwortLeser
{
public:
    static constexpr qint64 maxKopf = 64 * 1024;

    // ohneKoerper: the reply to a HEAD request (a length but never a body).
    // maxKoerper as HttpAnfrage::maxKoerper.
    HttpAntwortLeser(bool ohneKoerper, qint64 maxKoerper);
    ~HttpAntwortLeser();
    HttpAntwortLeser(const HttpAntwortLeser&) = delete;
    HttpAntwortLeser& operator=(const HttpAntwortLeser&) = delete;

    // Takes from ein what it can read; the rest stays for the next call.
    void lesen(QByteArray& ein);
    // The server closed the connection properly (TLS close_notify): ends a
    // reply that runs until the close, else the reply counts as cut.
    void schluss();

    bool kopfDa() const;
    bool fertig() const;
    // Why the reply cannot be read; empty while all is well.
    const QString& fehler() const;
    bool zuGross() const;

    int status() const;
    const QByteArray& grund() const;
    const HttpKopfzeilen& kopf() const;
    // Body bytes read so far and not yet taken.
    QByteArray& koerper();
    // The body limit in force (after the head: the one of its kind).
    qint64 koerperGrenze() const;
    // The reply ends only when the connection closes.
    bool bisZumSchluss() const;
    // The connection may carry another request after this reply.
    bool wiederverwendbar() const;

private:
    struct Zustand;
    std::unique_ptr<Zustand> d;
};

} // namespace norvana
