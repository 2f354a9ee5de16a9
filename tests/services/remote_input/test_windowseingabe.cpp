#include "TestMetatypen.h"
#include "services/remote_input/WindowsEingabe.h"

#include <QTest>
#include <QtEndian>

using namespace norvana;
namespace we = norvana::windowseingabe;

namespace {

// One record read back at the offsets of the platform's INPUT layout.
struct Satz {
    quint32 typ = 0;
    qint32 dx = 0, dy = 0;
    quint32 daten = 0, mausFlags = 0;
    quint16 vk = 0, scan = 0;
    quint32 tastenFlags = 0;
};

Satz lesen(const QByteArray& b)
{
    const auto u32 = [&](int o) { return qFromLittleEndian<quint32>(b.constData() + o); };
    const auto u16 = [&](int o) { return qFromLittleEndian<quint16>(b.constData() + o); };
    Satz s;
    s.typ = u32(0);
    if (s.typ == 0) {
        s.dx = qint32(u32(8));
        s.dy = qint32(u32(12));
        s.daten = u32(16);
        s.mausFlags = u32(20);
    } else {
        s.vk = u16(8);
        s.scan = u16(10);
        s.tastenFlags = u32(12);
    }
    return s;
}

// Time stamp and extra information stay zero: mouse bytes 24..39, keyboard 16..39.
bool restNull(const QByteArray& b)
{
    const int ab = lesen(b).typ == 0 ? 24 : 16;
    for (int i = ab; i < b.size(); ++i)
        if (b.at(i) != 0)
            return false;
    return b.at(4) == 0 && b.at(5) == 0 && b.at(6) == 0 && b.at(7) == 0;
}

} // namespace

