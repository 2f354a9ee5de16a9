#include "Bildschirmfoto.h"
#include "FakeUhr.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/calls/CallingOverlay.h"
#include "widgets/calls/InCallOverlay.h"
#include "widgets/chat/ChatFenster.h"

#include <QLabel>
#include <QTest>

using namespace norvana;

class TestChatAnrufLeiste : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;

    static ChatFensterZustand zustand(std::optional<CallState> anruf)
    {
        ChatFensterZustand z;
        z.isLoading = false;
        z.anrufAktiv = anruf.has_value();
        z.anrufZustand = anruf;
        z.anrufName = QStringLiteral("Frau Berg");
        z.anrufDauer = 125;
        return z;
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
    }

    void cleanupTestCase()
    {
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
    }

    void leiste_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QString>("art");
        QTest::newRow("no call") << -1 << "";
        QTest::newRow("calling") << int(CallState::calling) << "calling-overlay";
        QTest::newRow("ringing") << int(CallState::ringing) << "";
        QTest::newRow("connecting") << int(CallState::connecting) << "";
        QTest::newRow("inCall") << int(CallState::inCall) << "in-call-overlay";
    }

    // Only the chat's own calling and a running call have a bar.
    void leiste()
    {
        QFETCH(int, zustand);
        QFETCH(QString, art);
        ChatFenster f(zustand < 0 ? ChatFensterZustand(this->zustand(std::nullopt))
                                  : this->zustand(CallState(zustand)));
        f.resize(700, 600);
        f.show();
        QCOMPARE(f.anrufLeiste() ? f.anrufLeiste()->objectName() : QString(), art);
        if (art == u"calling-overlay")
            QVERIFY(f.anrufLeiste()->findChild<QLabel*>(QStringLiteral("calling-overlay-name"))->text() == u"Support");
    }

    // A new state with the call running keeps the bar and its animation.
    void gleicheLeisteBleibt()
    {
        ChatFenster f(zustand(CallState::inCall));
        QPointer<InCallOverlay> leiste = qobject_cast<InCallOverlay*>(f.anrufLeiste());
        QVERIFY(leiste);
        m_uhr->vorspulen(150);
        ChatFensterZustand z = zustand(CallState::inCall);
        z.anrufDauer = 126;
        z.anrufStumm = true;
        f.setzeZustand(z);
        QCOMPARE(f.anrufLeiste(), leiste.data());
        QCOMPARE(leiste->findChild<QLabel*>(QStringLiteral("in-call-dauer"))->text(), QStringLiteral("02:06"));
        QCOMPARE(leiste->balkenHoehen(), QList<double>(5, 4));
        f.setzeZustand(zustand(std::nullopt));
        QVERIFY(!f.anrufLeiste());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!leiste);
    }

    void bild()
    {
        test::themaSetzen(false);
        ChatFensterZustand z = zustand(CallState::inCall);
        z.messages = {*ChatZeile::ausJson(*json::parsen(R"({"id":1,"message":"Guten Tag, wie kann ich helfen?","created_at":"2026-03-02T09:58:00","sender_name":"Frau Berg"})"))};
        ChatFenster f(z);
        f.resize(700, 520);
        f.show();
        m_uhr->vorspulen(150);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&f, QStringLiteral("anruf-chatleiste.png")));
    }
};

QTEST_MAIN(TestChatAnrufLeiste)
#include "test_chatanrufleiste.moc"
