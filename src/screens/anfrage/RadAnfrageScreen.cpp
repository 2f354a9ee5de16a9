#include "screens/anfrage/RadAnfrageScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "services/anfrage/ErgoTexte.h"
#include "services/anfrage/RadTexte.h"
#include "toolkit/Navigator.h"
#include "utils/Uhr.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabenText.h"
#include "widgets/anfrage/RadAnfrageTeile.h"

namespace norvana {

namespace {

const RadAnfrage& radLeer()
{
    static const RadAnfrage leer;
    return leer;
}

} // namespace

RadAnfrageScreen::RadAnfrageScreen(AnfrageSteuerung* steuerung, QWidget* parent)
    : AnfrageScreen(steuerung, QStringLiteral("rad-"), AppLocalizations::get().radKopf(), parent)
{
    const MitgliedAufgabe& aufgabe = steuerung->aufgabe();
    // A repeated question shows the earlier choice ticked.
    if (aufgabe.rad) {
        m_wofuer = aufgabe.rad->begleitungArt;
        m_wann = aufgabe.rad->tageszeiten;
    }
    aktualisieren();
}

QCoro::Task<std::optional<bool>> RadAnfrageScreen::oeffnen(QWidget* kontext, AnfrageSteuerung* steuerung)
{
    Navigator* n = Navigator::von(kontext);
    if (!n) {
        delete steuerung;
        co_return std::nullopt;
    }
    const Route route = steuerung->aufgabe().radFrageOffen() ? Route::vollbildDialog() : Route::seite();
    auto t = zeigen(n, new RadAnfrageScreen(steuerung), route);
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

void RadAnfrageScreen::eintragen()
{
    AufgabeArten::Art art;
    art.oeffnen = [](QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe a) {
        return RadAnfrageScreen::oeffnen(kontext, dienst.anfrageSteuerung(Anfrageart::rad, std::move(a)));
    };
    art.karte = [](const MitgliedAufgabe& a, std::function<void()> tippen) -> QWidget* {
        return new RadAufgabeKarte(a, std::move(tippen), Uhr::jetzt());
    };
    art.startKarte = [](const MitgliedAufgabe& a, std::function<void()> tippen) -> QWidget* {
        return new RadStartKarte(a, std::move(tippen), Uhr::jetzt());
    };
    AufgabeArten::setzen(QStringLiteral("radiologie_termin"), std::move(art));
}

bool RadAnfrageScreen::_frageOffen() const
{
    return aufgabe().radFrageOffen() && !m_zeigeZeit && !m_zeigeEnde;
}

QString RadAnfrageScreen::_schluessel() const
{
    if (m_zeigeZeit)
        return QStringLiteral("zeit");
    if (m_zeigeEnde)
        return QStringLiteral("ende");
    const MitgliedAufgabe& a = aufgabe();
    // The referral question asked again outranks every status, an appointment included.
    if (a.radNachfrage())
        return QStringLiteral("nachfrage");
    if (a.radOhneAntwort())
        return QStringLiteral("keine_antwort");
    if (a.status == QLatin1String("abgelehnt"))
        return QStringLiteral("nein");
    if (a.rad && a.rad->termin)
        return QStringLiteral("termin");
    if (a.status == QLatin1String("abgebrochen"))
        return QStringLiteral("gestoppt");
    if (a.status == QLatin1String("erledigt"))
        return QStringLiteral("fertig");
    if (a.radFrageOffen() && a.rad)
        if (const auto code = a.rad->frage())
            return *code;
    return QStringLiteral("stand");
}

void RadAnfrageScreen::_vorAntwort(const QString&)
{
    m_nachfrageGesendet = aufgabe().radNachfrage();
}

bool RadAnfrageScreen::_nachAntwort(const QString& schritt, const AufgabeEingaben& felder)
{
    const MitgliedAufgabe& a = aufgabe();
    const std::optional<QString> frage = a.radFrageOffen() && a.rad ? a.rad->frage() : std::nullopt;
    const std::optional<QString> antwort = felder.textVon("antwort");
    m_zeigeZeit = schritt == QLatin1String("f3a") && (!frage || *frage == QLatin1String("fu"));
    m_zeigeEnde = aufgabeCodeIn(schritt, {"f4", "fu"}) && !m_nachfrageGesendet && !a.radFrageOffen();
    m_neinBeiF1 =
        schritt == QLatin1String("f1") && antwort == QStringLiteral("nein") && a.status == QLatin1String("abgelehnt");
    if (schritt == QLatin1String("fu"))
        _ueAntwortSetzen(false, antwort);
    return true;
}

void RadAnfrageScreen::_beantwortet(const QString& schritt, AnfrageSteuerung::Ergebnis e)
{
    if (schritt == QLatin1String("fu") && e == AnfrageSteuerung::Ergebnis::veraltet) {
        _ueAntwortSetzen(true, std::nullopt);
        aktualisieren();
    }
}

void RadAnfrageScreen::_ueAntwortSetzen(bool veraltet, const std::optional<QString>& gesendet)
{
    const MitgliedAufgabe& a = aufgabe();
    const QString zustand = a.rad && a.rad->ue ? a.rad->ue->zustand : QString();
    if (zustand == QLatin1String("ja"))
        m_ueAntwort = true;
    else if (zustand == QLatin1String("nein"))
        m_ueAntwort = false;
    else if (veraltet)
        m_ueAntwort.reset();
    else
        m_ueAntwort = gesendet == QStringLiteral("ja");
}

std::optional<int> RadAnfrageScreen::_frageNummer(const QString& code) const
{
    // Asked again, the referral question has no number.
    if (code == QLatin1String("fu") && aufgabe().radNachfrage())
        return std::nullopt;
    const RadAnfrage& r = aufgabe().rad ? *aufgabe().rad : radLeer();
    return radFrageNummer(code, r.begleitung);
}

QString RadAnfrageScreen::_frageText(const QString& code) const
{
    return radFrageText(AppLocalizations::get(), code);
}

QWidget* RadAnfrageScreen::_kindBand() const
{
    if (aufgabe().rad && aufgabe().rad->fuerName)
        return new RadFuerKindBand(*aufgabe().rad->fuerName, false);
    return nullptr;
}

QList<std::pair<QString, QString>> RadAnfrageScreen::_wannOptionen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {{QStringLiteral("vormittags"), t.radVormittags()},
            {QStringLiteral("nachmittags"), t.radNachmittags()},
            {QStringLiteral("abends"), t.radAbends()}};
}

QList<std::pair<QString, QString>> RadAnfrageScreen::_wofuerOptionen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {{QStringLiteral("dolmetschen"), t.radDolmetschen()}, {QStringLiteral("weg"), t.radWeg()}};
}

