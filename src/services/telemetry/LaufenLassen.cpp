#include "services/telemetry/LaufenLassen.h"

#include "services/telemetry/FehlerWaechter.h"
#include "utils/Fehler.h"

#include <QPointer>

namespace norvana {

namespace {

QCoro::Task<> bewacht(QCoro::Task<> t, MitStapel stapel, QPointer<QObject> halter, int* laufend)
{
    try {
        co_await t;
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        FehlerWaechter::melden(fehler, stapel == MitStapel::ja ? fehlerStapel(fehler) : QStringList(),
                               FehlerWaechter::laufzeit());
    }
    if (halter && laufend)
        --*laufend;
}

} // namespace

void laufenLassen(QCoro::Task<> task, MitStapel stapel)
{
    bewacht(std::move(task), stapel, nullptr, nullptr);
}

void laufenLassen(QCoro::Task<> task, QObject* halter, int* laufend)
{
    ++*laufend;
    bewacht(std::move(task), MitStapel::nein, halter, laufend);
}

} // namespace norvana
