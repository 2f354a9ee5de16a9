#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeDatumswahl.h"
#include "FakeZwischenablage.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "Zeilenstellen.h"
#include "l10n/AppLocalizations.h"
#include "screens/WizardScreen.h"
#include "screens/wizard/WizardDocumentAcceptScreen.h"
#include "screens/wizard/WizardStufe1eScreen.h"
#include "screens/wizard/WizardStufe1fScreen.h"
#include "screens/wizard/WizardStufe2Screen.h"
#include "screens/wizard/WizardStufe3Screen.h"
#include "screens/wizard/WizardStufe4Screen.h"
#include "screens/wizard/WizardStufe5Screen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardService.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "utils/Json.h"
#include "services/account/MitgliedFelder.h"
#include "utils/VereinsKonstanten.h"
#include "widgets/Tastflaeche.h"
#include "widgets/wizard/WizardFormTeile.h"
#include "widgets/wizard/WizardKarten.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <norvana/BuildSettings.h>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString basisWizardstufen = QStringLiteral("/api/public/wizard/");
const QString id16Wizardstufen = QStringLiteral("abcdefghijklmnop");
const QString adresse = QStringLiteral("https://norvana.example/satzung");

QVariantMap adresseGut()
{
    return {{QStringLiteral("strasse"), QStringLiteral("Straße des 17. Juni")},
            {QStringLiteral("hausnummer"), QStringLiteral("12")},
            {QStringLiteral("plz"), QStringLiteral("10115")},
            {QStringLiteral("ort"), QStringLiteral("Berlin")},
            {QStringLiteral("land"), QStringLiteral("Deutschland")}};
}

} // namespace

