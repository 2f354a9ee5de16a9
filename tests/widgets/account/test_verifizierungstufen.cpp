#include "Bildschirmfoto.h"
#include "FakeDatumswahl.h"
#include "Fenster.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "VerifizierungUmgebung.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/platform/Plattform.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Karte.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColorsX.h"
#include "utils/Uhr.h"
#include "widgets/account/VerifizierungFormTeile.h"
#include "widgets/account/VerifizierungOptionKarte.h"
#include "widgets/account/VerifizierungTab.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kListeVerifizierungstufen = QStringLiteral("/api/member/verifizierung_list.php");
const QString kStaatenVerifizierungstufen = QStringLiteral("/api/member/staatsangehoerigkeiten_list.php");
const QString kKontaktVerifizierungstufen = QStringLiteral("/api/member/kontakt_bestaetigen.php");
const QString kPruefungVerifizierungstufen = QStringLiteral("/api/daten_pruefung/mitglied.php");
const QString kPersonVerifizierungstufen = QStringLiteral("/api/member/update_personal_data.php");
const QString kFinanz = QStringLiteral("/api/member/update_finanzielle_situation.php");
const QString kZahlung = QStringLiteral("/api/member/update_zahlungsdaten.php");
const QString kBeginn = QStringLiteral("/api/member/update_mitgliedschaftsbeginn.php");

// Stages 1 to n-1 checked, stage n with the given status.
QByteArray bisStufe(int n, const char* status = "offen")
{
    QByteArray s = "[";
    for (int i = 1; i < n; ++i)
        s += "{\"stufe\":" + QByteArray::number(i) + ",\"status\":\"geprueft\"},";
    return s + "{\"stufe\":" + QByteArray::number(n) + ",\"status\":\"" + status + "\"}]";
}

QByteArray mitDatenVerifizierungstufen(const QByteArray& stufen, const QByteArray& person)
{
    return R"({"success":true,"data":{"stufen":)" + stufen + R"(,"personal_data":)" + person
           + R"(,"document_acceptances":{}}})";
}

} // namespace

class TestVerifizierungStufen : public QObject
{
    Q_OBJECT
    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QPointer<VerifizierungTab> m_tab;
    std::shared_ptr<FakeDatumswahl> m_datum;

