#include "Abwarten.h"
#include "FakeUhr.h"
#include "SignaturEndpunkte.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "models/aufgaben/AufgabenListe.h"
#include "models/chat/ChatAntworten.h"
#include "models/chat/ChatZeile.h"
#include "models/befreiung/BefreiungIban.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "services/api/ApiBefreiung.h"
#include "models/account/BeitragAntwort.h"
#include "models/account/BenachrichtigungStand.h"
#include "models/account/Erledigt.h"
#include "models/account/VerifizierungListe.h"
#include "models/aufgaben/KatalogFirma.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/PortoHeute.h"
#include "models/aufgaben/PostFiliale.h"
#include "models/signatur/SignaturAnfrage.h"
#include "models/termine/WetterAntwort.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/aufgaben/AufgabenLaden.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/termine/TerminService.h"
#include "utils/Json.h"

#include <QBuffer>
#include <QFloat16>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;

namespace {

// How a request endpoint's reply reads; a reply that is no record reads as refused.
AnfrageAntwort anfrageGelesen(QCoro::Task<ApiErgebnis<AnfrageAntwort>> t)
{
    const ApiErgebnis<AnfrageAntwort> e = test::abwarten(std::move(t));
    return e.wert().value_or(AnfrageAntwort{});
}

AufgabeEingaben anfrageFelder(const Json& j)
{
    AufgabeEingaben e;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_array()) {
            QStringList werte;
            for (const Json& w : *it)
                werte << QString::fromStdString(w.get<std::string>());
            e.textListe(QString::fromStdString(it.key()), werte);
        } else if (it->is_boolean()) {
            e.wahrheit(it.key().c_str(), it->get<bool>());
        } else {
            e.text(it.key().c_str(), QString::fromStdString(it->get<std::string>()));
        }
    }
    return e;
}

// The task of an exemption answer, none for a refusal or an answer that did not read.
std::optional<MitgliedAufgabe> befrAufgabe(const ApiBefreiung::Antwort& e)
{
    return e ? e->aufgabe : std::nullopt;
}

// The refusal code of an exemption answer.
QString befrFehler(const ApiBefreiung::Antwort& e)
{
    return e ? e->fehler : QStringLiteral("(nicht gelesen)");
}

} // namespace

