#include "models/termine/AnreiseLink.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Json alObjekt(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

} // namespace

class TestAnreiseLink : public QObject
{
    Q_OBJECT

private slots:
    // The same number rule for questions, notices and prepared routes.
    void terminId_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<qint64>("erwartet"); // 0: rejected
        QTest::newRow("text") << QByteArray(R"("812")") << qint64(812);
        QTest::newRow("text with blanks") << QByteArray(R"(" 812 ")") << qint64(812);
        QTest::newRow("integer") << QByteArray("812") << qint64(812);
        QTest::newRow("fraction") << QByteArray("812.7") << qint64(812);
        QTest::newRow("word") << QByteArray(R"("abc")") << qint64(0);
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        QTest::newRow("negative") << QByteArray("-3") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
    }

    void terminId()
    {
        QFETCH(QByteArray, id);
        QFETCH(qint64, erwartet);
        Json frage = alObjekt("{}");
        frage["termin_id"] = alObjekt(id);
        const auto f = AnreiseLinkFrage::ausJson(frage);
        QCOMPARE(f ? f->terminId : 0, erwartet);
        Json hinweis = frage;
        hinweis["gesendet_am"] = "2025-03-04 17:05:11";
        const auto h = AnreiseWegHinweis::ausJson(hinweis);
        QCOMPARE(h ? h->terminId : 0, erwartet);
        const auto w = AnreiseLinkWeg::ausJson(frage);
        QCOMPARE(w ? w->terminId : 0, erwartet);
    }

    void frageStandards()
    {
        const auto f = AnreiseLinkFrage::ausJson(alObjekt(R"({"termin_id": 1, "titel": "   ", "ort": " Rathaus ", "begleitet": true})"));
        QVERIFY(f);
        QCOMPARE(f->titel, QString());
        QCOMPARE(f->ort, QStringLiteral("Rathaus"));
        QCOMPARE(f->sprache, QStringLiteral("de"));
        QVERIFY(f->aenderbar);
        QVERIFY(!f->treffpunkt && !f->wie);
        QVERIFY(!AnreiseLinkFrage::ausJson(alObjekt("[1]")));
    }

    void aenderbar_data()
    {
        QTest::addColumn<QByteArray>("wert"); // empty: missing
        QTest::addColumn<bool>("frage");
        QTest::addColumn<bool>("weg");
        QTest::newRow("missing") << QByteArray() << true << false;
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("text false") << QByteArray(R"("false")") << true << false;
        QTest::newRow("null") << QByteArray("null") << true << false;
    }

    void aenderbar()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, frage);
        QFETCH(bool, weg);
        Json j = alObjekt(R"({"termin_id": 5})");
        if (!wert.isEmpty())
            j["aenderbar"] = alObjekt(wert);
        QCOMPARE(AnreiseLinkFrage::ausJson(j)->aenderbar, frage);
        QCOMPARE(AnreiseLinkWeg::ausJson(j)->aenderbar, weg);
    }

    void texte()
    {
        const Json j = alObjekt(R"({"termin_id": 5, "texte": {"titel": "Wie kommen Sie?", "danke": "", "stand": null, "vier": 5, "leer": "  "}})");
        const auto f = AnreiseLinkFrage::ausJson(j);
        QCOMPARE(f->texte.keys(), (QStringList{"titel", "vier"}));
        QCOMPARE(f->text(QStringLiteral("vier")), std::optional(QStringLiteral("5")));
        QCOMPARE(f->text(QStringLiteral("danke")), std::nullopt);
        QCOMPARE(AnreiseLinkWeg::ausJson(j)->text(QStringLiteral("titel")), std::optional(QStringLiteral("Wie kommen Sie?")));
        QVERIFY(AnreiseLinkFrage::ausJson(alObjekt(R"({"termin_id": 5, "texte": ["titel"]})"))->texte.isEmpty());
    }

    void wahlUndStand()
    {
        const auto s = AnreiseWahlStand::ausJson(alObjekt(R"({"offen": 1, "gewaehlt": "bahnhof", "fest": true, "optionen": [
            {"wert": "auto"}, {"wert": " ", "text": "Leer"}, {"wert": " fuss ", "text": "Zu Fuß"}, 7, {"wert": "oepnv", "text": "Bus"}]})"));
        QVERIFY(s);
        QVERIFY(!s->offen && s->fest && !s->vorgewaehlt);
        QCOMPARE(s->gewaehlt, std::optional(QStringLiteral("bahnhof")));
        QCOMPARE(s->optionen.size(), 2);
        QCOMPARE(s->optionen[0].wert, QStringLiteral(" fuss "));
        QCOMPARE(s->optionen[1].text, QStringLiteral("Bus"));
        QVERIFY(!AnreiseWahlStand::ausJson(alObjekt(R"("offen")")));
        const auto f = AnreiseLinkFrage::ausJson(alObjekt(R"({"termin_id": 5, "treffpunkt": {"offen": true}, "wie": 3})"));
        QVERIFY(f->treffpunkt && f->treffpunkt->offen);
        QVERIFY(!f->wie);
    }

    void wegModell()
    {
        const auto w = AnreiseLinkWeg::ausJson(alObjekt(R"({"termin_id": "9", "ort": " Praxis ", "wie": "oepnv", "optionen": [{"wert": "auto", "text": "Auto"}],
            "weg": {"titel": "Mit dem Bus", "zeilen": [{"icon": "🚋", "text": "Linie 4", "umsteigen": true},
                                                       {"icon": "🚆"}, 3, {"text": " Ankunft ", "am_ziel": true, "schritte": [{"pfeil": "→", "text": "rechts"}, {"text": " "}]}],
                    "schritte": [{"text": "los"}, {"pfeil": "↑"}]}})"));
        QVERIFY(w);
        QCOMPARE(w->ort, std::optional(QStringLiteral("Praxis")));
        QCOMPARE(w->optionen.size(), 1);
        QVERIFY(w->weg);
        QCOMPARE(w->weg->art, QStringLiteral("oepnv"));
        QCOMPARE(w->weg->zeilen.size(), 2);
        QCOMPARE(w->weg->zeilen[0].icon, QStringLiteral("🚋"));
        QVERIFY(w->weg->zeilen[0].umsteigen);
        QCOMPARE(w->weg->zeilen[1].text, QStringLiteral(" Ankunft "));
        QVERIFY(w->weg->zeilen[1].amZiel);
        QCOMPARE(w->weg->zeilen[1].icon, QString());
        QCOMPARE(w->weg->zeilen[1].schritte.size(), 1);
        QCOMPARE(w->weg->zeilen[1].schritte[0].pfeil, QStringLiteral("→"));
        QCOMPARE(w->weg->schritte.size(), 1);
        QCOMPARE(w->weg->schritte[0].pfeil, QString());
        QVERIFY(!AnreiseLinkWeg::ausJson(alObjekt(R"({"termin_id": 9, "weg": "kein"})"))->weg);
    }

    void offen()
    {
        const AnreiseOffen o = AnreiseOffen::ausJson(alObjekt(R"({"success": true,
            "fragen": [{"termin_id": 2, "termin_date": "2025-03-04 08:15:00"}, {"termin_id": 0}, {"termin_id": "3", "termin_date": 5}],
            "wege": [{"termin_id": 2, "gesendet_am": "2025-03-04 17:05:11"}, {"termin_id": 2}, {"termin_id": 4, "gesendet_am": " "}]})"));
        QCOMPARE(o.fragen.size(), 2);
        QCOMPARE(o.fragen[0].terminDate, std::optional(QDateTime(QDate(2025, 3, 4), QTime(8, 15))));
        QCOMPARE(o.fragen[1].terminId, 3);
        QCOMPARE(o.fragen[1].terminDate, std::nullopt);
        QCOMPARE(o.wege.size(), 1);
        QCOMPARE(o.wege[0].gesendetAm, QStringLiteral("2025-03-04 17:05:11"));
        QVERIFY(AnreiseOffen::ausJson(alObjekt(R"({"fragen": {}, "wege": 1})")).fragen.isEmpty());
        QVERIFY(AnreiseOffen::ausJson(alObjekt("[]")).wege.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnreiseLink)
#include "test_anreiselink.moc"
