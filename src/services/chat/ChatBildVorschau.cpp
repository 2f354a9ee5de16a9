#include "services/chat/ChatBildVorschau.h"

#include "basis/LoggerService.h"
#include "models/chat/ChatAntworten.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"

#include <QPointer>

namespace norvana {

std::optional<QByteArray> ChatBildVorschau::imCache(qint64 id) const
{
    const auto it = m_bilder.constFind(id);
    if (it == m_bilder.cend())
        return std::nullopt;
    return *it;
}

void ChatBildVorschau::ablegen(qint64 id, QByteArray bytes)
{
    if (!m_bilder.contains(id)) {
        while (m_reihe.size() >= cacheGroesse)
            m_bilder.remove(m_reihe.takeFirst());
        m_reihe.append(id);
    }
    m_bilder.insert(id, std::move(bytes));
}

void ChatBildVorschau::anfordern(qint64 id, const QString& mitgliedernummer)
{
    if (m_bilder.contains(id) || m_unterwegs.contains(id))
        return;
    m_unterwegs.insert(id);
    holen(id, mitgliedernummer);
}

QCoro::Task<> ChatBildVorschau::holen(qint64 id, QString nummer)
{
    // The registry may drop the cache while a download is on its way.
    QPointer<ChatBildVorschau> self(this);
    std::optional<QByteArray> bytes;
    try {
        auto t = Dienste::hole<ApiService>().chat().downloadChatAttachment(id, nummer);
        const ApiErgebnis<ChatDownloadAntwort> antwort = co_await t;
        if (!self)
            co_return;
        // The encoded picture of a successful reply.
        if (const std::optional<QString> kodiert = antwort && antwort->kopf.erfolg ? antwort->bild : std::nullopt) {
            const auto b =
                QByteArray::fromBase64Encoding(kodiert->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!b)
                throw std::runtime_error("Base64");
            ablegen(id, *b);
            bytes = *b;
        }
    } catch (...) {
        if (!self)
            co_return;
        Dienste::hole<LoggerService>().warning(QStringLiteral("CHAT"),
                                               QStringLiteral("ChatImage: Vorschau fehlgeschlagen (%1): %2")
                                                   .arg(id)
                                                   .arg(LoggerService::fehlerFuerLog(std::current_exception())));
    }
    m_unterwegs.remove(id);
    emit fertig(id, bytes);
}

} // namespace norvana
