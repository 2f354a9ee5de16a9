#pragma once

#include "utils/Json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

// The inline preview of a picture attachment. Pictures are fetched once and
// kept for the process (at most 40, oldest out first); two previews of one
// attachment share the download.
class ChatImageAttachment : public QWidget
{
    Q_OBJECT
public:
    static constexpr int cacheGroesse = 40;

    ChatImageAttachment(Json attachment, QString mitgliedernummer, int maxWidth = 220, int maxHeight = 220,
                        QWidget* parent = nullptr);

    static bool isImage(const Json& attachment);
    static std::optional<qint64> _id(const Json& attachment);
    // Tests start from an empty cache.
    static void cacheLeeren();
    static bool imCache(qint64 id);

    bool fehlgeschlagen() const { return m_failed; }
    bool geladen() const { return m_bytes.has_value(); }

signals:
    void fertig();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QCoro::Task<> _load();
    void zeigen();
    void _openFullscreen();

    Json m_attachment;
    QString m_mitgliedernummer;
    int m_maxWidth;
    int m_maxHeight;
    std::optional<QByteArray> m_bytes;
    bool m_failed = false;
    QLabel* m_bild;
};

} // namespace norvana
