#include "utils/BildLesen.h"

#include "utils/Hintergrund.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

namespace norvana {

namespace {

void dekodierGrenzeSetzen()
{
    QImageReader::setAllocationLimit(kBildDekodierGrenzeMb);
}

GelesenesBild lesen(QImageReader& leser, QSize hoechstens)
{
    leser.setDecideFormatFromContent(true);
    leser.setAutoTransform(true);
    const QSize roh = leser.size();
    // The scaled size applies before the turn, so the box turns with it.
    const bool quer = leser.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    GelesenesBild ergebnis;
    if (roh.isValid())
        ergebnis.original = quer ? roh.transposed() : roh;
    if (roh.isValid() && !hoechstens.isEmpty()) {
        const QSize box = quer ? hoechstens.transposed() : hoechstens;
        if (roh.width() > box.width() || roh.height() > box.height())
            leser.setScaledSize(roh.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    ergebnis.bild = leser.read();
    if (!ergebnis.bild.isNull() && ergebnis.original.isEmpty())
        ergebnis.original = ergebnis.bild.size();
    return ergebnis;
}

} // namespace

GelesenesBild bildLesen(QIODevice* quelle, QSize hoechstens)
{
    QImageReader leser(quelle);
    return lesen(leser, hoechstens);
}

GelesenesBild bildLesen(const QString& datei, QSize hoechstens)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QImageReader leser(&f);
    return lesen(leser, hoechstens);
}

QCoro::Task<GelesenesBild> bildLesenImHintergrund(QString datei, QSize hoechstens)
{
    auto arbeit = imHintergrund<GelesenesBild>([datei, hoechstens] { return bildLesen(datei, hoechstens); });
    co_return co_await arbeit;
}

// Before any picture is read, in the program and in every test alike.
Q_COREAPP_STARTUP_FUNCTION(dekodierGrenzeSetzen)

} // namespace norvana
