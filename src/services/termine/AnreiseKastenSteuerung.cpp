#include "services/termine/AnreiseKastenSteuerung.h"

#include "services/Dienste.h"
#include "services/standort/Standort.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/AnreiseWege.h"
#include "services/termine/TerminService.h"
#include "utils/Kalendertage.h"

namespace norvana {

AnreiseKastenSteuerung::AnreiseKastenSteuerung(Termin termin, QDateTime jetzt, TerminService* service,
                                               Standort* standort, QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr), m_standort(standort),
      m_termin(std::move(termin)), m_jetzt(std::move(jetzt))
{
    if (const auto it = _gemerkt().constFind(m_termin.schluessel()); it != _gemerkt().constEnd())
        m_art = it.value();
    // An answer in the travel pop-ups changes the stored mode.
    connect(&anreiseBeantwortet(), &BeobachtbareZahl::geaendert, this, [this] {
        if (!abholung())
            lesenLosschicken();
    });
}

QHash<QString, AnreiseArt>& AnreiseKastenSteuerung::_gemerkt()
{
    static QHash<QString, AnreiseArt> gemerkt;
    return gemerkt;
}

TerminService* AnreiseKastenSteuerung::dienst() const
{
    return m_eigenerDienst ? Dienste::vorhanden<TerminService>() : m_service.data();
}

Standort* AnreiseKastenSteuerung::ort() const
{
    return m_standort ? m_standort : Dienste::vorhanden<Standort>();
}

bool AnreiseKastenSteuerung::abholung() const
{
    return m_termin.treffpunktArt == QStringLiteral("abholung");
}

void AnreiseKastenSteuerung::lesenLosschicken()
{
    laufenLassen(lesen(), this, &m_laufend);
}

void AnreiseKastenSteuerung::waehlenLosschicken(AnreiseArt art)
{
    laufenLassen(waehlen(art), this, &m_laufend);
}

void AnreiseKastenSteuerung::rechnenLosschicken()
{
    laufenLassen(rechnen(), this, &m_laufend);
}

void AnreiseKastenSteuerung::setzen(Termin termin, QDateTime jetzt)
{
    const Termin alt = std::exchange(m_termin, std::move(termin));
    m_jetzt = std::move(jetzt);
    const bool anders = alt.treffpunktArt != m_termin.treffpunktArt || alt.treffpunktLat != m_termin.treffpunktLat
                        || alt.treffpunktLon != m_termin.treffpunktLon || alt.terminDate != m_termin.terminDate;
    emit geaendert();
    if (m_weg && anders)
        rechnenLosschicken();
}

QCoro::Task<> AnreiseKastenSteuerung::lesen()
{
    QPointer<AnreiseKastenSteuerung> self(this);
    const qint64 id = m_termin.id;
    QMap<qint64, AnreiseFrage> antwort;
    if (TerminService* d = dienst()) {
        try {
            auto lesen = d->anreiseLesen({id});
            antwort = co_await lesen;
        } catch (...) {
            antwort.clear();
        }
    }
    if (!self)
        co_return;
    const std::optional<AnreiseFrage> frage =
        antwort.contains(id) ? std::optional<AnreiseFrage>(antwort.value(id)) : std::nullopt;
    std::optional<AnreiseArt> art;
    if (frage && frage->nummer)
        for (const AnreiseArt a : {AnreiseArt::oepnv, AnreiseArt::fuss, AnreiseArt::auto_})
            if (a.nummer() == *frage->nummer)
                art = a;
    m_frageOffen = frage ? frage->offen : false;
    if (art)
        m_art = art;
    emit geaendert();
    if (m_art && tageBis(m_jetzt, m_termin.terminDate) == 0) {
        auto rechnen = this->rechnen();
        co_await rechnen;
    }
}

QCoro::Task<> AnreiseKastenSteuerung::waehlen(AnreiseArt art)
{
    if (m_art == art && (m_weg || m_laedt)) {
        // The view's chip forgets it was pressed.
        emit geaendert();
        co_return;
    }
    _gemerkt().insert(m_termin.schluessel(), art);
    const bool offen = m_frageOffen;
    m_art = art;
    m_frageOffen = false;
    emit geaendert();
    if (TerminService* d = dienst())
        laufenLassen(
            [](QPointer<TerminService> d, qint64 id, AnreiseArt art, bool offen,
               std::optional<qint64> teilnehmer) -> QCoro::Task<> {
                try {
                    auto waehlen = d->anreiseWaehlen(id, art, offen, teilnehmer);
                    co_await waehlen;
                } catch (...) {
                    // The route is computed whether the server heard the choice or not.
                }
            }(d, m_termin.id, art, offen, m_termin.participantUserId),
            this, &m_laufend);
    auto rechnen = this->rechnen();
    co_await rechnen;
}

QCoro::Task<> AnreiseKastenSteuerung::rechnen()
{
    if (!m_art)
        co_return;
    QPointer<AnreiseKastenSteuerung> self(this);
    const int lauf = ++m_lauf;
    m_laedt = true;
    m_fehler.reset();
    emit geaendert();
    AnreiseWegErgebnis ergebnis{AnreiseFehler::sonst, std::nullopt};
    try {
        std::optional<GeoPunkt> position;
        if (Standort* o = ort()) {
            auto hier = o->hier();
            position = co_await hier;
        }
        TerminService* d = self ? dienst() : nullptr;
        if (d) {
            auto weg = d->anreiseWeg(m_termin.id, *m_art, position, m_termin.participantUserId);
            ergebnis = co_await weg;
            if (ergebnis.weg)
                ergebnis.weg = ergebnis.weg->mitHier(position);
        }
    } catch (...) {
        ergebnis = AnreiseWegErgebnis{AnreiseFehler::sonst, std::nullopt};
    }
    if (!self || m_lauf != lauf)
        co_return;
    m_laedt = false;
    m_weg = ergebnis.weg;
    m_fehler = ergebnis.fehler;
    m_nichts = !m_weg && !m_fehler;
    emit geaendert();
    AnreiseWege::fuer(m_termin).setzen(m_weg);
}

} // namespace norvana
