#include "StandinHilfen.h"

#include <QRandomGenerator>

#include <array>

namespace norvana::standin {

Antwort jsonAntwort(const Json& inhalt, int status)
{
    Antwort a = Antwort::json(json::schreiben(inhalt), status);
    a.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    return a;
}

Antwort fehlerAntwort(int status, const QString& text)
{
    Json j = Json::object();
    j["success"] = false;
    j["message"] = json::s(text);
    return jsonAntwort(j, status);
}

std::optional<Json> jsonKoerper(const Anfrage& anfrage)
{
    auto j = json::parsen(anfrage.body);
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

QString bearerToken(const Anfrage& anfrage)
{
    const QByteArray wert = anfrage.header("Authorization").trimmed();
    static const QByteArray art = "Bearer ";
    if (!wert.startsWith(art))
        return {};
    return QString::fromLatin1(wert.mid(art.size()).trimmed());
}

QString zeitText(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString zufallsToken()
{
    std::array<quint32, 8> teile{};
    QRandomGenerator::system()->fillRange(teile.data(), teile.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(teile.data()), int(sizeof(teile))).toHex());
}

} // namespace norvana::standin
