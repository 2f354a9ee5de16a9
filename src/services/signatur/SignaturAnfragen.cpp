#include "services/signatur/SignaturAnfragen.h"

#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/signatur/SignaturVorgang.h"

#include <QPointer>

namespace norvana {

SignaturAnfragen::SignaturAnfragen(ApiService* api, std::optional<qint64> gewuenscht, bool schonGelesen,
                                   QObject* parent)
    : QObject(parent), m_api(api), m_gewuenscht(gewuenscht), m_schonGelesen(schonGelesen)
{
}

SignaturVorgang* SignaturAnfragen::vorgang(qint64 id, std::optional<qint64> seitenZuLesen) const
{
    return new SignaturVorgang(m_api, id, seitenZuLesen);
}

QCoro::Task<> SignaturAnfragen::laden()
{
    QPointer<SignaturAnfragen> self(this);
    m_laedt = true;
    emit geaendert();
    auto t = m_api->werkzeuge().signaturListe();
    SignaturListe liste = co_await t;
    if (!self)
        co_return;
    m_fehlgeschlagen = !liste.erfolg;
    m_fehlerText = liste.meldung && !liste.meldung->isEmpty() ? liste.meldung : std::nullopt;
    m_anfragen = liste.erfolg ? std::move(liste.anfragen) : QList<SignaturAnfrage>();
    m_laedt = false;
    emit geaendert();
    if (!m_gewuenscht || std::exchange(m_gesucht, true))
        co_return;
    for (const SignaturAnfrage& a : std::as_const(m_anfragen)) {
        if (a.id == m_gewuenscht && a.status == QLatin1String("offen")) {
            emit oeffnen({a, m_schonGelesen || a.vorabGelesen});
            break;
        }
    }
}

} // namespace norvana
