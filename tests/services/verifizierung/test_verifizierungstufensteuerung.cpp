#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "utils/Uhr.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kListeVerifizierungstufensteuerung = QStringLiteral("/api/member/verifizierung_list.php");
const QString kPerson = QStringLiteral("/api/member/update_personal_data.php");
const QString kFinanz = QStringLiteral("/api/member/update_finanzielle_situation.php");
const QString kZahlung = QStringLiteral("/api/member/update_zahlungsdaten.php");
const QString kBeginn = QStringLiteral("/api/member/update_mitgliedschaftsbeginn.php");

QByteArray mitPerson(const QByteArray& person)
{
    return R"({"success":true,"data":{"stufen":[],"personal_data":)" + person + "}}";
}

QByteArray minderjaehrigGeboren()
{
    return Uhr::jetzt().date().addYears(-15).toString(Qt::ISODate).toUtf8();
}

} // namespace

class TestVerifizierungStufenSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<VerifizierungTabSteuerung> m_z;

    TestServer& server() { return m_u->server(); }
    // Loads the record with these stored values.
    bool laden(const QByteArray& person)
    {
        server().antworte("GET", kListeVerifizierungstufensteuerung, TestServer::Antwort::json(mitPerson(person)));
        abwarten(m_z->_loadVerifizierung());
        return !m_z->laedt() && !m_z->fehler();
    }
    QCoro::Task<std::optional<VerifMeldung>> speichern(int stufe)
    {
        switch (stufe) {
        case 2:
            return m_z->_saveStufe2();
        case 3:
            return m_z->_saveStufe3Finanziell();
        case 4:
            return m_z->_saveStufe4Zahlung();
        default:
            return m_z->_saveStufe5Mitgliedschaft();
        }
    }
    int speicherAnfragen()
    {
        int n = 0;
        for (const QString& pfad : {kPerson, kFinanz, kZahlung, kBeginn})
            n += int(server().anfragenAn(pfad).size());
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_z = std::make_unique<VerifizierungTabSteuerung>(&m_u->api(), nullptr);
    }
    void cleanup()
    {
        m_z.reset();
        QVERIFY(m_u->ruheAbwarten());
        m_u.reset();
    }

    // A refused check sends nothing, leaves the saving flag alone and keeps every choice.
    void pruefungen_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("honorary member, no choice")
            << 2 << QByteArray(R"({"mitgliedsart":"ehrenmitglied"})") << "Bitte wählen Sie eine Mitgliedsart.";
        QTest::newRow("the old spelling of an ordinary member is no choice")
            << 2 << QByteArray(R"({"mitgliedsart":"ordentliches_mitglied"})") << "Bitte wählen Sie eine Mitgliedsart.";
        QTest::newRow("no financial situation") << 3 << QByteArray("{}") << "Bitte wählen Sie eine Option.";
        QTest::newRow("an unknown financial situation")
            << 3 << QByteArray(R"({"finanzielle_situation":"student"})") << "Bitte wählen Sie eine Option.";
        QTest::newRow("a minor, whatever is stored")
            << 3
            << QByteArray("{\"finanzielle_situation\":\"rente\",\"geburtsdatum\":\"" + minderjaehrigGeboren() + "\"}")
            << "Bitte wählen Sie eine Option.";
        QTest::newRow("direct debit is no choice")
            << 4 << QByteArray(R"({"zahlungsmethode":"sepa_lastschrift"})") << "Bitte wählen Sie eine Zahlungsmethode.";
        QTest::newRow("a day without a method")
            << 4 << QByteArray(R"({"zahlungstag":"15"})") << "Bitte wählen Sie eine Zahlungsmethode.";
        QTest::newRow("no start option") << 5 << QByteArray(R"({"mitgliedschaftsbeginn_option":"sofort"})")
                                         << "Bitte wählen Sie eine Option.";
        QTest::newRow("another date without one")
            << 5 << QByteArray(R"({"mitgliedschaftsbeginn_option":"anderes_datum"})") << "Bitte wählen Sie ein Datum.";
    }
    void pruefungen()
    {
        QFETCH(int, stufe);
        QFETCH(QByteArray, person);
        QFETCH(QString, meldung);
        QVERIFY(laden(person));
        const int ladungen = m_z->ladungen();
        const std::optional<QString> finanz = m_z->finanz();
        const std::optional<int> tag = m_z->zahlungstag;
        QSignalSpy geaendert(m_z.get(), &VerifizierungTabSteuerung::geaendert);
        const std::optional<VerifMeldung> m = abwarten(speichern(stufe));
        QVERIFY(m);
        QCOMPARE(m->text, meldung);
        QVERIFY(m->fehler);
        QCOMPARE(geaendert.count(), 0);
        QVERIFY(!m_z->speichert);
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(speicherAnfragen(), 0);
        QCOMPARE(m_z->ladungen(), ladungen);
        QCOMPARE(m_z->finanz(), finanz);
        QCOMPARE(m_z->zahlungstag, tag);
    }

    void stufe2ZeigtDieGespeicherteArt_data()
    {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("honorary") << QByteArray(R"({"mitgliedsart":"ehrenmitglied"})") << "-"
                                  << "ehrenmitglied";
        QTest::newRow("ordinary") << QByteArray(R"({"mitgliedsart":"ordentlich"})") << "ordentlich"
                                  << "ordentlich";
        QTest::newRow("null") << QByteArray(R"({"mitgliedsart":null})") << "-"
                              << "";
        QTest::newRow("absent") << QByteArray("{}") << "-"
                                << "";
    }
    void stufe2ZeigtDieGespeicherteArt()
    {
        QFETCH(QByteArray, person);
        QFETCH(QString, gewaehlt);
        QFETCH(QString, gespeichert);
        QVERIFY(laden(person));
        QCOMPARE(m_z->mitgliedsart.value_or(QStringLiteral("-")), gewaehlt);
        QCOMPARE(m_z->gespeicherteMitgliedsart(), gespeichert);
    }

    // Each save posts its one body, reports its saved message and reloads the record.
    void koerper_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("membership type through the personal data")
            << 2 << QByteArray(R"({"mitgliedsart":"foerdermitglied"})") << kPerson
            << QByteArray(R"({"mitgliedsart":"foerdermitglied"})") << "Mitgliedsart gespeichert";
        QTest::newRow("pension") << 3 << QByteArray(R"({"finanzielle_situation":"rente"})") << kFinanz
                                 << QByteArray(R"({"finanzielle_situation":"rente"})")
                                 << "Finanzielle Situation gespeichert";
        QTest::newRow("none applies") << 3 << QByteArray(R"({"finanzielle_situation":"nein"})") << kFinanz
                                      << QByteArray(R"({"finanzielle_situation":"nein"})")
                                      << "Finanzielle Situation gespeichert";
        QTest::newRow("method and day as a number")
            << 4 << QByteArray(R"({"zahlungsmethode":"ueberweisung","zahlungstag":"15"})") << kZahlung
            << QByteArray(R"({"zahlungsmethode":"ueberweisung","zahlungstag":15})") << "Zahlungsdaten gespeichert";
        QTest::newRow("method without a day")
            << 4 << QByteArray(R"({"zahlungsmethode":"dauerauftrag"})") << kZahlung
            << QByteArray(R"({"zahlungsmethode":"dauerauftrag"})") << "Zahlungsdaten gespeichert";
        for (const char* tag : {"0", "29", "fünfzehn"})
            QTest::addRow("stored day %s is none", tag)
                << 4 << QByteArray("{\"zahlungsmethode\":\"dauerauftrag\",\"zahlungstag\":\"" + QByteArray(tag) + "\"}")
                << kZahlung << QByteArray(R"({"zahlungsmethode":"dauerauftrag"})") << "Zahlungsdaten gespeichert";
        QTest::newRow("from the verification: no date")
            << 5
            << QByteArray(
                   R"({"mitgliedschaftsbeginn_option":"ab_verifizierung","mitgliedschaftsbeginn_datum":"2025-10-01"})")
            << kBeginn << QByteArray(R"({"mitgliedschaftsbeginn_option":"ab_verifizierung"})")
            << "Mitgliedschaftsbeginn gespeichert";
        QTest::newRow("founding day, whatever date is stored")
            << 5
            << QByteArray(
                   R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","mitgliedschaftsbeginn_datum":"2025-10-01"})")
            << kBeginn
            << QByteArray(
                   R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","mitgliedschaftsbeginn_datum":"2025-08-01"})")
            << "Mitgliedschaftsbeginn gespeichert";
        QTest::newRow("another date")
            << 5
            << QByteArray(
                   R"({"mitgliedschaftsbeginn_option":"anderes_datum","mitgliedschaftsbeginn_datum":"2025-10-01"})")
            << kBeginn
            << QByteArray(
                   R"({"mitgliedschaftsbeginn_option":"anderes_datum","mitgliedschaftsbeginn_datum":"2025-10-01"})")
            << "Mitgliedschaftsbeginn gespeichert";
    }
    void koerper()
    {
        QFETCH(int, stufe);
        QFETCH(QByteArray, person);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        QFETCH(QString, meldung);
        QVERIFY(laden(person));
        server().antworte("POST", pfad, TestServer::Antwort::json(R"({"success":true,"message":"ok"})"));
        // What the server now holds comes back with the reload.
        server().antworte(
            "GET", kListeVerifizierungstufensteuerung,
            TestServer::Antwort::json(mitPerson(R"({"zahlungsmethode":"ueberweisung","zahlungstag":"3"})")));
        const int ladungen = m_z->ladungen();
        Laufend<std::optional<VerifMeldung>> lauf(speichern(stufe));
        QVERIFY(m_z->speichert);
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.wert());
        QCOMPARE(lauf.wert()->text, meldung);
        QVERIFY(!lauf.wert()->fehler);
        QVERIFY(!m_z->speichert);
        const QList<TestServer::Anfrage> anfragen = server().anfragenAn(pfad);
        QCOMPARE(anfragen.size(), 1);
        ApiTestUmgebung::anfragePruefen(anfragen.first(), QStringLiteral("POST"), pfad, body);
        QVERIFY(QTest::qWaitFor([&] { return m_z->ladungen() == ladungen + 1; }, echteGrenzeMs));
        QCOMPARE(m_z->zahlungstag, std::optional<int>(3));
        QCOMPARE(m_z->zahlungsmethode, std::optional<QString>(QStringLiteral("ueberweisung")));
    }

    // A failed save keeps every choice and does not reload; the saving flag is clear again.
    void fehlschlag_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("log");
        QTest::newRow("refused with a message")
            << TestServer::Antwort::json(R"({"success":false,"message":"Nicht erlaubt"})") << "Nicht erlaubt"
            << "";
        QTest::newRow("refused without one") << TestServer::Antwort::json(R"({"success":"true"})") << "Fehler"
                                             << "";
        QTest::newRow("a message of another kind")
            << TestServer::Antwort::json(R"({"success":false,"message":7})")
            << "Ein unerwarteter Fehler ist aufgetreten. Bitte versuchen Sie es später erneut."
            << "[E] [VERIFY]";
        QTest::newRow("server error") << ApiTestUmgebung::antwort(ApiAntwortArt::html500)
                                      << AppLocalizations::get().errorServer() << "[E] [VERIFY]";
    }
    void fehlschlag()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, meldung);
        QFETCH(QString, log);
        QVERIFY(laden(R"({"zahlungsmethode":"ueberweisung","zahlungstag":"15"})"));
        m_z->zahlungsmethode = QStringLiteral("dauerauftrag");
        m_z->zahlungstag = 20;
        server().antworte("POST", kZahlung, antwort);
        const int ladungen = m_z->ladungen();
        const std::optional<VerifMeldung> m = abwarten(m_z->_saveStufe4Zahlung());
        QVERIFY(m);
        QCOMPARE(m->text, meldung);
        QVERIFY(m->fehler);
        QVERIFY(!m_z->speichert);
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(m_z->ladungen(), ladungen);
        QCOMPARE(server().anfragenAn(kListeVerifizierungstufensteuerung).size(), 1);
        QCOMPARE(m_z->zahlungsmethode, std::optional<QString>(QStringLiteral("dauerauftrag")));
        QCOMPARE(m_z->zahlungstag, std::optional<int>(20));
        ApiTestUmgebung::anfragePruefen(server().anfragenAn(kZahlung).first(), QStringLiteral("POST"), kZahlung,
                                        R"({"zahlungsmethode":"dauerauftrag","zahlungstag":20})");
        if (!log.isEmpty())
            m_u->logPruefen(log);
    }

    // The state that goes while the request runs takes the reply with it.
    void derTabGehtWaehrendDesSpeicherns()
    {
        QVERIFY(laden(R"({"finanzielle_situation":"nein"})"));
        TestServer::Antwort spaet = TestServer::Antwort::json(R"({"success":true})");
        spaet.verzoegerungMs = 200;
        server().antworte("POST", kFinanz, spaet);
        Laufend<std::optional<VerifMeldung>> lauf(m_z->_saveStufe3Finanziell());
        m_z.reset();
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.fehler());
        QVERIFY(!lauf.wert());
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(server().anfragenAn(kListeVerifizierungstufensteuerung).size(), 1);
    }

    void vorschau_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QByteArray>("person");
        // "-" for no preview; else the kind, and for the fee its text.
        QTest::addColumn<QString>("erwartet");
        const QDate dez14(2026, 12, 14);
        QTest::newRow("founding day on 14 December 2026")
            << dez14
            << QByteArray(R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","finanzielle_situation":"nein"})")
            << "Zeitraum: 01.08.2025 – 14.12.2026\nMonate: 16\nBeitrag: 16 × 25,00 € = 400.00 €";
        QTest::newRow("nothing stored on stage 3 counts as no reduction")
            << QDate(2026, 1, 31) << QByteArray(R"({"mitgliedschaftsbeginn_option":"gruendungsdatum"})")
            << "Zeitraum: 01.08.2025 – 31.01.2026\nMonate: 5\nBeitrag: 5 × 25,00 € = 125.00 €";
        QTest::newRow("another date in this month")
            << dez14
            << QByteArray(
                   R"({"mitgliedschaftsbeginn_option":"anderes_datum","mitgliedschaftsbeginn_datum":"2026-12-01"})")
            << "Zeitraum: 01.12.2026 – 14.12.2026\nMonate: 0\nBeitrag: 0 × 25,00 € = 0.00 €";
        QTest::newRow("another date without one")
            << dez14 << QByteArray(R"({"mitgliedschaftsbeginn_option":"anderes_datum"})") << "-";
        QTest::newRow("from the verification")
            << dez14
            << QByteArray(
                   R"({"mitgliedschaftsbeginn_option":"ab_verifizierung","mitgliedschaftsbeginn_datum":"2025-09-01"})")
            << "-";
        QTest::newRow("no option") << dez14 << QByteArray(R"({"mitgliedschaftsbeginn_datum":"2025-09-01"})") << "-";
        QTest::newRow("a pension: the board decides")
            << dez14
            << QByteArray(R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","finanzielle_situation":"rente"})")
            << "ermaessigung";
        QTest::newRow("a minor pays nothing")
            << dez14 << QByteArray(R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","geburtsdatum":"2012-05-05"})")
            << "beitragsfrei";
    }
    void vorschau()
    {
        QFETCH(QDate, heute);
        QFETCH(QByteArray, person);
        QFETCH(QString, erwartet);
        m_u->uhr().setzeZeit(QDateTime(heute, QTime(9, 30)));
        QVERIFY(laden(person));
        const std::optional<BeitragsVorschau> v = m_z->beitragsVorschau(Uhr::jetzt().date());
        if (erwartet == QLatin1String("-")) {
            QVERIFY(!v);
            return;
        }
        QVERIFY(v);
        QCOMPARE(v->bis, heute);
        if (erwartet == QLatin1String("ermaessigung")) {
            QCOMPARE(v->art, BeitragsVorschau::Art::ermaessigung);
        } else if (erwartet == QLatin1String("beitragsfrei")) {
            QCOMPARE(v->art, BeitragsVorschau::Art::beitragsfrei);
        } else {
            QCOMPARE(v->art, BeitragsVorschau::Art::rueckwirkend);
            QCOMPARE(v->rechnung(AppLocalizations::get()), erwartet);
        }
    }

    // An unsaved choice on stage 3 changes the preview and the skipping of stage 4 at once.
    void eineUngespeicherteWahlAufStufe3()
    {
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        QVERIFY(laden(R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","finanzielle_situation":"nein"})"));
        QVERIFY(!m_z->_isStufe4Skipped());
        QSignalSpy geaendert(m_z.get(), &VerifizierungTabSteuerung::geaendert);
        m_z->setFinanz(QStringLiteral("rente"));
        QCOMPARE(geaendert.count(), 1);
        QVERIFY(m_z->_isStufe4Skipped());
        QCOMPARE(m_z->beitragsVorschau(Uhr::jetzt().date())->art, BeitragsVorschau::Art::ermaessigung);
        // A reload (a contact code confirmed) keeps the choice not yet saved.
        QVERIFY(laden(R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","finanzielle_situation":"nein"})"));
        QCOMPARE(m_z->finanz(), std::optional<QString>(QStringLiteral("rente")));
        QVERIFY(m_z->_isStufe4Skipped());
    }

    // Confirming a contact code reloads the record: an unsaved choice of stages 2 to 5
    // stays, one row per kind of field; the choices the member left alone follow the
    // reloaded record.
    void wahlUebersteht_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::newRow("membership type") << "mitgliedsart"
                                         << "foerdermitglied";
        QTest::newRow("financial situation") << "finanz"
                                             << "rente";
        QTest::newRow("payment method") << "zahlungsmethode"
                                        << "dauerauftrag";
        QTest::newRow("payment day") << "zahlungstag"
                                     << "15";
        QTest::newRow("start option") << "beginnOption"
                                      << "anderes_datum";
        QTest::newRow("start date") << "beginnDatum"
                                    << "2026-03-01";
    }
    void wahlUebersteht()
    {
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        const QStringList felder{"mitgliedsart", "finanz",       "zahlungsmethode",
                                 "zahlungstag",  "beginnOption", "beginnDatum"};
        const auto lesen = [this](const QString& f) -> QString {
            if (f == QLatin1String("mitgliedsart"))
                return m_z->mitgliedsart.value_or(QStringLiteral("-"));
            if (f == QLatin1String("finanz"))
                return m_z->finanz().value_or(QStringLiteral("-"));
            if (f == QLatin1String("zahlungsmethode"))
                return m_z->zahlungsmethode.value_or(QStringLiteral("-"));
            if (f == QLatin1String("zahlungstag"))
                return m_z->zahlungstag ? QString::number(*m_z->zahlungstag) : QStringLiteral("-");
            if (f == QLatin1String("beginnOption"))
                return m_z->beginnOption.value_or(QStringLiteral("-"));
            return m_z->beginnDatum ? m_z->beginnDatum->toString(Qt::ISODate) : QStringLiteral("-");
        };
        QVERIFY(
            laden(R"({"geburtsdatum":"1985-02-14","mitgliedsart":"ordentlich","finanzielle_situation":"nein",)"
                  R"("zahlungsmethode":"ueberweisung","zahlungstag":"1",)"
                  R"("mitgliedschaftsbeginn_option":"gruendungsdatum","mitgliedschaftsbeginn_datum":"2025-01-01"})"));
        if (feld == QLatin1String("mitgliedsart"))
            m_z->mitgliedsart = wert;
        else if (feld == QLatin1String("finanz"))
            m_z->setFinanz(wert);
        else if (feld == QLatin1String("zahlungsmethode"))
            m_z->zahlungsmethode = wert;
        else if (feld == QLatin1String("zahlungstag"))
            m_z->zahlungstag = wert.toInt();
        else if (feld == QLatin1String("beginnOption"))
            m_z->beginnOption = wert;
        else
            m_z->beginnDatum = QDate::fromString(wert, Qt::ISODate);
        // Meanwhile the stored choices changed where they have a third value to take.
        QVERIFY(
            laden(R"({"geburtsdatum":"1985-02-14","mitgliedsart":"ordentlich","finanzielle_situation":"alg1",)"
                  R"("zahlungsmethode":"ueberweisung","zahlungstag":"28",)"
                  R"("mitgliedschaftsbeginn_option":"ab_verifizierung","mitgliedschaftsbeginn_datum":"2025-06-01"})"));
        const QMap<QString, QString> neu{{"mitgliedsart", "ordentlich"},       {"finanz", "alg1"},
                                         {"zahlungsmethode", "ueberweisung"},  {"zahlungstag", "28"},
                                         {"beginnOption", "ab_verifizierung"}, {"beginnDatum", "2025-06-01"}};
        for (const QString& f : felder)
            QCOMPARE(lesen(f), f == feld ? wert : neu.value(f));
    }

    void listen()
    {
        const AppLocalizations& t = AppLocalizations::get();
        const auto arten = VerifizierungTabSteuerung::_getMitgliedsartLabels(t);
        QCOMPARE(arten.size(), 2);
        QCOMPARE(arten[0], qMakePair(QStringLiteral("ordentlich"), QStringLiteral("Ordentliches Mitglied")));
        QCOMPARE(arten[1], qMakePair(QStringLiteral("foerdermitglied"), QStringLiteral("Fördermitglied")));
        const auto wege = VerifizierungTabSteuerung::_getZahlungsmethodeLabels(t);
        QCOMPARE(wege.size(), 2);
        QCOMPARE(wege[0].first, QStringLiteral("ueberweisung"));
        QCOMPARE(wege[1].first, QStringLiteral("dauerauftrag"));
    }
};

QTEST_GUILESS_MAIN(TestVerifizierungStufenSteuerung)
#include "test_verifizierungstufensteuerung.moc"