// What the dashboard asks first, through the real client, from the stand-in.
class TestApiEndpunkteStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::unique_ptr<ApiService> m_api;

    // The demo member who is asked; the one signed in at once is not.
    void alsFragenderAnmelden()
    {
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(QStringLiteral("M10002"), QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, QStringLiteral("M10002")));
    }

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }
    void init()
    {
        // A row named by a time of day runs the demo at that time today.
        const QTime tageszeit =
            QTime::fromString(QString::fromLatin1(QTest::currentDataTag()), QStringLiteral("HH:mm"));
        m_uhr = tageszeit.isValid() ? std::make_unique<test::FakeUhr>(QDateTime(QDate::currentDate(), tageszeit))
                                    : std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, QStringLiteral("M10001")));
    }
    void cleanup()
    {
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void webChatNichtFuerAlle()
    {
        const HttpAntwort offen = test::abwarten(m_api->chat().webChatOffen());
        QCOMPARE(offen.status, 200);
        QVERIFY(!json::parsen(offen.body)->contains("anfrage"));
        const ApiErgebnis<BenachrichtigungStand> stand = test::abwarten(m_api->werkzeuge().benachrichtigung());
        QVERIFY(stand);
        QVERIFY(!stand->fragen);
    }

    void webChatBestaetigen()
    {
        alsFragenderAnmelden();
        auto zahlen = [](const Json& a) {
            QList<int> z;
            for (const Json& n : a["anfrage"]["zahlen"])
                z << n.get<int>();
            return z;
        };
        HttpAntwort offen = test::abwarten(m_api->chat().webChatOffen());
        QCOMPARE(offen.status, 200);
        const Json anfrage = *json::parsen(offen.body);
        const qint64 id = anfrage["anfrage"]["id"].get<qint64>();
        QCOMPARE(zahlen(anfrage).size(), 3);
        // The same request until it is answered.
        QCOMPARE(zahlen(*json::parsen(test::abwarten(m_api->chat().webChatOffen()).body)), zahlen(anfrage));
        HttpAntwort nein = test::abwarten(m_api->chat().webChatAntworten(id, std::nullopt));
        QCOMPARE(nein.status, 200);
        QCOMPARE((*json::parsen(nein.body))["status"], Json("abgelehnt"));
        QVERIFY(!json::parsen(test::abwarten(m_api->chat().webChatOffen()).body)->contains("anfrage"));
        QCOMPARE(test::abwarten(m_api->chat().webChatAntworten(id, 5)).status, 410);
    }

    void smsErinnerungen()
    {
        alsFragenderAnmelden();
        ApiErgebnis<BenachrichtigungStand> stand = test::abwarten(m_api->werkzeuge().benachrichtigung());
        QVERIFY(stand);
        QVERIFY(stand->fragen);
        QVERIFY(!stand->mitWetterHinweisen);
        QVERIFY(test::abwarten(m_api->werkzeuge().benachrichtigungSpeichern(false, true, true)));
        stand = test::abwarten(m_api->werkzeuge().benachrichtigung());
        QVERIFY(stand);
        QVERIFY(!stand->fragen);
        QCOMPARE(stand->smsTermine, std::optional<QString>("ja"));
        QCOMPARE(stand->smsMedikamente, std::optional<QString>("nein"));
        QCOMPARE(stand->smsWetter, std::optional<QString>("ja"));
    }

    // The member signed in at once is asked about weather warnings once: the
    // preferences come as their own object, and a save keeps the choice.
    void wetterHinweise()
    {
        const ApiErgebnis<BenachrichtigungStand> gelesen = test::abwarten(m_api->werkzeuge().benachrichtigung());
        QVERIFY(gelesen && gelesen->wetterHinweise);
        QVERIFY(!gelesen->fragen);
        QVERIFY(gelesen->wetterFragen);
        QCOMPARE(gelesen->wetterHinweise->status, QStringLiteral("offen"));
        QVERIFY(gelesen->wetterHinweise->nummerMaske);
        QVERIFY(gelesen->wetterHinweise->mailMaske);
        ApiWerkzeuge::WetterHinweise wahl;
        wahl.ja = true;
        wahl.hitze = true;
        wahl.mail = true;
        wahl.sprache = QStringLiteral("de");
        QVERIFY(test::abwarten(m_api->werkzeuge().wetterHinweiseSpeichern(wahl)).ok());
        const ApiErgebnis<BenachrichtigungStand> stand = test::abwarten(m_api->werkzeuge().benachrichtigung());
        QVERIFY(stand && stand->wetterHinweise);
        QVERIFY(!stand->wetterFragen);
        const WetterHinweise& h = *stand->wetterHinweise;
        QCOMPARE(h.status, QStringLiteral("ja"));
        QVERIFY(h.hitze && h.mail && !h.regen && !h.sms);
        // "Later" is answered too and does not ask again in this run.
        QVERIFY(test::abwarten(m_api->werkzeuge().wetterHinweiseSpaeter()));
    }

    void verifizierung()
    {
        const ApiErgebnis<VerifizierungListe> antwort = test::abwarten(m_api->mitglied().getMyVerifizierung());
        QVERIFY(antwort);
        QCOMPARE(antwort->stufen.size(), std::size_t(8));
        QCOMPARE(antwort->stufen[0]["status"], Json("geprueft"));
        QCOMPARE(antwort->persoenlich["vorname"], Json("Anna"));
        QVERIFY(antwort->akzeptanzen.is_object());
    }

    void beitragUndZahlungstag()
    {
        ApiErgebnis<BeitragAntwort> stand = test::abwarten(m_api->mitglied().getBeitrag());
        QVERIFY(stand && stand->stand);
        QCOMPARE(stand->stand->zahlungstag, 1);
        const ApiErgebnis<BeitragAntwort> gesetzt = test::abwarten(m_api->mitglied().setZahlungstag(15));
        QVERIFY(gesetzt && gesetzt->erfolg);
        QVERIFY(!gesetzt->ueberChat);
        stand = test::abwarten(m_api->mitglied().getBeitrag());
        QVERIFY(stand && stand->stand);
        QCOMPARE(stand->stand->zahlungstag, 15);
        const ApiErgebnis<BeitragAntwort> abgelehnt = test::abwarten(m_api->mitglied().setZahlungstag(31));
        QVERIFY(abgelehnt && !abgelehnt->erfolg);
    }

    // Demo tasks of every kind, as the dashboard loads them.
    void aufgaben()
    {
        const AufgabenStand stand = test::abwarten(aufgabenLaden(*m_api));
        QVERIFY(!stand.aufgabenFehlen);
        QVERIFY(stand.liste);
        QStringList offen;
        for (const MitgliedAufgabe& a : stand.liste->offen)
            offen << a.typ;
        QCOMPARE(offen, (QStringList{"krankmeldung_au", "au_frage", "befreiung_antrag", "ergo_praxis",
                                     "radiologie_termin", "hm_folge", "hm_folge"}));
        QCOMPARE(stand.liste->erledigt.size(), 2);
        QCOMPARE(stand.liste->zaehler, qint64(7));
        const auto vorn = stand.liste->vorn();
        QVERIFY(vorn && vorn->amStart());
        QVERIFY(vorn->fristPersoenlich && *vorn->fristPersoenlich >= m_uhr->jetztZeit().date());
        QCOMPARE(vorn->kwNummer(), std::optional<QString>(QString::number(m_uhr->jetztZeit().date().weekNumber())));
        QCOMPARE(stand.liste->ergoAktuell()->ergo->fuerName,
                 std::optional<QString>(QStringLiteral("Mia ") + StandinDaten::demoMitglied().nachname));

        const ApiErgebnis<MitgliedAufgabe> geladen = test::abwarten(m_api->aufgaben().aufgabe(vorn->id));
        QVERIFY(geladen && geladen->id == vorn->id && geladen->arzt);
        QCOMPARE(test::abwarten(m_api->aufgaben().aufgabe(999)).fehler(), std::optional(ApiFehlerArt::abgelehnt));
        QVERIFY(anfrageGelesen(m_api->anfragen().laden(Anfrageart::ergo, 201)).aufgabe);
    }

    // The demo member's exemption application walks through its form steps.
    void befreiungSchritte()
    {
        ApiAufgaben& api = m_api->aufgaben();
        ApiBefreiung& befr = m_api->befreiung();
        std::optional<MitgliedAufgabe> a = test::abwarten(api.aufgabe(103)).wert();
        QVERIFY(a && a->befreiung);
        QCOMPARE(a->schritt, QStringLiteral("frage"));
        QCOMPARE(a->befreiung->kasseKurz(), QStringLiteral("IGK"));
        QVERIFY(a->befreiung->kasse->geschaeftsstelle);
        QCOMPARE(a->befreiung->vorbelegt.person.name(), QStringLiteral("Anna Beispiel"));
        QCOMPARE(a->befreiung->vorbelegt.familienstand, std::optional<QString>(QStringLiteral("verwitwet")));
        QVERIFY(a->befreiung->vorbelegt.konto.vorhanden);
        // "Later" leaves the question open; "no" leads to the applicant.
        const ApiBefreiung::Antwort spaeter = test::abwarten(befr.antwort(103, QStringLiteral("spaeter")));
        QVERIFY(spaeter && spaeter->erfolg && !spaeter->aufgabe);
        a = befrAufgabe(test::abwarten(befr.antwort(103, QStringLiteral("nein"))));
        QVERIFY(a);
        QCOMPARE(a->schritt, QStringLiteral("f1_person"));
        QCOMPARE(befrFehler(test::abwarten(befr.antwort(103, QStringLiteral("nein")))),
                 QString::fromLatin1("anderer_schritt"));
        // The applicant's refusals, then the confirmation.
        const std::pair<Json, const char*> abgelehnt[] = {
            {Json{{"aenderungen", {{"versichertennummer", "A12345678"}}}}, "versichertennummer_ungueltig"},
            {Json{{"aenderungen", {{"plz", "8079"}}}}, "plz_ungueltig"},
            {Json{{"aenderungen", {{"ort", " "}}}}, "feld_leer"},
            {Json::object(), "angaben_fehlen"}};
        for (const auto& [daten, fehler] : abgelehnt)
            QCOMPARE(befrFehler(test::abwarten(befr.schritt(103, QStringLiteral("f1_person"), daten))),
                     QString::fromLatin1(fehler));
        a = befrAufgabe(test::abwarten(befr.schritt(103, QStringLiteral("f1_person"), Json{{"bestaetigt", true}})));
        QVERIFY(a);
        QCOMPARE(a->schritt, QStringLiteral("f2_familienstand"));
        QVERIFY(a->befreiung->antwort(QStringLiteral("f1_person")));

        a = befrAufgabe(
            test::abwarten(befr.schritt(103, QStringLiteral("f2_familienstand"), Json{{"wert", "verwitwet"}})));
        QVERIFY(a);
        QCOMPARE(a->schritt, QStringLiteral("f3_konto"));
        QVERIFY(a->befreiung->antwort(QStringLiteral("f2_familienstand")));
        // A step ahead is refused; an earlier one may be answered again.
        const ApiBefreiung::Antwort voraus =
            test::abwarten(befr.schritt(103, QStringLiteral("f4_haushalt"), Json::object()));
        QCOMPARE(befrFehler(voraus), QStringLiteral("anderer_schritt"));
        QVERIFY(!befrAufgabe(voraus));
        a = befrAufgabe(test::abwarten(befr.schritt(103, QStringLiteral("f1_person"), Json{{"bestaetigt", true}})));
        QCOMPARE(a->schritt, QStringLiteral("f2_familienstand"));
        // What was answered stays for the next load, as on the server.
        a = test::abwarten(api.aufgabe(103)).wert();
        QCOMPARE(a->schritt, QStringLiteral("f2_familienstand"));
        const ApiBefreiung::Antwort fremd =
            test::abwarten(befr.schritt(999, QStringLiteral("f1_person"), Json::object()));
        QVERIFY(fremd && !fremd->erfolg);
    }

    // The IBAN check knows a few banks; the account and household steps refuse what the server refuses.
    void befreiungKontoUndHaushalt()
    {
        ApiBefreiung& befr = m_api->befreiung();
        auto pruefen = [&befr](const char* iban) {
            return test::abwarten(befr.ibanPruefen(QString::fromLatin1(iban))).wert();
        };
        const std::optional<BefreiungIbanAuskunft> bekannt = pruefen("DE89370400440532013000");
        QVERIFY(bekannt && bekannt->gueltig && !bekannt->bankNameNoetig());
        QCOMPARE(bekannt->bic, std::optional<QString>(QStringLiteral("COBADEFFXXX")));
        const std::optional<BefreiungIbanAuskunft> unbekannt = pruefen("DE02120300000000202051");
        QVERIFY(unbekannt && unbekannt->gueltig && unbekannt->bankNameNoetig() && !unbekannt->hinweis);
        const std::optional<BefreiungIbanAuskunft> geloescht = pruefen("DE90700905000000123456");
        QVERIFY(geloescht && geloescht->gueltig);
        QCOMPARE(geloescht->hinweis, std::optional<QString>(QStringLiteral("bank_geloescht")));
        const std::optional<BefreiungIbanAuskunft> ausland = pruefen("AT611904300234573201");
        QVERIFY(ausland && ausland->gueltig);
        QCOMPARE(ausland->hinweis, std::optional<QString>(QStringLiteral("ausland_ohne_bankliste")));
        const std::optional<BefreiungIbanAuskunft> falsch = pruefen("DE89370400440532013001");
        QVERIFY(falsch && !falsch->gueltig);

        QVERIFY(befrAufgabe(test::abwarten(befr.antwort(103, QStringLiteral("nein")))));
        QVERIFY(
            befrAufgabe(test::abwarten(befr.schritt(103, QStringLiteral("f1_person"), Json{{"bestaetigt", true}}))));
        QVERIFY(befrAufgabe(
            test::abwarten(befr.schritt(103, QStringLiteral("f2_familienstand"), Json{{"wert", "verwitwet"}}))));
        auto konto = [&befr](Json daten) {
            return test::abwarten(befr.schritt(103, QStringLiteral("f3_konto"), std::move(daten)));
        };
        auto neu = [](const char* iban, Json bank) {
            return Json{
                {"art", "neu"}, {"iban", iban}, {"bank_name", bank}, {"inhaber", "selbst"}, {"inhaber_name", nullptr}};
        };
        QCOMPARE(befrFehler(konto(neu("DE89370400440532013001", nullptr))), QString::fromLatin1("iban_ungueltig"));
        QCOMPARE(befrFehler(konto(neu("AT611904300234573201", nullptr))), QString::fromLatin1("bank_name_fehlt"));
        QCOMPARE(befrFehler(konto(neu("DE02120300000000202051", " "))), QString::fromLatin1("bank_name_fehlt"));
        std::optional<MitgliedAufgabe> a = befrAufgabe(konto(neu("AT611904300234573201", "Erste Bank")));
        QVERIFY(a);
        QCOMPARE(a->schritt, QStringLiteral("f4_haushalt"));
        QVERIFY(a->befreiung->vorbelegt.haushaltVorjahr && !a->befreiung->vorbelegt.haushaltVorjahr->allein);
        QCOMPARE(a->befreiung->formular->maxKinder, std::optional<qint64>(4));

        auto haushalt = [&befr](Json daten) {
            return test::abwarten(befr.schritt(103, QStringLiteral("f4_haushalt"), std::move(daten)));
        };
        auto personen = [](int kinder, int partner) {
            Json liste = Json::array();
            for (int i = 0; i < partner; ++i)
                liste.push_back(
                    Json{{"rolle", "partner"}, {"vorname", "K"}, {"nachname", "B"}, {"geburtsdatum", "1960-01-01"}});
            for (int i = 0; i < kinder; ++i)
                liste.push_back(
                    Json{{"rolle", "kind"}, {"vorname", "L"}, {"nachname", "B"}, {"geburtsdatum", "2012-01-01"}});
            return Json{{"personen", liste}};
        };
        const ApiBefreiung::Antwort zuViele = haushalt(personen(5, 0));
        QCOMPARE(befrFehler(zuViele), QStringLiteral("zu_viele_kinder"));
        QCOMPARE(zuViele->max, std::optional<QString>(QStringLiteral("4")));
        QCOMPARE(befrFehler(haushalt(personen(1, 2))), QString::fromLatin1("zu_viele_partner"));
        a = befrAufgabe(haushalt(personen(2, 1)));
        QVERIFY(a);
        QCOMPARE(a->schritt, QStringLiteral("f5_einnahmen"));
        QCOMPARE(a->befreiung->antwort(QStringLiteral("f4_haushalt"))->at("personen").size(), 3u);
        a = befrAufgabe(haushalt(Json{{"allein", true}}));
        QVERIFY(a);
    }

    // The demo member signs with the code the stand-in's console shows as the SMS.
    void befreiungSignieren()
    {
        ApiBefreiung& befr = m_api->befreiung();
        QString sms;
        connect(m_server.get(), &StandinServer::meldung, this, [&sms](const QString& text) {
            if (text.startsWith(QLatin1String("SMS ")))
                sms = text.section(QLatin1Char(' '), -1);
        });
        const QString svg = QStringLiteral("<svg viewBox=\"0 0 6 6\" xmlns=\"http://www.w3.org/2000/svg\"></svg>\n");
        auto unterschreiben = [&befr, &svg](const QString& code) {
            return test::abwarten(befr.unterschreiben(103, code, svg));
        };
        // Before the last step there is nothing to sign.
        QCOMPARE(befrFehler(test::abwarten(befr.codeAnfordern(103))), QString::fromLatin1("nicht_vollstaendig"));
        test::abwarten(befr.antwort(103, QStringLiteral("nein")));
        const std::pair<const char*, Json> schritte[] = {
            {"f1_person", Json{{"bestaetigt", true}}},
            {"f2_familienstand", Json{{"wert", "verwitwet"}}},
            {"f3_konto", Json{{"art", "akte"}, {"inhaber", "selbst"}, {"inhaber_name", nullptr}}},
            {"f4_haushalt", Json{{"allein", true}}},
            {"f5_einnahmen", Json{{"andere", false}}}};
        std::optional<MitgliedAufgabe> a;
        for (const auto& [schritt, daten] : schritte)
            a = befrAufgabe(test::abwarten(befr.schritt(103, QString::fromLatin1(schritt), daten)));
        QVERIFY(a);
        QCOMPARE(a->schritt, QStringLiteral("f6_unterschrift"));
        QCOMPARE(befrFehler(unterschreiben(QStringLiteral("1"))), QString::fromLatin1("code_fehlt"));

        const ApiBefreiung::Antwort gesendet = test::abwarten(befr.codeAnfordern(103));
        QVERIFY(gesendet);
        // To the member's one mobile number, "0170 5550101".
        QCOMPARE(gesendet->gesendetAn, std::optional<QString>(QStringLiteral("+49 170 \u2022\u2022\u2022\u2022101")));
        QCOMPARE(sms.size(), 6);
        QCOMPARE(befrFehler(unterschreiben(QStringLiteral("000000"))), QString::fromLatin1("code_falsch"));
        QCOMPARE(befrFehler(unterschreiben(QStringLiteral("000001"))), QString::fromLatin1("code_falsch"));
        QCOMPARE(befrFehler(unterschreiben(QStringLiteral("000002"))), QString::fromLatin1("zu_viele_versuche"));
        QCOMPARE(befrFehler(unterschreiben(sms)), QString::fromLatin1("code_fehlt"));

        test::abwarten(befr.codeAnfordern(103));
        QVERIFY(sms.size() == 6);
        a = befrAufgabe(unterschreiben(sms));
        QVERIFY(a);
        QCOMPARE(a->schritt, QStringLiteral("d1_druck_wahl"));
        QCOMPARE(befrFehler(unterschreiben(sms)), QString::fromLatin1("nicht_vollstaendig"));
    }

    void ergoAnfrageGehtWeiter()
    {
        auto antwort = [this](const char* schritt, Json felder) {
            return anfrageGelesen(m_api->anfragen().antworten(Anfrageart::ergo, 201, QString::fromLatin1(schritt),
                                                              anfrageFelder(felder)));
        };
        const AnfrageAntwort f1 = antwort("f1", Json{{"antwort", "ja"}});
        QCOMPARE(f1.aufgabe->ergoFrage(), std::optional<QString>(QStringLiteral("f2")));
        // The step was answered already: the server's task comes along.
        const AnfrageAntwort alt = antwort("f1", Json{{"antwort", "ja"}});
        QCOMPARE(alt.stand, AnfrageAntwort::Stand::veraltet);
        QVERIFY(alt.aufgabe);
        antwort("f2", Json{{"antwort", "nein"}});
        QCOMPARE(antwort("f3b", Json{{"tageszeiten", Json::array()}}).stand, AnfrageAntwort::Stand::abgelehnt);
        const auto suche = antwort("f3b", Json{{"tageszeiten", Json::array({"abends"})}}).aufgabe;
        QVERIFY(suche && suche->offen() && !suche->ergoFrage());
        QCOMPARE(suche->ergo->praxen.size(), 3);
        QVERIFY(suche->ergo->zaehler);
        QCOMPARE(suche->ergo->tageszeiten, QStringList{"abends"});
        const auto geladen = anfrageGelesen(m_api->anfragen().laden(Anfrageart::ergo, 201)).aufgabe;
        QCOMPARE(geladen->ergo->praxen.size(), 3);
    }

    // After the search a practice offers the first appointment: it is the one that
    // takes the member, and the finished request names it as its outcome.
    void ergoTerminBisZumAbschluss_data()
    {
        QTest::addColumn<bool>("begleiten");
        QTest::newRow("without company") << false;
        QTest::newRow("with company") << true;
    }
    void ergoTerminBisZumAbschluss()
    {
        QFETCH(bool, begleiten);
        auto antwort = [this](const char* schritt, Json felder) {
            return anfrageGelesen(m_api->anfragen().antworten(Anfrageart::ergo, 201, QString::fromLatin1(schritt),
                                                              anfrageFelder(felder)))
                .aufgabe;
        };
        antwort("f1", Json{{"antwort", "ja"}});
        antwort("f2", Json{{"antwort", "nein"}});
        antwort("f3b", Json{{"tageszeiten", Json::array({"abends"})}});
        const auto angebot = anfrageGelesen(m_api->anfragen().laden(Anfrageart::ergo, 201)).aufgabe;
        QVERIFY(angebot && angebot->ergoTerminWartet());
        QCOMPARE(angebot->ergoFrage(), std::optional<QString>(QStringLiteral("t1")));
        const QList<ErgoPraxis> praxen = angebot->ergo->praxenMitAbschluss();
        QCOMPARE(praxen.first().id, qint64(41));
        QCOMPARE(praxen.first().status, QStringLiteral("nimmt"));
        QCOMPARE(praxen.first().terminDatum, angebot->ergo->termin->datum);
        QVERIFY(!angebot->ergo->abschluss);

        antwort("t1", Json{{"antwort", "ja"}});
        std::optional<MitgliedAufgabe> fertig = antwort("t2", Json{{"antwort", begleiten ? "ja" : "nein"}});
        if (begleiten)
            fertig = antwort("t3a", Json{{"begleitung_art", Json::array({"weg"})}});
        QVERIFY(fertig);
        QCOMPARE(fertig->status, QStringLiteral("erledigt"));
        QVERIFY(fertig->ergo->abschluss);
        const ErgoAbschluss& abschluss = *fertig->ergo->abschluss;
        QCOMPARE(abschluss.praxisId, qint64(41));
        QCOMPARE(abschluss.praxisName, QStringLiteral("Ergotherapie am Nordbad"));
        QCOMPARE(abschluss.terminDatum, angebot->ergo->termin->datum);
        QCOMPARE(abschluss.terminUhrzeit, std::optional<QString>(QStringLiteral("10:00")));
        QCOMPARE(abschluss.begleitung, begleiten);
        QCOMPARE(fertig->ergo->praxenMitAbschluss().first().status, QStringLiteral("nimmt"));
    }

    // The radiology request walks its questions to the search; at the second
    // look a practice has booked and the referral question is asked once more.
    void radAnfrageGehtWeiter()
    {
        ApiAnfragen& api = m_api->anfragen();
        auto antwort = [&api](const char* schritt, Json felder) {
            return anfrageGelesen(
                api.antworten(Anfrageart::rad, 202, QString::fromLatin1(schritt), anfrageFelder(felder)));
        };
        auto frage = [](const AnfrageAntwort& antwort) {
            const auto& a = antwort.aufgabe;
            return a ? a->rad->frage().value_or(a->rad->schritt) : QStringLiteral("-");
        };
        auto laden = [&api] { return *anfrageGelesen(api.laden(Anfrageart::rad, 202)).aufgabe; };
        QVERIFY(laden().radFrageOffen());
        QCOMPARE(frage(antwort("f1", Json{{"antwort", "ja"}})), QStringLiteral("f2"));
        QCOMPARE(antwort("f1", Json{{"antwort", "ja"}}).stand, AnfrageAntwort::Stand::veraltet);
        QCOMPARE(frage(antwort("f2", Json{{"antwort", "ja"}})), QStringLiteral("f3a"));
        QCOMPARE(antwort("f3a", Json{{"begleitung_art", Json::array()}}).stand, AnfrageAntwort::Stand::abgelehnt);
        QCOMPARE(frage(antwort("f3a", Json{{"begleitung_art", Json::array({"weg"})}})), QStringLiteral("f3b"));
        QCOMPARE(frage(antwort("f3b", Json{{"tageszeiten", Json::array({"vormittags"})}})), QStringLiteral("f4"));
        QCOMPARE(frage(antwort("f4", Json{{"antwort", "nein"}})), QStringLiteral("fu"));
        const auto suche = antwort("fu", Json{{"antwort", "nein"}}).aufgabe;
        QVERIFY(suche && suche->radLaeuft() && !suche->radFrageOffen());
        QCOMPARE(suche->rad->praxen.size(), 3);
        QVERIFY(suche->rad->zaehler && !suche->rad->termin);

        QVERIFY(!laden().rad->termin);
        const MitgliedAufgabe gebucht = laden();
        QVERIFY(gebucht.rad->termin);
        QCOMPARE(gebucht.rad->praxenMitTermin().first().name, QStringLiteral("Radiologie am Stachus"));
        QVERIFY(gebucht.radNachfrage());
        const auto beantwortet = antwort("fu", Json{{"antwort", "ja"}}).aufgabe;
        QVERIFY(beantwortet && !beantwortet->radFrageOffen() && beantwortet->rad->termin);
        // Asked once only: later looks keep the answer.
        QVERIFY(!laden().radFrageOffen());
        const AufgabenStand stand = test::abwarten(aufgabenLaden(*m_api));
        QVERIFY(stand.liste && stand.liste->radAktuell());
    }

    // The physiotherapy request walks to the booked appointment; the child's one from
    // its prescription question through the upload to the entered prescription.
    void hmAnfrageGehtWeiter()
    {
        ApiAufgaben& api = m_api->aufgaben();
        ApiAnfragen& anfragen = m_api->anfragen();
        auto antwort = [&anfragen](qint64 id, const char* schritt, Json felder) {
            return anfrageGelesen(
                anfragen.antworten(Anfrageart::hm, id, QString::fromLatin1(schritt), anfrageFelder(felder)));
        };
        auto hmFrage = [](const std::optional<MitgliedAufgabe>& a) {
            return a ? a->hm->frage().value_or(a->hm->status) : QStringLiteral("-");
        };
        auto frage = [&hmFrage](const AnfrageAntwort& antwort) { return hmFrage(antwort.aufgabe); };
        QCOMPARE(frage(antwort(402, "f1", Json{{"antwort", "ja"}})), QStringLiteral("f2"));
        QCOMPARE(antwort(402, "f1", Json{{"antwort", "ja"}}).stand, AnfrageAntwort::Stand::veraltet);
        QCOMPARE(frage(antwort(402, "f2", Json{{"antwort", "ja"}})), QStringLiteral("f3a"));
        QCOMPARE(antwort(402, "f3a", Json{{"begleitung_art", Json::array()}}).stand, AnfrageAntwort::Stand::abgelehnt);
        QCOMPARE(frage(antwort(402, "f3a", Json{{"begleitung_art", Json::array({"weg"})}})), QStringLiteral("f3b"));
        QCOMPARE(frage(antwort(402, "f3b", Json{{"tageszeiten", Json::array({"vormittags"})}})),
                 QStringLiteral("vorstand"));
        const auto termin = anfrageGelesen(anfragen.laden(Anfrageart::hm, 402)).aufgabe;
        QVERIFY(termin && termin->hm->termin && termin->hm->termin->begleitung);
        QCOMPARE(termin->hm->termin->begleitungArt, QStringList{"weg"});
        QCOMPARE(termin->hm->status, QStringLiteral("termin"));

        QTemporaryDir ordner;
        const QString bild = ordner.filePath(QStringLiteral("rezept.jpg"));
        QFile f(bild);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("JPEG");
        f.close();
        QCOMPARE(anfrageGelesen(api.hmRezept(403, bild)).fehler,
                 std::optional<QString>(QStringLiteral("anderer_schritt")));
        QCOMPARE(frage(antwort(403, "f4", Json{{"antwort", "ja"}})), QStringLiteral("f5"));
        QCOMPARE(frage(anfrageGelesen(api.hmRezept(403, bild))), QStringLiteral("rezept_da"));
        const auto fertig = anfrageGelesen(anfragen.laden(Anfrageart::hm, 403)).aufgabe;
        QCOMPARE(fertig->hm->status, QStringLiteral("erledigt"));
        QVERIFY(fertig->hm->ergebnis && fertig->hm->ergebnis->mitZahlen());
    }

    void aufgabenAntworten()
    {
        const ApiErgebnis<PortoHeute> porto = test::abwarten(m_api->aufgaben().portoHeute());
        QVERIFY(porto && porto->einschreibenCent > porto->standardbriefCent);
        const ApiErgebnis<PostFilialen> filialen = test::abwarten(m_api->aufgaben().filialen());
        QVERIFY(filialen);
        QCOMPARE(filialen->filialen.size(), 2); // the parcel station that takes no letters is left out
        QVERIFY(filialen->filialen.first().position);
        const ApiErgebnis<FirmenSuche> firmen =
            test::abwarten(m_api->aufgaben().arbeitgeberSuchen(QStringLiteral("huber")));
        QCOMPARE(firmen->firmen.size(), 2);
        QVERIFY(test::abwarten(m_api->aufgaben().arbeitgeberSuchen("h"))->firmen.isEmpty());
        QVERIFY(!test::abwarten(m_api->aufgaben().aufgabeBeantworten(999, "ja"))->erfolg);
    }

    // The demo sick-note task walks from the start question to the end, as the server moves it.
    void krankmeldungGehen()
    {
        ApiAufgaben& api = m_api->aufgaben();
        auto schritt = [&](const char* code, const Json& felder) {
            return test::abwarten(api.schrittSenden(101, QString::fromLatin1(code), anfrageFelder(felder)));
        };
        auto stand = [](const ApiErgebnis<AufgabeRueckmeldung>& r) {
            const auto a = r ? r->neuerStand() : std::nullopt;
            return a ? a->status + QLatin1Char('/') + a->schritt : QStringLiteral("-");
        };
        QCOMPARE(stand(test::abwarten(api.aufgabeBeantworten(101, "ja"))), QStringLiteral("offen/p1_arzt"));
        QCOMPARE(stand(schritt("p1_arzt", Json::object())), QStringLiteral("offen/p2_au"));
        QCOMPARE(stand(schritt("p1_arzt", Json::object())), QStringLiteral("-")); // answered already
        QCOMPARE(stand(schritt("p2_au", Json{{"antwort", "erhalten"}})), QStringLiteral("offen/p3_daten"));
        const QDate heute = m_uhr->jetztZeit().date();
        const ApiErgebnis<AufgabeRueckmeldung> falsch =
            schritt("p3_daten", Json{{"au_von", json::s(heute.toString(Qt::ISODate))},
                                     {"au_bis", json::s(heute.addDays(-1).toString(Qt::ISODate))},
                                     {"bestaetigt", true}});
        QCOMPARE(falsch->fehler, std::optional<QString>(QStringLiteral("datum_unplausibel")));
        QCOMPARE(falsch->feld, std::optional<QString>(QStringLiteral("au_bis")));
        QCOMPARE(stand(schritt("p3_daten", Json{{"au_von", json::s(heute.toString(Qt::ISODate))},
                                                {"au_bis", json::s(heute.addDays(13).toString(Qt::ISODate))},
                                                {"bestaetigt", true}})),
                 QStringLiteral("offen/p4_stelle"));
        QCOMPARE(stand(schritt("p4_stelle", Json{{"antwort", "bestaetigt"}})), QStringLiteral("offen/p5_weg"));
        const auto post = schritt("p5_weg", Json{{"weg", "post"}})->neuerStand();
        QVERIFY(post && post->schritt == QLatin1String("po6_umschlag") && post->fristPost);
        QCOMPARE(stand(test::abwarten(api.wegZurueckPersonal(101))), QStringLiteral("offen/pe6_angekommen"));
        QCOMPARE(stand(schritt("pe6_angekommen", Json::object())), QStringLiteral("offen/pe7_eingeworfen"));
        QCOMPARE(stand(schritt("pe7_eingeworfen", Json{{"einwurf", "umschlag"}})),
                 QStringLiteral("erledigt/pe7_eingeworfen"));
        const AufgabenStand liste = test::abwarten(aufgabenLaden(*m_api));
        QVERIFY(liste.liste && liste.liste->erledigt.first().id == 101);
    }

    void wetterUndSignaturen()
    {
        const HttpAntwort roh =
            test::abwarten(m_api->_post(QStringLiteral("/api/member/wetter.php"), Json{{"action", "get"}}));
        const Json wetter = json::parsen(roh.body).value_or(Json());
        QCOMPARE(wetter["success"], Json(true));
        QCOMPARE(wetter["verfuegbar"], Json(true));
        QVERIFY(wetter["ort"].is_string());
        // The stand-in's reply is a situation the weather record reads.
        const ApiErgebnis<WetterAntwort> ergebnis = test::abwarten(m_api->werkzeuge().wetter());
        QVERIFY(ergebnis);
        const WetterAntwort& gelesen = *ergebnis;
        QVERIFY(gelesen.verfuegbar());
        QCOMPARE(gelesen.ort, std::optional<QString>(QStringLiteral("Berlin-Moabit")));
        // Every hour, day and warning of the demo is one the records keep.
        QCOMPARE(gelesen.lage->stunden.size(), qsizetype(wetter["stunden"].size()));
        QVERIFY(gelesen.lage->stunden.size() >= 24);
        QCOMPARE(gelesen.lage->tage.size(), qsizetype(wetter["tage"].size()));
        QCOMPARE(gelesen.lage->warnungen.size(), 1);
        QVERIFY(gelesen.lage->warnungen.first().bis);
        QCOMPARE(gelesen.lage->warnungen.first().bis->time(), QTime(22, 0));
        QVERIFY(gelesen.lage->stand);
        const SignaturListe signaturen = test::abwarten(m_api->werkzeuge().signaturListe());
        QVERIFY(signaturen.erfolg);
        int offen = 0;
        for (const SignaturAnfrage& s : signaturen.anfragen)
            offen += s.status == QLatin1String("offen") ? 1 : 0;
        QCOMPARE(offen, 1);
    }

    // The demo can be signed: a code goes out, a wrong code is refused, the right one signs,
    // and the sealed PDF comes only for a document that no longer waits.
    void signaturUnterschreiben()
    {
        ApiWerkzeuge& w = m_api->werkzeuge();
        const SignaturListe vorher = test::abwarten(w.signaturListe());
        QVERIFY(vorher.erfolg);
        QVERIFY(vorher.anfragen.size() >= 5);
        QCOMPARE(vorher.anfragen.first().status, QString("offen"));
        const qint64 id = *vorher.anfragen.first().id;
        QVERIFY(test::abwarten(w.signaturPdfLaden(id, QStringLiteral("original"))).has_value());
        QVERIFY(!test::abwarten(w.signaturPdfLaden(id, QStringLiteral("signiert"))).has_value());
        const SignaturRueckmeldung tan = test::abwarten(w.signaturTanAnfrage(id));
        QVERIFY(tan.erfolg);
        // The code goes to the mobile number the member's record holds, which every other screen shows.
        const QString mobil =
            json::q(m_server->daten().mitglied(QStringLiteral("M10001"))->anschrift.value("telefon_mobil", ""));
        QCOMPARE(mobil, QStringLiteral("0170 5550101"));
        QCOMPARE(tan.gesendetAn, std::optional<QString>(QStringLiteral("+49 170 \u2022\u2022\u2022\u2022101")));
        const SignaturRueckmeldung falsch = test::abwarten(w.signaturSignierung(
            std::nullopt, id, QStringLiteral("<svg/>"), QStringLiteral("t"), QStringLiteral("0000")));
        QCOMPARE(falsch.grund, std::optional<QString>(QStringLiteral("tan_falsch")));
        const SignaturRueckmeldung gut =
            test::abwarten(w.signaturSignierung(QStringLiteral("PC"), id, QStringLiteral("<svg/>"), QStringLiteral("t"),
                                                standin::SignaturEndpunkte::kCode));
        QVERIFY(gut.erfolg);
        const SignaturListe nachher = test::abwarten(w.signaturListe());
        QCOMPARE(nachher.anfragen.first().status, QString("signiert"));
        QVERIFY(test::abwarten(w.signaturPdfLaden(id, QStringLiteral("signiert"))).has_value());
        // Done is done.
        QVERIFY(!test::abwarten(w.signaturAblehnung(id, QString())).erfolg);
    }

    // A member without a mobile number in the record gets no code: it would go nowhere.
    void signaturOhneMobilnummer()
    {
        alsFragenderAnmelden();
        ApiWerkzeuge& w = m_api->werkzeuge();
        const SignaturListe liste = test::abwarten(w.signaturListe());
        QVERIFY(liste.erfolg && !liste.anfragen.isEmpty());
        QCOMPARE(json::q(m_server->daten().mitglied(QStringLiteral("M10002"))->anschrift.value("telefon_mobil", "")),
                 QString());
        const SignaturRueckmeldung tan = test::abwarten(w.signaturTanAnfrage(*liste.anfragen.first().id));
        QVERIFY(!tan.erfolg);
        QVERIFY(!tan.gesendetAn);
    }

    void termine_data()
    {
        QTest::addColumn<int>("kommend");
        QTest::addColumn<int>("heuteKommend");
        // Today's, tomorrow's, the daughter's and next week's.
        QTest::newRow("10:00") << 4 << 1;
        // Just after midnight today's early one is not over yet.
        QTest::newRow("00:10") << 5 << 2;
    }
    void termine()
    {
        QFETCH(int, kommend);
        QFETCH(int, heuteKommend);
        const QDate heute = m_uhr->jetztZeit().date();
        TerminService termine(m_api.get());
        const ApiErgebnis<MeineTermine> liste = test::abwarten(termine.termineLaden());
        QVERIFY(liste.ok());
        QCOMPARE(liste->unlesbar, 0);
        // Tomorrow's reply and today's on-my-way question wait for the member.
        QCOMPARE(liste->offen, 2);
        QCOMPARE(int(liste->termine.size()), kommend);
        const auto tag = [&liste](int i) { return liste->termine[i].terminDate.date(); };
        // Today's first (the check-in demo), then tomorrow's, whose reminder shows.
        for (int i = 0; i < heuteKommend; ++i)
            QCOMPARE(tag(i), heute);
        QCOMPARE(tag(heuteKommend), heute.addDays(1));
    }

    // The chat window's start, history and sending.
    void chat()
    {
        const ApiErgebnis<ChatStartAntwort> start = test::abwarten(m_api->chat().startChat(QStringLiteral("M10001")));
        QVERIFY(start && start->kopf.erfolg && start->conversationId);
        const qint64 id = *start->conversationId;
        QCOMPARE(test::abwarten(m_api->chat().startChat(QStringLiteral("M10001")))->conversationId,
                 std::optional<qint64>(id));
        ApiErgebnis<ChatVerlaufAntwort> verlauf =
            test::abwarten(m_api->chat().getChatMessages(id, QStringLiteral("M10001")));
        QVERIFY(verlauf);
        QCOMPARE(verlauf->zeilen.size(), 3);
        QVERIFY(verlauf->zeilen[1].isOwn);
        const ApiErgebnis<ChatSendeAntwort> gesendet =
            test::abwarten(m_api->chat().sendChatMessage(id, QStringLiteral("M10001"), " Danke! "));
        QVERIFY(gesendet && gesendet->kopf.erfolg && gesendet->gesendet);
        verlauf = test::abwarten(m_api->chat().getChatMessages(id, QStringLiteral("M10001")));
        QVERIFY(verlauf);
        QCOMPARE(verlauf->zeilen.size(), 4);
        QCOMPARE(verlauf->zeilen[3].id, gesendet->gesendet->zeile.id);
        QCOMPARE(verlauf->zeilen[3].message, std::optional<QString>(QStringLiteral("Danke!")));
        // Someone else's conversation is not there.
        bool abgelehnt = false;
        try {
            abgelehnt = !test::abwarten(m_api->chat().getChatMessages(id + 1, QStringLiteral("M10001")))->kopf.erfolg;
        } catch (const std::exception&) {
            abgelehnt = true;
        }
        QVERIFY(abgelehnt);
    }

    // Files, read marks, reactions and the staff's status in the chat window.
    void chatAnhaenge()
    {
        const qint64 id = test::abwarten(m_api->chat().startChat(QStringLiteral("M10001")))->conversationId.value_or(0);
        ApiErgebnis<ChatVerlaufAntwort> verlauf =
            test::abwarten(m_api->chat().getChatMessages(id, QStringLiteral("M10001")));
        QVERIFY(verlauf && verlauf->zeilen.size() >= 3 && !verlauf->zeilen[2].attachments.isEmpty());
        // The list names the file as the client reads it, with its real size; the page says something.
        const ChatAnhangDaten gelistet = verlauf->zeilen[2].attachments[0];
        QVERIFY(gelistet.id);
        const qint64 muster = *gelistet.id;
        const ApiErgebnis<ChatDownloadAntwort> geladen =
            test::abwarten(m_api->chat().downloadChatAttachment(muster, QStringLiteral("M10001")));
        QVERIFY(geladen && geladen->bild);
        QCOMPARE(geladen->datei.dateiname, std::optional<QString>(QStringLiteral("Checkliste-Jobcenter.pdf")));
        const QByteArray musterBytes = QByteArray::fromBase64(geladen->bild->toLatin1());
        QVERIFY(musterBytes.startsWith("%PDF"));
        QCOMPARE(gelistet.dateiname, QStringLiteral("Checkliste-Jobcenter.pdf"));
        QCOMPARE(gelistet.endung, QStringLiteral("pdf"));
        QCOMPARE(gelistet.groesse, std::optional<qint64>(musterBytes.size()));
        QBuffer musterPuffer;
        musterPuffer.setData(musterBytes);
        QVERIFY(musterPuffer.open(QIODevice::ReadOnly));
        QPdfDocument musterDokument;
        musterDokument.load(&musterPuffer);
        QCOMPARE(musterDokument.status(), QPdfDocument::Status::Ready);
        QCOMPARE(musterDokument.pageCount(), 1);
        QVERIFY(musterDokument.getAllText(0).text().contains(QStringLiteral("Jobcenter")));

        QTemporaryDir ordner;
        QFile f(ordner.filePath(QStringLiteral("Einladung.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 Einladung");
        f.close();
        const ApiErgebnis<ChatUploadAntwort> hoch = test::abwarten(
            m_api->chat().uploadChatAttachments(id, {f.fileName()}, QStringLiteral("Hier ist es"), "M10001"));
        QVERIFY(hoch && hoch->kopf.erfolg && hoch->gesendet);
        QCOMPARE(hoch->gesendet->text, std::optional<QString>(QStringLiteral("Hier ist es")));
        QVERIFY(!hoch->gesendet->zeile.attachments.isEmpty());
        const ChatAnhangDaten neu = hoch->gesendet->zeile.attachments[0];
        QCOMPARE(neu.groesse, std::optional<qint64>(18));
        QVERIFY(neu.id);
        const ApiErgebnis<ChatDownloadAntwort> neuGeladen =
            test::abwarten(m_api->chat().downloadChatAttachment(*neu.id, "M10001"));
        QVERIFY(neuGeladen && neuGeladen->bild);
        QCOMPARE(QByteArray::fromBase64(neuGeladen->bild->toLatin1()), QByteArray("%PDF-1.4 Einladung"));
        // Without the conversation's member number the upload is refused.
        QVERIFY(!test::abwarten(m_api->chat().uploadChatAttachments(id, {f.fileName()}, std::nullopt, "M10002"))
                     ->kopf.erfolg);

        QVERIFY(verlauf->zeilen[0].id);
        const qint64 personal = *verlauf->zeilen[0].id;
        const ApiErgebnis<ChatGelesenAntwort> gelesen =
            test::abwarten(m_api->chat().markMessagesRead(id, {personal}, "M10001"));
        QVERIFY(gelesen);
        QCOMPARE(gelesen->ablauf.size(), 1);
        QVERIFY(gelesen->ablauf.contains(QString::number(personal)));
        QVERIFY(test::abwarten(m_api->chat().reactToMessage(id, personal, "M10001", "heart"))->erfolg);
        verlauf = test::abwarten(m_api->chat().getChatMessages(id, QStringLiteral("M10001")));
        QVERIFY(verlauf);
        QCOMPARE(verlauf->zeilen[0].reaction, std::optional<QString>(QStringLiteral("heart")));
        QCOMPARE(verlauf->zeilen[0].status, std::optional<QString>(QStringLiteral("read")));
        QVERIFY(!test::abwarten(m_api->chat().reactToMessage(id, 1, "M10001", "heart"))->erfolg);

        const ApiErgebnis<SupportStatusAntwort> status = test::abwarten(m_api->chat().getSupportStatus());
        QVERIFY(status && status->anyOnline && status->ersterOnline);
        QCOMPARE(status->ersterOnline->name, std::optional<QString>(QStringLiteral("Sabine Krüger")));
    }

    void ohneAnmeldung()
    {
        test::abwarten(m_api->clearTokens());
        const ApiErgebnis<BeitragAntwort> beitrag = test::abwarten(m_api->mitglied().getBeitrag());
        QVERIFY(beitrag && !beitrag->erfolg);
        QCOMPARE(test::abwarten(m_api->aufgaben().aufgabenListe()).fehler(), std::optional(ApiFehlerArt::abgelehnt));
        QCOMPARE(test::abwarten(m_api->werkzeuge().wetter()).fehler(), ApiFehlerArt::abgelehnt);
        QCOMPARE(test::abwarten(TerminService(m_api.get()).termineLaden()).fehler(), ApiFehlerArt::abgelehnt);
        QCOMPARE(test::abwarten(m_api->anfragen().liste(Anfrageart::ergo)).fehler(), ApiFehlerArt::abgelehnt);
        QVERIFY(!test::abwarten(aufgabenLaden(*m_api)).liste);
    }
};

QTEST_GUILESS_MAIN(TestApiEndpunkteStandin)
#include "test_apiendpunkte_standin.moc"
