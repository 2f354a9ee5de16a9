#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenFrageService.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"
#include "widgets/anliegen/AnliegenFrageKarte.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfad = QStringLiteral("/api/anliegen/frage.php");

Json frage(bool offen = true, Json wunsch = nullptr)
{
    return Json{{"success", true},
                {"ticket_id", 7},
                {"category_id", 3},
                {"hat_frage", true},
                {"offen", offen},
                {"darf_antworten", true},
                {"wunsch", wunsch},
                {"fenster_von", "14:00"},
                {"fenster_bis", "17:00"},
                {"zeit_arten", {{"allein", {"sofort", "egal", "fenster"}}, {"mit_uns", {"vormittag", "fenster"}}}}};
}

Json wunsch(const char* begleitung, const char* art, const char* von = "", const char* bis = "")
{
    return Json{{"begleitung", begleitung}, {"uebersetzung", true}, {"begleiter", false},
                {"zeit_art", art},          {"zeit_von", von},      {"zeit_bis", bis}};
}

} // namespace

class TestAnliegenFrageKarte : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<AnliegenFrageService> m_dienst;
    std::unique_ptr<AnliegenFrageKarte> m_karte;
    int m_aenderungen = 0;

    template <typename T = QWidget>
    T* finde(const QString& name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_karte->findChild<T*>(name);
    }
    bool da(const QString& name) { return finde(name) != nullptr; }
    QString text(const QString& name)
    {
        auto* l = finde<QLabel>(name);
        return l ? l->text() : QString();
    }
    QStringList optionen(const QString& name)
    {
        QStringList o;
        auto* f = finde<QComboBox>(name);
        for (int i = 0; f && i < f->count(); ++i)
            o << f->itemText(i);
        return o;
    }
    void tippe(const QString& name)
    {
        auto* k = finde<QAbstractButton>(name);
        QVERIFY2(k, qPrintable(name));
        k->click();
    }

    bool karte(const Json& antwort)
    {
        m_u->server().antworte("GET", kPfad, TestServer::Antwort::json(json::schreiben(antwort)));
        m_karte = std::make_unique<AnliegenFrageKarte>(7, 3, [this] { ++m_aenderungen; }, m_dienst.get());
        m_karte->resize(420, 900);
        m_karte->show();
        return QTest::qWaitFor([this] { return !m_karte->zustand().laedt; }, echteGrenzeMs);
    }
    bool gesendet()
    {
        return QTest::qWaitFor([this] { return !m_karte->zustand().sendet; }, echteGrenzeMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        themaSetzen(false);
        m_aenderungen = 0;
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<AnliegenFrageService>(&m_u->api(), &m_u->geraete());
    }
    void cleanup()
    {
        m_karte.reset();
        m_dienst.reset();
        m_u.reset();
    }

    void ohneFrageNichts()
    {
        Json j = frage();
        j["hat_frage"] = false;
        QVERIFY(karte(j));
        QVERIFY(da("anliegen-frage-leer"));
        QVERIFY(!da("anliegen-frage"));
        QCOMPARE(m_karte->height(), 0);
    }

    void alleinZeigtZeitenSofort()
    {
        QVERIFY(karte(frage()));
        QVERIFY(!da("anliegen-frage-zeit-sofort"));
        tippe("anliegen-frage-allein");
        QVERIFY(!da("anliegen-frage-uebersetzung"));
        QVERIFY(da("anliegen-frage-zeit-sofort"));
        QVERIFY(da("anliegen-frage-zeit-fenster"));
        QVERIFY(!da("anliegen-frage-zeit-vormittag"));
    }

    void mitUnsZeigtZeitenNachWahl()
    {
        QVERIFY(karte(frage()));
        tippe("anliegen-frage-mit-uns");
        QVERIFY(da("anliegen-frage-uebersetzung"));
        QVERIFY(!da("anliegen-frage-zeit-vormittag"));
        tippe("anliegen-frage-begleiter");
        QVERIFY(da("anliegen-frage-zeit-vormittag"));
        QVERIFY(!da("anliegen-frage-zeit-sofort"));
        tippe("anliegen-frage-begleiter");
        QVERIFY(!da("anliegen-frage-zeit-vormittag"));
    }

    void wechselZuAlleinLeert()
    {
        QVERIFY(karte(frage()));
        tippe("anliegen-frage-mit-uns");
        tippe("anliegen-frage-uebersetzung");
        tippe("anliegen-frage-begleiter");
        tippe("anliegen-frage-zeit-vormittag");
        QVERIFY(m_karte->_fertigGewaehlt());
        tippe("anliegen-frage-allein");
        const auto& z = m_karte->zustand();
        QVERIFY(!z.uebersetzung);
        QVERIFY(!z.begleiter);
        QVERIFY(!z.zeitArt); // going alone offers no mornings here
        QVERIFY(!z.zeitVon && !z.zeitBis);

        // A kind both offer stays; the times go in every case.
        tippe("anliegen-frage-zeit-fenster");
        tippe("anliegen-frage-mit-uns");
        QCOMPARE(z.zeitArt, std::optional(AnliegenZeitArt::fenster));
        QVERIFY(!z.zeitVon && !z.zeitBis);
    }

    void stundenAllein()
    {
        QVERIFY(karte(frage()));
        tippe("anliegen-frage-allein");
        tippe("anliegen-frage-zeit-fenster");
        const QStringList s = m_karte->_stunden();
        QCOMPARE(s.size(), 27);
        const QStringList von = optionen("anliegen-frage-von");
        QCOMPARE(von.size(), 26);
        QCOMPARE(von.first(), QString("07:00"));
        QCOMPARE(von.last(), QString("19:30"));
        QCOMPARE(finde<QComboBox>("anliegen-frage-bis")->currentText(), QString("20:00"));
    }

    void fensterUndUhrzeiten()
    {
        QVERIFY(karte(frage()));
        tippe("anliegen-frage-mit-uns");
        tippe("anliegen-frage-uebersetzung");
        tippe("anliegen-frage-zeit-fenster");
        const auto& z = m_karte->zustand();
        QCOMPARE(z.zeitVon, std::optional<QString>("14:00"));
        QCOMPARE(z.zeitBis, std::optional<QString>("17:00"));
        QCOMPARE(optionen("anliegen-frage-von").size(), 6);
        QVERIFY(finde<QPushButton>("anliegen-frage-senden")->isEnabled());

        m_karte->bisWaehlen("15:00");
        m_karte->vonWaehlen("15:00");
        QCOMPARE(z.zeitBis, std::optional<QString>("15:30"));
        QCOMPARE(optionen("anliegen-frage-bis"), (QStringList{"15:30", "16:00", "16:30", "17:00"}));

        // The to time may be picked at or before the from time: nothing to send then.
        m_karte->bisWaehlen("15:00");
        QVERIFY(!m_karte->_fertigGewaehlt());
        QVERIFY(!finde<QPushButton>("anliegen-frage-senden")->isEnabled());
        m_karte->vonWaehlen("16:30");
        QCOMPARE(z.zeitBis, std::optional<QString>("17:00"));
        QVERIFY(finde<QPushButton>("anliegen-frage-senden")->isEnabled());
    }

    void gespeicherteZeitAusserhalbWirdGezeigt()
    {
        QVERIFY(karte(frage(false, wunsch("mit_uns", "fenster", "09:00", "11:30"))));
        QCOMPARE(text("anliegen-frage-antwort-zeit"), QString("09:00 – 11:30"));
        tippe("anliegen-frage-aendern");
        // 09:00 and 11:30 lie outside 14:00–17:00: the fields show what would be sent.
        QCOMPARE(finde<QComboBox>("anliegen-frage-von")->currentText(), QString("09:00"));
        QCOMPARE(finde<QComboBox>("anliegen-frage-bis")->currentText(), QString("11:30"));
        QVERIFY(m_karte->_fertigGewaehlt());
        tippe("anliegen-frage-abbrechen");
        QVERIFY(da("anliegen-frage-antwort"));
    }

    void sendeErgebnis_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("rahmenRot");
        QTest::addColumn<QString>("fehlerZeile");
        QTest::newRow("zeit_von") << 400 << QByteArray(R"({"success":false,"feld":"zeit_von"})") << true
                                  << "Fehler beim Senden · Erneut versuchen";
        QTest::newRow("zeit_bis") << 400 << QByteArray(R"({"success":false,"feld":"zeit_bis"})") << false
                                  << "Fehler beim Senden · Erneut versuchen";
        QTest::newRow("server") << 500 << QByteArray(R"({"success":false})") << false << "Fehler beim Senden";
    }
    void sendeErgebnis()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, rahmenRot);
        QFETCH(QString, fehlerZeile);
        QVERIFY(karte(frage()));
        tippe("anliegen-frage-allein");
        tippe("anliegen-frage-zeit-fenster");
        m_u->server().antworte("POST", kPfad, TestServer::Antwort::json(body, status));
        tippe("anliegen-frage-senden");
        QVERIFY(m_karte->zustand().sendet);
        QVERIFY(!finde<QPushButton>("anliegen-frage-senden")->isEnabled());
        QVERIFY(gesendet());
        auto* zeile = finde("anliegen-frage-fehler");
        QVERIFY(zeile);
        QCOMPARE(zeile->findChild<QLabel*>()->text().replace(QChar(0x2026), QString()), fehlerZeile);
        const QColor fehler = AppColorsX::colors().error;
        for (const char* feld : {"anliegen-frage-von", "anliegen-frage-bis"})
            QCOMPARE(finde(feld)->property("randFarbe").value<QColor>() == fehler, rahmenRot);
        QCOMPARE(m_aenderungen, 0);
        // The form stays filled for another try.
        QCOMPARE(m_karte->zustand().zeitArt, std::optional(AnliegenZeitArt::fenster));
        QVERIFY(finde<QPushButton>("anliegen-frage-senden")->isEnabled());
    }

    void sendenOk()
    {
        QVERIFY(karte(frage()));
        tippe("anliegen-frage-mit-uns");
        tippe("anliegen-frage-uebersetzung");
        tippe("anliegen-frage-zeit-vormittag");
        m_u->server().antworte("POST", kPfad,
                               TestServer::Antwort::json(json::schreiben(frage(false, wunsch("mit_uns", "vormittag")))));
        tippe("anliegen-frage-senden");
        QVERIFY(gesendet());
        QCOMPARE(text("anliegen-frage-danke"), QString("Danke! Wir machen weiter."));
        QVERIFY(da("anliegen-frage-antwort"));
        QVERIFY(da("anliegen-frage-aendern"));
        QCOMPARE(m_aenderungen, 1);
        const Json gesandt = json::parsen(m_u->server().anfragenAn(kPfad).last().body).value_or(Json());
        QCOMPARE(gesandt.value("begleiter", true), false);
        QVERIFY(!gesandt.contains("zeit_von"));
    }

    void zuSpaetOhneAendern()
    {
        QVERIFY(karte(frage(false, wunsch("allein", "egal"))));
        tippe("anliegen-frage-aendern");
        QVERIFY(da("anliegen-frage-senden"));
        QVERIFY(da("anliegen-frage-abbrechen"));
        m_u->server().antworte("POST", kPfad, TestServer::Antwort::json(R"({"success":false})", 409));
        tippe("anliegen-frage-senden");
        QVERIFY(gesendet());
        QVERIFY(m_karte->zustand().zuSpaet);
        QVERIFY(da("anliegen-frage-zuspaet"));
        QVERIFY(!da("anliegen-frage-aendern"));
        QVERIFY(!da("anliegen-frage-senden"));
        QCOMPARE(m_aenderungen, 0);
    }

    void bilder()
    {
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(karte(frage()));
            tippe("anliegen-frage-mit-uns");
            tippe("anliegen-frage-uebersetzung");
            tippe("anliegen-frage-zeit-fenster");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_karte->resize(420, m_karte->sizeHint().height());
            QVERIFY(bildSpeichern(m_karte.get(), dunkel ? "anliegen-frage-dunkel.png" : "anliegen-frage-hell.png"));
        }
    }
};

QTEST_MAIN(TestAnliegenFrageKarte)
#include "test_anliegenfragekarte.moc"
