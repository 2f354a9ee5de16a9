#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeDatumswahl.h"
#include "FakeZwischenablage.h"
#include "Fenster.h"
#include "Tastaturweg.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "VerifizierungUmgebung.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "services/account/MitgliedFelder.h"
#include "widgets/account/VerifizierungFormTeile.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/account/VerifizierungTab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSslSocket>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kListe = QStringLiteral("/api/member/verifizierung_list.php");
const QString kStaaten = QStringLiteral("/api/member/staatsangehoerigkeiten_list.php");
const QString kKontakt = QStringLiteral("/api/member/kontakt_bestaetigen.php");
const QString kPruefung = QStringLiteral("/api/daten_pruefung/mitglied.php");
const QString kSpeichernVerifizierungstufe1form = QStringLiteral("/api/member/update_personal_data.php");

const QByteArray kStaatenListe =
    R"({"success":true,"data":[{"bezeichnung":"deutsch","kontinent":"Europa"},)"
    R"({"bezeichnung":"französisch","kontinent":"Europa"},{"bezeichnung":"türkisch","kontinent":"Asien"},)"
    R"({"bezeichnung":"syrisch","kontinent":"Asien"},{"bezeichnung":"ghanaisch","kontinent":"Afrika"}]})";

QByteArray mitDaten(const QByteArray& status, const QByteArray& person)
{
    return R"({"success":true,"data":{"stufen":[{"stufe":1,"status":")" + status + R"("}],"personal_data":)" + person
           + "}}";
}

// A member who has filled in a part of the record at registration.
const QByteArray kPerson = R"({"vorname":"Erika","nachname":"Muster","strasse":"Hauptstraße","hausnummer":"5",)"
                           R"("plz":"10115","ort":"Berlin","telefon_mobil":"","staatsangehoerigkeit":"deutsch",)"
                           R"("muttersprache":"Deutsch"})";

