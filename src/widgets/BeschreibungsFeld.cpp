#include "widgets/BeschreibungsFeld.h"

#include "toolkit/StilBlatt.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace norvana {

namespace {

// Room between the box and the editor (the scroll bar sits near the right edge).
const QMargins kRand(12, 8, 4, 8);
constexpr double kRadius = 14;

} // namespace

BeschreibungsFeld::BeschreibungsFeld(int minZeilen, int maxZeilen, QWidget* parent)
    : QWidget(parent), m_editor(new QPlainTextEdit(this)), m_min(minZeilen), m_max(std::max(minZeilen, maxZeilen))
{
    // The box is painted here; the editor itself stays transparent.
    m_editor->setProperty("feld", QStringLiteral("innen"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setTabChangesFocus(true);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // As tall as its lines: never stretched by the page's spare room.
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Fixed);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128)); // half the text's white
    m_editor->setPalette(p);
    weissHalten();
    m_editor->installEventFilter(this);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        hoeheAnpassen();
        emit textChanged();
    });
    hoeheAnpassen();
}

QString BeschreibungsFeld::text() const
{
    return m_editor->toPlainText();
}

void BeschreibungsFeld::setHinweis(const QString& hinweis)
{
    m_editor->setPlaceholderText(hinweis);
    hoeheAnpassen();
}

int BeschreibungsFeld::zeilenDesTextes(int editorBreite, int grenze) const
{
    // Laid out here instead of asking the editor: it lays out only what it shows.
    const QString text = m_editor->toPlainText().isEmpty() ? m_editor->placeholderText() : m_editor->toPlainText();
    const double breite = std::max(1.0, editorBreite - 2 * m_editor->document()->documentMargin());
    int zeilen = 0;
    for (const QString& absatz : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(absatz, m_editor->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int n = 0;
        for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
            zeile.setLineWidth(breite);
            ++n;
        }
        layout.endLayout();
        zeilen += std::max(1, n);
        if (zeilen >= grenze)
            return grenze;
    }
    return zeilen;
}

int BeschreibungsFeld::editorHoehe(int editorBreite) const
{
    const int zeilen = std::clamp(zeilenDesTextes(editorBreite, m_max), m_min, m_max);
    const QFontMetricsF fm(m_editor->font());
    return int(std::ceil(zeilen * fm.lineSpacing() + 2 * m_editor->document()->documentMargin())) + 2;
}

QSize BeschreibungsFeld::sizeHint() const
{
    constexpr int breite = 272;
    return {breite, heightForWidth(breite)};
}

int BeschreibungsFeld::heightForWidth(int breite) const
{
    return kRand.top() + kRand.bottom() + editorHoehe(breite - kRand.left() - kRand.right());
}

void BeschreibungsFeld::hoeheAnpassen()
{
    // The editor's own place; the page's layout asks heightForWidth for the box.
    const int editorBreite = std::max(0, width() - kRand.left() - kRand.right());
    m_zeilen = std::clamp(zeilenDesTextes(editorBreite, m_max), m_min, m_max);
    const QRect ziel(kRand.left(), kRand.top(), editorBreite, editorHoehe(editorBreite));
    if (m_editor->geometry() != ziel)
        m_editor->setGeometry(ziel);
    updateGeometry();
}

bool BeschreibungsFeld::event(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        hoeheAnpassen();
    return QWidget::event(e);
}

bool BeschreibungsFeld::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_editor) {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
            update();
            break;
        case QEvent::FontChange:
            hoeheAnpassen();
            break;
        case QEvent::Polish:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
            // After the style (every editor's own selection) and a text style (one
            // colour in every group).
            weissHalten();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(o, e);
}

// White on the gradient: the selection, and the text dimmed while disabled.
void BeschreibungsFeld::weissHalten()
{
    const QColor auswahl(255, 255, 255, 90), gesperrt(255, 255, 255, 170);
    QPalette p = m_editor->palette();
    bool neu = p.color(QPalette::Disabled, QPalette::Text) != gesperrt;
    p.setColor(QPalette::Disabled, QPalette::Text, gesperrt);
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        neu = neu || p.color(g, QPalette::Highlight) != auswahl || p.color(g, QPalette::HighlightedText) != Qt::white;
        p.setColor(g, QPalette::Highlight, auswahl);
        p.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    if (neu)
        m_editor->setPalette(p);
}

void BeschreibungsFeld::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    hoeheAnpassen();
}

void BeschreibungsFeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool aktiv = m_editor->isEnabled();
    const bool fokus = m_editor->hasFocus();
    QPainterPath pfad;
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    pfad.addRoundedRect(r, kRadius, kRadius);
    p.fillPath(pfad, StilBlatt::weiss(aktiv ? 0.12 : 0.06));
    p.setPen(QPen(StilBlatt::weiss(fokus ? 0.85 : aktiv ? 0.35 : 0.2), fokus ? 2 : 1));
    p.drawPath(pfad);
}

} // namespace norvana
