#include "Abwarten.h"
#include "DebugMitschrift.h"
#include "FakeToasts.h"
#include "FakeUhr.h"
#include "services/NotificationService.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

using Zeigen = std::function<QCoro::Task<>(NotificationService&)>;
Q_DECLARE_METATYPE(Zeigen)

class TestNotificationService : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<FakeToasts> m_toasts;
    std::unique_ptr<NotificationService> m_dienst;

    void deutscheOderUebergebeneTexte(bool uebergeben)
    {
        if (uebergeben)
            m_dienst->updateTexts("ruft", "verb", "verbText", "getrennt", "getrenntText", "fehler", "Anruf!",
                                  "Neues Geraet", "Nachricht von", "update", "dringendText", "EILT", "version");
    }

private slots:
    void init()
    {
        m_uhr = std::make_unique<FakeUhr>();
        m_toasts = std::make_unique<FakeToasts>();
        m_dienst = std::make_unique<NotificationService>(m_toasts.get());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_toasts.reset();
        m_uhr.reset();
    }

    void texte_data()
    {
        QTest::addColumn<bool>("uebergeben");
        QTest::addColumn<Zeigen>("zeigen");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");

        const Zeigen chat = [](NotificationService& d) { return d.showChatMessage(3, "Hallo", "Eva"); };
        const Zeigen dringend = [](NotificationService& d) { return d.showUrgentMessage(3, "Jetzt", "Vorstand", "x"); };
        const Zeigen anruf = [](NotificationService& d) { return d.showIncomingCall("Eva", 3); };
        const auto arabisch = [](NotificationService& d) {
            d.updateTexts(QStringLiteral("يتصل بك..."), "verb", "verbText", "getrennt", "getrenntText", "fehler",
                          QStringLiteral("مكالمة واردة"), "Neues Geraet", QStringLiteral("رسالة جديدة من"), "update",
                          "dringendText", QStringLiteral("عاجل"), "version");
        };
        const Zeigen anrufArabisch = [arabisch](NotificationService& d) {
            arabisch(d);
            return d.showIncomingCall("Eva", 3);
        };
        const Zeigen chatArabisch = [arabisch](NotificationService& d) {
            arabisch(d);
            return d.showChatMessage(3, "Hallo", "Eva");
        };
        const Zeigen ticket = [](NotificationService& d) { return d.showTicketUpdate("Neu", 7, "Ticket 7"); };
        const Zeigen anreise = [](NotificationService& d) { return d.showAnreise("Weg", "Anreise", true); };
        const Zeigen anmeldung = [](NotificationService& d) { return d.show("PC • 1.2.3.4", d.newLoginTitle()); };

        QTest::newRow("chat, deutsch") << false << chat << "Neue Nachricht von Eva" << "Hallo";
        QTest::newRow("chat, uebergeben") << true << chat << "Nachricht von Eva" << "Hallo";
        QTest::newRow("dringend, deutsch") << false << dringend << "🚨 DRINGEND: Vorstand" << "Jetzt";
        QTest::newRow("dringend, uebergeben") << true << dringend << "🚨 EILT: Vorstand" << "Jetzt";
        QTest::newRow("anruf, deutsch") << false << anruf << "Eingehender Anruf" << "Eva ruft an...";
        QTest::newRow("anruf, uebergeben") << true << anruf << "Anruf!" << "Eva ruft";
        QTest::newRow("anruf, arabisch") << false << anrufArabisch << QStringLiteral("مكالمة واردة")
                                         << QStringLiteral("\u200f\u2068Eva\u2069 يتصل بك...");
        QTest::newRow("chat, arabisch") << false << chatArabisch << QStringLiteral("رسالة جديدة من \u2068Eva\u2069")
                                        << "Hallo";
        QTest::newRow("anmeldung, deutsch") << false << anmeldung << "Neue Anmeldung erkannt" << "PC • 1.2.3.4";
        QTest::newRow("anmeldung, uebergeben") << true << anmeldung << "Neues Geraet" << "PC • 1.2.3.4";
        QTest::newRow("ticket ohne Texte") << true << ticket << "Ticket 7" << "Neu";
        QTest::newRow("anreise ohne Flagge") << false << anreise << "Anreise" << "Weg";
    }
    void texte()
    {
        QFETCH(bool, uebergeben);
        QFETCH(Zeigen, zeigen);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        deutscheOderUebergebeneTexte(uebergeben);

        abwarten(zeigen(*m_dienst));

        QCOMPARE(m_toasts->gezeigt.size(), 1);
        QCOMPARE(m_toasts->gezeigt[0].titel, titel);
        QCOMPARE(m_toasts->gezeigt[0].text, text);
        QVERIFY(m_toasts->gezeigt[0].payload.isEmpty());
        QCOMPARE(m_toasts->appIds[0], NotificationService::appId());
    }

    void zeigenRichtetVorherEin()
    {
        DebugMitschrift mitschrift;
        QVERIFY(!m_dienst->isInitialized());
        abwarten(m_dienst->show("Text", "Titel"));
        QVERIFY(m_dienst->isInitialized());
        QCOMPARE(mitschrift.mit("[Notification] Service initialized").size(), 1);
        abwarten(m_dienst->initialize());
        QCOMPARE(mitschrift.mit("[Notification] Service initialized").size(), 1);
        QCOMPARE(m_toasts->gezeigt.size(), 1);
    }

    // Toasts of the same millisecond would replace each other.
    void tagsInEinerMillisekunde()
    {
        for (int i = 0; i < 3; ++i)
            abwarten(m_dienst->show("Text", "Titel"));
        m_uhr->vorspulen(1);
        abwarten(m_dienst->show("Text", "Titel"));

        const QString ms = QString::number(m_uhr->jetztZeit().toMSecsSinceEpoch() - 1);
        const QString weiter = QString::number(m_uhr->jetztZeit().toMSecsSinceEpoch());
        QStringList tags;
        for (const Toast& t : m_toasts->gezeigt)
            tags << t.tag;
        QCOMPARE(tags, QStringList({"norvana_" + ms, "norvana_" + ms + "_1", "norvana_" + ms + "_2",
                                    "norvana_" + weiter}));
    }

    void abgelehnterToastEndetNormal()
    {
        DebugMitschrift mitschrift;
        m_toasts->wirft = true;
        abwarten(m_dienst->show("Text", "Titel"));
        QCOMPARE(mitschrift.mit("[Notification] Windows error: toast refused").size(), 1);
    }

    void dringendSchreibtZeile()
    {
        DebugMitschrift mitschrift;
        abwarten(m_dienst->showUrgentMessage(1, "Text", "Vorstand", "Vorstand"));
        QCOMPARE(mitschrift.mit("[Notification] URGENT full-screen message shown: Vorstand").size(), 1);
    }

    // A conversation's notices replace each other: one visible, the newest
    // text; other conversations and other kinds stay beside them.
    void gespraechErsetzt()
    {
        abwarten(m_dienst->showChatMessage(3, "eins", "Eva"));
        abwarten(m_dienst->showChatMessage(4, "anders", "Max"));
        abwarten(m_dienst->showChatMessage(3, "zwei", "Eva"));
        abwarten(m_dienst->showUrgentMessage(3, "drei", "Eva", "Eva"));
        abwarten(m_dienst->showTicketUpdate("Neu", 7, "Ticket 7"));
        abwarten(m_dienst->showTicketUpdate("Neuer", 7, "Ticket 7"));
        QStringList sichtbar;
        for (const Toast& t : m_toasts->sichtbar())
            sichtbar << t.text;
        QCOMPARE(sichtbar, QStringList({"anders", "drei", "Neu", "Neuer"}));
    }

    void textGekuerzt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        const QString lang(300, QLatin1Char('x'));
        QTest::newRow("300") << lang << lang;
        QTest::newRow("301") << lang + "y" << lang + " …";
        QTest::newRow("5 MB") << QString(5 * 1024 * 1024, QLatin1Char('x')) << lang + " …";
        // Never half of a surrogate pair.
        QTest::newRow("Emoji an der Grenze") << QString(299, QLatin1Char('x')) + QStringLiteral("😀z")
                                              << QString(299, QLatin1Char('x')) + " …";
    }
    void textGekuerzt()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        abwarten(m_dienst->showChatMessage(3, text, "Eva"));
        abwarten(m_dienst->show(text, "Titel"));
        QCOMPARE(m_toasts->gezeigt.size(), 2);
        QCOMPARE(m_toasts->gezeigt[0].text, erwartet);
        QCOMPARE(m_toasts->gezeigt[1].text, erwartet);
    }

    void entfernenLaesstToasts()
    {
        DebugMitschrift mitschrift;
        abwarten(m_dienst->terminFrageEntfernen());
        QVERIFY(mitschrift.mit("[Notification] terminFrageEntfernen").isEmpty());
        abwarten(m_dienst->show("Text", "Titel"));
        abwarten(m_dienst->terminFrageEntfernen());
        abwarten(m_dienst->anreiseMeldungEntfernen());
        abwarten(m_dienst->datenPruefungEntfernen());
        QCOMPARE(mitschrift.mit("[Notification] terminFrageEntfernen: ").size(), 1);
        QCOMPARE(m_toasts->gezeigt.size(), 1);
    }

    void signaleZaehlen()
    {
        Signalzaehler& s = m_dienst->anreiseSignal();
        QSignalSpy spion(&s, &Signalzaehler::geaendert);
        s.ausloesen();
        s.ausloesen();
        QCOMPARE(s.wert(), 2);
        QCOMPARE(spion.size(), 2);
        QCOMPARE(m_dienst->hmFolgeSignal().wert(), 0);
    }

    void vorschau_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("getrimmt") << QByteArray(R"({"vorschau": "  Hallo  "})") << "Hallo";
        QTest::newRow("nur Leerzeichen") << QByteArray(R"({"vorschau": "   "})") << "Ersatz";
        QTest::newRow("Zahl") << QByteArray(R"({"vorschau": 5})") << "Ersatz";
        QTest::newRow("Liste") << QByteArray(R"(["Hallo"])") << "Ersatz";
        QTest::newRow("fehlt") << QByteArray(R"({"text": "Hallo"})") << "Ersatz";
        QTest::newRow("null") << QByteArray("null") << "Ersatz";
    }
    void vorschau()
    {
        QFETCH(QByteArray, daten);
        QFETCH(QString, erwartet);
        QCOMPARE(benachrichtigungText(Json::parse(daten.toStdString()), "Ersatz"), erwartet);
    }
};

QTEST_MAIN(TestNotificationService)
#include "test_notificationservice.moc"
