#include "BefreiungBuehne.h"
#include "TestVertrauen.h"

#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QFloat16>

using namespace norvana;
using test::BefreiungBuehne;
using test::Fenster;
using Antwort = BefreiungBuehne::Antwort;

namespace {

// Every step post moves on as the table says; the task keeps the given keys.
struct Weiter
{
    QHash<QString, QString> naechster;
    Json mehr = Json::object();
    Antwort operator()(const Json& b) const
    {
        const QString schritt = json::q(b.value("schritt", ""));
        if (b.value("action", "") != "schritt" || !naechster.contains(schritt))
            return Antwort::json(R"({"success":false})");
        return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe(naechster.value(schritt), mehr));
    }
};

Json abgPorto(const char* produkt)
{
    return Json{{"blatt", 4}, {"produkt", produkt}, {"cent", 95}, {"einschreiben_cent", 330}};
}

QString ohneNbsp(QString s)
{
    return s.replace(QChar(0xA0), QLatin1Char(' '));
}

Json filialenListe()
{
    return Json{{"success", true},
                {"filialen", Json::array({{{"id", 1}, {"name", "Zentrum"}},
                                          {{"id", 2}, {"name", "Bahnhof"}},
                                          {{"id", 3}, {"name", "Nord"}, {"lat", 48.20}, {"lon", 11.58}},
                                          {{"id", 4}, {"name", "Süd"}, {"lat", 48.10}, {"lon", 11.58}},
                                          {{"id", 5}, {"name", "Am Markt"}},
                                          {{"id", 6}, {"name", "Ost"}, {"lat", 48.15}, {"lon", 11.65}},
                                          {{"id", 7}, {"name", "Zoo"}}})}};
}

} // namespace

// The way choice, the hand-in in person and the posting steps.
class TestBefreiungAbgabe : public QObject
{
    Q_OBJECT

    BefreiungBuehne m_b;

