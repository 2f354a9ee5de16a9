#include "l10n/AppLocalizations.h"
#include "models/account/AustrittAntwort.h"
#include "models/account/AustrittStand.h"
#include "services/account/AustrittText.h"

#include <QTest>

using namespace norvana;

namespace {

std::optional<AustrittStand> aus(const QByteArray& text)
{
    return AustrittStand::ausJson(*json::parsen(text));
}

std::optional<QString> t(const QString& text)
{
    return text == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(text);
}

} // namespace

class TestAustrittStand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    void ausJsonAbwesend_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::newRow("list") << QByteArray(R"([{"status":"active"}])");
        QTest::newRow("text") << QByteArray(R"("active")");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("status empty") << QByteArray(R"({"status":""})");
        QTest::newRow("status number") << QByteArray(R"({"status":5})");
        QTest::newRow("status null") << QByteArray(R"({"status":null})");
        QTest::newRow("no status") << QByteArray(R"({"ausgetreten":true})");
    }

    void ausJsonAbwesend()
    {
        QFETCH(QByteArray, wert);
        QVERIFY(!aus(wert));
    }

    void nurStatus()
    {
        const auto s = aus(R"({"status":"active"})");
        QVERIFY(s);
        QCOMPARE(s->status, QStringLiteral("active"));
        QVERIFY(!s->ausgetreten && !s->zuruecknehmbar && !s->datenkopieVerfuegbar);
        QVERIFY(!s->art && !s->eingang && !s->zum && !s->zugangBis && !s->kuendigungHeuteZum);
        QVERIFY(!s->widerrufMoeglichBis && !s->widerrufMoeglich);
    }

    void felder_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("widerrufMoeglich"); // -1 absent
        QTest::addColumn<bool>("ausgetreten");
        QTest::addColumn<bool>("zuruecknehmbar");
        QTest::addColumn<QString>("zum");
        QTest::newRow("revocation as text")
            << QByteArray(R"({"status":"a","widerruf_moeglich":"true"})") << -1 << false << false << "<none>";
        QTest::newRow("revocation false")
            << QByteArray(R"({"status":"a","widerruf_moeglich":false})") << 0 << false << false << "<none>";
        QTest::newRow("revocation true") << QByteArray(R"({"status":"a","widerruf_moeglich":true})") << 1 << false
                                         << false << "<none>";
        QTest::newRow("left as 1") << QByteArray(R"({"status":"a","ausgetreten":1})") << -1 << false << false
                                   << "<none>";
        QTest::newRow("left") << QByteArray(R"({"status":"a","ausgetreten":true})") << -1 << true << false << "<none>";
        QTest::newRow("take back as text")
            << QByteArray(R"({"status":"a","zuruecknehmbar":"true"})") << -1 << false << false << "<none>";
        QTest::newRow("end empty") << QByteArray(R"({"status":"a","zum":""})") << -1 << false << false << "<none>";
        QTest::newRow("end number") << QByteArray(R"({"status":"a","zum":20251231})") << -1 << false << false
                                    << "<none>";
        QTest::newRow("end kept as sent") << QByteArray(R"({"status":"a","zum":" 2025-12-31","zuruecknehmbar":true})")
                                          << -1 << false << true << " 2025-12-31";
    }

    void felder()
    {
        QFETCH(QByteArray, wert);
        QFETCH(int, widerrufMoeglich);
        QFETCH(bool, ausgetreten);
        QFETCH(bool, zuruecknehmbar);
        QFETCH(QString, zum);
        const auto s = aus(wert);
        QVERIFY(s);
        QCOMPARE(s->widerrufMoeglich.has_value(), widerrufMoeglich >= 0);
        if (s->widerrufMoeglich)
            QCOMPARE(*s->widerrufMoeglich, widerrufMoeglich == 1);
        QCOMPARE(s->ausgetreten, ausgetreten);
        QCOMPARE(s->zuruecknehmbar, zuruecknehmbar);
        QCOMPARE(s->zum, t(zum));
    }

    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("mitUhrzeit");
        QTest::newRow("date and time") << "2025-03-31 12:00:00"
                                       << "31.03.2025"
                                       << "31.03.2025, 12:00";
        QTest::newRow("with T") << "2025-03-31T08:05:00"
                                << "31.03.2025"
                                << "31.03.2025, 08:05";
        QTest::newRow("date only") << "2025-03-31"
                                   << "31.03.2025"
                                   << "31.03.2025";
        QTest::newRow("shown form") << "31.03.2025"
                                    << ""
                                    << "";
        QTest::newRow("no date") << "bald"
                                 << ""
                                 << "";
        QTest::newRow("absent") << "<none>"
                                << ""
                                << "";
        QTest::newRow("no calendar check") << "2025-02-31"
                                           << "31.02.2025"
                                           << "31.02.2025";
    }

    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QString, datum);
        QFETCH(QString, mitUhrzeit);
        QCOMPARE(AustrittStand::datum(t(text)), datum);
        QCOMPARE(AustrittStand::datumUhrzeit(t(text)), mitUhrzeit);
    }

    void tageUebrig_data()
    {
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<int>("tage"); // -1 absent
        const QDate heute(2025, 3, 10);
        QTest::newRow("ends today") << "2025-03-10" << QDateTime(heute, QTime(9, 0)) << 0;
        QTest::newRow("ends tomorrow") << "2025-03-11" << QDateTime(heute, QTime(9, 0)) << 1;
        QTest::newRow("ended yesterday") << "2025-03-09" << QDateTime(heute, QTime(9, 0)) << 0;
        QTest::newRow("late evening") << "2025-03-11 00:00:00" << QDateTime(heute, QTime(23, 59)) << 1;
        QTest::newRow("just after midnight") << "2025-03-11" << QDateTime(heute, QTime(0, 1)) << 1;
        QTest::newRow("over the clock change") << "2025-04-10" << QDateTime(heute, QTime(12, 0)) << 31;
        QTest::newRow("unreadable") << "10.03.2025" << QDateTime(heute, QTime(9, 0)) << -1;
    }

    void tageUebrig()
    {
        QFETCH(QString, bis);
        QFETCH(QDateTime, jetzt);
        QFETCH(int, tage);
        const auto s = aus(R"({"status":"a","widerruf_moeglich_bis":")" + bis.toUtf8() + R"("})");
        QVERIFY(s);
        const std::optional<int> n = s->widerrufTageUebrig(jetzt);
        QCOMPARE(n.has_value(), tage >= 0);
        if (n)
            QCOMPARE(*n, tage);
    }

    void abgeleitet_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("laeuft");
        QTest::addColumn<bool>("kuendigen");
        QTest::newRow("offered") << QByteArray(R"({"status":"a","kuendigung_heute_zum":"2025-06-30"})") << false
                                 << true;
        QTest::newRow("running") << QByteArray(R"({"status":"a","art":"kuendigung","zum":"2025-06-30",
                                       "kuendigung_heute_zum":"2025-06-30"})")
                                 << true << false;
        QTest::newRow("ended") << QByteArray(R"({"status":"a","ausgetreten":true,"art":"kuendigung","zum":"x",
                                     "kuendigung_heute_zum":"2025-06-30"})")
                               << false << false;
        QTest::newRow("revoked") << QByteArray(R"({"status":"a","art":"widerruf","zum":"2025-03-10"})") << false
                                 << false;
    }

    void abgeleitet()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, laeuft);
        QFETCH(bool, kuendigen);
        const auto s = aus(wert);
        QVERIFY(s);
        QCOMPARE(s->kuendigungLaeuft(), laeuft);
        QCOMPARE(s->kuendigenKnopf(), kuendigen);
    }

    void ergebnis_data()
    {
        const AppLocalizations& l = AppLocalizations::get();
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancellation noted")
            << QByteArray(R"({"success":true,"ergebnis":"kuendigung_vorgemerkt","zum":"2025-12-31"})")
            << l.austrittErgebnisKuendigung(QStringLiteral("31.12.2025"));
        QTest::newRow("revoked") << QByteArray(R"({"success":true,"ergebnis":"widerruf_wirksam"})")
                                 << l.austrittErgebnisWiderruf();
        QTest::newRow("already noted") << QByteArray(
            R"({"success":true,"ergebnis":"bereits_vorgemerkt","zum":"2025-09-30"})")
                                       << l.austrittErgebnisSchonGekuendigt(QStringLiteral("30.09.2025"));
        QTest::newRow("too late") << QByteArray(R"({"success":false,"ergebnis":"widerruf_zu_spaet",
                                         "widerruf_bis":"2025-01-14"})")
                                  << l.austrittErgebnisZuSpaet(QStringLiteral("14.01.2025"));
        QTest::newRow("too late with success") << QByteArray(R"({"success":true,"ergebnis":"widerruf_zu_spaet",
                                                     "widerruf_bis":"2025-01-14"})")
                                               << l.austrittErgebnisZuSpaet(QStringLiteral("14.01.2025"));
        QTest::newRow("success alone") << QByteArray(R"({"success":true})") << l.austrittFehler();
        QTest::newRow("taken back") << QByteArray(R"({"success":true,"grund":"zurueckgenommen"})")
                                    << l.austrittErgebnisZurueckgenommen();
        QTest::newRow("taken back refused")
            << QByteArray(R"({"success":false,"grund":"zurueckgenommen"})") << l.austrittFehler();
        QTest::newRow("end date not text")
            << QByteArray(R"({"success":true,"ergebnis":"kuendigung_vorgemerkt","zum":{"tag":31}})")
            << l.austrittErgebnisKuendigung(QString());
        QTest::newRow("last day not text")
            << QByteArray(R"({"success":false,"ergebnis":"widerruf_zu_spaet","widerruf_bis":20250114})")
            << l.austrittErgebnisZuSpaet(QString());
        QTest::newRow("no object") << QByteArray("[1]") << l.austrittFehler();
    }

    void ergebnis()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, text);
        const AustrittAntwort a = AustrittAntwort::ausJson(*json::parsen(antwort));
        QCOMPARE(austrittErgebnisText(AppLocalizations::get(), a), text);
    }

    void antwortMitStand()
    {
        const AustrittAntwort a = AustrittAntwort::ausJson(*json::parsen(
            R"({"success":true,"austritt":{"status":"widerrufen","ausgetreten":true},"http_status":200})"));
        QVERIFY(a.erfolg);
        QVERIFY(a.austritt && a.austritt->ausgetreten);
        const AustrittAntwort ohne = AustrittAntwort::ausJson(*json::parsen(R"({"success":true,"austritt":"x"})"));
        QVERIFY(!ohne.austritt);
    }
};

QTEST_MAIN(TestAustrittStand)
#include "test_austrittstand.moc"
