#include "Abwarten.h"
#include "ServerUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/platform/AppLebenszyklus.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "utils/Fehler.h"
#include "widgets/dashboard/PopupKette.h"

#include <QtTest>

using namespace norvana;
using Lage = PopupKette::Lage;

Q_DECLARE_METATYPE(PopupKette::Lage)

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

class TestPopupKette : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;
    Lage m_lage;
    QStringList m_gezeigt;
    int m_offen = 0;
    int m_meisteOffen = 0;

    // A step whose question is a dialog that stays until the test closes it.
    PopupKette::Schritt frage(const QString& name, bool bewacht, bool scheitert = false)
    {
        return {name, bewacht, [this, name, scheitert](QPointer<QWidget> kontext) -> QCoro::Task<> {
                    if (scheitert)
                        throw Fehler(QStringLiteral("no answer"));
                    m_gezeigt << name;
                    auto* d = new QWidget;
                    d->setObjectName(name);
                    ++m_offen;
                    m_meisteOffen = std::max(m_meisteOffen, m_offen);
                    auto zu = Navigator::von(kontext)->push<bool>(d, Route::dialog());
                    co_await zu;
                    --m_offen;
                }};
    }
    QList<PopupKette::Schritt> acht()
    {
        QList<PopupKette::Schritt> s;
        for (int i = 1; i <= 8; ++i)
            s << frage(QString::number(i), i <= 3 || i == 8);
        return s;
    }
    // Answers every dialog in turn until the chain is done.
    void alleBeantworten(const bool& fertig)
    {
        for (int runde = 0; runde < 20 && !fertig; ++runde) {
            QCoreApplication::processEvents();
            if (m_nav->depth() > 1)
                m_nav->pop();
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
    }

    void init()
    {
        m_lage = Lage{};
        m_gezeigt.clear();
        m_offen = m_meisteOffen = 0;
        m_fenster = std::make_unique<QWidget>();
        m_nav = new Navigator(m_fenster.get());
        m_fenster->resize(600, 600);
        m_nav->resize(600, 600);
        m_home = new QWidget;
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup() { m_fenster.reset(); }

    void eineNachDerAnderen()
    {
        PopupKette kette(m_home, [this] { return m_lage; });
        bool fertig = false;
        [](PopupKette& k, QList<PopupKette::Schritt> s, bool& f) -> QCoro::Task<> {
            auto lauf = k.ablaufen(std::move(s));
            co_await lauf;
            f = true;
        }(kette, acht(), fertig);
        // Only the first is up until it is answered.
        QCOMPARE(m_gezeigt, QStringList{QStringLiteral("1")});
        QCOMPARE(m_nav->depth(), 2);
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
        PopupKette kette(m_home, [this] { return m_lage; });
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
        PopupKette kette(m_home, [this] { return m_lage; });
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
        PopupKette kette(m_home, [this] { return m_lage; });
        test::abwarten(kette.ablaufen(acht()));
        QVERIFY(m_gezeigt.isEmpty());
    }

    void laeuftNurEinmal()
    {
        PopupKette kette(m_home, [this] { return m_lage; });
        test::abwarten(kette.ablaufen({frage("x", false, true)}));
        QVERIFY(kette.gelaufen());
        test::abwarten(kette.ablaufen({frage("y", false)}));
        QVERIFY(m_gezeigt.isEmpty());
    }

    void dashboardSchritteStehenBereit()
    {
        // The built questions ask the server; here it has nothing due.
        if (!test::vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
        test::ServerUmgebung umgebung;
        QVERIFY(umgebung.starten());
        const QList<PopupKette::Schritt> s = PopupKette::dashboardSchritte();
        QCOMPARE(s.size(), 8);
        QList<bool> bewacht;
        for (const auto& x : s)
            bewacht << x.bewacht;
        QCOMPARE(bewacht, (QList<bool>{true, true, true, false, false, false, false, true}));
        PopupKette kette(m_home, [this] { return m_lage; });
        test::abwarten(kette.ablaufen(s));
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/benachrichtigung.php")).size(), 1);
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/web_chat_bestaetigen.php")).size(), 1);
        // Their clients go before the server and clock they were made for.
        Dienste::zuruecksetzen();
    }
};

QTEST_MAIN(TestPopupKette)
#include "test_popupkette.moc"
