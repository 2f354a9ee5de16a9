#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

using namespace norvana;
using AntwortBefreiungeinnahmen = test::TestServer::Antwort;
using test::Fenster;

namespace {

const QString einPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

Json einPerson(const char* rolle, const char* vorname, const char* nachname)
{
    return Json{{"rolle", rolle}, {"vorname", vorname}, {"nachname", nachname}};
}

Json einAufgabe(const Json& personen = Json::array(), const Json& vorjahr = Json())
{
    Json vorbelegt{
        {"einnahmen",
         Json::array({Json{{"quelle", "jobcenter"}, {"status", "ja"}, {"betrag_monat_cent", 123456}},
                      Json{{"quelle", "arbeitgeber"}, {"status", "unklar"}, {"unklar_grund", "betrag_fehlt"}},
                      Json{{"quelle", "rente"}, {"status", "nein"}}})}};
    if (!vorjahr.is_null())
        vorbelegt["haushalt_vorjahr"] = vorjahr;
    Json a{{"id", 105},
           {"typ", "befreiung_antrag"},
           {"status", "offen"},
           {"schritt", "f5_einnahmen"},
           {"jahr", 2026},
           {"kasse", {{"name", "IGK Isartal"}}},
           {"formular", {{"code", "aok"}}},
           {"vorbelegt", vorbelegt}};
    if (!personen.empty())
        a["antworten"] = Json{{"f4_haushalt", Json{{"personen", personen}}}};
    return a;
}

} // namespace

