#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeBekannteOrdner.h"
#include "FakeUhr.h"
#include "FakeZwischenablage.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "widgets/druckkarten/KartenProfil.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/DateiAblegen.h"
#include "services/api/ApiService.h"
#include "services/druckkarten/VisitenkarteSteuerung.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/Fehler.h"
#include "utils/Json.h"
#include "utils/druckkarten/VisitenkarteSprachen.h"
#include "widgets/druckkarten/VisitenkarteReiter.h"
#include "widgets/druckkarten/VisitenkarteVorschau.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

using norvana::test::karten::kProfil;
using norvana::test::karten::profil;

const QString kCodes = QStringLiteral("/api/member/visitenkarte_codes.php");
const QString kNummer = QStringLiteral("M-100234");

QByteArray codesAntwort(Json codes, bool erfolg = true)
{
    return json::schreiben(Json{{"success", erfolg}, {"codes", std::move(codes)}});
}

Json zehnCodes()
{
    Json c = Json::array();
    for (int i = 0; i < 10; ++i)
        c.push_back(json::s(QString::number(314150 + i)));
    return c;
}

} // namespace

class TestVisitenkarteReiter : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    std::unique_ptr<QTemporaryDir> m_ordner;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;
    std::shared_ptr<test::FakeZwischenablage> m_ablage;
    QPointer<VisitenkarteReiter> m_reiter;

    QString downloads() const { return m_ordner->path() + QStringLiteral("/Downloads"); }
    QStringList dateien() const { return QDir(downloads()).entryList(QDir::Files, QDir::Name); }
    QString snack() const { return m_nav->snackBars()->aktuellerText(); }

    void oeffnen(bool warten = true)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(520, 1000);
        m_reiter = new VisitenkarteReiter(
            new VisitenkarteSteuerung(kNummer, Dienste::hole<ApiService>(), QStringLiteral("de")));
        m_nav->setRoot(m_reiter);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        if (warten)
            QVERIFY(QTest::qWaitFor([this] { return m_reiter && !m_reiter->steuerung()->zustand().laden; },
                                    test::echteGrenzeMs));
    }

    template <typename T = QAbstractButton>
    T* knopf(const char* name) const
    {
        return m_reiter->findChild<T*>(QLatin1String(name));
    }

    void klicken(const char* name)
    {
        QAbstractButton* k = knopf(name);
        QVERIFY2(k && k->isEnabled(), name);
        QTest::mouseClick(k, Qt::LeftButton);
    }

    void fertigAbwarten()
    {
        QVERIFY(
            QTest::qWaitFor([this] { return !m_reiter->steuerung()->zustand().beschaeftigt; }, test::echteGrenzeMs));
    }