class TestWindowsEingabe : public QObject
{
    Q_OBJECT
private slots:
    void bewegungPrimaer_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("beyond the right and top edge") << 1.5 << -0.2 << 65535 << 0;
        QTest::newRow("middle rounds half up") << 0.5 << 0.5 << 32768 << 32768;
        QTest::newRow("corner") << 0.0 << 1.0 << 0 << 65535;
    }
    void bewegungPrimaer()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        const auto saetze = we::bewegung(x, y, Zielbereich{});
        QCOMPARE(saetze.size(), size_t(1));
        QCOMPARE(saetze[0].size(), 40);
        QVERIFY(restNull(saetze[0]));
        const Satz s = lesen(saetze[0]);
        QCOMPARE(s.typ, 0u);
        QTEST(s.dx, "dx");
        QTEST(s.dy, "dy");
        QCOMPARE(s.daten, 0u);
        QCOMPARE(s.mausFlags, 32769u);
    }

    // With a second screen shared, the fractions land on that screen of the virtual desktop.
    void bewegungZweiterBildschirm_data()
    {
        QTest::addColumn<bool>("primaer");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<uint>("flags");
        // Desktop 0..3839 wide: primary 0..1919, second screen 1920..3839 (both 1080 high).
        QTest::newRow("primary stays as before") << true << 1.0 << 65535 << 32768 << 32769u;
        QTest::newRow("left edge of the second") << false << 0.0 << 32776 << 32768 << 49153u;
        QTest::newRow("right edge of the second") << false << 1.0 << 65535 << 32768 << 49153u;
    }
    void bewegungZweiterBildschirm()
    {
        QFETCH(bool, primaer);
        QFETCH(double, x);
        Zielbereich ziel;
        ziel.desktop = QRect(0, 0, 3840, 1080);
        ziel.bildschirm = primaer ? QRect(0, 0, 1920, 1080) : QRect(1920, 0, 1920, 1080);
        ziel.primaer = primaer;
        const auto saetze = we::bewegung(x, 0.5, ziel);
        QCOMPARE(saetze.size(), size_t(1));
        const Satz s = lesen(saetze[0]);
        QTEST(s.dx, "dx");
        QTEST(s.dy, "dy");
        QTEST(uint(s.mausFlags), "flags");
    }

    void knopf_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("down");
        QTest::addColumn<uint>("flags");
        QTest::newRow("left down") << 0 << true << 2u;
        QTest::newRow("left up") << 0 << false << 4u;
        QTest::newRow("middle down") << 1 << true << 32u;
        QTest::newRow("middle up") << 1 << false << 64u;
        QTest::newRow("right down") << 2 << true << 8u;
        QTest::newRow("right up") << 2 << false << 16u;
        QTest::newRow("unknown is left") << 5 << true << 2u;
        QTest::newRow("negative is left") << -1 << false << 4u;
    }
    void knopf()
    {
        QFETCH(int, button);
        QFETCH(bool, down);
        const auto saetze = we::knopf(button, down);
        QCOMPARE(saetze.size(), size_t(1));
        QVERIFY(restNull(saetze[0]));
        const Satz s = lesen(saetze[0]);
        QCOMPARE(s.dx, 0);
        QCOMPARE(s.dy, 0);
        QTEST(uint(s.mausFlags), "flags");
    }

    void rad_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<QList<int>>("daten");
        QTest::addColumn<QList<uint>>("flags");
        QTest::newRow("down one notch") << 0.0 << 120.0 << QList<int>{-360} << QList<uint>{2048};
        QTest::newRow("clamped") << 0.0 << 20000.0 << QList<int>{-32760} << QList<uint>{2048};
        QTest::newRow("up, rounded half away") << 0.0 << -0.5 << QList<int>{2} << QList<uint>{2048};
        QTest::newRow("nothing") << 0.0 << 0.0 << QList<int>{} << QList<uint>{};
        QTest::newRow("sideways") << -40.0 << 0.0 << QList<int>{-120} << QList<uint>{4096};
        QTest::newRow("both: vertical first") << 10.0 << 10.0 << QList<int>{-30, 30} << QList<uint>{2048, 4096};
    }
    void rad()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(QList<int>, daten);
        QFETCH(QList<uint>, flags);
        const auto saetze = we::rad(dx, dy);
        QCOMPARE(int(saetze.size()), daten.size());
        for (size_t i = 0; i < saetze.size(); ++i) {
            const Satz s = lesen(saetze[i]);
            QCOMPARE(qint32(s.daten), daten[int(i)]);
            QCOMPARE(uint(s.mausFlags), flags[int(i)]);
        }
    }

    void taste_data()
    {
        QTest::addColumn<int>("hid");
        QTest::addColumn<std::optional<QString>>("ch");
        QTest::addColumn<bool>("down");
        // Per record: virtual key, scan code, flags.
        QTest::addColumn<QList<QList<uint>>>("erwartet");
        using L = QList<QList<uint>>;
        QTest::newRow("A on page 7") << 458756 << std::optional<QString>{} << true << L{{65, 0, 0}};
        QTest::newRow("A released") << 4 << std::optional<QString>{} << false << L{{65, 0, 2}};
        QTest::newRow("F12") << 69 << std::optional<QString>{} << true << L{{123, 0, 0}};
        QTest::newRow("keypad Enter") << 88 << std::optional<QString>{} << true << L{{13, 0, 0}};
        QTest::newRow("right Windows key") << 231 << std::optional<QString>{} << false << L{{92, 0, 2}};
        QTest::newRow("hash has no entry") << 50 << std::optional<QString>(QStringLiteral("#")) << true
                                           << L{{0, 0x23, 4}};
        QTest::newRow("character released") << 100 << std::optional<QString>(QStringLiteral("<")) << false
                                            << L{{0, 0x3c, 6}};
        QTest::newRow("page 12, empty character") << ((12 << 16) | 0xe9) << std::optional<QString>(QString())
                                                  << true << L{};
        QTest::newRow("page 12 uses the character") << ((12 << 16) | 4) << std::optional<QString>(QStringLiteral("a"))
                                                    << true << L{{0, 'a', 4}};
        QTest::newRow("unknown, no character") << 50 << std::optional<QString>{} << true << L{};
        // U+1F600 is D83D DE00: both halves, one record each.
        QTest::newRow("outside the basic plane") << 0 << std::optional<QString>(QString::fromUcs4(U"\U0001F600"))
                                                 << true << L{{0, 0xd83d, 4}, {0, 0xde00, 4}};
    }
    void taste()
    {
        QFETCH(int, hid);
        QFETCH(std::optional<QString>, ch);
        QFETCH(bool, down);
        QFETCH(QList<QList<uint>>, erwartet);
        const auto saetze = we::taste(ch, down, hid);
        QCOMPARE(int(saetze.size()), erwartet.size());
        for (size_t i = 0; i < saetze.size(); ++i) {
            QCOMPARE(saetze[i].size(), 40);
            QVERIFY(restNull(saetze[i]));
            const Satz s = lesen(saetze[i]);
            QCOMPARE(s.typ, 1u);
            QCOMPARE(QList<uint>({s.vk, s.scan, s.tastenFlags}), erwartet[int(i)]);
        }
    }

    void tabelleOhneNichtUsTasten()
    {
        QVERIFY(!we::hidToVk().contains(50));
        QVERIFY(!we::hidToVk().contains(100));
        QCOMPARE(we::hidToVk().value(39), quint16(48));
        QCOMPARE(we::hidToVk().value(30), quint16(49));
        QCOMPARE(we::hidToVk().value(98), quint16(96));
        QCOMPARE(we::hidToVk().value(89), quint16(97));
        // Usages 4 to 99 without 50, and the eight modifiers.
        QCOMPARE(we::hidToVk().size(), (99 - 4 + 1) - 1 + 8);
    }

    // What is still held when the session ends is let go; what was released is not.
    void haltungLoest()
    {
        we::Haltung h;
        const auto senden = [&](const std::vector<QByteArray>& saetze) {
            for (const auto& s : saetze)
                h.merken(s);
        };
        senden(we::taste(std::nullopt, true, 225));                          // Shift held
        senden(we::taste(std::nullopt, true, 4));                            // A pressed …
        senden(we::taste(std::nullopt, false, 4));                           // … and released
        senden(we::taste(QString::fromUcs4(U"\U0001F600"), true, 0));          // both halves held
        senden(we::knopf(2, true));                                          // right button held
        senden(we::knopf(0, true));
        senden(we::knopf(0, false));
        senden(we::bewegung(0.3, 0.3, Zielbereich{}));
        senden(we::rad(0, 120));

        QList<QList<uint>> tasten;
        QList<uint> maus;
        for (const QByteArray& b : h.loesen()) {
            const Satz s = lesen(b);
            if (s.typ == 1)
                tasten.append({s.vk, s.scan, s.tastenFlags});
            else
                maus.append(s.mausFlags);
        }
        std::sort(tasten.begin(), tasten.end());
        QCOMPARE(tasten, (QList<QList<uint>>{{0, 0xd83d, 6}, {0, 0xde00, 6}, {160, 0, 2}}));
        QCOMPARE(maus, QList<uint>{16});
        QVERIFY(h.leer());
        QVERIFY(h.loesen().empty());
    }
};

QTEST_GUILESS_MAIN(TestWindowsEingabe)
#include "test_windowseingabe.moc"
