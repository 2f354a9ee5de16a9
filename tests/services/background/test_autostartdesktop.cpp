#include "FakeRegistrierung.h"
#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/background/AutostartDesktop.h"
#include "services/background/AutostartEintrag.h"
#include "services/background/AutostartWindows.h"
#include "services/platform/Plattform.h"

#include <QTest>

using namespace norvana;
using Bereich = Registrierung::Bereich;
using Typ = SpeicherRegistrierung::Typ;

namespace {
constexpr auto kBenutzer = Bereich::aktuellerBenutzer;

QByteArray bytes(std::initializer_list<int> werte)
{
    QByteArray b;
    for (int w : werte)
        b.append(char(w));
    return b;
}

QByteArray aus12()
{
    QByteArray b(12, '\0');
    b[0] = '\x03';
    return b;
}
} // namespace

class TestAutostartDesktop : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FakeRegistrierung> m_reg;

    const QString& run() const { return AutostartWindows::runSchluessel(); }
    const QString& freigabe() const { return AutostartWindows::freigabeSchluessel(); }
    QString name() const { return AutostartDesktop::eintrag().name(); }
    QString pfad() const { return AutostartDesktop::eintrag().pfad(); }
    QString zitiert() const { return '"' + pfad() + '"'; }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        qunsetenv("FLATPAK_ID");
        m_reg = std::make_shared<test::FakeRegistrierung>();
        Plattform::setze<Registrierung>(m_reg);
        AutostartDesktop::zuruecksetzen();
    }

    void cleanup()
    {
        qunsetenv("FLATPAK_ID");
        AutostartDesktop::zuruecksetzen();
        Plattform::zuruecksetzen();
    }

    void eintragDiesesProgramms()
    {
        QVERIFY(!name().isEmpty());
        QCOMPARE(name(), QCoreApplication::applicationName());
        QVERIFY(QFileInfo(pfad()).isAbsolute());
        QCOMPARE(QDir::fromNativeSeparators(pfad()),
                 QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        // Made once, then the same.
        QCOMPARE(&AutostartDesktop::eintrag(), &AutostartDesktop::eintrag());
    }

    void lesen_data()
    {
        QTest::addColumn<QString>("runWert"); // "<pfad>" and "\"<pfad>\"" stand for our path
        QTest::addColumn<bool>("freigabeSchluessel");
        QTest::addColumn<QVariant>("freigabeWert"); // QByteArray, or invalid for none
        QTest::addColumn<bool>("an");

        const QVariant kein;
        const QVariant ein = QByteArray::fromHex("020000000000000000000000");
        QTest::newRow("nothing written") << QString() << false << kein << false;
        QTest::newRow("quoted path, allowed") << "\"<pfad>\"" << true << ein << true;
        QTest::newRow("unquoted path of an older version") << "<pfad>" << true << ein << true;
        QTest::newRow("first byte 0x03: off") << "\"<pfad>\"" << true << QVariant(aus12()) << false;
        QTest::newRow("first byte 0x01: off") << "\"<pfad>\"" << true << QVariant(bytes({0x01})) << false;
        QTest::newRow("first byte 0x06: even, allowed") << "\"<pfad>\"" << true << QVariant(bytes({0x06, 0x00})) << true;
        QTest::newRow("zero-length value: allowed") << "\"<pfad>\"" << true << QVariant(QByteArray()) << true;
        QTest::newRow("no value in the approval key") << "\"<pfad>\"" << true << kein << true;
        QTest::newRow("no approval key at all") << "\"<pfad>\"" << false << kein << true;
        QTest::newRow("another installation's path") << "\"C:\\Alt\\norvana.exe\"" << true << ein << false;
        QTest::newRow("path with arguments") << "\"<pfad>\" --tray" << true << ein << false;
        QTest::newRow("path in other letter case") << "<PFAD>" << true << ein << false;
    }

    void lesen()
    {
        QFETCH(QString, runWert);
        QFETCH(bool, freigabeSchluessel);
        QFETCH(QVariant, freigabeWert);
        QFETCH(bool, an);
        if (!runWert.isEmpty()) {
            runWert.replace("<pfad>", pfad()).replace("<PFAD>", pfad().toUpper());
            m_reg->setzeRoh(kBenutzer, run(), name(), Typ::text, runWert);
        }
        if (freigabeSchluessel)
            m_reg->schluesselAnlegen(kBenutzer, freigabe());
        if (freigabeWert.isValid())
            m_reg->setzeRoh(kBenutzer, freigabe(), name(), Typ::binaer, freigabeWert);

        test::LogMitschrift log;
        QCOMPARE(AutostartDesktop::istAn(), std::optional<bool>(an));
        QVERIFY(log.zeilen().isEmpty());
    }

    // A Run value that is not a string is not our entry.
    void runWertAndererArt()
    {
        m_reg->setzeRoh(kBenutzer, run(), name(), Typ::zahl, 1);
        QCOMPARE(AutostartDesktop::istAn(), std::optional<bool>(false));
    }

    void einschaltenNachAbgeschaltet()
    {
        m_reg->setzeRoh(kBenutzer, run(), name(), Typ::text, zitiert());
        m_reg->setzeRoh(kBenutzer, freigabe(), name(), Typ::binaer, aus12());
        QCOMPARE(AutostartDesktop::istAn(), std::optional<bool>(false));

        QCOMPARE(AutostartDesktop::setzen(true), std::optional<bool>(true));
        QCOMPARE(m_reg->text(kBenutzer, run(), name()), std::optional<QString>(zitiert()));
        QCOMPARE(m_reg->typ(kBenutzer, freigabe(), name()), std::optional<Typ>(Typ::binaer));
        const QByteArray erwartet = QByteArray::fromHex("020000000000000000000000");
        QCOMPARE(erwartet.size(), 12);
        QCOMPARE(m_reg->binaer(kBenutzer, freigabe(), name()), std::optional<QByteArray>(erwartet));
        QCOMPARE(AutostartWindows::freigabeWert(), erwartet);
        QCOMPARE(AutostartDesktop::istAn(), std::optional<bool>(true));
    }

    // Switching on where nothing exists yet creates both keys.
    void einschaltenLegtSchluesselAn()
    {
        QVERIFY(!m_reg->hatSchluessel(kBenutzer, freigabe()));
        QCOMPARE(AutostartDesktop::setzen(true), std::optional<bool>(true));
        QCOMPARE(m_reg->typ(kBenutzer, run(), name()), std::optional<Typ>(Typ::text));
        QVERIFY(m_reg->hatSchluessel(kBenutzer, freigabe()));
        QCOMPARE(m_reg->zugriffe.first(), "setzeText HKCU\\" + run() + ' ' + name());
    }

    void fremderPfadWirdUeberschrieben()
    {
        m_reg->setzeRoh(kBenutzer, run(), name(), Typ::text, QStringLiteral("\"C:\\Alt\\norvana.exe\""));
        QCOMPARE(AutostartDesktop::istAn(), std::optional<bool>(false));
        QCOMPARE(AutostartDesktop::setzen(true), std::optional<bool>(true));
        QCOMPARE(m_reg->text(kBenutzer, run(), name()), std::optional<QString>(zitiert()));
    }

    void ausschalten_data()
    {
        QTest::addColumn<bool>("mitWerten");
        QTest::newRow("both values there") << true;
        QTest::newRow("keys there, neither value") << false;
    }

    void ausschalten()
    {
        QFETCH(bool, mitWerten);
        m_reg->schluesselAnlegen(kBenutzer, run());
        m_reg->schluesselAnlegen(kBenutzer, freigabe());
        m_reg->setzeRoh(kBenutzer, run(), QStringLiteral("Andere App"), Typ::text, QStringLiteral("C:\\x.exe"));
        if (mitWerten)
            AutostartDesktop::setzen(true);
        test::LogMitschrift log;
        QCOMPARE(AutostartDesktop::setzen(false), std::optional<bool>(false));
        QVERIFY(!m_reg->typ(kBenutzer, run(), name()));
        QVERIFY(!m_reg->typ(kBenutzer, freigabe(), name()));
        // Only our value goes.
        QVERIFY(m_reg->typ(kBenutzer, run(), QStringLiteral("Andere App")));
        QVERIFY(log.zeilen().isEmpty());
    }

    void sandbox()
    {
        qputenv("FLATPAK_ID", "de.norvana.Mitglieder");
        QVERIFY(AutostartDesktop::imFlatpak());
        QVERIFY(!AutostartDesktop::moeglich());
        QCOMPARE(AutostartDesktop::istAn(), std::nullopt);
        QCOMPARE(AutostartDesktop::setzen(true), std::nullopt);
        QCOMPARE(AutostartDesktop::setzen(false), std::nullopt);
        QVERIFY(m_reg->zugriffe.isEmpty());
    }

    void nichtLesbar()
    {
        m_reg->setzeRoh(kBenutzer, run(), name(), Typ::text, zitiert());
        m_reg->sperren(freigabe(), test::FakeRegistrierung::Zugriff::lesen);
        test::LogMitschrift log;
        QCOMPARE(AutostartDesktop::istAn(), std::nullopt);
        QCOMPARE(log.zeilen(), QStringList{"[W] [DESKTOP] Autostart: Zustand nicht lesbar: binaer " + freigabe()
                                           + ": Zugriff verweigert (5)"});
    }

    // The Run value stays written when the second step fails.
    void nichtSetzbar()
    {
        m_reg->sperren(freigabe(), test::FakeRegistrierung::Zugriff::schreiben);
        test::LogMitschrift log;
        QCOMPARE(AutostartDesktop::setzen(true), std::nullopt);
        QCOMPARE(log.zeilen(), QStringList{"[E] [DESKTOP] Autostart: nicht setzbar: setzeBinaer " + freigabe()
                                           + ": Zugriff verweigert (5)"});
        QCOMPARE(m_reg->text(kBenutzer, run(), name()), std::optional<QString>(zitiert()));
        QVERIFY(!m_reg->typ(kBenutzer, freigabe(), name()));
        // Nothing there switched it off: reading now finds it on.
        QCOMPARE(AutostartDesktop::istAn(), std::optional<bool>(true));
    }

    // The in-memory stand-in answers like Windows: names ignore case, strings read as bytes carry their zero.
    void speicherRegistrierung()
    {
        SpeicherRegistrierung reg;
        reg.setzeText(kBenutzer, QStringLiteral("Software\\A"), QStringLiteral("Wert"), QStringLiteral("ab"));
        QCOMPARE(reg.text(kBenutzer, QStringLiteral("SOFTWARE\\a"), QStringLiteral("wert")), std::optional<QString>("ab"));
        QCOMPARE(reg.binaer(kBenutzer, QStringLiteral("Software\\A"), QStringLiteral("Wert")),
                 std::optional<QByteArray>(QByteArray("a\0b\0\0\0", 6)));
        QCOMPARE(reg.wert(kBenutzer, QStringLiteral("Software\\A"), QStringLiteral("Wert")), QVariant("ab"));
        QVERIFY(!reg.text(Bereich::lokaleMaschine, QStringLiteral("Software\\A"), QStringLiteral("Wert")));
        reg.setzeBinaer(kBenutzer, QStringLiteral("Software\\A"), QStringLiteral("B"), QByteArray("\x01", 1));
        QVERIFY(!reg.text(kBenutzer, QStringLiteral("Software\\A"), QStringLiteral("B")));
        reg.entfernen(kBenutzer, QStringLiteral("Software\\A"), QStringLiteral("WERT"));
        reg.entfernen(kBenutzer, QStringLiteral("Software\\Fehlt"), QStringLiteral("Wert"));
        QVERIFY(!reg.binaer(kBenutzer, QStringLiteral("Software\\A"), QStringLiteral("Wert")));
        QVERIFY(reg.hatSchluessel(kBenutzer, QStringLiteral("software\\a")));
        QVERIFY(!reg.hatSchluessel(kBenutzer, QStringLiteral("Software\\Fehlt")));
    }
};

QTEST_GUILESS_MAIN(TestAutostartDesktop)
#include "test_autostartdesktop.moc"
