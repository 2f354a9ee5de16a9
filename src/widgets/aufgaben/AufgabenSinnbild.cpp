#include "widgets/aufgaben/AufgabenSinnbild.h"

#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeFarben.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace norvana {

namespace {

// The badge reaches this far above and beyond the icon.
constexpr int kUeberOben = 7;
constexpr int kUeberRechts = 10;

class Zahl : public QLabel
{
public:
    Zahl(QWidget* eltern) : QLabel(eltern)
    {
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        setFont(Typo::schrift(TextStil{11, QFont::Bold}));
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::white);
        setPalette(p);
    }
    QSize sizeHint() const override
    {
        const int breite = fontMetrics().horizontalAdvance(text()) + 10;
        const int hoehe = int(std::ceil(font().pixelSize() > 0 ? font().pixelSize() * 1.2 : fontMetrics().height()));
        return {std::max(19, breite), std::max(19, hoehe)};
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath pfad;
        pfad.addRoundedRect(r, 10, 10);
        p.fillPath(pfad, QColor(0xFFDC2626));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawPath(pfad);
        p.end();
        QLabel::paintEvent(e);
    }
};

QString symbolName()
{
    static const QString name =
        MaterialIcons::bekannt(QStringLiteral("checklist")) ? QStringLiteral("checklist") : QStringLiteral("assignment_turned_in");
    return name;
}

} // namespace

AufgabenSinnbild::AufgabenSinnbild(int anzahl, double groesse, QWidget* parent)
    : QWidget(parent), m_anzahl(anzahl), m_groesse(groesse), m_icon(new Icon(symbolName(), groesse, {}, this)),
      m_zahl(new Zahl(this))
{
    setObjectName(QStringLiteral("aufgaben-sinnbild"));
    m_icon->setObjectName(QStringLiteral("aufgaben-sinnbild-symbol"));
    m_zahl->setObjectName(QStringLiteral("aufgaben-sinnbild-zahl"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&Thema::instanz(), &Thema::geaendert, this, &AufgabenSinnbild::faerben);
    setAnzahl(anzahl);
}

QString AufgabenSinnbild::badgeText(int anzahl)
{
    return anzahl <= 9 ? QString::number(anzahl) : QStringLiteral("9+");
}

void AufgabenSinnbild::setAnzahl(int anzahl)
{
    m_anzahl = anzahl;
    m_zahl->setText(badgeText(anzahl));
    m_zahl->setVisible(anzahl > 0);
    faerben();
    anordnen();
    updateGeometry();
}

QColor AufgabenSinnbild::iconFarbe() const
{
    const bool dunkel = AufgabeFarben::von(this).dunkel;
    if (m_anzahl > 0)
        return QColor(dunkel ? 0xFFF06EA4 : 0xFFC2185B);
    return QColor(dunkel ? 0xFF9AA3AE : 0xFF6B7280);
}

void AufgabenSinnbild::faerben()
{
    m_icon->setFarbe(iconFarbe());
}

QSize AufgabenSinnbild::sizeHint() const
{
    const int g = int(std::ceil(m_groesse));
    return {g + kUeberRechts, g + kUeberOben};
}

void AufgabenSinnbild::resizeEvent(QResizeEvent*)
{
    anordnen();
}

void AufgabenSinnbild::anordnen()
{
    const int g = int(std::ceil(m_groesse));
    m_icon->setGeometry(0, kUeberOben, g, g);
    const QSize z = m_zahl->sizeHint();
    m_zahl->setGeometry(g + kUeberRechts - z.width(), 0, z.width(), z.height());
    m_zahl->raise();
}

} // namespace norvana
