#include "services/karte/TerminKarteSteuerung.h"

#include "services/Dienste.h"
#include "services/karte/KarteDienst.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"

#include <QPointer>

namespace norvana {

QList<GeoPunkt> TerminKarteSteuerung::Bild::punkte() const
{
    QList<GeoPunkt> alle;
    if (treffpunkt)
        alle.append(*treffpunkt);
    if (ort)
        alle.append(*ort);
    return alle;
}

TerminKarteSteuerung::TerminKarteSteuerung(Termin termin, bool dunkel, QObject* parent)
    : QObject(parent), m_termin(std::move(termin)), m_dunkel(dunkel)
{
}

bool TerminKarteSteuerung::gleicherOrt(const Termin& a, const Termin& b)
{
    return a.id == b.id && a.location == b.location && a.treffpunktArt == b.treffpunktArt
           && a.treffpunktLat == b.treffpunktLat && a.treffpunktLon == b.treffpunktLon;
}

void TerminKarteSteuerung::setTermin(const Termin& termin)
{
    const bool neuLaden = !gleicherOrt(m_termin, termin);
    m_termin = termin;
    if (neuLaden)
        laden();
    else
        emit geaendert();
}

void TerminKarteSteuerung::setDunkel(bool dunkel)
{
    if (dunkel == m_dunkel)
        return;
    m_dunkel = dunkel;
    laden();
}

void TerminKarteSteuerung::laden()
{
    auto t = _laden();
}

TerminKarteSteuerung::Zustand TerminKarteSteuerung::zustand() const
{
    if (m_bild)
        return Zustand::gezeigt;
    return m_fertig ? Zustand::verborgen : Zustand::laedt;
}

QCoro::Task<> TerminKarteSteuerung::_laden()
{
    QPointer<TerminKarteSteuerung> self(this);
    const int nummer = ++m_ladeNummer;
    const Termin termin = m_termin;
    KarteDienst& dienst = Dienste::hole<KarteDienst>();
    QPointer<KarteDienst> d(&dienst);
    try {
        auto quelleHolen = dienst.kachelQuelle();
        auto stilHolen = dienst.thema(m_dunkel);
        std::optional<GeoPunkt> ort;
        std::optional<GeoPunkt> treffpunkt;
        if (termin.treffpunktLat && termin.treffpunktLon)
            treffpunkt = GeoPunkt{*termin.treffpunktLat, *termin.treffpunktLon};
        if (!termin.location.trimmed().isEmpty()) {
            auto ortHolen = dienst.adresse(termin.location);
            ort = co_await ortHolen;
        }
        // Meeting at the place itself: one pin, the meeting point.
        if (termin.treffpunktArt == QLatin1String("termin_ort")) {
            if (!treffpunkt)
                treffpunkt = ort;
            ort.reset();
        }
        std::shared_ptr<PmtilesArchiv> quelle = co_await quelleHolen;
        if (!self || !d)
            co_return;
        if ((!treffpunkt && !ort) || !quelle) {
            if (nummer != m_ladeNummer)
                co_return;
            m_bild.reset();
            m_fertig = true;
            emit geaendert();
            emit geladen(false);
            co_return;
        }
        std::shared_ptr<const KartenStil> stil = co_await stilHolen;
        if (!self || !d)
            co_return;
        std::optional<QList<GeoPunkt>> route;
        if (treffpunkt && ort) {
            const std::optional<qint64> meter = entfernungMeter(*treffpunkt, *ort);
            if (!meter || *meter > 150) {
                auto routeHolen = d->route(*treffpunkt, *ort);
                route = co_await routeHolen;
            }
        }
        if (!self || nummer != m_ladeNummer)
            co_return;
        m_bild = Bild{std::move(stil), std::move(quelle), treffpunkt, ort, std::move(route)};
        m_fertig = true;
        emit geaendert();
        emit geladen(true);
    } catch (...) {
        // Only the style can fail: the box (or the earlier map) stays, nobody is told.
    }
}

} // namespace norvana
