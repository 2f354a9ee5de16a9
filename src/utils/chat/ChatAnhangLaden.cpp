#include "utils/chat/ChatAnhangLaden.h"

#include "utils/FormatFehler.h"

namespace norvana {

namespace {

// The first of the keys that is there and not null, top level before "data".
const Json* erstesFeld(const Json& antwort, const Json& innen, std::initializer_list<std::pair<bool, const char*>> wege)
{
    for (const auto& [oben, key] : wege) {
        const Json* f = json::feld(oben ? antwort : innen, key);
        if (f && !f->is_null())
            return f;
    }
    return nullptr;
}

QString alsText(const Json& wert)
{
    return wert.is_string() ? json::q(wert.get<std::string>()) : QString::fromStdString(wert.dump());
}

QByteArray base64(const QString& text)
{
    const QByteArray roh = text.toLatin1();
    for (const auto art : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        auto ergebnis = QByteArray::fromBase64Encoding(roh, art | QByteArray::AbortOnBase64DecodingErrors);
        if (ergebnis)
            return *ergebnis;
    }
    throw FormatFehler(QStringLiteral("Invalid character in attachment content"));
}

} // namespace

QCoro::Task<std::optional<ChatAnhang>> chatAnhangAusAntwort(Json antwort, ChatAnhangLader lader)
{
    const Json* daten = json::feld(antwort, "data");
    const Json innen = daten && daten->is_object() ? *daten : Json::object();
    const Json* name = erstesFeld(antwort, innen, {{true, "filename"}, {false, "filename"}});
    const Json* inhalt = erstesFeld(antwort, innen, {{true, "content"}, {false, "content"}, {false, "file_data"}});
    const Json* adresse = erstesFeld(antwort, innen, {{true, "download_url"}, {false, "download_url"}});
    if (!name)
        co_return std::nullopt;
    const QString dateiname = alsText(*name);
    std::optional<QByteArray> bytes;
    if (inhalt) {
        bytes = base64(alsText(*inhalt));
    } else if (adresse && lader) {
        auto laden = lader(alsText(*adresse));
        bytes = co_await laden;
    }
    if (!bytes)
        co_return std::nullopt;
    co_return ChatAnhang{*bytes, dateiname};
}

} // namespace norvana
