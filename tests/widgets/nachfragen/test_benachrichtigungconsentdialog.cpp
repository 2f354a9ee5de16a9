#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "services/nachfragen/BenachrichtigungSteuerung.h"
#include "widgets/nachfragen/BenachrichtigungConsentDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadBenachrichtigungconsentdialog = QStringLiteral("/api/member/benachrichtigung.php");

} // namespace

class TestBenachrichtigungConsentDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    QByteArray m_get;
    TestServer::Antwort m_speichern = TestServer::Antwort::json(R"({"success":true})");

    BenachrichtigungConsentDialog* dialog() const
    {
        return qobject_cast<BenachrichtigungConsentDialog*>(m_nav->current());
    }
    QAbstractButton* knopf(const QString& name) const
    {
        return dialog() ? dialog()->findChild<QAbstractButton*>(name) : nullptr;
    }
    QList<QByteArray> ruempfe(const char* aktion) const
    {
        QList<QByteArray> r;
        for (const auto& a : m_u->server().anfragenAn(kPfadBenachrichtigungconsentdialog))
            if (a.body.contains(QByteArray("\"action\":\"") + aktion + '"'))
                r << a.body;
        return r;
    }
    std::unique_ptr<Laufend<bool>> zeigen()
    {
        return std::make_unique<Laufend<bool>>(bisZumEnde(
            BenachrichtigungConsentDialog::zeigenFallsNoetig(m_start, new BenachrichtigungSteuerung(&m_u->api()))));
    }
    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        themaSetzen(false);
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_get = R"({"success":true,"fragen":true,"fragen_sms":true})";
        m_speichern = TestServer::Antwort::json(R"({"success":true})");
        m_u->server().antworteMit("POST", kPfadBenachrichtigungconsentdialog, [this](const TestServer::Anfrage& a) {
            if (a.body.contains("\"get\""))
                return TestServer::Antwort::json(m_get);
            if (a.body.contains("\"save\""))
                return m_speichern;
            return TestServer::Antwort::json(R"({"success":true})");
        });
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_start->setObjectName("start");
        m_nav->push(m_start);
        m_fenster->resize(560, 900);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        m_u.reset();
    }

    void wannGefragt_data()
    {
        QTest::addColumn<QByteArray>("get");
        QTest::addColumn<int>("fragen"); // 0: no dialog
        QTest::newRow("weather kept elsewhere, no SMS question")
            << QByteArray(R"({"success":true,"fragen":true,"fragen_sms":false,"wetter_hinweise":{"status":"ja"}})") << 0;
        QTest::newRow("weather kept elsewhere, SMS question")
            << QByteArray(R"({"success":true,"fragen":false,"fragen_sms":true,"wetter_hinweise":{}})") << 2;
        QTest::newRow("all three") << QByteArray(R"({"success":true,"fragen":true,"fragen_sms":false})") << 3;
        QTest::newRow("weather not an object")
            << QByteArray(R"({"success":true,"fragen":true,"fragen_sms":false,"wetter_hinweise":[1]})") << 3;
        QTest::newRow("not to be asked") << QByteArray(R"({"success":true,"fragen":false,"fragen_sms":true})") << 0;
        QTest::newRow("ask as text") << QByteArray(R"({"success":true,"fragen":"true"})") << 0;
        QTest::newRow("failed") << QByteArray(R"({"success":false,"fragen":true})") << 0;
    }
    void wannGefragt()
    {
        QFETCH(QByteArray, get);
        QFETCH(int, fragen);
        m_get = get;
        auto lauf = zeigen();
        if (fragen == 0) {
            QVERIFY(lauf->abwarten());
            QCOMPARE(m_nav->current(), m_start);
            return;
        }
        QVERIFY(QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs));
        QCOMPARE(dialog()->wetter(), fragen == 3);
        QVERIFY(Fenster::sichtbar(dialog()->findChild<QWidget*>("benachrichtigung-termine-frage")));
        QVERIFY(Fenster::sichtbar(dialog()->findChild<QWidget*>("benachrichtigung-medikamente-frage")));
        QCOMPARE(dialog()->findChild<QWidget*>("benachrichtigung-wetter-frage") != nullptr, fragen == 3);
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-spaeter")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("spaeter"), QList<QByteArray>{R"({"action":"spaeter"})"});
    }

    void speichern_data()
    {
        QTest::addColumn<QByteArray>("get");
        QTest::addColumn<QStringList>("klicks");
        QTest::addColumn<QByteArray>("rumpf");
        QTest::newRow("three") << QByteArray(R"({"success":true,"fragen":true})")
                               << QStringList{"termine-ja", "medikamente-nein", "wetter-ja"}
                               << QByteArray(R"({"action":"save","sms_termine":"ja","sms_medikamente":"nein","sms_wetter":"ja"})");
        QTest::newRow("weather hidden") << QByteArray(R"({"success":true,"fragen_sms":true,"wetter_hinweise":{}})")
                                        << QStringList{"medikamente-ja", "termine-nein"}
                                        << QByteArray(R"({"action":"save","sms_termine":"nein","sms_medikamente":"ja"})");
        QTest::newRow("changed answer") << QByteArray(R"({"success":true,"fragen_sms":true,"wetter_hinweise":{}})")
                                        << QStringList{"termine-ja", "medikamente-ja", "termine-nein"}
                                        << QByteArray(R"({"action":"save","sms_termine":"nein","sms_medikamente":"ja"})");
    }
    void speichern()
    {
        QFETCH(QByteArray, get);
        QFETCH(QStringList, klicks);
        QFETCH(QByteArray, rumpf);
        m_get = get;
        auto lauf = zeigen();
        QVERIFY(QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs));
        QVERIFY(!knopf("benachrichtigung-speichern")->isEnabled());
        for (const QString& k : klicks)
            QVERIFY(Fenster::klicken(knopf("benachrichtigung-" + k)));
        QVERIFY(knopf("benachrichtigung-speichern")->isEnabled());
        if (QTest::currentDataTag() == QLatin1String("three"))
            QVERIFY(bildSpeichern(m_fenster.get(), "benachrichtigung-dialog.png"));
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-speichern")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("save"), QList<QByteArray>{rumpf});
        QCOMPARE(m_nav->current(), m_start);
        QCOMPARE(meldung(), QString("Danke, gespeichert."));
    }

    void speichernErstWennVollstaendig()
    {
        auto lauf = zeigen();
        QVERIFY(QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs));
        QAbstractButton* speichern = knopf("benachrichtigung-speichern");
        QVERIFY(!speichern->isEnabled());
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-termine-ja")));
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-medikamente-ja")));
        QVERIFY(!speichern->isEnabled());
        QVERIFY(knopf("benachrichtigung-termine-ja")->isChecked());
        QVERIFY(!knopf("benachrichtigung-termine-nein")->isChecked());
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-wetter-nein")));
        QVERIFY(speichern->isEnabled());
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-spaeter")));
        QVERIFY(lauf->abwarten());
        QVERIFY(ruempfe("save").isEmpty());
    }

    void speichernFehlgeschlagen_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::newRow("refused") << TestServer::Antwort::json(R"({"success":false})");
        QTest::newRow("server error") << TestServer::Antwort::json(R"({"success":false})", 500);
    }
    void speichernFehlgeschlagen()
    {
        QFETCH(TestServer::Antwort, antwort);
        m_speichern = antwort;
        auto lauf = zeigen();
        QVERIFY(QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs));
        for (const char* k : {"termine-ja", "medikamente-nein", "wetter-ja"})
            QVERIFY(Fenster::klicken(knopf(QStringLiteral("benachrichtigung-") + k)));
        auto* fehler = dialog()->findChild<QLabel*>("benachrichtigung-fehler");
        QVERIFY(fehler && !Fenster::sichtbar(fehler));
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-speichern")));
        QVERIFY(QTest::qWaitFor([this] { return ruempfe("save").size() == 1 && !dialog()->speichert(); },
                                echteGrenzeMs));
        // Still open, the answers kept, the failure said in the member's language.
        QVERIFY(!lauf->fertig());
        QVERIFY(dialog());
        QVERIFY(Fenster::sichtbar(fehler));
        QCOMPARE(fehler->text(), QString("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QVERIFY(knopf("benachrichtigung-termine-ja")->isChecked());
        QVERIFY(knopf("benachrichtigung-medikamente-nein")->isChecked());
        QCOMPARE(meldung(), QString());
        // The dialog makes room for the line: nothing is cut off.
        QCoreApplication::processEvents();
        for (const QString& name : {QStringLiteral("benachrichtigung-speichern"), QStringLiteral("benachrichtigung-fehler")}) {
            QWidget* w = dialog()->findChild<QWidget*>(name);
            const QRect r(w->mapTo(dialog(), QPoint(0, 0)), w->size());
            QVERIFY2(dialog()->rect().contains(r), qPrintable(name));
        }
        if (QTest::currentDataTag() == QLatin1String("refused"))
            QVERIFY(bildSpeichern(m_fenster.get(), "benachrichtigung-dialog-fehler.png"));
        // The retry goes through: saved once more, closed, thanked.
        m_speichern = TestServer::Antwort::json(R"({"success":true})");
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-speichern")));
        QVERIFY(lauf->abwarten());
        const QByteArray rumpf = R"({"action":"save","sms_termine":"ja","sms_medikamente":"nein","sms_wetter":"ja"})";
        QCOMPARE(ruempfe("save"), (QList<QByteArray>{rumpf, rumpf}));
        QCOMPARE(m_nav->current(), m_start);
        QCOMPARE(meldung(), QString("Danke, gespeichert."));
    }

    void fehlerZeileInDerSpracheDesMitglieds()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        m_speichern = TestServer::Antwort::json(R"({"success":false})");
        auto lauf = zeigen();
        QVERIFY(QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs));
        for (const char* k : {"termine-nein", "medikamente-nein", "wetter-nein"})
            QVERIFY(Fenster::klicken(knopf(QStringLiteral("benachrichtigung-") + k)));
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-speichern")));
        QVERIFY(QTest::qWaitFor([this] { return ruempfe("save").size() == 1 && !dialog()->speichert(); },
                                echteGrenzeMs));
        const QString text = dialog()->findChild<QLabel*>("benachrichtigung-fehler")->text();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(text, QString("That did not work. Please try again."));
    }

    void antwortFarben()
    {
        auto lauf = zeigen();
        QVERIFY(QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs));
        auto* ja = qobject_cast<AntwortKnopf*>(knopf("benachrichtigung-termine-ja"));
        auto* nein = qobject_cast<AntwortKnopf*>(knopf("benachrichtigung-termine-nein"));
        QCOMPARE(ja->text(), QString("Ja"));
        QCOMPARE(nein->text(), QString("Nein"));
        QCOMPARE(ja->vordergrund(), QColor::fromRgba(0xFF2E7D32));
        QCOMPARE(ja->hintergrund(), QColor::fromRgba(0xFFE8F5E9));
        QCOMPARE(ja->randFarbe(), QColor::fromRgba(0xFFA5D6A7));
        themaSetzen(true);
        QCOMPARE(nein->vordergrund(), QColor::fromRgba(0xFFEF9A9A));
        QCOMPARE(nein->hintergrund(), QColor::fromRgba(0xFF3A1D1F));
        QCOMPARE(nein->randFarbe(), QColor::fromRgba(0xFF6B2F33));
        themaSetzen(false);
        QVERIFY(Fenster::klicken(knopf("benachrichtigung-spaeter")));
        QVERIFY(lauf->abwarten());
    }
};

QTEST_MAIN(TestBenachrichtigungConsentDialog)
#include "test_benachrichtigungconsentdialog.moc"
