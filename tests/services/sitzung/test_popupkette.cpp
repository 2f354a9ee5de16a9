#include "Abwarten.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/sitzung/PopupKette.h"
#include "services/sitzung/Vordergrund.h"
#include "services/tickets/GeteiltesErgebnis.h"
#include "utils/Fehler.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;
using Lage = PopupKette::Lage;
using Frage = PopupKette::Frage;

namespace {
Lage lage(std::optional<AppLebenszustand> z, CallState anruf = CallState::idle, bool klingel = false)
{
    Lage l;
    l.lebenszustand = z;
    l.anruf = anruf;
    l.klingelschirmOffen = klingel;
    return l;
}
} // namespace

// A question that stays open until the test answers it.
class OffeneFrage : public QObject
{
    Q_OBJECT
signals:
    void beantwortet();
};

class TestPopupKette : public QObject
{
    Q_OBJECT

    Lage m_lage;
    QStringList m_gezeigt;
    QList<QPointer<OffeneFrage>> m_offen;
    int m_meisteOffen = 0;
    int m_offenZahl = 0;

    // A step whose question stays until the test answers it.
    PopupKette::Schritt frage(const QString& name, bool bewacht, bool scheitert = false)
    {
        return {name, bewacht, [this, name, scheitert]() { return fragen(name, scheitert); }};
    }
    QCoro::Task<> fragen(QString name, bool scheitert)
    {
        if (scheitert)
            throw Fehler(QStringLiteral("no answer"));
        m_gezeigt << name;
        auto* f = new OffeneFrage;
        m_offen << f;
        ++m_offenZahl;
        m_meisteOffen = std::max(m_meisteOffen, m_offenZahl);
        auto zu = qCoro(f, &OffeneFrage::beantwortet);
        co_await zu;
        --m_offenZahl;
        f->deleteLater();
    }
    QList<PopupKette::Schritt> acht()
    {
        QList<PopupKette::Schritt> s;
        for (int i = 1; i <= 8; ++i)
            s << frage(QString::number(i), i <= 3 || i == 8);
        return s;
    }
    // Answers every open question in turn until the chain is done.
    void alleBeantworten(const bool& fertig)
    {
        for (int runde = 0; runde < 20 && !fertig; ++runde) {
            QCoreApplication::processEvents();
            for (const auto& o : std::as_const(m_offen))
                if (o)
                    emit o->beantwortet();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    int offen() const { return m_offenZahl; }

private slots:
    void init()
    {
        // A hold left by a test's unanswered question never reaches the next one.
        Dienste::setze<Vordergrund>(std::make_shared<Vordergrund>());
        m_lage = Lage{};
        m_gezeigt.clear();
        m_offen.clear();
        m_meisteOffen = 0;
        m_offenZahl = 0;
    }

    void eineNachDerAnderen()
    {
        PopupKette kette([this] { return m_lage; });
        bool fertig = false;
        [](PopupKette& k, QList<PopupKette::Schritt> s, bool& f) -> QCoro::Task<> {
            auto lauf = k.ablaufen(std::move(s));
            co_await lauf;
            f = true;
        }(kette, acht(), fertig);
        // Only the first is up until it is answered.
        QCOMPARE(m_gezeigt, QStringList{QStringLiteral("1")});
        QCOMPARE(offen(), 1);
        alleBeantworten(fertig);
        QVERIFY(fertig);
        QCOMPARE(m_gezeigt.size(), 8);
        QCOMPARE(m_meisteOffen, 1);
    }

    void wache_data()
    {
        QTest::addColumn<Lage>("l");
        QTest::addColumn<QStringList>("gezeigt");
        const QStringList alle{"1", "2", "3", "4", "5", "6", "7", "8"};
        const QStringList ungeschuetzt{"4", "5", "6", "7"};
        QTest::newRow("noch kein Bericht") << lage(std::nullopt) << alle;
        QTest::newRow("im Blick") << lage(AppLebenszustand::resumed) << alle;
        QTest::newRow("im Hintergrund") << lage(AppLebenszustand::paused) << ungeschuetzt;
        QTest::newRow("inaktiv") << lage(AppLebenszustand::inactive) << ungeschuetzt;
        QTest::newRow("es klingelt") << lage(AppLebenszustand::resumed, CallState::ringing) << ungeschuetzt;
        QTest::newRow("im Gespraech") << lage(AppLebenszustand::resumed, CallState::inCall) << ungeschuetzt;
        QTest::newRow("Klingelschirm") << lage(AppLebenszustand::resumed, CallState::idle, true) << ungeschuetzt;
    }

    void wache()
    {
        QFETCH(Lage, l);
        QFETCH(QStringList, gezeigt);
        m_lage = l;
        PopupKette kette([this] { return m_lage; });
        bool fertig = false;
        [](PopupKette& k, QList<PopupKette::Schritt> s, bool& f) -> QCoro::Task<> {
            auto lauf = k.ablaufen(std::move(s));
            co_await lauf;
            f = true;
        }(kette, acht(), fertig);
        alleBeantworten(fertig);
        QVERIFY(fertig);
        QCOMPARE(m_gezeigt, gezeigt);
    }

    void fehlerHaeltNichtAuf()
    {
        PopupKette kette([this] { return m_lage; });
        QList<PopupKette::Schritt> s{frage("a", false, true), frage("b", true)};
        bool fertig = false;
        [](PopupKette& k, QList<PopupKette::Schritt> s, bool& f) -> QCoro::Task<> {
            auto lauf = k.ablaufen(std::move(s));
            co_await lauf;
            f = true;
        }(kette, s, fertig);
        alleBeantworten(fertig);
        QCOMPARE(m_gezeigt, QStringList{QStringLiteral("b")});
    }

    void nichtMehrDaZeigtNichts()
    {
        m_lage.mounted = false;
        PopupKette kette([this] { return m_lage; });
        test::abwarten(kette.ablaufen(acht()));
        QVERIFY(m_gezeigt.isEmpty());
    }

    void laeuftNurEinmal()
    {
        PopupKette kette([this] { return m_lage; });
        test::abwarten(kette.ablaufen({frage("x", false, true)}));
        QVERIFY(kette.gelaufen());
        test::abwarten(kette.ablaufen({frage("y", false)}));
        QVERIFY(m_gezeigt.isEmpty());
    }

    void dashboardReihenfolge()
    {
        // The dashboard's eight questions, in their order, with their guards.
        QList<Frage> gefragt;
        const QList<PopupKette::Schritt> s =
            PopupKette::dashboardSchritte([&gefragt](Frage f) -> QCoro::Task<> {
                gefragt << f;
                co_return;
            });
        QCOMPARE(s.size(), 8);
        QList<bool> bewacht;
        QStringList namen;
        for (const auto& x : s) {
            bewacht << x.bewacht;
            namen << x.name;
        }
        QCOMPARE(bewacht, (QList<bool>{true, true, true, false, false, false, false, true}));
        QCOMPARE(namen, (QStringList{"attendance question", "travel question", "data check", "reminder consent",
                                     "weather-warning preferences", "power-of-attorney request", "task start question",
                                     "web-chat confirmation"}));
        PopupKette kette([this] { return m_lage; });
        test::abwarten(kette.ablaufen(s));
        QCOMPARE(gefragt, (QList<Frage>{Frage::alleinFrage, Frage::anreise, Frage::datenPruefung,
                                        Frage::benachrichtigungConsent, Frage::wetterHinweise,
                                        Frage::vollmachtAnfrage, Frage::aufgabeStartFrage, Frage::webChat}));
    }

    void sitzungHaeltDieKetteAn()
    {
        // The session's guard: a ringing call holds back the guarded
        // questions of the chain; the others still come, in order.
        QVERIFY(test::vertraueTestAutoritaet());
        MitgliedUmgebung u;
        QVERIFY(u.aufbauen());
        u.dashboardDienste();
        u.kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        MitgliedUmgebung::vordergrund();
        {
            MitgliedSitzung sitzung("Erika Muster", "M-1", "", "active");
            sitzung.initState();
            CallOfferEvent a;
            a.conversationId = 7;
            a.callerId = QStringLiteral("S-7");
            a.callerName = QStringLiteral("Frau Berger");
            emit Dienste::hole<ChatService>().callOfferStream(a);
            QVERIFY(sitzung.klingelschirmOffen());
            QVERIFY(!PopupKette::popupErlaubt(sitzung.popupLage()));
            QList<Frage> gefragt;
            auto lauf = sitzung.popupKetteAblaufen(PopupKette::dashboardSchritte([&gefragt](Frage f) -> QCoro::Task<> {
                gefragt << f;
                co_return;
            }));
            test::abwarten(std::move(lauf));
            QCOMPARE(gefragt, (QList<Frage>{Frage::benachrichtigungConsent, Frage::wetterHinweise,
                                            Frage::vollmachtAnfrage, Frage::aufgabeStartFrage}));
            QVERIFY(u.sitzungBeenden(sitzung));
        }
        Dienste::zuruecksetzen();
    }
    // A page that arrives while a question of the chain is open waits until it
    // is answered; the answer is taken once, and the page comes after it.
    void seiteWartetAufDieOffeneFrage()
    {
        PopupKette kette([this] { return m_lage; });
        bool fertig = false;
        [](PopupKette& k, PopupKette::Schritt s, bool& f) -> QCoro::Task<> {
            auto lauf = k.einzeln(std::move(s));
            co_await lauf;
            f = true;
        }(kette, frage(QStringLiteral("attendance"), true), fertig);
        QCOMPARE(offen(), 1);
        std::optional<Vordergrund::Halt> seite;
        bool beantwortetVorDerSeite = false;
        [](Vordergrund& v, std::optional<Vordergrund::Halt>& halt, const bool& fertig, bool& davor) -> QCoro::Task<> {
            auto anstellen = v.anstellen();
            halt = co_await anstellen;
            davor = fertig;
        }(Dienste::hole<Vordergrund>(), seite, fertig, beantwortetVorDerSeite);
        QCoreApplication::processEvents();
        QVERIFY(!seite);
        QCOMPARE(Dienste::hole<Vordergrund>().wartende(), 1);
        QSignalSpy antworten(m_offen.first().data(), &OffeneFrage::beantwortet);
        emit m_offen.first()->beantwortet();
        QTRY_VERIFY(fertig);
        QTRY_VERIFY(seite.has_value());
        QVERIFY(beantwortetVorDerSeite);
        QCOMPARE(antworten.size(), 1);
        QCOMPARE(offen(), 0);
        QCOMPARE(m_gezeigt, QStringList{QStringLiteral("attendance")});
        QVERIFY(Dienste::hole<Vordergrund>().belegt());
        seite.reset();
        QVERIFY(!Dienste::hole<Vordergrund>().belegt());
    }

    // A question waits while an arrived page holds the top, and shows once the
    // page is gone; when the guard fails meanwhile it is skipped.
    void frageWartetAufDieSeite_data()
    {
        QTest::addColumn<bool>("klingeltDann");
        QTest::newRow("page closed") << false;
        QTest::newRow("call rings meanwhile") << true;
    }
    void frageWartetAufDieSeite()
    {
        QFETCH(bool, klingeltDann);
        auto* seite = new QObject;
        Vordergrund::binden(test::abwarten(Dienste::hole<Vordergrund>().anstellen()), seite);
        QVERIFY(Dienste::hole<Vordergrund>().belegt());
        PopupKette kette([this] { return m_lage; });
        QSignalSpy uebersprungen(&kette, &PopupKette::schrittUebersprungen);
        bool fertig = false;
        [](PopupKette& k, PopupKette::Schritt s, bool& f) -> QCoro::Task<> {
            auto lauf = k.einzeln(std::move(s));
            co_await lauf;
            f = true;
        }(kette, frage(QStringLiteral("attendance"), true), fertig);
        QCoreApplication::processEvents();
        QVERIFY(m_gezeigt.isEmpty());
        if (klingeltDann)
            m_lage.anruf = CallState::ringing;
        delete seite;
        QTRY_VERIFY(klingeltDann ? fertig : offen() == 1);
        QCOMPARE(m_gezeigt, klingeltDann ? QStringList{} : QStringList{QStringLiteral("attendance")});
        QCOMPARE(uebersprungen.size(), klingeltDann ? 1 : 0);
        alleBeantworten(fertig);
        QVERIFY(fertig);
    }

    // The chain does not carry on while its window says something stands over it.
    void ketteWartetVorDemSchritt()
    {
        PopupKette kette([this] { return m_lage; });
        auto frei = std::make_shared<GeteiltesErgebnis<bool>>();
        int gewartet = 0;
        kette.setVorDemSchritt([frei, &gewartet]() -> QCoro::Task<> {
            ++gewartet;
            GeteiltesErgebnis<bool>::Warten warten{frei};
            co_await warten;
        });
        bool fertig = false;
        [](PopupKette& k, QList<PopupKette::Schritt> s, bool& f) -> QCoro::Task<> {
            auto lauf = k.ablaufen(std::move(s));
            co_await lauf;
            f = true;
        }(kette, {frage("a", false), frage("b", false)}, fertig);
        QCOMPARE(gewartet, 1);
        QVERIFY(m_gezeigt.isEmpty());
        frei->beenden(true);
        QCOMPARE(m_gezeigt, QStringList{QStringLiteral("a")});
        alleBeantworten(fertig);
        QVERIFY(fertig);
        QCOMPARE(gewartet, 2);
        QCOMPARE(m_gezeigt, (QStringList{"a", "b"}));
    }
};

QTEST_GUILESS_MAIN(TestPopupKette)
#include "test_popupkette.moc"