    TestServer& server() { return m_u->server(); }
    VerifizierungTabSteuerung& z() const { return m_tab->zustand(); }
    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_fenster->findChild<T*>(name);
    }
    VerifizierungOptionKarte* karte(const QString& name) const { return finde<VerifizierungOptionKarte>(name); }

    // Opens the tab on this record and unfolds stage n.
    bool oeffnen(int n, const QByteArray& stufen, const QByteArray& person)
    {
        server().antworte("GET", kListeVerifizierungstufen,
                          TestServer::Antwort::json(mitDatenVerifizierungstufen(stufen, person)));
        m_tab = new VerifizierungTab(QStringLiteral("M-1"), std::nullopt);
        m_nav->setRoot(m_tab);
        if (!QTest::qWaitFor([&] { return !z().laedt(); }, 10000) || !m_u->ruhe())
            return false;
        return klick(QStringLiteral("verif-stufe-%1-kopf").arg(n));
    }
    // Scrolled into view first, as a member would.
    bool klick(const QString& name)
    {
        QWidget* w = finde(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        if (auto* liste = finde<QScrollArea>(QStringLiteral("verif-liste")); liste && w)
            liste->ensureWidgetVisible(w);
        return Fenster::klicken(w);
    }
    QString text(const QString& name) const
    {
        QWidget* w = finde(name);
        return w ? Fenster::text(w) : QStringLiteral("-");
    }
    bool sichtbar(const QString& name) const { return Fenster::sichtbar(finde(name)); }
    // The message the tab shows next; the bar goes at once, so the one after can follow.
    QString meldung()
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        if (!host || !QTest::qWaitFor([&] { return !host->aktuellerText().isEmpty(); }, 10000))
            return QStringLiteral("-");
        const QString t = host->aktuellerText();
        host->alleEntfernen();
        return t;
    }
    // Until the save has ended and its reload, if any, is in.
    bool ruhe()
    {
        return QTest::qWaitFor([&] { return !z().speichert && !z().laedt(); }, 10000) && m_u->ruhe();
    }
    int gesendet()
    {
        int n = 0;
        for (const QString& p : {kPersonVerifizierungstufen, kFinanz, kZahlung, kBeginn})
            n += int(server().anfragenAn(p).size());
        return n;
    }
    QByteArray body(const QString& pfad)
    {
        const QList<TestServer::Anfrage> a = server().anfragenAn(pfad);
        return a.isEmpty() ? QByteArray("-") : a.last().body;
    }
    QStringList gewaehlt(const QString& praefix) const
    {
        QStringList namen;
        for (VerifizierungOptionKarte* k : m_fenster->findChildren<VerifizierungOptionKarte*>())
            if (k->objectName().startsWith(praefix) && k->gewaehlt())
                namen << k->wert();
        return namen;
    }
    static QColor farbe(const QWidget* w) { return w ? w->palette().color(QPalette::WindowText) : QColor(); }
    // Opens the drop-down and clicks the entry with that text, as a member would.
    static bool waehlen(QComboBox* b, const QString& eintrag)
    {
        const int i = b ? b->findText(eintrag) : -1;
        if (i < 0)
            return false;
        b->showPopup();
        QAbstractItemView* v = b->view();
        if (!QTest::qWaitForWindowExposed(v->window()))
            return false;
        v->scrollTo(v->model()->index(i, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
        return QTest::qWaitFor([&] { return !v->isVisible(); });
    }
    VerifAuswahl* tagBox() const
    {
        for (VerifAuswahl* b : m_fenster->findChildren<VerifAuswahl*>())
            if (b->objectName().startsWith(QLatin1String("zahlungstag_")))
                return b;
        return nullptr;
    }
    void bilder(int n, const QString& name)
    {
        auto* liste = finde<QScrollArea>(QStringLiteral("verif-liste"));
        QWidget* stufe = finde(QStringLiteral("verif-stufe-%1").arg(n));
        QVERIFY(stufe);
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QTest::qWait(20);
            liste->ensureWidgetVisible(stufe);
            QVERIFY(Fenster::bild(stufe, name + (dunkel ? QStringLiteral("-dunkel") : QStringLiteral("-hell"))));
        }
        themaSetzen(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        QVERIFY(verif::aufbauen(m_u, m_fenster, m_nav, {560, 1000}));
        m_datum = std::make_shared<FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        for (const QString& p : {kPersonVerifizierungstufen, kFinanz, kZahlung, kBeginn})
            server().antworte("POST", p, TestServer::Antwort::json(R"({"success":true})"));
    }
    void cleanup()
    {
        QVERIFY(verif::abbauen(m_u, m_fenster));
        Plattform::zuruecksetzen();
        m_datum.reset();
        themaSetzen(false);
    }

    // Stage 2: the stored type that the options do not offer stays in view above them.
    void stufe2Anzeige_data()
    {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("aktuell");
        QTest::addColumn<QString>("gewaehlt");
        QTest::newRow("honorary") << QByteArray(R"({"mitgliedsart":"ehrenmitglied"})") << "Ehrenmitglied"
                                  << "";
        QTest::newRow("ordinary") << QByteArray(R"({"mitgliedsart":"ordentlich"})") << "-"
                                  << "ordentlich";
        QTest::newRow("the old spelling")
            << QByteArray(R"({"mitgliedsart":"ordentliches_mitglied"})") << "Ordentliches Mitglied"
            << "";
        QTest::newRow("nothing stored") << QByteArray("{}") << "-"
                                        << "";
    }
    void stufe2Anzeige()
    {
        QFETCH(QByteArray, person);
        QFETCH(QString, aktuell);
        QFETCH(QString, gewaehlt);
        QVERIFY(oeffnen(2, bisStufe(2), person));
        QCOMPARE(text("verif-mitgliedsart-aktuell"), aktuell);
        QCOMPARE(this->gewaehlt(QStringLiteral("verif-mitgliedsart-")).join(u','), gewaehlt);
        VerifizierungOptionKarte* ordentlich = karte(QStringLiteral("verif-mitgliedsart-ordentlich"));
        QVERIFY(ordentlich);
        QCOMPARE(ordentlich->titel(), QStringLiteral("Ordentliches Mitglied"));
        QVERIFY(ordentlich->beschreibung().startsWith(QLatin1String("Aktives Mitglied mit Stimmrecht.")));
        QVERIFY(karte(QStringLiteral("verif-mitgliedsart-foerdermitglied"))
                    ->beschreibung()
                    .startsWith(QStringLiteral("Unterstützt den Verein durch Beiträge.")));
        if (!aktuell.startsWith(u'-')) {
            // Above the two options, in the information colour.
            QWidget* zeile = finde(QStringLiteral("verif-mitgliedsart-aktuell"));
            QVERIFY(zeile->mapTo(m_fenster.get(), QPoint()).y() < ordentlich->mapTo(m_fenster.get(), QPoint()).y());
            QCOMPARE(farbe(zeile), AppColorsX::colors().info);
        }
        if (gewaehlt == QLatin1String("ordentlich")) {
            QLabel* beschreibung = nullptr;
            for (QLabel* l : ordentlich->findChildren<QLabel*>())
                if (l->text() == ordentlich->beschreibung())
                    beschreibung = l;
            QCOMPARE(farbe(beschreibung), AppColorsX::colors().info);
        }
        if (QTest::currentDataTag() == QLatin1String("honorary"))
            bilder(2, QStringLiteral("verifizierung-stufe2"));
    }

    void stufe2Speichern()
    {
        QVERIFY(oeffnen(2, bisStufe(2), R"({"mitgliedsart":"ehrenmitglied"})"));
        QVERIFY(klick(QStringLiteral("verif-stufe-2-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Bitte wählen Sie eine Mitgliedsart."));
        QVERIFY(m_u->ruhe());
        QCOMPARE(gesendet(), 0);
        QVERIFY(klick(QStringLiteral("verif-mitgliedsart-ordentlich")));
        QCOMPARE(gewaehlt(QStringLiteral("verif-mitgliedsart-")), QStringList{QStringLiteral("ordentlich")});
        QVERIFY(klick(QStringLiteral("verif-mitgliedsart-foerdermitglied")));
        QCOMPARE(gewaehlt(QStringLiteral("verif-mitgliedsart-")), QStringList{QStringLiteral("foerdermitglied")});
        // The stored record comes back: the stage waits for staff now.
        server().antworte("GET", kListeVerifizierungstufen,
                          TestServer::Antwort::json(mitDatenVerifizierungstufen(
                              bisStufe(2, "ausgefuellt"), R"({"mitgliedsart":"foerdermitglied"})")));
        QVERIFY(klick(QStringLiteral("verif-stufe-2-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Mitgliedsart gespeichert"));
        QVERIFY(ruhe());
        QCOMPARE(body(kPersonVerifizierungstufen), QByteArray(R"({"mitgliedsart":"foerdermitglied"})"));
        QCOMPARE(gesendet(), 1);
        QCOMPARE(text("verif-stufe-2-badge"), QStringLiteral("Ausgefüllt"));
        QVERIFY(sichtbar(QStringLiteral("verif-stufe-2-wartet")));
        // Read-only now: no save button, taps on the cards do nothing.
        QVERIFY(!finde(QStringLiteral("verif-stufe-2-speichern")));
        QWidget* ordentlich = finde(QStringLiteral("verif-mitgliedsart-ordentlich"));
        finde<QScrollArea>(QStringLiteral("verif-liste"))->ensureWidgetVisible(ordentlich);
        QTest::mouseClick(ordentlich, Qt::LeftButton);
        QCOMPARE(z().mitgliedsart, std::optional<QString>(QStringLiteral("foerdermitglied")));
        QCOMPARE(gewaehlt(QStringLiteral("verif-mitgliedsart-")), QStringList{QStringLiteral("foerdermitglied")});
    }

    void stufe3Minderjaehrig()
    {
        const QByteArray geboren = Uhr::jetzt().date().addYears(-16).toString(Qt::ISODate).toUtf8();
        QVERIFY(oeffnen(3, bisStufe(3), "{\"finanzielle_situation\":\"rente\",\"geburtsdatum\":\"" + geboren + "\"}"));
        QVERIFY(sichtbar(QStringLiteral("verif-stufe-3-form")));
        QCOMPARE(Fenster::texte(finde(QStringLiteral("verif-stufe-3-form"))),
                 QStringList{QStringLiteral("Unter 18 Jahren ist die Mitgliedschaft beitragsfrei.")});
        QVERIFY(!finde(QStringLiteral("verif-stufe-3-speichern")));
        QVERIFY(!finde(QStringLiteral("verif-finanz-nein")));
        QCOMPARE(text("verif-stufe-4-badge"), QStringLiteral("Entfällt"));
        bilder(3, QStringLiteral("verifizierung-stufe3-minderjaehrig"));
    }

    // Every option: it is the one chosen, the notice below follows it, and stage 4 is skipped
    // exactly when a reduction is applied for.
    void stufe3Optionen_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("nachweis");
        QTest::newRow("buergergeld") << "buergergeld"
                                     << "Bescheid vom Jobcenter";
        QTest::newRow("sozialamt") << "sozialamt"
                                   << "Bescheid vom Sozialamt";
        QTest::newRow("alg1") << "alg1"
                              << "Bescheid der Arbeitsagentur";
        QTest::newRow("krankengeld") << "krankengeld"
                                     << "Bescheid der Krankenkasse";
        QTest::newRow("rente") << "rente"
                               << "Rentenbescheid";
        QTest::newRow("behinderung") << "behinderung"
                                     << "Schwerbehindertenausweis";
        QTest::newRow("nein") << "nein"
                              << "";
    }
    void stufe3Optionen()
    {
        QFETCH(QString, key);
        QFETCH(QString, nachweis);
        // Stage 3 waits for staff; a later form shows stage 4 and 5 change at once.
        QVERIFY(oeffnen(3, bisStufe(3, "abgelehnt"), R"({"finanzielle_situation":"nein"})"));
        QVERIFY(!sichtbar(QStringLiteral("verif-finanz-nachweis")));
        QVERIFY(klick(QStringLiteral("verif-finanz-") + key));
        QCOMPARE(gewaehlt(QStringLiteral("verif-finanz-")), QStringList{key});
        QCOMPARE(z().finanz(), std::optional<QString>(key));
        if (nachweis.isEmpty()) {
            QVERIFY(!finde(QStringLiteral("verif-finanz-nachweis")));
            QCOMPARE(text("verif-finanz-regulaer-titel"),
                     QStringLiteral("Ihr monatlicher Mitgliedsbeitrag beträgt: 25,00 €/Monat"));
            QVERIFY(text("verif-stufe-4-badge") != QStringLiteral("Entfällt"));
        } else {
            QVERIFY(!finde(QStringLiteral("verif-finanz-regulaer")));
            QCOMPARE(text("verif-finanz-nachweis-titel"), QStringLiteral("Ermäßigung beantragt"));
            QCOMPARE(text("verif-finanz-nachweis-text"),
                     QStringLiteral("Ermäßigung nur mit Nachweis: %1. Bringen oder schicken Sie ihn uns — ohne "
                                    "Nachweis keine Ermäßigung. Der Vorstand prüft und entscheidet.")
                         .arg(nachweis));
            QCOMPARE(text("verif-stufe-4-badge"), QStringLiteral("Entfällt"));
        }
        if (key == QLatin1String("rente"))
            bilder(3, QStringLiteral("verifizierung-stufe3-rente"));
        QVERIFY(klick(QStringLiteral("verif-stufe-3-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Finanzielle Situation gespeichert"));
        QVERIFY(ruhe());
        QCOMPARE(body(kFinanz), QByteArray("{\"finanzielle_situation\":\"" + key.toUtf8() + "\"}"));
    }

    void stufe3OhneWahl()
    {
        QVERIFY(oeffnen(3, bisStufe(3), R"({"finanzielle_situation":"student"})"));
        QVERIFY(gewaehlt(QStringLiteral("verif-finanz-")).isEmpty());
        QVERIFY(!finde(QStringLiteral("verif-finanz-nachweis")));
        QVERIFY(!finde(QStringLiteral("verif-finanz-regulaer")));
        QCOMPARE(text("verif-finanz-erklaerung-text").left(34), QStringLiteral("Um zu prüfen, ob Sie Anspruch auf "));
        QVERIFY(klick(QStringLiteral("verif-stufe-3-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Bitte wählen Sie eine Option."));
        QVERIFY(m_u->ruhe());
        QCOMPARE(gesendet(), 0);
    }

    // A read-only stage 3: the cards take no tap, there is no save button.
    void stufe3NurLesen()
    {
        QVERIFY(oeffnen(3, bisStufe(3, "ausgefuellt"), R"({"finanzielle_situation":"nein"})"));
        QVERIFY(!finde(QStringLiteral("verif-stufe-3-speichern")));
        QWidget* rente = finde(QStringLiteral("verif-finanz-rente"));
        finde<QScrollArea>(QStringLiteral("verif-liste"))->ensureWidgetVisible(rente);
        QTest::mouseClick(rente, Qt::LeftButton);
        QCOMPARE(z().finanz(), std::optional<QString>(QStringLiteral("nein")));
        QCOMPARE(gewaehlt(QStringLiteral("verif-finanz-")), QStringList{QStringLiteral("nein")});
        bilder(3, QStringLiteral("verifizierung-stufe3-nurlesen"));
    }

    void stufe4()
    {
        QVERIFY(oeffnen(4, bisStufe(4), R"({"finanzielle_situation":"nein","zahlungsmethode":"sepa_lastschrift"})"));
        auto* ueberweisung = finde<QRadioButton>(QStringLiteral("verif-zahlungsmethode-ueberweisung"));
        auto* dauerauftrag = finde<QRadioButton>(QStringLiteral("verif-zahlungsmethode-dauerauftrag"));
        QVERIFY(ueberweisung && dauerauftrag);
        QCOMPARE(ueberweisung->text(), QStringLiteral("Überweisung"));
        QCOMPARE(dauerauftrag->text(), QStringLiteral("Dauerauftrag"));
        QVERIFY(!ueberweisung->isChecked() && !dauerauftrag->isChecked());
        VerifAuswahl* tag = tagBox();
        QVERIFY(tag);
        QCOMPARE(tag->objectName(), QStringLiteral("zahlungstag_null"));
        QCOMPARE(tag->count(), 28);
        QCOMPARE(tag->itemText(0), QStringLiteral("1. des Monats"));
        QCOMPARE(tag->itemText(27), QStringLiteral("28. des Monats"));
        QVERIFY(Fenster::texte(finde(QStringLiteral("verif-stufe-4-form")))
                    .contains(QStringLiteral("Zahlungstag (monatliche Erinnerung)")));
        QCOMPARE(tag->geschlossenerText(), QString());
        QVERIFY(!sichtbar(QStringLiteral("verif-zahlungstag-erinnerung")));
        bilder(4, QStringLiteral("verifizierung-stufe4-leer"));
        QVERIFY(klick(QStringLiteral("verif-stufe-4-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Bitte wählen Sie eine Zahlungsmethode."));
        QVERIFY(m_u->ruhe());
        QCOMPARE(gesendet(), 0);

        QVERIFY(klick(QStringLiteral("verif-zahlungsmethode-dauerauftrag")));
        QVERIFY(dauerauftrag->isChecked() && !ueberweisung->isChecked());
        QVERIFY(klick(QStringLiteral("verif-zahlungsmethode-ueberweisung")));
        QVERIFY(ueberweisung->isChecked() && !dauerauftrag->isChecked());
        QCOMPARE(z().zahlungsmethode, std::optional<QString>(QStringLiteral("ueberweisung")));
        auto* karteU = finde<Karte>(QStringLiteral("verif-zahlungsmethode-ueberweisung-karte"));
        auto* karteD = finde<Karte>(QStringLiteral("verif-zahlungsmethode-dauerauftrag-karte"));
        QCOMPARE(karteU->fuellung(), AppColorsX::colors().infoBackground);
        QCOMPARE(karteD->fuellung(), AppColorsX::colors().surface);
        // A tap on the card beside the radio's text chooses its method as well.
        QTest::mouseClick(karteD, Qt::LeftButton, {}, QPoint(karteD->width() - 16, karteD->height() / 2));
        QVERIFY(dauerauftrag->isChecked() && !ueberweisung->isChecked());
        QCOMPARE(karteD->fuellung(), AppColorsX::colors().infoBackground);
        QVERIFY(klick(QStringLiteral("verif-zahlungsmethode-ueberweisung")));
        QVERIFY(ueberweisung->isChecked());
        // A method without a day sends the method alone.
        QVERIFY(klick(QStringLiteral("verif-stufe-4-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Zahlungsdaten gespeichert"));
        QVERIFY(ruhe());
        QCOMPARE(body(kZahlung), QByteArray(R"({"zahlungsmethode":"ueberweisung"})"));
        // The reload brought back the stored record: nothing chosen.
        QVERIFY(!z().zahlungsmethode);

        QVERIFY(klick(QStringLiteral("verif-zahlungsmethode-ueberweisung")));
        tag = tagBox();
        QVERIFY(waehlen(tag, QStringLiteral("15. des Monats")));
        QCOMPARE(z().zahlungstag, std::optional<int>(15));
        QCOMPARE(tag->objectName(), QStringLiteral("zahlungstag_15"));
        QCOMPARE(tag->geschlossenerText(), QStringLiteral("15. des Monats"));
        QVERIFY(finde(QStringLiteral("zahlungstag_15")));
        QVERIFY(sichtbar(QStringLiteral("verif-zahlungstag-erinnerung")));
        QCOMPARE(text("verif-zahlungstag-erinnerung-text"),
                 QStringLiteral("Sie werden jeden 15. des Monats an die Zahlung erinnert."));
        bilder(4, QStringLiteral("verifizierung-stufe4"));
        QVERIFY(klick(QStringLiteral("verif-stufe-4-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Zahlungsdaten gespeichert"));
        QVERIFY(ruhe());
        QCOMPARE(body(kZahlung), QByteArray(R"({"zahlungsmethode":"ueberweisung","zahlungstag":15})"));
    }

    void stufe4GespeicherterTag()
    {
        QVERIFY(oeffnen(4, bisStufe(4, "abgelehnt"),
                        R"({"finanzielle_situation":"nein","zahlungsmethode":"dauerauftrag","zahlungstag":"28"})"));
        QVERIFY(finde<QRadioButton>(QStringLiteral("verif-zahlungsmethode-dauerauftrag"))->isChecked());
        VerifAuswahl* tag = tagBox();
        QCOMPARE(tag->objectName(), QStringLiteral("zahlungstag_28"));
        QCOMPARE(tag->geschlossenerText(), QStringLiteral("28. des Monats"));
        QCOMPARE(text("verif-zahlungstag-erinnerung-text"),
                 QStringLiteral("Sie werden jeden 28. des Monats an die Zahlung erinnert."));
    }

    void stufe4NurLesen()
    {
        QVERIFY(oeffnen(4, bisStufe(4, "geprueft"),
                        R"({"finanzielle_situation":"nein","zahlungsmethode":"dauerauftrag","zahlungstag":"3"})"));
        QVERIFY(!finde(QStringLiteral("verif-stufe-4-speichern")));
        QVERIFY(!tagBox()->isEnabled());
        auto* ueberweisung = finde<QRadioButton>(QStringLiteral("verif-zahlungsmethode-ueberweisung"));
        finde<QScrollArea>(QStringLiteral("verif-liste"))->ensureWidgetVisible(ueberweisung);
        QTest::mouseClick(ueberweisung->parentWidget(), Qt::LeftButton, {},
                          ueberweisung->mapToParent(ueberweisung->rect().center()));
        QCOMPARE(z().zahlungsmethode, std::optional<QString>(QStringLiteral("dauerauftrag")));
        QVERIFY(!ueberweisung->isChecked());
        bilder(4, QStringLiteral("verifizierung-stufe4-nurlesen"));
    }

    void stufe5()
    {
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 12, 14), QTime(11, 0)));
        QVERIFY(oeffnen(5, bisStufe(5), R"({"finanzielle_situation":"nein"})"));
        QVERIFY(gewaehlt(QStringLiteral("verif-beginn-")).isEmpty());
        QVERIFY(!sichtbar(QStringLiteral("verif-beginn-datum")));
        QVERIFY(!sichtbar(QStringLiteral("verif-beginn-vorschau")));
        QCOMPARE(karte(QStringLiteral("verif-beginn-gruendungsdatum"))->titel(),
                 QStringLiteral("Rückwirkend zum Gründungsdatum (01.08.2025)"));
        QVERIFY(klick(QStringLiteral("verif-stufe-5-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Bitte wählen Sie eine Option."));

        QVERIFY(klick(QStringLiteral("verif-beginn-gruendungsdatum")));
        QCOMPARE(gewaehlt(QStringLiteral("verif-beginn-")), QStringList{QStringLiteral("gruendungsdatum")});
        QVERIFY(!sichtbar(QStringLiteral("verif-beginn-datum")));
        QCOMPARE(text("verif-beginn-vorschau-titel"), QStringLiteral("Retroaktive Beiträge"));
        QCOMPARE(text("verif-beginn-vorschau-text"),
                 QStringLiteral("Zeitraum: 01.08.2025 – 14.12.2026\nMonate: 16\nBeitrag: 16 × 25,00 € = 400.00 €"));
        bilder(5, QStringLiteral("verifizierung-stufe5-gruendung"));

        QVERIFY(klick(QStringLiteral("verif-beginn-anderes_datum")));
        QVERIFY(sichtbar(QStringLiteral("verif-beginn-datum")));
        QCOMPARE(text("verif-beginn-datum-text"), QStringLiteral("Datum auswählen..."));
        QCOMPARE(text("verif-beginn-datum-notiz"), QStringLiteral("Nicht vor dem 01.08.2025 (Gründungsdatum)"));
        QVERIFY(!sichtbar(QStringLiteral("verif-beginn-vorschau")));
        QVERIFY(klick(QStringLiteral("verif-stufe-5-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Bitte wählen Sie ein Datum."));
        QVERIFY(m_u->ruhe());
        QCOMPARE(gesendet(), 0);
        // Dismissed: nothing changes.
        QVERIFY(klick(QStringLiteral("verif-beginn-datum")));
        QVERIFY(QTest::qWaitFor([&] { return m_datum->aufrufe().size() == 1; }));
        const FakeDatumswahl::Aufruf a = m_datum->aufrufe().first();
        QCOMPARE(a.erster, QDate(2025, 8, 1));
        QCOMPARE(a.letzter, QDate(2026, 12, 14));
        QCOMPARE(a.anfang, QDate(2026, 12, 14));
        QCOMPARE(a.locale.value_or(QLocale::c()).language(), QLocale::German);
        QVERIFY(!z().beginnDatum);
        m_datum->naechste(QDate(2026, 2, 10));
        QVERIFY(klick(QStringLiteral("verif-beginn-datum")));
        QVERIFY(QTest::qWaitFor([&] { return text("verif-beginn-datum-text") == QLatin1String("10.02.2026"); }));
        QCOMPARE(text("verif-beginn-vorschau-text"),
                 QStringLiteral("Zeitraum: 10.02.2026 – 14.12.2026\nMonate: 10\nBeitrag: 10 × 25,00 € = 250.00 €"));
        bilder(5, QStringLiteral("verifizierung-stufe5-datum"));
        // The picker opens on the chosen date next time.
        QVERIFY(klick(QStringLiteral("verif-beginn-datum")));
        QVERIFY(QTest::qWaitFor([&] { return m_datum->aufrufe().size() == 3; }));
        QCOMPARE(m_datum->aufrufe().last().anfang, QDate(2026, 2, 10));
        // Away and back: the date is still there.
        QVERIFY(klick(QStringLiteral("verif-beginn-gruendungsdatum")));
        QVERIFY(klick(QStringLiteral("verif-beginn-anderes_datum")));
        QCOMPARE(text("verif-beginn-datum-text"), QStringLiteral("10.02.2026"));
        QVERIFY(klick(QStringLiteral("verif-stufe-5-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Mitgliedschaftsbeginn gespeichert"));
        QVERIFY(ruhe());
        QCOMPARE(body(kBeginn),
                 QByteArray(
                     R"({"mitgliedschaftsbeginn_option":"anderes_datum","mitgliedschaftsbeginn_datum":"2026-02-10"})"));

        QVERIFY(klick(QStringLiteral("verif-beginn-ab_verifizierung")));
        QVERIFY(!sichtbar(QStringLiteral("verif-beginn-datum")));
        QVERIFY(!sichtbar(QStringLiteral("verif-beginn-vorschau")));
        QVERIFY(klick(QStringLiteral("verif-stufe-5-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Mitgliedschaftsbeginn gespeichert"));
        QVERIFY(ruhe());
        QCOMPARE(body(kBeginn), QByteArray(R"({"mitgliedschaftsbeginn_option":"ab_verifizierung"})"));

        QVERIFY(klick(QStringLiteral("verif-beginn-gruendungsdatum")));
        QVERIFY(klick(QStringLiteral("verif-stufe-5-speichern")));
        QCOMPARE(meldung(), QStringLiteral("Mitgliedschaftsbeginn gespeichert"));
        QVERIFY(ruhe());
        QCOMPARE(
            body(kBeginn),
            QByteArray(
                R"({"mitgliedschaftsbeginn_option":"gruendungsdatum","mitgliedschaftsbeginn_datum":"2025-08-01"})"));
    }

    // The preview follows stage 3's choice, saved or not.
    void stufe5Vorschau_data()
    {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::newRow("a pension")
            << QByteArray(R"({"finanzielle_situation":"rente","mitgliedschaftsbeginn_option":"gruendungsdatum"})")
            << "-"
            << "Ob und wie viel rückwirkend zu zahlen ist, entscheidet der Vorstand nach Prüfung.";
        QTest::newRow("a minor") << QByteArray(
            R"({"geburtsdatum":"2012-01-01","mitgliedschaftsbeginn_option":"gruendungsdatum"})")
                                 << "Unter 18 Jahren ist die Mitgliedschaft beitragsfrei."
                                 << "-";
    }
    void stufe5Vorschau()
    {
        QFETCH(QByteArray, person);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 12, 14), QTime(11, 0)));
        // Stage 4 is skipped: stage 5 follows stage 3.
        QVERIFY(oeffnen(5, bisStufe(3, "geprueft"), person));
        QCOMPARE(this->text("verif-stufe-4-badge"), QStringLiteral("Entfällt"));
        QCOMPARE(this->text("verif-beginn-vorschau-titel"), titel);
        QCOMPARE(this->text("verif-beginn-vorschau-text"), text);
        if (QTest::currentDataTag() == QLatin1String("a pension"))
            bilder(5, QStringLiteral("verifizierung-stufe5-ermaessigung"));
    }

    // An unsaved pension in stage 3 skips stage 4 and turns the stage-5 preview to the board's word.
    void eineUngespeicherteRente()
    {
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 12, 14), QTime(11, 0)));
        QVERIFY(oeffnen(3, bisStufe(3, "abgelehnt"),
                        R"({"finanzielle_situation":"nein","mitgliedschaftsbeginn_option":"gruendungsdatum"})"));
        QCOMPARE(text("verif-stufe-4-hinweis"), QStringLiteral("Bitte schließen Sie zuerst Stufe 3 ab."));
        QVERIFY(klick(QStringLiteral("verif-finanz-rente")));
        QVERIFY(text("verif-finanz-nachweis-text").contains(QLatin1String("Rentenbescheid")));
        QCOMPARE(text("verif-stufe-4-badge"), QStringLiteral("Entfällt"));
        QCOMPARE(z().beitragsVorschau(Uhr::jetzt().date())->art, BeitragsVorschau::Art::ermaessigung);
    }

    // While a save runs its button is disabled; the cards stay usable.
    void speichernSperrtDenKnopf()
    {
        QVERIFY(oeffnen(2, bisStufe(2), R"({"mitgliedsart":"ordentlich"})"));
        TestServer::Antwort spaet = TestServer::Antwort::json(R"({"success":false,"message":"Später erneut"})");
        spaet.verzoegerungMs = 300;
        server().antworte("POST", kPersonVerifizierungstufen, spaet);
        QVERIFY(klick(QStringLiteral("verif-stufe-2-speichern")));
        QVERIFY(z().speichert);
        QVERIFY(!finde(QStringLiteral("verif-stufe-2-speichern"))->isEnabled());
        QVERIFY(klick(QStringLiteral("verif-mitgliedsart-foerdermitglied")));
        QCOMPARE(meldung(), QStringLiteral("Später erneut"));
        QVERIFY(ruhe());
        QVERIFY(finde(QStringLiteral("verif-stufe-2-speichern"))->isEnabled());
        // A refused save keeps the choice and does not reload.
        QCOMPARE(z().mitgliedsart, std::optional<QString>(QStringLiteral("foerdermitglied")));
        QCOMPARE(server().anfragenAn(kListeVerifizierungstufen).size(), 1);
        QCOMPARE(body(kPersonVerifizierungstufen), QByteArray(R"({"mitgliedsart":"ordentlich"})"));
    }
};

QTEST_MAIN(TestVerifizierungStufen)
#include "test_verifizierungstufen.moc"
