#include "JsonObjekt.h"
#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"

#include <QTest>
#include <ctime>

using namespace norvana;
using test::objekt;

namespace {

MitgliedAufgabe aufgabe(const QByteArray& text)
{
    const auto a = MitgliedAufgabe::ausJson(objekt(text));
    if (!a)
        qFatal("not a task: %s", text.constData());
    return *a;
}

QString datum(const std::optional<QDate>& d) { return d ? d->toString(Qt::ISODate) : QStringLiteral("-"); }
QString text(const std::optional<QString>& t) { return t.value_or(QStringLiteral("-")); }

// The names of the predicates that hold, in declaration order.
QString praedikate(const MitgliedAufgabe& a)
{
    const std::pair<const char*, bool> alle[] = {
        {"istFrage", a.istFrage()},
        {"istBefreiung", a.istBefreiung()},
        {"istErgo", a.istErgo()},
        {"istRad", a.istRad()},
        {"istHm", a.istHm()},
        {"erledigt", a.erledigt()},
        {"abgelehnt", a.abgelehnt()},
        {"offen", a.offen()},
        {"amStart", a.amStart()},
        {"frageOffen", a.frageOffen()},
        {"frageArt", a.frageArt()},
        {"befreiungFrageOffen", a.befreiungFrageOffen()},
        {"befreiungWartet", a.befreiungWartet()},
        {"ergoVOffen", a.ergoVOffen()},
        {"ergoFrageOffen", a.ergoFrageOffen()},
        {"ergoTerminWartet", a.ergoTerminWartet()},
        {"radOhneAntwort", a.radOhneAntwort()},
        {"radUeOffen", a.radUeOffen()},
        {"radFrageOffen", a.radFrageOffen()},
        {"radLaeuft", a.radLaeuft()},
        {"radNachfrage", a.radNachfrage()},
        {"hmFrageOffen", a.hmFrageOffen()},
        {"hmLaeuft", a.hmLaeuft()},
        {"startFenster", a.startFenster()},
        {"keineStelle", a.keineStelle()},
        {"faxGesendet", a.faxGesendet()},
    };
    QStringList namen;
    for (const auto& [name, gilt] : alle)
        if (gilt)
            namen << QString::fromLatin1(name);
    return namen.join(QLatin1Char(' '));
}

QString stellen(const QList<AufgabeStelle>& liste)
{
    QStringList s;
    for (const AufgabeStelle& x : liste)
        s << x.typ + QLatin1Char(':') + x.anzeigeName();
    return s.join(QStringLiteral(", "));
}

} // namespace

