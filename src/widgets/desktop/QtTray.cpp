#include "widgets/desktop/QtTray.h"
#include "utils/Fehler.h"

#include <QApplication>
#include <QCursor>
#include <QImageReader>
#include <QMenu>

namespace norvana {

std::unique_ptr<Tray> Tray::standard()
{
    return std::make_unique<QtTray>();
}

QtTray::QtTray() : m_symbol(new QSystemTrayIcon(this)), m_menue(std::make_unique<QMenu>())
{
    connect(m_symbol, &QSystemTrayIcon::activated, this, &QtTray::aktiviert);
}

QtTray::~QtTray()
{
    m_symbol->hide();
}

void QtTray::setIcon(const QString& dateipfad)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        throw Fehler(QStringLiteral("no system tray available"));
    QImageReader leser(dateipfad);
    if (!leser.canRead())
        throw Fehler(QStringLiteral("icon not readable: ") + leser.errorString());
    m_symbol->setIcon(QIcon(dateipfad));
    m_symbol->show();
    // With an icon the application lives on when its last window closes
    // (a dialog closed while the main window sits in the tray).
    QApplication::setQuitOnLastWindowClosed(false);
}

void QtTray::setTooltip(const QString& text)
{
    m_symbol->setToolTip(text);
}

void QtTray::setKontextmenue(const QList<TrayEintrag>& eintraege)
{
    m_menue->clear();
    for (const TrayEintrag& e : eintraege) {
        if (e.istTrenner()) {
            m_menue->addSeparator();
            continue;
        }
        QAction* aktion = m_menue->addAction(e.label);
        aktion->setObjectName(e.key);
        aktion->setEnabled(e.aktiv);
        connect(aktion, &QAction::triggered, this, [this, key = e.key] { emit eintragGeklickt(key); });
    }
    m_symbol->setContextMenu(m_menue.get());
}

void QtTray::kontextmenueZeigen()
{
    // Most systems open the menu themselves on a right click.
    if (!m_menue->isVisible())
        m_menue->popup(QCursor::pos());
}

void QtTray::aktiviert(QSystemTrayIcon::ActivationReason grund)
{
    switch (grund) {
    case QSystemTrayIcon::Trigger:
        emit symbolGedrueckt(Qt::LeftButton);
        break;
    case QSystemTrayIcon::Context:
        emit symbolGedrueckt(Qt::RightButton);
        break;
    case QSystemTrayIcon::MiddleClick:
        emit symbolGedrueckt(Qt::MiddleButton);
        break;
    default:
        break;
    }
}

} // namespace norvana
