#include "services/vollmacht/KkVollmachtSteuerung.h"

#include "models/vollmacht/KkVollmachtAntwort.h"
#include "services/api/ApiService.h"
#include "services/api/ApiVollmacht.h"
#include "services/vollmacht/KkVollmachtAutosave.h"
#include "utils/Json.h"

#include <QPointer>

namespace norvana {

KkVollmachtSteuerung::KkVollmachtSteuerung(ApiService* api, KkVollmachtAnfrage anfrage, UhrFn uhr, QObject* parent)
    : QObject(parent), m_a(std::move(anfrage)), m_uhr(std::move(uhr)), m_api(api)
{
    if (!m_uhr)
        m_uhr = [] { return QDateTime::currentDateTime(); };
    m_w = KkAntworten::aus(m_a);
    m_start = kkWeiterBei(m_a, jetzt());
    m_schritt = m_start.schritt;
    m_teil = m_start.teil;
    m_schritte = kkSchritteFuer(m_a.sprache);
    m_ansicht = m_a.lesefassung();
    // Its own heap object: it outlives this state to send what is left.
    m_autosave = new KkVollmachtAutosave(api, m_a, m_uhr);
    connect(m_autosave, &KkVollmachtAutosave::gesichert, this, &KkVollmachtSteuerung::gesichert);
    connect(m_autosave, &KkVollmachtAutosave::nichtGespeichert, this, [this] {
        if (m_gestoppt)
            return;
        m_hinweis = Hinweis::nichtGespeichert;
        emit geaendert();
    });
    // Resuming at the reading step fetches its form at once.
    if (m_schritt == KkSchritt::lesen)
        lesenVorbereiten();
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
    case KkSchritt::lesen:
        return m_seitenzahl && *m_seitenzahl > 0 && m_weitesteSeite >= *m_seitenzahl;
    case KkSchritt::zusammenfassung:
    case KkSchritt::warumDeutsch:
    case KkSchritt::unterschreiben:
        return true;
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
    if (schritt == KkSchritt::lesen)
        lesenVorbereiten();
    emit geaendert();
}

void KkVollmachtSteuerung::lesenVorbereiten()
{
    // Every visit counts the pages anew.
    m_seitenzahl.reset();
    m_weitesteSeite = 1;
    m_pdf.clear();
    m_ansicht = m_a.lesefassung();
    pdfFuer(m_ansicht);
}

void KkVollmachtSteuerung::setAnsicht(const QString& fassung)
{
    if (fassung != QLatin1String("original") && fassung != QLatin1String("leseexemplar"))
        return;
    m_ansicht = fassung;
    pdfFuer(fassung);
    emit geaendert();
}

void KkVollmachtSteuerung::pdfFuer(const QString& fassung)
{
    if (m_pdf.contains(fassung))
        return;
    PdfLadung l;
    l.nummer = ++m_pdfNummer;
    m_pdf.insert(fassung, l);
    auto t = pdfLaden(fassung, l.nummer);
    Q_UNUSED(t)
}

QCoro::Task<> KkVollmachtSteuerung::pdfLaden(QString fassung, int nummer)
{
    QPointer<KkVollmachtSteuerung> self(this);
    std::optional<QByteArray> bytes;
    if (m_api) {
        auto t = m_api->vollmacht().kkVollmachtPdfLaden(m_a.id, fassung);
        bytes = co_await t;
    }
    if (!self)
        co_return;
    // A load forgotten meanwhile (retry, the step entered again) is not this one.
    auto it = m_pdf.find(fassung);
    if (it == m_pdf.end() || it->nummer != nummer)
        co_return;
    it->fertig = true;
    it->bytes = std::move(bytes);
    emit geaendert();
}

KkVollmachtSteuerung::PdfStand KkVollmachtSteuerung::pdfStand(const QString& fassung) const
{
    const auto it = m_pdf.constFind(fassung);
    if (it == m_pdf.cend() || !it->fertig)
        return PdfStand::laedt;
    return it->bytes && !it->bytes->isEmpty() ? PdfStand::da : PdfStand::fehlt;
}

QByteArray KkVollmachtSteuerung::pdf(const QString& fassung) const
{
    const auto it = m_pdf.constFind(fassung);
    return it != m_pdf.cend() && it->bytes ? *it->bytes : QByteArray();
}

void KkVollmachtSteuerung::pdfNochmal(const QString& fassung)
{
    m_pdf.remove(fassung);
    pdfFuer(fassung);
    emit geaendert();
}

void KkVollmachtSteuerung::dokumentGeoeffnet(const QString& fassung, int seiten)
{
    if (fassung != m_a.lesefassung())
        return;
    m_seitenzahl = seiten;
    emit geaendert();
}

void KkVollmachtSteuerung::seiteGezeigt(const QString& fassung, int seite)
{
    if (fassung != m_a.lesefassung() || seite <= m_weitesteSeite)
        return;
    m_weitesteSeite = seite;
    emit geaendert();
}

QCoro::Task<bool> KkVollmachtSteuerung::abschliessen()
{
    QPointer<KkVollmachtSteuerung> self(this);
    // A period's end day moves with today: the form must carry the day the summary shows.
    if (m_autosave && m_w.bisWert(jetzt()) != m_a.gueltigBis)
        m_autosave->gezaehlt(m_w);
    auto sichern = sichernVorWeiter();
    const bool gesichert = co_await sichern;
    if (!gesichert || !self || !m_api)
        co_return false;
    m_beschaeftigt = true;
    emit geaendert();
    auto t = m_api->vollmacht().kkVollmachtAbschliessen(m_a.id);
    const ApiErgebnis<KkVollmachtAntwort> antwort = co_await t;
    if (!self)
        co_return false;
    m_beschaeftigt = false;
    if (antwort && antwort->anfrage && antwort->anfrage->signaturId) {
        m_a = *antwort->anfrage;
        m_zurZusammenfassung = false;
        emit geaendert();
        co_return true;
    }
    emit geaendert();
    emit meldung(Meldung::erstelltFehler);
    co_return false;
}

QCoro::Task<bool> KkVollmachtSteuerung::gelesen()
{
    QPointer<KkVollmachtSteuerung> self(this);
    if (!m_api)
        co_return false;
    m_beschaeftigt = true;
    emit geaendert();
    auto t = m_api->vollmacht().kkVollmachtGelesen(m_a.id, m_seitenzahl.value_or(0));
    const ApiErgebnis<KkVollmachtAntwort> antwort = co_await t;
    if (!self)
        co_return false;
    m_beschaeftigt = false;
    emit geaendert();
    if (antwort && antwort->erfolg)
        co_return true;
    emit meldung(Meldung::fehler);
    co_return false;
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
        if (const Aktion aktion = m_aktionen.value(schritt)) {
            auto t = aktion();
            ok = co_await t;
        } else if (schritt == KkSchritt::zusammenfassung) {
            auto t = abschliessen();
            ok = co_await t;
        } else if (schritt == KkSchritt::lesen) {
            auto t = gelesen();
            ok = co_await t;
        }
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
