#include "widgets/calls/AnrufTeile.h"
#include "toolkit/Fokusring.h"

#include "services/platform/rtc/VideoDarsteller.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace norvana {

QString anrufDauerText(qint64 sekunden)
{
    if (sekunden < 0)
        sekunden = 0;
    const qint64 h = sekunden / 3600;
    const qint64 m = (sekunden % 3600) / 60;
    const qint64 s = sekunden % 60;
    auto zwei = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (h > 0)
        return zwei(h) + QLatin1Char(':') + zwei(m) + QLatin1Char(':') + zwei(s);
    return zwei(m) + QLatin1Char(':') + zwei(s);
}

bool hatVideo(const std::shared_ptr<MedienStrom>& strom)
{
    return strom && !strom->videoSpuren().isEmpty();
}

Rundknopf::Rundknopf(const QString& symbol, double durchmesser, double symbolGroesse, QColor fuellung,
                     QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol), m_durchmesser(durchmesser), m_symbolGroesse(symbolGroesse),
      m_fuellung(std::move(fuellung))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void Rundknopf::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void Rundknopf::setFuellung(QColor fuellung)
{
    m_fuellung = std::move(fuellung);
    update();
}

void Rundknopf::setSymbolFarbe(QColor farbe)
{
    m_symbolFarbe = std::move(farbe);
    update();
}

void Rundknopf::setMasse(double durchmesser, double symbolGroesse)
{
    m_durchmesser = durchmesser;
    m_symbolGroesse = symbolGroesse;
    setFixedSize(sizeHint());
    update();
}

QSize Rundknopf::sizeHint() const
{
    const int d = int(std::lround(m_durchmesser));
    return {d, d};
}

void Rundknopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor f = m_fuellung;
    if (isDown())
        f = f.darker(115);
    p.setPen(Qt::NoPen);
    p.setBrush(f);
    p.drawEllipse(QRectF(rect()));
    // The call screens are dark whatever the theme: the ring is measured against them.
    Fokusring::malenWennSichtbar(p, QRectF(rect()), width() / 2.0, this, QColor(0x1A, 0x1F, 0x2E));
    const QRectF r((width() - m_symbolGroesse) / 2, (height() - m_symbolGroesse) / 2, m_symbolGroesse,
                   m_symbolGroesse);
    MaterialIcons::malen(p, r, m_symbol, m_symbolFarbe, QGuiApplication::layoutDirection());
}

BeschrifteterKnopf::BeschrifteterKnopf(const QString& schluessel, const QString& symbol, double durchmesser,
                                       double symbolGroesse, QColor fuellung, double schrift, QWidget* parent)
    : QWidget(parent)
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    m_knopf = new Rundknopf(symbol, durchmesser, symbolGroesse, std::move(fuellung), this);
    m_knopf->setObjectName(schluessel);
    spalte->addWidget(m_knopf, 0, Qt::AlignHCenter);
    m_text = Typo::textZeile(this, {schrift, QFont::Normal, QColor(Qt::white)});
    m_text->setObjectName(schluessel + QStringLiteral("-text"));
    m_text->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(m_text, 0, Qt::AlignHCenter);
}

void BeschrifteterKnopf::setText(const QString& text)
{
    m_text->setText(text);
    m_knopf->setAccessibleName(text);
}

VideoFlaeche::VideoFlaeche(bool gespiegelt, QWidget* parent) : QWidget(parent), m_gespiegelt(gespiegelt)
{
}

VideoDarsteller* VideoFlaeche::darsteller() const
{
    return m_darsteller;
}

void VideoFlaeche::setDarsteller(VideoDarsteller* darsteller)
{
    if (m_darsteller == darsteller)
        return;
    disconnect(m_abo);
    m_darsteller = darsteller;
    if (darsteller)
        m_abo = connect(darsteller, &VideoDarsteller::bildBereit, this, [this] { update(); });
    update();
}

QRectF VideoFlaeche::ausschnitt(QSizeF bild, QSizeF flaeche)
{
    if (bild.isEmpty() || flaeche.isEmpty())
        return {};
    const double faktor = std::max(flaeche.width() / bild.width(), flaeche.height() / bild.height());
    const QSizeF teil(flaeche.width() / faktor, flaeche.height() / faktor);
    return {QPointF((bild.width() - teil.width()) / 2, (bild.height() - teil.height()) / 2), teil};
}

void VideoFlaeche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_radius > 0) {
        QPainterPath ecken;
        ecken.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.setClipPath(ecken);
    }
    p.fillRect(rect(), Qt::black);
    if (!m_darsteller)
        return;
    const QImage bild = m_darsteller->bild();
    if (bild.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_gespiegelt) {
        p.translate(width(), 0);
        p.scale(-1, 1);
    }
    p.drawImage(QRectF(rect()), bild, ausschnitt(bild.size(), size()));
}

} // namespace norvana
