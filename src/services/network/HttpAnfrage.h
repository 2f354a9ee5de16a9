#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

namespace norvana {

// Header lines in the order they are sent or were received.
using HttpKopfzeilen = QList<QPair<QByteArray, QByteArray>>;

// One prepared request.
struct HttpAnfrage
{
    QByteArray methode = QByteArrayLiteral("GET");
    QUrl url;
    HttpKopfzeilen headers;
    QByteArray body;
    // GET and HEAD follow up to 5 safe redirects (https to https); other
    // methods hand a 3xx reply back as it is. false: never follow.
    bool weiterleitungenFolgen = true;
};

} // namespace norvana