QList<QWidget*> RadAnfrageScreen::_kopf() const
{
    return {_abzeichen(QStringLiteral("track_changes"), false), _titel(AppLocalizations::get().radTitel())};
}

QWidget* RadAnfrageScreen::_karte(const QString& key, const QList<QWidget*>& elemente) const
{
    auto* k = new AufgabeKarte(elemente);
    k->setObjectName(key);
    return k;
}

QWidget* RadAnfrageScreen::_leise(const QString& text, const QString& key) const
{
    auto* h = aufgabenText(text, 14, QFont::Normal, &AufgabeFarben::textLeise);
    h->setObjectName(key);
    return h;
}

QWidget* RadAnfrageScreen::_ueDankBand() const
{
    if (!m_ueAntwort)
        return nullptr;
    const AppLocalizations& t = AppLocalizations::get();
    auto* band = new AufgabeOkBand(*m_ueAntwort ? t.radFUJaDank() : t.radFUNeinDank());
    band->setObjectName(*m_ueAntwort ? QStringLiteral("rad-fu-dank-ja") : QStringLiteral("rad-fu-dank-nein"));
    return band;
}

QList<QWidget*> RadAnfrageScreen::_inhalt(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    const MitgliedAufgabe& a = aufgabe();
    const RadAnfrage& r = a.rad ? *a.rad : radLeer();
    const bool kind = r.fuerName.has_value();

    if (schluessel == QLatin1String("f1")) {
        const QString untersuchung = radUntersuchungMitRegion(t, r);
        QList<QWidget*> karte{_satz(r.arzt ? t.radF1Dank(*r.arzt, untersuchung) : t.radF1DankOhneArzt(untersuchung),
                                    false, QStringLiteral("rad-f1-dank"))};
        if (r.ausgestelltAm) {
            auto* vom =
                new RadHinweisBand(t.radUeberweisungVom(ergoDatum(r.ausgestelltAm->date(), t)), QStringLiteral("flag"));
            vom->setObjectName(QStringLiteral("rad-ueberweisung-vom"));
            karte << vom;
        }
        karte << _frage(schluessel)
              << _leise(kind ? t.radF1HinweisKind() : t.radF1Hinweis(), QStringLiteral("rad-f1-hinweis"));
        return _kopf() << _karte(QStringLiteral("rad-f1-karte"), karte);
    }
    if (schluessel == QLatin1String("f2")) {
        auto* band = new AufgabeOkBand(t.radF1JaDank());
        band->setObjectName(QStringLiteral("rad-f2-dank"));
        QList<QWidget*> karte{_frage(schluessel)};
        if (auto satz = radZeitSatz(t, r.dienstzeit))
            karte << _leise(*satz, QStringLiteral("rad-f2-zeit"));
        return _kopf() << band << _karte(QStringLiteral("rad-f2-karte"), karte);
    }
    if (schluessel == QLatin1String("f3a")) {
        QList<QWidget*> karte{_frage(schluessel)};
        karte += _kaestchen(schluessel, _wofuerOptionen(), m_wofuer, t.radBeides());
        if (auto satz = radZeitSatz(t, r.dienstzeit, true)) {
            auto* band = new RadHinweisBand(*satz, QStringLiteral("flag"));
            band->setObjectName(QStringLiteral("rad-f3a-zeit"));
            karte << band;
        }
        return _kopf() << _karte(QStringLiteral("rad-f3a-karte"), karte);
    }
    if (schluessel == QLatin1String("f3b")) {
        QList<QWidget*> karte{_frage(schluessel)};
        karte += _kaestchen(schluessel, _wannOptionen(), m_wann, t.radMehrere());
        return _kopf() << _karte(QStringLiteral("rad-f3b-karte"), karte);
    }
    if (schluessel == QLatin1String("f4"))
        return _kopf() << _karte(QStringLiteral("rad-f4-karte"),
                                 {_frage(schluessel), _leise(t.radF4Hinweis(), QStringLiteral("rad-f4-hinweis"))});
    if (schluessel == QLatin1String("fu"))
        return _kopf() << _karte(QStringLiteral("rad-fu-karte"),
                                 {_frage(schluessel), _leise(t.radFUHinweis(), QStringLiteral("rad-fu-hinweis"))});
    if (schluessel == QLatin1String("nachfrage"))
        return {_abzeichen(QStringLiteral("track_changes"), false), _titel(t.radNachfrageKopf()),
                _karte(QStringLiteral("rad-fu-karte"),
                       {_frage(QStringLiteral("fu")), _leise(t.radFUHinweis(), QStringLiteral("rad-fu-hinweis"))})};
    if (schluessel == QLatin1String("zeit")) {
        auto* band = new AufgabeOkBand(t.radZeitDank());
        band->setObjectName(QStringLiteral("rad-zeit-band"));
        QList<QWidget*> l{band};
        if (auto satz = radZeitSatz(t, r.dienstzeit))
            l << _karte(QStringLiteral("rad-zeit-karte"),
                        {_satz(*satz, true, QStringLiteral("rad-zeit-satz")), _satz(t.radZeitNur())});
        return l;
    }
    if (schluessel == QLatin1String("ende")) {
        auto* leise = new AufgabeLeise(t.radEndeText(radUntersuchungArt(t, r.art)), true);
        leise->setObjectName(QStringLiteral("rad-ende-text"));
        QList<QWidget*> l{_abzeichen(QStringLiteral("check"), true, true), _titel(t.radEndeTitel(), true), leise};
        if (QWidget* band = _ueDankBand())
            l << band;
        if (a.radLaeuft())
            l << _karte(QStringLiteral("rad-ende-stand"), {new RadStand(a, Uhr::jetzt())});
        return l;
    }
    if (schluessel == QLatin1String("nein"))
        return {_abzeichen(QStringLiteral("favorite"), false), _titel(m_neinBeiF1 ? t.radF1NeinDank() : t.radSelbst())};
    if (schluessel == QLatin1String("keine_antwort"))
        return {_abzeichenIn(QStringLiteral("event_busy"), &AufgabeFarben::textLeise, &AufgabeFarben::grauFlaeche),
                _titel(t.radTitel()), _karte(QStringLiteral("rad-keine-antwort"), {_satz(t.radKeineAntwort())})};
    return _stand(schluessel);
}

