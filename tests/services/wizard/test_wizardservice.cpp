#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/wizard/WizardService.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString id16Wizardservice = QStringLiteral("abcdefghijklmnop");

QString pfadWizardservice(const char* datei)
{
    return kPfadWizard + QLatin1String(datei);
}

TestServer::Antwort antwortMit(const QByteArray& body, int status = 200)
{
    return TestServer::Antwort::json(body, status);
}

// Child process: one run of the app as far as the draft's id, with the real
// secret store and the preferences in datei; prints the id.
int idLauf(const QString& datei)
{
    Plattform::setze<Einstellungen>(std::shared_ptr<Einstellungen>(Einstellungen::ausDatei(datei)));
    Plattform::setze<SichererSpeicher>(std::shared_ptr<SichererSpeicher>(SichererSpeicher::standard()));
    WizardService dienst;
    const QString id = abwarten(dienst.ensureId());
    std::fputs(qPrintable(id + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
    Plattform::zuruecksetzen();
    return 0;
}

// One run on a machine where no session bus (and so no keyring) answers.
QString idLaufOhneBus(const QString& datei, const QString& ordner)
{
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                    QStringLiteral("unix:path=") + ordner + QStringLiteral("/kein-bus"));
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("idlauf"), datei});
    if (!kind.waitForFinished(20000) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0)
        return {};
    return QString::fromLatin1(kind.readAllStandardOutput()).trimmed();
}

} // namespace

