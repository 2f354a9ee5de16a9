#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/api/ApiService.h"
#include "services/befreiung/BefreiungSteuerung.h"

#include <QDir>
#include <QTest>

using namespace norvana;
using Antwort = test::TestServer::Antwort;

namespace {

const QString vgPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

Json vgAufgabe(const char* schritt)
{
    return Json{{"id", 103},    {"typ", "befreiung_antrag"},         {"status", "offen"}, {"schritt", schritt},
                {"jahr", 2026}, {"kasse", {{"name", "IGK Isartal"}}}};
}

QByteArray vgMitAufgabe(const char* schritt)
{
    return QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", vgAufgabe(schritt)}}.dump());
}

// Which part sends, from which step.
enum class Teil { abgabe, druck, formular };

} // namespace

Q_DECLARE_METATYPE(Teil)

// The parts of the exemption application and the send they share, without the screen.
class TestBefreiungVorgang : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<BefreiungSteuerung> m_s;
    // The answer per action; "get" is the task read again.
    QHash<QString, Antwort> m_antworten;

    void oeffnen(const char* schritt)
    {
        m_s = std::make_unique<BefreiungSteuerung>(&m_u->api(), *MitgliedAufgabe::ausJson(vgAufgabe(schritt)));
    }

    QStringList aktionen() const
    {
        QStringList r;
        for (const auto& a : m_u->server().anfragenAn(vgPfad))
            r << json::q(Json::parse(a.body.toStdString(), nullptr, false).value("action", ""));
        return r;
    }

    static const char* startSchritt(Teil teil)
    {
        switch (teil) {
        case Teil::abgabe:
            return "e1_weg";
        case Teil::druck:
            return "d1_druck";
        case Teil::formular:
            return "f2_familienstand";
        }
        return "";
    }

    static QString aktion(Teil teil)
    {
        switch (teil) {
        case Teil::abgabe:
            return QStringLiteral("befreiung_weg");
        case Teil::druck:
            return QStringLiteral("befreiung_druck");
        case Teil::formular:
            return QStringLiteral("befreiung_schritt");
        }
        return {};
    }

    QCoro::Task<bool> senden(Teil teil)
    {
        switch (teil) {
        case Teil::abgabe:
            m_s->abgabe().wegWaehlen(QStringLiteral("post"));
            return m_s->abgabe().wegSenden();
        case Teil::druck:
            return m_s->druck().drucken(QStringLiteral("verein"));
        case Teil::formular:
            return m_s->formular(QStringLiteral("f2_familienstand"), AufgabeEingaben("wert", "ledig"));
        }
        return m_s->formular(QString(), AufgabeEingaben());
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
    }

    void init()
    {
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_antworten.clear();
        m_u->server().antworteMit(QStringLiteral("POST"), vgPfad, [this](const test::TestServer::Anfrage& a) {
            const Json b = Json::parse(a.body.toStdString(), nullptr, false);
            return m_antworten.value(json::q(b.value("action", "")), Antwort::json(R"({"success":false})"));
        });
    }

    void cleanup()
    {
        m_s.reset();
        m_u.reset();
    }

    // Each part's send: busy while it runs, then the task moved on or the error line.
    void senden_data()
    {
        QTest::addColumn<Teil>("teil");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("neuGelesen");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<bool>("fehlerZeile");
        QTest::addColumn<int>("anfragen");
        const QByteArray nichts;
        for (Teil teil : {Teil::abgabe, Teil::druck, Teil::formular}) {
            const QByteArray name = teil == Teil::abgabe ? "hand-in" : teil == Teil::druck ? "print" : "form";
            const QString start = QString::fromLatin1(startSchritt(teil));
            QTest::newRow((name + " taken").constData())
                << teil << 200 << vgMitAufgabe("d3_gedruckt") << nichts << "d3_gedruckt" << false << 1;
            QTest::newRow((name + " refused").constData())
                << teil << 200 << QByteArray(R"({"success":false,"fehler":"x"})") << nichts << start << true << 1;
            QTest::newRow((name + " taken, task read again").constData())
                << teil << 200 << QByteArray(R"({"success":true})") << vgMitAufgabe("d3_gedruckt") << "d3_gedruckt"
                << false << 2;
            QTest::newRow((name + " taken, task unreadable").constData())
                << teil << 200 << QByteArray(R"({"success":true})") << QByteArray(R"({"success":false})") << start
                << true << 2;
            QTest::newRow((name + " not JSON").constData())
                << teil << 200 << QByteArray("<html>") << nichts << start << true << 1;
            QTest::newRow((name + " server error").constData())
                << teil << 500 << QByteArray(R"({"success":false})") << nichts << start << true << 1;
        }
    }
    void senden()
    {
        QFETCH(Teil, teil);
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, neuGelesen);
        QFETCH(QString, danach);
        QFETCH(bool, fehlerZeile);
        QFETCH(int, anfragen);
        m_antworten.insert(aktion(teil), Antwort::json(antwort, status));
        if (!neuGelesen.isEmpty())
            m_antworten.insert(QStringLiteral("get"), Antwort::json(neuGelesen));
        oeffnen(startSchritt(teil));
        m_s->setFehlerAnzeige(QStringLiteral("alt"));
        test::Laufend<bool> lauf(senden(teil));
        QVERIFY(!lauf.fertig());
        QVERIFY(m_s->sendet());
        // The old line goes as the send starts.
        QVERIFY(!m_s->fehlerAnzeige());
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), !fehlerZeile);
        QVERIFY(!m_s->sendet());
        QCOMPARE(m_s->aufgabe().schritt, danach);
        QCOMPARE(m_s->aufgabeGeaendert(), !fehlerZeile);
        QCOMPARE(m_s->fehlerAnzeige(),
                 fehlerZeile ? std::optional<QString>(AppLocalizations::get().aufgSendenFehler()) : std::nullopt);
        QCOMPARE(aktionen().size(), anfragen);
        QCOMPARE(aktionen().first(), aktion(teil));
    }

    // After a failed hand-in, one more press sends once and clears the line.
    void nochmalSendetEinmal()
    {
        oeffnen("e1_weg");
        m_s->abgabe().wegWaehlen(QStringLiteral("personal"));
        QVERIFY(!test::abwarten(m_s->abgabe().wegSenden()));
        QVERIFY(m_s->fehlerAnzeige());
        QCOMPARE(aktionen(), QStringList{QStringLiteral("befreiung_weg")});
        m_antworten.insert(QStringLiteral("befreiung_weg"), Antwort::json(vgMitAufgabe("pe6_angekommen")));
        QVERIFY(test::abwarten(m_s->abgabe().wegSenden()));
        QCOMPARE(aktionen(), (QStringList{QStringLiteral("befreiung_weg"), QStringLiteral("befreiung_weg")}));
        QVERIFY(!m_s->fehlerAnzeige());
        QCOMPARE(m_s->schluessel(), QStringLiteral("pe6_angekommen"));
        // Without a way chosen nothing goes out.
        oeffnen("e1_weg");
        m_u->server().leeren();
        QVERIFY(!test::abwarten(m_s->abgabe().wegSenden()));
        QVERIFY(aktionen().isEmpty());
    }

    // A post of any part that moves the task closes the local views of all of them.
    void lokaleAnsichtenGehen_data()
    {
        QTest::addColumn<Teil>("teil");
        QTest::newRow("hand-in") << Teil::abgabe;
        QTest::newRow("print") << Teil::druck;
        QTest::newRow("form") << Teil::formular;
    }
    void lokaleAnsichtenGehen()
    {
        QFETCH(Teil, teil);
        m_antworten.insert(aktion(teil), Antwort::json(vgMitAufgabe("d3_gedruckt")));
        oeffnen("d3_gedruckt");
        m_s->druck().setTerminWaehlen(true);
        m_s->setGelesen(true);
        QCOMPARE(m_s->schluessel(), QStringLiteral("d4_termin"));
        QVERIFY(test::abwarten(senden(teil)));
        QVERIFY(!m_s->druck().terminWaehlen());
        QVERIFY(!m_s->gelesen());
        QCOMPARE(m_s->schluessel(), QStringLiteral("d3_gedruckt"));
    }

    // A refused one leaves them as they were.
    void abgelehntBleibtLokal()
    {
        oeffnen("d3_gedruckt");
        m_s->druck().setTerminWaehlen(true);
        QVERIFY(!test::abwarten(m_s->druck().terminNein()));
        QVERIFY(m_s->druck().terminWaehlen());
        QCOMPARE(m_s->schluessel(), QStringLiteral("d4_termin"));
    }

    // The downloaded versions go when the screen closes; nothing is fetched after that.
    void schliessenRaeumtAuf()
    {
        m_u->server().antworte(QStringLiteral("GET"), QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php"),
                               Antwort::mitTyp(200, "application/pdf", "%PDF-1.4\n%%EOF\n"));
        oeffnen("d3_gedruckt");
        const std::optional<BefreiungDruck::PdfDatei> datei =
            test::abwarten(m_s->druck().pdfHolen(QStringLiteral("antrag")));
        QVERIFY(datei);
        const QString ordner = m_s->druck().pdfOrdner();
        QVERIFY(QFile::exists(datei->pfad));
        QVERIFY(datei->pfad.startsWith(ordner));
        m_s->beenden();
        QVERIFY(m_s->beendet());
        QVERIFY(m_s->druck().pdfOrdner().isEmpty());
        QVERIFY(!QDir(ordner).exists());
        QVERIFY(!test::abwarten(m_s->druck().pdfHolen(QStringLiteral("antrag"))));
    }
};

QTEST_GUILESS_MAIN(TestBefreiungVorgang)
#include "test_befreiungvorgang.moc"
