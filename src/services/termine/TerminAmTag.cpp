#include "services/termine/TerminAmTag.h"
#include "services/termine/TerminService.h"

#include <QDebug>
#include <exception>

namespace norvana {

QCoro::Task<std::optional<Termin>> terminAmTag(TerminService& dienst, qint64 id, QDateTime tag)
{
    try {
        const QDate datum = tag.date();
        auto laden = dienst.termineLaden(QStringLiteral("upcoming"), datum, datum);
        const ApiErgebnis<MeineTermine> antwort = co_await laden;
        if (!antwort)
            co_return std::nullopt;
        for (const Termin& termin : antwort->termine)
            if (termin.id == id)
                co_return termin;
        co_return std::nullopt;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AnreiseFenster] Termin: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}

} // namespace norvana