private slots:
    void initTestCase()
    {
        // An April day: the card is in its spring colours, the codes are asked for spring.
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 4, 14), QTime(10, 0)));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        test::themaSetzen(false);
        m_ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
    }

    void cleanupTestCase()
    {
        m_nav.reset();
        Dienste::zuruecksetzen();
        m_server.reset();
        test::serverAuf({});
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void init()
    {
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_ablage = std::make_shared<test::FakeZwischenablage>();
        Plattform::setze<Zwischenablage>(m_ablage);
        auto orte = std::make_shared<test::FakeBekannteOrdner>();
        orte->downloadsPfad = downloads();
        Plattform::setze<BekannteOrdner>(orte);
        QDir(downloads()).removeRecursively();
        m_server->leeren();
        m_server->antworte(QStringLiteral("POST"), kProfil, TestServer::Antwort::json(json::schreiben(profil())));
        m_server->antworte(QStringLiteral("POST"), kCodes, TestServer::Antwort::json(codesAntwort(zehnCodes())));
    }

    void cleanup() { m_nav.reset(); }

    void oeffnenLaedt()
    {
        oeffnen(false);
        QVERIFY(m_reiter->steuerung()->zustand().laden);
        auto* ring = m_reiter->vorne()->findChild<Fortschrittsring*>(QStringLiteral("vk-laden"));
        QVERIFY(ring && ring->isVisible());
        QVERIFY(!knopf("vk-kopieren")->isEnabled());
        QVERIFY(!knopf("vk-herunterladen")->isEnabled());
        QVERIFY(m_reiter->findChild<QWidget*>(QStringLiteral("vk-vorne"))->isVisible());
        // Flipping works while the profile loads, on the button and on the card itself.
        klicken("vk-umdrehen");
        QVERIFY(m_reiter->hinten()->isVisible());
        QVERIFY(!m_reiter->vorne()->isVisible());
        QCOMPARE(knopf("vk-umdrehen")->text(), QStringLiteral("Vorderseite"));
        QTest::mouseClick(m_reiter->hinten(), Qt::LeftButton, {}, QPoint(40, 40));
        QVERIFY(m_reiter->vorne()->isVisible());
        QCOMPARE(knopf("vk-umdrehen")->text(), QStringLiteral("Rückseite"));

        QVERIFY(QTest::qWaitFor([this] { return !m_reiter->steuerung()->zustand().laden; }, test::echteGrenzeMs));
        QVERIFY(!ring->isVisible());
        QVERIFY(knopf("vk-kopieren")->isEnabled());
        QVERIFY(knopf("vk-herunterladen")->isEnabled());
        const VisitenkarteZustand& z = m_reiter->steuerung()->zustand();
        QCOMPARE(z.vornamen, QStringLiteral("Jan Ole"));
        QCOMPARE(z.nachname, QStringLiteral("Müller-Lüdenscheidt"));
        QCOMPARE(z.sprachen, QStringList({"de", "ro", "en"}));
        QVERIFY(m_reiter->vorne()->findChild<QWidget*>(QStringLiteral("vk-code"))->isVisibleTo(m_reiter->vorne()));
        QCOMPARE(m_server->anfragenAn(kProfil).size(), 1);
        QCOMPARE(json::text(*json::parsen(m_server->anfragenAn(kProfil).first().body), "mitgliedernummer"),
                 std::optional<QString>(kNummer));
    }

    void zeichenAusDemNamensschild()
    {
        // The badge tab's switches decide the card's symbols too.
        schluessel::namensschildGehoerlos.schreiben(*m_einstellungen, true);
        oeffnen();
        const VisitenkarteZustand& z = m_reiter->steuerung()->zustand();
        QVERIFY(z.gehoerlos);
        QVERIFY(!z.rollstuhl);
        QVERIFY(m_reiter->steuerung()->daten().gehoerlos);
        QStringList symbole;
        for (QWidget* w : m_reiter->vorne()->findChildren<QWidget*>())
            if (w->isVisibleTo(m_reiter->vorne()) && w->accessibleName().endsWith(QLatin1String("symbol")))
                symbole << w->accessibleName();
        QCOMPARE(symbole, QStringList({"Gehörlosensymbol"}));
    }

    void profilVarianten_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("nLinie");
        QTest::newRow("success false") << QByteArray(R"({"success":false,"vorname":"Jan","languages":["en"]})") << 200
                                       << QString() << QStringLiteral("N:;;;;");
        QTest::newRow("server error") << QByteArray(R"({"success":false})") << 500 << QString()
                                      << QStringLiteral("N:;;;;");
        QTest::newRow("no object") << QByteArray("[1,2]") << 200 << QString() << QStringLiteral("N:;;;;");
        QTest::newRow("only name") << QByteArray(R"({"success":true,"name":"  Anna Beispiel ","languages":"de"})")
                                   << 200 << QStringLiteral("Anna Beispiel") << QStringLiteral("N:Anna Beispiel;;;;");
    }
    void profilVarianten()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(QString, nachname);
        QFETCH(QString, nLinie);
        m_server->antworte(QStringLiteral("POST"), kProfil, TestServer::Antwort::json(antwort, status));
        oeffnen();
        const VisitenkarteZustand& z = m_reiter->steuerung()->zustand();
        QVERIFY(z.vornamen.isEmpty());
        QCOMPARE(z.nachname, nachname);
        QVERIFY(z.sprachen.isEmpty());
        QVERIFY(m_reiter->vorne()->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^vk-flagge-"))).isEmpty());
        const VisitenkarteDaten d = m_reiter->steuerung()->daten();
        QCOMPARE(d.amt, QStringLiteral("Mitglied"));
        QVERIFY2(d.vcard().split(QStringLiteral("\r\n")).contains(nLinie), qPrintable(d.vcard()));
        QVERIFY(snack().isEmpty());
        // Download still works.
        klicken("vk-herunterladen");
        fertigAbwarten();
        QCOMPARE(dateien().size(), 2);
        QCoreApplication::processEvents();
        if (!nachname.isEmpty())
            test::bildSpeichern(m_nav.get(), QStringLiteral("visitenkarte-nur-name.png"));
    }

    void herunterladenEnglisch()
    {
        oeffnen();
        klicken("vk-sprache-en");
        QCOMPARE(m_reiter->steuerung()->zustand().sprache, QStringLiteral("en"));
        klicken("vk-herunterladen");
        QVERIFY(!knopf("vk-herunterladen")->isEnabled());
        QVERIFY(m_reiter->findChild<Fortschrittsring*>(QStringLiteral("vk-herunterladen-ring"))->isVisible());
        fertigAbwarten();
        QVERIFY(knopf("vk-herunterladen")->isEnabled());
        // The button takes its full width back with its icon.
        QTRY_COMPARE(knopf("vk-herunterladen")->width(), knopf("vk-herunterladen")->sizeHint().width());
        const QStringList erwartet{QStringLiteral("visitenkarte_m-100234_en_rueckseite.pdf"),
                                   QStringLiteral("visitenkarte_m-100234_en_vorderseite.pdf")};
        QCOMPARE(dateien(), erwartet);
        for (const QString& d : erwartet) {
            QFile f(downloads() + QLatin1Char('/') + d);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.read(5) == "%PDF-");
        }
        const QList<TestServer::Anfrage> anfragen = m_server->anfragenAn(kCodes);
        QCOMPARE(anfragen.size(), 1);
        const std::optional<Json> bitte = json::parsen(anfragen.first().body);
        QCOMPARE(json::text(*bitte, "sprache"), std::optional<QString>(QStringLiteral("en")));
        QCOMPARE(json::text(*bitte, "saison"), std::optional<QString>(QStringLiteral("fruehling")));
        // The files' names, front first, without the folder they went to.
        QCOMPARE(snack(), QStringLiteral("Gespeichert: ") + erwartet[1] + QStringLiteral(" · ") + erwartet[0]);

        // A second download fetches a new set of codes.
        klicken("vk-herunterladen");
        fertigAbwarten();
        QCOMPARE(m_server->anfragenAn(kCodes).size(), 2);
    }

    void codesFehlen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        const QString fehlen =
            QStringLiteral("Die Codes für die Karten sind nicht angekommen. Es wurde nichts gespeichert.");
        Json neun = zehnCodes();
        neun.erase(neun.begin());
        Json null = zehnCodes();
        null[3] = "012345";
        QTest::newRow("429") << QByteArray(R"({"success":false})") << 429
                             << QStringLiteral("Heute wurden schon 30 Bögen erstellt. Morgen geht es wieder.");
        QTest::newRow("nine codes") << codesAntwort(neun) << 200 << fehlen;
        QTest::newRow("leading zero") << codesAntwort(null) << 200 << fehlen;
        QTest::newRow("success false") << codesAntwort(zehnCodes(), false) << 200 << fehlen;
        QTest::newRow("server error") << QByteArray("kaputt") << 500 << fehlen;
    }
    void codesFehlen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(QString, text);
        m_server->antworte(QStringLiteral("POST"), kCodes, TestServer::Antwort::json(antwort, status));
        oeffnen();
        klicken("vk-herunterladen");
        fertigAbwarten();
        QCOMPARE(snack(), text);
        QCOMPARE(m_nav->snackBars()->aktuelle()->objectName(), QStringLiteral("vk-codes-fehler"));
        QVERIFY(dateien().isEmpty());
        QVERIFY(knopf("vk-herunterladen")->isEnabled());
    }

    void rueckseiteScheitert()
    {
        oeffnen();
        m_reiter->steuerung()->setAblage([](QByteArray bytes, QString name) -> QCoro::Task<std::optional<QString>> {
            if (name.endsWith(QLatin1String("_rueckseite.pdf")))
                throw Fehler(QStringLiteral("FileSystemException: No space left on device"));
            auto t = dateiAblegen(std::move(bytes), std::move(name));
            co_return co_await t;
        });
        auto t = m_reiter->herunterladen();
        test::abwarten(std::move(t));
        QCOMPARE(dateien(), QStringList({"visitenkarte_m-100234_de_vorderseite.pdf"}));
        QCOMPARE(snack(), QStringLiteral("PDF nicht erstellt: FileSystemException: No space left on device"));
        QVERIFY(!m_reiter->steuerung()->zustand().beschaeftigt);
    }

    // A flag tapped while the pages are built changes neither their language nor their names.
    void spracheWaehrendDesHerunterladens()
    {
        oeffnen();
        VisitenkarteSteuerung* st = m_reiter->steuerung();
        QStringList namen;
        st->setAblage([st, &namen](QByteArray bytes, QString name) -> QCoro::Task<std::optional<QString>> {
            namen << name;
            st->setSprache(QStringLiteral("en"));
            auto t = dateiAblegen(std::move(bytes), std::move(name));
            co_return co_await t;
        });
        auto t = m_reiter->herunterladen();
        test::abwarten(std::move(t));
        QCOMPARE(namen, QStringList({QStringLiteral("visitenkarte_m-100234_de_vorderseite.pdf"),
                                     QStringLiteral("visitenkarte_m-100234_de_rueckseite.pdf")}));
        QCOMPARE(st->zustand().sprache, QStringLiteral("en"));
    }

    void flaggen()
    {
        oeffnen();
        const QStringList reihe{"de", "ro", "ru", "uk", "en", "tr", "da", "et", "es", "fr", "hr", "it", "lv", "lt",
                                "hu", "nl", "nb", "pl", "pt", "sk", "sl", "sr", "fi", "sv", "cs", "el", "bg"};
        QCOMPARE(VisitenkarteSteuerung::sprachwahl(), reihe);
        QWidget* flaggen = m_reiter->findChild<QWidget*>(QStringLiteral("vk-flaggen"));
        QStringList gezeigt;
        for (int i = 0; i < flaggen->layout()->count(); ++i) {
            auto* k = qobject_cast<QAbstractButton*>(flaggen->layout()->itemAt(i)->widget());
            gezeigt << k->objectName().mid(QStringLiteral("vk-sprache-").size());
            QCOMPARE(k->size(), QSize(44, 44));
            QCOMPARE(k->toolTip(), vkEigenname(gezeigt.last()));
            QCOMPARE(k->accessibleName(), vkEigenname(gezeigt.last()));
            QCOMPARE(k->isChecked(), gezeigt.last() == QLatin1String("de"));
        }
        QCOMPARE(gezeigt, reihe);
        QVERIFY(!m_reiter->vorne()->sprachPlatte());
        auto* zeile = m_reiter->findChild<QLabel*>(QStringLiteral("vk-sprachzeile"));
        QCOMPARE(zeile->text(), QStringLiteral("Sprache der Karte · Deutsch"));

        klicken("vk-sprache-en");
        klicken("vk-sprache-en");
        QVERIFY(m_reiter->flagge("en")->isChecked());
        QVERIFY(!m_reiter->flagge("de")->isChecked());
        // The chosen flag on its light teal plate, the others on nothing.
        const QColor platte(0xE6, 0xF4, 0xF7);
        QCOMPARE(m_reiter->flagge("en")->grab().toImage().pixelColor(22, 5), platte);
        QVERIFY(m_reiter->flagge("de")->grab().toImage().pixelColor(22, 5) != platte);
        QCOMPARE(zeile->text(), QStringLiteral("Sprache der Karte · English"));
        QCOMPARE(m_reiter->steuerung()->daten().amt, QStringLiteral("Member"));
        for (VisitenkarteSeite* seite : {m_reiter->vorne(), m_reiter->hinten()}) {
            QWidget* platte = seite->sprachPlatte();
            QVERIFY(platte);
            QCOMPARE(platte->accessibleName(), QStringLiteral("Kartensprache: English"));
        }
        // The flags of the member's languages on the front, named by their own names.
        auto* ro = m_reiter->vorne()->findChild<QWidget*>(QStringLiteral("vk-flagge-ro"));
        QVERIFY(ro && ro->isVisibleTo(m_reiter->vorne()));
        QCOMPARE(ro->toolTip(), QStringLiteral("Română"));
        for (const bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            QCoreApplication::processEvents();
            const QString art = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
            test::bildSpeichern(m_nav.get(), QStringLiteral("visitenkarte-vorne-") + art + QStringLiteral(".png"));
            klicken("vk-umdrehen");
            QCoreApplication::processEvents();
            test::bildSpeichern(m_nav.get(), QStringLiteral("visitenkarte-hinten-") + art + QStringLiteral(".png"));
            klicken("vk-umdrehen");
        }
        test::themaSetzen(false);
        klicken("vk-sprache-de");
        QVERIFY(!m_reiter->vorne()->sprachPlatte());
    }

    void kopieren_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("names") << QByteArray(json::schreiben(profil()))
                               << QStringLiteral("Jan Ole Müller-Lüdenscheidt\nMitglied\n");
        QTest::newRow("no names") << QByteArray(R"({"success":true})") << QStringLiteral("Mitglied\n");
    }
    void kopieren()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, anfang);
        m_server->antworte(QStringLiteral("POST"), kProfil, TestServer::Antwort::json(antwort));
        oeffnen();
        klicken("vk-kopieren");
        const QString text = m_ablage->text();
        QVERIFY2(text.startsWith(anfang), qPrintable(text));
        const VisitenkarteDaten d = m_reiter->steuerung()->daten();
        QVERIFY(text.endsWith(QLatin1Char('\n') + d.email + QLatin1Char('\n') + d.telefon + QStringLiteral("\nhttps://")
                              + d.web));
        QVERIFY(text.contains(QLatin1Char('\n') + d.verein + QLatin1Char('\n')));
        QVERIFY(!text.contains(QStringLiteral("VCARD")));
        QCOMPARE(m_ablage->schreibvorgaenge(), 1);
        QCOMPARE(snack(), QStringLiteral("Kontaktdaten kopiert"));
    }
};

QTEST_MAIN(TestVisitenkarteReiter)
#include "test_visitenkartereiter.moc"
