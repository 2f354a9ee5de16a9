#include "widgets/befreiung/BefreiungKopf.h"
#include "toolkit/Fokusring.h"

#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvana {

BefreiungKopfKnopf::BefreiungKopfKnopf(const QString& icon, const QString& tooltip, QWidget* parent)
    : QToolButton(parent), m_icon(icon)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(40, 40);
}

void BefreiungKopfKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor grund(255, 255, 255, underMouse() ? 80 : 46);
    p.setPen(Qt::NoPen);
    p.setBrush(grund);
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
    const QRectF innen = QRectF(rect()).adjusted(9, 9, -9, -9);
    MaterialIcons::malen(p, innen, m_icon, Qt::white, layoutDirection());
    // On the header's dark colour: a white ring.
    Fokusring::malenWennSichtbar(p, QRectF(rect()), 20, this, QColor(Qt::black));
}

BefreiungKopf::BefreiungKopf(Daten daten, QWidget* parent) : QWidget(parent), m_d(std::move(daten))
{
    setObjectName(QStringLiteral("befreiung-kopf"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 14, 16, 20);
    spalte->setSpacing(12);

    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(10);
    if (m_d.onZurueck) {
        auto* zurueck = new BefreiungKopfKnopf(QStringLiteral("arrow_back"), m_d.zurueckText, this);
        zurueck->setObjectName(QStringLiteral("befreiung-zurueck"));
        connect(zurueck, &QToolButton::clicked, this, [this] {
            if (m_d.onZurueck)
                m_d.onZurueck();
        });
        zeile->addWidget(zurueck, 0, Qt::AlignTop);
    }
    QLabel* oben = Typo::festeZeile(this, {13, QFont::DemiBold, Qt::white}, {.text = m_d.oben, .durchlassen = false});
    oben->setObjectName(QStringLiteral("befreiung-oben"));
    // At most two lines; the rest is cut with an ellipsis.
    oben->setMaximumHeight(oben->fontMetrics().lineSpacing() * 2 + 2);
    zeile->addWidget(oben, 1, Qt::AlignVCenter);
    auto* schliessen = new BefreiungKopfKnopf(QStringLiteral("close"), m_d.schliessenText, this);
    schliessen->setObjectName(QStringLiteral("aufgabe-schliessen"));
    connect(schliessen, &QToolButton::clicked, this, [this] {
        if (m_d.onSchliessen)
            m_d.onSchliessen();
    });
    zeile->addWidget(schliessen, 0, Qt::AlignTop);
    spalte->addLayout(zeile);

    if (m_d.nummer) {
        auto* balken = new BefreiungBalken(*m_d.nummer, this);
        balken->setObjectName(QStringLiteral("befreiung-balken"));
        spalte->addWidget(balken);
    }
    QLabel* titel =
        Typo::festeZeile(this, {26, QFont::ExtraBold, Qt::white}, {.text = m_d.titel, .durchlassen = false});
    titel->setObjectName(QStringLiteral("befreiung-titel"));
    titel->setAccessibleName(m_d.titel);
    spalte->addWidget(titel);
}

void BefreiungKopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(rect().topLeft(), rect().bottomRight());
    if (m_d.gruen) {
        verlauf.setColorAt(0, QColor(0x14, 0x53, 0x2D));
        verlauf.setColorAt(0.5, QColor(0x15, 0x80, 0x3D));
        verlauf.setColorAt(1, QColor(0x34, 0xD3, 0x99));
    } else {
        verlauf.setColorAt(0, QColor(0x7A, 0x12, 0x40));
        verlauf.setColorAt(0.5, QColor(0xC2, 0x18, 0x5B));
        verlauf.setColorAt(1, QColor(0xE8, 0x5D, 0x97));
    }
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(rect()), 24, 24);
    p.fillPath(pfad, verlauf);
}

BefreiungBalken::BefreiungBalken(int nummer, QWidget* parent) : QWidget(parent), m_nummer(nummer)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BefreiungBalken::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    constexpr int segmente = 6;
    constexpr double luecke = 4;
    const double breite = (width() - luecke * (segmente - 1)) / segmente;
    for (int i = 0; i < segmente; ++i) {
        QColor c(Qt::white);
        c.setAlphaF(i < m_nummer ? 0.95 : 0.30);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(i * (breite + luecke), 0, breite, height()), 3, 3);
    }
}

} // namespace norvana
