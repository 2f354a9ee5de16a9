#include "services/verifizierung/VerifizierungTabSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "models/account/VerifizierungListe.h"
#include "services/api/ApiMitglied.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/network/ErrorHelpers.h"
#include "utils/wizard/EuEeaCitizenship.h"
#include "utils/verifizierung/LeseRegeln.h"
#include "services/account/MitgliedFelder.h"
#include "services/wizard/StaatsangehoerigkeitOptionen.h"

#include <QDateTime>

#include <stdexcept>

namespace norvana {

namespace {

// The text of a key: absent and null give none.
std::optional<QString> verifTextVon(const Json& j, const char* key)
{
    const Json* w = json::feld(j, key);
    if (!w || w->is_null())
        return std::nullopt;
    return lesen::textForm(*w);
}

std::optional<QString> verifEineVon(const std::optional<QString>& wert, std::initializer_list<const char*> erlaubt)
{
    if (!wert)
        return std::nullopt;
    for (const char* e : erlaubt)
        if (*wert == QLatin1String(e))
            return wert;
    return std::nullopt;
}

std::optional<QDate> verifDatumVon(const Json& j, const char* key)
{
    const std::optional<QString> t = verifTextVon(j, key);
    if (!t)
        return std::nullopt;
    QDate d = QDate::fromString(t->trimmed().left(10), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// A value of the wrong kind fails the load like an unreadable reply.
[[noreturn]] void verifFalscheArt()
{
    throw std::runtime_error("verification record: a value of an unexpected kind");
}

} // namespace

const QStringList& VerifizierungTabSteuerung::textFelder()
{
    return VerifizierungListe::textFelder();
}

const QStringList& VerifizierungTabSteuerung::akzeptanzDokumente()
{
    static const QStringList dokumente{QStringLiteral("datenschutz"), QStringLiteral("satzung"),
                                       QStringLiteral("widerrufsbelehrung")};
    return dokumente;
}

int VerifizierungTabSteuerung::akzeptanzAnzahl() const
{
    int n = 0;
    for (const QString& key : akzeptanzDokumente())
        if (const Json* w = json::feld(m_akzeptanzen, key.toUtf8().constData()); w && !w->is_null())
            ++n;
    return n;
}

QString VerifizierungTabSteuerung::akzeptanzWert(const QString& key) const
{
    const Json* w = json::feld(m_akzeptanzen, key.toUtf8().constData());
    return w ? lesen::textForm(*w) : QString();
}

QString VerifizierungTabSteuerung::_formatTimestamp(const QString& zeit)
{
    QString iso = zeit;
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!t.isValid())
        return zeit;
    if (t.timeSpec() == Qt::LocalTime) {
        // Without a zone the clock time is shown as written, also where local time skips an hour.
        const QDateTime alsUtc = QDateTime::fromString(iso + QLatin1Char('Z'), Qt::ISODateWithMs);
        if (alsUtc.isValid())
            t = alsUtc;
    }
    t = t.toUTC();
    return t.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

int VerifizierungTabSteuerung::_monthsBetween(const QDate& von, const QDate& bis)
{
    return (bis.year() - von.year()) * 12 + (bis.month() - von.month());
}

ApiService* VerifizierungTabSteuerung::api() const
{
    return m_api;
}

VerifizierungTabSteuerung* VerifizierungTabSteuerung::ausDiensten(QObject* parent)
{
    return new VerifizierungTabSteuerung(&Dienste::hole<ApiService>(), &Dienste::hole<DatenPruefungService>(), parent);
}

VerifizierungTabSteuerung::VerifizierungTabSteuerung(ApiService* api, DatenPruefungService* datenPruefung,
                                                     QObject* parent)
    : QObject(parent), m_api(api), m_datenPruefung(datenPruefung)
{
}

QCoro::Task<bool> VerifizierungTabSteuerung::_kontaktFaelligLaden()
{
    try {
        if (!m_api)
            co_return false;
        auto t = m_api->mitglied().kontaktStatus();
        const ApiErgebnis<KontaktStatus> antwort = co_await t;
        co_return antwort && antwort->etwasFaellig();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<> VerifizierungTabSteuerung::_loadVerifizierung()
{
    QPointer<VerifizierungTabSteuerung> self(this);
    m_laedt = true;
    m_fehler.reset();
    emit geaendert();
    try {
        if (!m_api)
            throw std::runtime_error("no client");
        // The three requests run at the same time.
        auto kontakt = _kontaktFaelligLaden();
        QPointer<DatenPruefungService> dp = m_datenPruefung;
        auto offen = [](QPointer<DatenPruefungService> d) -> QCoro::Task<std::optional<DatenPruefungAnfrage>> {
            if (!d)
                co_return std::nullopt;
            auto o = d->offen();
            co_return co_await o;
        }(dp);
        auto liste = m_api->mitglied().getMyVerifizierung();
        ApiErgebnis<VerifizierungListe> antwort = co_await liste;
        const bool faellig = co_await kontakt;
        const std::optional<DatenPruefungAnfrage> anfrage = co_await offen;
        if (!self)
            co_return;
        if (antwort.fehler() == ApiFehlerArt::abgelehnt) {
            m_fehler =
                antwort.meldung().trimmed().isEmpty() ? AppLocalizations::get().errorLoading() : antwort.meldung();
            m_laedt = false;
            emit geaendert();
            co_return;
        }
        if (!antwort)
            verifFalscheArt();
        VerifizierungListe gelesen = *std::move(antwort);
        m_stufen = std::move(gelesen.stufen);
        m_person = std::move(gelesen.persoenlich);
        m_akzeptanzen = std::move(gelesen.akzeptanzen);
        m_kontaktFaellig = faellig;
        m_datenPruefungOffen = anfrage.has_value();
        m_laedt = false;
        _populateFormFields();
        ++m_ladungen;
        emit geaendert();
    } catch (...) {
        if (!self)
            co_return;
        m_fehler = getUserFriendlyError(AppLocalizations::get(), std::current_exception(), QStringLiteral("VERIFY"));
        m_laedt = false;
        emit geaendert();
    }
}

void VerifizierungTabSteuerung::_populateFormFields()
{
    const Json& p = m_person;
    for (const QString& key : textFelder()) {
        const QString wert = verifTextVon(p, key.toUtf8().constData()).value_or(QString());
        const bool ungespeichert = m_texte.value(key) != m_texteStand.value(key);
        m_texteStand[key] = wert;
        if (ungespeichert)
            continue;
        if (key == QLatin1String("staatsangehoerigkeit")) {
            // Filling is no change of the member's.
            m_staatHoeren = false;
            m_texte[key] = wert;
            m_staatHoeren = true;
        } else {
            m_texte[key] = wert;
        }
    }
    WahlStand neu;
    neu.geburtsdatum = verifDatumVon(p, "geburtsdatum");
    neu.geschlecht = geschlechtCode(verifTextVon(p, "geschlecht"));
    familienstandGespeichert = verifTextVon(p, "familienstand").value_or(QString()).trimmed();
    neu.familienstand = verifEineVon(familienstandGespeichert,
                                     {"ledig", "verheiratet", "eingetragene_lebenspartnerschaft", "getrennt_lebend",
                                      "geschieden", "verwitwet", "eheaehnliche_gemeinschaft"});
    // A choice the member changed and has not saved stays, as a typed text does.
    const std::optional<WahlStand> alt = std::exchange(m_wahlStand, neu);
    if (!alt || geburtsdatum == alt->geburtsdatum)
        geburtsdatum = neu.geburtsdatum;
    if (!alt || geschlecht == alt->geschlecht)
        geschlecht = neu.geschlecht;
    if (!alt || familienstand == alt->familienstand)
        familienstand = neu.familienstand;
    aufenthaltGespeichert = verifTextVon(p, "aufenthaltsstatus").value_or(QString()).trimmed();
    if (!aufenthaltGespeichert.isEmpty())
        m_wahlStand->aufenthalt = aufenthaltSchluessel(aufenthaltGespeichert).value_or(QStringLiteral("sonstige"));
    // Touched: picked by the member or set by a citizenship not yet saved.
    const QString staat = QStringLiteral("staatsangehoerigkeit");
    const bool aufenthaltOffen =
        alt && aufenthaltBeruehrt
        && (aufenthalt != alt->aufenthalt || m_texte.value(staat) != m_texteStand.value(staat));
    if (!aufenthaltOffen) {
        aufenthaltBeruehrt = false;
        aufenthalt = m_wahlStand->aufenthalt;
    }
    // Stages 2 to 5 keep an unsaved choice the same way.
    WahlStand& stand = *m_wahlStand;
    stand.mitgliedsart = verifEineVon(verifTextVon(p, "mitgliedsart"), {"ordentlich", "foerdermitglied"});
    minderjaehrig = istMinderjaehrigAm(verifTextVon(p, "geburtsdatum"));
    stand.finanz =
        minderjaehrig
            ? std::optional<QString>(QStringLiteral("minderjaehrig"))
            : verifEineVon(verifTextVon(p, "finanzielle_situation"),
                           {"buergergeld", "sozialamt", "alg1", "krankengeld", "rente", "behinderung", "nein"});
    stand.zahlungsmethode = verifEineVon(verifTextVon(p, "zahlungsmethode"), {"ueberweisung", "dauerauftrag"});
    if (const std::optional<QString> tag = verifTextVon(p, "zahlungstag")) {
        bool ok = false;
        const int n = tag->toInt(&ok);
        if (ok && n >= 1 && n <= 28)
            stand.zahlungstag = n;
    }
    stand.beginnOption = verifEineVon(verifTextVon(p, "mitgliedschaftsbeginn_option"),
                                      {"ab_verifizierung", "gruendungsdatum", "anderes_datum"});
    stand.beginnDatum = verifDatumVon(p, "mitgliedschaftsbeginn_datum");
    if (!alt || mitgliedsart == alt->mitgliedsart)
        mitgliedsart = stand.mitgliedsart;
    // A minor's situation is fixed: no choice of the member's to keep.
    if (!alt || minderjaehrig || m_finanz == alt->finanz)
        m_finanz = stand.finanz;
    if (!alt || zahlungsmethode == alt->zahlungsmethode)
        zahlungsmethode = stand.zahlungsmethode;
    if (!alt || zahlungstag == alt->zahlungstag)
        zahlungstag = stand.zahlungstag;
    if (!alt || beginnOption == alt->beginnOption)
        beginnOption = stand.beginnOption;
    if (!alt || beginnDatum == alt->beginnDatum)
        beginnDatum = stand.beginnDatum;
}

QCoro::Task<> VerifizierungTabSteuerung::_loadStaatsangehoerigkeiten()
{
    QPointer<VerifizierungTabSteuerung> self(this);
    if (!m_api)
        co_return;
    auto t = m_api->mitglied().staatsangehoerigkeitenListe();
    QList<StaatsangehoerigkeitEintrag> liste = co_await t;
    if (!self || liste.isEmpty())
        co_return;
    m_staaten = std::move(liste);
    const QString jetzt = text(QStringLiteral("staatsangehoerigkeit"));
    const QString normal = staatsangehoerigkeitNormalisieren(jetzt, m_staaten);
    if (normal != jetzt)
        setText(QStringLiteral("staatsangehoerigkeit"), normal);
    emit geaendert();
}

void VerifizierungTabSteuerung::setText(const QString& key, const QString& wert)
{
    if (m_texte.value(key) == wert)
        return;
    m_texte[key] = wert;
    if (key == QLatin1String("staatsangehoerigkeit") && m_staatHoeren)
        _onCitizenshipChanged();
}

QString VerifizierungTabSteuerung::_citizenshipBucket() const
{
    switch (citizenshipBucket(text(QStringLiteral("staatsangehoerigkeit")))) {
    case CitizenshipBucket::none:
        return QStringLiteral("none");
    case CitizenshipBucket::german:
        return QStringLiteral("german");
    case CitizenshipBucket::euEea:
        return QStringLiteral("eu_eea");
    case CitizenshipBucket::thirdCountry:
        break;
    }
    return QStringLiteral("third");
}

void VerifizierungTabSteuerung::_onCitizenshipChanged()
{
    const QString bucket = _citizenshipBucket();
    aufenthaltBeruehrt = true;
    if (bucket == QLatin1String("german")) {
        if (aufenthalt != QLatin1String("doppelt_de"))
            aufenthalt = QStringLiteral("deutsch");
    } else if (bucket == QLatin1String("eu_eea")) {
        aufenthalt = QStringLiteral("eu_eea_freizuegigkeit");
    } else if (bucket == QLatin1String("third")) {
        if (aufenthalt == QLatin1String("deutsch") || aufenthalt == QLatin1String("doppelt_de")
            || aufenthalt == QLatin1String("eu_eea_freizuegigkeit"))
            aufenthalt.reset();
    }
    emit geaendert();
}

void VerifizierungTabSteuerung::setFinanz(std::optional<QString> finanz)
{
    m_finanz = std::move(finanz);
    emit geaendert();
}

QString VerifizierungTabSteuerung::_getStatusForStufe(int n) const
{
    return VerifizierungFortschritt::statusAus(m_stufen, n);
}

std::optional<QString> VerifizierungTabSteuerung::_getNotizForStufe(int n) const
{
    for (const Json& e : m_stufen) {
        const Json* nr = json::feld(e, "stufe");
        if (!nr || !nr->is_number() || nr->get<double>() != double(n))
            continue;
        return verifTextVon(e, "notiz");
    }
    return std::nullopt;
}

bool VerifizierungTabSteuerung::_isStufe4Skipped() const
{
    return minderjaehrig || zahlungswegEntfaellt(m_finanz);
}

bool VerifizierungTabSteuerung::_isStufeUnlocked(int n) const
{
    const auto fertig = [this](int s) {
        const QString st = _getStatusForStufe(s);
        return st == QLatin1String("ausgefuellt") || st == QLatin1String("geprueft");
    };
    if (n == 1)
        return true;
    if (n == 4 && _isStufe4Skipped())
        return false;
    if (n == 5 && _isStufe4Skipped())
        return fertig(3);
    return fertig(n - 1);
}

bool VerifizierungTabSteuerung::_canEdit(const QString& status)
{
    return status == QLatin1String("offen") || status == QLatin1String("abgelehnt");
}

VerifizierungFortschritt VerifizierungTabSteuerung::fortschritt() const
{
    return VerifizierungFortschritt::berechnen([this](int n) { return _getStatusForStufe(n); }, _isStufe4Skipped());
}

QCoro::Task<std::optional<VerifMeldung>>
VerifizierungTabSteuerung::speichern(std::optional<QString> pruefFehler,
                                     std::function<QCoro::Task<ApiErgebnis<SpeicherAntwort>>()> anfrage,
                                     QString gespeichert)
{
    if (pruefFehler)
        co_return VerifMeldung{*pruefFehler, true};
    QPointer<VerifizierungTabSteuerung> self(this);
    speichert = true;
    emit geaendert();
    std::optional<VerifMeldung> meldung;
    try {
        auto t = anfrage();
        const ApiErgebnis<SpeicherAntwort> antwort = co_await t;
        if (!self)
            co_return std::nullopt;
        // A reply of another kind is a broken one, worded like any other failure.
        if (!antwort)
            throw std::runtime_error("save reply of another kind");
        if (antwort->erfolg) {
            meldung = VerifMeldung{gespeichert, false};
            (void)_loadVerifizierung();
        } else {
            const bool leer = !antwort->meldung || antwort->meldung->trimmed().isEmpty();
            meldung = VerifMeldung{leer ? AppLocalizations::get().notifError() : *antwort->meldung, true};
        }
    } catch (...) {
        if (!self)
            co_return std::nullopt;
        meldung = VerifMeldung{getUserFriendlyError(AppLocalizations::get(), std::current_exception(),
                                                    QStringLiteral("VERIFY")),
                               true};
    }
    if (!self)
        co_return std::nullopt;
    speichert = false;
    emit geaendert();
    co_return meldung;
}

std::optional<QString> VerifizierungTabSteuerung::_aufenthaltZumSenden() const
{
    // Untouched, a stored value goes back as stored, also one the form cannot show.
    if (!aufenthaltBeruehrt && !aufenthaltGespeichert.isEmpty())
        return aufenthaltGespeichert;
    const QString bucket = _citizenshipBucket();
    if (bucket == QLatin1String("german"))
        return aufenthalt == QLatin1String("doppelt_de") || aufenthalt == QLatin1String("deutsch")
                   ? *aufenthalt
                   : QStringLiteral("deutsch");
    if (bucket == QLatin1String("eu_eea"))
        return QStringLiteral("eu_eea_freizuegigkeit");
    return aufenthalt;
}

std::optional<QString> VerifizierungTabSteuerung::_pruefeStufe1() const
{
    const AppLocalizations& t = AppLocalizations::get();
    for (const char* key : {"vorname", "nachname", "strasse", "hausnummer", "plz", "ort", "telefon_mobil",
                            "staatsangehoerigkeit", "muttersprache"})
        if (text(QLatin1String(key)).trimmed().isEmpty())
            return t.fillRequiredFields();
    if (!geburtsdatum)
        return t.fillRequiredFields();
    if (_citizenshipBucket() == QLatin1String("third")) {
        const std::optional<QString> aufenthalt = _aufenthaltZumSenden();
        if (!aufenthalt || aufenthalt->isEmpty())
            return t.wizardStufe1dAufenthaltRequired();
    }
    const QString fix = text(QStringLiteral("telefon_fix")).trimmed();
    if (!fix.isEmpty())
        if (std::optional<QString> meldung = telefonMeldung(telefonPruefen(fix), t))
            return meldung;
    return std::nullopt;
}

QCoro::Task<std::optional<VerifMeldung>> VerifizierungTabSteuerung::_saveStufe1()
{
    const std::optional<QString> fehler = _pruefeStufe1();
    ApiMitglied::PersoenlicheDaten d;
    if (!fehler) {
        const auto feld = [this](const char* key) { return text(QLatin1String(key)).trimmed(); };
        d.vorname = feld("vorname");
        d.nachname = feld("nachname");
        d.strasse = feld("strasse");
        d.hausnummer = feld("hausnummer");
        d.plz = feld("plz");
        d.ort = feld("ort");
        d.vorname2 = feld("vorname2");
        d.vorname3 = feld("vorname3");
        d.land = feld("land");
        d.telefonMobil = feld("telefon_mobil");
        // The landline passed its check above: its international form goes.
        const QString fix = feld("telefon_fix");
        d.telefonFix = fix.isEmpty() ? QString() : telefonPruefen(fix).nummer.value_or(QString());
        d.geburtsname = feld("geburtsname");
        d.email = feld("email");
        d.geburtsdatum = geburtsdatum ? geburtsdatum->toString(Qt::ISODate) : QString();
        d.geburtsort = feld("geburtsort");
        d.geschlecht = geschlecht;
        d.familienstand = familienstand;
        d.staatsangehoerigkeit = feld("staatsangehoerigkeit");
        d.aufenthaltsstatus = _aufenthaltZumSenden();
        d.muttersprache = feld("muttersprache");
    }
    QPointer<ApiService> api = m_api;
    auto anfrage = [api, d]() -> QCoro::Task<ApiErgebnis<SpeicherAntwort>> {
        if (!api)
            throw std::runtime_error("no client");
        return api->mitglied().updatePersonalData(d);
    };
    const QMap<QString, QString> gesendet = m_texte;
    auto t = speichern(fehler, anfrage, AppLocalizations::get().personalDataSaved());
    std::optional<VerifMeldung> meldung = co_await t;
    // Saved: the reload may replace these entries with what the server kept.
    if (meldung && !meldung->fehler) {
        m_texteStand = gesendet;
        if (m_wahlStand)
            *m_wahlStand = WahlStand{d.geburtsdatum.isEmpty()
                                         ? std::nullopt
                                         : std::optional<QDate>(QDate::fromString(d.geburtsdatum, Qt::ISODate)),
                                     d.geschlecht, d.familienstand, aufenthalt};
    }
    co_return meldung;
}

} // namespace norvana
