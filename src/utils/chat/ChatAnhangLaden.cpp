#include "utils/chat/ChatAnhangLaden.h"

#include "utils/FormatFehler.h"

namespace norvana {

namespace {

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

QCoro::Task<std::optional<ChatAnhang>> chatAnhangAusAntwort(ChatAnhangQuelle antwort, ChatAnhangLader lader)
{
    if (!antwort.dateiname)
        co_return std::nullopt;
    std::optional<QByteArray> bytes;
    if (antwort.inhalt) {
        bytes = base64(*antwort.inhalt);
    } else if (antwort.adresse && lader) {
        auto laden = lader(*antwort.adresse);
        bytes = co_await laden;
    }
    if (!bytes)
        co_return std::nullopt;
    co_return ChatAnhang{*bytes, *antwort.dateiname};
}

} // namespace norvana
