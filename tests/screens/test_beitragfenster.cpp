// The fee on the dashboard: the start page's card opens the how-to-pay and
// details sheets, their controls copy, save the payment code, send the member
// to the chat and change the payment day against the local test server.
#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeBekannteOrdner.h"
#include "Fenster.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/update/UpdateService.h"
#include "services/platform/Schluessel.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "services/account/BeitragText.h"
#include "widgets/beitrag/BeitragBlatt.h"
#include "widgets/dashboard/UpdatePruefung.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kBeitrag = QStringLiteral("/api/member/beitrag.php");

Json offenerStand(bool aenderbar, bool mitKonto)
{
    Json j{{"success", true},
           {"verfuegbar", true},
           {"offen_betrag", 50},
           {"offen_monate", Json::array({"2026-11", "2026-12"})},
           {"bezahlt_bis", "2026-10"},
           {"monat_jetzt", "offen"},
           {"zahlungstag", 3},
           {"zahlungstag_aenderbar", aenderbar},
           {"beitrag_pro_monat", 25},
           {"erinnerungen",
            Json::array(
                {Json{{"sendetag", "2026-12-03T09:00:00"}, {"stufe", 1}, {"wege", Json::array({"chat", "mail"})}}})}};
    if (mitKonto)
        j["zahlung"] = Json{{"empfaenger", "NORVANA e.V."},
                            {"iban", "DE02 1203 0000 0000 2020 51"},
                            {"bic", "BYLADEM1001"},
                            {"verwendungszweck", "Beitrag M10001"}};
    return j;
}

TestServer::Antwort alsAntwort(const Json& j)
{
    return TestServer::Antwort::json(QByteArray::fromStdString(j.dump()));
}

} // namespace

class TestBeitragFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    QPointer<MitgliedDashboard> m_fenster;
    std::unique_ptr<QTemporaryDir> m_ordner;
    Json m_stand;
    // The reply to the action "zahlungstag"; none: HTTP 500.
    std::optional<Json> m_tagAntwort;

    TestServer& server() { return m_u->server(); }
    MitgliedSitzung& zustand() { return m_fenster->sitzung(); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }
    QString oben() const { return m_nav->current() ? m_nav->current()->objectName() : QString(); }
    QList<Json> tagAnfragen()
    {
        QList<Json> liste;
        for (const TestServer::Anfrage& a : server().anfragenAn(kBeitrag)) {
            const std::optional<Json> k = json::parsen(a.body);
            if (k && json::text(*k, "action") == QStringLiteral("zahlungstag"))
                liste << *k;
        }
        return liste;
    }
    // The shown one: a rebuilt page's old widgets wait hidden for their deletion.
    QWidget* sichtbar(const QString& schluessel) const
    {
        for (QWidget* w : m_nav->findChildren<QWidget*>(schluessel))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    bool klicken(const QString& schluessel) const
    {
        QWidget* w = sichtbar(schluessel);
        if (!w)
            qWarning("no visible control %s", qPrintable(schluessel));
        // The sheets scroll: as a member would, bring it into view first.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(w, 0, 20);
                break;
            }
        return Fenster::klicken(w);
    }

    void oeffnen()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 860);
        m_fenster = new MitgliedDashboard(QStringLiteral("Erika Muster"), QStringLiteral("M10001"),
                                          QStringLiteral("erika@example.org"), QStringLiteral("active"));
        m_nav->setRoot(m_fenster);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QVERIFY(bisWahr([&] { return sichtbar(QStringLiteral("beitrag-karte-offen")) != nullptr; }));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
    }

    void init()
    {
        Thema::instanz().anwenden(AppTheme::light());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        SpeicherEinstellungen& einstellungen = m_u->basis().einstellungen();
        UpdatePruefung::letztePruefung.schreiben(einstellungen,
                                                 Uhr::jetzt().toLocalTime().toString(Qt::ISODate).left(10));
        schluessel::autoUpdateEnabled.schreiben(einstellungen, false);
        m_u->dashboardDienste();
        std::shared_ptr<ChatService> kanal = m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        m_u->anrufeSetzen(MitgliedUmgebung::Relais::keines);
        Dienste::setze<RemoteAgentService>(std::make_shared<RemoteAgentService>(
            kanal.get(), &m_u->rtc(), []() -> QCoro::Task<QVariantMap> { co_return QVariantMap{}; },
            [] { return std::make_shared<NoopInputInjector>(); }));
        Dienste::setze<UpdateService>(std::make_shared<UpdateService>());
        m_u->chatDienste();
        m_ordner = std::make_unique<QTemporaryDir>();
        auto orte = std::make_shared<FakeBekannteOrdner>();
        orte->downloadsPfad = m_ordner->filePath(QStringLiteral("Downloads"));
        Plattform::setze<BekannteOrdner>(orte);
        server().antworte("POST", "/api/chat/start.php", TestServer::Antwort::json(R"({"success":false})"));
        m_stand = offenerStand(true, true);
        m_tagAntwort.reset();
        server().antworteMit("POST", kBeitrag, [this](const TestServer::Anfrage& a) {
            const std::optional<Json> k = json::parsen(a.body);
            if (k && json::text(*k, "action") == QStringLiteral("zahlungstag"))
                return m_tagAntwort ? alsAntwort(*m_tagAntwort) : ApiTestUmgebung::antwort(ApiAntwortArt::html500);
            return alsAntwort(m_stand);
        });
        MitgliedUmgebung::vordergrund();
    }

    void cleanup()
    {
        if (m_fenster)
            QVERIFY(m_u->sitzungBeenden(zustand()));
        else
            QVERIFY(m_u->ruhe());
        m_nav.reset();
        m_u.reset();
        m_ordner.reset();
    }

    // Card → how-to-pay: copy rows, the payment code saved twice, close;
    // card → details → its pay button puts the how-to-pay sheet in its place.
    void karteUndBlaetter()
    {
        oeffnen();
        const AppLocalizations& t = AppLocalizations::get();
        QCOMPARE(Fenster::text(sichtbar(QStringLiteral("beitrag-offen-monate"))),
                 QStringLiteral("November und Dezember 2026 · ") + t.beitragJe(beitragEuro(t, 25)));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("beitrag-start-dunkel.png")
                                              : QStringLiteral("beitrag-start-hell.png"));
        }
        themaSetzen(false);

        QVERIFY(klicken(QStringLiteral("beitrag-so-zahlen")));
        QTRY_COMPARE(oben(), QStringLiteral("beitrag-blatt-zahlen"));
        QVERIFY(klicken(QStringLiteral("beitrag-kopieren-iban")));
        QCOMPARE(m_u->ablage()->text(), QStringLiteral("DE02120300000000202051"));
        auto* iban = m_nav->findChild<BeitragKopierZeile*>(QStringLiteral("beitrag-zeile-iban"));
        QVERIFY(iban->zeigtKopiert());
        m_u->uhr().vorspulen(2000);
        QVERIFY(!iban->zeigtKopiert());
        QVERIFY(klicken(QStringLiteral("beitrag-kopieren-betrag")));
        QCOMPARE(m_u->ablage()->text(), QStringLiteral("50,00"));
        QVERIFY(klicken(QStringLiteral("beitrag-kopieren-empfaenger")));
        QCOMPARE(m_u->ablage()->text(), QStringLiteral("NORVANA e.V."));
        QVERIFY(klicken(QStringLiteral("beitrag-kopieren-zweck")));
        QCOMPARE(m_u->ablage()->text(), QStringLiteral("Beitrag M10001"));

        // Saved without a dialog under the first free name.
        const QDir downloads(m_ordner->filePath(QStringLiteral("Downloads")));
        const QStringList namen{QStringLiteral("Mitgliedsbeitrag-M10001.png"),
                                QStringLiteral("Mitgliedsbeitrag-M10001(1).png")};
        for (const QString& name : namen) {
            QVERIFY(klicken(QStringLiteral("beitrag-zahlcode-speichern")));
            const QString pfad = QDir::toNativeSeparators(downloads.filePath(name));
            QTRY_COMPARE(snackText(), t.savedFilename(pfad));
            QCOMPARE(QImage(pfad).size(), QSize(816, 816));
            // The bar leaves after 4 s; the next one shows at once.
            m_u->uhr().vorspulen(4500);
        }
        QStringList abgelegt = downloads.entryList(QDir::Files);
        abgelegt.sort();
        QStringList erwartet = namen;
        erwartet.sort();
        QCOMPARE(abgelegt, erwartet);

        QVERIFY(klicken(QStringLiteral("beitrag-blatt-fertig")));
        QTRY_COMPARE(m_nav->depth(), 1);

        QVERIFY(klicken(QStringLiteral("beitrag-details")));
        QTRY_COMPARE(oben(), QStringLiteral("beitrag-blatt-details"));
        QCOMPARE(Fenster::text(sichtbar(QStringLiteral("beitrag-details-offen-wert"))),
                 beitragEuro(t, 50) + QStringLiteral(" · November und Dezember 2026"));
        QVERIFY(klicken(QStringLiteral("beitrag-details-zahlen")));
        QTRY_COMPARE(oben(), QStringLiteral("beitrag-blatt-zahlen"));
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(klicken(QStringLiteral("beitrag-blatt-fertig")));
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // Without bank details the how-to-pay sheet leads to the chat.
    void ohneKontoZumChat()
    {
        m_stand = offenerStand(true, false);
        oeffnen();
        QVERIFY(klicken(QStringLiteral("beitrag-so-zahlen")));
        QTRY_COMPARE(oben(), QStringLiteral("beitrag-blatt-zahlen"));
        QVERIFY(!sichtbar(QStringLiteral("beitrag-zahlcode")));
        QVERIFY(!sichtbar(QStringLiteral("beitrag-zeile-iban")));
        QVERIFY(klicken(QStringLiteral("beitrag-zum-chat")));
        QTRY_COMPARE(oben(), QStringLiteral("chat-fenster"));
        // The sheet went first.
        QCOMPARE(m_nav->depth(), 2);
    }

    void zahlungstag_data()
    {
        QTest::addColumn<QString>("blatt"); // the card's button that opens the sheet
        QTest::addColumn<bool>("aenderbar");
        QTest::addColumn<QByteArray>("antwort");  // "-": HTTP 500
        QTest::addColumn<QString>("dialogKnopf"); // in the picker or the chat dialog
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<QString>("snack");  // "gespeichert", "nicht", ""
        QTest::addColumn<QString>("danach"); // what is on top at the end
        QTest::addColumn<int>("tag");        // the dashboard's payment day afterwards
        const QByteArray neu = R"({"success":true,"verfuegbar":true,"offen_betrag":50,)"
                               R"("offen_monate":["2026-11","2026-12"],"zahlungstag":15,"zahlungstag_aenderbar":true})";
        QTest::newRow("saved") << "beitrag-details" << true << neu << "beitrag-zahlungstag-speichern" << 1
                               << "gespeichert"
                               << "" << 15;
        QTest::newRow("saved, no fee data") << "beitrag-so-zahlen" << true << QByteArray(R"({"success":true})")
                                            << "beitrag-zahlungstag-speichern" << 1 << "gespeichert"
                                            << "" << 3;
        QTest::newRow("refused") << "beitrag-so-zahlen" << true << QByteArray(R"({"success":false})")
                                 << "beitrag-zahlungstag-speichern" << 1 << "nicht"
                                 << "beitrag-blatt-zahlen" << 3;
        QTest::newRow("server error") << "beitrag-details" << true << QByteArray("-") << "beitrag-zahlungstag-speichern"
                                      << 1 << "nicht"
                                      << "beitrag-blatt-details" << 3;
        QTest::newRow("cancelled") << "beitrag-details" << true << QByteArray("-") << "cancel" << 0 << ""
                                   << "beitrag-blatt-details" << 3;
        QTest::newRow("server sends to chat")
            << "beitrag-so-zahlen" << true << QByteArray(R"({"success":false,"ueber_chat":true})")
            << "beitrag-zahlungstag-speichern" << 1 << ""
            << "chat-fenster" << 3;
        QTest::newRow("not changeable, to chat")
            << "beitrag-details" << false << QByteArray("-") << "beitrag-zahlungstag-zum-chat" << 0 << ""
            << "chat-fenster" << 3;
        QTest::newRow("not changeable, closed") << "beitrag-so-zahlen" << false << QByteArray("-") << "close" << 0 << ""
                                                << "beitrag-blatt-zahlen" << 3;
    }
    void zahlungstag()
    {
        QFETCH(QString, blatt);
        QFETCH(bool, aenderbar);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, dialogKnopf);
        QFETCH(int, anfragen);
        QFETCH(QString, snack);
        QFETCH(QString, danach);
        QFETCH(int, tag);
        m_stand = offenerStand(aenderbar, true);
        if (antwort != "-")
            m_tagAntwort = json::parsen(antwort);
        oeffnen();
        const AppLocalizations& t = AppLocalizations::get();
        const QString blattName = blatt == QLatin1String("beitrag-details") ? QStringLiteral("beitrag-blatt-details")
                                                                            : QStringLiteral("beitrag-blatt-zahlen");
        QVERIFY(klicken(blatt));
        QTRY_COMPARE(oben(), blattName);
        QCOMPARE(Fenster::text(sichtbar(QStringLiteral("beitrag-zahlungstag"))), t.beitragZahlungstag(3));
        QVERIFY(klicken(QStringLiteral("beitrag-zahlungstag-aendern")));
        if (aenderbar) {
            QTRY_COMPARE(oben(), QStringLiteral("beitrag-zahlungstag-dialog"));
            QVERIFY(klicken(QStringLiteral("beitrag-tag-15")));
        } else {
            QTRY_COMPARE(oben(), QStringLiteral("beitrag-zahlungstag-chat"));
        }
        const bool zumChat = antwort.contains("ueber_chat");
        if (dialogKnopf == QLatin1String("cancel") || dialogKnopf == QLatin1String("close"))
            QVERIFY(Fenster::klicken(
                Fenster(m_nav->current()).mitText(dialogKnopf == QLatin1String("cancel") ? t.cancel() : t.close())));
        else
            QVERIFY(klicken(dialogKnopf));
        if (zumChat) {
            QTRY_COMPARE(oben(), QStringLiteral("beitrag-zahlungstag-chat"));
            QVERIFY(klicken(QStringLiteral("beitrag-zahlungstag-zum-chat")));
        }
        if (danach.isEmpty())
            QTRY_COMPARE(m_nav->depth(), 1);
        else
            QTRY_COMPARE(oben(), danach);
        if (!snack.isEmpty())
            QTRY_COMPARE(snackText(),
                         snack == QLatin1String("gespeichert") ? t.beitragGespeichert() : t.beitragNichtGespeichert());
        QVERIFY(m_u->ruhe());
        const QList<Json> gesendet = tagAnfragen();
        QCOMPARE(gesendet.size(), anfragen);
        if (anfragen)
            QCOMPARE(json::ganzzahl(gesendet.first(), "tag"), std::optional<qint64>(15));
        QVERIFY(zustand().beitrag());
        QCOMPARE(zustand().beitrag()->zahlungstag, tag);
    }
};

QTEST_MAIN(TestBeitragFenster)
#include "test_beitragfenster.moc"
