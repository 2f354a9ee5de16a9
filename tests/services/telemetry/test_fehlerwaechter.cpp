#include "FakeUhr.h"
#include "app/Anwendung.h"
#include "services/Dienste.h"
#include "services/FrameworkFehler.h"
#include "services/Programmfassung.h"
#include "services/platform/FehlendesPlugin.h"
#include "services/platform/PlattformFehler.h"
#include "services/telemetry/FehlerWaechter.h"
#include "services/update/UpdateService.h"
#include "utils/Fehler.h"

#include <QFloat16>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <stdexcept>

using namespace norvana;

namespace {

struct Eintrag {
    QString nachricht;
    Json felder;
    LogLevel stufe;
};

std::vector<Eintrag> g_eintraege;
std::vector<FrameworkFehlerBericht> g_weitergereicht;

std::exception_ptr fehler(const QString& text)
{
    return std::make_exception_ptr(std::runtime_error(text.toStdString()));
}

// "a", "b", ... "ba", "bb": texts that differ in more than digits.
QString name(int i)
{
    QString s;
    do {
        s.prepend(QChar(u'a' + i % 26));
        i /= 26;
    } while (i > 0);
    return s;
}

QStringList stapel(int zeilen)
{
    QStringList s;
    for (int i = 0; i < zeilen; ++i)
        s << QStringLiteral("norvana_mitglieder(norvana::Ebene%1::tiefer()+0x1d) [0x55e4c1d4f4a6]").arg(i);
    return s;
}

// An object whose event handler throws, as a slot or handler of the app would.
class Werfer : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw Fehler(QStringLiteral("Widget kaputt: anna@example.org"));
        return QObject::event(e);
    }
};

} // namespace

