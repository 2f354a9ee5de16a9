#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/wizard/WizardStufe1dScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardService.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "utils/Json.h"
#include "widgets/wizard/WizardFormTeile.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString basisWizardstufe1d = QStringLiteral("/api/public/wizard/");
const QString listenPfad = QStringLiteral("/api/member/staatsangehoerigkeiten_list.php");

const QByteArray demoListe = R"({"success":true,"data":[
 {"bezeichnung":"polnisch","kontinent":"Europa"},{"bezeichnung":"syrisch","kontinent":"Asien"},
 {"bezeichnung":"deutsch","kontinent":"Europa"},{"bezeichnung":"ukrainisch","kontinent":"Europa"},
 {"bezeichnung":"italienisch","kontinent":"Europa"},{"bezeichnung":"eritreisch","kontinent":"Afrika"},
 {"bezeichnung":"staatenlos","kontinent":null}]})";

} // namespace

// Step 1d against the local server: the citizenship list, the residence
// control by citizenship, the adjustment on every change, and what is saved.
class TestWizardStufe1d : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_dienst;
    // The wizard the shown step saves through.
    std::unique_ptr<WizardSteuerung> m_steuerung;
    std::unique_ptr<Navigator> m_nav;
    int m_weiter = 0;

    TestServer& server() { return m_env->server(); }
    int speicherungen() const { return m_env->server().anfragenAn(basisWizardstufe1d + "save_step.php").size(); }
    Json gespeichert(int n = 0)
    {
        const Json body =
            json::parsen(server().anfragenAn(basisWizardstufe1d + "save_step.php").value(n).body).value_or(Json());
        const Json* d = json::feld(body, "data");
        return d ? *d : Json();
    }
    void liste(const QByteArray& body, int status = 200)
    {
        server().antworte("GET", listenPfad, TestServer::Antwort::json(body, status));
    }
    WizardStufe1dScreen* zeigen(const QVariantMap& data)
    {
        m_weiter = 0;
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 900);
        auto* s = new WizardStufe1dScreen(
            data, [this] { ++m_weiter; }, [] {});
        m_steuerung = std::make_unique<WizardSteuerung>(*m_dienst);
        s->setSteuerung(m_steuerung.get());
        m_nav->setRoot(s);
        m_nav->show();
        (void)QTest::qWaitForWindowExposed(m_nav.get());
        return s;
    }
    static QComboBox* box(QWidget* s, const char* key) { return s->findChild<QComboBox*>(QLatin1String(key)); }
    // Opens the drop-down and clicks the item with that text, as a member would.
    static bool waehlen(QComboBox* b, const QString& text)
    {
        const int i = b ? b->findText(text) : -1;
        if (i < 0)
            return false;
        b->showPopup();
        QAbstractItemView* v = b->view();
        if (!QTest::qWaitForWindowExposed(v->window()))
            return false;
        v->scrollTo(v->model()->index(i, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
        return QTest::qWaitFor([&] { return !v->isVisible(); }) && b->currentIndex() == i;
    }
    static QStringList texte(QComboBox* b)
    {
        QStringList t;
        for (int i = 0; b && i < b->count(); ++i)
            t << b->itemText(i);
        return t;
    }
    static TextFeld* feld(QWidget* s, const QString& key)
    {
        for (TextFeld* f : s->findChildren<TextFeld*>())
            if (f->objectName() == key)
                return f;
        return nullptr;
    }
    QString snackText() const
    {
        SnackBarHost* h = SnackBarHost::von(m_nav.get());
        return h ? h->aktuellerText() : QString();
    }
    static bool weiter(QWidget* s) { return Fenster::klicken(s->findChild<QWidget*>("wizard-weiter")); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        Animation::setAktiv(false);
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        Dienste::setze<ApiService>(std::shared_ptr<ApiService>(&m_env->api(), [](ApiService*) {}));
        m_dienst = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_env->geraete());
        Dienste::setze<WizardService>(m_dienst);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), id16()));
        server().antworte("POST", basisWizardstufe1d + "save_step.php",
                          TestServer::Antwort::json(R"({"success":true})"));
        themaSetzen(false);
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dienste::setze<WizardService>(nullptr);
        Dienste::setze<ApiService>(nullptr);
        m_dienst.reset();
        m_env.reset();
    }
    static QString id16() { return QStringLiteral("abcdefghijklmnop"); }

    // Nothing stored: "deutsch" as free text with the German choice on "deutsch"; once the list is
    // there, the grouped drop-down with unselectable upper-case headings on "deutsch"; German app: the language's name, "Deutsch".
    void ohneAngaben()
    {
        liste(demoListe);
        auto* s = zeigen({});
        QCOMPARE(feld(s, "stufe1d-staat")->text(), QStringLiteral("deutsch"));
        QCOMPARE(s->aufenthaltArt(), QStringLiteral("deutsch"));
        QCOMPARE(box(s, "stufe1d-aufenthalt")->currentData().toString(), QStringLiteral("deutsch"));
        QCOMPARE(texte(box(s, "stufe1d-aufenthalt")),
                 (QStringList{QString::fromUtf8("Kein Aufenthaltstitel erforderlich — Deutscher Staatsangehöriger."),
                              QStringLiteral("Doppelte Staatsbürgerschaft (deutsch und eine weitere)")}));
        QCOMPARE(feld(s, "stufe1d-muttersprache")->text(), QStringLiteral("Deutsch"));
        QTRY_VERIFY(s->mitListe());
        QComboBox* staat = box(s, "stufe1d-staat-auswahl");
        QVERIFY(Fenster::sichtbar(staat));
        QVERIFY(!Fenster::sichtbar(feld(s, "stufe1d-staat")));
        QCOMPARE(texte(staat), (QStringList{"EUROPA", "deutsch", "polnisch", "ukrainisch", "italienisch", "ASIEN",
                                            "syrisch", "AFRIKA", "eritreisch", "SONSTIGE", "staatenlos"}));
        const auto* modell = qobject_cast<QStandardItemModel*>(staat->model());
        for (int i : {0, 5, 7, 9})
            QCOMPARE(modell->item(i)->flags(), Qt::NoItemFlags);
        QVERIFY(modell->item(1)->isSelectable());
        QCOMPARE(staat->currentText(), QStringLiteral("deutsch"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(m_weiter, 1);
        QCOMPARE(json::schreiben(gespeichert()),
                 QByteArray(
                     R"({"staatsangehoerigkeit":"deutsch","aufenthaltsstatus":"deutsch","muttersprache":"Deutsch"})"));
    }

    // Third country with "duldung" -> German sets "deutsch"; back to a third country clears it and asks again.
    void wechsel()
    {
        liste(demoListe);
        auto* s = zeigen({{QStringLiteral("staatsangehoerigkeit"), QStringLiteral("syrisch")},
                          {QStringLiteral("aufenthaltsstatus"), QStringLiteral("duldung")},
                          {QStringLiteral("muttersprache"), QStringLiteral("Arabisch")}});
        QTRY_VERIFY(s->mitListe());
        QCOMPARE(s->aufenthaltArt(), QStringLiteral("drittstaat"));
        QCOMPARE(box(s, "stufe1d-aufenthalt")->currentData().toString(), QStringLiteral("duldung"));
        QVERIFY(waehlen(box(s, "stufe1d-staat-auswahl"), QStringLiteral("deutsch")));
        QCOMPARE(s->aufenthalt(), std::optional(QStringLiteral("deutsch")));
        QCOMPARE(box(s, "stufe1d-aufenthalt")->currentData().toString(), QStringLiteral("deutsch"));
        QVERIFY(waehlen(box(s, "stufe1d-staat-auswahl"), QStringLiteral("eritreisch")));
        QCOMPARE(s->aufenthalt(), std::nullopt);
        QCOMPARE(box(s, "stufe1d-aufenthalt")->currentIndex(), -1);
        QVERIFY(weiter(s));
        QCOMPARE(s->findChild<WizardAuswahlFeld*>("stufe1d-staat-feld")->fehler(), QString());
        QCOMPARE(s->findChild<WizardAuswahlFeld*>("stufe1d-aufenthalt-feld")->fehler(),
                 QStringLiteral("Dieses Feld ist erforderlich"));
        QTRY_VERIFY(m_env->ruheAbwarten());
        QCOMPARE(speicherungen(), 0);
        QVERIFY(waehlen(box(s, "stufe1d-aufenthalt"), QStringLiteral("Duldung (§ 60a)")));
        QVERIFY(weiter(s));
        QTRY_COMPARE(m_weiter, 1);
        QCOMPARE(json::schreiben(gespeichert()),
                 QByteArray(R"({"staatsangehoerigkeit":"eritreisch","aufenthaltsstatus":"duldung",)"
                            R"("muttersprache":"Arabisch"})"));
    }

    // From "deutsch" to an EU citizenship: the free-movement box, saved without a choice.
    void euBuerger()
    {
        liste(demoListe);
        auto* s = zeigen({{QStringLiteral("aufenthaltsstatus"), QStringLiteral("doppelt_de")}});
        QTRY_VERIFY(s->mitListe());
        QCOMPARE(box(s, "stufe1d-aufenthalt")->currentData().toString(), QStringLiteral("doppelt_de"));
        QVERIFY(waehlen(box(s, "stufe1d-staat-auswahl"), QStringLiteral("italienisch")));
        auto* frei = s->findChild<WizardHinweisBox*>("stufe1d-aufenthalt-eu");
        QVERIFY(Fenster::sichtbar(frei));
        QVERIFY(!frei->gedimmt());
        QCOMPARE(frei->text(), QString::fromUtf8("EU-/EWR-/CH-Bürger — Freizügigkeit."));
        QVERIFY(!box(s, "stufe1d-aufenthalt"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(m_weiter, 1);
        QCOMPARE(json::text(gespeichert(), "aufenthaltsstatus"), QStringLiteral("eu_eea_freizuegigkeit"));
    }

    // Ukrainian offers "ukraine_24" first; a stored citizenship the list lacks is the last item and selected.
    void ukraineUndUnbekannt()
    {
        liste(demoListe);
        auto* s = zeigen({{QStringLiteral("staatsangehoerigkeit"), QStringLiteral("Ukrainisch")}});
        QTRY_VERIFY(s->mitListe());
        QCOMPARE(s->staatsangehoerigkeit(), QStringLiteral("ukrainisch"));
        QComboBox* a = box(s, "stufe1d-aufenthalt");
        QCOMPARE(a->itemData(0).toString(), QStringLiteral("ukraine_24"));
        QCOMPARE(a->count(), 12);
        QCOMPARE(a->currentIndex(), -1);

        auto* t = zeigen({{QStringLiteral("staatsangehoerigkeit"), QStringLiteral("kanadisch")},
                          {QStringLiteral("aufenthaltsstatus"), QStringLiteral("Blaue Karte EU (§ 18b AufenthG)")}});
        QTRY_VERIFY(t->mitListe());
        QComboBox* staat = box(t, "stufe1d-staat-auswahl");
        QCOMPARE(staat->itemText(staat->count() - 1), QStringLiteral("kanadisch"));
        QCOMPARE(staat->currentIndex(), staat->count() - 1);
        QCOMPARE(box(t, "stufe1d-aufenthalt")->currentData().toString(), QStringLiteral("blaue_karte_eu"));
    }

    // Without a list (a failure, an empty list) the citizenship stays free text with its check.
    void freiText_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << QByteArray(R"({"success":false})") << 500;
        QTest::newRow("empty list") << QByteArray(R"({"success":true,"data":[]})") << 200;
    }
    void freiText()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        liste(antwort, status);
        auto* s = zeigen({{QStringLiteral("staatsangehoerigkeit"), QStringLiteral("deutsch")}});
        QTRY_COMPARE(server().anfragenAn(listenPfad).size(), 1);
        QVERIFY(m_env->ruheAbwarten());
        QVERIFY(!s->mitListe());
        QLineEdit* staat = feld(s, "stufe1d-staat")->zeile();
        QCOMPARE(staat->maxLength(), 100);
        // Typing changes the residence control at once.
        staat->selectAll();
        QVERIFY(Fenster::tippen(staat, QStringLiteral("polnisch")));
        QCOMPARE(s->aufenthaltArt(), QStringLiteral("eu"));
        staat->selectAll();
        QTest::keyClick(staat, Qt::Key_Delete);
        QCOMPARE(s->aufenthaltArt(), QStringLiteral("wartet"));
        auto* wartet = s->findChild<WizardHinweisBox*>("stufe1d-aufenthalt-wartet");
        QVERIFY(Fenster::sichtbar(wartet) && wartet->gedimmt());
        QVERIFY(Fenster::tippen(staat, QStringLiteral("deutsch (seit 2010)")));
        QLineEdit* mutter = feld(s, "stufe1d-muttersprache")->zeile();
        QCOMPARE(mutter->maxLength(), 50);
        mutter->selectAll();
        QVERIFY(Fenster::tippen(mutter, QStringLiteral("d")));
        QVERIFY(weiter(s));
        const QString nur = QStringLiteral("Nur Buchstaben, Leerzeichen, Bindestriche und Apostroph");
        QCOMPARE(feld(s, "stufe1d-staat")->fehler(), nur);
        QCOMPARE(feld(s, "stufe1d-muttersprache")->fehler(), QStringLiteral("Zu kurz (mindestens 2 Zeichen)"));
        mutter->selectAll();
        QVERIFY(Fenster::tippen(mutter, QStringLiteral("Deutsch1")));
        QVERIFY(weiter(s));
        QCOMPARE(feld(s, "stufe1d-muttersprache")->fehler(), nur);
        QVERIFY(m_env->ruheAbwarten());
        QCOMPARE(speicherungen(), 0);
        // Several citizenships are a third country: a residence title is needed.
        staat->selectAll();
        QVERIFY(Fenster::tippen(staat, QStringLiteral("deutsch, polnisch")));
        mutter->selectAll();
        QVERIFY(Fenster::tippen(mutter, QStringLiteral("Polnisch")));
        QCOMPARE(s->aufenthaltArt(), QStringLiteral("drittstaat"));
        QVERIFY(weiter(s));
        QCOMPARE(s->findChild<WizardAuswahlFeld*>("stufe1d-aufenthalt-feld")->fehler(),
                 QStringLiteral("Dieses Feld ist erforderlich"));
        QVERIFY(waehlen(box(s, "stufe1d-aufenthalt"), QStringLiteral("Sonstige (bitte im Chat angeben)")));
        QVERIFY(weiter(s));
        QTRY_COMPARE(m_weiter, 1);
        QCOMPARE(json::schreiben(gespeichert()),
                 QByteArray(R"({"staatsangehoerigkeit":"deutsch, polnisch","aufenthaltsstatus":"sonstige",)"
                            R"("muttersprache":"Polnisch"})"));
    }

    // One save at a time; a failed save keeps the input and shows the bar.
    void speichern()
    {
        liste(demoListe);
        server().antworte("POST", basisWizardstufe1d + "save_step.php",
                          TestServer::Antwort::json(R"({"success":false})", 500));
        auto* s = zeigen({{QStringLiteral("muttersprache"), QStringLiteral("Polnisch")}});
        QTRY_VERIFY(s->mitListe());
        QVERIFY(weiter(s));
        auto zweiter = s->_submit();
        Q_UNUSED(zweiter);
        QTRY_COMPARE(snackText(), AppLocalizations::get().wizardErrSaveFailed());
        QVERIFY(m_env->ruheAbwarten());
        QCOMPARE(speicherungen(), 1);
        QCOMPARE(m_weiter, 0);
        QCOMPARE(feld(s, "stufe1d-muttersprache")->text(), QStringLiteral("Polnisch"));
        QCOMPARE(box(s, "stufe1d-staat-auswahl")->currentText(), QStringLiteral("deutsch"));
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        const QString t = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        liste(demoListe);
        auto* s = zeigen({{QStringLiteral("staatsangehoerigkeit"), QStringLiteral("syrisch")}});
        QTRY_VERIFY(s->mitListe());
        QVERIFY(weiter(s));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1d-drittstaat-%1.png").arg(t)));
        QVERIFY(waehlen(box(s, "stufe1d-staat-auswahl"), QStringLiteral("polnisch")));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1d-eu-%1.png").arg(t)));
        themaSetzen(false);
    }
};

QTEST_MAIN(TestWizardStufe1d)
#include "test_wizardstufe1d.moc"
