#include "widgets/chat/ChatImageAttachment.h"

#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/telemetry/LoggerService.h"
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

namespace {

// Insertion order decides what leaves first; reading does not refresh.
struct Vorschauspeicher
{
    QHash<qint64, QByteArray> bilder;
    QList<qint64> reihe;

    void ablegen(qint64 id, QByteArray bytes)
    {
        if (!bilder.contains(id)) {
            while (reihe.size() >= ChatImageAttachment::cacheGroesse)
                bilder.remove(reihe.takeFirst());
            reihe.append(id);
        }
        bilder.insert(id, std::move(bytes));
    }
};

Vorschauspeicher& speicher()
{
    static Vorschauspeicher s;
    return s;
}

// One running download, shared by every preview of the id.
struct Laden
{
    std::optional<QByteArray> ergebnis;
    QList<std::function<void(const std::optional<QByteArray>&)>> warten;
};

QHash<qint64, std::shared_ptr<Laden>>& unterwegs()
{
    static QHash<qint64, std::shared_ptr<Laden>> u;
    return u;
}

QCoro::Task<> holen(qint64 id, QString nummer, std::shared_ptr<Laden> laden)
{
    std::optional<QByteArray> bytes;
    try {
        auto t = Dienste::hole<ApiService>().chat().downloadChatAttachment(id, nummer);
        const Json antwort = co_await t;
        if (json::wahrheit(antwort, "success").value_or(false)) {
            std::optional<QString> kodiert;
            if (const Json* d = json::feld(antwort, "data"))
                kodiert = json::alsText(*d, "file_data");
            if (!kodiert)
                kodiert = json::alsText(antwort, "content");
            if (kodiert) {
                const auto b = QByteArray::fromBase64Encoding(kodiert->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                if (!b)
                    throw std::runtime_error("Base64");
                speicher().ablegen(id, *b);
                bytes = *b;
            }
        }
    } catch (...) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("CHAT"),
                                               QStringLiteral("ChatImage: Vorschau fehlgeschlagen (%1): %2")
                                                   .arg(id)
                                                   .arg(LoggerService::fehlerFuerLog(std::current_exception())));
    }
    unterwegs().remove(id);
    laden->ergebnis = bytes;
    const auto warten = std::move(laden->warten);
    for (const auto& w : warten)
        w(bytes);
}

} // namespace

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
    speicher() = {};
}

bool ChatImageAttachment::imCache(qint64 id)
{
    return speicher().bilder.contains(id);
}

QCoro::Task<> ChatImageAttachment::_load()
{
    const auto id = _id(m_attachment);
    if (!id) {
        m_failed = true;
        zeigen();
        co_return;
    }
    if (speicher().bilder.contains(*id)) {
        m_bytes = speicher().bilder.value(*id);
        zeigen();
        co_return;
    }
    QPointer<ChatImageAttachment> self(this);
    std::shared_ptr<Laden> laden = unterwegs().value(*id);
    const bool neu = !laden;
    if (neu) {
        laden = std::make_shared<Laden>();
        unterwegs().insert(*id, laden);
    }
    laden->warten.append([self](const std::optional<QByteArray>& bytes) {
        if (!self)
            return;
        self->m_bytes = bytes;
        self->m_failed = !bytes;
        self->zeigen();
    });
    if (neu)
        holen(*id, m_mitgliedernummer, laden);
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