QList<QWidget*> RadAnfrageScreen::_stand(const QString& schluessel)
{
    QList<QWidget*> l;
    if (schluessel == QLatin1String("termin"))
        l << _abzeichen(QStringLiteral("event_available"), true);
    else if (schluessel == QLatin1String("fertig"))
        l << _abzeichen(QStringLiteral("check"), true);
    else if (schluessel == QLatin1String("gestoppt"))
        l << _abzeichenIn(QStringLiteral("pause"), &AufgabeFarben::textLeise, &AufgabeFarben::grauFlaeche);
    else
        l << _abzeichenIn(QStringLiteral("track_changes"), &AufgabeFarben::lila, &AufgabeFarben::lilaFlaeche);
    l << _titel(AppLocalizations::get().radTitel());
    if (QWidget* band = _ueDankBand())
        l << band;
    l << _karte(QStringLiteral("rad-stand-karte"), {new RadStand(aufgabe(), Uhr::jetzt())});
    return l;
}

QList<QWidget*> RadAnfrageScreen::_knoepfe(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    if (aufgabeCodeIn(schluessel, {"f1", "f2", "f4", "fu"}))
        return {_jaNein(schluessel, QStringLiteral("rad-") + schluessel + QStringLiteral("-ja"),
                        QStringLiteral("rad-") + schluessel + QStringLiteral("-nein"))};
    if (schluessel == QLatin1String("nachfrage"))
        return {_jaNein(QStringLiteral("fu"), QStringLiteral("rad-fu-ja"), QStringLiteral("rad-fu-nein"))};
    if (schluessel == QLatin1String("f3a"))
        return {_kaestchenKnopf(schluessel, QStringLiteral("begleitung_art"), t.radSenden(), _wofuerOptionen(),
                                m_wofuer, QStringLiteral("senden"))};
    if (schluessel == QLatin1String("f3b"))
        return {_kaestchenKnopf(schluessel, QStringLiteral("tageszeiten"), t.radWeiter(), _wannOptionen(), m_wann)};
    if (schluessel == QLatin1String("zeit")) {
        auto* k = new AufgabeKnopf(t.radVerstanden(), [this] {
            // One change: the time view goes, the end view comes unless a question waits.
            m_zeigeZeit = false;
            m_zeigeEnde = !aufgabe().radFrageOffen();
            aktualisieren();
        });
        k->setObjectName(QStringLiteral("rad-zeit-verstanden"));
        return {k};
    }
    return {_schliessenKnopf()};
}

} // namespace norvana
