#include "widgets/update/VersionKarte.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Icon.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/update/ChangelogDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvana {

namespace {

// The "LATEST" badge on the primary button colour.
class Abzeichen : public QLabel
{
public:
    Abzeichen()
    {
        setObjectName(QStringLiteral("version-neueste"));
        setText(QStringLiteral("LATEST"));
        setTextFormat(Qt::PlainText);
        setContentsMargins(6, 2, 6, 2);
        Typo::anwenden(this, {10, QFont::Bold, QColor(Qt::white)});
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColorsX::colors(this).primary);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.end();
        QLabel::paintEvent(e);
    }
};

// The small rounded square before the title.
class Kachel : public QWidget
{
public:
    Kachel(bool neueste) : m_neueste(neueste)
    {
        setFixedSize(40, 40);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new Icon(neueste ? QStringLiteral("new_releases") : QStringLiteral("check_circle"), 22,
                              QColor(Qt::white)),
                     0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_neueste ? AppColorsX::colors(this).accent : StilBlatt::weiss(0.12));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    bool m_neueste;
};

// A 4 × 4 round dot before each item.
class Punkt : public QWidget
{
public:
    Punkt() { setFixedSize(4, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(StilBlatt::weiss(0.54));
        p.drawEllipse(QRectF(rect()));
    }
};

} // namespace

QString VersionKarte::kategorieIcon(const QString& kategorie)
{
    if (kategorie == QLatin1String("Security"))
        return QStringLiteral("shield");
    if (kategorie == QLatin1String("Features"))
        return QStringLiteral("new_releases");
    if (kategorie == QLatin1String("Improvements"))
        return QStringLiteral("trending_up");
    if (kategorie == QLatin1String("Bug Fixes"))
        return QStringLiteral("bug_report");
    return QStringLiteral("info");
}

FarbRolle VersionKarte::kategorieFarbe(const QString& kategorie)
{
    if (kategorie == QLatin1String("Security"))
        return &AppColors::error;
    if (kategorie == QLatin1String("Features"))
        return &AppColors::success;
    if (kategorie == QLatin1String("Improvements"))
        return &AppColors::accent;
    if (kategorie == QLatin1String("Bug Fixes"))
        return &AppColors::warning;
    return &AppColors::textSecondary;
}

VersionKarte::VersionKarte(Eintrag eintrag, bool neueste, QWidget* parent)
    : QWidget(parent), m_eintrag(std::move(eintrag)), m_neueste(neueste)
{
    setObjectName(QStringLiteral("version-") + m_eintrag.version);
    auto* spalte = new QVBoxLayout(this);
    const int rand = neueste ? 2 : 1;
    spalte->setContentsMargins(rand, rand, rand, rand);
    spalte->setSpacing(0);

    m_kopf = new QWidget;
    m_kopf->setObjectName(QStringLiteral("version-kopf"));
    m_kopf->setCursor(Qt::PointingHandCursor);
    m_kopf->setFocusPolicy(Qt::TabFocus);
    m_kopf->installEventFilter(this);
    // Opens and closes the card by keys: read by the version and its title.
    m_kopf->setAccessibleName(QStringLiteral("v") + m_eintrag.version
                              + (m_eintrag.title.isEmpty() ? QString() : QStringLiteral(", ") + m_eintrag.title));
    auto* zeile = new QHBoxLayout(m_kopf);
    zeile->setContentsMargins(16, 12, 16, 12);
    zeile->setSpacing(16);
    zeile->addWidget(new Kachel(neueste), 0, Qt::AlignVCenter);

    auto* mitte = new QVBoxLayout;
    mitte->setSpacing(4);
    auto* titelZeile = new QHBoxLayout;
    titelZeile->setSpacing(8);
    titelZeile->addWidget(Typo::textZeile(nullptr, {18, QFont::Bold, QColor(Qt::white)},
                                          {.text = QStringLiteral("v") + m_eintrag.version,
                                           .name = QStringLiteral("version-titel"),
                                           .umbruch = false,
                                           .durchlassen = false}));
    titelZeile->addWidget(Typo::textZeile(nullptr, {14, QFont::Normal, StilBlatt::weiss(0.54)},
                                          {.text = QStringLiteral("(Build %1)").arg(m_eintrag.buildNumber),
                                           .name = QStringLiteral("version-build"),
                                           .umbruch = false,
                                           .durchlassen = false}));
    if (neueste)
        titelZeile->addWidget(new Abzeichen, 0, Qt::AlignVCenter);
    titelZeile->addStretch(1);
    mitte->addLayout(titelZeile);
    QLabel* titel = Typo::textZeile(nullptr, {14, QFont::Normal, StilBlatt::weiss(0.70)},
                                    {.text = m_eintrag.title,
                                     .name = QStringLiteral("version-untertitel"),
                                     .umbruch = false,
                                     .durchlassen = false});
    titel->setWordWrap(true);
    mitte->addWidget(titel);
    mitte->addWidget(Typo::textZeile(nullptr, {12, QFont::Normal, StilBlatt::weiss(0.38)},
                                     {.text = ChangelogDialog::_formatDate(m_eintrag.releaseDate),
                                      .name = QStringLiteral("version-datum"),
                                      .umbruch = false,
                                      .durchlassen = false}));
    zeile->addLayout(mitte, 1);
    m_pfeil = new Icon(QStringLiteral("expand_more"), 24, StilBlatt::weiss(0.54));
    zeile->addWidget(m_pfeil, 0, Qt::AlignVCenter);
    spalte->addWidget(m_kopf);

    m_koerper = new QWidget;
    m_koerper->setObjectName(QStringLiteral("version-aenderungen"));
    auto* koerper = new QVBoxLayout(m_koerper);
    koerper->setContentsMargins(16, 0, 16, 0);
    koerper->setSpacing(12);
    auto* linie = new Trennlinie;
    linie->setFarbe(StilBlatt::weiss(0.12));
    koerper->addWidget(linie);
    m_gruppen = new QVBoxLayout;
    m_gruppen->setSpacing(0);
    koerper->addLayout(m_gruppen);
    m_koerper->hide();
    spalte->addWidget(m_koerper);
}