class TestBefreiungEinnahmen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<BefreiungAntragScreen> m_s;

    void oeffnen(const Json& aufgabe)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        m_lauf.emplace(BefreiungAntragScreen::oeffnen(start, &m_u->api(), *MitgliedAufgabe::ausJson(aufgabe)));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCoreApplication::processEvents();
    }

    bool klick(const QString& key) const
    {
        QWidget* w = nullptr;
        for (QWidget* k : m_s->findChildren<QWidget*>(key))
            if (k->isVisibleTo(m_s))
                w = k;
        if (!w)
            return false;
        for (auto* liste : m_s->findChildren<QScrollArea*>())
            if (liste->isAncestorOf(w))
                liste->ensureWidgetVisible(w, 0, 40);
        QCoreApplication::processEvents();
        const bool ok = Fenster::klicken(w);
        QCoreApplication::processEvents();
        return ok;
    }

    bool tippen(const QString& key, const QString& text) const
    {
        for (QWidget* e : m_s->findChildren<QWidget*>(key))
            if ((qobject_cast<QLineEdit*>(e) || qobject_cast<QPlainTextEdit*>(e)) && e->isVisibleTo(m_s))
                return Fenster::tippen(e, text);
        return false;
    }

    bool hat(const QString& key) const
    {
        for (QWidget* w : m_s->findChildren<QWidget*>(key))
            if (w->isVisibleTo(m_s))
                return true;
        return false;
    }

    QString text(const QString& key) const
    {
        for (QWidget* w : m_s->findChildren<QWidget*>(key))
            if (w->isVisibleTo(m_s))
                return Fenster::texte(w).join(QLatin1Char('|'));
        return {};
    }

    QString fehlerText() const
    {
        auto* l = m_s->findChild<QLabel*>(QStringLiteral("befr-fehler"));
        return l && l->isVisibleTo(m_s) ? l->text() : QString();
    }

    QList<Json> schritte() const
    {
        QList<Json> bodies;
        for (const auto& a : m_u->server().anfragenAn(einPfad)) {
            const Json j = Json::parse(a.body.toStdString(), nullptr, false);
            if (!j.is_discarded() && j.value("action", "") == "befreiung_schritt")
                bodies << j;
        }
        return bodies;
    }

    // The objects of the row keys in the order the card lays them out.
    QStringList zeilenFolge() const
    {
        QStringList r;
        QWidget* karte = m_s->findChild<QWidget*>(QStringLiteral("befr-c5-einnahmen"));
        if (!karte)
            return r;
        QList<QWidget*> zeilen;
        for (QWidget* w : karte->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("befr-einnahme-")))
                zeilen << w;
        std::sort(zeilen.begin(), zeilen.end(), [karte](QWidget* a, QWidget* b) {
            return a->mapTo(karte, QPoint()).y() < b->mapTo(karte, QPoint()).y();
        });
        for (QWidget* w : zeilen)
            r << w->objectName().mid(14);
        return r;
    }

    void bilderBeiderThemen(const QString& name)
    {
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-hell.png")));
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-dunkel.png")));
        test::themaSetzen(false);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
        BefreiungAntragScreen::ansichtenEintragen();
    }

    void init()
    {
        test::themaSetzen(false);
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        m_u->server().antworteMit(QStringLiteral("POST"), einPfad, [](const test::TestServer::Anfrage&) {
            Json a = einAufgabe();
            a["schritt"] = "f6_unterschrift";
            return AntwortBefreiungeinnahmen::json(
                QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", a}}.dump()));
        });
    }

    void cleanup()
    {
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
        AufgabeArten::zuruecksetzen();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void dateiZeilen()
    {
        oeffnen(einAufgabe());
        QCOMPARE(zeilenFolge(),
                 (QStringList{"jobcenter", "arbeitgeber", "sozialamt", "arbeitsagentur", "krankengeld", "rente"}));
        auto* jobcenter = m_s->findChild<QWidget*>(QStringLiteral("befr-einnahme-jobcenter"));
        auto* gruen = jobcenter->findChild<AufgabeSymbol*>();
        QCOMPARE(gruen->icon(), QStringLiteral("check"));
        QVERIFY(text(QStringLiteral("befr-einnahme-jobcenter")).contains(QStringLiteral("Bürgergeld")));
        QVERIFY(text(QStringLiteral("befr-einnahme-jobcenter")).contains(QStringLiteral("Reiter Jobcenter")));
        // The shared euro form: a no-break space before the sign.
        QVERIFY2(text(QStringLiteral("befr-einnahme-jobcenter")).contains(QStringLiteral("1.234,56\u00a0€ im Monat")),
                 qPrintable(text(QStringLiteral("befr-einnahme-jobcenter"))));
        const QString lohn = text(QStringLiteral("befr-einnahme-arbeitgeber"));
        QVERIFY(lohn.contains(QStringLiteral("zu prüfen")));
        QVERIFY(lohn.contains(QStringLiteral("Auf dem Bescheid fehlt der Betrag.")));
        QCOMPARE(
            m_s->findChild<QWidget*>(QStringLiteral("befr-einnahme-arbeitgeber"))->findChild<AufgabeSymbol*>()->icon(),
            QStringLiteral("question_mark"));
        const std::pair<const char*, const char*> leer[] = {{"sozialamt", "Sozialamt"},
                                                            {"arbeitsagentur", "Arbeitsagentur"},
                                                            {"krankengeld", "Krankenkasse"},
                                                            {"rente", "Rentenversicherung"}};
        for (const auto& [quelle, reiter] : leer)
            QVERIFY2(text(QStringLiteral("befr-einnahme-") + QLatin1String(quelle))
                         .contains(QStringLiteral("nichts im Reiter ") + QLatin1String(reiter)),
                     quelle);
        bilderBeiderThemen(QStringLiteral("befreiung-c5"));
    }

    // Own rent first, then the pension of the second household person, bound to her position.
    void bestaetigungMitAnderen()
    {
        oeffnen(einAufgabe(Json::array({einPerson("partner", "Max", "Berger"), einPerson("kind", "Lea", "Berger")})));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte sagen Sie, ob Sie andere Einnahmen haben."));
        QVERIFY(klick(QStringLiteral("befr-andere-ja")));
        QVERIFY(fehlerText().isEmpty());
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QCOMPARE(fehlerText(),
                 QStringLiteral("Bitte sagen Sie, ob jemand, der mit Ihnen wohnt, eigene Einnahmen hat."));
        QVERIFY(klick(QStringLiteral("befr-andere-0-miete")));
        QVERIFY(tippen(QStringLiteral("befr-andere-0-betrag"), QStringLiteral("1.200,00")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-ja")));
        QVERIFY(hat(QStringLiteral("befr-haushalt-0")));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte ausfüllen."));
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-person-1")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-rente")));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QCOMPARE(fehlerText(),
                 QStringLiteral("Bitte tragen Sie den Betrag ein oder wählen Sie „Den Betrag weiß ich nicht“."));
        QVERIFY(schritte().isEmpty());
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-weissnicht")));
        bilderBeiderThemen(QStringLiteral("befreiung-c5-andere"));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QTRY_COMPARE(schritte().size(), 1);
        const Json gesendet = schritte().first();
        QCOMPARE(QString::fromStdString(gesendet["daten"].dump()),
                 QStringLiteral(R"({"bestaetigt":true,"andere":true,"andere_liste":[)"
                                R"({"person":"selbst","art":"miete","text":"","betrag_jahr_cent":120000},)"
                                R"({"person":1,"art":"rente","text":"","betrag_jahr_cent":null}]})"));
    }

    // Two persons of the same name and no birth date keep their own incomes.
    void gleicheNamenBleibenGetrennt()
    {
        oeffnen(einAufgabe(Json::array({einPerson("kind", "Lea", "Berger"), einPerson("kind", "Lea", "Berger")})));
        QVERIFY(klick(QStringLiteral("befr-andere-nein")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-ja")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-person-0")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-unterhalt")));
        QVERIFY(tippen(QStringLiteral("befr-haushalt-0-betrag"), QStringLiteral("100")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-noch")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-1-person-1")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-1-arbeitslohn")));
        QVERIFY(tippen(QStringLiteral("befr-haushalt-1-betrag"), QStringLiteral("200")));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QTRY_COMPARE(schritte().size(), 1);
        const Json liste = schritte().first()["daten"]["andere_liste"];
        QCOMPARE(liste.size(), size_t(2));
        QCOMPARE(liste[0]["person"].get<int>(), 0);
        QCOMPARE(liste[1]["person"].get<int>(), 1);
    }

    // The partner's wage stays hers: once she is gone from the household, the row asks who gets it
    // instead of passing it to the child who moved up to her place.
    void einnahmeWandertNichtZurNaechstenPerson()
    {
        m_u->server().antworteMit(QStringLiteral("POST"), einPfad, [](const test::TestServer::Anfrage& an) {
            const Json j = Json::parse(an.body.toStdString(), nullptr, false);
            Json a = einAufgabe();
            if (j.value("schritt", "") == "f4_haushalt")
                a["antworten"] = Json{{"f4_haushalt", j["daten"]}};
            else
                a["schritt"] = "f6_unterschrift";
            return AntwortBefreiungeinnahmen::json(
                QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", a}}.dump()));
        });
        Json max = einPerson("partner", "Max", "Berger");
        max["geburtsdatum"] = "1970-02-01";
        Json lea = einPerson("kind", "Lea", "Berger");
        lea["geburtsdatum"] = "2012-05-06";
        oeffnen(einAufgabe(Json::array({max, lea})));
        QVERIFY(klick(QStringLiteral("befr-andere-nein")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-ja")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-person-0")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-arbeitslohn")));
        QVERIFY(tippen(QStringLiteral("befr-haushalt-0-betrag"), QStringLiteral("24.000,00")));

        QVERIFY(klick(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(m_s->schluessel(), QStringLiteral("f4_haushalt"));
        QVERIFY(klick(QStringLiteral("befr-person-0-entfernen")));
        QVERIFY(klick(QStringLiteral("befr-c4-weiter")));
        QTRY_COMPARE(schritte().size(), 1);
        QTRY_VERIFY(!m_s->steuerung().sendet());
        QCOMPARE(m_s->schluessel(), QStringLiteral("f5_einnahmen"));
        QCOMPARE(m_s->steuerung().c5Personen().size(), 1);

        // Lea sits at position 0 now; the wage card must not show her as its person.
        QVERIFY(hat(QStringLiteral("befr-haushalt-0")));
        QVERIFY(hat(QStringLiteral("befr-haushalt-0-person-0")));
        QVERIFY(!m_s->haushaltAndereFelder().first().person);
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte ausfüllen."));
        QCOMPARE(schritte().size(), 1);

        // Choosing again sends the wage with the person chosen.
        QVERIFY(klick(QStringLiteral("befr-haushalt-0-person-0")));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QTRY_COMPARE(schritte().size(), 2);
        QCOMPARE(QString::fromStdString(schritte().last()["daten"].dump()),
                 QStringLiteral(R"({"bestaetigt":true,"andere":true,"andere_liste":[)"
                                R"({"person":0,"art":"arbeitslohn","text":"","betrag_jahr_cent":2400000}]})"));
    }

    // Last year's eight incomes with one own row leave room for 7; more than 8 rows are never sent.
    void hoechstensAcht()
    {
        Json einnahmen = Json::array();
        for (int i = 0; i < 10; ++i)
            einnahmen.push_back(Json{{"person", 0}, {"art", "rente"}, {"text", ""}, {"betrag_jahr_cent", 1000 + i}});
        oeffnen(einAufgabe(
            Json::array({einPerson("partner", "Max", "Berger")}),
            Json{{"personen", Json::array({einPerson("partner", "Max", "Berger")})}, {"einnahmen", einnahmen}}));
        QVERIFY(klick(QStringLiteral("befr-andere-ja")));
        QVERIFY(klick(QStringLiteral("befr-andere-0-zinsen")));
        QVERIFY(tippen(QStringLiteral("befr-andere-0-betrag"), QStringLiteral("5")));
        QVERIFY(hat(QStringLiteral("befr-c5-vorjahr")));
        QVERIFY(klick(QStringLiteral("befr-c5-wie-vorjahr-ja")));
        QCOMPARE(m_s->haushaltAndereFelder().size(), 7);
        QVERIFY(!hat(QStringLiteral("befr-andere-noch")));
        QVERIFY(!hat(QStringLiteral("befr-haushalt-noch")));
        // Own rows hidden by "no" free room; answering yes again brings them back: nine rows in all.
        QVERIFY(klick(QStringLiteral("befr-andere-nein")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-noch")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-7-rente")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-7-weissnicht")));
        QVERIFY(klick(QStringLiteral("befr-andere-ja")));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QCOMPARE(fehlerText(), QStringLiteral("Das Formular nimmt höchstens 8 weitere Einnahmen auf. Bitte fassen Sie "
                                              "Einnahmen zusammen."));
        QVERIFY(schritte().isEmpty());
    }

    void einwand()
    {
        oeffnen(einAufgabe());
        QVERIFY(klick(QStringLiteral("befr-c5-nein")));
        QVERIFY(hat(QStringLiteral("befr-einwand")));
        QVERIFY(tippen(QStringLiteral("befr-einwand"), QStringLiteral("   ")));
        QVERIFY(klick(QStringLiteral("befr-einwand-senden")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte ausfüllen."));
        QVERIFY(schritte().isEmpty());
        bilderBeiderThemen(QStringLiteral("befreiung-einwand"));
        m_s->einwand()->clear();
        QVERIFY(tippen(QStringLiteral("befr-einwand"), QStringLiteral(" Die Rente fehlt. ")));
        QVERIFY(klick(QStringLiteral("befr-einwand-senden")));
        QTRY_COMPARE(schritte().size(), 1);
        QCOMPARE(QString::fromStdString(schritte().first()["daten"].dump()),
                 QStringLiteral(R"({"einwand":"Die Rente fehlt."})"));
    }

    void ohneAndereOhneHaushalt()
    {
        oeffnen(einAufgabe());
        QVERIFY(!hat(QStringLiteral("befr-c5-haushalt")));
        QVERIFY(klick(QStringLiteral("befr-andere-nein")));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QTRY_COMPARE(schritte().size(), 1);
        QCOMPARE(QString::fromStdString(schritte().first()["daten"].dump()),
                 QStringLiteral(R"({"bestaetigt":true,"andere":false})"));
    }
};

QTEST_MAIN(TestBefreiungEinnahmen)
#include "test_befreiungeinnahmen.moc"
