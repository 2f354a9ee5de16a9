#include "services/vollmacht/KkVollmachtSteuerung.h"

#include "services/vollmacht/KkVollmachtAutosave.h"

#include <QPointer>

namespace norvana {

KkVollmachtSteuerung::KkVollmachtSteuerung(ApiService* api, KkVollmachtAnfrage anfrage, UhrFn uhr, QObject* parent)
    : QObject(parent), m_a(std::move(anfrage)), m_uhr(std::move(uhr))
{
    if (!m_uhr)
        m_uhr = [] { return QDateTime::currentDateTime(); };
    m_w = KkAntworten::aus(m_a);
    m_start = kkWeiterBei(m_a, jetzt());
    m_schritt = m_start.schritt;
    m_teil = m_start.teil;
    m_schritte = kkSchritteFuer(m_a.sprache);
    // Its own heap object: it outlives this state to send what is left.
    m_autosave = new KkVollmachtAutosave(api, m_a, m_uhr);
    connect(m_autosave, &KkVollmachtAutosave::gesichert, this, &KkVollmachtSteuerung::gesichert);
    connect(m_autosave, &KkVollmachtAutosave::nichtGespeichert, this, [this] {
        if (m_gestoppt)
            return;
        m_hinweis = Hinweis::nichtGespeichert;
        emit geaendert();
    });
}

KkVollmachtSteuerung::~KkVollmachtSteuerung()
{
    if (m_autosave) {
        disconnect(m_autosave, nullptr, this, nullptr);
        m_autosave->abgeben();
    }
}

void KkVollmachtSteuerung::gesichert(const KkVollmachtAnfrage& a)
{
    m_a = a;
    if (m_hinweis != Hinweis::keiner) {
        m_hinweis = Hinweis::keiner;
        emit geaendert();
    }
}

void KkVollmachtSteuerung::setZurZusammenfassung(bool ja)
{
    m_zurZusammenfassung = ja;
}

KkStelle KkVollmachtSteuerung::stelleJetzt() const
{
    KkAntworten w = m_w;
    w.bis = m_w.bisWert(jetzt());
    return kkErsteOffeneStelle(w, jetzt());
}

double KkVollmachtSteuerung::fortschritt() const
{
    const qsizetype i = m_schritte.indexOf(m_schritt);
    return m_schritte.isEmpty() ? 0.0 : double(i + 1) / double(m_schritte.size());
}

bool KkVollmachtSteuerung::zurueckSichtbar() const
{
    return kkSchrittNummer(m_schritt) <= 5 && !(m_schritt == KkSchritt::daten && m_teil == 0);
}

bool KkVollmachtSteuerung::weiterErlaubt() const
{
    switch (m_schritt) {
    case KkSchritt::daten:
        return m_w.datenOk && (*m_w.datenOk || !m_w.korrektur.trimmed().isEmpty());
    case KkSchritt::bevollmaechtigter:
        return true;
    case KkSchritt::bereiche: {
        const KkBereich b = m_teil == 0 ? KkBereich::kv : m_teil == 1 ? KkBereich::beitraege : KkBereich::pflege;
        if (!m_w.wahl(b))
            return false;
        return m_teil != 2 || kkBereicheGueltig(m_w.kv, m_w.beitraege, m_w.pflege);
    }
    case KkSchritt::postUndDauer:
        switch (m_teil) {
        case 0:
            return m_w.post.has_value();
        case 1:
            return m_w.widerrufAlt.has_value();
        case 2:
            return m_w.beginn && !beginnFehler();
        case 3:
            return m_w.ende && !endeFehler();
        default:
            return m_w.nurLebzeit.has_value();
        }
    case KkSchritt::warumDeutsch:
        return true;
    case KkSchritt::zusammenfassung:
    case KkSchritt::lesen:
    case KkSchritt::unterschreiben:
        return m_aktionen.contains(m_schritt);
    }
    return false;
}

KkVollmachtSteuerung::Hauptknopf KkVollmachtSteuerung::hauptknopf() const
{
    switch (m_schritt) {
    case KkSchritt::bevollmaechtigter:
        return Hauptknopf::verstanden;
    case KkSchritt::zusammenfassung:
        return Hauptknopf::erstellen;
    case KkSchritt::lesen:
        return Hauptknopf::gelesen;
    case KkSchritt::unterschreiben:
        return Hauptknopf::unterschreiben;
    default:
        return Hauptknopf::weiter;
    }
}

void KkVollmachtSteuerung::setzeAktion(KkSchritt schritt, Aktion aktion)
{
    if (aktion)
        m_aktionen.insert(schritt, std::move(aktion));
    else
        m_aktionen.remove(schritt);
    emit geaendert();
}

void KkVollmachtSteuerung::waehle(const std::function<void(KkAntworten&)>& aenderung)
{
    if (aenderung)
        aenderung(m_w);
    emit geaendert();
    if (m_autosave)
        m_autosave->gewaehlt(m_w);
}

void KkVollmachtSteuerung::korrekturGetippt(const QString& text)
{
    m_w.korrektur = text;
    emit geaendert();
    if (m_autosave)
        m_autosave->getippt(m_w);
}

void KkVollmachtSteuerung::telefonGetippt(const QString& text)
{
    m_w.telefon = text;
    emit geaendert();
    if (m_autosave)
        m_autosave->getippt(m_w);
}

void KkVollmachtSteuerung::gehe(KkSchritt schritt, int teil)
{
    m_schritt = schritt;
    m_teil = std::clamp(teil, 0, kkLetzterTeil(schritt));
    emit geaendert();
}

void KkVollmachtSteuerung::naechster()
{
    if (m_teil < kkLetzterTeil(m_schritt)) {
        gehe(m_schritt, m_teil + 1);
        return;
    }
    if (m_zurZusammenfassung && kkSchrittNummer(m_schritt) <= 5) {
        m_zurZusammenfassung = false;
        gehe(KkSchritt::zusammenfassung, 0);
        return;
    }
    const qsizetype i = m_schritte.indexOf(m_schritt);
    if (i >= 0 && i + 1 < m_schritte.size())
        gehe(m_schritte[i + 1], 0);
}

bool KkVollmachtSteuerung::zurueck()
{
    if (m_teil >= 1) {
        gehe(m_schritt, m_teil - 1);
        return true;
    }
    const qsizetype i = m_schritte.indexOf(m_schritt);
    if (i > 0 && kkSchrittNummer(m_schritt) < 6) {
        const KkSchritt vorher = m_schritte[i - 1];
        gehe(vorher, kkLetzterTeil(vorher));
        return true;
    }
    return false;
}

QCoro::Task<bool> KkVollmachtSteuerung::sichernVorWeiter()
{
    QPointer<KkVollmachtSteuerung> self(this);
    if (!m_autosave)
        co_return false;
    m_autosave->tippenAbbrechen();
    if (m_autosave->allesGespeichert())
        co_return true;
    QPointer<KkVollmachtAutosave> autosave(m_autosave);
    m_beschaeftigt = true;
    emit geaendert();
    auto t = autosave->sichern();
    const bool ok = co_await t;
    if (!self)
        co_return false;
    m_beschaeftigt = false;
    if (!ok)
        m_hinweis = Hinweis::fehler;
    emit geaendert();
    co_return ok;
}

QCoro::Task<> KkVollmachtSteuerung::weiter()
{
    if (!weiterAktiv())
        co_return;
    QPointer<KkVollmachtSteuerung> self(this);
    const KkSchritt schritt = m_schritt;
    bool ok = false;
    switch (schritt) {
    case KkSchritt::daten:
    case KkSchritt::bereiche:
    case KkSchritt::postUndDauer: {
        auto t = sichernVorWeiter();
        ok = co_await t;
        break;
    }
    case KkSchritt::bevollmaechtigter: {
        if (!m_w.werGesehen) {
            m_w.werGesehen = true;
            if (m_autosave)
                m_autosave->gezaehlt(m_w);
        }
        auto t = sichernVorWeiter();
        ok = co_await t;
        break;
    }
    case KkSchritt::warumDeutsch:
        naechster();
        co_return;
    case KkSchritt::zusammenfassung:
    case KkSchritt::lesen:
    case KkSchritt::unterschreiben: {
        const Aktion aktion = m_aktionen.value(schritt);
        if (!aktion)
            co_return;
        auto t = aktion();
        ok = co_await t;
        break;
    }
    }
    if (ok && self && schritt != KkSchritt::unterschreiben)
        naechster();
}

bool KkVollmachtSteuerung::spaeter()
{
    if (!m_autosave)
        return false;
    m_autosave->tippenAbbrechen();
    if (m_autosave->allesGespeichert() || m_gestoppt)
        return false;
    auto t = m_autosave->sichern();
    Q_UNUSED(t)
    return true;
}

void KkVollmachtSteuerung::tippenAbbrechen()
{
    if (m_autosave)
        m_autosave->tippenAbbrechen();
}

void KkVollmachtSteuerung::abgelehnt()
{
    m_gestoppt = true;
    if (m_autosave)
        m_autosave->stoppen();
}

void KkVollmachtSteuerung::setBeschaeftigt(bool ja)
{
    m_beschaeftigt = ja;
    emit geaendert();
}

} // namespace norvana
