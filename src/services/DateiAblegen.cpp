#include "services/DateiAblegen.h"

#include "services/TeilListe.h"
#include "services/platform/BekannteOrdner.h"
#include "services/platform/Ordnerwahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Speicherdialog.h"
#include "utils/DateiAblage.h"
#include "utils/Fehler.h"
#include "utils/OrdnerAblage.h"

#include <QDir>

namespace norvana {

namespace {

QString downloadsOrdner()
{
    const BekannteOrdner& orte = Plattform::hole<BekannteOrdner>();
    QString ordner = orte.downloads();
    if (ordner.isEmpty())
        ordner = orte.dokumente();
    if (ordner.isEmpty())
        throw Fehler(QStringLiteral("FileSystemException: no downloads or documents folder"));
    if (!QDir().mkpath(ordner))
        throw Fehler(QStringLiteral("FileSystemException: cannot create ") + QDir::toNativeSeparators(ordner));
    return ordner;
}

} // namespace

QCoro::Task<std::optional<QString>> dateiAblegen(QByteArray bytes, QString name, bool immerDialog)
{
    const QString sicher = sichererDateiname(name);
    if (!immerDialog) {
        TeilListe liste;
        co_return inOrdnerAblegen(downloadsOrdner(), sicher, bytes, &liste);
    }
    auto dialog = Plattform::hole<Speicherdialog>().speichern(sicher, std::move(bytes), Startordner::downloads);
    const std::optional<QString> pfad = co_await dialog;
    if (!pfad)
        co_return std::nullopt;
    co_return sicher;
}

QCoro::Task<std::unique_ptr<ZielOrdner>> ordnerWaehlen(QString titel, Startordner start)
{
    auto wahl = Plattform::hole<Ordnerwahl>().ordnerWaehlen(std::move(titel), start);
    const QString pfad = co_await wahl;
    if (pfad.isEmpty())
        co_return std::unique_ptr<ZielOrdner>();
    co_return std::unique_ptr<ZielOrdner>(std::make_unique<PfadOrdner>(pfad, TeilListe::standard()));
}

} // namespace norvana
