#include "ApiTestUmgebung.h"
#include "AppTexte.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "utils/Kalendertage.h"
#include "widgets/termine/AuswahlZeile.h"
#include "services/termine/TreffpunktSteuerung.h"
#include "widgets/termine/TreffpunktWahl.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadTreffpunktwahl = QStringLiteral("/api/termin_treffpunkt/mitglied.php");

Termin termin(std::optional<QString> art, std::optional<qint64> teilnehmer = std::nullopt)
{
    Json t{{"id", 301},
           {"title", "Jobcenter Mitte"},
           {"termin_date", "2026-03-03 10:30:00"},
           {"duration_minutes", 60},
           {"created_by", 12},
           {"braucht_mich", true},
           {"treffpunkt_frage_offen", true}};
    if (art) {
        t["treffpunkt_art"] = json::s(*art);
        t["treffpunkt_antwort_text"] = "am Taxistand";
    }
    if (teilnehmer)
        t["participant_user_id"] = *teilnehmer;
    return Termin::ausJson(t);
}

QCoro::Task<bool> bisEnde(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

} // namespace

class TestTreffpunktWahl : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_wurzel = nullptr;
    int m_neuGeladen = 0;
    std::unique_ptr<TreffpunktSteuerung> m_steuerung;

    bool ruhe() { return m_u->ruheAbwarten(); }
    // The answer outlives the sheet: until the controller has told its outcome.
    bool antwortDa()
    {
        return stillAbwarten([this] { return m_steuerung->laufend() == 0 && m_u->server().ruhig(); });
    }
    QWidget* blatt() const
    {
        QWidget* w = m_nav->current();
        return w && w->objectName() == QLatin1String("treffpunkt-blatt") ? w : nullptr;
    }
    template <typename T = QWidget>
    T* imBlatt(const QString& name) const
    {
        return blatt() ? blatt()->findChild<T*>(name) : nullptr;
    }
    bool klicken(const QString& name)
    {
        auto* w = imBlatt<QAbstractButton>(name);
        if (!w || !w->isVisible() || !w->isEnabled()) {
            qWarning() << "not clickable:" << name;
            return false;
        }
        QTest::mouseClick(w, Qt::LeftButton);
        return warteschlangeAbarbeiten();
    }
    std::unique_ptr<Laufend<bool>> oeffnen(const Termin& t)
    {
        auto lauf = std::make_unique<Laufend<bool>>(
            bisEnde(treffpunktWaehlen(m_wurzel, t, m_steuerung.get(), [this] { ++m_neuGeladen; })));
        (void)warteschlangeAbarbeiten();
        return lauf;
    }
    QList<Json> gesendet() const
    {
        QList<Json> koerper;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(kPfadTreffpunktwahl))
            koerper << json::parsen(a.body).value_or(Json());
        return koerper;
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_neuGeladen = 0;
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(vertraueTestAutoritaet());
        QVERIFY(m_u->aufbauen());
        Dienste::setze<TerminService>(std::make_shared<TerminService>(&m_u->api(), &m_u->geraete()));
        m_steuerung = std::make_unique<TreffpunktSteuerung>();
        m_u->server().antworte(QStringLiteral("POST"), kPfadTreffpunktwahl,
                               TestServer::Antwort::json(R"({"success":true,"message":"Treffpunkt gespeichert."})"));
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(600, 900);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(600, 900);
        m_wurzel = new QWidget;
        new QVBoxLayout(m_wurzel);
        m_nav->setRoot(m_wurzel);
        m_fenster->show();
    }
    void cleanup()
    {
        if (m_nav)
            QVERIFY(ruhe());
        m_fenster.reset();
        m_nav = nullptr;
        m_steuerung.reset();
        Dienste::setze<TerminService>(nullptr);
        m_u.reset();
        themaSetzen(false);
    }

    void symbole()
    {
        for (const char* name : {"place", "home", "train", "directions_bus", "storefront"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    // A known kind opens chosen with the earlier note; sending it reports and reloads.
    void bekannteArtGewaehlt()
    {
        auto lauf = oeffnen(termin(QStringLiteral("bahnhof")));
        QVERIFY(blatt());
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(imBlatt<AuswahlZeile>(QStringLiteral("treffpunkt-option-%1").arg(n))->gewaehlt(), n == 3);
        QVERIFY(imBlatt<Knopf>(QStringLiteral("treffpunkt-senden"))->isEnabled());
        QCOMPARE(imBlatt<Knopf>(QStringLiteral("treffpunkt-senden"))->text(), texte().submit());
        QCOMPARE(imBlatt<QLineEdit>(QStringLiteral("treffpunkt-text"))->text(), QStringLiteral("am Taxistand"));
        const QStringList zeilen = Fenster::texte(blatt());
        QVERIFY(zeilen.contains(texte().treffpunktFrage()));
        QVERIFY(zeilen.contains(QStringLiteral("Jobcenter Mitte · 10:30 – 11:30")));
        QVERIFY(zeilen.contains(QStringLiteral("3 \u2013 ") + grossAnfang(texte().treffpunktOption3())));
        QVERIFY(zeilen.contains(texte().treffpunktAbholungHinweis()));
        QVERIFY(zeilen.contains(QStringLiteral("12/160")));
        QVERIFY(bildSpeichern(m_nav, QStringLiteral("treffpunkt-blatt-hell.png")));
        themaSetzen(true);
        QVERIFY(bildSpeichern(m_nav, QStringLiteral("treffpunkt-blatt-dunkel.png")));
        themaSetzen(false);
        QVERIFY(klicken(QStringLiteral("treffpunkt-senden")));
        QVERIFY(lauf->abwarten());
        QVERIFY(antwortDa());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(gesendet().size(), 1);
        QCOMPARE(jsonText(gesendet().first()),
                 QByteArray(R"({"action":"antworten","termin_id":301,"nummer":3,"text":"am Taxistand"})"));
        QCOMPARE(m_nav->snackBars()->aktuellerText(), texte().treffpunktNotiert());
        QCOMPARE(m_neuGeladen, 1);
    }

    // The meeting points are one choice of many: one Tab stop, the arrows go from row to row,
    // Space chooses, Tab leaves the group.
    void optionenEinStopp()
    {
        auto lauf = oeffnen(termin(QStringLiteral("bahnhof")));
        QVERIFY(blatt());
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        auto option = [this](int n) { return imBlatt<AuswahlZeile>(QStringLiteral("treffpunkt-option-%1").arg(n)); };
        option(1)->setFocus(Qt::TabFocusReason);
        QVERIFY(option(1)->hasFocus());
        for (int n = 2; n <= 5; ++n)
            QVERIFY2(!Tastatur::erreichbar(option(n)), qPrintable(QString::number(n)));
        QTest::keyClick(option(1), Qt::Key_Down);
        QVERIFY(option(2)->hasFocus());
        QTest::keyClick(option(2), Qt::Key_Space);
        QVERIFY(option(2)->gewaehlt());
        QVERIFY(!option(3)->gewaehlt());
        QTest::keyClick(option(2), Qt::Key_Tab);
        QWidget* danach = QApplication::focusWidget();
        QVERIFY(danach);
        for (int n = 1; n <= 5; ++n)
            QVERIFY(danach != option(n));
        QVERIFY(klicken(QStringLiteral("treffpunkt-senden")));
        QVERIFY(lauf->abwarten());
        QVERIFY(antwortDa());
    }

    // Without a kind nothing is chosen and send waits for a row; a note of blanks is left out.
    void ohneArtErstNachWahl()
    {
        auto lauf = oeffnen(termin(std::nullopt, 1007));
        auto* senden = imBlatt<Knopf>(QStringLiteral("treffpunkt-senden"));
        QVERIFY(!senden->isEnabled());
        for (int n = 1; n <= 5; ++n)
            QVERIFY(!imBlatt<AuswahlZeile>(QStringLiteral("treffpunkt-option-%1").arg(n))->gewaehlt());
        QVERIFY(klicken(QStringLiteral("treffpunkt-option-5")));
        QVERIFY(imBlatt<AuswahlZeile>(QStringLiteral("treffpunkt-option-5"))->gewaehlt());
        QVERIFY(klicken(QStringLiteral("treffpunkt-option-2")));
        QVERIFY(!imBlatt<AuswahlZeile>(QStringLiteral("treffpunkt-option-5"))->gewaehlt());
        QVERIFY(senden->isEnabled());
        // Heard as radio buttons in a group, with their state.
        QAccessibleInterface* zwei =
            QAccessible::queryAccessibleInterface(imBlatt<AuswahlZeile>(QStringLiteral("treffpunkt-option-2")));
        QCOMPARE(zwei->role(), QAccessible::RadioButton);
        QVERIFY(zwei->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(imBlatt<AuswahlZeile>(QStringLiteral("treffpunkt-option-5")))
                     ->state()
                     .checked);
        QCOMPARE(zwei->parent()->role(), QAccessible::Grouping);
        auto* feld = imBlatt<QLineEdit>(QStringLiteral("treffpunkt-text"));
        feld->setFocus();
        QTest::keyClicks(feld, QStringLiteral("   "));
        QVERIFY(klicken(QStringLiteral("treffpunkt-senden")));
        QVERIFY(lauf->abwarten());
        QVERIFY(antwortDa());
        QCOMPARE(jsonText(gesendet().first()),
                 QByteArray(R"({"action":"antworten","termin_id":301,"nummer":2,"participant_user_id":1007})"));
        QCOMPARE(m_neuGeladen, 1);
    }

    void notizHoechstens160Zeichen()
    {
        auto lauf = oeffnen(termin(std::nullopt));
        auto* feld = imBlatt<QLineEdit>(QStringLiteral("treffpunkt-text"));
        feld->setFocus();
        QTest::keyClicks(feld, QString(160, QLatin1Char('x')));
        QCOMPARE(feld->text().size(), 160);
        QTest::keyClicks(feld, QStringLiteral("y"));
        QCOMPARE(feld->text(), QString(160, QLatin1Char('x')));
        QVERIFY(Fenster::texte(blatt()).contains(QStringLiteral("160/160")));
        // Dragged away: nothing goes out.
        QVERIFY(m_nav->pop());
        QVERIFY(lauf->abwarten());
        QCOMPARE(gesendet().size(), 0);
        QCOMPARE(m_neuGeladen, 0);
        QVERIFY(m_nav->snackBars()->aktuellerText().isEmpty());
    }

    // A refusal or a failed request shows the error and does not reload.
    void fehler_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("abgelehnt") << TestServer::Antwort::json(R"({"success":false,"message":"Zu spät"})")
                                   << texte().error(QStringLiteral("Zu spät"));
        QTest::newRow("ohne Meldung") << TestServer::Antwort::json(R"({"success":"true"})") << texte().error(QString());
        TestServer::Antwort auflegen;
        auflegen.auflegen = true;
        QTest::newRow("Verbindung weg") << auflegen << texte().error(QString()).trimmed();
    }
    void fehler()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, anfang);
        m_u->server().antworte(QStringLiteral("POST"), kPfadTreffpunktwahl, antwort);
        auto lauf = oeffnen(termin(QStringLiteral("abholung")));
        QVERIFY(klicken(QStringLiteral("treffpunkt-senden")));
        QVERIFY(lauf->abwarten());
        QVERIFY(antwortDa());
        const QString text = m_nav->snackBars()->aktuellerText();
        QVERIFY2(text.startsWith(anfang), qPrintable(text));
        QCOMPARE(m_neuGeladen, 0);
    }
};

QTEST_MAIN(TestTreffpunktWahl)
#include "test_treffpunktwahl.moc"
