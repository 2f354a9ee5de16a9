#include "Bildschirmfoto.h"
#include "FakeRegistrierung.h"
#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/background/AutostartDesktop.h"
#include "services/background/AutostartEintrag.h"
#include "services/background/AutostartWindows.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Icon.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/Navigator.h"
#include "toolkit/Schalter.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "widgets/background/AutostartZeile.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using Typ = SpeicherRegistrierung::Typ;

namespace {
constexpr auto kBenutzer = Registrierung::Bereich::aktuellerBenutzer;
const QString kLaden = QStringLiteral("Wird geladen...");
const QString kAn = QStringLiteral("Ein – die App startet nach dem Anmelden und ist erreichbar.");
const QString kAus = QStringLiteral("Aus – Anrufe kommen nur an, solange die App läuft.");
const QString kFehlgeschlagen =
    QStringLiteral("Das ließ sich nicht umstellen. Bitte tragen Sie die App von Hand in den Autostart ein.");
const QColor kGruen = QColor::fromRgb(0x38, 0x8E, 0x3C);

} // namespace

class TestAutostartZeile : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::shared_ptr<test::FakeRegistrierung> m_reg;
    std::unique_ptr<Navigator> m_nav;
    QPointer<AutostartZeile> m_zeile;

    const QString& run() const { return AutostartWindows::runSchluessel(); }
    const QString& freigabe() const { return AutostartWindows::freigabeSchluessel(); }
    QString name() const { return AutostartDesktop::eintrag().name(); }
    QString zitiert() const { return '"' + AutostartDesktop::eintrag().pfad() + '"'; }

    void eintragen(const QByteArray& freigabeWert)
    {
        m_reg->setzeRoh(kBenutzer, run(), name(), Typ::text, zitiert());
        m_reg->setzeRoh(kBenutzer, freigabe(), name(), Typ::binaer, freigabeWert);
    }

    void zeigen()
    {
        auto* seite = new QWidget;
        auto* layout = new QVBoxLayout(seite);
        layout->setContentsMargins(0, 8, 0, 0);
        m_zeile = new AutostartZeile;
        layout->addWidget(m_zeile);
        layout->addStretch();
        m_nav->push(seite);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    ListenEintrag* eintrag() const { return m_zeile->findChild<ListenEintrag*>("autostart-eintrag"); }
    Schalter* schalter() const { return m_zeile->findChild<Schalter*>("autostart-schalter"); }
    QString untertitel() const { return eintrag()->untertitelLabel()->text(); }
    QColor iconFarbe() const { return m_zeile->findChild<Icon*>("autostart-icon")->farbe(); }
    QString snackBar() const { return m_nav->snackBars()->aktuellerText(); }
    int schreibvorgaenge() const
    {
        int n = 0;
        for (const QString& z : m_reg->zugriffe)
            n += z.startsWith("setze") || z.startsWith("entfernen");
        return n;
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { Animation::setAktiv(false); }

    void init()
    {
        qunsetenv("FLATPAK_ID");
        Thema::instanz().anwenden(AppTheme::light());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_uhr = std::make_unique<test::FakeUhr>();
        m_reg = std::make_shared<test::FakeRegistrierung>();
        Plattform::setze<Registrierung>(m_reg);
        AutostartDesktop::zuruecksetzen();
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 320);
    }

    void cleanup()
    {
        m_nav.reset();
        m_uhr.reset();
        qunsetenv("FLATPAK_ID");
        AutostartDesktop::zuruecksetzen();
        Plattform::zuruecksetzen();
        AppLocalizations::setCurrent(nullptr);
    }

    void anzeige_data()
    {
        QTest::addColumn<QString>("registry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ein");
        QTest::addColumn<bool>("gruen");
        QTest::newRow("first byte 0x03: off") << "030000000000000000000000" << kAus << false << false;
        QTest::newRow("0x02: on") << "020000000000000000000000" << kAn << true << true;
        QTest::newRow("zero-length value: on") << "" << kAn << true << true;
        QTest::newRow("nothing written: off") << "-" << kAus << false << false;
        QTest::newRow("unreadable: loading text") << "x" << kLaden << false << false;
    }

    void anzeige()
    {
        QFETCH(QString, registry);
        QFETCH(QString, text);
        QFETCH(bool, ein);
        QFETCH(bool, gruen);
        if (registry == "x") {
            eintragen({});
            m_reg->sperren(freigabe(), test::FakeRegistrierung::Zugriff::lesen);
        } else if (registry != "-") {
            eintragen(QByteArray::fromHex(registry.toLatin1()));
        }
        zeigen();
        QCOMPARE(eintrag()->titelLabel()->text(), QStringLiteral("Beim Anmelden starten"));
        QCOMPARE(untertitel(), text);
        QCOMPARE(schalter()->isChecked(), ein);
        QVERIFY(schalter()->isEnabled());
        QCOMPARE(iconFarbe() == kGruen, gruen);
        if (!gruen)
            QCOMPARE(iconFarbe(), AppColorsX::colors().textSecondary);
        auto* zweck = m_zeile->findChild<QLabel*>("autostart-zweck");
        QVERIFY(zweck->isVisible());
        QVERIFY(zweck->text().startsWith(QStringLiteral("Auf dem Rechner hält kein Hintergrunddienst die Verbindung.")));
    }

    void einschalten()
    {
        eintragen(QByteArray::fromHex("030000000000000000000000"));
        zeigen();
        QVERIFY(!schalter()->isChecked());
        schalter()->click();
        QByteArray erwartet(12, '\0');
        erwartet[0] = '\x02';
        QCOMPARE(m_reg->binaer(kBenutzer, freigabe(), name()), std::optional<QByteArray>(erwartet));
        QCOMPARE(m_reg->text(kBenutzer, run(), name()), std::optional<QString>(zitiert()));
        QVERIFY(schalter()->isChecked());
        QCOMPARE(untertitel(), kAn);
        QCOMPARE(iconFarbe(), kGruen);
        QCOMPARE(snackBar(), QString());
    }

    // A tap on the row switches too.
    void ausschaltenMitZeile()
    {
        eintragen(QByteArray::fromHex("020000000000000000000000"));
        zeigen();
        QTest::mouseClick(eintrag(), Qt::LeftButton, {}, QPoint(40, eintrag()->height() / 2));
        QVERIFY(!m_reg->typ(kBenutzer, run(), name()));
        QVERIFY(!m_reg->typ(kBenutzer, freigabe(), name()));
        QVERIFY(!schalter()->isChecked());
        QCOMPARE(untertitel(), kAus);
        QCOMPARE(snackBar(), QString());
    }

    // The approval key that refuses writing: the 4 s notice, then the state in force.
    void fehlschlag()
    {
        m_reg->schluesselAnlegen(kBenutzer, freigabe());
        m_reg->sperren(freigabe(), test::FakeRegistrierung::Zugriff::schreiben);
        zeigen();
        QCOMPARE(untertitel(), kAus);
        schalter()->click();
        QCOMPARE(snackBar(), kFehlgeschlagen);
        QVERIFY(schalter()->isEnabled());
        // The Run value went in and nothing switched it off in the approvals.
        QCOMPARE(m_zeile->zustand(), std::optional<bool>(true));
        QCOMPARE(untertitel(), kAn);
        test::bildSpeichern(m_nav.get(), QStringLiteral("autostart-zeile-fehlschlag.png"));
        m_uhr->vorspulen(3999);
        QCOMPARE(snackBar(), kFehlgeschlagen);
        m_uhr->vorspulen(1);
        QCOMPARE(snackBar(), QString());
    }

    // Neither switching nor reading works: the notice and the loading text.
    void fehlschlagUnlesbar()
    {
        m_reg->sperren(run(), test::FakeRegistrierung::Zugriff::lesen);
        m_reg->sperren(run(), test::FakeRegistrierung::Zugriff::schreiben);
        zeigen();
        QCOMPARE(untertitel(), kLaden);
        schalter()->click();
        QCOMPARE(snackBar(), kFehlgeschlagen);
        QVERIFY(!schalter()->isChecked());
        QCOMPARE(untertitel(), kLaden);
    }

    // While a change is applied the switch is disabled and further taps change nothing.
    void zweitesUmlegenWirdIgnoriert()
    {
        zeigen();
        int aufrufe = 0;
        m_reg->beimSchreiben = [&] {
            if (aufrufe++)
                return;
            QVERIFY(m_zeile->beschaeftigt());
            QVERIFY(!schalter()->isEnabled());
            schalter()->click();
            QTest::mouseClick(eintrag(), Qt::LeftButton, {}, QPoint(40, eintrag()->height() / 2));
        };
        schalter()->click();
        QCOMPARE(schreibvorgaenge(), 2);
        QVERIFY(!m_zeile->beschaeftigt());
        QVERIFY(schalter()->isChecked());
        QCOMPARE(untertitel(), kAn);
    }

    void sandbox()
    {
        qputenv("FLATPAK_ID", "de.norvana.Mitglieder");
        zeigen();
        QVERIFY(!schalter());
        QVERIFY(!m_zeile->findChild<QAbstractButton*>());
        QVERIFY(!m_zeile->findChild<QLabel*>("autostart-zweck"));
        QCOMPARE(eintrag()->titelLabel()->text(), QStringLiteral("Beim Anmelden starten"));
        QCOMPARE(untertitel(), QStringLiteral("Im Flatpak lässt sich der Autostart nicht setzen. Bitte über die "
                                              "Einstellungen Ihres Systems."));
        QVERIFY(m_reg->zugriffe.isEmpty());
        QTest::mouseClick(eintrag(), Qt::LeftButton);
        QVERIFY(m_reg->zugriffe.isEmpty());
        QCOMPARE(snackBar(), QString());
        test::bildSpeichern(m_nav.get(), QStringLiteral("autostart-zeile-flatpak.png"));
    }

    void ohneKatalogLeer()
    {
        AppLocalizations::setCurrent(nullptr);
        zeigen();
        QVERIFY(!eintrag()->isVisible());
        QVERIFY(!m_zeile->findChild<QLabel*>("autostart-zweck")->isVisible());
    }

    void sprachwechsel()
    {
        zeigen();
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        QEvent e(QEvent::LanguageChange);
        QApplication::sendEvent(m_zeile, &e);
        QCOMPARE(eintrag()->titelLabel()->text(), QStringLiteral("Start on sign-in"));
        QCOMPARE(untertitel(), QStringLiteral("Off – calls only arrive while the app is running."));
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        eintragen(QByteArray::fromHex("020000000000000000000000"));
        auto* seite = new QWidget;
        auto* layout = new QVBoxLayout(seite);
        layout->setContentsMargins(0, 8, 0, 0);
        m_zeile = new AutostartZeile;
        layout->addWidget(m_zeile);
        AutostartDesktop::setzen(false);
        auto* aus = new AutostartZeile;
        layout->addWidget(aus);
        qputenv("FLATPAK_ID", "de.norvana.Mitglieder");
        layout->addWidget(new AutostartZeile);
        qunsetenv("FLATPAK_ID");
        layout->addStretch();
        m_nav->resize(420, 480);
        // The picture without hover or focus layers.
        QCursor::setPos(2000, 2000);
        m_nav->push(seite);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        QVERIFY(test::bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("autostart-zeile-dunkel.png")
                                                        : QStringLiteral("autostart-zeile-hell.png")));
    }
};

QTEST_MAIN(TestAutostartZeile)
#include "test_autostartzeile.moc"
