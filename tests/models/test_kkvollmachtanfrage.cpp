#include "l10n/AppLocalizations.h"
#include "models/vollmacht/KkVollmachtAnfrage.h"

#include <QFloat16>
#include <QTest>
#include <stdexcept>

using namespace norvana;

namespace {

const QDateTime kJetzt(QDate(2025, 3, 10), QTime(9, 30));

QString optText(const std::optional<QString>& t)
{
    return t ? *t : QStringLiteral("-");
}

QString optBool(const std::optional<bool>& b)
{
    return b ? (*b ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("-");
}

// One field of the record as text ("-" for none); "keins" when there is no record.
QString feld(const QByteArray& eingabe, const QString& name)
{
    const std::optional<Json> j = json::parsen(eingabe);
    if (!j)
        return QStringLiteral("kein JSON");
    const std::optional<KkVollmachtAnfrage> a = KkVollmachtAnfrage::ausJson(*j);
    if (!a)
        return QStringLiteral("keins");
    if (name == "id")
        return QString::number(a->id);
    if (name == "schritt")
        return QString::number(a->schritt);
    if (name == "sprache")
        return a->sprache;
    if (name == "lesefassung")
        return a->lesefassung();
    if (name == "post")
        return optBool(a->post);
    if (name == "kv")
        return a->kv ? kkName(*a->kv) : QStringLiteral("-");
    if (name == "gueltigAb")
        return optText(a->gueltigAb);
    if (name == "gueltigBis")
        return optText(a->gueltigBis);
    if (name == "beginn")
        return a->beginn ? kkName(*a->beginn) : QStringLiteral("-");
    if (name == "ende")
        return a->ende ? kkName(*a->ende) : QStringLiteral("-");
    if (name == "kasse")
        return a->kasse;
    if (name == "vorbelegt")
        return QStringList{a->vorbelegt.nachname, a->vorbelegt.vorname, a->vorbelegt.geburtsdatum,
                           a->vorbelegt.versichertennummer, a->vorbelegt.telefon}
            .join('|');
    if (name == "anschrift")
        return a->bevollmaechtigter.anschrift();
    if (name == "offen")
        return a->fuerMitgliedOffen() ? QStringLiteral("offen") : QStringLiteral("zu");
    return QStringLiteral("?");
}

QString tag(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

KkVollmachtAnfrage anfrage(const QByteArray& json)
{
    return *KkVollmachtAnfrage::ausJson(*json::parsen(json));
}

} // namespace

class TestKkVollmachtAnfrage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }
    void cleanupTestCase() { AppLocalizations::setCurrent(nullptr); }

