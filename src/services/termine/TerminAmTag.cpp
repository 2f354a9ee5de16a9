#include "services/termine/TerminAmTag.h"
#include "services/termine/TerminService.h"

#include <QDebug>
#include <exception>

namespace norvana {

QCoro::Task<std::optional<Termin>> terminAmTag(TerminService& dienst, qint64 id, QDateTime tag)
{
    try {
        const QDate datum = tag.date();
        auto laden = dienst.getMyTermine(QStringLiteral("upcoming"), datum, datum);
        const Json antwort = co_await laden;
        const Json* erfolg = json::feld(antwort, "success");
        if (!erfolg || !erfolg->is_boolean() || !erfolg->get<bool>())
            co_return std::nullopt;
        const Json* termine = json::feld(antwort, "termine");
        if (!termine || !termine->is_array())
            co_return std::nullopt;
        for (const Json& t : *termine) {
            if (!t.is_object())
                continue;
            Termin termin = Termin::ausJson(t);
            if (termin.id == id)
                co_return termin;
        }
        co_return std::nullopt;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AnreiseFenster] Termin: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}

} // namespace norvana
