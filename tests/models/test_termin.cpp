#include "FakeUhr.h"
#include "models/termine/Termin.h"
#include "utils/Fehler.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Json tmObjekt(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

// The object with id "42" and created_by 7 plus the given members.
Json tmMit(const QByteArray& mehr)
{
    Json j = tmObjekt(R"({"id": "42", "created_by": 7})");
    const Json m = tmObjekt(mehr);
    for (auto it = m.begin(); it != m.end(); ++it)
        j[it.key()] = it.value();
    return j;
}

const QDateTime tmStart(QDate(2026, 5, 4), QTime(10, 0));

} // namespace

class TestTermin : public QObject
{
    Q_OBJECT

private slots:
    void nurPflichtfelder()
    {
        test::FakeUhr uhr(tmStart);
        const Termin t = Termin::ausJson(tmMit("{}"));
        QCOMPARE(t.id, 42);
        QCOMPARE(t.terminDate, tmStart);
        QCOMPARE(t.durationMinutes, 60);
        QCOMPARE(t.terminEndTime(), tmStart.addSecs(3600));
        QCOMPARE(t.status, QStringLiteral("scheduled"));
        QCOMPARE(t.feedbackStatus, QStringLiteral("offen"));
        QCOMPARE(t.schluessel(), QStringLiteral("42-null"));
        QCOMPARE(t.response, std::nullopt);
        QVERIFY(!t.brauchtMich);
        QCOMPARE(t.treffpunktNummer(), std::nullopt);
        QCOMPARE(t.title, QString());
    }

    // An empty "fehler" column: the record is built; otherwise ausJson throws
    // an error whose text starts with it.
    void felder_data()
    {
        QTest::addColumn<QByteArray>("mehr");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("duration text") << QByteArray(R"({"duration_minutes": "90"})") << "" << "dauer 90";
        QTest::newRow("duration fraction") << QByteArray(R"({"duration_minutes": 90.5})") << "FormatException" << "";
        QTest::newRow("duration word") << QByteArray(R"({"duration_minutes": "lang"})") << "FormatException" << "";
        QTest::newRow("id missing") << QByteArray(R"({"id": null})") << "FormatException" << "";
        QTest::newRow("created_by word") << QByteArray(R"({"created_by": "x"})") << "FormatException" << "";
        QTest::newRow("count as text") << QByteArray(R"({"pending_count": "3"})") << "" << "dauer 60";
        QTest::newRow("count as word") << QByteArray(R"({"pending_count": "drei"})") << "FormatException" << "";
        QTest::newRow("ticket id word") << QByteArray(R"({"ticket_id": "t"})") << "FormatException" << "";
        QTest::newRow("title number") << QByteArray(R"({"title": 5})") << "TypeError" << "";
        QTest::newRow("role number") << QByteArray(R"({"participant_role": 1})") << "TypeError" << "";
        QTest::newRow("braucht_mich true text") << QByteArray(R"({"braucht_mich": "true"})") << "" << "allein";
        QTest::newRow("braucht_mich 1") << QByteArray(R"({"braucht_mich": 1})") << "" << "begleitet";
        QTest::newRow("braucht_mich \"1\"") << QByteArray(R"({"braucht_mich": "1"})") << "" << "begleitet";
        QTest::newRow("braucht_mich true") << QByteArray(R"({"braucht_mich": true})") << "" << "begleitet";
        QTest::newRow("participant word") << QByteArray(R"({"participant_user_id": "abc"})") << "" << "42-null";
        QTest::newRow("participant text") << QByteArray(R"({"participant_user_id": "1007"})") << "" << "42-1007";
        QTest::newRow("question open 2") << QByteArray(R"({"treffpunkt_frage_offen": "2"})") << "" << "frage offen";
        QTest::newRow("question open 0") << QByteArray(R"({"treffpunkt_frage_offen": "0"})") << "" << "dauer 60";
        QTest::newRow("question open x") << QByteArray(R"({"treffpunkt_frage_offen": "x"})") << "" << "dauer 60";
    }