// Steps 1e to 5 and the document steps on their own, against the local
// server: what each step shows, checks and sends, and what it hands on.
class TestWizardStufen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_dienst;
    std::shared_ptr<FakeDatumswahl> m_datum;
    std::shared_ptr<FakeAdressOeffner> m_oeffner;
    std::shared_ptr<FakeZwischenablage> m_ablage;
    // The wizard the shown step saves through.
    std::unique_ptr<WizardSteuerung> m_steuerung;
    std::unique_ptr<Navigator> m_nav;

    TestServer& server() { return m_env->server(); }
    int anfragen() const { return m_env->server().anfragenAn(basisWizardstufen + "save_step.php").size(); }
    QByteArray gespeichert(int n = 0)
    {
        const Json body =
            json::parsen(server().anfragenAn(basisWizardstufen + "save_step.php").value(n).body).value_or(Json());
        const Json* d = json::feld(body, "data");
        return d ? json::schreiben(*d) : QByteArray();
    }
    QString schritt(int n = 0)
    {
        const Json body =
            json::parsen(server().anfragenAn(basisWizardstufen + "save_step.php").value(n).body).value_or(Json());
        return json::text(body, "step").value_or(QString());
    }
    template <typename T>
    T* zeigen(T* seite)
    {
        if (auto* form = qobject_cast<WizardFormSeite*>(seite)) {
            m_steuerung = std::make_unique<WizardSteuerung>(*m_dienst);
            form->setSteuerung(m_steuerung.get());
        }
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 900);
        m_nav->setRoot(seite);
        m_nav->show();
        (void)QTest::qWaitForWindowExposed(m_nav.get());
        return seite;
    }
    static bool tippen(QWidget* seite, const QString& key)
    {
        QWidget* w = seite->findChild<QWidget*>(key);
        if (auto* flaeche = seite->findChild<QScrollArea*>(QStringLiteral("wizard-inhalt")); flaeche && w)
            flaeche->ensureWidgetVisible(w);
        return Fenster::klicken(w);
    }
    static bool weiter(QWidget* seite) { return Fenster::klicken(seite->findChild<QWidget*>("wizard-weiter")); }
    static bool weiterFrei(QWidget* seite) { return seite->findChild<QWidget*>("wizard-weiter")->isEnabled(); }
    static TextFeld* feld(QWidget* seite, const QString& key)
    {
        for (TextFeld* f : seite->findChildren<TextFeld*>())
            if (f->objectName() == key)
                return f;
        return nullptr;
    }
    static bool ersetzen(QWidget* seite, const QString& key, const QString& text)
    {
        QLineEdit* e = feld(seite, key)->zeile();
        e->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Delete);
            return e->text().isEmpty();
        }
        return Fenster::tippen(e, text);
    }
    QString snackText() const
    {
        SnackBarHost* h = SnackBarHost::von(m_nav.get());
        return h ? h->aktuellerText() : QString();
    }
    bool ruhig() { return m_env->ruheAbwarten(); }
    void heute(QDate tag) { m_env->uhr().setzeZeit(QDateTime(tag, QTime(10, 3, 27, 512))); }
    static QString vereinsDomain() { return QString::fromUtf8(build::mailDomain); }
    // The draft reports a member number, as the server does once it gave one.
    bool mitgliedsnummer(const QString& nummer)
    {
        server().antworte("POST", basisWizardstufen + "get_state.php",
                          TestServer::Antwort::json(QStringLiteral(R"({"success":true,"current_step":"stufe1f",)"
                                                                   R"("mitgliedernummer":"%1","data":{}})")
                                                        .arg(nummer)
                                                        .toUtf8()));
        const auto entwurf = abwarten(m_dienst->getState());
        return entwurf && m_dienst->mitgliedernummer() == nummer;
    }
    static QWidget* kind(QWidget* seite, const QString& key) { return seite->findChild<QWidget*>(key); }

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
        m_dienst = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_env->geraete());
        Dienste::setze<WizardService>(m_dienst);
        auto sprache = std::make_shared<LanguageService>();
        Dienste::setze<LanguageService>(sprache);
        m_datum = std::make_shared<FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        m_oeffner = std::make_shared<FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(m_oeffner);
        m_ablage = std::make_shared<FakeZwischenablage>();
        Plattform::setze<Zwischenablage>(m_ablage);
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), id16Wizardstufen));
        server().antworte("POST", basisWizardstufen + "save_step.php",
                          TestServer::Antwort::json(R"({"success":true})"));
        themaSetzen(false);
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dienste::setze<WizardService>(nullptr);
        m_dienst.reset();
        m_env.reset();
    }

    // Each field's rule, one case at a time, with the others valid.
    void adressePruefen_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        const QString haus = QString::fromUtf8("Ungültige Hausnummer (z.B. 12, 12a, 12/3)");
        const QString plz = QString::fromUtf8("Ungültige PLZ (nur Ziffern)");
        const QString nurBuchstaben = QStringLiteral("Nur Buchstaben, Leerzeichen, Bindestriche und Apostroph");
        for (const char* h : {"12", "12a", "12/3", "12-14b"})
            QTest::addRow("haus %s", h) << "hausnummer" << QString::fromLatin1(h) << QString();
        for (const char* h : {"12 a", "a12", "1/2/3"})
            QTest::addRow("haus %s", h) << "hausnummer" << QString::fromLatin1(h) << haus;
        QTest::newRow("haus leer") << "hausnummer"
                                   << ""
                                   << "Dieses Feld ist erforderlich";
        for (const char* p : {"1010", "10115"})
            QTest::addRow("plz %s", p) << "plz" << QString::fromLatin1(p) << QString();
        for (const char* p : {"123", "12 345"})
            QTest::addRow("plz %s", p) << "plz" << QString::fromLatin1(p) << plz;
        QTest::newRow("strasse komma") << "strasse"
                                       << "Hauptstr., 5" << QString::fromUtf8("Ungültiger Straßenname");
        QTest::newRow("strasse ziffern") << "strasse"
                                         << "Straße 101" << QString();
        QTest::newRow("strasse kurz") << "strasse"
                                      << "A"
                                      << "Zu kurz (mindestens 2 Zeichen)";
        QTest::newRow("ort ziffern") << "ort"
                                     << "Berlin 2" << nurBuchstaben;
        QTest::newRow("ort klammern") << "ort"
                                      << "Frankfurt (Oder)" << QString();
        QTest::newRow("land leer") << "land"
                                   << ""
                                   << "Dieses Feld ist erforderlich";
    }
    void adressePruefen()
    {
        QFETCH(QString, key);
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1eScreen(adresseGut(), [&] { ++weiterGerufen; }, {}));
        QVERIFY(ersetzen(s, QStringLiteral("stufe1e-") + key, eingabe));
        // Only checked on next, not while typing.
        QCOMPARE(feld(s, QStringLiteral("stufe1e-") + key)->fehler(), QString());
        QVERIFY(weiter(s));
        QCOMPARE(feld(s, QStringLiteral("stufe1e-") + key)->fehler(), meldung);
        if (!meldung.isEmpty()) {
            QVERIFY(ruhig());
            QCOMPARE(anfragen(), 0);
            QCOMPARE(weiterGerufen, 0);
            return;
        }
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(schritt(), QStringLiteral("1e"));
    }

    // Arabic: the postcode field is wide enough to show its label whole, and the German
    // abbreviation in it reads left to right.
    void adresseArabisch()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        auto* s = zeigen(new WizardStufe1eScreen(adresseGut(), [] {}, {}));
        TextFeld* plz = feld(s, QStringLiteral("stufe1e-plz"));
        const bool bild = plz && Fenster::bild(m_nav.get(), QStringLiteral("wizard-adresse-ar"));
        const QString label = plz ? plz->label() : QString();
        const int breite = plz ? plz->width() : 0;
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(bild);
        QVERIFY(label.contains(QStringLiteral("الرمز البريدي")));
        const QFontMetricsF fm(Typo::schrift(TextStil::bodyLarge()));
        QCOMPARE(fm.elidedText(label, Qt::ElideRight, breite - 16 - 8), label);
        QVERIFY(test::liestVonLinks(test::stellenRechtsNachLinks(label), label, QStringLiteral("PLZ")));
    }

    // The five keys trimmed; "Deutschland" only where "land" is missing or null.
    void adresseSenden()
    {
        QVariantMap d = adresseGut();
        d.remove(QStringLiteral("land"));
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1eScreen(d, [&] { ++weiterGerufen; }, {}));
        QCOMPARE(feld(s, "stufe1e-land")->text(), QStringLiteral("Deutschland"));
        QCOMPARE(feld(s, "stufe1e-strasse")->zeile()->maxLength(), 255);
        QCOMPARE(feld(s, "stufe1e-hausnummer")->zeile()->maxLength(), 20);
        QCOMPARE(feld(s, "stufe1e-plz")->zeile()->maxLength(), 10);
        QVERIFY(ersetzen(s, "stufe1e-ort", " Berlin "));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(gespeichert(), QByteArray(R"({"strasse":"Straße des 17. Juni","hausnummer":"12","plz":"10115",)"
                                           R"("ort":"Berlin","land":"Deutschland"})"));

        d.insert(QStringLiteral("land"), QVariant::fromValue(nullptr));
        s = zeigen(new WizardStufe1eScreen(d, {}, {}));
        QCOMPARE(feld(s, "stufe1e-land")->text(), QStringLiteral("Deutschland"));
        d.insert(QStringLiteral("land"), QString());
        s = zeigen(new WizardStufe1eScreen(d, {}, {}));
        QCOMPARE(feld(s, "stufe1e-land")->text(), QString());
        QVERIFY(weiter(s));
        QCOMPARE(feld(s, "stufe1e-land")->fehler(), QStringLiteral("Dieses Feld ist erforderlich"));
    }

    // Two cards; a foreign stored type is dropped; nothing chosen gives the required bar.
    void mitgliedsart()
    {
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe2Screen({{QStringLiteral("mitgliedsart"), QStringLiteral("ehrenmitglied")}},
                                                [&] { ++weiterGerufen; }, {}));
        QCOMPARE(s->gewaehlt(), std::nullopt);
        QCOMPARE(s->findChild<WizardOptionKarte*>("stufe2-ordentlich")->titel(),
                 QStringLiteral("Ordentliches Mitglied"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Mitgliedsart: Dieses Feld ist erforderlich"));
        QVERIFY(ruhig());
        QCOMPARE(anfragen(), 0);
        QVERIFY(tippen(s, "stufe2-ordentlich"));
        QVERIFY(tippen(s, "stufe2-foerdermitglied"));
        QVERIFY(!s->findChild<WizardOptionKarte*>("stufe2-ordentlich")->gewaehlt());
        QVERIFY(s->findChild<WizardOptionKarte*>("stufe2-foerdermitglied")->gewaehlt());
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(schritt(), QStringLiteral("2"));
        QCOMPARE(gespeichert(), QByteArray(R"({"mitgliedsart":"foerdermitglied"})"));
    }

    // A minor has no choice; an adult with a stored "minderjaehrig" must choose; the boxes follow the choice.
    void finanzen()
    {
        int weiterGerufen = 0;
        // The fake clock stands at 2 March 2026.
        auto* s = zeigen(new WizardStufe3Screen({{QStringLiteral("geburtsdatum"), QStringLiteral("2010-05-01")}},
                                                [&] { ++weiterGerufen; }, {}));
        QVERIFY(s->minderjaehrig());
        QVERIFY(!s->findChild<WizardOptionKarte*>("stufe3-nein"));
        QCOMPARE(s->findChild<WizardFarbBox*>("stufe3-minderjaehrig")->text(),
                 QStringLiteral("Unter 18 — beitragsfrei"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(gespeichert(), QByteArray(R"({"finanzielle_situation":"minderjaehrig"})"));

        s = zeigen(new WizardStufe3Screen({{QStringLiteral("geburtsdatum"), QStringLiteral("1990-05-01")},
                                           {QStringLiteral("finanzielle_situation"), QStringLiteral("minderjaehrig")},
                                           {QStringLiteral("mitgliedsart"), QStringLiteral("foerdermitglied")}},
                                          [&] { ++weiterGerufen; }, {}));
        QVERIFY(!s->minderjaehrig());
        QCOMPARE(s->gewaehlt(), std::nullopt);
        QCOMPARE(s->hinweisIdentitaet(), QStringLiteral("empty"));
        QVERIFY(!s->hinweis());
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Finanzielle Situation: Dieses Feld ist erforderlich"));
        QStringList keys;
        for (WizardOptionKarte* k : s->findChildren<WizardOptionKarte*>())
            keys << k->wert();
        QCOMPARE(keys, WizardStufe3Screen::optionen());
        QVERIFY(tippen(s, "stufe3-rente"));
        QCOMPARE(s->hinweisIdentitaet(), QStringLiteral("ermaessigung_rente"));
        QCOMPARE(s->hinweis()->titel(), QString::fromUtf8("Ermäßigung beantragt"));
        QVERIFY(s->hinweis()->text().contains(QStringLiteral("Rentenbescheid")));
        QVERIFY(tippen(s, "stufe3-buergergeld"));
        QCOMPARE(s->hinweisIdentitaet(), QStringLiteral("ermaessigung_buergergeld"));
        // A supporting member sees the regular fee as well.
        QVERIFY(tippen(s, "stufe3-nein"));
        QCOMPARE(s->hinweisIdentitaet(), QStringLiteral("regularFee"));
        QCOMPARE(s->hinweis()->titel(), QString::fromUtf8("Beitrag: 25 € / Monat"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 2);
        QCOMPARE(gespeichert(1), QByteArray(R"({"finanzielle_situation":"nein"})"));
    }

    void zahlungstag_data()
    {
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<int>("tag");
        QTest::newRow("text 15") << QVariant(QStringLiteral("15")) << 15;
        QTest::newRow("zahl 28") << QVariant(qint64(28)) << 28;
        QTest::newRow("31") << QVariant(QStringLiteral("31")) << 0;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << 0;
        QTest::newRow("x") << QVariant(QStringLiteral("x")) << 0;
        QTest::newRow("1.5") << QVariant(1.5) << 0;
    }
    void zahlungstag()
    {
        QFETCH(QVariant, gespeichert);
        QFETCH(int, tag);
        auto* s = zeigen(new WizardStufe4Screen({{QStringLiteral("zahlungstag"), gespeichert}}, {}, {}));
        auto* box = s->findChild<QComboBox*>("stufe4-tag");
        auto* erinnerung = s->findChild<QLabel*>("stufe4-erinnerung");
        QCOMPARE(s->tag().value_or(0), tag);
        QCOMPARE(box->currentIndex(), tag - 1);
        QCOMPARE(box->count(), 28);
        QCOMPARE(erinnerung->isVisible(), tag > 0);
        if (tag)
            QCOMPARE(erinnerung->text(), AppLocalizations::get().wizardStufe4DayReminder(tag));
        else
            QCOMPARE(box->placeholderText(), QStringLiteral("Wähle einen Tag zwischen 1 und 28"));
        QVERIFY(s->findChild<WizardFarbBox*>("stufe4-warnung")->isVisible());
    }

    // The day list opens inside the window, from a field low on the page and with any day chosen.
    void tagListeImFenster_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("hoehe");
        QTest::newRow("no day") << -1 << 560;
        QTest::newRow("day 1") << 0 << 560;
        QTest::newRow("day 28") << 27 << 560;
        QTest::newRow("day 14, low window") << 13 << 420;
    }
    void tagListeImFenster()
    {
        QFETCH(int, index);
        QFETCH(int, hoehe);
        auto* s = zeigen(new WizardStufe4Screen({}, {}, {}));
        m_nav->resize(420, hoehe);
        auto* box = s->findChild<QComboBox*>("stufe4-tag");
        s->findChild<QScrollArea*>(QStringLiteral("wizard-inhalt"))->ensureWidgetVisible(box);
        box->setCurrentIndex(index);
        box->showPopup();
        QWidget* liste = box->view()->window();
        QTRY_VERIFY(liste->isVisible());
        const QRect fenster(m_nav->mapToGlobal(QPoint(0, 0)), m_nav->size());
        const QRect g = liste->geometry();
        QVERIFY2(fenster.contains(g), qPrintable(QStringLiteral("list %1,%2 %3x%4 outside window %5,%6 %7x%8")
                                                     .arg(g.x())
                                                     .arg(g.y())
                                                     .arg(g.width())
                                                     .arg(g.height())
                                                     .arg(fenster.x())
                                                     .arg(fenster.y())
                                                     .arg(fenster.width())
                                                     .arg(fenster.height())));
        if (index >= 0) {
            const QRect zeile = box->view()->visualRect(box->model()->index(index, 0));
            QVERIFY(box->view()->viewport()->rect().contains(zeile.center()));
        }
        // The list keeps clear of the window's edges and its last day can be scrolled to
        // with a scroll bar and seen whole.
        QVERIFY(g.top() >= fenster.top() + 16 && g.bottom() <= fenster.bottom() - 16);
        if (liste->height() < box->view()->sizeHintForRow(0) * box->count())
            QVERIFY(box->view()->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
        const QModelIndex letzter = box->model()->index(box->count() - 1, 0);
        box->view()->scrollTo(letzter);
        const QRect zeile28 = box->view()->visualRect(letzter);
        QVERIFY(zeile28.top() >= 0 && zeile28.bottom() <= box->view()->viewport()->rect().bottom());
        const QPoint obenImFenster = box->view()->viewport()->mapTo(liste, zeile28.topLeft());
        QVERIFY(obenImFenster.y() >= 0 && obenImFenster.y() + zeile28.height() <= liste->height());
        box->hidePopup();
    }

    // A method without a day or a day without a method sends nothing; the day travels as a number.
    void zahlung()
    {
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe4Screen(
            {{QStringLiteral("zahlungsmethode"), QStringLiteral("sepa_lastschrift")}}, [&] { ++weiterGerufen; }, {}));
        QCOMPARE(s->methode(), std::nullopt);
        QVERIFY(tippen(s, "stufe4-dauerauftrag"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Zahlungstag: Dieses Feld ist erforderlich"));
        SnackBarHost::von(m_nav.get())->alleEntfernen();
        s = zeigen(new WizardStufe4Screen({{QStringLiteral("zahlungstag"), 3}}, [&] { ++weiterGerufen; }, {}));
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Zahlung: Dieses Feld ist erforderlich"));
        QVERIFY(ruhig());
        QCOMPARE(anfragen(), 0);
        QVERIFY(tippen(s, "stufe4-ueberweisung"));
        auto* box = s->findChild<QComboBox*>("stufe4-tag");
        box->setCurrentIndex(14);
        emit box->activated(14);
        QCOMPARE(s->findChild<QLabel*>("stufe4-erinnerung")->text(),
                 QStringLiteral("Der Beitrag wird am 15. jedes Monats abgebucht."));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(schritt(), QStringLiteral("4"));
        QCOMPARE(gespeichert(), QByteArray(R"({"zahlungsmethode":"ueberweisung","zahlungstag":15})"));
    }

    void beginnVorschau_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("finanz");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("monate");
        QTest::newRow("gruendung august") << QDate(2025, 8, 20) << "gruendungsdatum"
                                          << ""
                                          << "nein"
                                          << "rueckwirkend" << 1;
        QTest::newRow("gruendung juli") << QDate(2026, 7, 3) << "gruendungsdatum"
                                        << ""
                                        << "nein"
                                        << "rueckwirkend" << 12;
        QTest::newRow("anderes laufender monat") << QDate(2026, 3, 2) << "anderes_datum"
                                                 << "2026-03-01"
                                                 << ""
                                                 << "rueckwirkend" << 1;
        QTest::newRow("anderes spaeter tag") << QDate(2026, 3, 2) << "anderes_datum"
                                             << "2026-03-28"
                                             << ""
                                             << "rueckwirkend" << 1;
        QTest::newRow("anderes spaeter monat") << QDate(2026, 3, 2) << "anderes_datum"
                                               << "2026-05-01"
                                               << ""
                                               << "rueckwirkend" << 0;
        QTest::newRow("anderes ohne datum") << QDate(2026, 3, 2) << "anderes_datum"
                                            << ""
                                            << ""
                                            << "" << 0;
        QTest::newRow("anderes unlesbar") << QDate(2026, 3, 2) << "anderes_datum"
                                          << "01.03.2026"
                                          << ""
                                          << "" << 0;
        QTest::newRow("minderjaehrig") << QDate(2026, 3, 2) << "gruendungsdatum"
                                       << ""
                                       << "minderjaehrig"
                                       << "beitragsfrei" << 0;
        QTest::newRow("buergergeld") << QDate(2026, 3, 2) << "gruendungsdatum"
                                     << ""
                                     << "buergergeld"
                                     << "ermaessigung" << 0;
        QTest::newRow("ab verifizierung") << QDate(2026, 3, 2) << "ab_verifizierung"
                                          << ""
                                          << ""
                                          << "" << 0;
    }
    void beginnVorschau()
    {
        QFETCH(QDate, heute);
        QFETCH(QString, option);
        QFETCH(QString, datum);
        QFETCH(QString, finanz);
        QFETCH(QString, box);
        QFETCH(int, monate);
        this->heute(heute);
        auto* s = zeigen(new WizardStufe5Screen({{QStringLiteral("mitgliedschaftsbeginn_option"), option},
                                                 {QStringLiteral("mitgliedschaftsbeginn_datum"), datum}},
                                                finanz.isEmpty() ? std::nullopt : std::optional(finanz), {}, {}));
        QCOMPARE(s->findChild<QWidget*>("stufe5-datum")->isVisible(), option == QLatin1String("anderes_datum"));
        WizardFarbBox* v = s->vorschau();
        QCOMPARE(v ? v->objectName() : QString(), box.isEmpty() ? QString() : QStringLiteral("stufe5-vorschau-") + box);
        if (box == QLatin1String("rueckwirkend")) {
            const QString betrag = QString::number(monate * 25.0, 'f', 2);
            QVERIFY2(v->text().contains(QStringLiteral("sind das %1 Monat").arg(monate)), qPrintable(v->text()));
            QVERIFY2(v->text().contains(QStringLiteral("Zahlung von %1 €").arg(betrag)), qPrintable(v->text()));
        }
        QVERIFY(s->findChild<QWidget*>("stufe5-austritt")->isVisible());
    }

    void monateUndBetrag()
    {
        QCOMPARE(WizardStufe5Screen::_monthsBetween(QDate(2025, 8, 1), QDate(2025, 8, 31)), 1);
        QCOMPARE(WizardStufe5Screen::_monthsBetween(QDate(2025, 8, 31), QDate(2026, 7, 1)), 12);
        QCOMPARE(WizardStufe5Screen::_monthsBetween(QDate(2026, 4, 1), QDate(2026, 3, 31)), 0);
        QCOMPARE(verein::betragText(17 * verein::monatsbeitrag), QStringLiteral("425.00"));
        QCOMPARE(verein::gruendungsdatumText(), QStringLiteral("2025-08-01"));
        // The point stays a point in a language that writes a comma.
        AppLocalizations::setCurrentLocale(QStringLiteral("fr"));
        QLocale::setDefault(QLocale(QStringLiteral("fr")));
        QCOMPARE(verein::betragText(0), QStringLiteral("0.00"));
        QLocale::setDefault(QLocale::c());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    // Options, the picker's bounds, a date kept across options, and what goes to the server.
    void beginnWaehlen()
    {
        heute(QDate(2026, 3, 2));
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe5Screen({}, std::nullopt, [&] { ++weiterGerufen; }, {}));
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Beginn: Dieses Feld ist erforderlich"));
        QVERIFY(tippen(s, "stufe5-anderes_datum"));
        QCOMPARE(s->findChild<QLabel*>("stufe5-datum-text")->text(), QStringLiteral("Tippen, um Datum zu wählen"));
        QCOMPARE(s->findChild<QLabel*>("stufe5-datum-bereich")->text(),
                 QStringLiteral("Zwischen 1. Aug. 2025 und heute"));
        SnackBarHost::von(m_nav.get())->alleEntfernen();
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QStringLiteral("Bitte wähle zuerst ein Datum."));
        // Dismissed: nothing changes.
        QVERIFY(tippen(s, "stufe5-datum"));
        QTRY_COMPARE(m_datum->aufrufe().size(), 1);
        QCOMPARE(s->datum(), std::nullopt);
        const FakeDatumswahl::Aufruf a = m_datum->aufrufe().first();
        QCOMPARE(a.erster, QDate(2025, 8, 1));
        QCOMPARE(a.letzter, QDate(2026, 3, 2));
        QCOMPARE(a.anfang, QDate(2026, 3, 2));
        QCOMPARE(a.titel, QStringLiteral("Mitgliedschaftsbeginn"));
        m_datum->naechste(QDate(2025, 12, 24));
        QVERIFY(tippen(s, "stufe5-datum"));
        QTRY_COMPARE(s->datum(), std::optional(QDate(2025, 12, 24)));
        QCOMPARE(s->findChild<QLabel*>("stufe5-datum-text")->text(), QStringLiteral("24. Dezember 2025"));
        QVERIFY(s->vorschau()->text().contains(QStringLiteral("4 Monate")));
        QVERIFY(tippen(s, "stufe5-ab_verifizierung"));
        QVERIFY(!s->vorschau());
        QVERIFY(!s->findChild<QWidget*>("stufe5-datum")->isVisible());
        QVERIFY(tippen(s, "stufe5-anderes_datum"));
        QCOMPARE(s->datum(), std::optional(QDate(2025, 12, 24)));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(schritt(), QStringLiteral("5"));
        QCOMPARE(gespeichert(),
                 QByteArray(
                     R"({"mitgliedschaftsbeginn_option":"anderes_datum","mitgliedschaftsbeginn_datum":"2025-12-24"})"));
        QVERIFY(tippen(s, "stufe5-gruendungsdatum"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 2);
        QCOMPARE(gespeichert(1), QByteArray(R"({"mitgliedschaftsbeginn_option":"gruendungsdatum",)"
                                            R"("mitgliedschaftsbeginn_datum":"2025-08-01"})"));
        QVERIFY(tippen(s, "stufe5-ab_verifizierung"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 3);
        QCOMPARE(gespeichert(2), QByteArray(R"({"mitgliedschaftsbeginn_option":"ab_verifizierung",)"
                                            R"("mitgliedschaftsbeginn_datum":""})"));
    }

    // First visit: locked; opened: tappable; ticked: next; the saved map.
    void dokumentOeffnen()
    {
        heute(QDate(2025, 9, 14));
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardDocumentAcceptScreen(6, WizardStep::stufe6, QStringLiteral("satzung_read"),
                                                        QStringLiteral("Satzung"), adresse, false, {},
                                                        [&] { ++weiterGerufen; }, {}));
        auto* zeile = s->findChild<Tastflaeche*>("dokument-bestaetigen");
        QVERIFY(!zeile->isEnabled());
        QVERIFY(!weiterFrei(s));
        QCOMPARE(s->findChild<QLabel*>("dokument-status")->text(),
                 QString::fromUtf8("Auf dieser Plattform öffnen wir das Dokument in deinem Standard-Browser."));
        QVERIFY(tippen(s, "dokument-oeffnen"));
        QCOMPARE(m_oeffner->geoeffnet, QList<QUrl>{QUrl(adresse)});
        QVERIFY(zeile->isEnabled());
        QCOMPARE(s->findChild<QLabel*>("dokument-status")->text(),
                 QStringLiteral("Das Dokument wurde geöffnet. Bitte lies es sorgfältig."));
        QVERIFY(!weiterFrei(s));
        QVERIFY(tippen(s, "dokument-bestaetigen"));
        QVERIFY(weiterFrei(s));
        QVERIFY(tippen(s, "dokument-bestaetigen"));
        QVERIFY(!weiterFrei(s));
        QVERIFY(tippen(s, "dokument-bestaetigen"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(schritt(), QStringLiteral("6"));
        QCOMPARE(gespeichert(), QByteArray(R"({"satzung_read":1,"scrolled_to_end":true,)"
                                           R"("accepted_at_local":"2025-09-14T10:03:27.512"})"));
    }

    void dokumentVorher_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("akzeptiert");
        QTest::newRow("1") << QVariant(qint64(1)) << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << false;
    }
    void dokumentVorher()
    {
        QFETCH(QVariant, wert);
        QFETCH(bool, akzeptiert);
        const bool vorher = WizardScreen::akzeptiert(wert);
        QCOMPARE(vorher, akzeptiert);
        auto* s =
            zeigen(new WizardDocumentAcceptScreen(7, WizardStep::stufe7, QStringLiteral("datenschutz_read"),
                                                  QStringLiteral("Datenschutzerklärung"), adresse, vorher, {}, {}, {}));
        QCOMPARE(s->accepted(), akzeptiert);
        QCOMPARE(weiterFrei(s), akzeptiert);
        QCOMPARE(s->findChild<Tastflaeche*>("dokument-bestaetigen")->isEnabled(), akzeptiert);
        QCOMPARE(s->opened(), akzeptiert);
        QCOMPARE(s->findChild<QLabel*>("dokument-status")->text(),
                 akzeptiert ? AppLocalizations::get().wizardDocumentOpenedOk()
                            : AppLocalizations::get().wizardDocumentExternalHint());
    }

    // No browser: the address on the clipboard, the 6 s bar, the row unlocked, read flags false.
    void dokumentOhneBrowser()
    {
        m_oeffner->annehmen = false;
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardDocumentAcceptScreen(
            8, WizardStep::stufe8, QStringLiteral("widerrufsbelehrung_read"), QStringLiteral("Widerrufsbelehrung"),
            adresse, false, {}, [&] { ++weiterGerufen; }, {}));
        QVERIFY(tippen(s, "dokument-oeffnen"));
        QCOMPARE(m_ablage->text(), adresse);
        QCOMPARE(snackText(), AppLocalizations::get().wizardDocumentExternalOpenFailed());
        QVERIFY(!s->opened());
        QVERIFY(s->findChild<Tastflaeche*>("dokument-bestaetigen")->isEnabled());
        m_env->uhr().vorspulen(5900);
        QCOMPARE(snackText(), AppLocalizations::get().wizardDocumentExternalOpenFailed());
        m_env->uhr().vorspulen(200);
        QTRY_COMPARE(snackText(), QString());
        QVERIFY(tippen(s, "dokument-bestaetigen"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(schritt(), QStringLiteral("8"));
        QVERIFY(gespeichert().startsWith(R"({"widerrufsbelehrung_read":1,"scrolled_to_end":false,)"));
    }

    // Two failed saves, then one that works: the bar each time, onNext once, the input kept.
    void speichernWiederholen()
    {
        server().antworteFolge("POST", basisWizardstufen + "save_step.php",
                               {TestServer::Antwort::json(R"({"success":false})", 500),
                                TestServer::Antwort::json(R"({"success":false})", 500),
                                TestServer::Antwort::json(R"({"success":true})")});
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe2Screen({{QStringLiteral("mitgliedsart"), QStringLiteral("ordentlich")}},
                                                [&] { ++weiterGerufen; }, {}));
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(weiter(s));
            QTRY_COMPARE(anfragen(), i);
            QTRY_VERIFY(!s->busy());
            QCOMPARE(snackText(), AppLocalizations::get().wizardErrSaveFailed());
            QCOMPARE(weiterGerufen, 0);
            QCOMPARE(s->gewaehlt(), std::optional(QStringLiteral("ordentlich")));
        }
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QVERIFY(ruhig());
        QCOMPARE(anfragen(), 3);
        QCOMPARE(weiterGerufen, 1);
    }

    // A refused save shows the server's reason, and the catalogue's text when it gave none.
    void speichernAbgelehnt_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        const QString katalog = QStringLiteral("Speichern fehlgeschlagen. Verbindung prüfen und erneut versuchen.");
        QTest::newRow("422 with reason") << QByteArray(R"({"success":false,"message":"Mitgliedsart fehlt."})") << 422
                                         << "Mitgliedsart fehlt.";
        QTest::newRow("200 refused with reason")
            << QByteArray(R"({"success":false,"message":"Entwurf abgeschlossen."})") << 200 << "Entwurf abgeschlossen.";
        QTest::newRow("blank reason") << QByteArray(R"({"success":false,"message":"  "})") << 400 << katalog;
        QTest::newRow("no body") << QByteArray() << 500 << katalog;
        QTest::newRow("reason no text") << QByteArray(R"({"success":false,"message":7})") << 422 << katalog;
    }
    void speichernAbgelehnt()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(QString, text);
        server().antworte("POST", basisWizardstufen + "save_step.php", TestServer::Antwort::json(antwort, status));
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe2Screen({{QStringLiteral("mitgliedsart"), QStringLiteral("ordentlich")}},
                                                [&] { ++weiterGerufen; }, {}));
        QVERIFY(weiter(s));
        QTRY_COMPARE(anfragen(), 1);
        QTRY_VERIFY(!s->busy());
        QTRY_COMPARE(snackText(), text);
        QCOMPARE(weiterGerufen, 0);
    }

    // Step 1f: where each field starts from the stored data.
    void kontaktStart_data()
    {
        QTest::addColumn<QVariantMap>("daten");
        QTest::addColumn<QString>("mobil");
        QTest::addColumn<int>("antwort"); // -1 unanswered, 0 no, 1 yes
        QTest::addColumn<QString>("mail");
        const QString k = QStringLiteral("email");
        QTest::newRow("nothing stored") << QVariantMap{} << "+49 " << -1 << "";
        QTest::newRow("empty mobile") << QVariantMap{{QStringLiteral("telefon_mobil"), QString()}} << "+49 " << -1
                                      << "";
        QTest::newRow("own address") << QVariantMap{{QStringLiteral("telefon_mobil"), QStringLiteral("+4917012345")},
                                                    {k, QStringLiteral(" alex@example.org ")}}
                                     << "+4917012345" << 1 << "alex@example.org";
        QTest::newRow("association's domain in upper case")
            << QVariantMap{{k, QStringLiteral("20001@") + vereinsDomain().toUpper()}} << "+49 " << 0 << "";
        QTest::newRow("blank address") << QVariantMap{{k, QStringLiteral("  ")}} << "+49 " << -1 << "";
    }
    void kontaktStart()
    {
        QFETCH(QVariantMap, daten);
        QFETCH(QString, mobil);
        QFETCH(int, antwort);
        QFETCH(QString, mail);
        auto* s = zeigen(new WizardStufe1fScreen(daten, {}, {}));
        QCOMPARE(feld(s, "stufe1f-telefon")->text(), mobil);
        QCOMPARE(feld(s, "stufe1f-telefon")->zeile()->maxLength(), 20);
        QCOMPARE(feld(s, "stufe1f-festnetz")->zeile()->maxLength(), 20);
        QCOMPARE(feld(s, "mail-feld")->zeile()->maxLength(), 255);
        const std::optional<bool> erwartet = antwort < 0 ? std::nullopt : std::optional<bool>(antwort == 1);
        QCOMPARE(s->eigeneMail(), erwartet);
        QCOMPARE(feld(s, "mail-feld")->text(), mail);
        QCOMPARE(feld(s, "mail-feld")->isVisible(), antwort == 1);
        QCOMPARE(kind(s, "mail-postfach")->isVisible(), antwort == 0);
        QCOMPARE(static_cast<WizardWahlZeile*>(kind(s, "mail-ja"))->gewaehlt(), antwort == 1);
        QCOMPARE(static_cast<WizardWahlZeile*>(kind(s, "mail-nein"))->gewaehlt(), antwort == 0);
        QCOMPARE(s->findChild<Icon*>("mail-ja-icon")->name(), QStringLiteral("alternate_email"));
        QCOMPARE(s->findChild<Icon*>("mail-nein-icon")->name(), QStringLiteral("unsubscribe"));
    }

    // Each check of step 1f on the next button, one case at a time.
    void kontaktPruefen_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        const QString pflicht = QStringLiteral("Dieses Feld ist erforderlich");
        QTest::newRow("mobile left as +49") << "stufe1f-telefon"
                                            << "+49 " << pflicht;
        QTest::newRow("mobile empty") << "stufe1f-telefon"
                                      << "" << pflicht;
        QTest::newRow("mobile national") << "stufe1f-telefon"
                                         << "0170 1234567"
                                         << telefonMeldung(telefonPruefen(QStringLiteral("0170 1234567")),
                                                           AppLocalizations::get())
                                                .value_or(QString());
        QTest::newRow("landline too short")
            << "stufe1f-festnetz"
            << "+49 30"
            << telefonMeldung(telefonPruefen(QStringLiteral("+49 30")), AppLocalizations::get()).value_or(QString());
        QTest::newRow("mail empty") << "mail-feld"
                                    << " " << pflicht;
        QTest::newRow("mail without dot") << "mail-feld"
                                          << "alex@example"
                                          << "Ungültige E-Mail-Adresse";
        QTest::newRow("mail short ending") << "mail-feld"
                                           << "alex@example.o"
                                           << "Ungültige E-Mail-Adresse";
    }
    void kontaktPruefen()
    {
        QFETCH(QString, key);
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        QVERIFY(!meldung.isEmpty());
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1fScreen({{QStringLiteral("telefon_mobil"), QStringLiteral("+49 170 1234567")},
                                                  {QStringLiteral("email"), QStringLiteral("alex@example.org")}},
                                                 [&] { ++weiterGerufen; }, {}));
        QVERIFY(ersetzen(s, key, eingabe));
        QVERIFY(weiter(s));
        QVERIFY(ruhig());
        QCOMPARE(feld(s, key)->fehler(), meldung);
        QCOMPARE(anfragen(), 0);
        QCOMPARE(weiterGerufen, 0);
    }

    // Arabic: the suggested number in the phone error keeps its order; a picture to look at.
    void kontaktFehlerArabisch()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        auto* s = zeigen(new WizardStufe1fScreen({{QStringLiteral("telefon_mobil"), QStringLiteral("+49 170 1234567")},
                                                  {QStringLiteral("email"), QStringLiteral("alex@example.org")}},
                                                 {}, {}));
        QVERIFY(ersetzen(s, "stufe1f-telefon", "0170 1234567"));
        QVERIFY(weiter(s));
        QVERIFY(ruhig());
        const QString meldung = feld(s, "stufe1f-telefon")->fehler();
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-telefon-fehler-ar.png")));
        const bool benannt = test::allesBenannt(m_nav.get());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(benannt);
        QVERIFY2(meldung.isRightToLeft() && meldung.contains(QChar(0x2068)), qPrintable(meldung));
    }

    // Unanswered question: its own error, gone with the first answer; the
    // phone filter drops letters as typed.
    void kontaktFrage()
    {
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1fScreen({{QStringLiteral("telefon_mobil"), QStringLiteral("+49 170 1234567")}},
                                                 [&] { ++weiterGerufen; }, {}));
        QVERIFY(ersetzen(s, "stufe1f-festnetz", "+49 (30) a12-34/56b"));
        QCOMPARE(feld(s, "stufe1f-festnetz")->text(), QStringLiteral("+49 (30) 12-34/56"));
        QVERIFY(weiter(s));
        QVERIFY(ruhig());
        auto* fehler = s->findChild<QLabel*>("mail-frage-fehler");
        QCOMPARE(fehler->text(), QStringLiteral("Dieses Feld ist erforderlich"));
        QVERIFY(fehler->isVisible());
        QCOMPARE(anfragen(), 0);
        QVERIFY(tippen(s, "mail-ja"));
        QVERIFY(!fehler->isVisible());
        QVERIFY(feld(s, "mail-feld")->isVisible());
        QVERIFY(tippen(s, "mail-nein"));
        QCOMPARE(s->eigeneMail(), std::optional<bool>(false));
        QVERIFY(!feld(s, "mail-feld")->isVisible());
        QVERIFY(kind(s, "mail-postfach")->isVisible());
        QCOMPARE(s->findChild<QLabel*>("mail-postfach-adresse")->text(), QStringLiteral("—"));
        QCOMPARE(s->findChild<QLabel*>("mail-postfach-adresse")->textFormat(), Qt::PlainText);
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(anfragen(), 1);
        QCOMPARE(schritt(), QStringLiteral("1f"));
        QCOMPARE(gespeichert(),
                 QByteArray(R"({"telefon_mobil":"+491701234567","telefon_fix":"+4930123456","email":""})"));
        QCOMPARE(weiterGerufen, 1);
    }

    // What step 1f sends for each answer.
    void kontaktSenden_data()
    {
        QTest::addColumn<bool>("eigene");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QByteArray>("email");
        QTest::newRow("own address trimmed") << true << "" << QByteArray("alex@example.org");
        QTest::newRow("member mailbox") << false << "M20001" << ("20001@" + vereinsDomain().toUtf8());
        QTest::newRow("member number too short") << false << "M" << QByteArray();
    }
    void kontaktSenden()
    {
        QFETCH(bool, eigene);
        QFETCH(QString, nummer);
        QFETCH(QByteArray, email);
        if (!nummer.isEmpty())
            QVERIFY(mitgliedsnummer(nummer));
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1fScreen({}, [&] { ++weiterGerufen; }, {}));
        QVERIFY(ersetzen(s, "stufe1f-telefon", "+49 170 1234567"));
        QVERIFY(tippen(s, eigene ? "mail-ja" : "mail-nein"));
        if (eigene)
            QVERIFY(ersetzen(s, "mail-feld", " alex@example.org "));
        else
            QCOMPARE(s->findChild<QLabel*>("mail-postfach-adresse")->text(),
                     email.isEmpty() ? QStringLiteral("—") : QString::fromUtf8(email));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(gespeichert(), R"({"telefon_mobil":"+491701234567","telefon_fix":"","email":")" + email + R"("})");
        QCOMPARE(weiterGerufen, 1);
    }

    // A failed save stays on the step with the bar; answers cannot change meanwhile.
    void kontaktSpeichernFehlgeschlagen()
    {
        server().antworte("POST", basisWizardstufen + "save_step.php",
                          TestServer::Antwort::json(R"({"success":false})", 500));
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1fScreen({{QStringLiteral("telefon_mobil"), QStringLiteral("+491701234567")},
                                                  {QStringLiteral("email"), QStringLiteral("alex@example.org")}},
                                                 [&] { ++weiterGerufen; }, {}));
        QVERIFY(weiter(s));
        QVERIFY(s->busy());
        QVERIFY(tippen(s, "mail-nein"));
        QCOMPARE(s->eigeneMail(), std::optional<bool>(true));
        QTRY_VERIFY(!s->busy());
        QCOMPARE(snackText(), QStringLiteral("Speichern fehlgeschlagen. Verbindung prüfen und erneut versuchen."));
        QCOMPARE(weiterGerufen, 0);
        QCOMPARE(feld(s, "mail-feld")->text(), QStringLiteral("alex@example.org"));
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
        heute(QDate(2026, 3, 2));
        const QString t = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        QVariantMap d = adresseGut();
        d.insert(QStringLiteral("hausnummer"), QStringLiteral("a12"));
        QVERIFY(mitgliedsnummer(QStringLiteral("M20001")));
        auto* f = zeigen(
            new WizardStufe1fScreen({{QStringLiteral("email"), QStringLiteral("x@") + vereinsDomain()}}, {}, {}));
        QVERIFY(weiter(f));
        f->findChild<QScrollArea*>("wizard-inhalt")->ensureWidgetVisible(kind(f, "mail-postfach"));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1f-%1.png").arg(t)));
        QVERIFY(tippen(f, "mail-ja"));
        QVERIFY(ersetzen(f, "stufe1f-telefon", "+49 170 1234567"));
        f->findChild<QScrollArea*>("wizard-inhalt")->ensureWidgetVisible(kind(f, "mail-feld"));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1f-eigene-%1.png").arg(t)));
        auto* e = zeigen(new WizardStufe1eScreen(d, {}, {}));
        QVERIFY(weiter(e));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1e-%1.png").arg(t)));
        zeigen(new WizardStufe2Screen({{QStringLiteral("mitgliedsart"), QStringLiteral("ordentlich")}}, {}, {}));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe2-%1.png").arg(t)));
        auto* drei = zeigen(
            new WizardStufe3Screen({{QStringLiteral("finanzielle_situation"), QStringLiteral("rente")}}, {}, {}));
        drei->findChild<QScrollArea*>("wizard-inhalt")->ensureWidgetVisible(drei->hinweis());
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe3-%1.png").arg(t)));
        zeigen(new WizardStufe4Screen(
            {{QStringLiteral("zahlungsmethode"), QStringLiteral("dauerauftrag")}, {QStringLiteral("zahlungstag"), 15}},
            {}, {}));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe4-%1.png").arg(t)));
        auto* fuenf = zeigen(
            new WizardStufe5Screen({{QStringLiteral("mitgliedschaftsbeginn_option"), QStringLiteral("anderes_datum")},
                                    {QStringLiteral("mitgliedschaftsbeginn_datum"), QStringLiteral("2025-10-15")}},
                                   QStringLiteral("nein"), {}, {}));
        fuenf->findChild<QScrollArea*>("wizard-inhalt")->ensureWidgetVisible(fuenf->vorschau());
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe5-%1.png").arg(t)));
        auto* dok = zeigen(new WizardDocumentAcceptScreen(6, WizardStep::stufe6, QStringLiteral("satzung_read"),
                                                          QStringLiteral("Satzung"), adresse, false, {}, {}, {}));
        dok->findChild<QScrollArea*>("wizard-inhalt")
            ->ensureWidgetVisible(dok->findChild<QWidget*>("dokument-bestaetigen"));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-dokument-%1.png").arg(t)));
        QVERIFY(tippen(dok, "dokument-oeffnen"));
        QVERIFY(tippen(dok, "dokument-bestaetigen"));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-dokument-bestaetigt-%1.png").arg(t)));
        themaSetzen(false);
    }
};

QTEST_MAIN(TestWizardStufen)
#include "test_wizardstufen.moc"