void VersionKarte::setOffen(bool offen)
{
    if (offen == m_offen)
        return;
    m_offen = offen;
    // The groups are built when first opened: a long history stays cheap.
    if (offen)
        gruppenBauen();
    m_koerper->setVisible(offen);
    m_pfeil->setName(offen ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

void VersionKarte::gruppenBauen()
{
    if (m_gebaut)
        return;
    m_gebaut = true;
    for (const Gruppe& g : std::as_const(m_eintrag.changes)) {
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("version-gruppe"));
        auto* spalte = new QVBoxLayout(block);
        spalte->setContentsMargins(0, 0, 0, 16);
        spalte->setSpacing(6);
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(8);
        auto* icon = new Icon(kategorieIcon(g.kategorie), 18, kategorieFarbe(g.kategorie));
        icon->setObjectName(QStringLiteral("version-gruppe-icon"));
        kopf->addWidget(icon);
        kopf->addWidget(Typo::textZeile(nullptr, {16, QFont::Bold, kategorieFarbe(g.kategorie)},
                                        {.text = g.kategorie,
                                         .name = QStringLiteral("version-gruppe-titel"),
                                         .umbruch = false,
                                         .durchlassen = false}),
                        1);
        spalte->addLayout(kopf);
        for (const QString& punkt : g.punkte) {
            auto* reihe = new QHBoxLayout;
            // Under the heading's text, past its icon.
            reihe->setContentsMargins(18 + 8, 0, 0, 0);
            reihe->setSpacing(8);
            auto* punktWidget = new QWidget;
            auto* punktSpalte = new QVBoxLayout(punktWidget);
            punktSpalte->setContentsMargins(0, 8, 0, 0);
            punktSpalte->addWidget(new Punkt);
            punktSpalte->addStretch(1);
            reihe->addWidget(punktWidget);
            QLabel* l = Typo::textZeile(
                nullptr, {14, QFont::Normal, StilBlatt::weiss(0.70)},
                {.text = punkt, .name = QStringLiteral("version-punkt"), .umbruch = false, .durchlassen = false});
            l->setWordWrap(true);
            reihe->addWidget(l, 1);
            spalte->addLayout(reihe);
        }
        m_gruppen->addWidget(block);
    }
}

void VersionKarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double breite = m_neueste ? 2 : 1;
    const QRectF r = QRectF(rect()).adjusted(breite / 2, breite / 2, -breite / 2, -breite / 2);
    p.setBrush(QColor(0xFF2A2A2A));
    p.setPen(QPen(m_neueste ? AppColorsX::colors(this).accent : StilBlatt::weiss(0.12), breite));
    p.drawRoundedRect(r, 12, 12);
    // The head is a plain area: its ring is drawn here, around it.
    Fokusring::malenWennSichtbar(p, QRectF(m_kopf->geometry()).adjusted(2, 2, -2, -2), 10, m_kopf, QColor(0xFF2A2A2A));
}

bool VersionKarte::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_kopf) {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            update();
        if (e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
            && m_kopf->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            setOffen(!m_offen);
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
                setOffen(!m_offen);
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace norvana
