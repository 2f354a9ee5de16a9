#include "services/termine/UnterwegsIchSteuerung.h"

#include "services/Dienste.h"
#include "services/standort/WegTeilen.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/TerminService.h"
#include "services/termine/TerminTeile.h"

namespace norvana {

namespace {

bool uiGleich(const UnterwegsIch& a, const UnterwegsIch& b)
{
    return a.antwort == b.antwort && a.freigabe == b.freigabe && a.laeuft == b.laeuft;
}

} // namespace

UnterwegsIchSteuerung::UnterwegsIchSteuerung(TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr)
{
}

TerminService* UnterwegsIchSteuerung::dienst() const
{
    return m_eigenerDienst ? &Dienste::hole<TerminService>() : m_service.data();
}

void UnterwegsIchSteuerung::setzen(const QString& schluessel, UnterwegsIchStand stand)
{
    m_staende.insert(schluessel, std::move(stand));
    emit geaendert(schluessel);
}

std::optional<UnterwegsIch> UnterwegsIchSteuerung::ich(const Termin& termin) const
{
    const std::optional<UnterwegsIch>& server = termin.unterwegsIch;
    const UnterwegsIchStand s = stand(termin.schluessel());
    if (!s.gemerkt)
        return server;
    if (server && uiGleich(*server, *s.gemerkt))
        return server;
    if (!s.gemerktBis || terminJetzt() > *s.gemerktBis)
        return server;
    return s.gemerkt;
}

UnterwegsIch UnterwegsIchSteuerung::basis(const Termin& termin) const
{
    return ich(termin).value_or(UnterwegsIch{});
}

void UnterwegsIchSteuerung::merken(const QString& schluessel, UnterwegsIch gemerkt)
{
    UnterwegsIchStand s = stand(schluessel);
    s.gemerkt = std::move(gemerkt);
    s.gemerktBis = terminJetzt().addSecs(merkenSekunden);
    setzen(schluessel, s);
}

void UnterwegsIchSteuerung::nochmalFragen(const QString& schluessel)
{
    UnterwegsIchStand s = stand(schluessel);
    s.nochmal = true;
    setzen(schluessel, s);
}

void UnterwegsIchSteuerung::losschicken(QCoro::Task<> aktion)
{
    laufenLassen(std::move(aktion), this, &m_laufend);
}

template <typename Aktion>
QCoro::Task<> UnterwegsIchSteuerung::tun(QString schluessel, Aktion aktion)
{
    UnterwegsIchStand s = stand(schluessel);
    if (s.beschaeftigt)
        co_return;
    QPointer<UnterwegsIchSteuerung> self(this);
    s.beschaeftigt = true;
    s.nichtGesendet = false;
    setzen(schluessel, s);
    try {
        auto lauf = aktion();
        co_await lauf;
    } catch (...) {
        if (self) {
            UnterwegsIchStand nachher = stand(schluessel);
            nachher.beschaeftigt = false;
            setzen(schluessel, nachher);
        }
        throw;
    }
    if (!self)
        co_return;
    UnterwegsIchStand nachher = stand(schluessel);
    nachher.beschaeftigt = false;
    setzen(schluessel, nachher);
}

QCoro::Task<> UnterwegsIchSteuerung::ja(Termin termin)
{
    QPointer<UnterwegsIchSteuerung> self(this);
    const QString k = termin.schluessel();
    auto lauf = tun(k, [self, termin, k]() -> QCoro::Task<> {
        TerminService* d = self ? self->dienst() : nullptr;
        if (!d)
            co_return;
        bool ok = false;
        try {
            auto starten = d->unterwegsIchStarten(termin.id, false, termin.participantUserId);
            ok = co_await starten;
        } catch (...) {
            ok = false;
        }
        if (!self)
            co_return;
        UnterwegsIchStand s = self->stand(k);
        if (ok) {
            s.nochmal = false;
            s.gemerkt = self->basis(termin).mit(true, QStringLiteral("unterwegs"), false, false);
            s.gemerktBis = terminJetzt().addSecs(merkenSekunden);
        } else {
            s.nichtGesendet = true;
        }
        self->setzen(k, s);
    });
    co_await lauf;
}

QCoro::Task<> UnterwegsIchSteuerung::antworten(Termin termin, int nummer)
{
    QPointer<UnterwegsIchSteuerung> self(this);
    const QString k = termin.schluessel();
    auto lauf = tun(k, [self, termin, k, nummer]() -> QCoro::Task<> {
        if (Dienste::hole<WegTeilen>().laeuftFuer(k)) {
            auto beenden = Dienste::hole<WegTeilen>().beenden();
            co_await beenden;
        }
        TerminService* d = self ? self->dienst() : nullptr;
        if (!d)
            co_return;
        bool ok = false;
        try {
            auto senden = d->unterwegsIchAntworten(termin.id, nummer, termin.participantUserId);
            ok = co_await senden;
        } catch (...) {
            ok = false;
        }
        if (!self)
            co_return;
        UnterwegsIchStand s = self->stand(k);
        if (ok) {
            s.nochmal = false;
            const QString antwort = nummer == 2 ? QStringLiteral("spaeter") : QStringLiteral("kommt_nicht");
            s.gemerkt = self->basis(termin).mit(false, antwort, false);
            s.gemerktBis = terminJetzt().addSecs(merkenSekunden);
        } else {
            s.nichtGesendet = true;
        }
        self->setzen(k, s);
    });
    co_await lauf;
}

QCoro::Task<> UnterwegsIchSteuerung::stoppen(Termin termin)
{
    QPointer<UnterwegsIchSteuerung> self(this);
    const QString k = termin.schluessel();
    auto lauf = tun(k, [self, termin, k]() -> QCoro::Task<> {
        auto beenden = Dienste::hole<WegTeilen>().beenden();
        co_await beenden;
        if (self)
            self->merken(k, self->basis(termin).mit(false));
    });
    co_await lauf;
}

} // namespace norvana
