#include "toolkit/AppBar.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "toolkit/Zurueckwache.h"
#include "utils/AppColorsX.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace norvana {

AppBar::AppBar(const QString& titel, QWidget* parent) : QWidget(parent), m_titel(new QLabel(titel, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(64);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setAlignment(Qt::AlignCenter);
    Typo::anwenden(m_titel, TextStil::titleLarge().mitFarbe(&AppColors::appBarForeground));
}

void AppBar::setTitel(const QString& titel)
{
    m_titel->setText(titel);
}

IconKnopf* AppBar::setZurueck(bool ja, const QString& tooltip)
{
    if (ja && !m_zurueck) {
        m_zurueck = new IconKnopf(QStringLiteral("arrow_back"), tooltip, this);
        m_zurueck->setObjectName(QStringLiteral("appbar-zurueck"));
        if (tooltip.isEmpty())
            m_zurueck->setAccessibleName(AppLocalizations::get(this).qtZurueck());
        m_zurueck->setAufLeiste(true);
        Tastatur::alsWegZurueck(m_zurueck);
        connect(m_zurueck, &IconKnopf::clicked, this, [this] {
            if (Zurueckwache::gesperrtFuer(this))
                return;
            emit zurueck();
            Navigator::schliessen(this);
        });
        m_zurueck->show();
    } else if (!ja && m_zurueck) {
        m_zurueck->deleteLater();
        m_zurueck = nullptr;
    }
    anordnen();
    return m_zurueck;
}

IconKnopf* AppBar::addAktion(const QString& icon, const QString& tooltip, const QString& schluessel)
{
    auto* k = new IconKnopf(icon, tooltip, this);
    k->setObjectName(schluessel);
    k->setAufLeiste(true);
    k->show();
    m_aktionen << k;
    anordnen();
    return k;
}

void AppBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), AppColorsX::colors(this).appBarBackground);
}

void AppBar::resizeEvent(QResizeEvent*)
{
    anordnen();
}

bool AppBar::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutDirectionChange)
        anordnen();
    if (e->type() == QEvent::LanguageChange && m_zurueck && m_zurueck->toolTip().isEmpty())
        m_zurueck->setAccessibleName(AppLocalizations::get(this).qtZurueck());
    return QWidget::event(e);
}

void AppBar::anordnen()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int y = (height() - 40) / 2;
    auto setze = [&](QWidget* w, int x) { w->setGeometry(rtl ? width() - x - 40 : x, y, 40, 40); };
    int links = 4;
    if (m_zurueck) {
        setze(m_zurueck, links);
        links += 44;
    }
    int rechts = 4;
    for (auto it = m_aktionen.crbegin(); it != m_aktionen.crend(); ++it) {
        setze(*it, width() - rechts - 40);
        rechts += 44;
    }
    const int rand = std::max(std::max(links, rechts), 16);
    m_titel->setGeometry(rand, 0, std::max(0, width() - 2 * rand), height());
}

} // namespace norvana
