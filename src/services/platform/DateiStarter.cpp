#include "services/platform/DateiStarter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace norvana {

namespace {

class SystemStarter final : public DateiStarter
{
protected:
    bool starten(const QString& pfad) override
    {
        // QDesktopServices needs the GUI side of the application.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
    }
};

bool dokumentEndung(const QString& name)
{
    static const QStringList erlaubt{
        QStringLiteral("pdf"), QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("webp"), QStringLiteral("txt"),
        QStringLiteral("csv"), QStringLiteral("rtf"),  QStringLiteral("odt"),  QStringLiteral("ods"),
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),  QStringLiteral("xlsx")};
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt >= 0 && erlaubt.contains(name.mid(punkt + 1).toLower());
}

} // namespace

bool DateiStarter::zulaessig(const QString& pfad, const QString& anzeigename)
{
    return dokumentEndung(anzeigename) && dokumentEndung(QFileInfo(pfad).fileName());
}

bool DateiStarter::oeffnen(const QString& pfad, const QString& anzeigename)
{
    return zulaessig(pfad, anzeigename) && starten(pfad);
}

std::unique_ptr<DateiStarter> DateiStarter::standard()
{
    return std::make_unique<SystemStarter>();
}

} // namespace norvana
