#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeDatumswahl.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/signatur/SignaturScreen.h"
#include "screens/vollmacht/KkVollmachtAnfrageScreen.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/vollmacht/KkVollmachtAutosave.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/vollmacht/KkWahlkarte.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadKkvollmachtseiten = QStringLiteral("/api/member/kk_vollmacht_anfrage.php");
const QString kPdfPfad = QStringLiteral("/api/member/kk_vollmacht_anfrage_pdf.php");

// Answered up to the summary.
const QByteArray kFertig =
    R"({"id":41,"status":"in_arbeit","schritt":5,"daten_ok":true,"kv":"handeln","beitraege":"auskunft","pflege":"nein","post":true,"widerruf_alt":false,"beginn":"sofort","ende":"widerruf","nur_lebzeit":true,"kasse":"BKK Test","vorbelegt":{"nachname":"Muster","vorname":"Anna","geburtsdatum":"1961-04-12","versichertennummer":"A123"},"bevollmaechtigter":{"vorname":"Thomas","nachname":"Beispiel","strasse":"Vereinsweg 1","plz":"10115","ort":"Berlin"}})";

QByteArray pdfMitSeiten(int seiten)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&puffer);
        QPainter p(&writer);
        for (int i = 1; i <= seiten; ++i) {
            p.drawText(400, 400, QStringLiteral("Seite %1").arg(i));
            if (i < seiten)
                writer.newPage();
        }
    }
    return puffer.data();
}

// A request from kFertig with some fields replaced.
QByteArray mit(const QByteArray& json, const Json& aenderung)
{
    Json j = *json::parsen(json);
    for (auto it = aenderung.begin(); it != aenderung.end(); ++it)
        j[it.key()] = it.value();
    return QByteArray::fromStdString(j.dump());
}

} // namespace

