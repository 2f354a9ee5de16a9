#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <memory>
#include <optional>

namespace norvana {

// The picture previews of chat attachments, for the whole process (in the
// registry): at most 40 pictures (the first stored leaves first; reading does
// not refresh), and one download per id however many rows show it.
class ChatBildVorschau : public QObject
{
    Q_OBJECT
public:
    static constexpr int cacheGroesse = 40;

    static std::unique_ptr<ChatBildVorschau> standard() { return std::make_unique<ChatBildVorschau>(); }

    std::optional<QByteArray> imCache(qint64 id) const;
    bool laedt(qint64 id) const { return m_unterwegs.contains(id); }
    bool laedtNoch() const { return !m_unterwegs.isEmpty(); }
    // Starts the download unless the picture is stored or on its way.
    void anfordern(qint64 id, const QString& mitgliedernummer);
    // A picture known without a download (previews and screenshots).
    void vorlegen(qint64 id, QByteArray bytes) { ablegen(id, std::move(bytes)); }

signals:
    // bytes is empty when the preview could not be loaded.
    void fertig(qint64 id, const std::optional<QByteArray>& bytes);

private:
    QCoro::Task<> holen(qint64 id, QString mitgliedernummer);
    void ablegen(qint64 id, QByteArray bytes);

    QHash<qint64, QByteArray> m_bilder;
    QList<qint64> m_reihe;
    QSet<qint64> m_unterwegs;
};

} // namespace norvana