class TestMitgliedAufgabe : public QObject
{
    Q_OBJECT

private slots:
    // Creation times are UTC; their calendar day is the local one.
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void grundwerte_data()
    {
        QTest::addColumn<QByteArray>("json");
        // "id|typ|status|schritt", empty for no task.
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("id 17.6 rounds") << QByteArray(R"({"id":17.6})") << "18|krankmeldung_au|offen|start";
        QTest::newRow("id as a text with blanks") << QByteArray(R"({"id":" 42 "})") << "42|krankmeldung_au|offen|start";
        QTest::newRow("id of letters") << QByteArray(R"({"id":"abc","typ":"au_frage"})") << "";
        QTest::newRow("no id") << QByteArray(R"({"typ":"au_frage"})") << "";
        QTest::newRow("id null") << QByteArray(R"({"id":null})") << "";
        QTest::newRow("a list") << QByteArray(R"([{"id":1}])") << "";
        QTest::newRow("status of blanks") << QByteArray(R"({"id":3,"status":"   "})") << "3|krankmeldung_au|offen|start";
        QTest::newRow("schritt null") << QByteArray(R"({"id":3,"schritt":null})") << "3|krankmeldung_au|offen|start";
        QTest::newRow("given values")
            << QByteArray(R"({"id":4,"typ":" au_frage ","status":"spaeter","schritt":"art"})") << "4|au_frage|spaeter|art";
        QTest::newRow("unknown kind kept") << QByteArray(R"({"id":5,"typ":"neu_xy"})") << "5|neu_xy|offen|start";
    }
    void grundwerte()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, erwartet);
        const auto a = MitgliedAufgabe::ausJson(objekt(json));
        QCOMPARE(a.has_value(), !erwartet.isEmpty());
        if (a)
            QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(a->id).arg(a->typ, a->status, a->schritt), erwartet);
    }

    void felder()
    {
        const MitgliedAufgabe a = aufgabe(R"({"id":9,"kw":"2025-W07","weg":"post","umschlag":"filiale",)"
                                         R"("versandart":"einschreiben","quelle_au_ende":"2025-02-09",)"
                                         R"("au_von":"2025-02-10","au_bis":"2025-02-14T00:00:00","frist":"2025-02-20",)"
                                         R"("stelle_fuehrend":"jobcenter","antwort_krank":"1","au_art":"weiter",)"
                                         R"("au_aufgabe_id":"12","papier_noetig":1,"fax_status":"gesendet",)"
                                         R"("sendungsnummer":" RR123 ","grund":null,)"
                                         R"("letzte_bewegung":"2025-02-10 07:00:00","erledigt_am":null,)"
                                         R"("absender":{"name":"Anna Berg","plz":"80331","ort":"München"}})");
        QCOMPARE(text(a.kw), QStringLiteral("2025-W07"));
        QCOMPARE(text(a.weg) + text(a.umschlag) + text(a.versandart), QStringLiteral("postfilialeeinschreiben"));
        QCOMPARE(datum(a.quelleAuEnde) + datum(a.auVon) + datum(a.auBis) + datum(a.frist),
                 QStringLiteral("2025-02-092025-02-102025-02-142025-02-20"));
        QCOMPARE(a.antwortKrank, std::optional<bool>(true));
        QCOMPARE(text(a.auArt), QStringLiteral("weiter"));
        QCOMPARE(a.auAufgabeId, std::optional<qint64>(12));
        QVERIFY(a.papierNoetig);
        QCOMPARE(text(a.sendungsnummer), QStringLiteral("RR123"));
        QVERIFY(!a.grund);
        QCOMPARE(a.letzteBewegung->toUTC().time(), QTime(7, 0));
        QVERIFY(!a.erledigtAm);
        QCOMPARE(a.absender->zeilen(), (QStringList{"Anna Berg", "80331 München"}));
        QVERIFY(!a.stelle && !a.termin && !a.arzt && !a.ergo && !a.rad && !a.hm && !a.befreiung);
        QVERIFY(!a.fristUeberschritten);
        QVERIFY(a.weitereStellen.isEmpty());
    }

    // Missing or null is none; anything else is read as a flag.
    void dreiwertig_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("krank");
        QTest::newRow("missing") << QByteArray(R"({"id":1})") << "-";
        QTest::newRow("null") << QByteArray(R"({"id":1,"antwort_krank":null,"frist_ueberschritten":null})") << "-";
        QTest::newRow("false") << QByteArray(R"({"id":1,"antwort_krank":false,"frist_ueberschritten":false})") << "n";
        QTest::newRow("text ja is false") << QByteArray(R"({"id":1,"antwort_krank":"ja","frist_ueberschritten":"ja"})")
                                          << "n";
        QTest::newRow("1") << QByteArray(R"({"id":1,"antwort_krank":1,"frist_ueberschritten":1})") << "j";
    }
    void dreiwertig()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, krank);
        const MitgliedAufgabe a = aufgabe(json);
        auto form = [](const std::optional<bool>& b) {
            return !b ? QStringLiteral("-") : *b ? QStringLiteral("j") : QStringLiteral("n");
        };
        QCOMPARE(form(a.antwortKrank), krank);
        QCOMPARE(form(a.fristUeberschritten), krank);
    }

    void fristen_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("persoenlich");
        QTest::addColumn<QString>("post");
        QTest::addColumn<bool>("vomServer");
        QTest::newRow("Good Friday: Easter Monday is skipped")
            << QByteArray(R"({"id":1,"angelegt_am":"2025-04-18 09:00:00"})") << "2025-04-22" << "2025-04-18" << false;
        QTest::newRow("creation date is the local day")
            << QByteArray(R"({"id":1,"angelegt_am":"2025-04-16 22:30:00"})") << "2025-04-22" << "2025-04-17" << false;
        QTest::newRow("plain week") << QByteArray(R"({"id":1,"angelegt_am":"2025-03-03T10:00:00Z"})") << "2025-03-06"
                                    << "2025-03-03" << false;
        QTest::newRow("server deadlines")
            << QByteArray(R"({"id":1,"angelegt_am":"2025-04-18 09:00:00","frist_persoenlich":"2025-05-02",)"
                          R"("frist_post":"2025-04-30"})")
            << "2025-05-02" << "2025-04-30" << true;
        QTest::newRow("only one given, the other computed")
            << QByteArray(R"({"id":1,"angelegt_am":"2025-04-18 09:00:00","frist_post":"2025-04-30"})") << "2025-04-22"
            << "2025-04-30" << true;
        QTest::newRow("unreadable deadline counts as given")
            << QByteArray(R"({"id":1,"angelegt_am":"2025-04-18 09:00:00","frist_persoenlich":"bald"})") << "2025-04-22"
            << "2025-04-18" << true;
        QTest::newRow("null deadlines")
            << QByteArray(R"({"id":1,"angelegt_am":"2025-04-18 09:00:00","frist_persoenlich":null,"frist_post":null})")
            << "2025-04-22" << "2025-04-18" << false;
        QTest::newRow("no creation time") << QByteArray(R"({"id":1})") << "-" << "-" << false;
    }
    void fristen()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, persoenlich);
        QFETCH(QString, post);
        QFETCH(bool, vomServer);
        const MitgliedAufgabe a = aufgabe(json);
        QCOMPARE(datum(a.fristPersoenlich), persoenlich);
        QCOMPARE(datum(a.fristPost), post);
        QCOMPARE(a.fristenVomServer, vomServer);
    }

    void fristWeg_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("frist");
        const QByteArray basis = R"("id":1,"angelegt_am":"2025-04-18 09:00:00","frist":"2025-06-01")";
        QTest::newRow("no way") << "{" + basis + "}" << "-";
        QTest::newRow("post with server deadlines: frist")
            << "{" + basis + R"(,"weg":"post","frist_post":"2025-04-30"})" << "2025-06-01";
        QTest::newRow("in person with server deadlines: frist")
            << "{" + basis + R"(,"weg":"personal","frist_post":"2025-04-30"})" << "2025-06-01";
        QTest::newRow("post, computed: frist ignored") << "{" + basis + R"(,"weg":"post"})" << "2025-04-18";
        QTest::newRow("in person, computed: frist ignored") << "{" + basis + R"(,"weg":"personal"})" << "2025-04-22";
        QTest::newRow("server deadlines without frist")
            << QByteArray(R"({"id":1,"weg":"post","frist_post":"2025-04-30","frist_persoenlich":"2025-05-02"})")
            << "2025-04-30";
        QTest::newRow("other way counts as in person")
            << QByteArray(R"({"id":1,"weg":"fax","frist_post":"2025-04-30","frist_persoenlich":"2025-05-02"})")
            << "2025-05-02";
    }
    void fristWeg()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, frist);
        QCOMPARE(datum(aufgabe(json).fristWeg()), frist);
    }

    void fristVorbei_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<bool>("vorbei");
        const QByteArray weg = R"("id":1,"weg":"post","frist_post":"2025-04-30")";
        QTest::newRow("on the day") << "{" + weg + "}" << QDate(2025, 4, 30) << false;
        QTest::newRow("the day after") << "{" + weg + "}" << QDate(2025, 5, 1) << true;
        QTest::newRow("done, though the server says passed")
            << "{" + weg + R"(,"status":"erledigt","frist_ueberschritten":true})" << QDate(2025, 5, 9) << false;
        QTest::newRow("server says not passed") << "{" + weg + R"(,"frist_ueberschritten":false})"
                                                << QDate(2026, 1, 1) << false;
        QTest::newRow("server says passed") << "{" + weg + R"(,"frist_ueberschritten":true})" << QDate(2025, 4, 1)
                                            << true;
        QTest::newRow("no way chosen") << QByteArray(R"({"id":1,"frist_post":"2025-04-30"})") << QDate(2026, 1, 1)
                                       << false;
    }
    void fristVorbei()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDate, heute);
        QFETCH(bool, vorbei);
        QCOMPARE(aufgabe(json).fristVorbei(heute), vorbei);
    }

    void praedikat_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("gilt");
        auto zeile = [](const char* name, const char* j, const char* g) {
            QTest::newRow(name) << QByteArray(j) << QString::fromLatin1(g);
        };
        zeile("sick note at start", R"({"id":1})", "offen amStart startFenster");
        zeile("sick note in progress", R"({"id":1,"status":"in_arbeit","schritt":"p3_daten"})", "offen");
        zeile("sick note done", R"({"id":1,"status":"erledigt"})", "erledigt");
        zeile("declined", R"({"id":1,"status":"abgelehnt"})", "abgelehnt");
        zeile("nobody to tell, fax delivered",
              R"({"id":1,"status":"in_arbeit","schritt":"x","grund":"keine_stelle","fax_status":"zugestellt"})",
              "offen keineStelle faxGesendet");
        zeile("first question", R"({"id":1,"typ":"au_frage"})", "istFrage offen frageOffen");
        zeile("second question", R"({"id":1,"typ":"au_frage","schritt":"art"})", "istFrage offen frageArt");
        zeile("exemption asks first", R"({"id":1,"typ":"befreiung_antrag","schritt":"frage"})",
              "istBefreiung offen befreiungFrageOffen startFenster");
        zeile("exemption waits for the association", R"({"id":1,"typ":"befreiung_antrag","status":"wartet_vorstand"})",
              "istBefreiung offen befreiungWartet");
        zeile("exemption printed", R"({"id":1,"typ":"befreiung_antrag","schritt":"d3_gedruckt"})",
              "istBefreiung offen startFenster");
        zeile("exemption appointment booked",
              R"({"id":1,"typ":"befreiung_antrag","schritt":"d4_termin","termin":{"datum":"2025-05-05","zeit":"10:00"}})",
              "istBefreiung offen befreiungWartet");
        zeile("exemption appointment not booked", R"({"id":1,"typ":"befreiung_antrag","schritt":"d4_termin"})",
              "istBefreiung offen");
        zeile("ergo at start", R"({"id":1,"typ":"ergo_praxis"})", "istErgo offen ergoFrageOffen startFenster");
        zeile("ergo searching", R"({"id":1,"typ":"ergo_praxis","status":"in_arbeit","schritt":"suche"})",
              "istErgo offen");
        zeile("ergo appointment question",
              R"({"id":1,"typ":"ergo_praxis","schritt":"suche","termin":{"schritt":"t2"}})",
              "istErgo offen ergoFrageOffen startFenster");
        zeile("ergo appointment to confirm, staff phoning",
              R"({"id":1,"typ":"ergo_praxis","status":"termin_bestaetigen","schritt":"f2","termin":{"schritt":"anrufen"}})",
              "istErgo offen ergoTerminWartet");
        zeile("ergo done, consent open", R"({"id":1,"typ":"ergo_praxis","status":"erledigt","schritt":"v"})",
              "istErgo erledigt ergoVOffen ergoFrageOffen startFenster");
        zeile("ergo done", R"({"id":1,"typ":"ergo_praxis","status":"erledigt","schritt":"f2"})", "istErgo erledigt");
        zeile("radiology without step", R"({"id":1,"typ":"radiologie_termin"})",
              "istRad offen amStart radFrageOffen radLaeuft startFenster");
        zeile("radiology postponed with a question", R"({"id":1,"typ":"radiologie_termin","status":"spaeter","schritt":"f2"})",
              "istRad offen radLaeuft");
        zeile("radiology postponed, referral open",
              R"({"id":1,"typ":"radiologie_termin","status":"spaeter","schritt":"termin","ue":{"zustand":"offen"}})",
              "istRad offen radUeOffen radFrageOffen radLaeuft radNachfrage startFenster");
        zeile("radiology referral asked, none recorded",
              R"({"id":1,"typ":"radiologie_termin","status":"erledigt","schritt":"fu"})",
              "istRad erledigt radUeOffen radFrageOffen radLaeuft startFenster");
        zeile("radiology referral answered",
              R"({"id":1,"typ":"radiologie_termin","status":"erledigt","schritt":"fu","ue":{"zustand":"ja"}})",
              "istRad erledigt");
        zeile("radiology without reply",
              R"({"id":1,"typ":"radiologie_termin","status":"keine_antwort","schritt":"x","ue":{"zustand":"offen"}})",
              "istRad radOhneAntwort");
        zeile("radiology cancelled, referral open",
              R"({"id":1,"typ":"radiologie_termin","status":"abgebrochen","schritt":"x","ue":{"zustand":"offen"}})",
              "istRad");
        zeile("radiology running, no reply reason",
              R"({"id":1,"typ":"radiologie_termin","status":"in_arbeit","schritt":"x","grund":"keine_antwort"})",
              "istRad offen radOhneAntwort");
        zeile("remedy waiting without step", R"({"id":1,"typ":"hm_folge","status":"wartet"})",
              "istHm hmFrageOffen hmLaeuft startFenster");
        zeile("remedy with the association", R"({"id":1,"typ":"hm_folge","status":"vorstand","schritt":"x"})",
              "istHm hmLaeuft");
        zeile("remedy asks for the prescription", R"({"id":1,"typ":"hm_folge","status":"frage_rezept","frage":"f5"})",
              "istHm hmFrageOffen hmLaeuft startFenster");
        zeile("remedy open at start", R"({"id":1,"typ":"hm_folge","status":"offen"})", "istHm offen amStart startFenster");
    }
    void praedikat()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, gilt);
        QCOMPARE(praedikate(aufgabe(json)), gilt);
    }

    void ergoFrage_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("frage");
        QTest::newRow("not ergo") << QByteArray(R"({"id":1,"schritt":"v"})") << "-";
        QTest::newRow("start") << QByteArray(R"({"id":1,"typ":"ergo_praxis","schritt":"start"})") << "f1";
        QTest::newRow("f3b") << QByteArray(R"({"id":1,"typ":"ergo_praxis","schritt":"f3b"})") << "f3b";
        QTest::newRow("v even with an appointment question")
            << QByteArray(R"({"id":1,"typ":"ergo_praxis","schritt":"v","termin":{"schritt":"t1"}})") << "v";
        QTest::newRow("appointment question t1b")
            << QByteArray(R"({"id":1,"typ":"ergo_praxis","schritt":"f1","termin":{"schritt":"t1b"}})") << "t1b";
        QTest::newRow("appointment without question wins over the step")
            << QByteArray(R"({"id":1,"typ":"ergo_praxis","schritt":"f1","termin":{"schritt":"anrufen"}})") << "-";
        QTest::newRow("appointment without a step is none")
            << QByteArray(R"({"id":1,"typ":"ergo_praxis","schritt":"f2","termin":{"schritt":" "}})") << "f2";
        QTest::newRow("done") << QByteArray(R"({"id":1,"typ":"ergo_praxis","status":"erledigt","schritt":"f1"})") << "-";
    }
    void ergoFrage()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, frage);
        QCOMPARE(text(aufgabe(json).ergoFrage()), frage);
    }

    void schritte_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("gesamt");
        QTest::addColumn<int>("zahl");
        QTest::newRow("nobody leading, by post") << QByteArray(R"({"id":1,"stelle_fuehrend":"keine","weg":"post",)"
                                                               R"("papier_noetig":true,"schritt":"p2_au"})")
                                                 << 3 << 2;
        QTest::newRow("no paper") << QByteArray(R"({"id":1,"schritt":"p4_stelle"})") << 4 << 4;
        QTest::newRow("paper in person") << QByteArray(R"({"id":1,"papier_noetig":1,"weg":"personal",)"
                                                       R"("schritt":"pe7_eingeworfen"})")
                                         << 7 << 7;
        QTest::newRow("6b") << QByteArray(R"({"id":1,"papier_noetig":1,"weg":"post","schritt":"po6b_bereit"})") << 13
                            << 6;
        QTest::newRow("done by post with paper")
            << QByteArray(R"({"id":1,"status":"erledigt","papier_noetig":1,"weg":"post","schritt":"po9_eingelegt"})")
            << 13 << 13;
        QTest::newRow("start has no number") << QByteArray(R"({"id":1})") << 4 << 0;
        QTest::newRow("unknown step") << QByteArray(R"({"id":1,"schritt":"po99"})") << 4 << 0;
    }
    void schritte()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, gesamt);
        QFETCH(int, zahl);
        const MitgliedAufgabe a = aufgabe(json);
        QCOMPARE(a.schritteGesamt(), gesamt);
        QCOMPARE(a.schrittZahl(), zahl);
    }

    void schrittNummern_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<int>("zahl");
        QTest::newRow("p1_arzt") << "p1_arzt" << 1;
        QTest::newRow("po6a_filiale") << "po6a_filiale" << 6;
        QTest::newRow("po6a_umschlag") << "po6a_umschlag" << 6;
        QTest::newRow("po10_zugeklebt") << "po10_zugeklebt" << 10;
        QTest::newRow("po13_abgegeben") << "po13_abgegeben" << 13;
        QTest::newRow("start") << "start" << -1;
        QTest::newRow("capital") << "P1_ARZT" << -1;
    }
    void schrittNummern()
    {
        QFETCH(QString, schritt);
        QFETCH(int, zahl);
        QCOMPARE(AufgabeSchritt::zahl(schritt).value_or(-1), zahl);
    }

    void schrittWort()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(aufgabeSchrittWort(l, QStringLiteral("p1_arzt")), QStringLiteral("Beim Arzt"));
        QCOMPARE(aufgabeSchrittWort(l, QStringLiteral("po6a_filiale")), QStringLiteral("Zur Postfiliale"));
        QCOMPARE(aufgabeSchrittWort(l, QStringLiteral("po11_filiale")), QStringLiteral("Zur Postfiliale"));
        QCOMPARE(aufgabeSchrittWort(l, QStringLiteral("po8_hinten")), QStringLiteral("Rückseite"));
        QCOMPARE(aufgabeSchrittWort(l, QStringLiteral("start")), QStringLiteral("start"));
    }

    void kwNummer_data()
    {
        QTest::addColumn<QString>("kw");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("2025-W07") << "2025-W07" << "7";
        QTest::newRow("KW 7") << "KW 7" << "7";
        QTest::newRow("7") << "7" << "7";
        QTest::newRow("w07") << "w07" << "7";
        QTest::newRow("KW 53") << " KW 53 " << "53";
        QTest::newRow("54") << "54" << "-";
        QTest::newRow("KW 0") << "KW 0" << "-";
        QTest::newRow("a year") << "2025" << "-";
        QTest::newRow("words") << "diese Woche" << "-";
    }
    void kwNummer()
    {
        QFETCH(QString, kw);
        QFETCH(QString, nummer);
        Json j{{"id", 1}, {"kw", json::s(kw)}};
        QCOMPARE(text(MitgliedAufgabe::ausJson(j)->kwNummer()), nummer);
    }

    void naechsteFrage()
    {
        QCOMPARE(datum(aufgabe(R"({"id":1,"au_bis":"2025-05-31"})").naechsteFrage()), QStringLiteral("2025-06-02"));
        QCOMPARE(datum(aufgabe(R"({"id":1})").naechsteFrage()), QStringLiteral("-"));
    }

    void stellen_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("weitere");
        QTest::addColumn<QString>("bescheid");
        QTest::newRow("two employers and a doctor")
            << QByteArray(R"({"id":1,"weitere_stellen":[{"typ":"arbeitgeber","name":"Bäckerei Huber"},)"
                          R"({"typ":"arzt","name":"Dr. Roth"},{"typ":"arbeitgeber","name":"Zweitjob"}]})")
            << "arbeitgeber:Bäckerei Huber" << "arbeitgeber:Bäckerei Huber";
        QTest::newRow("not a list") << QByteArray(R"({"id":1,"weitere_stellen":{"typ":"jobcenter"}})") << "" << "";
        QTest::newRow("no kind is skipped")
            << QByteArray(R"({"id":1,"weitere_stellen":[{"name":"Irgendwer"},"Jobcenter",{"typ":"arbeitsagentur"}]})")
            << "arbeitsagentur:Agentur für Arbeit" << "arbeitsagentur:Agentur für Arbeit";
        QTest::newRow("main jobcenter without paper, fax not sent")
            << QByteArray(R"({"id":1,"institution":{"typ":"jobcenter"},)"
                          R"("weitere_stellen":[{"typ":"jobcenter","name":"JC Mitte"},{"typ":"arbeitgeber","name":"A"}]})")
            << "jobcenter:JC Mitte, arbeitgeber:A" << "jobcenter:Jobcenter, arbeitgeber:A";
        QTest::newRow("main jobcenter, fax sent")
            << QByteArray(R"({"id":1,"fax_status":"gesendet","institution":{"typ":"jobcenter"}})") << "" << "";
        QTest::newRow("main employer, fax sent")
            << QByteArray(R"({"id":1,"fax_status":"gesendet","institution":{"typ":"arbeitgeber","name":"B"}})") << ""
            << "arbeitgeber:B";
        QTest::newRow("main needs paper")
            << QByteArray(R"({"id":1,"papier_noetig":true,"institution":{"typ":"jobcenter"},)"
                          R"("weitere_stellen":[{"typ":"arbeitgeber","name":"A"}]})")
            << "arbeitgeber:A" << "arbeitgeber:A";
        QTest::newRow("main of no kind")
            << QByteArray(R"({"id":1,"institution":{"name":"Kasse"}})") << "" << "";
    }
    void stellen()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, weitere);
        QFETCH(QString, bescheid);
        const MitgliedAufgabe a = aufgabe(json);
        QCOMPARE(::stellen(a.weitereStellen), weitere);
        QCOMPARE(::stellen(a.nurBescheid()), bescheid);
    }

    void stelleAnzeige()
    {
        const auto s = AufgabeStelle::ausJson(objekt(R"({"typ":"jobcenter","strasse":"Hauptstr. 1","ort":"München",)"
                                                 R"("bg_nummer":" 123BG ","kundennummer":4711,"lat":48.1,"lon":11.5})"));
        QCOMPARE(s->anzeigeName(), QStringLiteral("Jobcenter"));
        QCOMPARE(s->anschrift(), (QStringList{"Hauptstr. 1", "München"}));
        QCOMPARE(text(s->nummern()), QStringLiteral("BG-Nummer 123BG · Kundennummer 4711"));
        QVERIFY(s->istJobcenter() && !s->istArbeitgeber());
        QCOMPARE(s->position, std::optional<AufgabePunkt>(AufgabePunkt{48.1, 11.5}));
        const auto leer = AufgabeStelle::ausJson(objekt("{}"));
        QCOMPARE(leer->typ, QStringLiteral("keine"));
        QCOMPARE(leer->anzeigeName(), QString());
        QVERIFY(leer->anschrift().isEmpty());
        QVERIFY(!leer->nummern());
        QVERIFY(!AufgabeStelle::ausJson(objekt(R"("Jobcenter")")));
    }

    void arzt_data()
    {
        QTest::addColumn<QByteArray>("json");
        // "display name|practice beside it|address lines", empty for none.
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("doctor with practice")
            << QByteArray(R"({"id":1,"arzt":{"titel":"Dr.","name":"Roth","praxis":"Hausarztpraxis am Markt",)"
                          R"("strasse":"Markt 2","plz":"80331","ort":"München"}})")
            << "Dr. Roth|Hausarztpraxis am Markt|Markt 2/80331 München";
        QTest::newRow("practice named after the doctor")
            << QByteArray(R"({"id":1,"arzt":{"name":"Roth","praxis":"Praxis ROTH","plz_ort":"80331 München"}})")
            << "Roth|-|80331 München";
        QTest::newRow("name holds the practice")
            << QByteArray(R"j({"id":1,"arzt":{"name":"Dr. Roth (Praxis Roth)","praxis":"praxis roth"}})j")
            << "Dr. Roth (Praxis Roth)|-|";
        QTest::newRow("practice only") << QByteArray(R"({"id":1,"arzt":{"praxis":"MVZ Nord","ort":"Freising"}})")
                                       << "-|MVZ Nord|Freising";
        QTest::newRow("only a title is no doctor: the family doctor")
            << QByteArray(R"({"id":1,"arzt":{"titel":"Dr.","plz":"1"},"hausarzt":{"name":"Weiß","telefon":"089 1"}})")
            << "Weiß|-|";
        QTest::newRow("family doctor not read when the doctor is there")
            << QByteArray(R"({"id":1,"arzt":{"telefon":"089 2"},"hausarzt":{"name":"Weiß"}})") << "-|-|";
        QTest::newRow("none") << QByteArray(R"({"id":1,"arzt":"Dr. Roth"})") << "";
    }
    void arzt()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, erwartet);
        const MitgliedAufgabe a = aufgabe(json);
        QCOMPARE(a.arzt.has_value(), !erwartet.isEmpty());
        if (a.arzt)
            QCOMPARE(text(a.arzt->anzeigeName()) + '|' + text(a.arzt->praxisZusatz()) + '|'
                         + a.arzt->anschrift().join('/'),
                     erwartet);
    }

    void termin_data()
    {
        QTest::addColumn<QByteArray>("termin");
        // "date|details", empty for none.
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("full") << QByteArray(R"({"datum":"2025-03-04","uhrzeit":"09:30","arzt":"Dr. Roth",)"
                                            R"("fach":"Orthopädie","ort":"München"})")
                              << "2025-03-04| (Orthopädie, München)";
        QTest::newRow("place only") << QByteArray(R"({"arzt":"Dr. Roth","ort":"München"})") << "-| (München)";
        QTest::newRow("no details") << QByteArray(R"({"datum":"2025-03-04"})") << "2025-03-04|";
        QTest::newRow("neither date nor doctor") << QByteArray(R"({"fach":"HNO","datum":"bald"})") << "";
        QTest::newRow("not a map") << QByteArray(R"("2025-03-04")") << "";
    }
    void termin()
    {
        QFETCH(QByteArray, termin);
        QFETCH(QString, erwartet);
        const auto t = AufgabeTermin::ausJson(objekt(termin));
        QCOMPARE(t.has_value(), !erwartet.isEmpty());
        if (t)
            QCOMPARE(datum(t->datum) + '|' + t->einzelheiten(), erwartet);
    }

    void nutzlast_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("werte");
        QTest::newRow("ergo for a child")
            << QByteArray(R"({"id":1,"typ":"ergo_praxis","schritt":" ","fuer":{"name":"Mia"}})") << "ergo f1 Mia";
        QTest::newRow("ergo, fuer not a map")
            << QByteArray(R"({"id":1,"typ":"ergo_praxis","fuer":"Mia"})") << "ergo f1 -";
        QTest::newRow("radiology referral of unknown state")
            << QByteArray(R"({"id":1,"typ":"radiologie_termin","schritt":"f4","ue":{"zustand":"vielleicht"}})")
            << "rad f4 -";
        QTest::newRow("remedy") << QByteArray(R"({"id":1,"typ":"hm_folge","status":"termin","frage":"f4"})")
                                << "hm termin f1 f4";
        QTest::newRow("exemption") << QByteArray(
            R"({"id":1,"typ":"befreiung_antrag","jahr":"2025 ","kasse":{"name":"MKK Musterland"},)"
            R"("termin":{"datum":"2025-05-05","zeit":"10:00"}})")
                                   << "befreiung 2025 MKK Musterland 2025-05-05";
        QTest::newRow("exemption without insurer name")
            << QByteArray(R"({"id":1,"typ":"befreiung_antrag","kasse":{"id":3},"termin":{"zeit":"10:00"}})")
            << "befreiung - - -";
        QTest::newRow("sick note has none") << QByteArray(R"({"id":1,"schritt":"v","jahr":2025})") << "";
    }
    void nutzlast()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, werte);
        const MitgliedAufgabe a = aufgabe(json);
        QStringList w;
        if (a.ergo)
            w << "ergo" << a.ergo->schritt << text(a.ergo->fuerName);
        if (a.rad)
            w << "rad" << a.rad->schritt << (a.rad->ue ? a.rad->ue->zustand : QStringLiteral("-"));
        if (a.hm)
            w << "hm" << a.hm->status << a.hm->schritt << text(a.hm->rezeptFrage);
        if (a.befreiung)
            w << "befreiung" << (a.befreiung->jahr ? QString::number(*a.befreiung->jahr) : QStringLiteral("-"))
              << (a.befreiung->kasseName().isEmpty() ? QStringLiteral("-") : a.befreiung->kasseName())
              << (a.befreiung->termin ? a.befreiung->termin->datum.toString(Qt::ISODate) : QStringLiteral("-"));
        QCOMPARE(w.join(' '), werte);
    }

    void antwortLeser_data()
    {
        QTest::addColumn<int>("leser");
        QTest::addColumn<QByteArray>("json");
        // "id typ", empty for none.
        QTest::addColumn<QString>("erwartet");
        enum { antwort, ergo, rad, hm, befreiung };
        QTest::newRow("reply") << int(antwort) << QByteArray(R"({"success":true,"aufgabe":{"id":3}})")
                               << "3 krankmeldung_au";
        QTest::newRow("reply failed") << int(antwort) << QByteArray(R"({"success":false,"aufgabe":{"id":3}})") << "";
        QTest::newRow("reply success as a text") << int(antwort) << QByteArray(R"({"success":"true","aufgabe":{"id":3}})")
                                                 << "";
        QTest::newRow("reply without task") << int(antwort) << QByteArray(R"({"success":true})") << "";
        QTest::newRow("ergo without kind") << int(ergo) << QByteArray(R"({"id":4})") << "4 ergo_praxis";
        QTest::newRow("ergo kind null") << int(ergo) << QByteArray(R"({"id":4,"typ":null})") << "4 ergo_praxis";
        QTest::newRow("ergo of another kind") << int(ergo) << QByteArray(R"({"id":4,"typ":"hm_folge"})") << "";
        QTest::newRow("ergo no map") << int(ergo) << QByteArray("[4]") << "";
        QTest::newRow("radiology") << int(rad) << QByteArray(R"({"id":5})") << "5 radiologie_termin";
        QTest::newRow("remedy") << int(hm) << QByteArray(R"({"id":"6"})") << "6 hm_folge";
        QTest::newRow("exemption") << int(befreiung) << QByteArray(R"({"success":true,"aufgabe":{"id":7}})")
                                   << "7 befreiung_antrag";
        QTest::newRow("exemption without success") << int(befreiung) << QByteArray(R"({"aufgabe":{"id":7}})")
                                                   << "7 befreiung_antrag";
        QTest::newRow("exemption failed") << int(befreiung) << QByteArray(R"({"success":false,"aufgabe":{"id":7}})")
                                          << "";
        QTest::newRow("exemption with an error word")
            << int(befreiung) << QByteArray(R"({"success":true,"fehler":"code_falsch","aufgabe":{"id":7}})") << "";
        QTest::newRow("exemption of another kind")
            << int(befreiung) << QByteArray(R"({"success":true,"aufgabe":{"id":7,"typ":"krankmeldung_au"}})") << "";
    }
    void antwortLeser()
    {
        QFETCH(int, leser);
        QFETCH(QByteArray, json);
        QFETCH(QString, erwartet);
        using Leser = std::optional<MitgliedAufgabe> (*)(const Json&);
        const Leser alle[] = {&MitgliedAufgabe::ausAntwort, &MitgliedAufgabe::ausErgo, &MitgliedAufgabe::ausRad,
                              &MitgliedAufgabe::ausHm, &MitgliedAufgabe::ausBefreiung};
        const auto a = alle[leser](objekt(json));
        QCOMPARE(a ? QStringLiteral("%1 %2").arg(a->id).arg(a->typ) : QString(), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestMitgliedAufgabe)
#include "test_mitgliedaufgabe.moc"
