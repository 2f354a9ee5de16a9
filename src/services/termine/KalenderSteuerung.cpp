#include "services/termine/KalenderSteuerung.h"

#include "services/anfrage/ErgoTerminKalender.h"
#include "services/background/HintergrundPause.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/AlleinAntwortSteuerung.h"
#include "services/termine/AlleinFrageBeantwortet.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/TerminService.h"
#include "services/termine/TreffpunktSteuerung.h"
#include "services/termine/UnterwegsIchSteuerung.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"
#include "utils/Kalendertage.h"
#include "services/termine/TerminTeile.h"

#include <QDebug>
#include <algorithm>
#include <chrono>

namespace norvana {

void TerminListe::setzen(QList<Termin> werte)
{
    m_werte = std::move(werte);
    emit geaendert();
}

KalenderSteuerung::KalenderSteuerung(TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_liste(new TerminListe(this)), m_pause(new HintergrundPause(this)),
      m_allein(new AlleinAntwortSteuerung(service, this)), m_unterwegs(new UnterwegsIchSteuerung(service, this)),
      m_treffpunkt(new TreffpunktSteuerung(service, this))
{
    m_allein->setFertig([this](const Termin&) -> QCoro::Task<> {
        losschicken(_loadTermineSilent());
        co_return;
    });
    connect(m_treffpunkt, &TreffpunktSteuerung::beantwortet, this, [this](const QString&, bool ok) {
        if (ok && !m_disposed)
            losschicken(_loadTermineSilent());
    });
}

int KalenderSteuerung::laufend() const
{
    return m_laufend + m_allein->laufend() + m_unterwegs->laufend() + m_treffpunkt->laufend();
}

KalenderSteuerung::~KalenderSteuerung()
{
    dispose();
}

const QList<Termin>& KalenderSteuerung::termine() const
{
    static const QList<Termin> leer;
    return m_liste ? m_liste->werte() : leer;
}

void KalenderSteuerung::starten()
{
    if (m_gestartet || m_disposed)
        return;
    m_gestartet = true;
    losschicken(_loadTermine());
    const auto still = [this] { losschicken(_loadTermineSilent()); };
    for (BeobachtbareZahl* zahl : {&alleinFrageBeantwortet(), &anreiseBeantwortet(), &ergoTerminBeantwortet()})
        m_hoerer << connect(zahl, &BeobachtbareZahl::geaendert, this, still);
    using std::chrono::milliseconds;
    m_pause->taktSetzen(QStringLiteral("termine"), milliseconds(m_terminTakt), still);
    m_pause->taktSetzen(QStringLiteral("uhr"), milliseconds(uhrMs), [this] {
        emit uhrTick();
        _taktAnpassen();
    });
}

void KalenderSteuerung::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    for (const QMetaObject::Connection& c : std::as_const(m_hoerer))
        disconnect(c);
    m_hoerer.clear();
    m_pause->dispose();
    if (m_liste) {
        // A page still following the list keeps what it shows.
        m_liste->deleteLater();
        m_liste = nullptr;
    }
}

void KalenderSteuerung::filterWaehlen(const QString& filter)
{
    if (filter == m_filter || m_disposed)
        return;
    m_filter = filter;
    m_auswahl.reset();
    emit geaendert();
    losschicken(_loadTermine());
}

void KalenderSteuerung::waehlen(const QString& schluessel)
{
    m_auswahl = schluessel;
    emit geaendert();
}

void KalenderSteuerung::losschicken(QCoro::Task<> task)
{
    laufenLassen(std::move(task), this, &m_laufend);
}

QCoro::Task<ApiErgebnis<MeineTermine>> KalenderSteuerung::_holen()
{
    if (!m_service)
        throw Fehler(QStringLiteral("no appointment client"));
    if (m_filter == QLatin1String("past")) {
        auto anfrage = m_service->termineLaden(QStringLiteral("past"));
        co_return co_await anfrage;
    }
    // Two years from today's midnight, as instants; the server reads dates.
    const QDateTime von(terminJetzt().date(), QTime(0, 0));
    const QDateTime bis = von.addSecs(qint64(730) * 24 * 3600);
    auto anfrage = m_service->termineLaden(QStringLiteral("upcoming"), von.date(), bis.date());
    co_return co_await anfrage;
}

QList<Termin> KalenderSteuerung::_lesen(const Json& antwort, const QString& filter)
{
    const std::optional<MeineTermine> liste = MeineTermine::ausJson(antwort);
    if (!liste)
        throw FormatFehler(QStringLiteral("termine is no list"));
    return _geordnet(*liste, filter);
}

QList<Termin> KalenderSteuerung::_geordnet(const MeineTermine& liste, const QString& filter)
{
    if (liste.unlesbar > 0)
        throw FormatFehler(QStringLiteral("%1 appointments do not read").arg(liste.unlesbar));
    QList<Termin> termine = liste.termine;
    if (filter == QLatin1String("past"))
        std::reverse(termine.begin(), termine.end());
    return termine;
}

void KalenderSteuerung::laedtSetzen(bool laedt)
{
    if (m_laedt == laedt)
        return;
    m_laedt = laedt;
    emit geaendert();
}

QCoro::Task<> KalenderSteuerung::_loadTermine()
{
    if (m_disposed)
        co_return;
    QPointer<KalenderSteuerung> self(this);
    laedtSetzen(true);
    const QString filter = m_filter;
    try {
        auto holen = _holen();
        const ApiErgebnis<MeineTermine> antwort = co_await holen;
        if (self && !m_disposed) {
            // A failed reply is a failed load: the list on screen stays.
            if (!antwort)
                throw Fehler(antwort.meldung().isEmpty() ? QStringLiteral("no appointment list") : antwort.meldung());
            m_liste->setzen(_geordnet(*antwort, filter));
            _taktAnpassen();
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[MemberTermine] Error loading termine: ")
                                  + fehlerText(std::current_exception());
    }
    if (self && !m_disposed)
        laedtSetzen(false);
}

QCoro::Task<> KalenderSteuerung::_loadTermineSilent()
{
    if (m_disposed)
        co_return;
    QPointer<KalenderSteuerung> self(this);
    const QString filter = m_filter;
    try {
        auto holen = _holen();
        const ApiErgebnis<MeineTermine> antwort = co_await holen;
        if (!self || m_disposed || !antwort)
            co_return;
        m_liste->setzen(_geordnet(*antwort, filter));
        _taktAnpassen();
        emit geaendert();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[MemberTermine] Silent poll error: ")
                                  + fehlerText(std::current_exception());
    }
}

void KalenderSteuerung::antworten(Termin termin, QString response, std::optional<QString> reason)
{
    if (m_disposed)
        return;
    losschicken(_antworten(std::move(termin), std::move(response), std::move(reason)));
}

QCoro::Task<> KalenderSteuerung::_antworten(Termin termin, QString response, std::optional<QString> reason)
{
    QPointer<KalenderSteuerung> self(this);
    TerminAntwortStand stand;
    try {
        auto senden = antwortSenden(m_service, std::move(termin), response, std::move(reason));
        stand = co_await senden;
    } catch (...) {
        stand = {false, fehlerText(std::current_exception())};
    }
    if (!self || m_disposed)
        co_return;
    emit beantwortet(response, stand.erfolg, stand.meldung);
    if (stand.erfolg)
        losschicken(_loadTermineSilent());
}

void KalenderSteuerung::kartenAntwort(Termin termin, QString response)
{
    if (m_disposed)
        return;
    losschicken(_kartenAntwort(std::move(termin), std::move(response)));
}

void KalenderSteuerung::verschiebenAnfragen(Termin termin)
{
    if (m_disposed)
        return;
    losschicken(_verschiebenAnfragen(std::move(termin)));
}

QCoro::Task<bool> KalenderSteuerung::_ergoZuerst(Termin termin, bool ja)
{
    if (!m_ergo)
        co_return false;
    QPointer<KalenderSteuerung> self(this);
    auto ergo = m_ergo(termin, ja);
    const bool erledigt = co_await ergo;
    // Gone meanwhile: nothing more to send.
    if (!self || m_disposed)
        co_return true;
    if (erledigt)
        losschicken(_loadTermineSilent());
    co_return erledigt;
}

QCoro::Task<> KalenderSteuerung::_kartenAntwort(Termin termin, QString response)
{
    QPointer<KalenderSteuerung> self(this);
    auto ergo = _ergoZuerst(termin, response == QLatin1String("confirmed"));
    const bool erledigt = co_await ergo;
    if (erledigt || !self)
        co_return;
    auto senden = _antworten(std::move(termin), std::move(response), std::nullopt);
    co_await senden;
}

QCoro::Task<> KalenderSteuerung::_verschiebenAnfragen(Termin termin)
{
    QPointer<KalenderSteuerung> self(this);
    auto ergo = _ergoZuerst(termin, false);
    const bool erledigt = co_await ergo;
    if (erledigt || !self)
        co_return;
    emit grundGefragt(termin);
}

QCoro::Task<TerminAntwortStand> KalenderSteuerung::antwortSenden(TerminService* service, Termin termin,
                                                                 QString response, std::optional<QString> reason)
{
    if (!service)
        throw Fehler(QStringLiteral("no appointment client"));
    auto senden = service->respondToTermin(termin.id, response, reason, termin.participantUserId);
    const ApiErgebnis<Erledigt> antwort = co_await senden;
    co_return TerminAntwortStand{antwort.ok(), antwort.meldung()};
}

qint64 KalenderSteuerung::taktFuer(const QList<Termin>& termine, const QDateTime& jetzt)
{
    for (const Termin& t : termine)
        if (t.unterwegs)
            return taktUnterwegsMs;
    for (const Termin& t : termine) {
        if (!t.brauchtMich || t.status != QLatin1String("scheduled") || !(jetzt < t.terminEndTime()))
            continue;
        const QDateTime treffen = t.treffenUm().value_or(t.terminDate);
        if (jetzt.secsTo(treffen) <= 3 * 3600)
            return taktNahMs;
    }
    return taktRuhigMs;
}

void KalenderSteuerung::_taktAnpassen()
{
    if (m_disposed || !m_liste)
        return;
    const qint64 neu = taktFuer(m_liste->werte(), terminJetzt());
    if (neu == m_terminTakt)
        return;
    m_terminTakt = neu;
    m_pause->taktSetzen(QStringLiteral("termine"), std::chrono::milliseconds(neu),
                        [this] { losschicken(_loadTermineSilent()); });
}

std::optional<Termin> KalenderSteuerung::_grosserTermin(const QList<Termin>& termine, const QString& filter,
                                                        const QDateTime& jetzt)
{
    if (filter != QLatin1String("upcoming"))
        return std::nullopt;
    for (const Termin& t : termine)
        if (tageBis(jetzt, t.terminDate) == 0 && jetzt < t.terminEndTime())
            return t;
    return std::nullopt;
}

bool KalenderSteuerung::_antwortOffen(const Termin& termin, const QDateTime& jetzt)
{
    return terminOffen(termin, jetzt) && (!termin.response || *termin.response == QLatin1String("pending"));
}

std::optional<Termin> KalenderSteuerung::_offenerTermin(const QDateTime& jetzt) const
{
    if (m_laedt)
        return std::nullopt;
    const QList<Termin>& liste = termine();
    if (m_auswahl)
        for (const Termin& t : liste)
            if (t.schluessel() == *m_auswahl)
                return t;
    if (std::optional<Termin> gross = _grosserTermin(liste, m_filter, jetzt))
        return gross;
    if (liste.isEmpty())
        return std::nullopt;
    return liste.first();
}

} // namespace norvana