// The wizard's pages as a member sees them: data, areas, dates, summary,
// reading and signing, every control clicked, on the local test server.
class TestKkVollmachtSeiten : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeDatumswahl> m_datum;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    std::function<Json(const Json&)> m_antwort;
    QByteArray m_pdf;
    int m_pdfStatus = 200;

    KkVollmachtAnfrageScreen* screen() const { return qobject_cast<KkVollmachtAnfrageScreen*>(m_nav->current()); }
    template <typename T = QWidget>
    T* teil(const QString& name) const
    {
        return m_nav->current() ? m_nav->current()->findChild<T*>(name) : nullptr;
    }
    QList<Json> aktionen(const char* aktion) const
    {
        QList<Json> r;
        for (const auto& a : m_u->server().anfragenAn(kPfadKkvollmachtseiten)) {
            const std::optional<Json> j = json::parsen(a.body);
            if (j && json::text(*j, "action") == QLatin1String(aktion))
                r << *j;
        }
        return r;
    }
    int pdfAbrufe(const QString& fassung) const
    {
        int n = 0;
        for (const auto& a : m_u->server().anfragenAn(kPdfPfad))
            n += a.query.queryItemValue(QStringLiteral("fassung")) == fassung;
        return n;
    }
    std::unique_ptr<Laufend<std::optional<bool>>> oeffnen(const QByteArray& json)
    {
        FakeUhr* uhr = &m_u->uhr();
        auto lauf = std::make_unique<Laufend<std::optional<bool>>>(
            KkVollmachtAnfrageScreen::oeffnen(m_start, &m_u->api(), *KkVollmachtAnfrage::ausJson(*json::parsen(json)),
                                              [uhr] { return uhr->jetztZeit(); }));
        [&] { QVERIFY(QTest::qWaitFor([this] { return screen() != nullptr; }, echteGrenzeMs)); }();
        return lauf;
    }
    void schliessen(Laufend<std::optional<bool>>& lauf)
    {
        if (screen())
            QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf.abwarten());
    }
    bool seite(const QString& schluessel) const { return teil(schluessel) && Fenster::sichtbar(teil(schluessel)); }
    bool warteSeite(const QString& schluessel) const
    {
        return QTest::qWaitFor([&] { return seite(schluessel); }, echteGrenzeMs);
    }
    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }
    bool ruhig()
    {
        return QTest::qWaitFor([this] { return m_u->laufendeAnfragen() == 0; }, echteGrenzeMs);
    }
    bool gewaehlt(const QString& key) const
    {
        auto* k = teil<KkWahlkarte>(key);
        return k && k->gewaehlt();
    }
    // Waits until the viewer has painted its first page (it renders in the background).
    static bool gemalt(PdfAnsicht* v)
    {
        return Fenster::sichtbar(v)
               && QTest::qWaitFor(
                   [v] {
                       const QImage bild = v->grab().toImage();
                       return bild.pixelColor(bild.width() / 2, bild.height() / 3) == QColor(Qt::white);
                   },
                   echteGrenzeMs);
    }
    void bild(const QString& name, bool dunkel)
    {
        // Laid out after the last changes, as the next frame shows it.
        QCoreApplication::processEvents();
        QVERIFY(bildSpeichern(m_fenster.get(), name + (dunkel ? "-dunkel.png" : "-hell.png")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        themaSetzen(false);
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_datum = std::make_shared<FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        m_antwort = [](const Json&) { return Json{{"success", true}}; };
        m_pdf = pdfMitSeiten(5);
        m_pdfStatus = 200;
        m_u->server().antworteMit(QStringLiteral("POST"), kPfadKkvollmachtseiten, [this](const TestServer::Anfrage& a) {
            return TestServer::Antwort::json(QByteArray::fromStdString(m_antwort(*json::parsen(a.body)).dump()));
        });
        m_u->server().antworteMit(QStringLiteral("GET"), kPdfPfad, [this](const TestServer::Anfrage&) {
            return TestServer::Antwort::mitTyp(m_pdfStatus, "application/pdf", m_pdf);
        });
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_start->setObjectName("start");
        m_nav->push(m_start);
        m_fenster->resize(600, 1300);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_u.reset();
        Plattform::zuruecksetzen();
    }

    // ---- data page ----------------------------------------------------------------------------

    void datenSeite()
    {
        auto lauf = oeffnen(mit(kFertig, {{"status", "offen"},
                                          {"schritt", 0},
                                          {"daten_ok", nullptr},
                                          {"telefon", nullptr},
                                          {"vorbelegt", {{"nachname", "Muster"}, {"vorname", "Anna"}}}}));
        QVERIFY(seite("kkva-seite-1-0"));
        QCOMPARE(Fenster::text(teil("kkva-frage")), QString("Stimmen deine Daten?"));
        QCOMPARE(Fenster::text(teil("kkva-daten-nachname")), QString("Muster"));
        // Empty values show a dash.
        QCOMPARE(Fenster::text(teil("kkva-daten-nummer")), QString("—"));
        QCOMPARE(Fenster::text(teil("kkva-daten-geburt")), QString("—"));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QVERIFY(!Fenster::sichtbar(teil("kkva-korrektur")));

        // A correction: shown, saved 800 ms after typing.
        QVERIFY(Fenster::klicken(teil("kkva-daten-falsch")));
        QVERIFY(gewaehlt("kkva-daten-falsch"));
        QVERIFY(Fenster::sichtbar(teil("kkva-korrektur")));
        QVERIFY(Fenster::sichtbar(teil("kkva-korrektur-hinweis")));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QVERIFY(ruhig());
        QVERIFY(Fenster::tippen(teil<TextFeld>("kkva-korrektur")->mehrzeilig(), "Name falsch"));
        QVERIFY(teil("kkva-weiter")->isEnabled());
        m_u->uhr().vorspulen(800);
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 2; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern").last()["korrektur_text"], Json("Name falsch"));

        // "Stimmt" hides it and does not send it.
        QVERIFY(Fenster::klicken(teil("kkva-daten-stimmt")));
        QVERIFY(!Fenster::sichtbar(teil("kkva-korrektur")));
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 3; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern").last()["daten_ok"], Json(true));
        QVERIFY(!aktionen("speichern").last().contains("korrektur_text"));
        // The other card again: the old text is back.
        QVERIFY(Fenster::klicken(teil("kkva-daten-falsch")));
        QVERIFY(Fenster::sichtbar(teil("kkva-korrektur")));
        QCOMPARE(teil<TextFeld>("kkva-korrektur")->text(), QString("Name falsch"));
        QVERIFY(Fenster::klicken(teil("kkva-daten-stimmt")));

        // The phone field: letters dropped, cut at 30.
        QLineEdit* tel = teil<TextFeld>("kkva-telefon")->zeile();
        tel->setFocus();
        tel->insert(QStringLiteral("+49 (30) 12-34/56 abcXYZ"));
        QCOMPARE(tel->text(), QString("+49 (30) 12-34/56 "));
        tel->clear();
        tel->insert(QString(40, QLatin1Char('7')));
        QCOMPARE(tel->text(), QString(30, QLatin1Char('7')));
        QVERIFY(Fenster::tippen(tel, "x1"));
        QCOMPARE(tel->text(), QString(30, QLatin1Char('7')));
        QVERIFY(ruhig());
        m_u->uhr().vorspulen(800);
        QVERIFY(QTest::qWaitFor(
            [this] { return aktionen("speichern").last()["telefon"] == Json(std::string(30, '7')); }, echteGrenzeMs));
        QVERIFY(ruhig());
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(warteSeite("kkva-seite-2-0"));
        schliessen(*lauf);
    }

    void werSeite()
    {
        auto lauf = oeffnen(mit(kFertig, {{"schritt", 1}}));
        QVERIFY(seite("kkva-seite-2-0"));
        QCOMPARE(Fenster::text(teil("kkva-wer-name")), QString("Thomas Beispiel"));
        QCOMPARE(Fenster::text(teil("kkva-wer-anschrift")), QString("Vereinsweg 1, 10115 Berlin"));
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(warteSeite("kkva-seite-3-0"));
        QCOMPARE(aktionen("speichern").size(), 1);
        // Completed form steps: the first open point is the summary.
        QCOMPARE(aktionen("speichern")[0]["schritt"], Json(4));
        schliessen(*lauf);
    }

    // ---- areas ------------------------------------------------------------------------------------

    void bereichVon_data()
    {
        QTest::addColumn<int>("teil");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("titel");
        QTest::newRow("kv") << 0 << "Bereich 1 von 3"
                            << "Krankenversicherung";
        QTest::newRow("contributions") << 1 << "Bereich 2 von 3"
                                       << "Mitgliedschaft und Beiträge";
        QTest::newRow("care") << 2 << "Bereich 3 von 3"
                              << "Pflegeversicherung";
    }
    void bereichVon()
    {
        QFETCH(int, teil);
        QFETCH(QString, von);
        QFETCH(QString, titel);
        auto lauf = oeffnen(kFertig);
        screen()->steuerung().gehe(KkSchritt::bereiche, teil);
        QCOMPARE(Fenster::text(this->teil("kkva-bereich-von")), von);
        QCOMPARE(Fenster::text(this->teil("kkva-bereich-titel")), titel);
        QCOMPARE(Fenster::text(this->teil("kkva-frage")),
                 QString("Was darf der Verein bei der BKK Test für dich tun?"));
        schliessen(*lauf);
    }

    void alleNein()
    {
        auto lauf = oeffnen(mit(kFertig, {{"kv", "nein"}, {"beitraege", "nein"}, {"pflege", nullptr}}));
        QVERIFY(seite("kkva-seite-3-2"));
        QVERIFY(!Fenster::sichtbar(teil("kkva-alle-nein")));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QVERIFY(Fenster::klicken(teil("kkva-pflege-nein")));
        QVERIFY(Fenster::sichtbar(teil("kkva-alle-nein")));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 1; }, echteGrenzeMs));
        // All three "nein": no choice of an area goes out.
        QVERIFY(aktionen("speichern")[0]["kv"].is_null());
        QVERIFY(aktionen("speichern")[0]["pflege"].is_null());
        QVERIFY(Fenster::klicken(teil("kkva-pflege-auskunft")));
        QVERIFY(!Fenster::sichtbar(teil("kkva-alle-nein")));
        QVERIFY(gewaehlt("kkva-pflege-auskunft"));
        QVERIFY(!gewaehlt("kkva-pflege-nein"));
        QVERIFY(teil("kkva-weiter")->isEnabled());
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 2; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern")[1]["pflege"], Json("auskunft"));
        // Every card of the page answers its tap.
        for (const char* k : {"kkva-pflege-handeln"}) {
            QVERIFY(Fenster::klicken(teil(k)));
            QVERIFY(gewaehlt(k));
        }
        QVERIFY(ruhig());
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(warteSeite("kkva-seite-4-0"));
        schliessen(*lauf);
    }

    // ---- letters and duration --------------------------------------------------------------------------

    void jaNeinSeiten_data()
    {
        QTest::addColumn<int>("teil");
        QTest::addColumn<QString>("stamm");
        QTest::addColumn<QString>("feld");
        QTest::newRow("letters") << 0 << "post"
                                 << "post";
        QTest::newRow("earlier") << 1 << "widerruf"
                                 << "widerruf_alt";
        QTest::newRow("lifetime") << 4 << "lebzeit"
                                  << "nur_lebzeit";
    }
    void jaNeinSeiten()
    {
        QFETCH(int, teil);
        QFETCH(QString, stamm);
        QFETCH(QString, feld);
        auto lauf = oeffnen(kFertig);
        screen()->steuerung().gehe(KkSchritt::postUndDauer, teil);
        const QString ja = "kkva-" + stamm + "-ja";
        const QString nein = "kkva-" + stamm + "-nein";
        QVERIFY(Fenster::klicken(this->teil(nein)));
        QVERIFY(gewaehlt(nein) && !gewaehlt(ja));
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 1; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern")[0][feld.toStdString()], Json(false));
        QVERIFY(Fenster::klicken(this->teil(ja)));
        QVERIFY(gewaehlt(ja) && !gewaehlt(nein));
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 2; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern")[1][feld.toStdString()], Json(true));
        schliessen(*lauf);
    }

    void beginnVergangen()
    {
        // The clock says 2 March 2026; the stored begin day lies before it.
        auto lauf = oeffnen(mit(kFertig, {{"schritt", 3}, {"beginn", "datum"}, {"gueltig_ab", "2026-02-20"}}));
        QVERIFY(seite("kkva-seite-4-2"));
        QVERIFY(Fenster::sichtbar(teil("kkva-datum-hinweis")));
        QCOMPARE(Fenster::texte(teil("kkva-datum-hinweis")).join(""),
                 QString("Das Datum darf nicht in der Vergangenheit liegen."));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QCOMPARE(Fenster::text(teil("kkva-datum-ab")), QString("Gilt ab 20.02.2026"));
        // The picker opens on the stored day clamped into its range: today to ten years on.
        m_datum->naechste(QDate(2026, 3, 2));
        QVERIFY(Fenster::klicken(teil("kkva-datum-ab")));
        QVERIFY(QTest::qWaitFor([this] { return !Fenster::sichtbar(teil("kkva-datum-hinweis")); }, echteGrenzeMs));
        QCOMPARE(m_datum->aufrufe().size(), 1);
        QCOMPARE(m_datum->aufrufe()[0].anfang, QDate(2026, 3, 2));
        QCOMPARE(m_datum->aufrufe()[0].erster, QDate(2026, 3, 2));
        QCOMPARE(m_datum->aufrufe()[0].letzter, QDate(2036, 3, 2));
        QCOMPARE(Fenster::text(teil("kkva-datum-ab")), QString("Gilt ab 02.03.2026"));
        QVERIFY(teil("kkva-weiter")->isEnabled());
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 1; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern")[0]["gueltig_ab"], Json("2026-03-02"));
        // Cancelling the picker changes nothing.
        QVERIFY(Fenster::klicken(teil("kkva-datum-ab")));
        QVERIFY(ruhig());
        QCOMPARE(aktionen("speichern").size(), 1);
        // "Ab sofort" hides the date button and keeps the day.
        QVERIFY(Fenster::klicken(teil("kkva-beginn-sofort")));
        QVERIFY(!Fenster::sichtbar(teil("kkva-datum-ab")));
        QVERIFY(Fenster::klicken(teil("kkva-beginn-datum")));
        QCOMPARE(Fenster::text(teil("kkva-datum-ab")), QString("Gilt ab 02.03.2026"));
        schliessen(*lauf);
    }

    void pickerBisZehnJahre()
    {
        m_u->uhr().setzeZeit(QDateTime(QDate(2028, 2, 29), QTime(9, 0)));
        auto lauf = oeffnen(mit(kFertig, {{"schritt", 3}, {"beginn", "datum"}, {"gueltig_ab", "2040-01-01"}}));
        screen()->steuerung().gehe(KkSchritt::postUndDauer, 2);
        QVERIFY(Fenster::klicken(teil("kkva-datum-ab")));
        QVERIFY(QTest::qWaitFor([this] { return m_datum->aufrufe().size() == 1; }, echteGrenzeMs));
        QCOMPARE(m_datum->aufrufe()[0].letzter, QDate(2038, 2, 28));
        QCOMPARE(m_datum->aufrufe()[0].anfang, QDate(2038, 2, 28));
        schliessen(*lauf);
    }

    void endeMonatUndAmAnfangstag()
    {
        m_u->uhr().setzeZeit(QDateTime(QDate(2027, 1, 10), QTime(9, 0)));
        auto lauf = oeffnen(
            mit(kFertig, {{"schritt", 3}, {"beginn", "datum"}, {"gueltig_ab", "2027-01-31"}, {"ende", nullptr}}));
        QVERIFY(seite("kkva-seite-4-3"));
        QCOMPARE(Fenster::text(teil("kkva-ende-ab")),
                 QString("Sie beginnt am 31.01.2027. Wähle, wie lange sie gelten soll."));
        QVERIFY(Fenster::texte(teil("kkva-ende-monat")).contains("Sie endet am 28.02.2027."));
        QVERIFY(Fenster::texte(teil("kkva-ende-woche")).contains("Sie endet am 06.02.2027."));
        QVERIFY(Fenster::texte(teil("kkva-ende-jahr")).contains("Sie endet am 30.01.2028."));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QVERIFY(Fenster::klicken(teil("kkva-ende-monat")));
        QVERIFY(teil("kkva-weiter")->isEnabled());
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 1; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern")[0]["gueltig_bis"], Json("2027-02-28"));
        // A chosen end day before the begin day, then on it.
        QVERIFY(Fenster::klicken(teil("kkva-ende-datum")));
        QVERIFY(Fenster::sichtbar(teil("kkva-datum-bis")));
        QCOMPARE(Fenster::text(teil("kkva-datum-bis")), QString("Datum wählen"));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        m_datum->naechste(QDate(2027, 1, 30));
        QVERIFY(Fenster::klicken(teil("kkva-datum-bis")));
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("kkva-datum-hinweis")); }, echteGrenzeMs));
        QCOMPARE(Fenster::texte(teil("kkva-datum-hinweis")).join(""),
                 QString("Das Ende darf nicht vor dem Anfang liegen."));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        // The end picker has the same range whatever the begin day.
        QCOMPARE(m_datum->aufrufe()[0].erster, QDate(2027, 1, 10));
        m_datum->naechste(QDate(2027, 1, 31));
        QVERIFY(Fenster::klicken(teil("kkva-datum-bis")));
        QVERIFY(QTest::qWaitFor([this] { return !Fenster::sichtbar(teil("kkva-datum-hinweis")); }, echteGrenzeMs));
        QVERIFY(teil("kkva-weiter")->isEnabled());
        QVERIFY(Fenster::klicken(teil("kkva-ende-widerruf")));
        QVERIFY(!Fenster::sichtbar(teil("kkva-datum-bis")));
        QVERIFY(Fenster::klicken(teil("kkva-ende-woche")));
        QVERIFY(Fenster::klicken(teil("kkva-ende-jahr")));
        QVERIFY(gewaehlt("kkva-ende-jahr"));
        schliessen(*lauf);
    }

    // ---- summary -----------------------------------------------------------------------------------

    void gueltigkeit_data()
    {
        QTest::addColumn<QByteArray>("anfrage");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("sofort, widerruf") << kFertig << "Sie gilt ab sofort, bis du sie widerrufst.";
        QTest::newRow("sofort, monat") << mit(kFertig, {{"ende", "monat"}, {"gueltig_bis", "2026-04-01"}})
                                       << "Sie gilt nur bis 01.04.2026.";
        QTest::newRow("datum, widerruf") << mit(kFertig, {{"beginn", "datum"}, {"gueltig_ab", "2026-05-01"}})
                                         << "Sie gilt erst ab 01.05.2026, dann bis du sie widerrufst.";
        QTest::newRow("datum, datum") << mit(
            kFertig,
            {{"beginn", "datum"}, {"gueltig_ab", "2026-05-01"}, {"ende", "datum"}, {"gueltig_bis", "2026-06-30"}})
                                      << "Sie gilt vom 01.05.2026 bis zum 30.06.2026.";
    }
    void gueltigkeit()
    {
        QFETCH(QByteArray, anfrage);
        QFETCH(QString, zeile);
        auto lauf = oeffnen(anfrage);
        QVERIFY(seite("kkva-seite-5-0"));
        QCOMPARE(Fenster::text(teil("kkva-zus-dauer-2")), zeile);
        schliessen(*lauf);
    }

    void zusammenfassungUndAendern()
    {
        auto lauf = oeffnen(mit(kFertig, {{"daten_ok", false}, {"korrektur_text", "  Name falsch "}}));
        QVERIFY(seite("kkva-seite-5-0"));
        QCOMPARE(Fenster::text(teil("kkva-frage")), QString("Das unterschreibst du"));
        QCOMPARE(Fenster::text(teil("kkva-zus-daten-0")),
                 QString("Die Vollmacht ist von dir: Anna Muster, geboren am 12.04.1961, Versichertennummer A123."));
        QCOMPARE(Fenster::text(teil("kkva-zus-daten-1")), QString("Deine Nachricht an den Vorstand: Name falsch"));
        QCOMPARE(Fenster::text(teil("kkva-zus-wer-0")),
                 QString("Die Vollmacht bekommt Thomas Beispiel, 1. Vorsitz des Vereins."));
        QCOMPARE(Fenster::text(teil("kkva-zus-bereiche-0")),
                 QString("Krankenversicherung: Der Verein darf nachfragen und für dich handeln."));
        QCOMPARE(Fenster::text(teil("kkva-zus-bereiche-1")),
                 QString("Mitgliedschaft und Beiträge: Der Verein darf nur nachfragen."));
        QCOMPARE(Fenster::text(teil("kkva-zus-bereiche-2")),
                 QString("Pflegeversicherung: Der Verein darf hier nichts."));
        QCOMPARE(Fenster::text(teil("kkva-zus-dauer-0")),
                 QString("Die Briefe der BKK Test gehen an den Verein, nicht mehr an dich."));
        QCOMPARE(Fenster::text(teil("kkva-zus-dauer-1")), QString("Frühere Vollmachten bleiben bestehen."));
        QCOMPARE(Fenster::text(teil("kkva-zus-dauer-3")), QString("Sie endet mit deinem Tod."));
        // The areas from the summary: through the three pages and back.
        QVERIFY(Fenster::klicken(teil("kkva-aendern-bereiche")));
        QVERIFY(seite("kkva-seite-3-0"));
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(warteSeite("kkva-seite-3-1"));
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(warteSeite("kkva-seite-3-2"));
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(warteSeite("kkva-seite-5-0"));
        // The other change buttons lead to their steps.
        const QList<std::pair<QString, QString>> ziele{{"kkva-aendern-daten", "kkva-seite-1-0"},
                                                       {"kkva-aendern-wer", "kkva-seite-2-0"},
                                                       {"kkva-aendern-dauer", "kkva-seite-4-0"}};
        for (const auto& [knopf, ziel] : ziele) {
            QVERIFY2(Fenster::klicken(teil(knopf)), qPrintable(knopf));
            QVERIFY2(seite(ziel), qPrintable(ziel));
            screen()->steuerung().gehe(KkSchritt::zusammenfassung);
        }
        schliessen(*lauf);
    }

    void erstelltOhneSignatur()
    {
        m_antwort = [](const Json& j) {
            if (json::text(j, "action") == QLatin1String("abschliessen"))
                return Json{{"success", true}, {"anfrage", *json::parsen(mit(kFertig, {{"status", "ausgefuellt"}}))}};
            return Json{{"success", true}};
        };
        auto lauf = oeffnen(kFertig);
        QVERIFY(Fenster::klicken(teil("kkva-erstellen")));
        QVERIFY(QTest::qWaitFor([this] { return !meldung().isEmpty(); }, echteGrenzeMs));
        QCOMPARE(meldung(), QString("Das Formular ist noch nicht fertig. Bitte versuch es später noch einmal."));
        QVERIFY(seite("kkva-seite-5-0"));
        // The working copy stays: nothing was saved first, nothing changed.
        QCOMPARE(screen()->steuerung().anfrage().status, QString("in_arbeit"));
        QCOMPARE(aktionen("speichern").size(), 0);
        QCOMPARE(aktionen("abschliessen").size(), 1);
        QVERIFY(teil("kkva-erstellen")->isEnabled());
        schliessen(*lauf);
    }

    // The end day of a period moves with today: the form gets the one the summary shows.
    void erstellenSichertVerschobenesEnde_data()
    {
        QTest::addColumn<QByteArray>("gueltigBis");
        QTest::addColumn<int>("sicherungen");
        QTest::newRow("stale") << QByteArray("2026-03-15") << 1;
        QTest::newRow("current") << QByteArray("2026-04-01") << 0;
    }
    void erstellenSichertVerschobenesEnde()
    {
        QFETCH(QByteArray, gueltigBis);
        QFETCH(int, sicherungen);
        m_antwort = [](const Json& j) {
            if (json::text(j, "action") == QLatin1String("abschliessen"))
                return Json{{"success", true},
                            {"anfrage", *json::parsen(mit(kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}}))}};
            return Json{{"success", true}};
        };
        auto lauf = oeffnen(mit(kFertig, {{"ende", "monat"}, {"gueltig_bis", gueltigBis.toStdString()}}));
        QCOMPARE(Fenster::text(teil("kkva-zus-dauer-2")), QString("Sie gilt nur bis 01.04.2026."));
        QVERIFY(Fenster::klicken(teil("kkva-erstellen")));
        QVERIFY(warteSeite("kkva-seite-6-0"));
        QCOMPARE(aktionen("speichern").size(), sicherungen);
        if (sicherungen)
            QCOMPARE(aktionen("speichern")[0]["gueltig_bis"], Json("2026-04-01"));
        const QList<TestServer::Anfrage> alle = m_u->server().anfragenAn(kPfadKkvollmachtseiten);
        QVERIFY(alle.last().body.contains("abschliessen"));
        schliessen(*lauf);
    }

    // ---- reading -------------------------------------------------------------------------------------

    void lesenBisZumEnde()
    {
        auto lauf = oeffnen(mit(kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}}));
        QVERIFY(seite("kkva-seite-6-0"));
        QVERIFY(!teil("kkva-lesen-ansicht"));
        QCOMPARE(Fenster::text(teil("kkva-lesen-erklaerung")),
                 QString("Das ist genau das Formular, das du gleich unterschreibst."));
        QVERIFY(QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-original") != nullptr; }, echteGrenzeMs));
        auto* viewer = teil<PdfAnsicht>("kkva-viewer-original");
        QCOMPARE(viewer->dokumentName(), QString("kk_vollmacht_41_original.pdf"));
        QVERIFY(Fenster::sichtbar(viewer));
        QVERIFY(QTest::qWaitFor([this] { return screen()->steuerung().seitenzahl() == 5; }, echteGrenzeMs));
        viewer->zuSeite(3);
        QVERIFY(QTest::qWaitFor([this] { return screen()->steuerung().weitesteSeite() == 3; }, echteGrenzeMs));
        QCOMPARE(Fenster::text(teil("kkva-lesen-bis-ende")),
                 QString("Blättere bis zur letzten Seite (Seite 3 von 5)."));
        QVERIFY(!teil("kkva-gelesen")->isEnabled());
        viewer->zuSeite(5);
        QVERIFY(QTest::qWaitFor([this] { return teil("kkva-gelesen")->isEnabled(); }, echteGrenzeMs));
        QVERIFY(!Fenster::sichtbar(teil("kkva-lesen-bis-ende")));
        viewer->zuSeite(2);
        QCoreApplication::processEvents();
        QVERIFY(teil("kkva-gelesen")->isEnabled());
        QCOMPARE(pdfAbrufe("original"), 1);
        // No way back from reading.
        QVERIFY(!Fenster::sichtbar(teil("kkva-zurueck")));
        // A failed report keeps the step and its counting.
        m_antwort = [](const Json&) { return Json{{"success", false}}; };
        QVERIFY(Fenster::klicken(teil("kkva-gelesen")));
        QVERIFY(QTest::qWaitFor([this] { return !meldung().isEmpty(); }, echteGrenzeMs));
        QCOMPARE(meldung(), QString("Das hat nicht geklappt. Bitte versuch es gleich noch einmal."));
        QVERIFY(seite("kkva-seite-6-0"));
        QVERIFY(teil("kkva-gelesen")->isEnabled());
        m_antwort = [](const Json&) { return Json{{"success", true}}; };
        QVERIFY(Fenster::klicken(teil("kkva-gelesen")));
        QVERIFY(warteSeite("kkva-seite-8-0"));
        QCOMPARE(aktionen("gelesen").last()["seiten"], Json(5));
        schliessen(*lauf);
    }

    // A page taken down while its viewer still moves between pages reacts to nothing.
    void abbauWaehrendSeitenwechsel_data()
    {
        QTest::addColumn<QByteArray>("anfrage");
        QTest::addColumn<QString>("ansicht");
        QTest::newRow("original") << mit(kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}})
                                  << QStringLiteral("original");
        QTest::newRow("leseexemplar") << mit(
            kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}, {"sprache", "tr"}, {"leseexemplar", true}})
                                      << QStringLiteral("leseexemplar");
    }
    void abbauWaehrendSeitenwechsel()
    {
        QFETCH(QByteArray, anfrage);
        QFETCH(QString, ansicht);
        auto lauf = oeffnen(anfrage);
        const QString name = QStringLiteral("kkva-viewer-") + ansicht;
        QVERIFY(QTest::qWaitFor([&] { return teil<PdfAnsicht>(name) != nullptr; }, echteGrenzeMs));
        QVERIFY(QTest::qWaitFor([this] { return screen()->steuerung().seitenzahl() == 5; }, echteGrenzeMs));
        KkVollmachtAnfrageScreen* s = screen();
        PdfAnsicht* viewer = teil<PdfAnsicht>(name);
        const KkVollmachtSteuerung* st = &s->steuerung();
        std::optional<int> weitesteImAbbau;
        connect(s, &QObject::destroyed, this, [&] {
            viewer->zuSeite(5);
            weitesteImAbbau = st->weitesteSeite();
        });
        delete s;
        QCOMPARE(weitesteImAbbau, std::optional<int>(1));
        QVERIFY(QTest::qWaitFor([this] { return m_nav->current() == m_start; }, echteGrenzeMs));
        QVERIFY(lauf->abwarten());
    }

    void leseexemplarUndOriginal()
    {
        auto lauf = oeffnen(
            mit(kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}, {"sprache", "tr"}, {"leseexemplar", true}}));
        QVERIFY(
            QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-leseexemplar") != nullptr; }, echteGrenzeMs));
        auto* schalter = teil<SegmentKnoepfe>("kkva-lesen-ansicht");
        QVERIFY(schalter);
        QCOMPARE(schalter->auswahl(), 0);
        QCOMPARE(Fenster::text(teil("kkva-ansicht-leseexemplar")), QString("Meine Sprache"));
        QCOMPARE(
            Fenster::text(teil("kkva-lesen-erklaerung")),
            QString(
                "Das ist dein Formular in deiner Sprache, zum Lesen. Unterschreiben wirst du danach das deutsche."));
        QCOMPARE(pdfAbrufe("leseexemplar"), 1);
        QCOMPARE(pdfAbrufe("original"), 0);
        QVERIFY(QTest::qWaitFor([this] { return screen()->steuerung().seitenzahl() == 5; }, echteGrenzeMs));
        // The German form beside it: fetched once, counts no pages.
        QVERIFY(Fenster::klicken(teil("kkva-ansicht-original")));
        QVERIFY(QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-original") != nullptr; }, echteGrenzeMs));
        QCOMPARE(
            Fenster::text(teil("kkva-lesen-erklaerung")),
            QString("Das ist das deutsche Formular, das du unterschreibst. Vergleiche ruhig: Darin steht dasselbe wie "
                    "in deiner Sprache."));
        teil<PdfAnsicht>("kkva-viewer-original")->zuSeite(5);
        QCoreApplication::processEvents();
        QCOMPARE(screen()->steuerung().weitesteSeite(), 1);
        QVERIFY(!teil("kkva-gelesen")->isEnabled());
        QVERIFY(Fenster::klicken(teil("kkva-ansicht-leseexemplar")));
        QVERIFY(
            QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-leseexemplar") != nullptr; }, echteGrenzeMs));
        QVERIFY(Fenster::klicken(teil("kkva-ansicht-original")));
        QVERIFY(QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-original") != nullptr; }, echteGrenzeMs));
        QVERIFY(ruhig());
        QCOMPARE(pdfAbrufe("original"), 1);
        QCOMPARE(pdfAbrufe("leseexemplar"), 1);
        // The reading copy read to its end; then the notice on signing in German.
        QVERIFY(Fenster::klicken(teil("kkva-ansicht-leseexemplar")));
        QVERIFY(
            QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-leseexemplar") != nullptr; }, echteGrenzeMs));
        teil<PdfAnsicht>("kkva-viewer-leseexemplar")->zuSeite(5);
        QVERIFY(QTest::qWaitFor([this] { return teil("kkva-gelesen")->isEnabled(); }, echteGrenzeMs));
        QVERIFY(Fenster::klicken(teil("kkva-gelesen")));
        QVERIFY(warteSeite("kkva-seite-7-0"));
        QCOMPARE(Fenster::text(teil("kkva-frage")), QString("Warum du auf Deutsch unterschreibst"));
        QVERIFY(Fenster::text(teil("kkva-deutsch-lese")).startsWith("Das Leseexemplar, das du gerade gelesen hast"));
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(warteSeite("kkva-seite-8-0"));
        schliessen(*lauf);
    }

    void pdfNochmal()
    {
        m_pdfStatus = 503;
        auto lauf = oeffnen(mit(kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}}));
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("kkva-pdf-nochmal")); }, echteGrenzeMs));
        QCOMPARE(Fenster::text(teil("kkva-pdf-fehler")), QString("Das Formular lässt sich gerade nicht laden."));
        QVERIFY(!teil("kkva-gelesen")->isEnabled());
        QVERIFY(!Fenster::sichtbar(teil("kkva-lesen-bis-ende")));
        m_pdfStatus = 200;
        QVERIFY(Fenster::klicken(teil("kkva-pdf-nochmal")));
        QVERIFY(QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-original") != nullptr; }, echteGrenzeMs));
        QCOMPARE(pdfAbrufe("original"), 2);
        schliessen(*lauf);
    }

    // ---- signing -----------------------------------------------------------------------------------------

    void unterschreiben_data()
    {
        QTest::addColumn<QByteArray>("anfrage");
        QTest::addColumn<bool>("schonGelesen");
        QTest::newRow("German") << mit(kFertig, {{"status", "gelesen"}, {"signatur_id", 88}}) << true;
        QTest::newRow("Turkish, reading copy")
            << mit(kFertig, {{"status", "gelesen"}, {"signatur_id", 88}, {"sprache", "tr"}, {"leseexemplar", true}})
            << false;
        QTest::newRow("Turkish, no reading copy")
            << mit(kFertig, {{"status", "gelesen"}, {"signatur_id", 88}, {"sprache", "tr"}, {"leseexemplar", false}})
            << true;
    }
    void unterschreiben()
    {
        QFETCH(QByteArray, anfrage);
        QFETCH(bool, schonGelesen);
        auto lauf = oeffnen(anfrage);
        if (seite("kkva-seite-7-0"))
            QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(seite("kkva-seite-8-0"));
        QCOMPARE(Fenster::text(teil("kkva-frage")), QString("Jetzt unterschreiben"));
        QVERIFY(Fenster::klicken(teil("kkva-unterschreiben")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<SignaturScreen*>(m_nav->current()); }, echteGrenzeMs));
        auto* sig = qobject_cast<SignaturScreen*>(m_nav->current());
        QCOMPARE(sig->gewuenscht(), std::optional<qint64>(88));
        QCOMPARE(sig->schonGelesen(), schonGelesen);
        // Left without signing: the wizard stays, without a message.
        QVERIFY(Navigator::schliessen(sig));
        QVERIFY(QTest::qWaitFor([this] { return screen() != nullptr; }, echteGrenzeMs));
        QVERIFY(seite("kkva-seite-8-0"));
        QVERIFY(meldung().isEmpty());
        // Signed: the thanks, and the wizard closes with true.
        QVERIFY(Fenster::klicken(teil("kkva-unterschreiben")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<SignaturScreen*>(m_nav->current()); }, echteGrenzeMs));
        QVERIFY(Navigator::schliessen(m_nav->current(), true));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::optional<bool>(true));
        QCOMPARE(m_nav->current(), m_start);
        QCOMPARE(meldung(),
                 QString("Danke! Die Vollmacht ist unterschrieben. Der Vorstand schickt sie an die BKK Test."));
    }

    void unterschreibenOhneSignatur()
    {
        auto lauf = oeffnen(mit(kFertig, {{"status", "gelesen"}}));
        QVERIFY(Fenster::klicken(teil("kkva-unterschreiben")));
        QCOMPARE(meldung(), QString("Das Formular ist noch nicht fertig. Bitte versuch es später noch einmal."));
        QVERIFY(screen());
        schliessen(*lauf);
    }

    // ---- pictures ------------------------------------------------------------------------------------------

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        m_fenster->resize(560, 1000);
        {
            auto lauf = oeffnen(mit(kFertig, {{"status", "offen"},
                                              {"schritt", 0},
                                              {"daten_ok", false},
                                              {"korrektur_text", "Der Vorname ist Anne."}}));
            screen()->steuerung().gehe(KkSchritt::daten);
            bild("kkva-daten", dunkel);
            screen()->steuerung().gehe(KkSchritt::bevollmaechtigter);
            bild("kkva-wer", dunkel);
            screen()->steuerung().gehe(KkSchritt::bereiche, 2);
            screen()->steuerung().waehle([](KkAntworten& w) { w.kv = w.beitraege = w.pflege = KkBereichWahl::nein; });
            bild("kkva-bereich", dunkel);
            screen()->steuerung().gehe(KkSchritt::postUndDauer, 0);
            bild("kkva-post", dunkel);
            screen()->steuerung().waehle([](KkAntworten& w) {
                w.beginn = KkBeginn::datum;
                w.ab = QStringLiteral("2026-02-01");
            });
            screen()->steuerung().gehe(KkSchritt::postUndDauer, 2);
            bild("kkva-beginn", dunkel);
            screen()->steuerung().waehle([](KkAntworten& w) {
                w.ab = QStringLiteral("2026-04-01");
                w.ende = KkEnde::monat;
            });
            screen()->steuerung().gehe(KkSchritt::postUndDauer, 3);
            bild("kkva-ende", dunkel);
            QVERIFY(ruhig());
            schliessen(*lauf);
        }
        {
            auto lauf = oeffnen(mit(kFertig, {{"korrektur_text", "x"}}));
            bild("kkva-zusammenfassung", dunkel);
            schliessen(*lauf);
        }
        {
            auto lauf = oeffnen(mit(
                kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}, {"sprache", "tr"}, {"leseexemplar", true}}));
            QVERIFY(QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-leseexemplar") != nullptr; },
                                    echteGrenzeMs));
            QVERIFY(gemalt(teil<PdfAnsicht>("kkva-viewer-leseexemplar")));
            bild("kkva-lesen", dunkel);
            screen()->steuerung().gehe(KkSchritt::warumDeutsch);
            bild("kkva-deutsch", dunkel);
            screen()->steuerung().gehe(KkSchritt::unterschreiben);
            bild("kkva-unterschreiben", dunkel);
            schliessen(*lauf);
        }
        {
            m_pdfStatus = 404;
            auto lauf = oeffnen(mit(kFertig, {{"status", "ausgefuellt"}, {"signatur_id", 88}}));
            QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("kkva-pdf-nochmal")); }, echteGrenzeMs));
            bild("kkva-pdf-fehler", dunkel);
            schliessen(*lauf);
        }
    }
};

QTEST_MAIN(TestKkVollmachtSeiten)
#include "test_kkvollmachtseiten.moc"