    void felder()
    {
        QFETCH(QByteArray, mehr);
        QFETCH(QString, fehler);
        QFETCH(QString, ergebnis);
        test::FakeUhr uhr(tmStart);
        try {
            const Termin t = Termin::ausJson(tmMit(mehr));
            QVERIFY2(fehler.isEmpty(), "parsed where it should fail");
            if (ergebnis.startsWith(QLatin1String("dauer ")))
                QCOMPARE(t.durationMinutes, ergebnis.mid(6).toLongLong());
            else if (ergebnis == QLatin1String("allein") || ergebnis == QLatin1String("begleitet"))
                QCOMPARE(t.brauchtMich, ergebnis == QLatin1String("begleitet"));
            else if (ergebnis == QLatin1String("frage offen"))
                QVERIFY(t.treffpunktFrageOffen);
            else
                QCOMPARE(t.schluessel(), ergebnis);
            if (!ergebnis.startsWith(QLatin1String("frage")))
                QVERIFY(!t.treffpunktFrageOffen);
        } catch (const Fehler& f) {
            QVERIFY2(!fehler.isEmpty(), qPrintable(f.text()));
            QVERIFY2(f.text().startsWith(fehler), qPrintable(f.text()));
        }
    }

    void treffpunkt_data()
    {
        QTest::addColumn<QByteArray>("mehr");
        QTest::addColumn<int>("nummer"); // 0: none
        QTest::addColumn<int>("minutenVorher"); // -1: no meeting time
        QTest::newRow("anderer, no minutes") << QByteArray(R"({"treffpunkt_art": "anderer"})") << 5 << 0;
        QTest::newRow("bahnhof 20") << QByteArray(R"({"treffpunkt_art": " bahnhof ", "treffpunkt_minuten_vorher": "20"})") << 3 << 20;
        QTest::newRow("zuhause") << QByteArray(R"({"treffpunkt_art": "zuhause", "treffpunkt_minuten_vorher": 20})") << 0 << -1;
        QTest::newRow("blank") << QByteArray(R"({"treffpunkt_art": "  "})") << 0 << -1;
    }

    void treffpunkt()
    {
        QFETCH(QByteArray, mehr);
        QFETCH(int, nummer);
        QFETCH(int, minutenVorher);
        Json j = tmMit(R"({"termin_date": "2026-05-04 10:00:00"})");
        j.update(tmObjekt(mehr));
        const Termin t = Termin::ausJson(j);
        QCOMPARE(t.treffpunktNummer().value_or(0), nummer);
        if (minutenVorher < 0)
            QCOMPARE(t.treffenUm(), std::nullopt);
        else
            QCOMPARE(t.treffenUm(), std::optional(tmStart.addSecs(-60 * minutenVorher)));
    }

    void zeitUndWaehlbar()
    {
        const Termin t = Termin::ausJson(
            tmMit(R"({"termin_date": "2026-05-04T10:00:00", "braucht_mich": 1, "markiert_am": "", "mitglied_gefragt_am": " 2026-05-01 08:00 "})"));
        QCOMPARE(t.terminDate, tmStart);
        QCOMPARE(t.terminDate.timeSpec(), Qt::LocalTime);
        QCOMPARE(t.markiertAm, std::nullopt);
        QCOMPARE(t.mitgliedGefragtAm, std::optional(QDateTime(QDate(2026, 5, 1), QTime(8, 0))));
        QVERIFY(t.treffpunktWaehlbarUm(tmStart.addSecs(-1)));
        QVERIFY(!t.treffpunktWaehlbarUm(tmStart));
        Termin abgesagt = t;
        abgesagt.status = QStringLiteral("cancelled");
        QVERIFY(!abgesagt.treffpunktWaehlbarUm(tmStart.addSecs(-1)));
    }

    void fuerKind_data()
    {
        QTest::addColumn<QByteArray>("mehr");
        QTest::addColumn<QString>("badge"); // "-": none
        QTest::newRow("own number") << QByteArray(R"({"participant_mitgliedernummer": "1001", "participant_vorname": "Ada"})") << "-";
        QTest::newRow("no number") << QByteArray(R"({"participant_vorname": "Ada"})") << "-";
        QTest::newRow("names") << QByteArray(R"({"participant_mitgliedernummer": "2002", "participant_vorname": " Ada ", "participant_nachname": " Berg"})") << "Ada Berg";
        QTest::newRow("first name only") << QByteArray(R"({"participant_mitgliedernummer": "2002", "participant_vorname": "Ada"})") << "Ada";
        QTest::newRow("blank names") << QByteArray(R"({"participant_mitgliedernummer": "2002", "participant_vorname": "  ", "participant_nachname": ""})") << "2002";
    }