    void parser_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("id as text") << QByteArray(R"({"id":"12","status":"offen"})") << "id" << "12";
        QTest::newRow("id 0") << QByteArray(R"({"id":0,"status":"offen"})") << "id" << "keins";
        QTest::newRow("id -4") << QByteArray(R"({"id":-4,"status":"offen"})") << "id" << "keins";
        QTest::newRow("id missing") << QByteArray(R"({"status":"offen"})") << "id" << "keins";
        QTest::newRow("status in capitals") << QByteArray(R"({"id":1,"status":"OFFEN"})") << "id" << "keins";
        QTest::newRow("status unknown") << QByteArray(R"({"id":1,"status":"neu"})") << "id" << "keins";
        QTest::newRow("not an object") << QByteArray(R"([{"id":1,"status":"offen"}])") << "id" << "keins";
        QTest::newRow("schritt 9") << QByteArray(R"({"id":1,"status":"offen","schritt":9})") << "schritt" << "5";
        QTest::newRow("schritt -3") << QByteArray(R"({"id":1,"status":"offen","schritt":-3})") << "schritt" << "0";
        QTest::newRow("schritt text 2") << QByteArray(R"({"id":1,"status":"offen","schritt":" 2 "})") << "schritt"
                                        << "2";
        QTest::newRow("schritt 2.7") << QByteArray(R"({"id":1,"status":"offen","schritt":2.7})") << "schritt" << "2";
        QTest::newRow("schritt missing") << QByteArray(R"({"id":1,"status":"offen"})") << "schritt" << "0";
        QTest::newRow("sprache EN with blanks") << QByteArray(R"({"id":1,"status":"offen","sprache":"  EN "})")
                                                << "sprache" << "en";
        QTest::newRow("sprache empty") << QByteArray(R"({"id":1,"status":"offen","sprache":""})") << "sprache"
                                       << "de";
        QTest::newRow("de with a reading copy reads the original")
            << QByteArray(R"({"id":1,"status":"offen","sprache":"de","leseexemplar":true})") << "lesefassung"
            << "original";
        QTest::newRow("tr with a reading copy")
            << QByteArray(R"({"id":1,"status":"offen","sprache":"tr","leseexemplar":"1"})") << "lesefassung"
            << "leseexemplar";
        QTest::newRow("tr without a reading copy")
            << QByteArray(R"({"id":1,"status":"offen","sprache":"tr"})") << "lesefassung" << "original";
        QTest::newRow("post text 1") << QByteArray(R"({"id":1,"status":"offen","post":"1"})") << "post" << "true";
        QTest::newRow("post true") << QByteArray(R"({"id":1,"status":"offen","post":true})") << "post" << "true";
        QTest::newRow("post 0") << QByteArray(R"({"id":1,"status":"offen","post":0})") << "post" << "false";
        QTest::newRow("post ja") << QByteArray(R"({"id":1,"status":"offen","post":"ja"})") << "post" << "-";
        QTest::newRow("kv in capitals") << QByteArray(R"({"id":1,"status":"offen","kv":"HANDELN"})") << "kv" << "-";
        QTest::newRow("kv auskunft") << QByteArray(R"({"id":1,"status":"offen","kv":"auskunft"})") << "kv"
                                     << "auskunft";
        QTest::newRow("gueltig_ab with a time")
            << QByteArray(R"({"id":1,"status":"offen","gueltig_ab":"2025-03-01T09:00:00"})") << "gueltigAb"
            << "2025-03-01";
        QTest::newRow("no beginn but a day: datum")
            << QByteArray(R"({"id":1,"status":"offen","gueltig_ab":"2025-03-01T09:00:00"})") << "beginn" << "datum";
        QTest::newRow("beginn sofort wins")
            << QByteArray(R"({"id":1,"status":"offen","beginn":"sofort","gueltig_ab":"2025-03-01"})") << "beginn"
            << "sofort";
        QTest::newRow("gueltig_bis impossible")
            << QByteArray(R"({"id":1,"status":"offen","gueltig_bis":"2025-02-30"})") << "gueltigBis" << "-";
        QTest::newRow("ende datum without a day")
            << QByteArray(R"({"id":1,"status":"offen","ende":"datum","gueltig_bis":"2025-02-30"})") << "ende"
            << "datum";
        QTest::newRow("ende unknown, a day") << QByteArray(R"({"id":1,"status":"offen","ende":"x","gueltig_bis":"2025-05-01"})")
                                             << "ende" << "datum";
        QTest::newRow("ende woche") << QByteArray(R"({"id":1,"status":"offen","ende":"woche"})") << "ende" << "woche";
        // Mended: no name from the server is no insurer, never a made-up one.
        QTest::newRow("kasse missing") << QByteArray(R"({"id":1,"status":"offen"})") << "kasse" << "";
        QTest::newRow("kasse blank") << QByteArray(R"({"id":1,"status":"offen","kasse":"   "})") << "kasse" << "";
        QTest::newRow("kasse given") << QByteArray(R"({"id":1,"status":"offen","kasse":"  Krankenkasse Musterland "})")
                                     << "kasse"
                                     << "Krankenkasse Musterland";
        QTest::newRow("vorbelegt missing") << QByteArray(R"({"id":1,"status":"offen"})") << "vorbelegt" << "||||";
        QTest::newRow("vorbelegt read")
            << QByteArray(R"({"id":1,"status":"offen","vorbelegt":{"nachname":" Muster","vorname":"Anna","telefon":123}})")
            << "vorbelegt" << "Muster|Anna|||123";
        QTest::newRow("attorney only the town")
            << QByteArray(R"({"id":1,"status":"offen","bevollmaechtigter":{"ort":"Berlin"}})") << "anschrift"
            << "Berlin";
        QTest::newRow("attorney full")
            << QByteArray(R"({"id":1,"status":"offen","bevollmaechtigter":{"strasse":"Weg 1","plz":"10115","ort":"Berlin"}})")
            << "anschrift" << "Weg 1, 10115 Berlin";
        QTest::newRow("gelesen and signed is not open")
            << QByteArray(R"({"id":1,"status":"gelesen","unterschrieben_am":"2025-03-01 10:00:00"})") << "offen"
            << "zu";
        QTest::newRow("gelesen is open") << QByteArray(R"({"id":1,"status":"gelesen"})") << "offen" << "offen";
        QTest::newRow("abgebrochen is not open") << QByteArray(R"({"id":1,"status":"abgebrochen"})") << "offen" << "zu";
    }
    void parser()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QString, feld);
        QFETCH(QString, erwartet);
        QCOMPARE(::feld(eingabe, feld), erwartet);
    }

    void ausAntwort()
    {
        QVERIFY(KkVollmachtAnfrage::ausAntwort(*json::parsen(R"({"success":true,"anfrage":{"id":3,"status":"offen"}})")));
        QVERIFY(!KkVollmachtAnfrage::ausAntwort(*json::parsen(R"({"success":"true","anfrage":{"id":3,"status":"offen"}})")));
        QVERIFY(!KkVollmachtAnfrage::ausAntwort(*json::parsen(R"({"success":true})")));
    }

    void kasseText()
    {
        const AppLocalizations& t = AppLocalizations::get(nullptr);
        QCOMPARE(anfrage(R"({"id":1,"status":"offen"})").kasseText(t), QString("Krankenkasse"));
        QCOMPARE(t.kkVaTitel(anfrage(R"({"id":1,"status":"offen"})").kasseText(t)),
                 QString("Vollmacht für die Krankenkasse"));
        QCOMPARE(anfrage(R"({"id":1,"status":"offen","kasse":"BKK"})").kasseText(t), QString("BKK"));
    }

    void tagLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::newRow("day") << " 2025-03-01 " << "2025-03-01";
        QTest::newRow("leap day") << "2024-02-29" << "2024-02-29";
        QTest::newRow("no leap day") << "2025-02-29" << "";
        QTest::newRow("30 February") << "2025-02-30" << "";
        QTest::newRow("short month") << "2025-3-01" << "";
        QTest::newRow("with time") << "2025-03-01T09:00" << "";
        QTest::newRow("month 13") << "2025-13-01" << "";
    }
    void tagLesen()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        const std::optional<QDate> d = kkTagLesen(text);
        QCOMPARE(d ? ::tag(*d) : QString(), tag);
    }

    void letzterTag_data()
    {
        QTest::addColumn<int>("ende");
        QTest::addColumn<QDate>("erster");
        QTest::addColumn<QDate>("letzter");
        QTest::newRow("week") << int(KkEnde::woche) << QDate(2025, 2, 28) << QDate(2025, 3, 6);
        QTest::newRow("month from the 15th") << int(KkEnde::monat) << QDate(2025, 3, 15) << QDate(2025, 4, 14);
        QTest::newRow("month from the 1st") << int(KkEnde::monat) << QDate(2025, 3, 1) << QDate(2025, 3, 31);
        QTest::newRow("month from 31 January") << int(KkEnde::monat) << QDate(2025, 1, 31) << QDate(2025, 2, 28);
        QTest::newRow("month over the year") << int(KkEnde::monat) << QDate(2025, 12, 31) << QDate(2026, 1, 30);
        QTest::newRow("year from 1 March") << int(KkEnde::jahr) << QDate(2025, 3, 1) << QDate(2026, 2, 28);
        QTest::newRow("year from a leap day") << int(KkEnde::jahr) << QDate(2024, 2, 29) << QDate(2025, 2, 28);
    }
    void letzterTag()
    {
        QFETCH(int, ende);
        QFETCH(QDate, erster);
        QFETCH(QDate, letzter);
        QCOMPARE(kkLetzterTag(KkEnde(ende), erster), letzter);
    }

    void letzterTagOhneZeitraum()
    {
        for (KkEnde e : {KkEnde::widerruf, KkEnde::datum}) {
            try {
                kkLetzterTag(e, QDate(2025, 1, 1));
                QFAIL("no error");
            } catch (const std::invalid_argument& f) {
                QCOMPARE(QString::fromUtf8(f.what()), "kein fester Zeitraum: " + kkName(e));
            }
        }
    }

    void bisWert()
    {
        QCOMPARE(kkBisWert(std::nullopt, {}, {}, kJetzt), std::nullopt);
        QCOMPARE(kkBisWert(KkEnde::widerruf, {}, QString("2025-05-01"), kJetzt), std::nullopt);
        QCOMPARE(kkBisWert(KkEnde::datum, {}, QString("2025-05-01"), kJetzt), QString("2025-05-01"));
        // From today without a begin day; from the begin day with one.
        QCOMPARE(kkBisWert(KkEnde::woche, {}, {}, kJetzt), QString("2025-03-16"));
        QCOMPARE(kkBisWert(KkEnde::monat, QString("2025-01-31"), {}, kJetzt), QString("2025-02-28"));
    }

    void beginnPruefen()
    {
        QCOMPARE(kkBeginnPruefen(KkBeginn::sofort, {}, kJetzt), std::nullopt);
        QCOMPARE(kkBeginnPruefen(KkBeginn::datum, {}, kJetzt), KkDatumFehler::fehlt);
        QCOMPARE(kkBeginnPruefen(KkBeginn::datum, QString("2025-03-09"), kJetzt), KkDatumFehler::vergangen);
        QCOMPARE(kkBeginnPruefen(KkBeginn::datum, QString("2025-03-10"), kJetzt), std::nullopt);
    }

    void endePruefen_data()
    {
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("ab");
        QTest::addColumn<int>("fehler"); // -1: none
        QTest::newRow("on the begin day") << "2025-04-01" << "2025-04-01" << -1;
        QTest::newRow("today") << "2025-03-10" << "" << -1;
        QTest::newRow("a day before the begin") << "2025-03-31" << "2025-04-01" << int(KkDatumFehler::endeVorAnfang);
        QTest::newRow("yesterday, before the begin too") << "2025-03-09" << "2025-04-01" << int(KkDatumFehler::vergangen);
        QTest::newRow("no day") << "" << "" << int(KkDatumFehler::fehlt);
    }
    void endePruefen()
    {
        QFETCH(QString, bis);
        QFETCH(QString, ab);
        QFETCH(int, fehler);
        const auto opt = [](const QString& t) { return t.isEmpty() ? std::optional<QString>() : t; };
        const std::optional<KkDatumFehler> f = kkEndePruefen(KkEnde::datum, opt(bis), opt(ab), kJetzt);
        QCOMPARE(f ? int(*f) : -1, fehler);
        QCOMPARE(kkEndePruefen(KkEnde::widerruf, {}, {}, kJetzt), std::nullopt);
    }

    void bereicheGueltig()
    {
        using W = KkBereichWahl;
        QVERIFY(!kkBereicheGueltig(W::nein, W::nein, W::nein));
        QVERIFY(kkBereicheGueltig(W::nein, W::auskunft, W::nein));
        QVERIFY(!kkBereicheGueltig(W::handeln, std::nullopt, W::nein));
    }

    void weiterBei_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("teil");
        const QByteArray bisLebzeit = R"("daten_ok":true,"kv":"handeln","beitraege":"auskunft","pflege":"nein","post":true,"widerruf_alt":false,"beginn":"sofort","ende":"widerruf")";
        QTest::newRow("answered up to the lifetime question, schritt 4")
            << QByteArray(R"({"id":1,"status":"in_arbeit","schritt":4,)" + bisLebzeit + "}") << int(KkSchritt::postUndDauer) << 4;
        QTest::newRow("the same with schritt 1")
            << QByteArray(R"({"id":1,"status":"in_arbeit","schritt":1,)" + bisLebzeit + "}")
            << int(KkSchritt::bevollmaechtigter) << 0;
        QTest::newRow("nothing yet") << QByteArray(R"({"id":1,"status":"offen"})") << int(KkSchritt::daten) << 0;
        QTest::newRow("wrong data without a text")
            << QByteArray(R"({"id":1,"status":"in_arbeit","daten_ok":false,"korrektur_text":"  "})")
            << int(KkSchritt::daten) << 0;
        QTest::newRow("all areas nein")
            << QByteArray(R"({"id":1,"status":"in_arbeit","schritt":2,"daten_ok":true,"kv":"nein","beitraege":"nein","pflege":"nein"})")
            << int(KkSchritt::bereiche) << 2;
        QTest::newRow("a begin day in the past")
            << QByteArray(R"({"id":1,"status":"in_arbeit","schritt":3,"daten_ok":true,"kv":"handeln","beitraege":"nein","pflege":"nein","post":true,"widerruf_alt":true,"gueltig_ab":"2025-03-01"})")
            << int(KkSchritt::postUndDauer) << 2;
        QTest::newRow("everything") << QByteArray(R"({"id":1,"status":"in_arbeit","schritt":4,)" + bisLebzeit + R"(,"nur_lebzeit":true})")
                                    << int(KkSchritt::zusammenfassung) << 0;
        QTest::newRow("ausgefuellt") << QByteArray(R"({"id":1,"status":"ausgefuellt"})") << int(KkSchritt::lesen) << 0;
        QTest::newRow("gelesen in German") << QByteArray(R"({"id":1,"status":"gelesen","sprache":"de"})")
                                           << int(KkSchritt::unterschreiben) << 0;
        QTest::newRow("gelesen in Turkish") << QByteArray(R"({"id":1,"status":"gelesen","sprache":"tr"})")
                                            << int(KkSchritt::warumDeutsch) << 0;
    }
    void weiterBei()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(int, schritt);
        QFETCH(int, teil);
        const KkStelle s = kkWeiterBei(anfrage(eingabe), kJetzt);
        QCOMPARE(int(s.schritt), schritt);
        QCOMPARE(s.teil, teil);
    }

    void schrittListe()
    {
        QCOMPARE(kkSchritteFuer("de").size(), 7);
        QVERIFY(!kkSchritteFuer("de").contains(KkSchritt::warumDeutsch));
        QCOMPARE(kkSchritteFuer("tr").size(), 8);
        QCOMPARE(kkSchritteFuer("tr")[6], KkSchritt::warumDeutsch);
        QSet<int> nummern;
        for (KkSchritt s : kkSchritteFuer("tr"))
            nummern << kkSchrittNummer(s);
        QCOMPARE(nummern.size(), 8);
        QCOMPARE(kkSchrittNummer(KkSchritt::zusammenfassung), 5);
        QVERIFY(kkSchrittNummer(KkSchritt::lesen) > 5);
    }

    void speichernFelder_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QByteArray>("felder");
        QTest::newRow("nothing answered")
            << QByteArray(R"({"id":1,"status":"offen"})")
            << QByteArray(R"({"telefon":null,"gueltig_ab":null,"gueltig_bis":null})");
        QTest::newRow("in the form's order")
            << QByteArray(
                   R"({"id":1,"status":"in_arbeit","nur_lebzeit":false,"ende":"monat","beginn":"datum","gueltig_ab":"2025-03-31","widerruf_alt":true,"post":false,"pflege":"nein","kv":"handeln","telefon":" 0171 ","daten_ok":true})")
            << QByteArray(
                   R"({"daten_ok":true,"telefon":"0171","kv":"handeln","pflege":"nein","post":false,"widerruf_alt":true,"beginn":"datum","gueltig_ab":"2025-03-31","ende":"monat","gueltig_bis":"2025-04-30","nur_lebzeit":false})");
        QTest::newRow("correction trimmed")
            << QByteArray(R"({"id":1,"status":"in_arbeit","daten_ok":false,"korrektur_text":"  Name falsch "})")
            << QByteArray(R"({"daten_ok":false,"korrektur_text":"Name falsch","telefon":null,"gueltig_ab":null,"gueltig_bis":null})");
        QTest::newRow("correction empty")
            << QByteArray(R"({"id":1,"status":"in_arbeit","daten_ok":false})")
            << QByteArray(R"({"daten_ok":false,"korrektur_text":null,"telefon":null,"gueltig_ab":null,"gueltig_bis":null})");
        // Mended: all three "nein" go out as null, so the server drops the choices withdrawn.
        QTest::newRow("all three nein")
            << QByteArray(R"({"id":1,"status":"in_arbeit","kv":"nein","beitraege":"nein","pflege":"nein"})")
            << QByteArray(R"({"telefon":null,"kv":null,"beitraege":null,"pflege":null,"gueltig_ab":null,"gueltig_bis":null})");
        QTest::newRow("begin day in the past not sent")
            << QByteArray(R"({"id":1,"status":"in_arbeit","beginn":"datum","gueltig_ab":"2025-03-01","ende":"woche"})")
            << QByteArray(R"({"telefon":null,"beginn":"datum","gueltig_ab":null,"ende":"woche","gueltig_bis":null})");
        QTest::newRow("end day before the begin not sent")
            << QByteArray(R"({"id":1,"status":"in_arbeit","beginn":"datum","gueltig_ab":"2025-04-02","ende":"datum","gueltig_bis":"2025-04-01"})")
            << QByteArray(R"({"telefon":null,"beginn":"datum","gueltig_ab":"2025-04-02","ende":"datum","gueltig_bis":null})");
        QTest::newRow("week from today")
            << QByteArray(R"({"id":1,"status":"in_arbeit","beginn":"sofort","ende":"woche"})")
            << QByteArray(R"({"telefon":null,"beginn":"sofort","gueltig_ab":null,"ende":"woche","gueltig_bis":"2025-03-16"})");
        QTest::newRow("revocation") << QByteArray(R"({"id":1,"status":"in_arbeit","ende":"widerruf","gueltig_bis":"2025-05-01"})")
                                    << QByteArray(R"({"telefon":null,"gueltig_ab":null,"ende":"widerruf","gueltig_bis":null})");
        QTest::newRow("phone from the prefilled data")
            << QByteArray(R"({"id":1,"status":"offen","vorbelegt":{"telefon":"030 1234"}})")
            << QByteArray(R"({"telefon":"030 1234","gueltig_ab":null,"gueltig_bis":null})");
    }
    void speichernFelder()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QByteArray, felder);
        QCOMPARE(json::schreiben(kkSpeichernFelder(KkAntworten::aus(anfrage(eingabe)), kJetzt)), felder);
    }

    void speichernSchritt()
    {
        const KkVollmachtAnfrage a = anfrage(R"({"id":1,"status":"in_arbeit","schritt":3,"daten_ok":true})");
        // First open point: the attorney page (2) minus 1, but never below the stored 3.
        QCOMPARE(kkSpeichernSchritt(a.schritt, KkAntworten::aus(a), kJetzt), 3);
        KkAntworten w = KkAntworten::aus(a);
        w.werGesehen = true;
        w.kv = w.beitraege = w.pflege = KkBereichWahl::handeln;
        w.post = w.widerrufAlt = w.nurLebzeit = true;
        w.beginn = KkBeginn::sofort;
        w.ende = KkEnde::jahr;
        // The summary is open: four steps done.
        QCOMPARE(kkSpeichernSchritt(0, w, kJetzt), 4);
        QCOMPARE(kkSpeichernSchritt(5, w, kJetzt), 5);
    }

    void gruende()
    {
        const AppLocalizations& t = AppLocalizations::get(nullptr);
        QCOMPARE(kkAblehnenGruende().size(), 10);
        QCOMPARE(kkAblehnenGruende().first(), QString("selbst"));
        QCOMPARE(kkGrundText("post", t), t.kkVaGrundPost());
        QCOMPARE(kkGrundText("unbekannt", t), t.kkVaGrundNichtJetzt());
    }

    void datumsRahmen_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QDate>("anfang");
        QTest::addColumn<QDate>("letzter");
        QTest::newRow("none") << QDate(2026, 3, 2) << QString() << QDate(2026, 3, 2) << QDate(2036, 3, 2);
        QTest::newRow("inside") << QDate(2026, 3, 2) << "2027-05-01" << QDate(2027, 5, 1) << QDate(2036, 3, 2);
        QTest::newRow("past") << QDate(2026, 3, 2) << "2026-02-20" << QDate(2026, 3, 2) << QDate(2036, 3, 2);
        QTest::newRow("beyond") << QDate(2026, 3, 2) << "2040-01-01" << QDate(2036, 3, 2) << QDate(2036, 3, 2);
        QTest::newRow("29 February") << QDate(2028, 2, 29) << QString() << QDate(2028, 2, 29) << QDate(2038, 2, 28);
        QTest::newRow("not a day") << QDate(2026, 3, 2) << "2026-02-30" << QDate(2026, 3, 2) << QDate(2036, 3, 2);
    }
    void datumsRahmen()
    {
        QFETCH(QDate, heute);
        QFETCH(QString, wert);
        QFETCH(QDate, anfang);
        QFETCH(QDate, letzter);
        const KkDatumsRahmen r = kkDatumsRahmen(wert.isEmpty() ? std::nullopt : std::optional<QString>(wert),
                                                QDateTime(heute, QTime(23, 30)));
        QCOMPARE(r.erster, heute);
        QCOMPARE(r.letzter, letzter);
        QCOMPARE(r.anfang, anfang);
    }

    void telefonFiltern_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("kept") << "+49 (30) 12-34/56"
                              << "+49 (30) 12-34/56";
        QTest::newRow("letters") << "030 abc 77x"
                                 << "030  77";
        QTest::newRow("other signs") << "0171.123_4#5*"
                                     << "017112345";
        QTest::newRow("cut at 30") << QString(35, QLatin1Char('1')) << QString(30, QLatin1Char('1'));
        QTest::newRow("cut after dropping") << "ab" + QString(31, QLatin1Char('2')) << QString(30, QLatin1Char('2'));
    }
    void telefonFiltern()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ergebnis);
        QCOMPARE(kkTelefonFiltern(eingabe), ergebnis);
    }
};

QTEST_MAIN(TestKkVollmachtAnfrage)
#include "test_kkvollmachtanfrage.moc"
