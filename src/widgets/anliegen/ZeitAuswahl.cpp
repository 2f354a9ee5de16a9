#include "widgets/anliegen/ZeitAuswahl.h"
#include "toolkit/MaterialMalen.h"
#include "toolkit/Unterlage.h"
#include "utils/AppColorsX.h"

#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace norvana {

namespace {

constexpr int kRand = 1, kSeite = 10, kOben = 4; // border, padding left and right, above and below
constexpr int kPfeil = 24;                       // the arrow's column at the right
constexpr double kRadius = 10;
constexpr int kMindestHoehe = 38; // inside border and padding, as every drop-down

} // namespace

ZeitAuswahl::ZeitAuswahl(QWidget* parent) : QComboBox(parent)
{
    eigenesSetzen();
}

void ZeitAuswahl::setFehler(bool fehler)
{
    m_fehler = fehler;
    update();
}

QColor ZeitAuswahl::randFarbe() const
{
    const AppColors& c = AppColorsX::colors();
    return m_fehler ? c.error : c.border;
}

// The style gives drop-downs its 16-pixel text and least height when it polishes
// them; these are set again after it.
void ZeitAuswahl::eigenesSetzen()
{
    QFont f = font();
    if (f.pointSizeF() != 14) {
        f.setPointSizeF(14);
        setFont(f);
    }
    setMinimumHeight(kMindestHoehe + 2 * (kRand + kOben));
}

bool ZeitAuswahl::event(QEvent* e)
{
    const bool fertig = QComboBox::event(e);
    if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange)
        eigenesSetzen();
    return fertig;
}

QSize ZeitAuswahl::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm = fontMetrics();
    int breite = 0;
    for (int i = 0; i < count(); ++i)
        breite = std::max(breite, fm.boundingRect(itemText(i)).width());
    if (count() == 0)
        breite = 7 * fm.horizontalAdvance(u'x');
    const int hoehe = std::max(int(std::ceil(QFontMetricsF(fm).height())), 14) + 2;
    // The arrow's column and the two a label keeps free; the least height is the widget's.
    return QSize(breite + kPfeil + 2, hoehe) + QSize(2 * (kRand + kSeite), 2 * (kRand + kOben));
}

QSize ZeitAuswahl::minimumSizeHint() const
{
    return sizeHint();
}

void ZeitAuswahl::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox o;
    initStyleOption(&o);
    const AppColors& c = AppColorsX::colors();
    Unterlage::malen(&p, rect(), kRadius, c.inputFill, randFarbe(), kRand);
    const QRect innen = rect().adjusted(kRand, kRand, -kRand, -kRand);
    const QRect spalte =
        QStyle::visualRect(o.direction, innen, QRect(innen.right() - kPfeil + 1, innen.top(), kPfeil, innen.height()));
    QStyleOption pfeil(o);
    pfeil.rect = spalte;
    p.drawPrimitive(QStyle::PE_IndicatorArrowDown, pfeil);
    if (o.currentText.isEmpty())
        return;
    const QRect platz = innen.adjusted(kSeite, kOben, -kSeite, -kOben);
    const QRect feld = QStyle::visualRect(o.direction, platz, platz.adjusted(0, 0, -kPfeil, 0));
    QPalette farben(o.palette);
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        farben.setColor(g, QPalette::Text, stil::achtBit(c.textPrimary));
    p.setClipRect(feld);
    style()->drawItemText(&p, feld, int(o.textAlignment), farben, o.state & QStyle::State_Enabled, o.currentText,
                          QPalette::Text);
}

} // namespace norvana