QByteArray antwortRoh(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

// Stage 1 of the verification tab as the member sees it: every row, its choices, the date
// picker, the mailbox copy and the save.
class TestVerifizierungStufe1Form : public QObject
{
    Q_OBJECT
    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QPointer<VerifizierungTab> m_tab;
    std::shared_ptr<FakeDatumswahl> m_datum;
    std::shared_ptr<FakeZwischenablage> m_ablage;

    TestServer& server() { return m_u->server(); }
    VerifizierungTabSteuerung& z() const { return m_tab->zustand(); }

    // Opens the tab on the record and the stage-1 card.
    bool oeffnen(const QByteArray& status, const QByteArray& person, const QString& nummer = QStringLiteral("M12345"))
    {
        server().antworte("GET", kListe, TestServer::Antwort::json(mitDaten(status, person)));
        m_tab = new VerifizierungTab(nummer, std::nullopt);
        m_nav->setRoot(m_tab);
        if (!QTest::qWaitFor([&] { return !z().laedt(); }, echteGrenzeMs) || !m_u->ruhe())
            return false;
        return klick(QStringLiteral("verif-stufe-1-kopf")) && m_fenster->findChild<QWidget*>("verif-stufe-1-form");
    }
    template <typename T = QWidget>
    T* w(const QString& name) const
    {
        return m_fenster->findChild<T*>(name);
    }
    // Scrolled into view first, as a member would.
    bool klick(const QString& name)
    {
        QWidget* ziel = w(name);
        sehen(ziel);
        return Fenster::klicken(ziel);
    }
    void sehen(QWidget* ziel)
    {
        if (auto* liste = w<QScrollArea>(QStringLiteral("verif-liste")); liste && ziel)
            liste->ensureWidgetVisible(ziel, 0, 0);
        QCoreApplication::processEvents();
    }
    // Replaces the field's text by typing.
    bool ersetzen(const QString& name, const QString& text)
    {
        auto* feld = w<QLineEdit>(name);
        if (!feld || !feld->isEnabled())
            return false;
        sehen(feld);
        feld->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Delete);
        // Key by key; letters beyond ASCII as the text of a key press.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(feld, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCoreApplication::processEvents();
        return true;
    }
    // Opens the drop-down and clicks the entry with that text.
    bool waehlen(const QString& name, const QString& text)
    {
        auto* box = w<VerifAuswahl>(name);
        if (!box || !box->isEnabled())
            return false;
        sehen(box);
        const int i = box->findText(text, Qt::MatchExactly);
        if (i < 0)
            return false;
        box->showPopup();
        QAbstractItemView* v = box->view();
        const QModelIndex index = v->model()->index(i, 0);
        v->scrollTo(index);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(index).center());
        QCoreApplication::processEvents();
        if (v->isVisible())
            box->hidePopup();
        return true;
    }
    QStringList eintraege(const QString& name) const
    {
        QStringList liste;
        auto* box = w<VerifAuswahl>(name);
        for (int i = 0; box && i < box->count(); ++i)
            liste << (box->istUeberschrift(i) ? QStringLiteral("#") : QString()) + box->itemText(i);
        return liste;
    }
    QString geschlossen(const QString& name) const
    {
        auto* box = w<VerifAuswahl>(name);
        return box ? box->geschlossenerText() : QStringLiteral("-");
    }
    QString snack() const { return m_nav->snackBars()->aktuellerText(); }
    void bilder(const QString& name)
    {
        auto* stufe = w(QStringLiteral("verif-stufe-1"));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QCoreApplication::processEvents();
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
        QVERIFY(verif::aufbauen(m_u, m_fenster, m_nav, {620, 900}, kStaatenListe));
        m_datum = std::make_shared<FakeDatumswahl>();
        m_ablage = std::make_shared<FakeZwischenablage>();
        Plattform::setze<Datumswahl>(m_datum);
        Plattform::setze<Zwischenablage>(m_ablage);
    }
    void cleanup()
    {
        QVERIFY(verif::abbauen(m_u, m_fenster));
        themaSetzen(false);
    }

    // Every control of the editable stage, each with its effect, then the save with what was entered.
    void jedesFeldUndSpeichern()
    {
        server().antworte("POST", kSpeichernVerifizierungstufe1form, TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(oeffnen("offen", kPerson, QStringLiteral(" M12345 ")));
        QVERIFY(QTest::qWaitFor([&] { return !z().staatsangehoerigkeiten().isEmpty(); }, echteGrenzeMs));

        // The rows' labels, in order.
        QStringList labels;
        for (QLabel* l : w(QStringLiteral("verif-stufe-1-form"))->findChildren<QLabel*>())
            if (l->buddy())
                labels << l->text();
        QCOMPARE(labels, (QStringList{"Vorname *",
                                      "Nachname *",
                                      "Zweiter Vorname (optional)",
                                      "Dritter Vorname (optional)",
                                      "Geburtsdatum *",
                                      "Straße *",
                                      "Nr. *",
                                      "PLZ",
                                      "Ort *",
                                      "Land",
                                      "Telefon (Mobil) *",
                                      "Telefon (Festnetz)",
                                      "E-Mail-Adresse",
                                      "Geburtsname (optional)",
                                      "Geburtsort",
                                      "Geschlecht",
                                      "Familienstand",
                                      "Staatsangehörigkeit",
                                      "Muttersprache",
                                      "Aufenthaltsstatus (optional)"}));
        QCOMPARE(w<QLineEdit>(QStringLiteral("verif-vorname"))->accessibleName(), QStringLiteral("Vorname *"));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-telefon-zweck"))),
                 QStringLiteral("Zweck: Kontaktaufnahme bei Nichterreichbarkeit über die App"));

        // Text fields write the state as typed; the postal code takes digits only.
        const QList<std::pair<QString, QString>> texte{{"vorname", "Erika"},
                                                       {"nachname", "Musterfrau"},
                                                       {"vorname2", "Maria"},
                                                       {"vorname3", "Luise"},
                                                       {"strasse", "Lindenallee"},
                                                       {"hausnummer", "27b"},
                                                       {"ort", "Köln"},
                                                       {"land", "Deutschland"},
                                                       {"telefon_mobil", " 0151 5550202 "},
                                                       {"telefon_fix", "+49 221 98765"},
                                                       {"email", "erika@example.org"},
                                                       {"geburtsname", "Schmidt"},
                                                       {"geburtsort", "Hamburg"},
                                                       {"muttersprache", "Deutsch"}};
        for (const auto& [key, wert] : texte) {
            QVERIFY2(ersetzen(QStringLiteral("verif-") + key, wert), qPrintable(key));
            QCOMPARE(z().text(key), wert);
        }
        QVERIFY(ersetzen(QStringLiteral("verif-plz"), QStringLiteral("50a6-67")));
        QCOMPARE(z().text(QStringLiteral("plz")), QStringLiteral("50667"));
        QVERIFY(w<QLineEdit>(QStringLiteral("verif-plz"))->inputMethodHints() & Qt::ImhDigitsOnly);
        QVERIFY(w<QLineEdit>(QStringLiteral("verif-telefon_mobil"))->inputMethodHints()
                & Qt::ImhDialableCharactersOnly);
        QVERIFY(w<QLineEdit>(QStringLiteral("verif-email"))->inputMethodHints() & Qt::ImhEmailCharactersOnly);

        // The birth date: the picker from 1 January 1920 to today, first on 1 January 1990, in German.
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-geburtsdatum"))), QString());
        m_datum->naechste(QDate(1985, 2, 14));
        QVERIFY(klick(QStringLiteral("verif-geburtsdatum")));
        QCOMPARE(m_datum->aufrufe().size(), 1);
        const FakeDatumswahl::Aufruf erster = m_datum->aufrufe().constFirst();
        QCOMPARE(erster.erster, QDate(1920, 1, 1));
        QCOMPARE(erster.letzter, m_u->uhr().jetztZeit().date());
        QCOMPARE(erster.anfang, QDate(1990, 1, 1));
        QCOMPARE(erster.locale->language(), QLocale::German);
        QVERIFY(QTest::qWaitFor([&] { return z().geburtsdatum == QDate(1985, 2, 14); }, echteGrenzeMs));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-geburtsdatum"))), QStringLiteral("14.02.1985"));
        // Dismissed: nothing changes; the picker opened on the chosen day.
        QVERIFY(klick(QStringLiteral("verif-geburtsdatum")));
        QCOMPARE(m_datum->aufrufe().size(), 2);
        QCOMPARE(m_datum->aufrufe().at(1).anfang, QDate(1985, 2, 14));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-geburtsdatum"))), QStringLiteral("14.02.1985"));

        // Gender and marital status.
        QCOMPARE(eintraege(QStringLiteral("verif-geschlecht")),
                 (QStringList{"Männlich", "Weiblich", "Divers", "Keine Angabe"}));
        QCOMPARE(geschlossen(QStringLiteral("verif-geschlecht")), QString());
        QVERIFY(waehlen(QStringLiteral("verif-geschlecht"), QStringLiteral("Weiblich")));
        QCOMPARE(z().geschlecht, std::optional<QString>(QStringLiteral("W")));
        QCOMPARE(geschlossen(QStringLiteral("verif-geschlecht")), QStringLiteral("Weiblich"));
        QCOMPARE(eintraege(QStringLiteral("verif-familienstand")).size(), 7);
        QVERIFY(waehlen(QStringLiteral("verif-familienstand"), QStringLiteral("Eheähnliche Gemeinschaft")));
        QCOMPARE(z().familienstand, std::optional<QString>(QStringLiteral("eheaehnliche_gemeinschaft")));
        QCOMPARE(geschlossen(QStringLiteral("verif-familienstand")), QStringLiteral("Eheähnliche Gemeinschaft"));

        // Citizenship by continent, headings in upper case that cannot be chosen.
        QCOMPARE(eintraege(QStringLiteral("verif-staatsangehoerigkeit")),
                 (QStringList{"#EUROPA", "deutsch", "französisch", "#ASIEN", "syrisch", "türkisch", "#AFRIKA",
                              "ghanaisch"}));
        QVERIFY(waehlen(QStringLiteral("verif-staatsangehoerigkeit"), QStringLiteral("EUROPA")));
        QCOMPARE(z().text(QStringLiteral("staatsangehoerigkeit")), QStringLiteral("deutsch"));
        QCOMPARE(geschlossen(QStringLiteral("verif-staatsangehoerigkeit")), QStringLiteral("deutsch"));
        // German: the two German entries, "deutsch" when nothing is stored.
        QCOMPARE(eintraege(QStringLiteral("verif-aufenthalt")),
                 (QStringList{"Kein Aufenthaltstitel erforderlich — Deutscher Staatsangehöriger.",
                              "Doppelte Staatsbürgerschaft (deutsch und eine weitere)"}));
        QCOMPARE(geschlossen(QStringLiteral("verif-aufenthalt")),
                 QStringLiteral("Kein Aufenthaltstitel erforderlich — Deutscher Staatsangehöriger."));
        QVERIFY(waehlen(QStringLiteral("verif-aufenthalt"),
                        QStringLiteral("Doppelte Staatsbürgerschaft (deutsch und eine weitere)")));
        QCOMPARE(z().aufenthalt, std::optional<QString>(QStringLiteral("doppelt_de")));
        // An EU citizen gets the notice, no choice.
        QVERIFY(waehlen(QStringLiteral("verif-staatsangehoerigkeit"), QStringLiteral("französisch")));
        QCOMPARE(z().text(QStringLiteral("staatsangehoerigkeit")), QStringLiteral("französisch"));
        QVERIFY(QTest::qWaitFor([&] { return !w(QStringLiteral("verif-aufenthalt")); }, echteGrenzeMs));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-aufenthalt-eu-text"))),
                 QStringLiteral("EU-/EWR-/CH-Bürger — Freizügigkeit."));
        // A third-country citizen picks a title; the line under it explains.
        QVERIFY(waehlen(QStringLiteral("verif-staatsangehoerigkeit"), QStringLiteral("syrisch")));
        QVERIFY(QTest::qWaitFor([&] { return w(QStringLiteral("verif-aufenthalt")); }, echteGrenzeMs));
        QCOMPARE(eintraege(QStringLiteral("verif-aufenthalt")).size(), 12);
        QCOMPARE(geschlossen(QStringLiteral("verif-aufenthalt")), QString());
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-aufenthalt-hinweis"))),
                 AppLocalizations::get().wizardStufe1dAufenthaltHelper());
        QVERIFY(waehlen(QStringLiteral("verif-aufenthalt"), QStringLiteral("Niederlassungserlaubnis (unbefristet)")));
        QCOMPARE(z().aufenthalt, std::optional<QString>(QStringLiteral("niederlassungserlaubnis")));
        QVERIFY(z().aufenthaltBeruehrt);

        // The mailbox: the trimmed number without its first character; copied for 2 s.
        const QString mail = *vereinsMailAusMitgliedsnummer(QStringLiteral("M12345"));
        QVERIFY(mail.startsWith(QLatin1String("12345@")));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-vereinsmail-adresse"))), mail);
        QVERIFY(klick(QStringLiteral("verif-vereinsmail-kopieren")));
        QCOMPARE(m_ablage->text(), mail);
        QCOMPARE(snack(), mail);
        m_u->uhr().vorspulen(1900);
        QCOMPARE(snack(), mail);
        m_u->uhr().vorspulen(200);
        QTRY_VERIFY_WITH_TIMEOUT(snack().isEmpty(), echteGrenzeMs);
        // The e-mail field is not filled by it.
        QCOMPARE(z().text(QStringLiteral("email")), QStringLiteral("erika@example.org"));

        bilder(QStringLiteral("verifizierung-stufe1"));

        QVERIFY(klick(QStringLiteral("verif-stufe-1-speichern")));
        QTRY_COMPARE_WITH_TIMEOUT(snack(), QStringLiteral("Persönliche Daten gespeichert"), echteGrenzeMs);
        const QList<TestServer::Anfrage> gesendet = server().anfragenAn(kSpeichernVerifizierungstufe1form);
        QCOMPARE(gesendet.size(), 1);
        QCOMPARE(QString::fromUtf8(gesendet[0].body),
                 QStringLiteral(R"({"vorname":"Erika","nachname":"Musterfrau","strasse":"Lindenallee",)"
                                R"("hausnummer":"27b","plz":"50667","ort":"Köln","vorname2":"Maria",)"
                                R"("vorname3":"Luise","land":"Deutschland","telefon_mobil":"0151 5550202",)"
                                R"("telefon_fix":"+4922198765","geburtsname":"Schmidt",)"
                                R"("email":"erika@example.org","geburtsdatum":"1985-02-14",)"
                                R"("geburtsort":"Hamburg","geschlecht":"W",)"
                                R"("familienstand":"eheaehnliche_gemeinschaft","staatsangehoerigkeit":"syrisch",)"
                                R"("aufenthaltsstatus":"niederlassungserlaubnis","muttersprache":"Deutsch"})"));
        // The stored record comes back.
        QVERIFY(
            QTest::qWaitFor([&] { return server().anfragenAn(kListe).size() == 2 && !z().laedt(); }, echteGrenzeMs));
        QVERIFY(m_u->ruhe());
    }

    void pruefungImFenster()
    {
        QVERIFY(oeffnen("abgelehnt", kPerson));
        QVERIFY(klick(QStringLiteral("verif-stufe-1-speichern")));
        QCOMPARE(snack(), QStringLiteral("Bitte füllen Sie alle Pflichtfelder aus."));
        QVERIFY(server().anfragenAn(kSpeichernVerifizierungstufe1form).isEmpty());
        QVERIFY(w<QWidget>(QStringLiteral("verif-stufe-1-speichern"))->isEnabled());
    }

    // Read-only: the same rows disabled, no save button; the mailbox copy still works.
    void nurLesen()
    {
        QVERIFY(oeffnen("ausgefuellt",
                        R"({"vorname":"Erika","geburtsdatum":"1985-02-14","staatsangehoerigkeit":"türkisch",)"
                        R"("aufenthaltsstatus":"duldung","geschlecht":"W","familienstand":"ledig"})"));
        QVERIFY(QTest::qWaitFor([&] { return !z().staatsangehoerigkeiten().isEmpty(); }, echteGrenzeMs));
        QCoreApplication::processEvents();
        auto* form = w(QStringLiteral("verif-stufe-1-form"));
        QVERIFY(form->isEnabled());
        QVERIFY(!w(QStringLiteral("verif-stufe-1-speichern")));
        int felder = 0;
        for (QLineEdit* f : form->findChildren<QLineEdit*>())
            if (f->objectName().startsWith(QLatin1String("verif-"))) {
                QVERIFY2(!f->isEnabled(), qPrintable(f->objectName()));
                QVERIFY(f->property("nurLesen").toBool());
                ++felder;
            }
        QCOMPARE(felder, 16);
        for (const char* name :
             {"verif-geschlecht", "verif-familienstand", "verif-staatsangehoerigkeit", "verif-aufenthalt"})
            QVERIFY2(!w(QLatin1String(name))->isEnabled(), name);
        QCOMPARE(geschlossen(QStringLiteral("verif-geschlecht")), QStringLiteral("Weiblich"));
        QCOMPARE(geschlossen(QStringLiteral("verif-familienstand")), QStringLiteral("Ledig"));
        QCOMPARE(geschlossen(QStringLiteral("verif-aufenthalt")), QStringLiteral("Duldung (§ 60a)"));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-geburtsdatum"))), QStringLiteral("14.02.1985"));
        // A tap on the date does nothing.
        QTest::mouseClick(w(QStringLiteral("verif-geburtsdatum")), Qt::LeftButton);
        QVERIFY(m_datum->aufrufe().isEmpty());
        QVERIFY(klick(QStringLiteral("verif-vereinsmail-kopieren")));
        QCOMPARE(m_ablage->text(), *vereinsMailAusMitgliedsnummer(QStringLiteral("M12345")));
        bilder(QStringLiteral("verifizierung-stufe1-lesen"));
    }

    void ohneMitgliedsnummerKeinPostfach()
    {
        QVERIFY(oeffnen("offen", kPerson, QStringLiteral("  ")));
        QVERIFY(!w(QStringLiteral("verif-vereinsmail")));
    }

    // While the list is empty the citizenship is typed; focus and text survive each redraw.
    void staatAlsText()
    {
        server().antworte("GET", kStaaten, TestServer::Antwort::json(R"({"success":true,"data":[]})"));
        QVERIFY(oeffnen("offen", R"({"vorname":"Erika"})"));
        QVERIFY(!w<VerifAuswahl>(QStringLiteral("verif-staatsangehoerigkeit")));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-aufenthalt-wartet-text"))),
                 QStringLiteral("Bitte oben zuerst die Staatsangehörigkeit eintragen — wir zeigen nur die passenden "
                                "Optionen."));
        auto* feld = w<QLineEdit>(QStringLiteral("verif-staatsangehoerigkeit"));
        QVERIFY(feld);
        QVERIFY(Fenster::tippen(feld, QStringLiteral("ukrainisch")));
        QCOMPARE(z().text(QStringLiteral("staatsangehoerigkeit")), QStringLiteral("ukrainisch"));
        QVERIFY(feld->hasFocus());
        QCOMPARE(feld->cursorPosition(), 10);
        // A Ukrainian citizen is offered the Ukraine title first.
        QVERIFY(QTest::qWaitFor([&] { return w(QStringLiteral("verif-aufenthalt")); }, echteGrenzeMs));
        QCOMPARE(eintraege(QStringLiteral("verif-aufenthalt")).constFirst(),
                 QStringLiteral("Aufenthaltserlaubnis § 24 (Vertriebene aus der Ukraine)"));
    }

    void gespeicherteWerteOhneSchluessel()
    {
        QVERIFY(oeffnen("offen", R"({"staatsangehoerigkeit":"staatenlos","aufenthaltsstatus":"Fiktionsbescheinigung",)"
                                 R"("familienstand":"in Partnerschaft"})"));
        QVERIFY(QTest::qWaitFor([&] { return !z().staatsangehoerigkeiten().isEmpty(); }, echteGrenzeMs));
        QCoreApplication::processEvents();
        // A citizenship the list lacks is the last entry, chosen.
        QCOMPARE(eintraege(QStringLiteral("verif-staatsangehoerigkeit")).constLast(), QStringLiteral("staatenlos"));
        QCOMPARE(geschlossen(QStringLiteral("verif-staatsangehoerigkeit")), QStringLiteral("staatenlos"));
        // The free-text marital status is the hint; nothing is chosen.
        QCOMPARE(w<VerifAuswahl>(QStringLiteral("verif-familienstand"))->currentIndex(), -1);
        QCOMPARE(geschlossen(QStringLiteral("verif-familienstand")), QStringLiteral("in Partnerschaft"));
        // The residence text no key matches: "sonstige", the stored text below it.
        QCOMPARE(geschlossen(QStringLiteral("verif-aufenthalt")), QStringLiteral("Sonstige (bitte im Chat angeben)"));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-aufenthalt-hinweis"))), QStringLiteral("Fiktionsbescheinigung"));
        bilder(QStringLiteral("verifizierung-stufe1-sonstige"));
        QVERIFY(waehlen(QStringLiteral("verif-aufenthalt"), QStringLiteral("Duldung (§ 60a)")));
        QCOMPARE(Fenster::text(w(QStringLiteral("verif-aufenthalt-hinweis"))),
                 AppLocalizations::get().wizardStufe1dAufenthaltHelper());
        QCOMPARE(z()._aufenthaltZumSenden(), std::optional<QString>(QStringLiteral("duldung")));
    }

    // Below 480 the two fields of a pair stack; from 480 they stand side by side.
    void paare_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("gestapelt");
        QTest::newRow("479") << 479 << true;
        QTest::newRow("480") << 480 << false;
        QTest::newRow("700") << 700 << false;
    }
    void paare()
    {
        QFETCH(int, breite);
        QFETCH(bool, gestapelt);
        // A pair alone, at exactly the width.
        auto* hoch = new QLineEdit;
        hoch->setMinimumHeight(60);
        std::unique_ptr<QWidget> paar(_feldPaar(new QLineEdit, hoch, 140));
        paar->layout()->setGeometry(QRect(0, 0, breite, paar->heightForWidth(breite)));
        QWidget* links = paar->layout()->itemAt(0)->widget();
        QWidget* rechts = paar->layout()->itemAt(1)->widget();
        if (gestapelt) {
            QCOMPARE(links->width(), breite);
            QCOMPARE(rechts->width(), breite);
            QCOMPARE(rechts->y(), links->geometry().bottom() + 1 + 12);
        } else {
            QCOMPARE(links->width(), 140);
            QCOMPARE(rechts->x(), 140 + 12);
            QCOMPARE(rechts->width(), breite - 152);
            // Bottom-aligned.
            QCOMPARE(links->geometry().bottom(), rechts->geometry().bottom());
        }

        // The form's pairs at a window of that width.
        QVERIFY(oeffnen("offen", kPerson));
        auto* form = w(QStringLiteral("verif-stufe-1-form"));
        m_fenster->resize(breite + (form->window()->width() - form->width()), 900);
        m_nav->resize(m_fenster->size());
        QTRY_COMPARE_WITH_TIMEOUT(form->width(), breite, echteGrenzeMs);
        const auto feld = [&](const char* key) {
            return w(QStringLiteral("verif-%1-etikett").arg(QLatin1String(key)));
        };
        const auto nebeneinander = [&](const char* a, const char* b) {
            return feld(a)->mapTo(form, QPoint()).y() == feld(b)->mapTo(form, QPoint()).y()
                   || feld(a)->mapTo(form, feld(a)->rect().bottomLeft()).y()
                          == feld(b)->mapTo(form, feld(b)->rect().bottomLeft()).y();
        };
        for (const auto& [a, b] :
             {std::pair{"vorname", "nachname"}, std::pair{"strasse", "hausnummer"}, std::pair{"plz", "ort"},
              std::pair{"geburtsname", "geburtsort"}, std::pair{"geschlecht", "familienstand"},
              std::pair{"staatsangehoerigkeit", "muttersprache"}}) {
            QVERIFY2(nebeneinander(a, b) != gestapelt, a);
            if (gestapelt)
                QCOMPARE(feld(a)->width(), breite);
        }
        if (!gestapelt) {
            QCOMPARE(feld("plz")->width(), 140);
            QVERIFY(std::abs(feld("strasse")->width() - 3 * feld("hausnummer")->width()) <= 3);
        }
    }

    // A stage-1 save disables every save button of the tab until it ends.
    void einSpeichernSperrtAlleKnoepfe()
    {
        QPointer<QSslSocket> gehalten;
        server().antworteRoh("POST", kSpeichernVerifizierungstufe1form,
                             [&](QSslSocket* s, const TestServer::Anfrage&) { gehalten = s; });
        QVERIFY(oeffnen("offen", R"({"vorname":"Erika","nachname":"Muster","strasse":"Hauptstraße",)"
                                 R"("hausnummer":"5","plz":"10115","ort":"Berlin","telefon_mobil":"0170 1",)"
                                 R"("geburtsdatum":"1985-02-14","staatsangehoerigkeit":"deutsch",)"
                                 R"("muttersprache":"Deutsch"})"));
        // Another stage's button, built the same way.
        int andere = 0;
        Knopf* zweiter = _buildSaveButton(*m_tab, [&andere]() -> QCoro::Task<> {
            ++andere;
            co_return;
        });
        zweiter->setObjectName(QStringLiteral("verif-stufe-2-speichern"));
        zweiter->setParent(m_fenster.get());
        zweiter->setGeometry(0, 850, 300, 48);
        zweiter->show();
        auto* erster = w<Knopf>(QStringLiteral("verif-stufe-1-speichern"));
        QCOMPARE(erster->text(), QStringLiteral("Speichern"));
        QCOMPARE(erster->iconName(), QStringLiteral("save"));
        QVERIFY(klick(QStringLiteral("verif-stufe-1-speichern")));
        QVERIFY(QTest::qWaitFor([&] { return gehalten; }, echteGrenzeMs));
        QVERIFY(z().speichert);
        for (Knopf* k : {erster, zweiter}) {
            QVERIFY(!k->isEnabled());
            auto* ring = k->findChild<Fortschrittsring*>();
            QVERIFY(ring && ring->isVisible());
            QCOMPARE(ring->size(), QSize(18, 18));
            QCOMPARE(ring->farbe(), QColor(Qt::white));
        }
        bilder(QStringLiteral("verifizierung-stufe1-speichert"));
        QVERIFY(!Fenster::klicken(zweiter));
        QCOMPARE(andere, 0);
        gehalten->write(antwortRoh(R"({"success":false,"message":"Später erneut"})"));
        gehalten->disconnectFromHost();
        QVERIFY(QTest::qWaitFor([&] { return !z().speichert; }, echteGrenzeMs));
        QCOMPARE(snack(), QStringLiteral("Später erneut"));
        for (Knopf* k : {erster, zweiter}) {
            QVERIFY(k->isEnabled());
            QVERIFY(!k->findChild<Fortschrittsring*>()->isVisible());
        }
        QVERIFY(Fenster::klicken(zweiter));
        QCOMPARE(andere, 1);
        QVERIFY(m_u->ruhe());
    }

    void tastenImProfil_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    // In the profile, Enter acts on the stage's card and in the contact code, never on the
    // profile around them; the code the server refuses leaves the focus in its field.
    void tastenImProfil()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto sprachEnde = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        m_fenster->setLayoutDirection(sprache == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        server().antworte("GET", kListe, TestServer::Antwort::json(mitDaten("offen", kPerson)));
        server().antworteMit("POST", kKontakt, [](const TestServer::Anfrage& a) {
            if (a.body.contains("code_pruefen"))
                return TestServer::Antwort::json(R"({"success":false})", 422);
            const Json kanal{{"faellig", true}, {"code_offen", true}, {"wert", "a@b.de"}, {"vorhanden", true}};
            const Json antwort{{"success", true},
                               {"email", kanal},
                               {"telefon", {{"faellig", false}, {"wert", ""}, {"vorhanden", false}}}};
            return TestServer::Antwort::json(QByteArray::fromStdString(antwort.dump()));
        });
        m_nav->setRoot(new QWidget);
        MitgliedProfileDialog::Felder f;
        f.mitgliedernummer = QStringLiteral("M12345");
        f.name = QStringLiteral("Erika Muster");
        f.startReiter = 2;
        QPointer<MitgliedProfileDialog> profil = MitgliedProfileDialog::zeigen(m_nav->current(), f);
        QVERIFY(profil);
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        m_tab = qobject_cast<VerifizierungTab*>(profil->reiterAnsicht(2));
        QVERIFY(m_tab);
        QVERIFY(QTest::qWaitFor([&] { return !z().laedt(); }, echteGrenzeMs));
        QVERIFY(m_u->ruhe());
        Fokusring::setzePerTastatur(true);

        // The sixth digit checks the code; the refused code leaves the field where it was.
        QVERIFY(tabBis(m_fenster.get(), QStringLiteral("kontakt-code")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456"));
        QVERIFY(QTest::qWaitFor([&] { return !server().anfragenAn(kKontakt).isEmpty() && m_u->ruhe(); }));
        QVERIFY(bisWahr(
            [&] { return w(QStringLiteral("kontakt-code")) && w(QStringLiteral("kontakt-code"))->isEnabled(); }));
        QTRY_COMPARE(QApplication::focusWidget(), w(QStringLiteral("kontakt-code")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(m_u->ruhe());
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(QApplication::focusWidget(), w(QStringLiteral("kontakt-code")));

        // Enter on the stage's card closes the stage, the card keeping the focus with the ring
        // seen; Enter again opens it, and the opened stage starts in its first field.
        QVERIFY(tabBis(m_fenster.get(), QStringLiteral("verif-stufe-1-kopf")));
        const QStringList ring = ringFehler(QApplication::focusWidget());
        QVERIFY2(ring.isEmpty(), qPrintable(ring.join(u'\n')));
        for (const bool offen : {false, true}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(m_u->ruhe());
            QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                         offen ? QStringLiteral("kontakt-code") : QStringLiteral("verif-stufe-1-kopf"));
            QCOMPARE(m_nav->depth(), 2);
            QCOMPARE(bool(Fenster(m_fenster.get()).sichtbar(QStringLiteral("verif-stufe-1-form"))), offen);
        }
    }
};

QTEST_MAIN(TestVerifizierungStufe1Form)
#include "test_verifizierungstufe1form.moc"
