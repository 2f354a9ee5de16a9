#pragma once

#include "TestServer.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include <QStringList>

namespace norvana::standin {

using Anfrage = test::TestServer::Anfrage;
using Antwort = test::TestServer::Antwort;

// A JSON reply of the server's envelope.
Antwort jsonAntwort(const Json& inhalt, int status = 200);
// {"success": false, "message": text}
Antwort fehlerAntwort(int status, const QString& text);

// The request body when it is a JSON object.
std::optional<Json> jsonKoerper(const Anfrage& anfrage);
// The token of "Authorization: Bearer …", empty when there is none.
QString bearerToken(const Anfrage& anfrage);

// Server time as the association's server writes it ("2026-03-02 10:00:00", local time).
QString zeitText(const QDateTime& zeit);
// 32 random bytes as lower-case hex, for keys and tokens.
QString zufallsToken();

// A German mobile number as the SMS messages name it: "0170 5550101" gives "+49 170 ••••101";
// empty for an empty one.
QString rufnummerMaske(const QString& nummer);

// A plain PDF with one title and a few lines per page (Helvetica, not embedded);
// needs no fonts, so it works without a GUI application.
QByteArray einfachesPdf(const QList<QStringList>& seiten);

} // namespace norvana::standin
