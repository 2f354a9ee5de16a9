#include "toolkit/SnackBarHost.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animationen.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/MaterialMalen.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Schatten.h"
#include "utils/Zeitgeber.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QAbstractButton>
#include <QStyleOptionButton>

namespace norvana {

namespace {

// The root navigator's host: where a bar goes from outside any navigator.
QPointer<SnackBarHost> g_globalerHost;

constexpr int kRand = 16;

// The bar's action: a text button in the bar's accent colour, a round wash of
// that colour under it while hovered or pressed, 36 high like the bar's text
// (not a push button, which the style makes 40 high).
class SnackAktion final : public QAbstractButton
{
public:
    SnackAktion(const QString& text, const QColor& farbe) : m_farbe(farbe)
    {
        setText(text);
        schriftSetzen();
    }

    QSize sizeHint() const override
    {
        ensurePolished();
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
        return {text.width() + 2 * kSeite, std::max(text.height(), kHoehe)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* e) override
    {
        QAbstractButton::changeEvent(e);
        if (e->type() == QEvent::StyleChange)
            schriftSetzen();
    }
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton o;
        o.initFrom(this);
        o.text = text();
        if (isDown())
            o.state |= QStyle::State_Sunken;
        const bool an = o.state & QStyle::State_Enabled;
        const double wasch = !an                                 ? 0
                             : o.state & QStyle::State_Sunken    ? 0.18
                             : o.state & QStyle::State_MouseOver ? 0.1
                                                                 : 0;
        QPainter p(this);
        if (wasch > 0)
            stil::flaecheMalen(&p, QRectF(rect()), kHoehe / 2.0, StilBlatt::mitAlpha(m_farbe, wasch), Qt::transparent,
                               0);
        o.palette.setColor(QPalette::ButtonText, stil::achtBit(m_farbe));
        o.rect = rect().adjusted(kSeite, 0, -kSeite, 0);
        style()->drawControl(QStyle::CE_PushButtonLabel, &o, &p, this);
        Fokusring::malenWennSichtbar(p, QRectF(rect()), kHoehe / 2.0, this, grund);
    }

public:
    // The bar's colour, which the ring stands out from.
    QColor grund;

private:
    // The buttons' text: medium weight at the text size.
    void schriftSetzen()
    {
        QFont f;
        f.setPixelSize(stil::schriftPixel());
        f.setWeight(QFont::Medium);
        if (f != font())
            setFont(f);
    }

    static constexpr int kSeite = 12, kHoehe = 36;
    QColor m_farbe;
};

// The bar itself: a rounded dark box with icon, text and action.
class SnackBarAnzeige : public QWidget
{
public:
    SnackBarAnzeige(const SnackBar& bar, QWidget* parent) : QWidget(parent), m_hintergrund(bar.hintergrund)
    {
        setObjectName(bar.schluessel.isEmpty() ? QStringLiteral("snackbar") : bar.schluessel);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(16 + 3, 6 + 2, (bar.aktionText.isEmpty() ? 16 : 8) + 3, 6 + 5);
        l->setSpacing(12);
        const QColor text = bar.textFarbe.farbeOder(Thema::instanz().aktuell().snackBarText());
        if (!bar.icon.isEmpty())
            l->addWidget(new Icon(bar.icon, 20, bar.iconFarbe.gesetzt() ? bar.iconFarbe : FarbRolle(text)), 0,
                         Qt::AlignVCenter);
        m_text = new QLabel(bar.text);
        m_text->setObjectName(QStringLiteral("snackbar-text"));
        if (bar.textRichtung)
            m_text->setLayoutDirection(*bar.textRichtung);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setWordWrap(true);
        m_text->setMinimumHeight(36);
        Typo::anwenden(m_text, TextStil::bodyMedium().mitFarbe(text));
        l->addWidget(m_text, 1);
        if (!bar.aktionText.isEmpty()) {
            auto* aktion =
                new SnackAktion(bar.aktionText, bar.aktionFarbe.farbeOder(AppColorsX::scheme(this).inversePrimary));
            aktion->grund = m_hintergrund.farbeOder(Thema::instanz().aktuell().snackBarBackground());
            m_aktion = aktion;
            m_aktion->setObjectName(QStringLiteral("snackbar-aktion"));
            m_aktion->setCursor(Qt::PointingHandCursor);
            l->addWidget(m_aktion, 0, Qt::AlignVCenter);
        }
        // A bar that no timer takes away can be closed, not only swiped away.
        if (bar.bleibt.value_or(!bar.aktionText.isEmpty())) {
            const AppLocalizations* t = AppLocalizations::of(this);
            m_schliessen = new IconKnopf(QStringLiteral("close"), t ? t->close() : QString());
            m_schliessen->setObjectName(QStringLiteral("snackbar-schliessen"));
            m_schliessen->setFarbe(text);
            l->addWidget(m_schliessen, 0, Qt::AlignVCenter);
            connect(m_schliessen, &QAbstractButton::clicked, this, [this] {
                if (weggewischt)
                    weggewischt();
            });
        }
    }

