#include "widgets/chat/ChatKasten.h"
#include "toolkit/Fokusring.h"

#include "toolkit/MaterialMalen.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

#include <algorithm>

namespace norvana {

namespace {

// A rectangle with a radius of its own at each corner, each at most half the shorter side.
QPainterPath eckenPfad(const QRectF& r, std::array<double, 4> e)
{
    for (double& x : e)
        x = std::clamp(x, 0.0, std::min(r.width(), r.height()) / 2);
    QPainterPath pfad;
    pfad.moveTo(r.left() + e[0], r.top());
    pfad.lineTo(r.right() - e[1], r.top());
    pfad.arcTo(QRectF(r.right() - 2 * e[1], r.top(), 2 * e[1], 2 * e[1]), 90, -90);
    pfad.lineTo(r.right(), r.bottom() - e[2]);
    pfad.arcTo(QRectF(r.right() - 2 * e[2], r.bottom() - 2 * e[2], 2 * e[2], 2 * e[2]), 0, -90);
    pfad.lineTo(r.left() + e[3], r.bottom());
    pfad.arcTo(QRectF(r.left(), r.bottom() - 2 * e[3], 2 * e[3], 2 * e[3]), 270, -90);
    pfad.lineTo(r.left(), r.top() + e[0]);
    pfad.arcTo(QRectF(r.left(), r.top(), 2 * e[0], 2 * e[0]), 180, -90);
    pfad.closeSubpath();
    return pfad;
}

std::array<double, 4> kleiner(std::array<double, 4> e, double um)
{
    for (double& x : e)
        x = std::max(0.0, x - um);
    return e;
}

} // namespace

void ChatKasten::malen(QPainter* p, const QRectF& r) const
{
    const QColor flaeche = grund.isValid() ? grund : QColor(Qt::transparent);
    const QColor linie = rand.isValid() ? rand : QColor(Qt::transparent);
    if (!ecken) {
        stil::flaecheMalen(p, r, radius, flaeche, linie, randBreite);
        return;
    }
    // As flaecheMalen, corner by corner: the ground to the middle of the border, the border inside.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    const double halb = randBreite / 2;
    if (flaeche.alpha() > 0) {
        p->setBrush(stil::achtBit(flaeche));
        p->drawPath(eckenPfad(r.adjusted(halb, halb, -halb, -halb), kleiner(*ecken, halb)));
    }
    if (linie.alpha() > 0 && randBreite > 0) {
        QPainterPath ring = eckenPfad(r, *ecken);
        ring.addPath(
            eckenPfad(r.adjusted(randBreite, randBreite, -randBreite, -randBreite), kleiner(*ecken, randBreite)));
        p->setBrush(stil::achtBit(linie));
        p->drawPath(ring);
    }
    p->restore();
}

ChatKastenFlaeche::ChatKastenFlaeche(const ChatKasten& kasten, QWidget* parent) : QWidget(parent), m_kasten(kasten) {}

void ChatKastenFlaeche::setKasten(const ChatKasten& kasten)
{
    m_kasten = kasten;
    update();
}

void ChatKastenFlaeche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_kasten.malen(&p, rect());
}

ChatKastenZeile::ChatKastenZeile(const ChatKasten& kasten, const QMargins& polster, QWidget* parent)
    : QLabel(parent), m_kasten(kasten), m_gerahmt(kasten.randBreite > 0 || !polster.isNull())
{
    const int b = int(kasten.randBreite);
    setContentsMargins(polster + QMargins(b, b, b, b));
    if (m_gerahmt)
        setIndent(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
}

QSize ChatKastenZeile::randZugabe() const
{
    // A framed label is measured with a whole x beside its text, laid out with half of one.
    if (!m_gerahmt || !(alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        return {};
    return {fontMetrics().horizontalAdvance(QLatin1Char('x')) - indent(), 0};
}

QSize ChatKastenZeile::sizeHint() const
{
    return QLabel::sizeHint() + randZugabe();
}

QSize ChatKastenZeile::minimumSizeHint() const
{
    return QLabel::minimumSizeHint() + randZugabe();
}

void ChatKastenZeile::changeEvent(QEvent* e)
{
    // A label with a frame sets its text in by half an x: border and padding are that frame.
    if (e->type() == QEvent::FontChange && m_gerahmt)
        setIndent(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
    QLabel::changeEvent(e);
}

void ChatKastenZeile::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        m_kasten.malen(&p, rect());
    }
    QLabel::paintEvent(e);
}

ChatKastenKnopf::ChatKastenKnopf(const ChatKasten& kasten, const QColor& textFarbe, int pixel, QWidget* parent)
    : QToolButton(parent), m_kasten(kasten), m_textFarbe(textFarbe), m_pixel(pixel)
{
}

void ChatKastenKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_kasten.grund.isValid() || m_kasten.rand.isValid()) {
        m_kasten.malen(&p, rect());
    } else {
        // No box of its own: the style's button (hover, press), the text drawn here.
        QStyleOptionToolButton o;
        initStyleOption(&o);
        o.text.clear();
        style()->drawComplexControl(QStyle::CC_ToolButton, &o, &p, this);
    }
    QFont f = font();
    if (m_pixel > 0)
        f.setPixelSize(m_pixel);
    p.setFont(f);
    p.setPen(m_textFarbe);
    p.drawText(rect(), Qt::AlignCenter, text());
    Fokusring::malenWennSichtbar(p, QRectF(rect()), m_kasten.radius, this);
}

