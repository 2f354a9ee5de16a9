#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <memory>

class QIODevice;

namespace norvana {

// Header lines in the order they are sent or were received.
using HttpKopfzeilen = QList<QPair<QByteArray, QByteArray>>;

// One prepared request.
struct HttpAnfrage
{
    // The most a reply body may hold, by kind; more ends the request with a
    // protocol error.
    static constexpr qint64 grenzeJson = 8 * 1024 * 1024;
    static constexpr qint64 grenzeBild = 20 * 1024 * 1024;
    static constexpr qint64 grenzePdf = 100 * 1024 * 1024;
    // By the reply's Content-Type: a PDF, a picture, else a JSON reply.
    static constexpr qint64 grenzeNachArt = 0;
    // A stream or a download written to disk as it arrives.
    static constexpr qint64 ohneGrenze = -1;

    QByteArray methode = QByteArrayLiteral("GET");
    QUrl url;
    HttpKopfzeilen headers;
    QByteArray body;
    // A body read piece by piece as it goes out, in place of body (an upload
    // from disk): open for reading, its size() the length sent; read only
    // while the request is written, never as a whole.
    std::shared_ptr<QIODevice> koerperQuelle;
    // GET and HEAD follow up to 5 safe redirects (https to https); other
    // methods hand a 3xx reply back as it is. false: never follow.
    bool weiterleitungenFolgen = true;
    // Largest reply body accepted (see the limits above). Every request is one
    // for JSON unless it asks for more: the reply's Content-Type never lifts
    // the JSON limit or its deadline; a download sets its own.
    qint64 maxKoerper = grenzeJson;
    // Once the request goes out, no byte sent or received for this long ends
    // it with ZeitUeberschreitung; zero: no such limit (a stream that
    // watches its own keep-alive).
    std::chrono::milliseconds stilleLimit = std::chrono::seconds(30);
    // Once the request has gone out, the whole reply must have arrived
    // within this, however its bytes trickle in (ZeitUeberschreitung);
    // zero: no deadline. A request body (an upload) must leave at no less
    // than mindestBytes in every rateFenster, and the deadline starts once it
    // has left, so a slow but moving upload still arrives. A download (a
    // reply under another body limit than a JSON reply's: a picture, a PDF,
    // or the request's own limit) has the deadline only until its head; its
    // body must then bring at least mindestBytes in every rateFenster. A
    // stream without a silence limit has none of these.
    std::chrono::milliseconds frist = std::chrono::seconds(60);
    qint64 mindestBytes = 16 * 1024;
    static constexpr std::chrono::milliseconds rateFenster = std::chrono::seconds(30);
};

} // namespace norvana
