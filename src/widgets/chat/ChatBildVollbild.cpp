#include "widgets/chat/ChatBildVollbild.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "widgets/chat/ChatKasten.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

constexpr int leistenHoehe = 56;

} // namespace

ChatBildVollbild::ChatBildVollbild(QImage bild, const QString& titel, QWidget* parent)
    : QWidget(parent), m_bild(std::move(bild))
{
    setObjectName(QStringLiteral("chat-bild-vollbild"));
    setWindowTitle(titel);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_leiste = new QWidget(this);
    m_leiste->setObjectName(QStringLiteral("chat-bild-leiste"));
    auto* zeile = new QHBoxLayout(m_leiste);
    zeile->setContentsMargins(8, 4, 16, 4);
    auto* zurueckKnopf = new IconKnopf(QStringLiteral("arrow_back"), {}, m_leiste);
    zurueckKnopf->setAufLeiste(true);
    // White on the dark bar in either theme.
    zurueckKnopf->setFarbe(QColor(Qt::white));
    m_zurueck = zurueckKnopf;
    m_zurueck->setObjectName(QStringLiteral("chat-bild-zurueck"));
    // The same word as the toolkit's own back controls, in the member's language.
    const QString zurueck = AppLocalizations::get(this).qtZurueck();
    m_zurueck->setAccessibleName(zurueck);
    m_zurueck->setToolTip(zurueck);
    connect(m_zurueck, &QToolButton::clicked, this, &ChatBildVollbild::schliessen);
    m_titel = new QLabel(titel, m_leiste);
    m_titel->setObjectName(QStringLiteral("chat-bild-titel"));
    m_titel->setTextFormat(Qt::PlainText);
    chatSchrift(m_titel, 18, QFont::Bold, Qt::white);
    zeile->addWidget(m_zurueck);
    zeile->addWidget(m_titel, 1);
}

void ChatBildVollbild::schliessen()
{
    emit geschlossen();
    if (!Navigator::schliessen(this)) {
        hide();
        deleteLater();
    }
}

QRectF ChatBildVollbild::bildFlaeche() const
{
    return QRectF(0, leistenHoehe, width(), qMax(0, height() - leistenHoehe));
}

// The picture fitted into the area at zoom 1 (never enlarged beyond its size).
QRectF ChatBildVollbild::grundRechteck() const
{
    const QRectF f = bildFlaeche();
    if (m_bild.isNull() || f.isEmpty())
        return {};
    const double s = qMin(1.0, qMin(f.width() / m_bild.width(), f.height() / m_bild.height()));
    const QSizeF g(m_bild.width() * s, m_bild.height() * s);
    return QRectF(f.center() - QPointF(g.width() / 2, g.height() / 2), g);
}

void ChatBildVollbild::begrenzen()
{
    // The picture may not leave the area entirely: at most half its size beyond each edge.
    const QRectF g = grundRechteck();
    const double gw = g.width() * m_zoom, gh = g.height() * m_zoom;
    const double mx = qMax(0.0, (gw - bildFlaeche().width()) / 2 + gw / 4);
    const double my = qMax(0.0, (gh - bildFlaeche().height()) / 2 + gh / 4);
    m_versatz.setX(std::clamp(m_versatz.x(), -mx, mx));
    m_versatz.setY(std::clamp(m_versatz.y(), -my, my));
    if (m_zoom <= minZoom)
        m_versatz = {};
}

void ChatBildVollbild::zoomen(double faktor, QPointF um)
{
    const double neu = std::clamp(m_zoom * faktor, minZoom, maxZoom);
    if (qFuzzyCompare(neu, m_zoom))
        return;
    // The point under the cursor stays where it is.
    const QPointF mitte = bildFlaeche().center() + m_versatz;
    m_versatz += (um - mitte) * (1 - neu / m_zoom);
    m_zoom = neu;
    begrenzen();
    update();
}

void ChatBildVollbild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRectF g = grundRechteck();
    if (!g.isEmpty()) {
        const QSizeF s = g.size() * m_zoom;
        const QPointF mitte = bildFlaeche().center() + m_versatz;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setClipRect(bildFlaeche());
        p.drawImage(QRectF(mitte - QPointF(s.width() / 2, s.height() / 2), s), m_bild);
        p.setClipping(false);
    }
    p.fillRect(QRect(0, 0, width(), leistenHoehe), QColor(0, 0, 0, 200));
    m_leiste->setGeometry(0, 0, width(), leistenHoehe);
}

void ChatBildVollbild::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        schliessen();
        return;
    case Qt::Key_Plus:
        zoomen(1.25, bildFlaeche().center() + m_versatz);
        return;
    case Qt::Key_Minus:
        zoomen(0.8, bildFlaeche().center() + m_versatz);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void ChatBildVollbild::wheelEvent(QWheelEvent* e)
{
    const double stufen = e->angleDelta().y() / 120.0;
    if (stufen != 0)
        zoomen(std::pow(1.25, stufen), e->position());
    e->accept();
}

void ChatBildVollbild::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && bildFlaeche().contains(e->position()))
        m_griff = e->position();
}

void ChatBildVollbild::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_griff || m_zoom <= minZoom)
        return;
    m_versatz += e->position() - *m_griff;
    m_griff = e->position();
    begrenzen();
    update();
}

void ChatBildVollbild::mouseReleaseEvent(QMouseEvent*)
{
    m_griff.reset();
}

} // namespace norvana