class TestFehlerWaechter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The start-up log's handler comes first; the guard wraps it.
        FrameworkFehler::setzen([](const FrameworkFehlerBericht& b) { g_weitergereicht.push_back(b); });
        FehlerWaechter::einrichten(QStringLiteral("haupt"));
        FehlerWaechter::ausgabe = [](const QString& n, const Json& f, LogLevel s) { g_eintraege.push_back({n, f, s}); };
        QVERIFY(FehlerWaechter::installiert());
    }

    void init()
    {
        g_eintraege.clear();
        g_weitergereicht.clear();
        FehlerWaechter::zuruecksetzen();
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("1.4.2"));
    }

    void eintragMitFeldern()
    {
        test::FakeUhr uhr;
        FehlerWaechter::melden(fehler(QStringLiteral("Datei /home/anna/brief.pdf: fehlt")), stapel(2),
                               QStringLiteral("Qt"));
        QCOMPARE(g_eintraege.size(), size_t(1));
        const Eintrag& e = g_eintraege.front();
        QCOMPARE(e.nachricht, QStringLiteral("Qt-Fehler in „haupt“: Datei <Datei>.pdf: fehlt"));
        QCOMPARE(e.stufe, LogLevel::error);
        QStringList schluessel;
        for (auto it = e.felder.begin(); it != e.felder.end(); ++it)
            schluessel << QString::fromStdString(it.key());
        QCOMPARE(schluessel, (QStringList{"stack", "engine", "fingerprint", "count", "version"}));
        QCOMPARE(e.felder["engine"], "haupt");
        QVERIFY(e.felder["count"].is_number_integer());
        QCOMPARE(e.felder["count"].get<int>(), 1);
        QCOMPARE(e.felder["version"], "1.4.2+10402");
        QCOMPARE(e.felder["fingerprint"], "std::runtime_error|norvana_mitglieder(norvana::Ebene0::tiefer())");
    }

    void leiseIstWarnung()
    {
        test::FakeUhr uhr;
        FehlerWaechter::melden(fehler(QStringLiteral("still")), {}, QStringLiteral("Qt"), true);
        QCOMPARE(g_eintraege.size(), size_t(1));
        QCOMPARE(g_eintraege.front().stufe, LogLevel::warning);
    }

    void wiederholungen()
    {
        test::FakeUhr uhr;
        for (int i = 0; i < 25; ++i)
            FehlerWaechter::melden(fehler(QStringLiteral("immer derselbe")), stapel(3), QStringLiteral("Qt"));
        QCOMPARE(g_eintraege.size(), size_t(2));
        QCOMPARE(g_eintraege[0].nachricht, QStringLiteral("Qt-Fehler in „haupt“: immer derselbe"));
        QCOMPARE(g_eintraege[0].felder["count"].get<int>(), 1);
        QCOMPARE(g_eintraege[1].nachricht, QStringLiteral("Qt-Fehler in „haupt“: immer derselbe — zum 10. Mal"));
        QCOMPARE(g_eintraege[1].felder["count"].get<int>(), 10);
    }

    void budgetProMinute()
    {
        test::FakeUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 5)));
        for (int i = 0; i < 61; ++i)
            FehlerWaechter::melden(fehler(QStringLiteral("Fehler ") + name(i)), {}, QStringLiteral("Qt"));
        QCOMPARE(g_eintraege.size(), size_t(60));
        QVERIFY(!g_eintraege.back().nachricht.endsWith(name(60)));

        // The next clock minute opens the budget again.
        uhr.vorspulen(55000);
        FehlerWaechter::melden(fehler(QStringLiteral("Fehler neu")), {}, QStringLiteral("Qt"));
        QCOMPARE(g_eintraege.size(), size_t(61));
        QVERIFY(g_eintraege.back().nachricht.endsWith(QStringLiteral("Fehler neu")));

        // The dropped one was still counted: its 10th time is reported.
        for (int i = 0; i < 9; ++i)
            FehlerWaechter::melden(fehler(QStringLiteral("Fehler ") + name(60)), {}, QStringLiteral("Qt"));
        QCOMPARE(g_eintraege.size(), size_t(62));
        QCOMPARE(g_eintraege.back().felder["count"].get<int>(), 10);
    }

    void stapelSchnitt_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("erwartet");
        QTest::addColumn<bool>("schnitt");
        QTest::newRow("45 lines") << 45 << 41 << true;
        QTest::newRow("exactly 40") << 40 << 40 << false;
        QTest::newRow("41 lines") << 41 << 41 << true;
        QTest::newRow("none") << 0 << 0 << false;
    }

    void stapelSchnitt()
    {
        QFETCH(int, zeilen);
        QFETCH(int, erwartet);
        QFETCH(bool, schnitt);
        test::FakeUhr uhr;
        QStringList s = stapel(zeilen);
        // Empty lines and trailing blanks do not count.
        if (!s.isEmpty()) {
            s.insert(1, QString());
            s[0] += QStringLiteral("   ");
        }
        FehlerWaechter::melden(fehler(QStringLiteral("tief")), s, QStringLiteral("Qt"));
        const QString text = QString::fromStdString(g_eintraege.at(0).felder["stack"].get<std::string>());
        const QStringList aus = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        QCOMPARE(aus.size(), erwartet);
        QCOMPARE(!aus.isEmpty() && aus.last() == QStringLiteral("…"), schnitt);
        if (!aus.isEmpty())
            QVERIFY(!aus.first().endsWith(QLatin1Char(' ')));
    }

    void stapelOhneOrdner()
    {
        const QString text = FehlerWaechter::stapelAlsText(
            {QStringLiteral("/home/anna/bin/norvana_mitglieder(norvana::Konto::laden()+0x1d) [0x55e4c1d4f4a6]"),
             QStringLiteral("/usr/lib/x86_64-linux-gnu/libQt6Core.so.6(+0x2a1b3) [0x7f00aa12b1b3]")},
            fehler(QStringLiteral("x")));
        QCOMPARE(text, QStringLiteral("norvana_mitglieder(norvana::Konto::laden()+0x1d) [0x55e4c1d4f4a6]\n"
                                      "libQt6Core.so.6(+0x2a1b3) [0x7f00aa12b1b3]"));
    }

    void nativerStapel()
    {
        QStringList nativ;
        for (int i = 0; i < 35; ++i)
            nativ << QStringLiteral("\tat de.norvanaev.Klasse.m%1(Klasse.java:%1)").arg(i);
        const auto e = std::make_exception_ptr(PlattformFehler(QStringLiteral("X"), QStringLiteral("m"),
                                                               nativ.join(QLatin1Char('\n'))));
        const QStringList aus = FehlerWaechter::stapelAlsText(stapel(1), e).split(QLatin1Char('\n'));
        QCOMPARE(aus.size(), 1 + 1 + 30);
        QCOMPARE(aus.at(1), QStringLiteral("— Java —"));
        QCOMPARE(aus.at(2), nativ.at(0));
        QCOMPARE(aus.last(), nativ.at(29));
    }

    void merkmal_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QStringList>("stapel1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QStringList>("stapel2");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("changing numbers without a stack") << "index 17 out of range" << QStringList() << "index 18 out of range"
                                                          << QStringList() << true;
        QTest::newRow("same app frame, other line")
            << "a" << QStringList{"libQt6Core.so.6(+0x2a1b3) [0x7f00aa12b1b3]",
                                  "norvana_mitglieder(norvana::Liste::lesen(int)+0x3d) [0x5588c1d4f4a6]"}
            << "b" << QStringList{"libQt6Core.so.6(+0x2a1c0) [0x7f11aa12b1c0]",
                                  "norvana_mitglieder(norvana::Liste::lesen(int)+0x52) [0x5611c1d4f4bb]"}
            << true;
        QTest::newRow("numbered frame with line and column")
            << "a" << QStringList{"#3      norvana::Liste::lesen (liste.cpp:12:5)"} << "b"
            << QStringList{"#4      norvana::Liste::lesen (liste.cpp:40:9)"} << true;
        QTest::newRow("other app frame")
            << "a" << QStringList{"norvana_mitglieder(norvana::Liste::lesen(int)+0x3d) [0x5588c1d4f4a6]"} << "a"
            << QStringList{"norvana_mitglieder(norvana::Liste::schreiben(int)+0x3d) [0x5588c1d4f4a6]"} << false;
        QTest::newRow("other text without a stack") << "index out of range" << QStringList() << "key not found"
                                                    << QStringList() << false;
    }

    void merkmal()
    {
        QFETCH(QString, text1);
        QFETCH(QStringList, stapel1);
        QFETCH(QString, text2);
        QFETCH(QStringList, stapel2);
        QFETCH(bool, gleich);
        const auto e1 = fehler(text1);
        const auto e2 = fehler(text2);
        const QString m1 = FehlerWaechter::merkmalVon(e1, FehlerWaechter::stapelAlsText(stapel1, e1));
        const QString m2 = FehlerWaechter::merkmalVon(e2, FehlerWaechter::stapelAlsText(stapel2, e2));
        QVERIFY(m1.startsWith(QStringLiteral("std::runtime_error|")));
        QCOMPARE(m1 == m2, gleich);
    }

    void merkmalTypen()
    {
        // Same text, other type: other fingerprint.
        const auto a = fehler(QStringLiteral("x"));
        const auto b = std::make_exception_ptr(std::logic_error("x"));
        QVERIFY(FehlerWaechter::merkmalVon(a, {}) != FehlerWaechter::merkmalVon(b, {}));
    }

    void fehlerText_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("other error") << 0 << "kein Zugriff für <E-Mail>";
        QTest::newRow("platform error") << 1 << "PlatformException(NO_CLIP): nicht verfügbar";
        QTest::newRow("platform error without message") << 2 << "PlatformException(NO_CLIP): ";
        QTest::newRow("format error") << 3 << "FormatException: ";
        QTest::newRow("unknown") << 4 << "unknown error";
    }

    void fehlerText()
    {
        QFETCH(int, art);
        QFETCH(QString, erwartet);
        std::exception_ptr e;
        switch (art) {
        case 0:
            e = fehler(QStringLiteral("kein Zugriff für anna@example.org"));
            break;
        case 1:
            e = std::make_exception_ptr(PlattformFehler(QStringLiteral("NO_CLIP"), QStringLiteral("nicht verfügbar")));
            break;
        case 2:
            e = std::make_exception_ptr(PlattformFehler(QStringLiteral("NO_CLIP")));
            break;
        case 3:
            try {
                const Json j = Json::parse("{\"a\": nein}");
                Q_UNUSED(j)
            } catch (...) {
                e = std::current_exception();
            }
            break;
        default:
            e = std::make_exception_ptr(42);
        }
        const QString text = FehlerWaechter::fehlerAlsText(e);
        if (art == 3) {
            QVERIFY2(text.startsWith(erwartet) && text.contains(QStringLiteral(" (Stelle ")), qPrintable(text));
        } else {
            QCOMPARE(text, erwartet);
        }
    }

    void fehlerTextHoechstens1000()
    {
        const QString text = FehlerWaechter::fehlerAlsText(fehler(QString(1500, QLatin1Char('y'))));
        QCOMPARE(text.size(), 1000 + 2);
        QVERIFY(text.endsWith(QStringLiteral(" …")));
    }

    void rahmenwerkKette()
    {
        test::FakeUhr uhr;
        Werfer w;
        QEvent e(QEvent::User);
        // Anwendung::notify hands the exception to the chain.
        QCoreApplication::sendEvent(&w, &e);
        QCOMPARE(g_eintraege.size(), size_t(1));
        QCOMPARE(g_eintraege.front().nachricht, QStringLiteral("Qt-Fehler in „haupt“: Widget kaputt: <E-Mail>"));
        QVERIFY(g_eintraege.front().felder["fingerprint"].get<std::string>().starts_with("norvana::Fehler|"));
        // Then the start-up log's handler, with the scrubbed text.
        QCOMPARE(g_weitergereicht.size(), size_t(1));
        QCOMPARE(g_weitergereicht.front().typ, QStringLiteral("Fehler"));
        QCOMPARE(g_weitergereicht.front().text, QStringLiteral("Widget kaputt: <E-Mail>"));
    }

    void tastatur_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rauschen");
        QTest::newRow("key up, not pressed")
            << "A KeyUpEvent is dispatched, but the state shows that the physical key is not pressed." << true;
        QTest::newRow("key down, already pressed")
            << "A KeyDownEvent is dispatched, but the state shows that the physical key is already pressed." << true;
        QTest::newRow("repeat, other logical key") << "KeyRepeatEvent: pressed on a different logical key" << true;
        QTest::newRow("event name only") << "KeyUpEvent failed" << false;
        QTest::newRow("wording only") << "physical key is not pressed" << false;
    }

    void tastatur()
    {
        QFETCH(QString, text);
        QFETCH(bool, rauschen);
        test::FakeUhr uhr;
        FrameworkFehlerBericht b{QStringLiteral("AssertionError"), text, {}, false, fehler(text)};
        QCOMPARE(FehlerWaechter::tastaturVersatz(b), rauschen);
        FrameworkFehler::melden(b);
        QCOMPARE(g_eintraege.size(), size_t(rauschen ? 0 : 1));
        QCOMPARE(g_weitergereicht.size(), size_t(1));
    }

    void qtKritisch()
    {
        test::FakeUhr uhr;
        qWarning("nur eine Warnung");
        QVERIFY(g_eintraege.empty());
        qCritical("Zustand kaputt bei anna@example.org");
        QCOMPARE(g_eintraege.size(), size_t(1));
        QCOMPARE(g_eintraege.front().nachricht, QStringLiteral("Qt-Fehler in „haupt“: Zustand kaputt bei <E-Mail>"));
    }

    void kanal_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("gemeldet");
        QTest::newRow("missing plug-in") << 0 << false;
        QTest::newRow("platform error") << 1 << false;
        QTest::newRow("other error") << 2 << true;
    }

    void kanal()
    {
        QFETCH(int, art);
        QFETCH(bool, gemeldet);
        test::FakeUhr uhr;
        auto h = FehlerWaechter::kanal(QStringLiteral("zwischenablage"), [art](const QString& m, const QVariant&) -> QVariant {
            if (art == 0)
                throw FehlendesPlugin(m, QStringLiteral("de.norvanaev.mitglied/zwischenablage"));
            if (art == 1)
                throw PlattformFehler(QStringLiteral("X"));
            throw std::logic_error("Handler kaputt");
        });
        bool geworfen = false;
        try {
            h(QStringLiteral("geloescht"), {});
        } catch (const FehlendesPlugin&) {
            geworfen = art == 0;
        } catch (const PlattformFehler&) {
            geworfen = art == 1;
        } catch (const std::logic_error&) {
            geworfen = art == 2;
        }
        QVERIFY(geworfen);
        QCOMPARE(g_eintraege.size(), size_t(gemeldet ? 1 : 0));
        if (gemeldet)
            QCOMPARE(g_eintraege.front().nachricht,
                     QStringLiteral("Kanal zwischenablage · geloescht-Fehler in „haupt“: Handler kaputt"));
    }

    void kanalErgebnis()
    {
        auto h = FehlerWaechter::kanal(QStringLiteral("k"), [](const QString&, const QVariant& a) { return a; });
        QCOMPARE(h(QStringLiteral("m"), 7).toInt(), 7);
    }

    void engineLetzterGewinnt()
    {
        test::FakeUhr uhr;
        FehlerWaechter::einrichten(QStringLiteral("dienst"));
        FehlerWaechter::melden(fehler(QStringLiteral("x")), {}, QStringLiteral("C++"));
        FehlerWaechter::einrichten(QStringLiteral("haupt"));
        QCOMPARE(g_eintraege.front().nachricht, QStringLiteral("C++-Fehler in „dienst“: x"));
        QCOMPARE(g_eintraege.front().felder["engine"], "dienst");
        // The hooks are not installed twice: one error, one report, one hand-on.
        Werfer w;
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&w, &e);
        QCOMPARE(g_eintraege.size(), size_t(2));
        QCOMPARE(g_weitergereicht.size(), size_t(1));
    }

    // Errors that end the process: reported before the runtime's own report.
    void absturz_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("uncaught exception") << "terminate" << "BERICHT C++-Fehler in „haupt“: kaputt in <Datei>.txt";
        QTest::newRow("fatal message") << "fatal" << "BERICHT Qt-Fehler in „haupt“: Zustand unmöglich";
    }

    void absturz()
    {
        QFETCH(QString, art);
        QFETCH(QString, erwartet);
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--absturz"), art});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        const QString aus = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(aus.contains(erwartet), qPrintable(aus));
    }
};

namespace {
int absturz(int argc, char** argv, const QString& art)
{
    QCoreApplication app(argc, argv);
    FehlerWaechter::ausgabe = [](const QString& n, const Json&, LogLevel) {
        std::fprintf(stderr, "BERICHT %s\n", n.toUtf8().constData());
        std::fflush(stderr);
    };
    FehlerWaechter::einrichten(QStringLiteral("haupt"));
    if (art == QLatin1String("terminate"))
        throw std::runtime_error("kaputt in /home/anna/notiz.txt");
    qFatal("Zustand unmöglich");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--absturz") == 0)
        return absturz(argc, argv, QString::fromLatin1(argv[2]));
    Anwendung app(argc, argv);
    TestFehlerWaechter t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_fehlerwaechter.moc"
