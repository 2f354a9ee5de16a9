#include "toolkit/Speicherpflege.h"

#include "services/platform/Plattform.h"
#include "services/platform/Speicherrueckgabe.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>
#include <QPointer>

namespace norvana::speicherpflege {

void bald()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    static QPointer<Zeitgeber> geplant;
    if (!geplant) {
        geplant = new Zeitgeber(app);
        geplant->setEinmalig(true);
        QObject::connect(geplant.data(), &Zeitgeber::timeout, app,
                         [] { Plattform::hole<Speicherrueckgabe>().zurueckgeben(); });
    }
    // Each close starts the wait again: one return after a run of closes.
    geplant->start(ruheMs);
}

void nachEnde(QObject* schwer)
{
    QObject::connect(schwer, &QObject::destroyed, [] { bald(); });
}

} // namespace norvana::speicherpflege
