#include "services/datenpruefung/DatenPruefungSteuerung.h"

#include "services/Dienste.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "utils/Zeitgeber.h"

#include <QPointer>
#include <algorithm>

namespace norvana {

namespace {

// One of the request's texts, by its key in the reply.
std::optional<QString> anfrageText(const DatenPruefungAnfrage& a, const char* key)
{
    return a.text(QString::fromLatin1(key));
}

} // namespace

DatenPruefungSteuerung::DatenPruefungSteuerung(DatenPruefungAnfrage anfrage, QObject* parent)
    : QObject(parent), m_a(std::move(anfrage))
{
    _felderFuellen(m_a.schritt);
    m_ansicht = m_a.begonnen ? _ansichtFuer(m_a.schritt) : Ansicht::start;
    _uhrStellen(m_a.schritt && m_a.schritt->code ? m_a.schritt->code->wartenSekunden : 0);
    _listeFallsNoetig();
}

DatenPruefungSteuerung::~DatenPruefungSteuerung()
{
    m_zu = true;
}

const DatenPruefungEingabe* DatenPruefungSteuerung::eingabe() const
{
    return m_a.schritt && m_a.schritt->eingabe ? &*m_a.schritt->eingabe : nullptr;
}

std::optional<QString> DatenPruefungSteuerung::eintrag(const char* key) const
{
    return anfrageText(m_a, key);
}

QString DatenPruefungSteuerung::text(const char* key) const
{
    return anfrageText(m_a, key).value_or(QString());
}

void DatenPruefungSteuerung::setWahl(const QString& wert)
{
    if (m_sendet)
        return;
    m_wahl = wert;
    emit geaendert();
}

void DatenPruefungSteuerung::setCodeFeld(const QString& t)
{
    m_codeFeld = t;
    emit geaendert();
    if (t.size() == 6 && !m_sendet) {
        auto pruefen = _codePruefen();
        Q_UNUSED(pruefen);
    }
}

void DatenPruefungSteuerung::_los()
{
    if (m_sendet)
        return;
    m_ansicht = _ansichtFuer(m_a.schritt);
    m_meldung.reset();
    emit neuBauen(false);
    _listeFallsNoetig();
}

void DatenPruefungSteuerung::_nein()
{
    if (m_sendet)
        return;
    _felderFuellen(m_a.schritt);
    m_ansicht = Ansicht::eingabe;
    m_meldung.reset();
    emit neuBauen(false);
    _listeFallsNoetig();
}

void DatenPruefungSteuerung::_zurueck()
{
    if (m_sendet)
        return;
    m_ansicht = Ansicht::frage;
    m_meldung.reset();
    emit neuBauen(false);
}

void DatenPruefungSteuerung::_andere()
{
    if (m_sendet)
        return;
    m_ansicht = Ansicht::eingabe;
    m_meldung.reset();
    m_codeFeld.clear();
    emit neuBauen(false);
    _listeFallsNoetig();
}

void DatenPruefungSteuerung::_zu(DatenPruefungEnde ende)
{
    if (m_zu)
        return;
    m_zu = true;
    if (m_uhr)
        m_uhr->stop();
    emit geschlossen(ende);
}

QCoro::Task<> DatenPruefungSteuerung::_antworten(bool ja)
{
    if (!m_a.schritt || m_sendet || m_zu)
        co_return;
    QPointer<DatenPruefungSteuerung> self(this);
    const DatenPruefungWert wert = ja ? DatenPruefungWert(QString()) : _neuerWert();
    m_sendet = true;
    m_meldung.reset();
    emit geaendert();
    auto senden = Dienste::hole<DatenPruefungService>().antworten(m_a.id, ja, m_a.schritt->id, wert);
    const DatenPruefungErgebnis ergebnis = co_await senden;
    if (self)
        _nach(ergebnis);
}

QCoro::Task<> DatenPruefungSteuerung::_codePruefen()
{
    const QString code = m_codeFeld.trimmed();
    if (!m_a.schritt || m_sendet || m_zu || code.size() != 6)
        co_return;
    QPointer<DatenPruefungSteuerung> self(this);
    m_sendet = true;
    m_meldung.reset();
    emit geaendert();
    auto senden = Dienste::hole<DatenPruefungService>().codePruefen(m_a.id, code, m_a.schritt->id);
    const DatenPruefungErgebnis ergebnis = co_await senden;
    if (self)
        _nach(ergebnis, true);
}

QCoro::Task<> DatenPruefungSteuerung::_codeErneut()
{
    if (!m_a.schritt || m_sendet || m_zu || m_warten >= 1)
        co_return;
    QPointer<DatenPruefungSteuerung> self(this);
    m_sendet = true;
    m_meldung.reset();
    emit geaendert();
    auto senden = Dienste::hole<DatenPruefungService>().codeErneut(m_a.id, m_a.schritt->id);
    const DatenPruefungErgebnis ergebnis = co_await senden;
    if (self)
        _nach(ergebnis, true);
}

void DatenPruefungSteuerung::_nach(const DatenPruefungErgebnis& ergebnis, bool code)
{
    if (m_zu)
        return;
    if (!ergebnis.mitAnfrage) {
        m_sendet = false;
        m_meldung = ergebnis.meldung ? ergebnis.meldung : anfrageText(m_a, "fehler");
        emit geaendert();
        return;
    }
    if (!ergebnis.anfrage || (!ergebnis.anfrage->fertig && !ergebnis.anfrage->schritt)) {
        _zu(DatenPruefungEnde::vorbei);
        return;
    }
    const DatenPruefungAnfrage neu = *ergebnis.anfrage;
    const std::optional<QString> alteId = m_a.schritt ? std::optional<QString>(m_a.schritt->id) : std::nullopt;
    const std::optional<QString> neueId = neu.schritt ? std::optional<QString>(neu.schritt->id) : std::nullopt;
    const bool neueSeite = neu.fertig.has_value() || neueId != alteId;

    m_sendet = false;
    m_a = neu;
    qint64 wartenNeu = 0;
    const auto wartenAusSchritt = [&] {
        if (ergebnis.wartenSekunden)
            return *ergebnis.wartenSekunden;
        if (m_a.schritt && m_a.schritt->code)
            return m_a.schritt->code->wartenSekunden;
        return qint64(0);
    };
    if (m_a.fertig) {
        m_ansicht = Ansicht::fertig;
        m_meldung.reset();
    } else if (!neueSeite) {
        if (ergebnis.ok) {
            m_ansicht = _ansichtFuer(m_a.schritt);
            m_meldung.reset();
            m_codeFeld.clear();
        } else {
            m_meldung = ergebnis.meldung ? ergebnis.meldung : anfrageText(m_a, "fehler");
            if (code)
                m_codeFeld.clear();
            const bool mitCode = m_a.schritt && m_a.schritt->code;
            if (m_ansicht == Ansicht::code && !mitCode)
                m_ansicht = Ansicht::eingabe;
            if (ergebnis.fehler == QStringLiteral("warten") && mitCode)
                m_ansicht = Ansicht::code;
        }
        wartenNeu = wartenAusSchritt();
    } else {
        _felderFuellen(m_a.schritt);
        m_ansicht = _ansichtFuer(m_a.schritt);
        m_meldung.reset();
        wartenNeu = wartenAusSchritt();
    }
    _uhrStellen(wartenNeu);
    emit neuBauen(neueSeite);
    _listeFallsNoetig();
}

DatenPruefungSteuerung::Ansicht DatenPruefungSteuerung::_ansichtFuer(const std::optional<DatenPruefungSchritt>& schritt)
{
    if (!schritt)
        return Ansicht::frage;
    if (schritt->code)
        return Ansicht::code;
    if (schritt->modus == QStringLiteral("eingabe"))
        return Ansicht::eingabe;
    return Ansicht::frage;
}

void DatenPruefungSteuerung::_felderFuellen(const std::optional<DatenPruefungSchritt>& schritt)
{
    const DatenPruefungEingabe* e = schritt && schritt->eingabe ? &*schritt->eingabe : nullptr;
    m_wertFeld = e ? e->wert : QString();
    if (e) {
        for (const DatenPruefungFeld& f : e->felder) {
            if (!m_felder.contains(f.name))
                m_felderReihe.append(f.name);
            m_felder.insert(f.name, f.wert);
        }
    }
    m_wahl = e && !e->wert.isEmpty() ? std::optional<QString>(e->wert) : std::nullopt;
    m_suche.clear();
    m_codeFeld.clear();
    m_liste.reset();
}

DatenPruefungWert DatenPruefungSteuerung::_neuerWert() const
{
    const DatenPruefungEingabe* e = eingabe();
    const QString typ = e ? e->typ : QString();
    if (typ == QStringLiteral("wahl") || typ == QStringLiteral("liste"))
        return DatenPruefungWert(m_wahl.value_or(QString()));
    if (typ == QStringLiteral("adresse")) {
        QList<std::pair<QString, QString>> felder;
        for (const DatenPruefungFeld& f : e->felder)
            felder.append({f.name, m_felder.value(f.name).trimmed()});
        return DatenPruefungWert(felder);
    }
    return DatenPruefungWert(m_wertFeld.trimmed());
}

void DatenPruefungSteuerung::_uhrStellen(qint64 sekunden)
{
    if (m_uhr)
        m_uhr->stop();
    m_warten = sekunden < 1 ? 0 : int(std::min<qint64>(sekunden, 24 * 3600));
    if (m_warten <= 0)
        return;
    if (!m_uhr) {
        m_uhr = new Zeitgeber(this);
        connect(m_uhr, &Zeitgeber::timeout, this, [this] { _tick(); });
    }
    m_uhr->setEinmalig(false);
    m_uhr->start(1000);
}

void DatenPruefungSteuerung::_tick()
{
    m_warten = std::max(0, m_warten - 1);
    if (m_warten == 0 && m_uhr)
        m_uhr->stop();
    emit getickt();
}

void DatenPruefungSteuerung::_listeFallsNoetig()
{
    const DatenPruefungEingabe* e = eingabe();
    if (m_ansicht != Ansicht::eingabe || !e || e->typ != QStringLiteral("liste"))
        return;
    if (!e->liste || !e->optionen.isEmpty() || m_liste || m_listeLaedt)
        return;
    m_listeLaedt = true;
    emit geaendert();
    QPointer<DatenPruefungSteuerung> self(this);
    [](QPointer<DatenPruefungSteuerung> self, QString name) -> QCoro::Task<> {
        auto holen = Dienste::hole<DatenPruefungService>().liste(name);
        std::optional<QList<DatenPruefungWahl>> liste = co_await holen;
        if (!self || self->m_zu)
            co_return;
        self->m_listeLaedt = false;
        self->m_liste = liste.value_or(QList<DatenPruefungWahl>{});
        emit self->neuBauen(false);
    }(self, *e->liste);
}

} // namespace norvana
