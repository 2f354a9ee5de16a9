#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "Lesbarkeit.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/vollmacht/KkVollmachtAnfrageScreen.h"
#include "services/Dienste.h"
#include "services/vollmacht/KkVollmachtAutosave.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSslSocket>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfad = QStringLiteral("/api/member/kk_vollmacht_anfrage.php");
const QString kGespeichert =
    QStringLiteral("Alles ist gespeichert. Beim nächsten Öffnen der App machst du genau hier weiter.");

const QByteArray kBisLebzeit =
    R"({"id":41,"status":"in_arbeit","schritt":4,"daten_ok":true,"kv":"handeln","beitraege":"auskunft","pflege":"nein","post":true,"widerruf_alt":false,"beginn":"sofort","ende":"widerruf","kasse":"BKK Test"})";

QByteArray httpAntwort(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// The wizard page as a member sees it: every control of the frame clicked.
class TestKkVollmachtAnfrageScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    QList<QPointer<QSslSocket>> m_gehalten;
    bool m_halten = false;
    QByteArray m_speichernAntwort;

    KkVollmachtAnfrageScreen* screen() const { return qobject_cast<KkVollmachtAnfrageScreen*>(m_nav->current()); }
    template <typename T = QWidget>
    T* teil(const QString& name) const
    {
        return m_nav->current() ? m_nav->current()->findChild<T*>(name) : nullptr;
    }
    QList<Json> aktionen(const char* aktion) const
    {
        QList<Json> r;
        for (const auto& a : m_u->server().anfragenAn(kPfad)) {
            const std::optional<Json> j = json::parsen(a.body);
            if (j && json::text(*j, "action") == QLatin1String(aktion))
                r << *j;
        }
        return r;
    }
    std::unique_ptr<Laufend<std::optional<bool>>> oeffnen(const QByteArray& json = kBisLebzeit)
    {
        FakeUhr* uhr = &m_u->uhr();
        auto lauf = std::make_unique<Laufend<std::optional<bool>>>(
            KkVollmachtAnfrageScreen::oeffnen(m_start, &m_u->api(), *KkVollmachtAnfrage::ausJson(*json::parsen(json)),
                                              [uhr] { return uhr->jetztZeit(); }));
        [&] { QVERIFY(QTest::qWaitFor([this] { return screen() != nullptr; }, echteGrenzeMs)); }();
        return lauf;
    }
    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }
    QString meldungsSchluessel() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host && host->aktuelle() ? host->aktuelle()->objectName() : QString();
    }
    bool seite(const QString& schluessel) const { return teil(schluessel) && Fenster::sichtbar(teil(schluessel)); }
    void loslassen(const QByteArray& body)
    {
        QVERIFY(bisWahr([this] { return !m_gehalten.isEmpty(); }));
        QPointer<QSslSocket> s = m_gehalten.takeFirst();
        QVERIFY(s);
        s->write(httpAntwort(body));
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
        m_gehalten.clear();
        m_halten = false;
        m_speichernAntwort = R"({"success":true})";
        m_u->server().antworteRoh("POST", kPfad, [this](QSslSocket* s, const TestServer::Anfrage& a) {
            if (m_halten) {
                m_gehalten << s;
                return;
            }
            s->write(httpAntwort(a.body.contains("\"ablehnen\"") ? QByteArray(R"({"success":true})") : m_speichernAntwort));
        });
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_start->setObjectName("start");
        m_nav->push(m_start);
        m_fenster->resize(600, 1300);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_halten = false;
        for (const QPointer<QSslSocket>& g : std::as_const(m_gehalten))
            if (g)
                g->write(httpAntwort(R"({"success":true})"));
        m_fenster.reset();
        // What outlives the page ends before the client goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_u.reset();
    }

    void rahmenUndBlaettern()
    {
        auto lauf = oeffnen();
        QVERIFY(seite("kkva-seite-4-4"));
        QCOMPARE(Fenster::text(teil("kkva-titel")), QString("Vollmacht für die BKK Test"));
        QCOMPARE(Fenster::text(teil("kkva-schritt")), QString("Schritt 4 von 5"));
        QCOMPARE(Fenster::text(teil("kkva-frage")), AppLocalizations::get(nullptr).kkVaLebzeitFrage());
        QCOMPARE(teil<Fortschrittsbalken>("kkva-fortschritt")->wert(), 4.0 / 7);
        QCOMPARE(teil("kkva-schliessen")->toolTip(), QString("Später weitermachen"));
        QCOMPARE(Fenster::text(teil("kkva-ablehnen")), QString("Ablehnen"));
        // The lifetime question has no answer yet.
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QCOMPARE(Fenster::text(teil("kkva-weiter")), QString("Weiter"));
        QVERIFY(!Fenster::sichtbar(teil("kkva-nicht-gespeichert")));
        QCOMPARE(Fenster::text(teil("kkva-zurueck")), AppLocalizations::get(nullptr).backButtonTooltip());
        QVERIFY(Fenster::klicken(teil("kkva-zurueck")));
        QVERIFY(seite("kkva-seite-4-3"));
        QVERIFY(teil("kkva-weiter")->isEnabled());
        // Nothing unsaved: the main button goes on without a request.
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(QTest::qWaitFor([this] { return seite("kkva-seite-4-4"); }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern").size(), 0);
        // Back through the steps to the first page, where the back button is gone.
        for (int i = 0; i < 8; ++i)
            QVERIFY(Fenster::klicken(teil("kkva-zurueck")));
        QVERIFY(seite("kkva-seite-2-0"));
        QCOMPARE(Fenster::text(teil("kkva-weiter")), QString("Verstanden, weiter"));
        QVERIFY(Fenster::klicken(teil("kkva-zurueck")));
        QVERIFY(seite("kkva-seite-1-0"));
        QCOMPARE(teil<Fortschrittsbalken>("kkva-fortschritt")->wert(), 1.0 / 7);
        QVERIFY(!Fenster::sichtbar(teil("kkva-zurueck")));
        // Answered and confirmed before: on without a request.
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(QTest::qWaitFor([this] { return seite("kkva-seite-2-0"); }, echteGrenzeMs));
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(QTest::qWaitFor([this] { return seite("kkva-seite-3-0"); }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern").size(), 0);
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf->abwarten());
    }

    void schliessenOhneAenderung()
    {
        auto lauf = oeffnen();
        screen()->_fehler("Etwas ging schief.");
        QCOMPARE(meldung(), QString("Etwas ging schief."));
        QCOMPARE(meldungsSchluessel(), QString("kkva-fehler"));
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::nullopt);
        QCOMPARE(m_nav->current(), m_start);
        // At once (the error bar removed), without a request.
        QCOMPARE(meldung(), kGespeichert);
        QCOMPARE(meldungsSchluessel(), QString("kkva-gespeichert-hinweis"));
        QCOMPARE(m_u->server().anfragenAn(kPfad).size(), 0);
        m_u->uhr().vorspulen(4500);
        QVERIFY(QTest::qWaitFor([this] { return meldung().isEmpty(); }, echteGrenzeMs));
    }

    void zurueckTasteIstSchliessen()
    {
        auto lauf = oeffnen();
        QTest::keyClick(screen(), Qt::Key_Escape);
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::nullopt);
        QCOMPARE(meldung(), kGespeichert);
    }

    void schliessenNachDerAntwort_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("saved") << QByteArray(R"({"success":true})") << kGespeichert;
        QTest::newRow("failed") << QByteArray(R"({"success":false})")
                                << QString("Deine letzte Änderung konnte nicht gespeichert werden. Bitte schau sie "
                                           "beim nächsten Mal noch einmal an.");
    }
    void schliessenNachDerAntwort()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        auto lauf = oeffnen();
        screen()->steuerung().telefonGetippt("030 77");
        m_halten = true;
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(m_nav->current(), m_start);
        // The typing timer was cancelled; the save at closing is on its way.
        QVERIFY(bisWahr([this] { return m_gehalten.size() == 1; }));
        QCOMPARE(this->meldung(), QString());
        m_halten = false;
        loslassen(antwort);
        QVERIFY(QTest::qWaitFor([&] { return this->meldung() == meldung; }, echteGrenzeMs));
        QCOMPARE(aktionen("speichern").size(), 1);
        QCOMPARE(aktionen("speichern")[0]["telefon"], Json("030 77"));
    }

    void nichtGespeichertZeile()
    {
        m_speichernAntwort = R"({"success":false})";
        auto lauf = oeffnen();
        screen()->steuerung().waehle([](KkAntworten& w) { w.nurLebzeit = true; });
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("kkva-nicht-gespeichert")); }, echteGrenzeMs));
        QCOMPARE(Fenster::text(teil("kkva-nicht-gespeichert")),
                 QString("Noch nicht gespeichert. Deine Auswahl bleibt; die App versucht es beim nächsten Antippen noch einmal."));
        QVERIFY(teil("kkva-weiter")->isEnabled());
        // The main button tries again and stays on the page with its own line.
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(QTest::qWaitFor([this] { return aktionen("speichern").size() == 2 && !screen()->steuerung().beschaeftigt(); },
                                echteGrenzeMs));
        QCOMPARE(Fenster::text(teil("kkva-nicht-gespeichert")),
                 QString("Das hat nicht geklappt. Bitte versuch es gleich noch einmal."));
        QVERIFY(seite("kkva-seite-4-4"));
        m_speichernAntwort = R"({"success":true})";
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(QTest::qWaitFor([this] { return seite("kkva-seite-5-0"); }, echteGrenzeMs));
        QVERIFY(!Fenster::sichtbar(teil("kkva-nicht-gespeichert")));
        QCOMPARE(Fenster::text(teil("kkva-erstellen")), QString("Stimmt so — Formular erstellen"));
        QVERIFY(teil("kkva-erstellen")->isEnabled());
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf->abwarten());
    }

    void beschaeftigt()
    {
        auto lauf = oeffnen();
        screen()->steuerung().gehe(KkSchritt::postUndDauer, 3);
        screen()->steuerung().telefonGetippt("1");
        m_halten = true;
        QVERIFY(Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(bisWahr([this] { return m_gehalten.size() == 1; }));
        QVERIFY(!teil("kkva-weiter")->isEnabled());
        QCOMPARE(Fenster::text(teil("kkva-weiter")), QString());
        QVERIFY(!teil("kkva-schliessen")->isEnabled());
        QVERIFY(!teil("kkva-ablehnen")->isEnabled());
        QVERIFY(!teil("kkva-zurueck")->isEnabled());
        m_halten = false;
        loslassen(R"({"success":true})");
        QVERIFY(QTest::qWaitFor([this] { return seite("kkva-seite-4-4"); }, echteGrenzeMs));
        QVERIFY(teil("kkva-schliessen")->isEnabled());
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf->abwarten());
    }

    void ablehnen()
    {
        auto lauf = oeffnen();
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<KkVollmachtAblehnenDialog*>(m_nav->current()); },
                                echteGrenzeMs));
        // Changed their mind: the wizard stays.
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-abbrechen")));
        QVERIFY(QTest::qWaitFor([this] { return screen() != nullptr; }, echteGrenzeMs));
        QVERIFY(!lauf->fertig());
        // Typed just before declining: never saved.
        screen()->steuerung().korrekturGetippt("noch schnell");
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<KkVollmachtAblehnenDialog*>(m_nav->current()); },
                                echteGrenzeMs));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), false);
        QCOMPARE(meldung(), QString("Du hast die Anfrage abgelehnt. Deine Antworten sind gelöscht."));
        m_u->uhr().vorspulen(2000);
        QCoreApplication::processEvents();
        QCOMPARE(aktionen("ablehnen").size(), 1);
        QCOMPARE(aktionen("speichern").size(), 0);
    }

    void wiederaufnahme_data()
    {
        QTest::addColumn<QByteArray>("anfrage");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<double>("fortschritt");
        QTest::addColumn<bool>("zurueck");
        QTest::newRow("new") << QByteArray(R"({"id":9,"status":"offen"})") << "kkva-seite-1-0" << "kkva-weiter"
                             << 1.0 / 7 << false;
        QTest::newRow("gelesen, German") << QByteArray(R"({"id":9,"status":"gelesen","sprache":"de"})")
                                         << "kkva-seite-8-0" << "kkva-unterschreiben" << 1.0 << false;
        QTest::newRow("gelesen, Turkish") << QByteArray(R"({"id":9,"status":"gelesen","sprache":"tr"})")
                                          << "kkva-seite-7-0" << "kkva-weiter" << 7.0 / 8 << false;
        QTest::newRow("ausgefuellt") << QByteArray(R"({"id":9,"status":"ausgefuellt"})") << "kkva-seite-6-0"
                                     << "kkva-gelesen" << 6.0 / 7 << false;
    }
    void wiederaufnahme()
    {
        QFETCH(QByteArray, anfrage);
        QFETCH(QString, seite);
        QFETCH(QString, knopf);
        QFETCH(double, fortschritt);
        QFETCH(bool, zurueck);
        auto lauf = oeffnen(anfrage);
        QVERIFY(this->seite(seite));
        QVERIFY(teil(knopf));
        QCOMPARE(teil<Fortschrittsbalken>("kkva-fortschritt")->wert(), fortschritt);
        QCOMPARE(Fenster::sichtbar(teil("kkva-zurueck")), zurueck);
        QVERIFY(!teil("kkva-schritt") || QString(QTest::currentDataTag()) == "new");
        if (QString(QTest::currentDataTag()) == "gelesen, Turkish") {
            // The German-form notice goes on without a request.
            QVERIFY(Fenster::klicken(teil("kkva-weiter")));
            QVERIFY(this->seite("kkva-seite-8-0"));
            QVERIFY(teil("kkva-unterschreiben")->isEnabled());
            QCOMPARE(m_u->server().anfragenAn(kPfad).size(), 0);
        }
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf->abwarten());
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
        themaSetzen(dunkel);
        m_speichernAntwort = R"({"success":false})";
        m_fenster->resize(600, 800);
        auto lauf = oeffnen();
        screen()->steuerung().gehe(KkSchritt::postUndDauer, 3);
        screen()->steuerung().waehle([](KkAntworten& w) { w.ende = KkEnde::widerruf; });
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("kkva-nicht-gespeichert")); }, echteGrenzeMs));
        QVERIFY(bildSpeichern(m_fenster.get(), dunkel ? "kkva-wizard-dunkel.png" : "kkva-wizard-hell.png"));
        // The bars' texts at 4.5:1 at least, measured in the picture: the title and the decline
        // pill on the top bar (dark; the light set's app bar is the colour set's white on its
        // middle blue), the main and the back button in the bottom bar.
        const QImage bild = m_fenster->grab().toImage();
        for (const auto& [name, rand] : {std::pair{"kkva-titel", 0}, std::pair{"kkva-ablehnen", 5},
                                         std::pair{"kkva-weiter", 8}, std::pair{"kkva-zurueck", 8}}) {
            if (!dunkel && QLatin1String(name) != QLatin1String("kkva-weiter")
                && QLatin1String(name) != QLatin1String("kkva-zurueck"))
                continue;
            QWidget* w = teil(QLatin1String(name));
            QVERIFY2(w && Fenster::sichtbar(w), name);
            const BildKontrast k = bildKontrast(bild, m_fenster.get(), w, rand);
            QVERIFY2(k.verhaeltnis >= 4.5, qPrintable(QLatin1String(name) + QStringLiteral(": ") + k.beschreibung()));
        }
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(lauf->abwarten());
        // The unsaved change goes out once more after the page has gone.
        QVERIFY(QTest::qWaitFor([this] { return !meldung().isEmpty(); }, echteGrenzeMs));
        QVERIFY(bildSpeichern(m_fenster.get(), dunkel ? "kkva-wizard-zu-dunkel.png" : "kkva-wizard-zu-hell.png"));
    }
};

QTEST_MAIN(TestKkVollmachtAnfrageScreen)
#include "test_kkvollmachtanfragescreen.moc"