    void fuerKind()
    {
        QFETCH(QByteArray, mehr);
        QFETCH(QString, badge);
        const Termin t = Termin::ausJson(tmMit(mehr));
        QCOMPARE(t.forKindBadge(QStringLiteral("1001")).value_or(QStringLiteral("-")), badge);
    }

    void erinnerungen_data()
    {
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QStringList>("erwartet"); // "stufe:wege"
        QTest::newRow("push dropped, repeats kept")
            << QByteArray(R"([{"stufe": "vorher", "gesendet_am": "2026-05-04 09:00:00", "wege": ["push", "sms", "sms"]}])")
            << QStringList{"vorher:sms,sms"};
        QTest::newRow("only push") << QByteArray(R"([{"stufe": "vorher", "gesendet_am": "2026-05-04 09:00:00", "wege": ["push"]}])")
                                   << QStringList{};
        QTest::newRow("oldest first")
            << QByteArray(R"([{"stufe": "morgen", "gesendet_am": "2026-05-04 07:00:00", "wege": ["mail"]},
                             {"stufe": "vortag", "gesendet_am": "2026-05-03 18:00:00", "wege": ["chat", "mail"]}])")
            << QStringList{"vortag:chat,mail", "morgen:mail"};
        QTest::newRow("unknown level, bad time, no list, no object")
            << QByteArray(R"([{"stufe": "spaeter", "gesendet_am": "2026-05-04 07:00:00", "wege": ["mail"]},
                             {"stufe": "morgen", "gesendet_am": "gestern", "wege": ["mail"]},
                             {"stufe": "morgen", "gesendet_am": "2026-05-04 07:00:00", "wege": "mail"}, 3])")
            << QStringList{};
        QTest::newRow("not a list") << QByteArray(R"({"stufe": "morgen"})") << QStringList{};
    }

    void erinnerungen()
    {
        QFETCH(QByteArray, liste);
        QFETCH(QStringList, erwartet);
        QStringList ist;
        for (const TerminErinnerung& e : TerminErinnerung::liste(tmObjekt(liste)))
            ist << e.stufe + QLatin1Char(':') + e.wege.join(QLatin1Char(','));
        QCOMPARE(ist, erwartet);
        // The same list inside an appointment.
        Json j = tmMit("{}");
        j["erinnerungen"] = tmObjekt(liste);
        QCOMPARE(Termin::ausJson(j).erinnerungen.size(), erwartet.size());
    }

    void unterwegs_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("erwartet"); // "-": none
        const QByteArray basis = R"("eta_minuten": "12", "lat": 52.5, "lon": 13.4)";
        QTest::newRow("basis") << "{" + basis + "}" << "12 - - - -";
        QTest::newRow("lat 46.4") << QByteArray(R"({"eta_minuten": 5, "lat": 46.4, "lon": 10})") << "-";
        QTest::newRow("lat 55.5 lon 16") << QByteArray(R"({"eta_minuten": 0, "lat": "55.5", "lon": 16})") << "0 - - - -";
        QTest::newRow("lon 16.1") << QByteArray(R"({"eta_minuten": 0, "lat": 50, "lon": 16.1})") << "-";
        QTest::newRow("negative eta") << QByteArray(R"({"eta_minuten": -1, "lat": 50, "lon": 10})") << "-";
        QTest::newRow("no eta") << QByteArray(R"({"lat": 50, "lon": 10})") << "-";
        QTest::newRow("line 40") << "{" + basis + ", \"art\": \"tram\", \"linie\": \" " + QByteArray(40, 'L') + " \"}"
                                 << "12 tram " + QString(40, QLatin1Char('L')) + " - -";
        QTest::newRow("line 41") << "{" + basis + ", \"art\": \"Tram\", \"linie\": \"" + QByteArray(41, 'L') + "\"}"
                                 << "12 - - - -";
        QTest::newRow("meet without zone") << "{" + basis + R"(, "treff_um": "2026-05-04T09:30"})" << "12 - - 09:30 -";
        QTest::newRow("meet with blank") << "{" + basis + R"(, "treff_um": "2026-05-04 09:30:15"})" << "12 - - 09:30 -";
        QTest::newRow("meet with zone") << "{" + basis + R"(, "treff_um": "2026-05-04T09:30:00Z"})" << "12 - - - -";
        QTest::newRow("meet with fraction") << "{" + basis + R"(, "treff_um": "2026-05-04T09:30:00.5"})" << "12 - - - -";
        QTest::newRow("arrival") << "{" + basis + R"(, "ankunft_um": "2026-05-04 09:50"})" << "12 - - - 09:50";
        QTest::newRow("not an object") << QByteArray("[1]") << "-";
    }

    void unterwegs()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, erwartet);
        const std::optional<UnterwegsStand> s = UnterwegsStand::ausJson(tmObjekt(wert));
        auto z = [](const std::optional<QDateTime>& d) { return d ? d->toString(QStringLiteral("HH:mm")) : QStringLiteral("-"); };
        const QString ist = s ? QStringLiteral("%1 %2 %3 %4 %5")
                                    .arg(QString::number(s->etaMinuten), s->art.value_or(QStringLiteral("-")),
                                         s->linie.value_or(QStringLiteral("-")), z(s->treffUm), z(s->ankunftUm))
                              : QStringLiteral("-");
        QCOMPARE(ist, erwartet);
    }

    void unterwegsTreffpunkt()
    {
        const auto abholung = UnterwegsStand::ausJson(tmObjekt(
            R"({"eta_minuten": 3, "lat": 50, "lon": 10, "treff_art": "abholung", "treff_adresse": "Weg 1", "verspaetung_minuten": -2})"));
        QVERIFY(abholung);
        QVERIFY(abholung->abholung());
        QCOMPARE(abholung->treffAdresse, std::nullopt);
        QCOMPARE(abholung->verspaetungMinuten, std::nullopt);
        const auto fremd = UnterwegsStand::ausJson(tmObjekt(
            R"({"eta_minuten": 3, "lat": 50, "lon": 10, "treff_art": "zuhause", "treff_adresse": " Weg 1 ", "verspaetung_minuten": "4"})"));
        QVERIFY(fremd);
        QCOMPARE(fremd->treffArt, std::nullopt);
        QCOMPARE(fremd->treffAdresse, std::optional(QStringLiteral("Weg 1")));
        QCOMPARE(fremd->verspaetungMinuten, std::optional(4));
    }

    void unterwegsIch()
    {
        const auto u = UnterwegsIch::ausJson(tmObjekt(
            R"({"antwort": "spaeter", "eta_minuten": -3, "frage_offen": "true", "freigabe": 1, "laeuft": "1", "angekommen": "ja"})"));
        QVERIFY(u);
        QCOMPARE(u->etaMinuten, std::nullopt);
        QCOMPARE(u->antwort, std::optional(QStringLiteral("spaeter")));
        QVERIFY(u->frageOffen && u->freigabe && u->laeuft && !u->angekommen);
        const UnterwegsIch m = u->mit(false, QStringLiteral("unterwegs"));
        QVERIFY(!m.laeuft && m.frageOffen && m.freigabe);
        QCOMPARE(m.antwort, std::optional(QStringLiteral("unterwegs")));
        const UnterwegsIch n = u->mit(true, std::nullopt, false, false);
        QVERIFY(n.laeuft && !n.frageOffen && !n.freigabe);
        QCOMPARE(n.antwort, u->antwort);
        QVERIFY(!UnterwegsIch::ausJson(tmObjekt(R"({"antwort": "vielleicht"})"))->antwort);
        QVERIFY(!UnterwegsIch::ausJson(tmObjekt("null")));
    }
};

QTEST_GUILESS_MAIN(TestTermin)
#include "test_termin.moc"
