#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "VerifizierungUmgebung.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "widgets/account/VerifizierungTab.h"
#include "widgets/kontakt/KontaktBestaetigung.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kListeVerifizierungtab = QStringLiteral("/api/member/verifizierung_list.php");
const QString kStaatenVerifizierungtab = QStringLiteral("/api/member/staatsangehoerigkeiten_list.php");
const QString kKontaktVerifizierungtab = QStringLiteral("/api/member/kontakt_bestaetigen.php");
const QString kPruefungVerifizierungtab = QStringLiteral("/api/daten_pruefung/mitglied.php");

QByteArray mitDatenVerifizierungtab(const QByteArray& stufen, const QByteArray& person = "{}",
                                    const QByteArray& akzeptanzen = "{}")
{
    return R"({"success":true,"data":{"stufen":)" + stufen + R"(,"personal_data":)" + person
           + R"(,"document_acceptances":)" + akzeptanzen + "}}";
}

QString minderjaehrig()
{
    return QDate::currentDate().addYears(-15).toString(Qt::ISODate);
}

} // namespace

class TestVerifizierungTab : public QObject
{
    Q_OBJECT
    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QPointer<VerifizierungTab> m_tab;

    Fenster fenster() const { return Fenster(m_fenster.get()); }
    TestServer& server() { return m_u->server(); }