class TestWizardService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<WizardService> m_dienst;

    TestServer& server() { return m_env->server(); }
    Einstellungen& prefs() { return m_env->basis().einstellungen(); }
    FluechtigerSpeicher& geheim() { return m_env->speicher(); }
    QStringList wizZeilen() const
    {
        QStringList z;
        for (const QString& l : m_env->logZeilen())
            if (l.contains(QLatin1String("[WIZ]")))
                z << l;
        return z;
    }
    // One call of the table, true when it gave an answer.
    QCoro::Task<bool> rufen(QString datei)
    {
        if (datei == QLatin1String("start.php")) {
            auto t = m_dienst->start();
            const auto r = co_await t;
            co_return r.has_value();
        }
        if (datei == QLatin1String("check_age.php")) {
            auto t = m_dienst->checkAge(QDate(2000, 1, 1));
            const auto r = co_await t;
            co_return r.has_value();
        }
        auto t = m_dienst->finalize(QStringLiteral("de"));
        const auto r = co_await t;
        co_return r.result.has_value();
    }
    void idSetzen(const QString& id) { abwarten(schluessel::wizardAnonymousId.schreiben(geheim(), id)); }
    std::optional<QString> gespeicherteId() { return abwarten(schluessel::wizardAnonymousId.lesen(geheim())); }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_dienst = std::make_unique<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_env->geraete());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_env.reset();
    }

    void ids_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("none") << "" << false;
        QTest::newRow("15 characters") << "abcdefghijklmno" << false;
        QTest::newRow("16 characters") << "abcdefghijklmnop" << true;
        QTest::newRow("any form of 20") << "ABC.def ghi-jkl_mnop" << true;
    }
    void ids()
    {
        QFETCH(QString, vorher);
        QFETCH(bool, bleibt);
        if (!vorher.isEmpty())
            idSetzen(vorher);
        server().antworte("POST", pfadWizardservice("withdraw.php"), antwortMit(R"({"success":true})"));
        QCOMPARE(abwarten(m_dienst->withdrawRequest()), WizardWithdrawOutcome::ok);
        const std::optional<QString> id = gespeicherteId();
        QVERIFY(id);
        if (bleibt)
            QCOMPARE(*id, vorher);
        else
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(*id).hasMatch(), qPrintable(*id));
        QCOMPARE(json::text(json::parsen(server().anfragen().value(0).body).value_or(Json()), "anonymous_id"), id);
        // The id never reaches the preferences or the log.
        QVERIFY(!prefs().enthaelt(QStringLiteral("wizard_anonymous_id")));
        for (const QString& z : m_env->logZeilen())
            QVERIFY(!z.contains(*id));
    }

    // An id that earlier builds kept in the preferences moves into the secret store once.
    void idZiehtUm()
    {
        schluessel::wizardAnonymousIdFrueher.schreiben(prefs(), id16Wizardservice);
        QCOMPARE(abwarten(m_dienst->ensureId()), id16Wizardservice);
        QCOMPARE(gespeicherteId(), std::optional(id16Wizardservice));
        QVERIFY(!prefs().enthaelt(QStringLiteral("wizard_anonymous_id")));
    }

    void ohneSchluesselbund_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::newRow("new draft") << "";
        QTest::newRow("id in the preferences") << id16Wizardservice;
    }
    // Without a keyring the id of a draft left for later must still be there
    // in the next run, or the draft can never be resumed.
    void ohneSchluesselbund()
    {
        QFETCH(QString, vorher);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString datei = ordner.filePath(QStringLiteral("einstellungen.ini"));
        if (!vorher.isEmpty())
            schluessel::wizardAnonymousIdFrueher.schreiben(*Einstellungen::ausDatei(datei), vorher);
        const QString erste = idLaufOhneBus(datei, ordner.path());
        QVERIFY2(erste.size() >= 16, qPrintable(erste));
        if (!vorher.isEmpty())
            QCOMPARE(erste, vorher);
        QCOMPARE(idLaufOhneBus(datei, ordner.path()), erste);
        QCOMPARE(idLaufOhneBus(datei, ordner.path()), erste);
    }

    // Key order of every body, the headers, and no Authorization.
    void anfragen()
    {
        idSetzen(id16Wizardservice);
        server().setzeStandard([](const TestServer::Anfrage&) { return antwortMit(R"({"success":true})"); });
        abwarten(m_dienst->saveStep(WizardStep::done, {{QStringLiteral("z"), 1}, {QStringLiteral("a"), true}}));
        abwarten(m_dienst->checkAge(QDate(987, 5, 7)));
        abwarten(m_dienst->finalize(QStringLiteral("de")));
        const QList<TestServer::Anfrage> a = server().anfragen();
        QCOMPARE(a.size(), 3);
        QCOMPARE(a[0].pfad, pfadWizardservice("save_step.php"));
        QCOMPARE(a[0].body, QByteArray(R"({"anonymous_id":"abcdefghijklmnop","step":"done","data":{"z":1,"a":true}})"));
        QCOMPARE(a[1].body, QByteArray(R"({"anonymous_id":"abcdefghijklmnop","geburtsdatum":"0987-05-07"})"));
        QCOMPARE(a[2].body,
                 QByteArray(R"({"anonymous_id":"abcdefghijklmnop","kontakt_bestaetigung":true,"sprache":"de"})"));
        for (const TestServer::Anfrage& r : a) {
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
            QCOMPARE(r.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
            QCOMPARE(r.header("X-Device-Key"), QByteArray("geraet-1"));
            QVERIFY(r.header("Authorization").isEmpty());
        }
    }

    void ohneGeraeteschluessel()
    {
        WizardService ohne(HttpClientFactory::createPinnedHttpClient());
        Dienste::setze<DeviceKeyService>(nullptr);
        idSetzen(id16Wizardservice);
        server().antworte("POST", pfadWizardservice("withdraw.php"), antwortMit(R"({"success":true})"));
        abwarten(ohne.withdrawRequest());
        QVERIFY(!server().anfragen().value(0).kopfNamen().contains("x-device-key"));
    }

    void checkUserStatusOhneEntwurf()
    {
        idSetzen(id16Wizardservice);
        server().antworteFolge("POST", pfadWizardservice("check_status.php"),
                               {antwortMit(R"({"success":false})", 500), TestServer::Antwort::mitTyp(404, {}, {})});
        QCOMPARE(abwarten(m_dienst->checkUserStatus()), std::nullopt);
        QVERIFY(!schluessel::wizardOhneEntwurf.suchen(prefs()));
        QCOMPARE(abwarten(m_dienst->checkUserStatus()), std::nullopt);
        QCOMPARE(schluessel::wizardOhneEntwurf.suchen(prefs()), std::optional(id16Wizardservice));
        // Not asked about again, until start clears the mark.
        QCOMPARE(abwarten(m_dienst->checkUserStatus()), std::nullopt);
        QCOMPARE(server().anfragen().size(), 2);
        server().antworte("POST", pfadWizardservice("start.php"),
                          antwortMit(R"({"success":true,"anonymous_id":"abcdefghijklmnop","current_step":"1b"})"));
        const std::optional<WizardStartResult> s = abwarten(m_dienst->start());
        QVERIFY(s);
        QCOMPARE(s->currentStep, WizardStep::stufe1b);
        QVERIFY(!schluessel::wizardOhneEntwurf.suchen(prefs()));
        abwarten(m_dienst->checkUserStatus());
        QCOMPARE(server().anfragenAn(pfadWizardservice("check_status.php")).size(), 3);
        // A short id is never sent; nothing was made for it.
        cleanup();
        init();
        idSetzen(QStringLiteral("kurz"));
        QCOMPARE(abwarten(m_dienst->checkUserStatus()), std::nullopt);
        QVERIFY(server().anfragen().isEmpty());
        QCOMPARE(gespeicherteId(), std::optional(QStringLiteral("kurz")));
    }

    void stufen()
    {
        idSetzen(id16Wizardservice);
        server().antworte(
            "POST", pfadWizardservice("check_status.php"),
            antwortMit(
                R"({"success":true,"mitgliedernummer":"M1","user_id":7,"status":"neu","is_active":false,"is_minor":true,
                 "stufen":[{"stufe":1,"status":"ausgefuellt","ausgefuellt_am":"2025-08-01 09:15:00","geprueft_am":"",
                            "approvals":[{"decision":"geprueft"},{"decision":"geprueft","approver_funktion":"  "},
                                         {"decision":"abgelehnt","approver_funktion":" Kasse "}]},
                           {"stufe":2,"geprueft_von_funktion":null,"approvals":[{},{"notiz":"x"}]},
                           "kein Objekt"]})"));
        const std::optional<WizardStatusProbe> p = abwarten(m_dienst->checkUserStatus());
        QVERIFY(p);
        QCOMPARE(p->userId, std::optional<qint64>(7));
        QVERIFY(p->isMinor);
        QVERIFY(p->anyReviewed);
        QCOMPARE(p->stufen.size(), 2);
        const WizardStufeStatus& s1 = p->stufen[0];
        QCOMPARE(s1.approvalCount(), 2);
        QVERIFY(s1.isRejected());
        QVERIFY(!s1.isFullyApproved());
        QCOMPARE(s1.approvals[1].approverFunktion, QStringLiteral("Vorstand"));
        QCOMPARE(s1.approvals[2].approverFunktion, QStringLiteral("Kasse"));
        QCOMPARE(s1.ausgefuelltAm, std::optional(QDateTime(QDate(2025, 8, 1), QTime(9, 15))));
        QCOMPARE(s1.geprueftAm, std::nullopt);
        const WizardStufeStatus& s2 = p->stufen[1];
        QCOMPARE(s2.status, QStringLiteral("offen"));
        QVERIFY(s2.isFullyApproved());
        // The probe leaves the draft's member number alone.
        QCOMPARE(m_dienst->mitgliedernummer(), std::nullopt);
        // A stage whose number is a text breaks the whole probe.
        server().antworte("POST", pfadWizardservice("check_status.php"),
                          antwortMit(R"({"success":true,"stufen":[{"stufe":"1"}]})"));
        QCOMPARE(abwarten(m_dienst->checkUserStatus()), std::nullopt);
        QCOMPARE(wizZeilen().size(), 1);
        QVERIFY(wizZeilen()[0].startsWith(QLatin1String("[E] [WIZ] wizard.checkUserStatus: ")));
    }

    void getState_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("da");
        QTest::addColumn<int>("felder");
        QTest::newRow("data") << QByteArray(R"({"success":true,"mitgliedernummer":"M9","current_step":"2",)"
                                            R"("data":{"datenschutz_read":1,"x":"1","y":true}})")
                              << true << 3;
        QTest::newRow("data null") << QByteArray(R"({"success":true,"current_step":"2","data":null})") << true << 0;
        QTest::newRow("data missing") << QByteArray(R"({"success":true,"current_step":"2"})") << true << 0;
        QTest::newRow("data a list") << QByteArray(R"({"success":true,"current_step":"2","data":[1]})") << false << 0;
    }
    void getState()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, da);
        QFETCH(int, felder);
        idSetzen(id16Wizardservice);
        server().antworte("POST", pfadWizardservice("get_state.php"), antwortMit(antwort));
        const std::optional<WizardEntwurf> e = abwarten(m_dienst->getState());
        QCOMPARE(e.has_value(), da);
        QCOMPARE(wizZeilen().size(), da ? 0 : 1);
        if (!e)
            return;
        QCOMPARE(e->currentStep, QStringLiteral("2"));
        QCOMPARE(e->data.size(), felder);
        if (felder) {
            QCOMPARE(e->data.value("datenschutz_read").typeId(), QMetaType::LongLong);
            QCOMPARE(e->data.value("x").typeId(), QMetaType::QString);
            QCOMPARE(e->data.value("y").typeId(), QMetaType::Bool);
            QCOMPARE(m_dienst->mitgliedernummer(), std::optional(QStringLiteral("M9")));
        }
    }

    void checkAge_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status"); // -1: none
        QTest::addColumn<int>("aktion"); // -1: none
        QTest::addColumn<QString>("block");
        const QByteArray dupFalsch = R"(,"duplicate":{"found":false,"action":"login"})";
        QTest::newRow("too young") << QByteArray(R"({"success":true,"status":"too_young"})")
                                   << int(WizardAgeStatus::tooYoung) << -1 << "2031-05-17T00:00:00.000";
        QTest::newRow("minor, found false") << QByteArray(R"({"success":true,"status":"minor")" + dupFalsch + "}")
                                            << int(WizardAgeStatus::minor) << -1 << "";
        QTest::newRow("ok, pending") << QByteArray(R"({"success":true,"status":"ok","mitgliedernummer":"M5",)"
                                                   R"("duplicate":{"found":true,"action":"pending"}})")
                                     << int(WizardAgeStatus::ok) << int(WizardDuplicateAction::pending) << "";
        QTest::newRow("unknown action") << QByteArray(R"({"success":true,"status":"ok",)"
                                                      R"("duplicate":{"found":true,"action":"hallo"}})")
                                        << int(WizardAgeStatus::ok) << -1 << "";
        QTest::newRow("other status") << QByteArray(R"({"success":true,"status":"alt"})") << -1 << -1 << "";
    }
    void checkAge()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(int, aktion);
        QFETCH(QString, block);
        idSetzen(id16Wizardservice);
        server().antworte("POST", pfadWizardservice("check_age.php"), antwortMit(antwort));
        const std::optional<WizardCheckAgeResult> r = abwarten(m_dienst->checkAge(QDate(2015, 5, 17)));
        QCOMPARE(r ? int(r->status) : -1, status);
        if (r)
            QCOMPARE(r->duplicateAction ? int(*r->duplicateAction) : -1, aktion);
        QCOMPARE(schluessel::wizardBlockedUnder16Until.suchen(prefs()).value_or(QString()), block);
        QCOMPARE(m_dienst->isDeviceBlocked(), !block.isEmpty());
    }

    void block()
    {
        schluessel::wizardBlockedUnder16Until.schreiben(prefs(), QStringLiteral("2026-03-03T00:00:00.000"));
        idSetzen(id16Wizardservice);
        QVERIFY(m_dienst->isDeviceBlocked());
        abwarten(m_dienst->resetLocal());
        QVERIFY(m_dienst->isDeviceBlocked());
        QCOMPARE(gespeicherteId(), std::nullopt);
        QCOMPARE(m_dienst->deviceBlockedUntil(), std::optional(QDateTime(QDate(2026, 3, 3), QTime(0, 0))));
        m_env->uhr().setzeZeit(QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
        QVERIFY(!m_dienst->isDeviceBlocked());
        QVERIFY(!schluessel::wizardBlockedUnder16Until.suchen(prefs()));
    }

    void finalize_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("log");
        QTest::newRow("201 success") << 201
                                     << QByteArray(R"({"success":true,"mitgliedernummer":"M3","user_id":4,)"
                                                   R"("status":"neu","is_minor":"true"})")
                                     << true << ""
                                     << ""
                                     << "";
        QTest::newRow("422 fehler") << 422
                                    << QByteArray(R"({"success":false,"fehler":"kontakt_unbestaetigt",)"
                                                  R"("message":"Erst bestätigen","fehlt":["email",3]})")
                                    << false << "kontakt_unbestaetigt"
                                    << "Erst bestätigen"
                                    << "[E] [WIZ] wizard.finalize HTTP 422 (";
        QTest::newRow("200 not success") << 200 << QByteArray(R"({"success":false,"code":"x","message":"m"})") << false
                                         << "x"
                                         << ""
                                         << "";
        QTest::newRow("no user id") << 200 << QByteArray(R"({"success":true,"mitgliedernummer":"M3","status":"neu"})")
                                    << false << ""
                                    << ""
                                    << "[E] [WIZ] wizard.finalize: \"user_id\" is missing";
        QTest::newRow("500 html") << 500 << QByteArray("<html>") << false << ""
                                  << ""
                                  << "[E] [WIZ] wizard.finalize HTTP 500 (6 Byte)";
    }
    void finalize()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, erfolg);
        QFETCH(QString, code);
        QFETCH(QString, meldung);
        QFETCH(QString, log);
        idSetzen(id16Wizardservice);
        server().antworte("POST", pfadWizardservice("finalize.php"), antwortMit(antwort, status));
        const WizardFinalizeOutcome o = abwarten(m_dienst->finalize(QStringLiteral("de")));
        QCOMPARE(o.result.has_value(), erfolg);
        if (erfolg) {
            QCOMPARE(o.result->mitgliedernummer, QStringLiteral("M3"));
            QVERIFY(!o.result->isMinor);
            QCOMPARE(o.result->message, QString());
        }
        QCOMPARE(o.code.value_or(QString()), code);
        QCOMPARE(o.message.value_or(QString()), meldung);
        QCOMPARE(o.kontaktUnbestaetigt(), code == QLatin1String("kontakt_unbestaetigt"));
        QCOMPARE(wizZeilen().size(), log.isEmpty() ? 0 : 1);
        if (!log.isEmpty())
            QVERIFY2(wizZeilen()[0].startsWith(log), qPrintable(wizZeilen()[0]));
    }

    void withdraw_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("log");
        QTest::newRow("404 without body")
            << TestServer::Antwort::mitTyp(404, {}, {}) << int(WizardWithdrawOutcome::nothingToWithdraw) << "";
        QTest::newRow("200 success") << antwortMit(R"({"success":true})") << int(WizardWithdrawOutcome::ok) << "";
        QTest::newRow("200 refused") << antwortMit(R"({"success":false})") << int(WizardWithdrawOutcome::failed) << "";
        QTest::newRow("200 broken JSON") << antwortMit(R"({"success":tr)") << int(WizardWithdrawOutcome::failed)
                                         << "[E] [WIZ] wizard.withdraw: reply is no JSON (byte 14)";
        QTest::newRow("500") << antwortMit(R"({"message":"intern geheim"})", 500) << int(WizardWithdrawOutcome::failed)
                             << "[E] [WIZ] wizard.withdraw HTTP 500 (27 Byte)";
    }
    void withdraw()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(int, ergebnis);
        QFETCH(QString, log);
        idSetzen(id16Wizardservice);
        server().antworte("POST", pfadWizardservice("withdraw.php"), antwort);
        QCOMPARE(int(abwarten(m_dienst->withdrawRequest())), ergebnis);
        QCOMPARE(wizZeilen(), log.isEmpty() ? QStringList() : QStringList{log});
    }

    // The log names the status and size, never the body.
    void speichernLogOhneKoerper()
    {
        idSetzen(id16Wizardservice);
        server().antworte("POST", pfadWizardservice("save_step.php"),
                          antwortMit(R"({"message":"Fehler bei Alex Beispiel"})", 500));
        QVERIFY(
            !abwarten(m_dienst->saveStep(WizardStep::stufe1a, {{QStringLiteral("vorname"), QStringLiteral("Alex")}}))
                 .ok);
        QCOMPARE(wizZeilen(), QStringList{QStringLiteral("[E] [WIZ] wizard.save HTTP 500 (38 Byte)")});
    }

    void zeitLimits_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<qint64>("grenze");
        QTest::newRow("start") << "start.php" << qint64(15000);
        QTest::newRow("check_age") << "check_age.php" << qint64(10000);
        QTest::newRow("finalize") << "finalize.php" << qint64(30000);
    }
    void zeitLimits()
    {
        QFETCH(QString, datei);
        QFETCH(qint64, grenze);
        idSetzen(id16Wizardservice);
        TestServer::Antwort haengt;
        haengt.haengen = true;
        server().antworte("POST", kPfadWizard + datei, haengt);
        Laufend<bool> lauf(rufen(datei));
        QVERIFY(bisWahr([this] { return !server().anfragen().isEmpty(); }));
        m_env->uhr().vorspulen(grenze - 1);
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(!lauf.fertig());
        m_env->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.wert());
        QCOMPARE(wizZeilen().size(), 1);
        QVERIFY2(wizZeilen()[0].endsWith(QLatin1String(": time-out"))
                     || wizZeilen()[0].endsWith(QLatin1String("(time-out)")),
                 qPrintable(wizZeilen()[0]));
    }

    void schrittNamen()
    {
        QCOMPARE(wizardStepFromName(QStringLiteral("3_upload")), WizardStep::stufe3);
        QCOMPARE(wizardStepFromName(QStringLiteral("")), WizardStep::intro);
        QCOMPARE(wizardStepFromName(QStringLiteral("9")), WizardStep::intro);
        for (int i = 0; i <= int(WizardStep::done); ++i)
            QCOMPARE(wizardStepFromName(wizardStepName(WizardStep(i))), WizardStep(i));
        QCOMPARE(wizardStepName(WizardStep::introDone), QStringLiteral("intro_done"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "idlauf") == 0)
        return idLauf(QString::fromLocal8Bit(argv[2]));
    TestWizardService t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_wizardservice.moc"
