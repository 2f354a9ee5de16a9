#include "widgets/chat/ChatImageAttachment.h"

#include "services/chat/ChatBildVorschau.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "utils/StartFarben.h"

#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>

namespace norvana {

ChatImageAttachment::ChatImageAttachment(Json attachment, QString mitgliedernummer, int maxWidth, int maxHeight,
                                         QWidget* parent)
    : QWidget(parent), m_attachment(std::move(attachment)), m_mitgliedernummer(std::move(mitgliedernummer)),
      m_maxWidth(maxWidth), m_maxHeight(maxHeight), m_bild(new QLabel(this))
{
    setObjectName(QStringLiteral("chat-bild"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_bild);
    m_bild->setAlignment(Qt::AlignCenter);
    m_bild->setFixedSize(220, 120);
    m_bild->setText(QStringLiteral("…"));
    m_bild->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;").arg(StartFarben::von(this).neutralFill.name(QColor::HexArgb)));
    _load();
}

bool ChatImageAttachment::isImage(const Json& a)
{
    const QString ext = json::text(a, "extension").value_or(QString()).toLower();
    return ext == u"png" || ext == u"jpg" || ext == u"jpeg";
}

std::optional<qint64> ChatImageAttachment::_id(const Json& a)
{
    return json::ganzzahlOderText(a, "id");
}

void ChatImageAttachment::cacheLeeren()
{
    ChatBildVorschau::instanz().leeren();
}

bool ChatImageAttachment::imCache(qint64 id)
{
    return ChatBildVorschau::instanz().imCache(id).has_value();
}

QCoro::Task<> ChatImageAttachment::_load()
{
    const auto id = _id(m_attachment);
    if (!id) {
        m_failed = true;
        zeigen();
        co_return;
    }
    ChatBildVorschau& vorschau = ChatBildVorschau::instanz();
    if (const std::optional<QByteArray> bytes = vorschau.imCache(*id)) {
        m_bytes = *bytes;
        zeigen();
        co_return;
    }
    const qint64 gesucht = *id;
    connect(&vorschau, &ChatBildVorschau::fertig, this, [this, gesucht](qint64 geladen, const std::optional<QByteArray>& bytes) {
        if (geladen != gesucht || m_bytes || m_failed)
            return;
        m_bytes = bytes;
        m_failed = !bytes;
        zeigen();
    });
    vorschau.anfordern(gesucht, m_mitgliedernummer);
    co_return;
}

void ChatImageAttachment::zeigen()
{
    if (m_failed) {
        hide();
        emit fertig();
        return;
    }
    if (!m_bytes)
        return;
    QPixmap p;
    if (!p.loadFromData(*m_bytes)) {
        m_failed = true;
        hide();
        emit fertig();
        return;
    }
    const QPixmap skaliert = p.scaled(m_maxWidth, m_maxHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                 .copy(0, 0, m_maxWidth, m_maxHeight);
    m_bild->setText({});
    m_bild->setFixedSize(qMin(skaliert.width(), m_maxWidth), qMin(skaliert.height(), m_maxHeight));
    m_bild->setPixmap(skaliert);
    setCursor(Qt::PointingHandCursor);
    emit fertig();
}

void ChatImageAttachment::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        _openFullscreen();
    QWidget::mouseReleaseEvent(e);
}

void ChatImageAttachment::_openFullscreen()
{
    if (!m_bytes)
        return;
    QPixmap p;
    p.loadFromData(*m_bytes);
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("chat-bild-vollbild"));
    seite->setWindowTitle(json::text(m_attachment, "filename").value_or(QStringLiteral("Bild")));
    auto* l = new QVBoxLayout(seite);
    auto* titel = new QLabel(seite->windowTitle(), seite);
    titel->setTextFormat(Qt::PlainText);
    l->addWidget(titel);
    auto* flaeche = new QScrollArea(seite);
    auto* bild = new QLabel;
    bild->setPixmap(p);
    flaeche->setWidget(bild);
    flaeche->setAlignment(Qt::AlignCenter);
    l->addWidget(flaeche, 1);
    if (Navigator* n = Navigator::von(this))
        n->push(seite, Route::vollbildDialog());
    else
        delete seite;
}

} // namespace norvana