    VerifizierungTab* oeffnen(std::optional<KontaktCodeAusLink> code = std::nullopt)
    {
        m_tab = new VerifizierungTab(QStringLiteral("M-1"), std::move(code));
        m_nav->setRoot(m_tab);
        return m_tab;
    }
    VerifizierungTabSteuerung& z() const { return m_tab->zustand(); }
    bool geladen()
    {
        return QTest::qWaitFor([&] { return !z().laedt(); }, 10000) && m_u->ruhe();
    }
    // Scrolled into view first, as a member would.
    bool klick(const QString& name)
    {
        auto* w = m_fenster->findChild<QWidget*>(name);
        if (auto* liste = m_fenster->findChild<QScrollArea*>(QStringLiteral("verif-liste")); liste && w)
            liste->ensureWidgetVisible(w);
        return Fenster::klicken(w);
    }
    QString text(const QString& name) const
    {
        auto* w = m_fenster->findChild<QWidget*>(name);
        return w ? Fenster::text(w) : QStringLiteral("-");
    }
    void bilder(const QString& name)
    {
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QTest::qWait(20);
            QVERIFY(
                Fenster::bild(m_fenster.get(), name + (dunkel ? QStringLiteral("-dunkel") : QStringLiteral("-hell"))));
        }
        themaSetzen(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init() { QVERIFY(verif::aufbauen(m_u, m_fenster, m_nav, {520, 900})); }
    void cleanup()
    {
        QVERIFY(verif::abbauen(m_u, m_fenster));
        themaSetzen(false);
    }

    void leereListe_data()
    {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("stufe4");
        QTest::addColumn<QString>("stufe5");
        QTest::addColumn<QString>("fortschritt");
        QTest::newRow("adult") << QByteArray("{}") << "Bitte schließen Sie zuerst Stufe 3 ab."
                               << "Bitte schließen Sie zuerst Stufe 4 ab."
                               << "0/5 Stufen erledigt";
        QTest::newRow("minor") << QByteArray("{\"geburtsdatum\":\"" + minderjaehrig().toUtf8() + "\"}")
                               << "Entfällt bei beantragter Ermäßigung und für Mitglieder unter 18 Jahren."
                               << "Bitte schließen Sie zuerst Stufe 3 ab."
                               << "0/4 Stufen erledigt";
    }
    void leereListe()
    {
        QFETCH(QByteArray, person);
        QFETCH(QString, stufe4);
        QFETCH(QString, stufe5);
        QFETCH(QString, fortschritt);
        server().antworte("GET", kListeVerifizierungtab,
                          TestServer::Antwort::json(mitDatenVerifizierungtab("[]", person)));
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(z()._isStufeUnlocked(1));
        QVERIFY(VerifizierungTabSteuerung::_canEdit(z()._getStatusForStufe(1)));
        QCOMPARE(text("verif-stufe-2-hinweis"), QStringLiteral("Bitte schließen Sie zuerst Stufe 1 ab."));
        QCOMPARE(text("verif-stufe-3-hinweis"), QStringLiteral("Bitte schließen Sie zuerst Stufe 2 ab."));
        QCOMPARE(text("verif-stufe-4-hinweis"), stufe4);
        QCOMPARE(text("verif-stufe-5-hinweis"), stufe5);
        QCOMPARE(text("verif-fortschritt-text"), fortschritt);
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("verif-stufe-1-hinweis")));
        if (QTest::currentDataTag() == QLatin1String("adult"))
            bilder(QStringLiteral("verifizierung-leer"));
    }

    void stufenRegeln_data()
    {
        QTest::addColumn<QByteArray>("stufen");
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("erwartet");
        // Per stage: o open, l locked, e skipped; then the progress.
        QTest::newRow("two entries: the first counts")
            << QByteArray(R"([{"stufe":1,"status":"offen"},{"stufe":1,"status":"geprueft"}])") << QByteArray("{}")
            << "ollll 0/5";
        QTest::newRow("neu: read-only, next stays locked")
            << QByteArray(R"([{"stufe":1,"status":"neu"}])") << QByteArray("{}") << "ollll 0/5 ro";
        QTest::newRow("stufe as text") << QByteArray(
            R"([{"stufe":1,"status":"geprueft"},{"stufe":"2","status":"geprueft"}])")
                                       << QByteArray("{}") << "oolll 1/5 ro";
        QTest::newRow("minor with stage 3 filled in") << QByteArray(
            R"([{"stufe":1,"status":"geprueft"},{"stufe":2,"status":"geprueft"},{"stufe":3,"status":"ausgefuellt"}])")
                                                      << QByteArray("{\"geburtsdatum\":\"" + minderjaehrig().toUtf8()
                                                                    + "\"}")
                                                      << "oooeo 3/4 ro";
        QTest::newRow("all five checked") << QByteArray(
            R"([{"stufe":1,"status":"geprueft"},{"stufe":2,"status":"geprueft"},{"stufe":3,"status":"geprueft"},)"
            R"({"stufe":4,"status":"geprueft"},{"stufe":5,"status":"geprueft"}])")
                                          << QByteArray("{}") << "ooooo 5/5 ro";
    }
    void stufenRegeln()
    {
        QFETCH(QByteArray, stufen);
        QFETCH(QByteArray, person);
        QFETCH(QString, erwartet);
        server().antworte("GET", kListeVerifizierungtab,
                          TestServer::Antwort::json(mitDatenVerifizierungtab(stufen, person)));
        oeffnen();
        QVERIFY(geladen());
        QString form;
        for (int n = 1; n <= 5; ++n)
            form += n == 4 && z()._isStufe4Skipped() ? u'e' : z()._isStufeUnlocked(n) ? u'o' : u'l';
        const VerifizierungFortschritt f = z().fortschritt();
        form += QStringLiteral(" %1/%2").arg(f.anzahlErledigt).arg(f.anzahlStufen);
        if (!VerifizierungTabSteuerung::_canEdit(z()._getStatusForStufe(1)))
            form += QStringLiteral(" ro");
        QCOMPARE(form, erwartet);
        if (f.anzahlErledigt == 5) {
            QVERIFY(!f.ersteOffeneStufe);
            bilder(QStringLiteral("verifizierung-fertig"));
        }
    }

    void eineUngespeicherteRenteUeberspringtStufe4()
    {
        server().antworte(
            "GET", kListeVerifizierungtab,
            TestServer::Antwort::json(mitDatenVerifizierungtab(
                R"([{"stufe":1,"status":"geprueft"},{"stufe":2,"status":"geprueft"},{"stufe":3,"status":"ausgefuellt"}])",
                R"({"finanzielle_situation":"nein"})")));
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(!z()._isStufe4Skipped());
        QVERIFY(z()._isStufeUnlocked(4));
        QVERIFY(!z()._isStufeUnlocked(5));
        z().setFinanz(QStringLiteral("rente"));
        QVERIFY(z()._isStufe4Skipped());
        QVERIFY(z()._isStufeUnlocked(5));
        QCOMPARE(text("verif-stufe-4-badge"), QStringLiteral("Entfällt"));
        QCOMPARE(text("verif-fortschritt-text"), QStringLiteral("3/4 Stufen erledigt"));
    }

    void zahlungstag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("29") << "29" << 0;
        QTest::newRow("15.") << "15." << 0;
        QTest::newRow("28") << "28" << 28;
    }
    void zahlungstag()
    {
        QFETCH(QString, tag);
        QFETCH(int, ergebnis);
        server().antworte(
            "GET", kListeVerifizierungtab,
            TestServer::Antwort::json(mitDatenVerifizierungtab("[]", "{\"zahlungstag\":\"" + tag.toUtf8() + "\"}")));
        oeffnen();
        QVERIFY(geladen());
        QCOMPARE(z().zahlungstag.value_or(0), ergebnis);
    }

    void laden_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("without data") << TestServer::Antwort::json(
            R"({"success":true,"stufen":[{"stufe":1,"status":"geprueft"}],"personal_data":{"vorname":"Erika"}})")
                                      << "-";
        QTest::newRow("personal data as a list")
            << TestServer::Antwort::json(R"({"success":true,"data":{"stufen":[],"personal_data":[]}})")
            << "Ein unerwarteter Fehler ist aufgetreten. Bitte versuchen Sie es später erneut.";
        QTest::newRow("refused with a message")
            << TestServer::Antwort::json(R"({"success":false,"message":"Gesperrt"})") << "Gesperrt";
        QTest::newRow("refused without one")
            << TestServer::Antwort::json(R"({"success":"true"})") << "Fehler beim Laden";
    }
    void laden()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, fehler);
        server().antworte("GET", kListeVerifizierungtab, antwort);
        oeffnen();
        QVERIFY(geladen());
        QCOMPARE(z().fehler().value_or(QStringLiteral("-")), fehler);
        if (fehler == QLatin1String("-")) {
            QCOMPARE(z().text(QStringLiteral("vorname")), QStringLiteral("Erika"));
            QCOMPARE(z()._getStatusForStufe(1), QStringLiteral("geprueft"));
            return;
        }
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-fehler")));
        QCOMPARE(text("verif-fehler"), fehler);
        if (QTest::currentDataTag() == QLatin1String("personal data as a list"))
            bilder(QStringLiteral("verifizierung-fehler"));
        // Retry loads again.
        server().antworte("GET", kListeVerifizierungtab, TestServer::Antwort::json(mitDatenVerifizierungtab("[]")));
        QVERIFY(fenster().klicken(QStringLiteral("verif-retry")));
        QVERIFY(geladen());
        QVERIFY(!z().fehler());
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-fortschritt")));
    }

    void dieStaatenListeNachDemDatensatz()
    {
        server().antworte(
            "GET", kListeVerifizierungtab,
            TestServer::Antwort::json(mitDatenVerifizierungtab(
                "[]", R"({"staatsangehoerigkeit":"DEUTSCH","aufenthaltsstatus":"niederlassungserlaubnis"})")));
        TestServer::Antwort staaten = TestServer::Antwort::json(
            R"({"success":true,"data":[{"bezeichnung":"deutsch","kontinent":"Europa"},{"bezeichnung":"türkisch","kontinent":"Asien"}]})");
        staaten.verzoegerungMs = 300;
        server().antworte("GET", kStaatenVerifizierungtab, staaten);
        oeffnen();
        QVERIFY(QTest::qWaitFor([&] { return !z().laedt(); }, 10000));
        QCOMPARE(z().text(QStringLiteral("staatsangehoerigkeit")), QStringLiteral("DEUTSCH"));
        QVERIFY(!z().aufenthaltBeruehrt);
        QVERIFY(QTest::qWaitFor([&] { return !z().staatsangehoerigkeiten().isEmpty(); }, 10000));
        QCOMPARE(z().text(QStringLiteral("staatsangehoerigkeit")), QStringLiteral("deutsch"));
        QVERIFY(z().aufenthaltBeruehrt);
        QCOMPARE(z().aufenthalt, std::optional<QString>(QStringLiteral("deutsch")));
        QVERIFY(m_u->ruhe());
    }

    void stufenKartenKlappen()
    {
        server().antworte("GET", kListeVerifizierungtab,
                          TestServer::Antwort::json(mitDatenVerifizierungtab(
                              R"([{"stufe":1,"status":"geprueft"},{"stufe":2,"status":"ausgefuellt"},)"
                              R"({"stufe":3,"status":"abgelehnt","notiz":"Bitte Nachweis"}])")));
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(!fenster().sichtbar(QStringLiteral("verif-stufe-1-geprueft")));
        QVERIFY(klick(QStringLiteral("verif-stufe-1-kopf")));
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-stufe-1-geprueft")));
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-stufe-1-chat")));
        QVERIFY(klick(QStringLiteral("verif-stufe-2-kopf")));
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-stufe-2-wartet")));
        QVERIFY(klick(QStringLiteral("verif-stufe-3-kopf")));
        QCOMPARE(Fenster::texte(m_fenster->findChild<QWidget*>(QStringLiteral("verif-stufe-3-abgelehnt"))),
                 QStringList{QStringLiteral("Abgelehnt: Bitte Nachweis")});
        // A rejected stage can be edited again; the next one is locked.
        QVERIFY(m_fenster->findChild<QWidget*>(QStringLiteral("verif-stufe-3-speichern")));
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-stufe-2-form")));
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("verif-stufe-2-speichern")));
        QCOMPARE(text("verif-stufe-4-hinweis"), QStringLiteral("Bitte schließen Sie zuerst Stufe 3 ab."));
        bilder(QStringLiteral("verifizierung-stufen"));
        QVERIFY(klick(QStringLiteral("verif-stufe-1-kopf")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("verif-stufe-1-geprueft")));
    }

    void akzeptanzen_data()
    {
        QTest::addColumn<QByteArray>("akzeptanzen");
        // The count, then per document: when accepted, or "-" for not accepted.
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("three timestamps")
            << QByteArray(R"({"datenschutz":"2025-08-01 09:05:00","satzung":"2025-08-01T09:05:00Z",)"
                          R"("widerrufsbelehrung":"2025-08-02T10:15:30+02:00"})")
            << "3 01.08.2025, 09:05|01.08.2025, 09:05|02.08.2025, 08:15";
        QTest::newRow("empty text counts, null does not")
            << QByteArray(R"({"datenschutz":null,"satzung":"","widerrufsbelehrung":"gestern"})") << "2 -|-|gestern";
        QTest::newRow("only another key") << QByteArray(R"({"agb":"2025-08-01 09:05:00"})") << "0 -|-|-";
    }
    void akzeptanzen()
    {
        QFETCH(QByteArray, akzeptanzen);
        QFETCH(QString, erwartet);
        server().antworte("GET", kListeVerifizierungtab,
                          TestServer::Antwort::json(mitDatenVerifizierungtab("[]", "{}", akzeptanzen)));
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-akzeptanzen")));
        const int anzahl = erwartet.section(u' ', 0, 0).toInt();
        QCOMPARE(text("verif-akzeptanzen-anzahl"),
                 QStringLiteral("Bei der Registrierung akzeptiert (%1/3)").arg(anzahl));
        const QStringList wann = erwartet.section(u' ', 1).split(u'|');
        const QStringList namen{QStringLiteral("⑧ Datenschutzerklärung"), QStringLiteral("⑨ Satzung"),
                                QStringLiteral("⑩ Widerrufsbelehrung")};
        for (int i = 0; i < 3; ++i) {
            const QString key = VerifizierungTabSteuerung::akzeptanzDokumente().at(i);
            const bool ja = wann[i] != QLatin1String("-");
            QCOMPARE(text(QStringLiteral("verif-akzeptanz-%1-name").arg(key)), namen[i]);
            QCOMPARE(text(QStringLiteral("verif-akzeptanz-%1-wann").arg(key)),
                     ja ? QStringLiteral("Akzeptiert am ") + wann[i] : QStringLiteral("Nicht akzeptiert"));
            QCOMPARE(text(QStringLiteral("verif-akzeptanz-%1-status").arg(key)),
                     ja ? QStringLiteral("Akzeptiert") : QStringLiteral("Offen"));
        }
        if (anzahl == 2) {
            auto* liste = m_fenster->findChild<QScrollArea*>(QStringLiteral("verif-liste"));
            liste->ensureWidgetVisible(m_fenster->findChild<QWidget*>(QStringLiteral("verif-akzeptanzen")));
            bilder(QStringLiteral("verifizierung-akzeptanzen"));
        }
    }

    void ohneAkzeptanzenKeinAbschnitt()
    {
        server().antworte("GET", kListeVerifizierungtab, TestServer::Antwort::json(mitDatenVerifizierungtab("[]")));
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(fenster().sichtbar(QStringLiteral("verif-fortschritt")));
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("verif-akzeptanzen")));
    }

    void zeitpunkte_data()
    {
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("blank") << "2025-08-01 09:05:00"
                               << "01.08.2025, 09:05";
        QTest::newRow("utc") << "2025-08-01T09:05:00Z"
                             << "01.08.2025, 09:05";
        QTest::newRow("offset in utc") << "2025-12-31T23:30:00-01:00"
                                       << "01.01.2026, 00:30";
        QTest::newRow("fractions") << "2025-08-01T09:05:59.999"
                                   << "01.08.2025, 09:05";
        // Written clock time even where local time skips an hour.
        QTest::newRow("spring gap") << "2026-03-29 02:30:00"
                                    << "29.03.2026, 02:30";
        QTest::newRow("no date-time") << "gestern"
                                      << "gestern";
        QTest::newRow("empty") << ""
                               << "";
    }
    void zeitpunkte()
    {
        QFETCH(QString, zeit);
        QFETCH(QString, anzeige);
        QCOMPARE(VerifizierungTabSteuerung::_formatTimestamp(zeit), anzeige);
    }

    void monate_data()
    {
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<int>("monate");
        QTest::newRow("over a month's end") << QDate(2025, 8, 31) << QDate(2025, 9, 1) << 1;
        QTest::newRow("within a month") << QDate(2025, 8, 1) << QDate(2025, 8, 31) << 0;
        QTest::newRow("founding day to 14 December 2026") << QDate(2025, 8, 1) << QDate(2026, 12, 14) << 16;
        QTest::newRow("backwards, unclamped") << QDate(2026, 3, 1) << QDate(2026, 1, 31) << -2;
    }
    void monate()
    {
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(int, monate);
        QCOMPARE(VerifizierungTabSteuerung::_monthsBetween(von, bis), monate);
    }

    void einLinkCodeOeffnetStufe1MitDerKontaktkarte()
    {
        server().antworte("GET", kListeVerifizierungtab, TestServer::Antwort::json(mitDatenVerifizierungtab("[]")));
        // Due until the code came back.
        auto bestaetigt = std::make_shared<bool>(false);
        server().antworteMit("POST", kKontaktVerifizierungtab, [bestaetigt](const TestServer::Anfrage& a) {
            if (a.body.contains("code_pruefen")) {
                *bestaetigt = true;
                return TestServer::Antwort::json(R"({"success":true})");
            }
            const Json antwort{{"success", true},
                               {"email", {{"faellig", !*bestaetigt}, {"wert", "a@b.de"}, {"vorhanden", true}}},
                               {"telefon", {{"faellig", false}, {"wert", ""}, {"vorhanden", false}}}};
            return TestServer::Antwort::json(QByteArray::fromStdString(antwort.dump()));
        });
        oeffnen(KontaktCodeAusLink{QStringLiteral("email"), QStringLiteral("123456")});
        QVERIFY(geladen());
        QVERIFY(QTest::qWaitFor([&] { return z().ladungen() >= 2; }, 10000));
        QVERIFY(m_u->ruhe());
        // The code went to the server by itself, once; the accepted code reloaded the tab.
        int geprueft = 0;
        for (const TestServer::Anfrage& a : server().anfragenAn(kKontaktVerifizierungtab))
            geprueft += a.body.contains("code_pruefen");
        QCOMPARE(geprueft, 1);
        auto* kontakt = m_fenster->findChild<KontaktBestaetigung*>(QStringLiteral("kontakt-bestaetigung"));
        QVERIFY(kontakt);
        QCOMPARE(kontakt->code()->code, QStringLiteral("123456"));
        QVERIFY(!kontakt->nurWennFaellig());
        QVERIFY(Fenster::sichtbar(kontakt));
        bilder(QStringLiteral("verifizierung-kontakt"));
    }
};

QTEST_MAIN(TestVerifizierungTab)
#include "test_verifizierungtab.moc"