namespace {

QFont tastenSchrift(const QWidget* knopf, const ChatTastenAussehen& a)
{
    QFont f = knopf->font();
    f.setPixelSize(a.pixel);
    f.setWeight(a.gewicht);
    return f;
}

} // namespace

void chatTasteMalen(QPushButton* knopf, const ChatTastenAussehen& a)
{
    QPainter p(knopf);
    a.kasten.malen(&p, knopf->rect());
    QStyleOptionButton o;
    o.initFrom(knopf);
    o.text = knopf->text();
    o.icon = knopf->icon();
    o.iconSize = knopf->iconSize();
    if (knopf->isDown())
        o.state |= QStyle::State_Sunken;
    if (knopf->isChecked())
        o.state |= QStyle::State_On;
    const int b = int(a.kasten.randBreite);
    o.rect = knopf->rect().marginsRemoved(a.polster + QMargins(b, b, b, b));
    o.palette.setColor(QPalette::ButtonText, a.text);
    const QFont f = tastenSchrift(knopf, a);
    p.setFont(f);
    o.fontMetrics = QFontMetrics(f);
    knopf->style()->drawControl(QStyle::CE_PushButtonLabel, &o, &p, knopf);
    // Over the outline (or the fill) the ring stands out from that too, not only from the page.
    const QColor kante = a.kasten.randBreite > 0 && a.kasten.rand.isValid() ? a.kasten.rand : a.kasten.grund;
    Fokusring::malenWennSichtbar(p, QRectF(knopf->rect()), a.kasten.radius, knopf, {}, kante);
}

QSize chatTastenGroesse(const QPushButton* knopf, const ChatTastenAussehen& a)
{
    // As QPushButton measures its contents, in this font; then the box around them.
    int w = 0, h = 0;
    if (!knopf->icon().isNull()) {
        w = knopf->iconSize().width() + 4;
        h = knopf->iconSize().height();
    }
    const QString t = knopf->text();
    const QSize text =
        QFontMetrics(tastenSchrift(knopf, a)).size(Qt::TextShowMnemonic, t.isEmpty() ? QStringLiteral("XXXX") : t);
    if (!t.isEmpty() || !w)
        w += text.width();
    if (!t.isEmpty() || !h)
        h = std::max(h, text.height());
    const int b = int(a.kasten.randBreite);
    return {w + a.polster.left() + a.polster.right() + 2 * b, h + a.polster.top() + a.polster.bottom() + 2 * b};
}

ChatKastenTaste::ChatKastenTaste(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void ChatKastenTaste::setAussehen(const Aussehen& a)
{
    m_a = a;
    updateGeometry();
    update();
}

void ChatKastenTaste::paintEvent(QPaintEvent*)
{
    chatTasteMalen(this, m_a);
}

void chatSchrift(QWidget* w, int pixel, std::optional<QFont::Weight> gewicht, const QColor& farbe)
{
    if (pixel > 0 || gewicht) {
        QFont f = w->font();
        if (pixel > 0)
            f.setPixelSize(pixel);
        if (gewicht)
            f.setWeight(*gewicht);
        w->setFont(f);
    }
    if (farbe.isValid()) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, farbe);
        p.setColor(QPalette::Text, farbe);
        p.setColor(QPalette::ButtonText, farbe);
        w->setPalette(p);
    }
}

} // namespace norvana