    QAbstractButton* aktion() const { return m_aktion; }
    QString text() const { return m_text->text(); }
    // Called when the member swipes the bar down.
    std::function<void()> weggewischt;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_start = e->globalPosition();
        m_zieht = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_zieht && e->globalPosition().y() - m_start.y() > 24) {
            m_zieht = false;
            if (weggewischt)
                weggewischt();
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_zieht = false; }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF k = QRectF(rect()).adjusted(3, 2, -3, -5);
        Schatten::malen(p, k, 4, {{QColor(0, 0, 0, 60), QPointF(0, 2), 6, 0}});
        p.setPen(Qt::NoPen);
        p.setBrush(m_hintergrund.farbeOder(Thema::instanz().aktuell().snackBarBackground()));
        p.drawRoundedRect(k, 4, 4);
    }

private:
    FarbRolle m_hintergrund;
    QPointF m_start;
    bool m_zieht = false;
    QLabel* m_text = nullptr;
    QAbstractButton* m_aktion = nullptr;
    IconKnopf* m_schliessen = nullptr;
};

} // namespace

SnackBarHost::SnackBarHost(QWidget* navigator) : QWidget(navigator), m_timer(new Zeitgeber(this))
{
    setObjectName(QStringLiteral("snackbar-host"));
    // Its action is a stop of the route's Tab cycle while it shows.
    Tastatur::alsUeberlage(this);
    m_timer->setEinmalig(true);
    connect(m_timer, &Zeitgeber::timeout, this, [this] { weg(true); });
    hide();
}

SnackBarHost::~SnackBarHost() = default;

SnackBarHost* SnackBarHost::von(const QWidget* kontext)
{
    // A navigator keeps its host as a direct child: the nearest one holds kontext.
    for (const QWidget* w = kontext; w; w = w->parentWidget())
        if (auto* h = w->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
            return h;
    return g_globalerHost;
}

void SnackBarHost::setGlobal(SnackBarHost* host)
{
    g_globalerHost = host;
}

bool SnackBarHost::zeigen(const QWidget* kontext, SnackBar bar)
{
    SnackBarHost* h = von(kontext);
    if (!h)
        return false;
    h->zeigen(std::move(bar));
    return true;
}

QString SnackBarHost::aktuellerText() const
{
    return m_anzeige ? static_cast<SnackBarAnzeige*>(m_anzeige.data())->text() : QString();
}

void SnackBarHost::zeigen(SnackBar bar)
{
    m_schlange << std::move(bar);
    if (!m_anzeige)
        naechste();
}

void SnackBarHost::aktuelleEntfernen()
{
    weg(false);
}

void SnackBarHost::aktuelleAusblenden()
{
    weg(true);
}

void SnackBarHost::alleEntfernen()
{
    m_schlange.clear();
    weg(false);
}

void SnackBarHost::vorziehen(SnackBar bar)
{
    m_schlange.prepend(std::move(bar));
    if (m_anzeige)
        weg(false);
    else
        naechste();
}

void SnackBarHost::setUntenAbstand(int px)
{
    m_unten = px;
    positionieren();
}

void SnackBarHost::naechste()
{
    if (m_anzeige || m_schlange.isEmpty())
        return;
    m_aktuell = m_schlange.takeFirst();
    auto* a = new SnackBarAnzeige(m_aktuell, this);
    m_anzeige = a;
    a->weggewischt = [this] { weg(true); };
    if (QAbstractButton* k = a->aktion()) {
        connect(k, &QAbstractButton::clicked, this, [this] {
            auto aktion = m_aktuell.aktion;
            weg(true);
            if (aktion)
                aktion();
        });
    }
    show();
    raise();
    positionieren();
    a->show();
    Animationen::hochgleiten(a, 0.5, Animationen::kMittel);
    const bool bleibt = m_aktuell.bleibt.value_or(!m_aktuell.aktionText.isEmpty());
    if (!bleibt)
        m_timer->start(std::max(0, m_aktuell.dauerMs));
    emit gezeigt(m_aktuell.text);
}

void SnackBarHost::weg(bool animiert)
{
    m_timer->stop();
    if (!m_anzeige)
        return;
    QWidget* alt = m_anzeige;
    m_anzeige = nullptr;
    const QString text = m_aktuell.text;
    m_aktuell = {};
    if (animiert)
        Animationen::ausblenden(this, Animationen::kKurz);
    else
        hide();
    alt->deleteLater();
    emit verschwunden(text);
    naechste();
}

void SnackBarHost::positionieren()
{
    QWidget* p = parentWidget();
    if (!p || !m_anzeige)
        return;
    const int verfuegbar = std::max(0, p->width() - 2 * kRand);
    const int breite = std::min(std::clamp(m_anzeige->sizeHint().width(), 344, 672), verfuegbar);
    const int hoehe = m_anzeige->hasHeightForWidth() ? m_anzeige->heightForWidth(breite) : m_anzeige->sizeHint().height();
    int unten = p->height() - m_unten;
    if (QWidget* frei = m_aktuell.ueber; frei && frei->isVisible() && frei->window() == p->window())
        unten = std::min(unten, frei->mapTo(p->window(), QPoint(0, 0)).y() - p->mapTo(p->window(), QPoint(0, 0)).y());
    setGeometry((p->width() - breite) / 2, unten - kRand - hoehe + 5, breite, hoehe);
    m_anzeige->setGeometry(rect());
}

} // namespace norvana
