#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/wetter/WetterHinweiseSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/wetter/WetterHinweiseDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfad = QStringLiteral("/api/member/benachrichtigung.php");

QCoro::Task<bool> wetterBisZumEnde(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

const char* const kArten[] = {"wetter-wahl-regen", "wetter-wahl-sturm", "wetter-wahl-schnee", "wetter-wahl-hitze",
                              "wetter-wahl-amtlich"};
const char* const kWege[] = {"wetter-weg-chat", "wetter-weg-sms", "wetter-weg-mail"};

} // namespace

class TestWetterHinweiseDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    QByteArray m_get;
    TestServer::Antwort m_speichern = TestServer::Antwort::json(R"({"success":true})");

    WetterHinweiseDialog* dialog() const { return qobject_cast<WetterHinweiseDialog*>(m_nav->current()); }
    QAbstractButton* knopf(const char* name) const
    {
        return dialog() ? dialog()->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
    }
    WetterWahlZeile* zeile(const char* name) const
    {
        return dialog() ? dialog()->findChild<WetterWahlZeile*>(QLatin1String(name)) : nullptr;
    }
    QLabel* label(const char* name) const
    {
        return dialog() ? dialog()->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    }
    QList<QByteArray> ruempfe(const char* aktion) const
    {
        QList<QByteArray> r;
        for (const auto& a : m_u->server().anfragenAn(kPfad))
            if (a.body.contains(QByteArray("\"action\":\"") + aktion + '"'))
                r << a.body;
        return r;
    }
    std::unique_ptr<Laufend<bool>> zeigen()
    {
        return std::make_unique<Laufend<bool>>(wetterBisZumEnde(
            WetterHinweiseDialog::zeigenFallsNoetig(m_start, new WetterHinweiseSteuerung(&m_u->api()))));
    }
    // Opened as the profile does, with the given preferences.
    std::unique_ptr<Laufend<std::optional<bool>>> ausProfil(const QByteArray& hinweise)
    {
        Route route = Route::dialog();
        route.maxBreite = NachfrageRahmen::kBreite;
        auto* d = new WetterHinweiseDialog(new WetterHinweiseSteuerung(&m_u->api()),
                                           WetterHinweise::ausJson(*json::parsen(hinweise)), true);
        return std::make_unique<Laufend<std::optional<bool>>>(m_nav->push<bool>(d, route));
    }
    bool geoeffnet()
    {
        return QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs);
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
        m_get = R"({"success":true,"wetter_fragen":true,"wetter_hinweise":{"status":"offen","regen":true,)"
                R"("sms":true,"mail":true,"chat":true,"mail_maske":"an••@example.org","ort":" Kiel "}})";
        m_speichern = TestServer::Antwort::json(R"({"success":true})");
        m_u->server().antworteMit("POST", kPfad, [this](const TestServer::Anfrage& a) {
            if (a.body.contains("\"get\""))
                return TestServer::Antwort::json(m_get);
            if (a.body.contains("\"save_wetter\""))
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
        m_fenster->resize(560, 1300);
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
        QTest::addColumn<bool>("gezeigt");
        QTest::newRow("asked") << QByteArray(R"({"success":true,"wetter_fragen":true,"wetter_hinweise":{}})") << true;
        QTest::newRow("not to be asked") << QByteArray(R"({"success":true,"wetter_fragen":false,"wetter_hinweise":{}})")
                                         << false;
        QTest::newRow("asked as 1") << QByteArray(R"({"success":true,"wetter_fragen":1,"wetter_hinweise":{}})")
                                    << false;
        QTest::newRow("preferences missing") << QByteArray(R"({"success":true,"wetter_fragen":true})") << false;
        QTest::newRow("preferences no object")
            << QByteArray(R"({"success":true,"wetter_fragen":true,"wetter_hinweise":[1]})") << false;
        QTest::newRow("failed") << QByteArray(R"({"success":false,"wetter_fragen":true,"wetter_hinweise":{}})")
                                << false;
    }
    void wannGefragt()
    {
        QFETCH(QByteArray, get);
        QFETCH(bool, gezeigt);
        m_get = get;
        auto lauf = zeigen();
        if (!gezeigt) {
            QVERIFY(lauf->abwarten());
            QCOMPARE(m_nav->current(), m_start);
            QCOMPARE(ruempfe("get").size(), 1);
            return;
        }
        QVERIFY(geoeffnet());
        QVERIFY(!dialog()->ausProfil());
        // A tap beside the dialog does not close it.
        QTest::mouseClick(m_fenster.get(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog());
        QCOMPARE(knopf("wetter-ja")->text(), AppLocalizations::get().wetterHinweiseJa());
        QVERIFY(Fenster::klicken(knopf("wetter-spaeter")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("wetter_spaeter"), QList<QByteArray>{R"({"action":"wetter_spaeter"})"});
        QCOMPARE(m_nav->current(), m_start);
        QVERIFY(ruempfe("save_wetter").isEmpty());
    }

    // Escape leaves the question as "later" does: the server hears it, the dialog closes.
    void escapeSchiebtAuf()
    {
        auto lauf = zeigen();
        QVERIFY(geoeffnet());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog(), Qt::Key_Escape);
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("wetter_spaeter"), QList<QByteArray>{R"({"action":"wetter_spaeter"})"});
        QCOMPARE(m_nav->current(), m_start);
        QVERIFY(ruempfe("save_wetter").isEmpty());
    }

    // The start values, the texts and what the member sees, from the top.
    void ansicht()
    {
        const AppLocalizations& t = AppLocalizations::get();
        auto lauf = zeigen();
        QVERIFY(geoeffnet());
        QCOMPARE(label("wetter-titel")->text(), t.wetterHinweiseTitel(QStringLiteral("Kiel")));
        QCOMPARE(label("wetter-frage")->text(), t.wetterHinweiseFrage(QStringLiteral("Kiel")));
        QCOMPARE(label("wetter-wobei")->text(), t.wetterHinweiseWobei().toUpper());
        QVERIFY(zeile("wetter-wahl-regen")->kaestchen()->isChecked());
        for (const char* k : {"wetter-wahl-sturm", "wetter-wahl-schnee", "wetter-wahl-hitze", "wetter-wahl-amtlich"})
            QVERIFY2(!zeile(k)->kaestchen()->isChecked(), k);
        // Without a masked number the text message cannot be chosen, even when stored as chosen.
        WetterWahlZeile* sms = zeile("wetter-weg-sms");
        QVERIFY(!sms->isEnabled());
        QVERIFY(!sms->kaestchen()->isEnabled());
        QVERIFY(!sms->kaestchen()->isChecked());
        QStringList smsTexte;
        for (const QLabel* l : sms->findChildren<QLabel*>())
            smsTexte << l->text();
        QVERIFY(smsTexte.contains(t.wetterWegKeineNummer()));
        QVERIFY(!Fenster::klicken(sms));
        QVERIFY(!sms->kaestchen()->isChecked());
        // With a masked address the mail keeps its stored choice and shows the address.
        QVERIFY(zeile("wetter-weg-mail")->isEnabled());
        QVERIFY(zeile("wetter-weg-mail")->kaestchen()->isChecked());
        QStringList mailTexte;
        for (const QLabel* l : zeile("wetter-weg-mail")->findChildren<QLabel*>())
            mailTexte << l->text();
        QVERIFY(mailTexte.contains(t.wetterWegMailDetail(QStringLiteral("an••@example.org"))));
        QVERIFY(knopf("wetter-ja")->isEnabled());
        QVERIFY(!Fenster::sichtbar(label("wetter-auswahl-fehlt")));
        QVERIFY(bildSpeichern(dialog(), "wetter-dialog-hell.png"));
        themaSetzen(true);
        QVERIFY(bildSpeichern(dialog(), "wetter-dialog-dunkel.png"));
        themaSetzen(false);
        QVERIFY(Fenster::klicken(knopf("wetter-spaeter")));
        QVERIFY(lauf->abwarten());
    }

    // Every row toggles over its whole width and by its box; yes sends the
    // choices in the fixed key order, the text message false without a number.
    void jaSendetDieWahl()
    {
        auto lauf = zeigen();
        QVERIFY(geoeffnet());
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-regen"))); // on -> off
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-sturm"))); // off -> on
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-schnee")->kaestchen()));
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-hitze")));
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-hitze"))); // and back
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-amtlich")->kaestchen()));
        QVERIFY(Fenster::klicken(zeile("wetter-weg-chat")));              // on -> off
        QVERIFY(Fenster::klicken(zeile("wetter-weg-mail")->kaestchen())); // on -> off
        QVERIFY(Fenster::klicken(zeile("wetter-weg-mail")));              // off -> on
        QVERIFY(zeile("wetter-wahl-schnee")->kaestchen()->isChecked());
        QVERIFY(Fenster::klicken(knopf("wetter-ja")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("save_wetter"),
                 QList<QByteArray>{R"({"action":"save_wetter","status":"ja","regen":false,"sturm":true,)"
                                   R"("schnee":true,"hitze":false,"amtlich":true,"chat":false,"sms":false,)"
                                   R"("mail":true,"sprache":"de"})"});
        QCOMPARE(m_nav->current(), m_start);
        QCOMPARE(meldung(), AppLocalizations::get().benachrichtigungGespeichert());
    }

    void neinSendetAllesFalsch()
    {
        m_get = R"({"success":true,"wetter_fragen":true,"wetter_hinweise":{"regen":true,"sturm":true,"schnee":true,)"
                R"("hitze":true,"amtlich":true,"chat":true,"sms":true,"mail":true,"nummer_maske":"0170 •••01",)"
                R"("mail_maske":"a••@x.de"}})";
        auto lauf = zeigen();
        QVERIFY(geoeffnet());
        for (const char* k : kArten)
            QVERIFY2(zeile(k)->kaestchen()->isChecked(), k);
        for (const char* k : kWege)
            QVERIFY2(zeile(k)->kaestchen()->isChecked(), k);
        // Without a place the title is the short one and the question gets an ellipsis.
        QCOMPARE(label("wetter-titel")->text(), AppLocalizations::get().wetterHinweiseTitelKurz());
        QCOMPARE(label("wetter-frage")->text(), AppLocalizations::get().wetterHinweiseFrage(QStringLiteral("\u2026")));
        QVERIFY(Fenster::klicken(knopf("wetter-nein")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("save_wetter"),
                 QList<QByteArray>{R"({"action":"save_wetter","status":"nein","regen":false,"sturm":false,)"
                                   R"("schnee":false,"hitze":false,"amtlich":false,"chat":false,"sms":false,)"
                                   R"("mail":false,"sprache":"de"})"});
    }

    // A channel without any kind: yes stays off and the hint shows; any kind turns it on.
    void ohneArtKeinJa()
    {
        m_get = R"({"success":true,"wetter_fragen":true,"wetter_hinweise":{"chat":true}})";
        auto lauf = zeigen();
        QVERIFY(geoeffnet());
        QVERIFY(!knopf("wetter-ja")->isEnabled());
        QVERIFY(Fenster::sichtbar(label("wetter-auswahl-fehlt")));
        QCOMPARE(label("wetter-auswahl-fehlt")->text(), AppLocalizations::get().wetterHinweiseAuswahl());
        QVERIFY(!Fenster::klicken(knopf("wetter-ja")));
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-hitze")));
        QVERIFY(knopf("wetter-ja")->isEnabled());
        QVERIFY(!Fenster::sichtbar(label("wetter-auswahl-fehlt")));
        // A kind without any channel is not enough either.
        QVERIFY(Fenster::klicken(zeile("wetter-weg-chat")));
        QVERIFY(!knopf("wetter-ja")->isEnabled());
        QVERIFY(Fenster::sichtbar(label("wetter-auswahl-fehlt")));
        QVERIFY(Fenster::klicken(knopf("wetter-spaeter")));
        QVERIFY(lauf->abwarten());
        QVERIFY(ruempfe("save_wetter").isEmpty());
    }

    void fehlschlagBleibtOffen()
    {
        m_speichern = TestServer::Antwort::json(R"({"success":false})", 500);
        auto lauf = zeigen();
        QVERIFY(geoeffnet());
        QVERIFY(Fenster::klicken(zeile("wetter-wahl-hitze")));
        QVERIFY(Fenster::klicken(knopf("wetter-ja")));
        QVERIFY(QTest::qWaitFor([this] { return ruempfe("save_wetter").size() == 1 && !dialog()->beschaeftigt(); },
                                echteGrenzeMs));
        QVERIFY(dialog());
        QVERIFY(!lauf->fertig());
        QVERIFY(zeile("wetter-wahl-hitze")->kaestchen()->isChecked());
        QVERIFY(knopf("wetter-ja")->isEnabled());
        QCOMPARE(meldung(), AppLocalizations::get().wetterHinweiseFehler());
        m_speichern = TestServer::Antwort::json(R"({"success":true})");
        QVERIFY(Fenster::klicken(knopf("wetter-ja")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("save_wetter").size(), 2);
    }

    // While a save runs every control is off; a second tap sends nothing.
    void zweiterTippWaehrendDesSpeicherns()
    {
        m_speichern = TestServer::Antwort::json(R"({"success":true})");
        m_speichern.verzoegerungMs = 400;
        auto lauf = zeigen();
        QVERIFY(geoeffnet());
        QVERIFY(Fenster::klicken(knopf("wetter-ja")));
        QVERIFY(dialog()->beschaeftigt());
        for (const char* k : {"wetter-ja", "wetter-nein", "wetter-spaeter"}) {
            QVERIFY2(!knopf(k)->isEnabled(), k);
            QVERIFY2(!Fenster::klicken(knopf(k)), k);
            knopf(k)->click();
        }
        QVERIFY(!zeile("wetter-wahl-regen")->isEnabled());
        QVERIFY(!Fenster::klicken(zeile("wetter-wahl-regen")->kaestchen()));
        QVERIFY(lauf->abwarten());
        QCOMPARE(ruempfe("save_wetter").size(), 1);
        QVERIFY(ruempfe("wetter_spaeter").isEmpty());
        QVERIFY(ruempfe("save_wetter").first().contains("\"regen\":true"));
    }

    void ausDemProfil()
    {
        auto lauf = ausProfil(R"({"status":"ja","sturm":true,"chat":true,"ort":"Kiel"})");
        QVERIFY(geoeffnet());
        QVERIFY(dialog()->ausProfil());
        QCOMPARE(knopf("wetter-ja")->text(), AppLocalizations::get().benachrichtigungSpeichern());
        QVERIFY(!knopf("wetter-spaeter"));
        QVERIFY(bildSpeichern(dialog(), "wetter-dialog-profil.png"));
        QVERIFY(Fenster::klicken(knopf("wetter-ja")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::optional<bool>(true));
        QCOMPARE(ruempfe("save_wetter").size(), 1);
        QVERIFY(ruempfe("save_wetter").first().contains(R"("status":"ja","regen":false,"sturm":true)"));
    }
};

QTEST_MAIN(TestWetterHinweiseDialog)
#include "test_wetterhinweisedialog.moc"