    QString fotoDatei()
    {
        QImage bild(64, 48, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        const QString pfad = QDir::temp().filePath(QStringLiteral("befr-abgabe-foto.jpg"));
        bild.save(pfad, "JPG");
        return pfad;
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
        BefreiungAntragScreen::ansichtenEintragen();
    }
    void init() { QVERIFY(m_b.aufbauen()); }
    void cleanup() { m_b.abbauen(); }

    void wegWahl_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("in person") << "personal";
        QTest::newRow("by post") << "post";
    }
    void wegWahl()
    {
        QFETCH(QString, weg);
        m_b.antwort = [](const Json& b) {
            return BefreiungBuehne::mitAufgabe(
                BefreiungBuehne::aufgabe(b.value("weg", "") == "post" ? "po6_umschlag" : "pe6_angekommen"));
        };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("e1_weg")));
        QVERIFY(m_b.fertig());
        for (const char* teil : {"Antrag IGK · Abgabe", "Wie geben Sie den Antrag bei IGK ab?", "Persönlich",
                                 "in der Geschäftsstelle von IGK", "Per Post", "im Umschlag, von der Postfiliale"})
            QVERIFY2(m_b.texte().contains(QString::fromUtf8(teil)), teil);
        const int vorher = m_b.gesendet().size();
        // No way, no action.
        QVERIFY(!m_b.fenster().finde(QStringLiteral("befr-e1-weiter"))->isEnabled());
        QVERIFY(!m_b.klicken(QStringLiteral("befr-e1-weiter")));
        QCOMPARE(m_b.gesendet().size(), vorher);
        // The other card moves the choice and posts nothing.
        const QString anderer = weg == QLatin1String("post") ? QStringLiteral("personal") : QStringLiteral("post");
        QVERIFY(m_b.klicken(QStringLiteral("befr-e1-") + anderer));
        QVERIFY(m_b.klicken(QStringLiteral("befr-e1-") + weg));
        QCOMPARE(m_b.st().abgabe().weg(), std::optional<QString>(weg));
        QVERIFY(m_b.hat(QStringLiteral("befr-e1-") + weg));
        QCOMPARE(m_b.gesendet().size(), vorher);
        if (weg == QLatin1String("post"))
            m_b.bilder(QStringLiteral("befreiung-e1"));
        QVERIFY(m_b.klicken(QStringLiteral("befr-e1-weiter")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet().last(), (Json{{"action", "befreiung_weg"}, {"id", 103}, {"weg", json::s(weg)}}));
        QCOMPARE(m_b.ansicht(),
                 weg == QLatin1String("post") ? QStringLiteral("po6_umschlag") : QStringLiteral("pe6_angekommen"));
    }

    void persoenlich_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<bool>("position");
        QTest::addColumn<QString>("antwortAufAnkunft");
        QTest::addColumn<QStringList>("posts");
        QTest::newRow("both posts with distance") << "pe6_angekommen" << true << "pe7_eingeworfen"
                                                  << QStringList{"pe6_angekommen+distanz", "pe7_eingeworfen+direkt"};
        QTest::newRow("no position") << "pe6_angekommen" << false << "pe7_eingeworfen"
                                     << QStringList{"pe6_angekommen", "pe7_eingeworfen+direkt"};
        QTest::newRow("server leads elsewhere")
            << "pe6_angekommen" << true << "fertig" << QStringList{"pe6_angekommen+distanz"};
        QTest::newRow("already arrived") << "pe7_eingeworfen" << true << "fertig"
                                         << QStringList{"pe7_eingeworfen+direkt"};
    }
    void persoenlich()
    {
        QFETCH(QString, schritt);
        QFETCH(bool, position);
        QFETCH(QString, antwortAufAnkunft);
        QFETCH(QStringList, posts);
        m_b.antwort = Weiter{{{QStringLiteral("pe6_angekommen"), antwortAufAnkunft},
                              {QStringLiteral("pe7_eingeworfen"), QStringLiteral("fertig")}}};
        if (position)
            m_b.ort().setzePunkt(GeoPunkt{48.1601, 11.5869});
        m_b.oeffnen(BefreiungBuehne::aufgabe(schritt));
        QVERIFY(m_b.fertig());
        for (const char* teil :
             {"Persönliche Abgabe", "Gehen Sie zu IGK", "IGK Geschäftsstelle Schwabing", "die nächste Geschäftsstelle",
              "Leopoldstr. 132, 80804 München", "Ich möchte meinen Antrag auf Befreiung von Zuzahlungen abgeben.",
              "Foto vom abgegebenen Antrag"})
            QVERIFY2(m_b.texte().contains(QString::fromUtf8(teil)), teil);
        QCOMPARE(m_b.texte().contains(QStringLiteral("Beim Drücken wird Ihr Ort einmal gelesen")),
                 schritt == QLatin1String("pe6_angekommen"));
        if (QTest::currentDataTag() == QLatin1String("no position"))
            m_b.bilder(QStringLiteral("befreiung-e2"));
        QVERIFY(m_b.klicken(QStringLiteral("befr-e2-abgegeben")));
        QVERIFY(m_b.fertig());
        QStringList gesehen;
        for (const Json& j : m_b.gesendet()) {
            QString e = json::q(j.value("schritt", ""));
            if (j.contains("distanz_m")) {
                e += QStringLiteral("+distanz");
                // 1.1 km north of the office.
                QVERIFY(qAbs(j["distanz_m"].get<int>() - 1112) < 5);
            }
            if (j.value("einwurf", "") == "direkt")
                e += QStringLiteral("+direkt");
            QCOMPARE(json::q(j.value("action", "")), QStringLiteral("schritt"));
            gesehen << e;
        }
        QCOMPARE(gesehen, posts);
    }

    // The photo belongs to the hand-in, also before the arrival is posted.
    void fotoDerAbgabe()
    {
        m_b.kamera().setzeAntwort(fotoDatei());
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("pe6_angekommen")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-foto-pe7_eingeworfen")));
        QVERIFY(m_b.fertig());
        const auto anfragen = m_b.u().server().anfragenAn(BefreiungBuehne::aufgabenPfad);
        QCOMPARE(anfragen.size(), 1);
        QString schritt;
        for (const auto& t : anfragen.first().teile)
            if (t.name == QLatin1String("schritt"))
                schritt = QString::fromUtf8(t.daten);
        QCOMPARE(schritt, QStringLiteral("pe7_eingeworfen"));
        QVERIFY(m_b.st().fotosGesendet().contains(QStringLiteral("pe7_eingeworfen")));
    }

    void umschlag_data()
    {
        QTest::addColumn<QString>("produkt");
        QTest::addColumn<QStringList>("texte");
        QTest::newRow("large") << "grossbrief"
                               << QStringList{QString::fromUtf8(
                                                  "Großer Umschlag C4 (22,9 × 32,4 cm): die Blätter nicht falten"),
                                              QString::fromUtf8("Blätter im Umschlag: 4 · nicht falten"),
                                              QString::fromUtf8("Einfacher Brief (Großbrief)")};
        QTest::newRow("compact") << "kompaktbrief"
                                 << QStringList{QString::fromUtf8(
                                                    "Kleiner Umschlag C6 (11,4 × 16,2 cm) oder lang DL (11 × 22 cm)"),
                                                QString::fromUtf8("Blätter im Umschlag: 4"),
                                                QStringLiteral("Einfacher Brief (Kompaktbrief)")};
        QTest::newRow("no postage") << ""
                                    << QStringList{QString::fromUtf8(
                                           "Kleiner Umschlag C6 (11,4 × 16,2 cm) oder lang DL (11 × 22 cm)")};
    }
    void umschlag()
    {
        QFETCH(QString, produkt);
        QFETCH(QStringList, texte);
        const Json mehr =
            produkt.isEmpty() ? Json{{"porto", nullptr}} : Json{{"porto", abgPorto(produkt.toUtf8().constData())}};
        m_b.antwort = Weiter{{{QStringLiteral("po6_umschlag"), QStringLiteral("po6b_bereit")},
                              {QStringLiteral("po6b_bereit"), QStringLiteral("po7_vorne")},
                              {QStringLiteral("po7_vorne"), QStringLiteral("po8_hinten")},
                              {QStringLiteral("po8_hinten"), QStringLiteral("po9_eingelegt")}},
                             mehr};
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po6_umschlag"), mehr));
        QVERIFY(m_b.texte().contains(texte.first()));
        if (produkt == QLatin1String("grossbrief"))
            m_b.bilder(QStringLiteral("befreiung-po6"));
        QVERIFY(m_b.klicken(QStringLiteral("befr-umschlag-hat")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet().last()["umschlag"], Json("hat"));
        QCOMPARE(m_b.ansicht(), QStringLiteral("po6b_bereit"));
        QVERIFY(m_b.texte().contains(produkt == QLatin1String("grossbrief") ? QStringLiteral("den großen Umschlag (C4)")
                                                                            : QStringLiteral("den Umschlag")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-po6b")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.ansicht(), QStringLiteral("po7_vorne"));
        QVERIFY(m_b.hat(QStringLiteral("befr-umschlag-vorne")));
        QVERIFY(m_b.hat(QStringLiteral("befr-umschlag-hinten")));
        for (const QString& t : texte.mid(1))
            QVERIFY2(m_b.texte().contains(t), qPrintable(t));
        QCOMPARE(m_b.hat(QStringLiteral("befr-e3-preise")), !produkt.isEmpty());
        if (!produkt.isEmpty()) {
            QCOMPARE(ohneNbsp(Fenster::text(m_b.fenster().finde(QStringLiteral("befr-preis-") + produkt + "-betrag"))),
                     QString::fromUtf8("0,95 €"));
            QCOMPARE(ohneNbsp(Fenster::text(m_b.fenster().finde(QStringLiteral("befr-preis-einschreiben-betrag")))),
                     QString::fromUtf8("3,30 €"));
        }
        if (produkt == QLatin1String("grossbrief"))
            m_b.bilder(QStringLiteral("befreiung-e3"));
        // One press: the front, then the back.
        const int vorher = m_b.gesendet().size();
        QVERIFY(m_b.klicken(QStringLiteral("befr-e3-weiter")));
        QVERIFY(m_b.fertig());
        QStringList schritte;
        for (const Json& j : m_b.gesendet().mid(vorher))
            schritte << json::q(j.value("schritt", ""));
        QCOMPARE(schritte, (QStringList{"po7_vorne", "po8_hinten"}));
        QCOMPARE(m_b.ansicht(), QStringLiteral("po9_eingelegt"));
        const bool g = produkt == QLatin1String("grossbrief");
        QVERIFY(m_b.texte().contains(g ? QStringLiteral("Stecken Sie die Blätter ungefaltet in den großen Umschlag")
                                       : QStringLiteral("Falten Sie die Blätter und stecken Sie sie in den Umschlag")));
        // Unfolded: no fold line and no folded sheet.
        auto* falten = m_b.fenster().finde<FaltZeichnung>(QStringLiteral("befr-falten"));
        QVERIFY(falten);
        QCOMPARE(falten->faltLinien() == 0, g);
        QCOMPARE(falten->gefaltetHoehe().has_value(), !g);
        if (g)
            m_b.bilder(QStringLiteral("befreiung-po9"));
    }

    void hinten()
    {
        m_b.antwort = Weiter{{{QStringLiteral("po8_hinten"), QStringLiteral("po9_eingelegt")}}};
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po8_hinten"), Json{{"vorbelegt", nullptr}}));
        QVERIFY(m_b.hat(QStringLiteral("befr-umschlag-hinten")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-e3-weiter")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet().size(), 1);
        QCOMPARE(m_b.gesendet().first()["schritt"], Json("po8_hinten"));
    }

    void zukleben_data()
    {
        QTest::addColumn<QString>("umschlag");
        QTest::addColumn<QString>("sprache");
        QTest::newRow("at the post office") << "filiale"
                                            << "en";
        QTest::newRow("at home") << "hat"
                                 << "de";
    }
    void zukleben()
    {
        QFETCH(QString, umschlag);
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        m_b.antwort = Weiter{{{QStringLiteral("po10_zugeklebt"), QStringLiteral("po12_versandart")}}};
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po10_zugeklebt"), Json{{"umschlag", json::s(umschlag)}}));
        const bool filiale = umschlag == QLatin1String("filiale");
        QCOMPARE(m_b.hat(QStringLiteral("befr-schalter-satz")), filiale);
        QCOMPARE(m_b.hat(QStringLiteral("befr-po10-zuhause")), !filiale);
        if (filiale) {
            QVERIFY(m_b.texte().contains(QStringLiteral("Haben Sie bitte Klebeband?")));
            m_b.bilder(QStringLiteral("befreiung-po10"));
        }
        QVERIFY(m_b.klicken(QStringLiteral("befr-po10")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet().last(), (Json{{"action", "schritt"}, {"id", 103}, {"schritt", "po10_zugeklebt"}}));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void versandart_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gesendet"); // "-": no key
        QTest::newRow("registered, trimmed") << "einschreiben"
                                             << "  RR 1234 5678 de  "
                                             << "RR 1234 5678 de";
        QTest::newRow("registered, blanks only") << "einschreiben"
                                                 << "   "
                                                 << "-";
        QTest::newRow("plain never sends one") << "standard"
                                               << "RR123"
                                               << "-";
    }
    void versandart()
    {
        QFETCH(QString, art);
        QFETCH(QString, eingabe);
        QFETCH(QString, gesendet);
        const Json porto{{"porto", abgPorto("standardbrief")}};
        m_b.antwort = [art, porto](const Json& b) {
            if (b.value("schritt", "") == "po12_versandart")
                return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe(
                    "po13_abgegeben", Json{{"porto", porto["porto"]}, {"versandart", b.value("versandart", "")}}));
            return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe("fertig"));
        };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po12_versandart"), porto));
        QCOMPARE(ohneNbsp(Fenster::text(m_b.fenster().finde(QStringLiteral("befr-standard-preis")))),
                 QString::fromUtf8("0,95 €"));
        if (art == QLatin1String("einschreiben"))
            m_b.bilder(QStringLiteral("befreiung-po12"));
        // A tracking number typed earlier stays in the field.
        m_b.s()->sendungsnummer()->setText(eingabe);
        QVERIFY(m_b.klicken(QStringLiteral("befr-") + art));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet().last()["versandart"], Json(art.toStdString()));
        QCOMPARE(m_b.ansicht(), QStringLiteral("po13_abgegeben"));
        const bool einschreiben = art == QLatin1String("einschreiben");
        QCOMPARE(m_b.hat(QStringLiteral("befr-foto-po13_abgegeben")), einschreiben);
        QCOMPARE(ohneNbsp(Fenster::text(m_b.fenster().finde(QStringLiteral("befr-preis")))),
                 QString::fromUtf8(einschreiben ? "3,30 €" : "0,95 €"));
        if (einschreiben) {
            QVERIFY(m_b.texte().contains(QStringLiteral("Sendungsnummer (freiwillig)")));
            m_b.bilder(QStringLiteral("befreiung-po13"));
        }
        QVERIFY(m_b.klicken(QStringLiteral("befr-po13")));
        QVERIFY(m_b.fertig());
        const Json letzter = m_b.gesendet().last();
        QCOMPARE(letzter["schritt"], Json("po13_abgegeben"));
        if (gesendet == QLatin1String("-"))
            QVERIFY(!letzter.contains("sendungsnummer"));
        else
            QCOMPARE(letzter["sendungsnummer"], Json(gesendet.toStdString()));
    }

    void filialen()
    {
        Json liste = filialenListe();
        m_b.antwort = [&liste](const Json& b) {
            if (b.value("action", "") == "filialen")
                return Antwort::json(QByteArray::fromStdString(liste.dump()));
            return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe("po6a_umschlag"));
        };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po6a_filiale")));
        QVERIFY(m_b.fertig());
        // Without a position: by name, five of them.
        QCOMPARE(m_b.keys(QStringLiteral("befr-filiale-")), (QStringList{"5", "2", "3", "6", "4"}));
        QVERIFY(m_b.texte().contains(QStringLiteral("Gehen Sie zur nächsten Postfiliale")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-wo-bin-ich")));
        QVERIFY(m_b.fertig());
        QVERIFY(m_b.texte().contains(QStringLiteral("Der Ort ist nicht verfügbar. Die Liste steht nach Namen.")));
        m_b.bilder(QStringLiteral("befreiung-po6a"));
        // With a position: known distances first, nearest first.
        m_b.ort().setzePunkt(GeoPunkt{48.19, 11.58});
        QVERIFY(m_b.klicken(QStringLiteral("befr-wo-bin-ich")));
        QVERIFY(m_b.fertig());
        QVERIFY(!m_b.hat(QStringLiteral("befr-wo-bin-ich")));
        QCOMPARE(m_b.keys(QStringLiteral("befr-filiale-")), (QStringList{"3", "6", "4", "5", "2"}));
        QVERIFY(m_b.texte().contains(QStringLiteral("1,1 km")));
        // "Ich bin da" without a tap: the nearest with its distance.
        QVERIFY(m_b.klicken(QStringLiteral("befr-in-filiale")));
        QVERIFY(m_b.fertig());
        Json letzter = m_b.gesendet().last();
        QCOMPARE(letzter["filiale_id"], Json(3));
        QVERIFY(qAbs(letzter["distanz_m"].get<int>() - 1112) < 5);
        QCOMPARE(letzter["schritt"], Json("po6a_filiale"));
        QCOMPARE(m_b.aktionen().count(QStringLiteral("filialen")), 1);
    }

    void filialeGetippt()
    {
        m_b.antwort = [](const Json& b) {
            if (b.value("action", "") == "filialen")
                return Antwort::json(QByteArray::fromStdString(filialenListe().dump()));
            return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe("po12_versandart"));
        };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po11_filiale")));
        QVERIFY(m_b.fertig());
        QVERIFY(m_b.texte().contains(QStringLiteral("Gehen Sie mit dem Umschlag zur nächsten Postfiliale")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-filiale-2")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-in-filiale")));
        QVERIFY(m_b.fertig());
        const Json letzter = m_b.gesendet().last();
        QCOMPARE(letzter["filiale_id"], Json(2));
        QVERIFY(!letzter.contains("distanz_m"));
        QCOMPARE(letzter["schritt"], Json("po11_filiale"));
    }

    void keineFiliale_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("failed") << QByteArray(R"({"success":false})");
        QTest::newRow("empty") << QByteArray(R"({"success":true,"filialen":[]})");
    }
    void keineFiliale()
    {
        QFETCH(QByteArray, antwort);
        m_b.ort().setzePunkt(GeoPunkt{48.19, 11.58});
        m_b.antwort = [antwort](const Json& b) {
            if (b.value("action", "") == "filialen")
                return Antwort::json(antwort);
            return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe("po6a_umschlag"));
        };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po6a_filiale")));
        QVERIFY(m_b.fertig());
        QVERIFY(m_b.texte().contains(QStringLiteral("Keine Filiale gefunden.")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-in-filiale")));
        QVERIFY(m_b.fertig());
        const Json letzter = m_b.gesendet().last();
        QVERIFY(!letzter.contains("filiale_id"));
        QVERIFY(!letzter.contains("distanz_m"));
        QCOMPARE(m_b.ansicht(), QStringLiteral("po6a_umschlag"));
    }

    void umschlagAmSchalter()
    {
        m_b.antwort = Weiter{{{QStringLiteral("po6a_umschlag"), QStringLiteral("po7_vorne")}}};
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po6a_umschlag"), Json{{"porto", abgPorto("grossbrief")}}));
        QVERIFY(m_b.texte().contains(QString::fromUtf8("Guten Tag! Ich möchte bitte einen großen Briefumschlag, C4.")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-po6a-umschlag")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.ansicht(), QStringLiteral("po7_vorne"));
    }

    // A refused step keeps the view and says so.
    void fehlschlag()
    {
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("po9_eingelegt")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-po9")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.fehlerText(), QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QCOMPARE(m_b.ansicht(), QStringLiteral("po9_eingelegt"));
    }
};

QTEST_MAIN(TestBefreiungAbgabe)
#include "test_befreiungabgabe.moc"
