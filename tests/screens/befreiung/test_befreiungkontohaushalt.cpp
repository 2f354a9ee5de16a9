#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeDatumswahl.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungIban.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using AntwortBefreiungkontohaushalt = test::TestServer::Antwort;
using test::Fenster;

namespace {

const QString khPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

// An IBAN with check digits computed here, modulo 97 digit by digit.
QString khIban(const QString& land, const QString& bban)
{
    QString zahl;
    for (const QChar c : bban + land + QStringLiteral("00"))
        zahl += c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
    int r = 0;
    for (const QChar c : zahl)
        r = (r * 10 + c.digitValue()) % 97;
    return land + QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0')) + bban;
}

const QString khDe = khIban(QStringLiteral("DE"), QStringLiteral("370400440532013000"));
const QString khDe2 = khIban(QStringLiteral("DE"), QStringLiteral("701500000012345678"));
const QString khAt = khIban(QStringLiteral("AT"), QStringLiteral("1904300234573201"));

Json khAufgabe(const QByteArray& aenderung = "{}")
{
    Json a{{"id", 103},
           {"typ", "befreiung_antrag"},
           {"status", "offen"},
           {"schritt", "f3_konto"},
           {"jahr", 2026},
           {"kasse", {{"name", "IGK Isartal"}}},
           {"formular", {{"code", "aok"}, {"max_kinder", 4}, {"max_partner", 1}}},
           {"vorbelegt",
            {{"person",
              {{"vorname", "Anna"},
               {"nachname", "Berger"},
               {"strasse", "Belgradstr."},
               {"plz", "80796"},
               {"ort", "München"},
               {"geburtsdatum", "1968-04-12"},
               {"telefon", "+49 170 1234567"},
               {"versichertennummer", "A123456789"}}},
             {"konto",
              {{"vorhanden", true},
               {"iban_maskiert", "DE89 **** **** **** **30 00"},
               {"bank_name", "Stadtsparkasse München"},
               {"bic", "SSKMDEMMXXX"},
               {"inhaber", "Anna Berger"},
               {"pruefziffer_ok", true},
               {"bank_gefunden", true}}}}}};
    const Json mehr = Json::parse(aenderung.toStdString());
    for (auto it = mehr.begin(); it != mehr.end(); ++it) {
        if (it.value().is_null())
            a.erase(it.key());
        else
            a[it.key()] = it.value();
    }
    return a;
}

AntwortBefreiungkontohaushalt khMitAufgabe(const QByteArray& aenderung)
{
    return AntwortBefreiungkontohaushalt::json(
        QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", khAufgabe(aenderung)}}.dump()));
}

QByteArray khSchritt(const char* schritt, const QByteArray& daten)
{
    Json b = Json::object();
    b["action"] = "befreiung_schritt";
    b["id"] = 103;
    b["schritt"] = schritt;
    b["daten"] = Json::parse(daten.toStdString());
    return QByteArray::fromStdString(b.dump());
}

// The answer of the other-account form, in the order it is sent.
QByteArray khNeu(const QString& iban, const char* bank, const char* inhaber, const char* name)
{
    Json d = Json::object();
    d["art"] = "neu";
    d["iban"] = iban.toStdString();
    d["bank_name"] = bank ? Json(bank) : Json();
    d["inhaber"] = inhaber;
    d["inhaber_name"] = name ? Json(name) : Json();
    return QByteArray::fromStdString(d.dump());
}

} // namespace

class TestBefreiungKontoHaushalt : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<BefreiungAntragScreen> m_s;
    std::function<AntwortBefreiungkontohaushalt(const Json&)> m_antwort;
    std::function<AntwortBefreiungkontohaushalt(const QString&)> m_ibanAntwort;
    std::shared_ptr<test::FakeDatumswahl> m_datum;

    void oeffnen(const QByteArray& aenderung = "{}")
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        m_lauf.emplace(
            BefreiungAntragScreen::oeffnen(start, &m_u->api(), *MitgliedAufgabe::ausJson(khAufgabe(aenderung))));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCoreApplication::processEvents();
    }

    Fenster fenster() const { return Fenster(m_s); }

    // Scrolls the control into view first, as a member would.
    bool klick(const QString& key) const
    {
        QWidget* w = m_s->findChild<QWidget*>(key);
        if (!w)
            return false;
        for (auto* liste : m_s->findChildren<QScrollArea*>())
            if (liste->isAncestorOf(w))
                liste->ensureWidgetVisible(w, 0, 40);
        QCoreApplication::processEvents();
        return Fenster::klicken(w);
    }
    BefreiungSteuerung& st() const { return m_s->steuerung(); }

    bool fertig()
    {
        const bool ok = QTest::qWaitFor([this] { return !m_s || !m_s->steuerung().sendet(); }, test::echteGrenzeMs);
        QCoreApplication::processEvents();
        return ok;
    }

    QList<Json> gesendet(const char* aktion) const
    {
        QList<Json> bodies;
        for (const auto& a : m_u->server().anfragenAn(khPfad)) {
            const Json j = Json::parse(a.body.toStdString(), nullptr, false);
            if (!j.is_discarded() && j.value("action", "") == aktion)
                bodies << j;
        }
        return bodies;
    }
    QList<Json> schritte() const { return gesendet("befreiung_schritt"); }
    QList<Json> pruefungen() const { return gesendet("befreiung_iban_pruefen"); }

    QByteArray letzter() const
    {
        const QList<Json> b = schritte();
        return b.isEmpty() ? QByteArray() : QByteArray::fromStdString(b.last().dump());
    }

    QString ansicht() const
    {
        for (auto* s : m_s->findChildren<QScrollArea*>())
            if (s->objectName().startsWith(QLatin1String("befr-ansicht-")))
                return s->objectName().mid(13);
        return {};
    }

    bool hat(const QString& key) const
    {
        for (QWidget* w : m_s->findChildren<QWidget*>(key))
            if (w->isVisibleTo(m_s))
                return true;
        return false;
    }

    bool aktiv(const QString& key) const
    {
        QWidget* w = m_s->findChild<QWidget*>(key);
        return w && w->isEnabled();
    }

    QString text(const QString& key) const
    {
        for (QWidget* w : m_s->findChildren<QWidget*>(key)) {
            if (!w->isVisibleTo(m_s))
                continue;
            if (auto* k = qobject_cast<AufgabeKnopf*>(w))
                return k->label();
            return Fenster::texte(w).join(QLatin1Char('|')) + Fenster::text(w);
        }
        return {};
    }

    QString alles() const { return Fenster::texte(m_s).join(QLatin1Char('|')); }

    QString fehlerText() const
    {
        auto* l = m_s->findChild<QLabel*>(QStringLiteral("befr-fehler"));
        return l && l->isVisibleTo(m_s) ? l->text() : QString();
    }

    // Types into the IBAN field and lets the pause pass; the check's answer is in when this returns.
    void ibanEingeben(const QString& iban, bool pruefungAbwarten = true)
    {
        QLineEdit* e = m_s->iban();
        e->clear();
        QVERIFY(Fenster::tippen(e, iban));
        if (!pruefungAbwarten)
            return;
        const qsizetype vorher = pruefungen().size();
        m_u->uhr().vorspulen(BefreiungSteuerung::ibanPauseMs);
        QTRY_COMPARE(pruefungen().size(), vorher + 1);
        const QString v = BefreiungIban::normal(iban);
        QTRY_COMPARE(st().ibanGeprueft().value_or(QString()), v);
        QCoreApplication::processEvents();
    }

    void bilderBeiderThemen(const QString& name)
    {
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-hell.png")));
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-dunkel.png")));
        test::themaSetzen(false);
        QCoreApplication::processEvents();
    }

    void personAusfuellen(int i, const QString& vorname, const QString& nachname, std::optional<QDate> geburt)
    {
        const QString key = QStringLiteral("befr-person-%1").arg(i);
        QVERIFY(fenster().tippen(key + QStringLiteral("-vorname"), vorname));
        QVERIFY(fenster().tippen(key + QStringLiteral("-nachname"), nachname));
        if (geburt) {
            m_datum->naechste(*geburt);
            QVERIFY(klick(key + QStringLiteral("-geburt")));
            QTRY_COMPARE(m_s->haushaltFelder().at(i).geburtsdatum, geburt);
        }
    }

    QStringList titel() const
    {
        QStringList r;
        for (int i = 0; i < m_s->haushaltFelder().size(); ++i)
            r << text(QStringLiteral("befr-person-%1-titel").arg(i));
        return r;
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
        BefreiungAntragScreen::ansichtenEintragen();
    }

    void init()
    {
        test::themaSetzen(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        m_datum = std::make_shared<test::FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        m_antwort = [](const Json&) { return AntwortBefreiungkontohaushalt::json(R"({"success":false})"); };
        m_ibanAntwort = [](const QString& iban) {
            if (iban.startsWith(QLatin1String("DE8")))
                return AntwortBefreiungkontohaushalt::json(
                    R"({"success":true,"gueltig":true,"bank_name":"Commerzbank","bic":"COBADEFFXXX"})");
            if (iban.startsWith(QLatin1String("AT")))
                return AntwortBefreiungkontohaushalt::json(
                    R"({"success":true,"gueltig":true,"hinweis":"ausland_ohne_bankliste"})");
            return AntwortBefreiungkontohaushalt::json(
                R"({"success":true,"gueltig":true,"bank_name":"Stadtsparkasse München"})");
        };
        m_u->server().antworteMit(QStringLiteral("POST"), khPfad, [this](const test::TestServer::Anfrage& a) {
            const Json b = Json::parse(a.body.toStdString(), nullptr, false);
            if (!b.is_discarded() && b.value("action", "") == "befreiung_iban_pruefen")
                return m_ibanAntwort(QString::fromStdString(b.value("iban", "")));
            return m_antwort(b);
        });
    }

    void cleanup()
    {
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
        AufgabeArten::zuruecksetzen();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    // ---- the IBAN field ------------------------------------------------------------------------------

    void ibanFeld_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("einfuegen");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("zaehler");
        QTest::newRow("lower case") << "de89" << false << "DE89"
                                    << "Zeichen: 4 / 22";
        QTest::newRow("dots and dashes") << "DE89.3704-0044" << false << "DE89 3704 0044"
                                         << "Zeichen: 12 / 22";
        QTest::newRow("Austrian country length") << "at61 1904" << false << "AT61 1904"
                                                 << "Zeichen: 8 / 20";
        QTest::newRow("one letter: no country yet") << "d" << false << "D"
                                                    << "Zeichen: 1 / 34";
        QTest::newRow("unknown country") << "xy12" << false << "XY12"
                                         << "Zeichen: 4 / 34";
        QTest::newRow("pasted 40 characters")
            << QStringLiteral("XY12") + QStringLiteral("345678901234567890123456789012345678") << true
            << "XY12 3456 7890 1234 5678 9012 3456 7890 12"
            << "Zeichen: 34 / 34";
        QTest::newRow("pasted with signs") << "DE89 3704/0044_0532" << true << "DE89 3704 0044 0532"
                                           << "Zeichen: 16 / 22";
    }
    void ibanFeld()
    {
        QFETCH(QString, getippt);
        QFETCH(bool, einfuegen);
        QFETCH(QString, feld);
        QFETCH(QString, zaehler);
        oeffnen(R"({"vorbelegt":{"konto":{"vorhanden":false}}})");
        QCOMPARE(text(QStringLiteral("befr-iban-zeichen")), QStringLiteral("Zeichen: 0 / 34"));
        QLineEdit* e = m_s->iban();
        if (einfuegen) {
            QVERIFY(Fenster::tippen(e, QString()));
            e->insert(getippt);
        } else {
            QVERIFY(Fenster::tippen(e, getippt));
        }
        QCoreApplication::processEvents();
        QCOMPARE(e->text(), feld);
        QCOMPARE(e->cursorPosition(), int(feld.size()));
        QCOMPARE(text(QStringLiteral("befr-iban-zeichen")), zaehler);
        QVERIFY(e->hasFocus());
        QVERIFY(ansicht() == QStringLiteral("f3_konto"));
    }

    // ---- the server check -------------------------------------------------------------------------------

    void pruefungNachDerPause()
    {
        oeffnen(R"({"vorbelegt":{"konto":{"vorhanden":false}}})");
        QVERIFY(Fenster::tippen(m_s->iban(), khDe));
        QVERIFY(hat(QStringLiteral("befr-iban-richtig")));
        m_u->uhr().vorspulen(399);
        QCoreApplication::processEvents();
        QVERIFY(pruefungen().isEmpty());
        m_u->uhr().vorspulen(1);
        QTRY_COMPARE(pruefungen().size(), 1);
        QCOMPARE(pruefungen().first(), Json({{"action", "befreiung_iban_pruefen"}, {"iban", khDe.toStdString()}}));
        QTRY_VERIFY(hat(QStringLiteral("befr-iban-bank")));
        QVERIFY(text(QStringLiteral("befr-iban-bank")).contains(QStringLiteral("Commerzbank|BIC COBADEFFXXX")));
        QVERIFY(!hat(QStringLiteral("befr-bankname")));
        // One more digit is wrong at once; taking it back gives the IBAN that was checked: no second check.
        QVERIFY(Fenster::tippen(m_s->iban(), QStringLiteral("1")));
        QVERIFY(hat(QStringLiteral("befr-iban-falsch")));
        QVERIFY(!aktiv(QStringLiteral("befr-c3b-weiter")));
        QTest::keyClick(m_s->iban(), Qt::Key_Backspace);
        QCOMPARE(BefreiungIban::normal(m_s->iban()->text()), khDe);
        m_u->uhr().vorspulen(2000);
        QCoreApplication::processEvents();
        QCOMPARE(pruefungen().size(), 1);
        QVERIFY(hat(QStringLiteral("befr-iban-bank")));
        QVERIFY(!hat(QStringLiteral("befr-iban-falsch")));
        // Typing on within the pause starts it again: one check, for the last IBAN.
        m_s->iban()->clear();
        QVERIFY(Fenster::tippen(m_s->iban(), khDe2.left(21)));
        m_u->uhr().vorspulen(300);
        QVERIFY(Fenster::tippen(m_s->iban(), khDe2.right(1)));
        m_u->uhr().vorspulen(300);
        QCoreApplication::processEvents();
        QCOMPARE(pruefungen().size(), 1);
        m_u->uhr().vorspulen(100);
        QTRY_COMPARE(pruefungen().size(), 2);
        QCOMPARE(QString::fromStdString(pruefungen().last().value("iban", "")), khDe2);
        QTRY_VERIFY(text(QStringLiteral("befr-iban-bank")).contains(QStringLiteral("Stadtsparkasse München")));
    }

    void alteAntwortWirdVerworfen()
    {
        oeffnen(R"({"vorbelegt":{"konto":{"vorhanden":false}}})");
        m_s->iban()->setText(khDe);
        // The check of the first IBAN is under way when the field changes.
        auto t = st().ibanPruefen(khDe);
        m_s->iban()->setText(khDe2);
        test::abwarten(std::move(t));
        QCoreApplication::processEvents();
        QCOMPARE(pruefungen().size(), 1);
        QVERIFY(!st().ibanGeprueft());
        QVERIFY(!hat(QStringLiteral("befr-iban-bank")));
        // The pending check of the second IBAN still runs and shows.
        m_u->uhr().vorspulen(BefreiungSteuerung::ibanPauseMs);
        QTRY_COMPARE(pruefungen().size(), 2);
        QTRY_VERIFY(text(QStringLiteral("befr-iban-bank")).contains(QStringLiteral("Stadtsparkasse München")));
        // Back to the first IBAN: no answer for it was kept, so it is checked now.
        m_s->iban()->setText(khDe);
        m_u->uhr().vorspulen(BefreiungSteuerung::ibanPauseMs);
        QTRY_COMPARE(pruefungen().size(), 3);
        QTRY_VERIFY(text(QStringLiteral("befr-iban-bank")).contains(QStringLiteral("Commerzbank")));
    }

    void auskuenfte_data()
    {
        QTest::addColumn<QByteArray>("auskunft");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("falsch");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<bool>("weiter");
        QTest::newRow("check failed") << QByteArray(R"({"success":false})") << false << false << QString() << QString()
                                      << true;
        QTest::newRow("not valid for the server")
            << QByteArray(R"({"success":true,"gueltig":false})") << false << true << QString() << QString() << false;
        QTest::newRow("bank unknown") << QByteArray(R"({"success":true,"gueltig":true})") << false << false
                                      << "befr-bank-unbekannt"
                                      << "Stimmt die Nummer? Dann schreiben Sie hier den Namen der Bank." << true;
        QTest::newRow("bank code removed")
            << QByteArray(R"({"success":true,"gueltig":true,"hinweis":"bank_geloescht"})") << false << false
            << "befr-bank-geloescht"
            << "Stimmt die Nummer? Dann schreiben Sie hier den Namen der Bank." << true;
        QTest::newRow("known bank without BIC") << QByteArray(R"({"success":true,"gueltig":true,"bank_name":"Sparda"})")
                                                << true << false << QString() << QString() << true;
    }
    void auskuenfte()
    {
        QFETCH(QByteArray, auskunft);
        QFETCH(bool, bank);
        QFETCH(bool, falsch);
        QFETCH(QString, band);
        QFETCH(QString, hinweis);
        QFETCH(bool, weiter);
        m_ibanAntwort = [auskunft](const QString&) { return AntwortBefreiungkontohaushalt::json(auskunft); };
        oeffnen(R"({"vorbelegt":{"konto":{"vorhanden":false}}})");
        ibanEingeben(khDe);
        QCOMPARE(hat(QStringLiteral("befr-iban-bank")), bank);
        if (bank)
            QVERIFY(text(QStringLiteral("befr-iban-bank")).contains(QStringLiteral("Bankenliste der Bundesbank")));
        QCOMPARE(hat(QStringLiteral("befr-iban-falsch")), falsch);
        QCOMPARE(hat(QStringLiteral("befr-iban-richtig")), !falsch);
        for (const char* b : {"befr-bank-unbekannt", "befr-bank-geloescht"})
            QCOMPARE(hat(QString::fromLatin1(b)), band == QLatin1String(b));
        QCOMPARE(text(QStringLiteral("befr-bankname-hinweis")), hinweis);
        QCOMPARE(hat(QStringLiteral("befr-bankname")), !hinweis.isEmpty());
        QCOMPARE(aktiv(QStringLiteral("befr-c3b-weiter")), weiter);
        QVERIFY(fehlerText().isEmpty());
    }

    void auslandFragtNachDerBank()
    {
        m_antwort = [](const Json&) { return khMitAufgabe(R"({"schritt":"f4_haushalt"})"); };
        oeffnen(R"({"vorbelegt":{"konto":{"vorhanden":false}}})");
        QVERIFY(hat(QStringLiteral("befr-c3b-weiter")));
        QVERIFY(ansichtTexteHat(QStringLiteral("Wir haben Ihr Konto noch nicht.")));
        // The foreign account asks for the bank before any answer of the server.
        ibanEingeben(khAt, false);
        QCOMPARE(
            text(QStringLiteral("befr-bankname-hinweis")),
            QStringLiteral("Konto im Ausland: Die Ziffern sind geprüft. Bitte tippen Sie den Namen der Bank ein."));
        QVERIFY(!hat(QStringLiteral("befr-bank-unbekannt")));
        QVERIFY(klick(QStringLiteral("befr-inhaber-selbst")));
        QVERIFY(klick(QStringLiteral("befr-c3b-weiter")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte schreiben Sie den Namen der Bank."));
        QVERIFY(schritte().isEmpty());
        QVERIFY(fenster().tippen(QStringLiteral("befr-bankname"), QStringLiteral(" Raiffeisenbank Wien ")));
        QVERIFY(klick(QStringLiteral("befr-c3b-weiter")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), khSchritt("f3_konto", khNeu(khAt, "Raiffeisenbank Wien", "selbst", nullptr)));
        QCOMPARE(ansicht(), QStringLiteral("f4_haushalt"));
    }

    bool ansichtTexteHat(const QString& t) const { return alles().contains(t); }

    void serverLehntAb_data()
    {
        QTest::addColumn<QByteArray>("fehler");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ibanFalsch");
        QTest::addColumn<bool>("bankFeld");
        QTest::newRow("IBAN refused") << QByteArray("iban_ungueltig")
                                      << "Die Nummer stimmt nicht. Bitte prüfen Sie die Ziffern." << true << false;
        QTest::newRow("bank name wanted")
            << QByteArray("bank_name_fehlt") << "Bitte schreiben Sie den Namen der Bank." << false << true;
        QTest::newRow("other") << QByteArray("x") << "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."
                               << false << false;
    }
    void serverLehntAb()
    {
        QFETCH(QByteArray, fehler);
        QFETCH(QString, text);
        QFETCH(bool, ibanFalsch);
        QFETCH(bool, bankFeld);
        m_antwort = [fehler](const Json&) {
            return AntwortBefreiungkontohaushalt::json(
                QByteArray::fromStdString(Json{{"success", false}, {"fehler", fehler.toStdString()}}.dump()));
        };
        oeffnen(R"({"vorbelegt":{"konto":{"vorhanden":false}}})");
        ibanEingeben(khDe);
        QVERIFY(klick(QStringLiteral("befr-inhaber-andere")));
        QVERIFY(fenster().tippen(QStringLiteral("befr-inhaber-name"), QStringLiteral(" Karl Berger ")));
        QVERIFY(klick(QStringLiteral("befr-c3b-weiter")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), khSchritt("f3_konto", khNeu(khDe, nullptr, "andere", "Karl Berger")));
        QCOMPARE(fehlerText(), text);
        QCOMPARE(hat(QStringLiteral("befr-iban-falsch")), ibanFalsch);
        QCOMPARE(aktiv(QStringLiteral("befr-c3b-weiter")), !ibanFalsch);
        QCOMPARE(hat(QStringLiteral("befr-bankname")), bankFeld);
        // The next edit of the IBAN takes the server's word back.
        QVERIFY(Fenster::tippen(m_s->iban(), QStringLiteral("0")));
        QTest::keyClick(m_s->iban(), Qt::Key_Backspace);
        QVERIFY(!hat(QStringLiteral("befr-iban-falsch")));
        QVERIFY(!hat(QStringLiteral("befr-bankname")));
        QVERIFY(aktiv(QStringLiteral("befr-c3b-weiter")));
        QVERIFY(fehlerText().isEmpty());
    }

    void anderesKontoOhneInhaber()
    {
        oeffnen(R"({"vorbelegt":{"konto":{"vorhanden":false}}})");
        ibanEingeben(khDe);
        QVERIFY(klick(QStringLiteral("befr-c3b-weiter")));
        QCOMPARE(fehlerText(), QStringLiteral("Auf wessen Namen läuft das Konto?"));
        QVERIFY(klick(QStringLiteral("befr-inhaber-andere")));
        QVERIFY(fehlerText().isEmpty());
        QVERIFY(fenster().tippen(QStringLiteral("befr-inhaber-name"), QStringLiteral("   ")));
        QVERIFY(klick(QStringLiteral("befr-c3b-weiter")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte ausfüllen."));
        QVERIFY(schritte().isEmpty());
    }

    // ---- the file's account ----------------------------------------------------------------------------

    void akteKonto_data()
    {
        QTest::addColumn<QString>("inhaber");
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("the applicant, other order and case")
            << "BERGER, anna" << QByteArray(R"({"art":"akte","inhaber":"selbst","inhaber_name":null})");
        QTest::newRow("someone else") << "Karl Berger"
                                      << QByteArray(
                                             R"({"art":"akte","inhaber":"andere","inhaber_name":"Karl Berger"})");
    }
    void akteKonto()
    {
        QFETCH(QString, inhaber);
        QFETCH(QByteArray, daten);
        m_antwort = [](const Json&) { return khMitAufgabe(R"({"schritt":"f4_haushalt"})"); };
        Json konto = khAufgabe()["vorbelegt"]["konto"];
        konto["inhaber"] = inhaber.toStdString();
        oeffnen(QByteArray::fromStdString(
            Json{{"vorbelegt", {{"person", khAufgabe()["vorbelegt"]["person"]}, {"konto", konto}}}}.dump()));
        QVERIFY(hat(QStringLiteral("befr-c3-konto")));
        const QString karte = text(QStringLiteral("befr-c3-konto"));
        for (const QString& teil :
             {QStringLiteral("Stadtsparkasse München"), QStringLiteral("DE89 **** **** **** **30 00"),
              QStringLiteral("BIC SSKMDEMMXXX"), QStringLiteral("IBAN richtig"), QStringLiteral("Bank gefunden"),
              QStringLiteral("Kontoinhaber: ") + inhaber})
            QVERIFY2(karte.contains(teil), qPrintable(teil));
        QVERIFY(hat(QStringLiteral("befr-c3-iban-ok")));
        QVERIFY(!hat(QStringLiteral("befr-inhaber-selbst")));
        QVERIFY(klick(QStringLiteral("befr-c3-ja")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), khSchritt("f3_konto", daten));
        QCOMPARE(ansicht(), QStringLiteral("f4_haushalt"));
    }

    void akteOhneInhaber()
    {
        m_antwort = [](const Json&) { return khMitAufgabe(R"({"schritt":"f4_haushalt"})"); };
        Json konto = khAufgabe()["vorbelegt"]["konto"];
        konto.erase("inhaber");
        oeffnen(QByteArray::fromStdString(
            Json{{"vorbelegt", {{"person", khAufgabe()["vorbelegt"]["person"]}, {"konto", konto}}}}.dump()));
        QVERIFY(hat(QStringLiteral("befr-inhaber-selbst")));
        QVERIFY(ansichtTexteHat(QStringLiteral("Das steht nicht in Ihrer Akte.")));
        QVERIFY(klick(QStringLiteral("befr-c3-ja")));
        QCOMPARE(fehlerText(), QStringLiteral("Auf wessen Namen läuft das Konto?"));
        QVERIFY(schritte().isEmpty());
        QVERIFY(klick(QStringLiteral("befr-inhaber-selbst")));
        QVERIFY(fehlerText().isEmpty());
        QVERIFY(klick(QStringLiteral("befr-c3-ja")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), khSchritt("f3_konto", R"({"art":"akte","inhaber":"selbst","inhaber_name":null})"));
    }

    void akteMitFalscherPruefziffer()
    {
        Json konto = khAufgabe()["vorbelegt"]["konto"];
        konto["pruefziffer_ok"] = false;
        oeffnen(QByteArray::fromStdString(
            Json{{"vorbelegt", {{"person", khAufgabe()["vorbelegt"]["person"]}, {"konto", konto}}}}.dump()));
        QVERIFY(hat(QStringLiteral("befr-c3-akte-falsch")));
        QVERIFY(
            text(QStringLiteral("befr-c3-akte-falsch"))
                .contains(QStringLiteral("Die IBAN in Ihrer Akte stimmt nicht. Bitte geben Sie Ihr Konto neu ein.")));
        QVERIFY(!hat(QStringLiteral("befr-c3-iban-ok")));
        QVERIFY(!hat(QStringLiteral("befr-c3-ja")));
        QVERIFY(!ansichtTexteHat(QStringLiteral("Kontoinhaber: Anna Berger")));
        auto* anderes = m_s->findChild<AufgabeKnopf*>(QStringLiteral("befr-c3-anderes"));
        QVERIFY(anderes && anderes->isVisibleTo(m_s));
        QCOMPARE(anderes->hintergrund(), AufgabeFarben::von(m_s).rosa);
        QVERIFY(klick(QStringLiteral("befr-c3-anderes")));
        QVERIFY(hat(QStringLiteral("befr-iban")));
        QVERIFY(!ansichtTexteHat(QStringLiteral("Wir haben Ihr Konto noch nicht.")));
        // Back shows the file's account again.
        QVERIFY(klick(QStringLiteral("befreiung-zurueck")));
        QVERIFY(hat(QStringLiteral("befr-c3-konto")));
    }

    // ---- household ----------------------------------------------------------------------------------------

    void ohneFormularPlatzFuerSiebenKinder()
    {
        oeffnen(R"({"schritt":"f4_haushalt","formular":null})");
        QVERIFY(!hat(QStringLiteral("befr-c4-vorjahr")));
        QVERIFY(!aktiv(QStringLiteral("befr-c4-weiter")));
        QCOMPARE(text(QStringLiteral("befr-c4-kind")), QStringLiteral("+  Kind hinzufügen (bis zu 7)"));
        QVERIFY(klick(QStringLiteral("befr-c4-partner")));
        QVERIFY(!hat(QStringLiteral("befr-c4-partner")));
        for (int i = 0; i < 7; ++i)
            QVERIFY(klick(QStringLiteral("befr-c4-kind")));
        QCOMPARE(m_s->haushaltFelder().size(), 8);
        QVERIFY(!hat(QStringLiteral("befr-c4-kind")));
        QCOMPARE(text(QStringLiteral("befr-c4-kinder-grenze")),
                 QStringLiteral("Auf dem Formular ist kein Platz für weitere Kinder (höchstens 7)."));
        QVERIFY(aktiv(QStringLiteral("befr-c4-weiter")));
    }

    void formularRaum_data()
    {
        QTest::addColumn<int>("kinder");
        QTest::addColumn<int>("partner");
        QTest::addColumn<bool>("partnerKnopf");
        QTest::newRow("no room for a partner") << 2 << 0 << false;
        QTest::newRow("room for one") << 3 << 1 << true;
    }
    void formularRaum()
    {
        QFETCH(int, kinder);
        QFETCH(int, partner);
        QFETCH(bool, partnerKnopf);
        oeffnen(QByteArray::fromStdString(
            Json{{"schritt", "f4_haushalt"}, {"formular", {{"max_kinder", kinder}, {"max_partner", partner}}}}.dump()));
        QCOMPARE(hat(QStringLiteral("befr-c4-partner")), partnerKnopf);
        QCOMPARE(text(QStringLiteral("befr-c4-kind")), QStringLiteral("+  Kind hinzufügen (bis zu %1)").arg(kinder));
    }

    void titelUndNummern()
    {
        oeffnen(R"({"schritt":"f4_haushalt"})");
        QVERIFY(klick(QStringLiteral("befr-c4-kind")));
        QVERIFY(klick(QStringLiteral("befr-c4-kind")));
        personAusfuellen(0, QStringLiteral("Lena"), QStringLiteral("Berger"), std::nullopt);
        personAusfuellen(1, QStringLiteral("Tom"), QStringLiteral("Berger"), std::nullopt);
        QCOMPARE(titel(), (QStringList{QStringLiteral("Kind 1"), QStringLiteral("Kind 2")}));
        // A partner goes to the top.
        QVERIFY(klick(QStringLiteral("befr-c4-partner")));
        QCOMPARE(titel(), (QStringList{QStringLiteral("Ehe- oder Lebenspartner"), QStringLiteral("Kind 1"),
                                       QStringLiteral("Kind 2")}));
        QCOMPARE(m_s->haushaltFelder().at(1).vorname->text(), QStringLiteral("Lena"));
        QCOMPARE(m_s->findChild<QLineEdit*>(QStringLiteral("befr-person-1-vorname"))->text(), QStringLiteral("Lena"));
        // The first child goes; the other one is child 1 now, its text kept.
        m_s->steuerung().setFehlerAnzeige(QStringLiteral("bleibt"));
        QPointer<QLineEdit> weg = m_s->haushaltFelder().at(1).vorname;
        QVERIFY(klick(QStringLiteral("befr-person-1-entfernen")));
        QCOMPARE(titel(), (QStringList{QStringLiteral("Ehe- oder Lebenspartner"), QStringLiteral("Kind 1")}));
        QCOMPARE(m_s->findChild<QLineEdit*>(QStringLiteral("befr-person-1-vorname"))->text(), QStringLiteral("Tom"));
        QCOMPARE(fehlerText(), QStringLiteral("bleibt"));
        QTRY_VERIFY(!weg);
    }

    void weiterSendetDieListe_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<bool>("geburt");
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("complete, no fund")
            << " Lena " << true
            << QByteArray(
                   R"({"personen":[{"rolle":"partner","vorname":"Karl","nachname":"Berger","geburtsdatum":"1965-02-01","kasse":"TK"},{"rolle":"kind","vorname":"Lena","nachname":"Berger","geburtsdatum":"2012-09-03","kasse":null}]})");
        QTest::newRow("first name of blanks") << "   " << true << QByteArray();
        QTest::newRow("no birth date") << "Lena" << false << QByteArray();
    }
    void weiterSendetDieListe()
    {
        QFETCH(QString, vorname);
        QFETCH(bool, geburt);
        QFETCH(QByteArray, daten);
        m_antwort = [](const Json&) { return khMitAufgabe(R"({"schritt":"f5_einnahmen"})"); };
        oeffnen(R"({"schritt":"f4_haushalt"})");
        QVERIFY(klick(QStringLiteral("befr-c4-kind")));
        QVERIFY(klick(QStringLiteral("befr-c4-partner")));
        personAusfuellen(0, QStringLiteral("Karl"), QStringLiteral("Berger"), QDate(1965, 2, 1));
        QVERIFY(fenster().tippen(QStringLiteral("befr-person-0-kasse"), QStringLiteral(" TK ")));
        personAusfuellen(1, vorname, QStringLiteral("Berger"),
                         geburt ? std::optional<QDate>(QDate(2012, 9, 3)) : std::nullopt);
        QVERIFY(klick(QStringLiteral("befr-c4-weiter")));
        QVERIFY(fertig());
        if (daten.isEmpty()) {
            QCOMPARE(fehlerText(),
                     QStringLiteral("Bitte tragen Sie bei jeder Person Vorname, Nachname und Geburtsdatum ein."));
            QVERIFY(schritte().isEmpty());
            // Adding a person clears the line.
            QVERIFY(klick(QStringLiteral("befr-c4-kind")));
            QVERIFY(fehlerText().isEmpty());
        } else {
            QCOMPARE(letzter(), khSchritt("f4_haushalt", daten));
            QCOMPARE(ansicht(), QStringLiteral("f5_einnahmen"));
        }
    }

    void alleinSendetOhneZeilen()
    {
        m_antwort = [](const Json&) { return khMitAufgabe(R"({"schritt":"f5_einnahmen"})"); };
        oeffnen(R"({"schritt":"f4_haushalt"})");
        QVERIFY(klick(QStringLiteral("befr-c4-kind")));
        personAusfuellen(0, QStringLiteral("Lena"), QStringLiteral("Berger"), QDate(2012, 9, 3));
        QVERIFY(klick(QStringLiteral("befr-c4-allein")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), khSchritt("f4_haushalt", R"({"allein":true})"));
    }

    void vorjahr_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<int>("zeilen");
        const QByteArray dreiKinder =
            R"("haushalt_vorjahr":{"personen":[{"rolle":"kind","vorname":"A","nachname":"B","geburtsdatum":"2010-01-01"},{"rolle":"kind","vorname":"C","nachname":"B","geburtsdatum":"2012-01-01"},{"rolle":"kind","vorname":"D","nachname":"B","geburtsdatum":"2014-01-01"}]})";
        const QByteArray ohneGeburt =
            R"("haushalt_vorjahr":{"personen":[{"rolle":"kind","vorname":"Lena","nachname":"Berger","kasse":"IGK Isartal"}]})";
        const QByteArray zweiPartner =
            R"("haushalt_vorjahr":{"personen":[{"rolle":"partner","vorname":"K","nachname":"B","geburtsdatum":"1960-01-01"},{"rolle":"partner","vorname":"L","nachname":"B","geburtsdatum":"1961-01-01"},{"rolle":"partner","vorname":"M","nachname":"B","geburtsdatum":"1962-01-01"}]})";
        auto mit = [](const QByteArray& formular, const QByteArray& vorjahr) {
            return QByteArray(R"({"schritt":"f4_haushalt","formular":)") + formular + R"(,"vorbelegt":{)" + vorjahr
                   + "}}";
        };
        QTest::newRow("3 children, room for 2")
            << mit(R"({"max_kinder":2})", dreiKinder) << QByteArray() << QByteArray()
            << "Auf dem Formular ist kein Platz für weitere Kinder (höchstens 2)." << 3;
        QTest::newRow("refused without max, room 5")
            << mit(R"({"max_kinder":5})", dreiKinder) << QByteArray(R"({"success":false,"fehler":"zu_viele_kinder"})")
            << QByteArray(
                   R"({"personen":[{"rolle":"kind","vorname":"A","nachname":"B","geburtsdatum":"2010-01-01","kasse":null},{"rolle":"kind","vorname":"C","nachname":"B","geburtsdatum":"2012-01-01","kasse":null},{"rolle":"kind","vorname":"D","nachname":"B","geburtsdatum":"2014-01-01","kasse":null}]})")
            << "Auf dem Formular ist kein Platz für weitere Kinder (höchstens 5)." << 3;
        QTest::newRow("refused with max")
            << mit(R"({"max_kinder":5})", dreiKinder)
            << QByteArray(R"({"success":false,"fehler":"zu_viele_kinder","max":2})") << QByteArray("sent")
            << "Auf dem Formular ist kein Platz für weitere Kinder (höchstens 2)." << 3;
        QTest::newRow("no birth date is sent as it is")
            << mit(R"({"max_kinder":5})", ohneGeburt) << QByteArray()
            << QByteArray(
                   R"({"personen":[{"rolle":"kind","vorname":"Lena","nachname":"Berger","geburtsdatum":null,"kasse":"IGK Isartal"}]})")
            << QString() << -1;
        QTest::newRow("alone last year") << mit(R"({"max_kinder":5})", R"("haushalt_vorjahr":{"allein":true})")
                                         << QByteArray() << QByteArray(R"({"allein":true})") << QString() << -1;
        QTest::newRow("3 partners, room for 1")
            << mit(R"({"max_partner":1})", zweiPartner) << QByteArray() << QByteArray()
            << "Auf dem Formular ist Platz für nur einen Ehe- oder Lebenspartner." << 3;
        QTest::newRow("3 partners, room for 2")
            << mit(R"({"max_partner":2})", zweiPartner) << QByteArray() << QByteArray()
            << "Auf dem Formular ist kein Platz für weitere Ehe- oder Lebenspartner (höchstens 2)." << 3;
        QTest::newRow("3 partners, no room")
            << mit(R"({"max_partner":0})", zweiPartner) << QByteArray() << QByteArray()
            << "Auf dem Formular ist kein Platz für einen Ehe- oder Lebenspartner." << 3;
        QTest::newRow("server: too many partners, room for 4")
            << mit(R"({"max_partner":4})", zweiPartner)
            << QByteArray(R"({"success":false,"fehler":"zu_viele_partner"})") << QByteArray("sent")
            << "Auf dem Formular ist kein Platz für weitere Ehe- oder Lebenspartner (höchstens 4)." << 3;
        QTest::newRow("other refusal keeps the summary")
            << mit(R"({"max_kinder":5})", dreiKinder) << QByteArray(R"({"success":false,"fehler":"x"})")
            << QByteArray("sent") << "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal." << 0;
    }
    void vorjahr()
    {
        QFETCH(QByteArray, aufgabe);
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, daten);
        QFETCH(QString, fehler);
        QFETCH(int, zeilen);
        m_antwort = [antwort](const Json&) {
            return antwort.isEmpty() ? khMitAufgabe(R"({"schritt":"f5_einnahmen"})")
                                     : AntwortBefreiungkontohaushalt::json(antwort);
        };
        oeffnen(aufgabe);
        QVERIFY(hat(QStringLiteral("befr-c4-vorjahr")));
        QVERIFY(ansichtTexteHat(QStringLiteral("Ist es wie letztes Jahr?")));
        QVERIFY(klick(QStringLiteral("befr-c4-wie-vorjahr")));
        QVERIFY(fertig());
        if (daten.isEmpty())
            QVERIFY(schritte().isEmpty());
        else if (daten != "sent")
            QCOMPARE(letzter(), khSchritt("f4_haushalt", daten));
        else
            QCOMPARE(schritte().size(), 1);
        QCOMPARE(fehlerText(), fehler);
        if (zeilen < 0) {
            QCOMPARE(ansicht(), QStringLiteral("f5_einnahmen"));
            return;
        }
        QCOMPARE(hat(QStringLiteral("befr-c4-vorjahr")), zeilen == 0);
        QCOMPARE(hat(QStringLiteral("befr-c4-weiter")), zeilen > 0);
        QCOMPARE(m_s->haushaltFelder().size(), zeilen);
    }

    void vorjahrGeaendertUndZurueck()
    {
        oeffnen(
            R"({"schritt":"f4_haushalt","vorbelegt":{"haushalt_vorjahr":{"personen":[{"rolle":"partner","vorname":"Karl","nachname":"Berger","geburtsdatum":"1965-02-01"},{"rolle":"kind","vorname":"Lena","nachname":"Berger","geburtsdatum":"2012-09-03","kasse":"IGK Isartal"}]}}})");
        const QString karte = text(QStringLiteral("befr-c4-vorjahr"));
        for (const char* teil : {"Letztes Jahr", "Karl Berger", "Ehe- oder Lebenspartner · 01.02.1965", "Lena Berger",
                                 "Kind · 03.09.2012 · IGK Isartal"})
            QVERIFY2(karte.contains(QString::fromUtf8(teil)), teil);
        QVERIFY(klick(QStringLiteral("befr-c4-geaendert")));
        QCOMPARE(m_s->haushaltFelder().size(), 2);
        QCOMPARE(titel(), (QStringList{QStringLiteral("Ehe- oder Lebenspartner"), QStringLiteral("Kind 1")}));
        QCOMPARE(m_s->findChild<QLineEdit*>(QStringLiteral("befr-person-1-kasse"))->text(),
                 QStringLiteral("IGK Isartal"));
        QCOMPARE(text(QStringLiteral("befr-person-1-geburt-wert")), QStringLiteral("03.09.2012"));
        QVERIFY(!hat(QStringLiteral("befr-c4-partner")));
        QVERIFY(klick(QStringLiteral("befreiung-zurueck")));
        QVERIFY(hat(QStringLiteral("befr-c4-vorjahr")));
        QCOMPARE(ansicht(), QStringLiteral("f4_haushalt"));
    }

    // ---- every control, pictures ------------------------------------------------------------------------------

    void fensterBedienen()
    {
        // File account → other account → back → confirmed → household summary → changed → list → continue.
        m_antwort = [](const Json& b) {
            if (b.value("schritt", "") == "f3_konto")
                return khMitAufgabe(
                    R"({"schritt":"f4_haushalt","vorbelegt":{"haushalt_vorjahr":{"personen":[{"rolle":"kind","vorname":"Lena","nachname":"Berger","geburtsdatum":"2012-09-03","kasse":"IGK Isartal"}]}}})");
            if (b.value("schritt", "") == "f4_haushalt")
                return khMitAufgabe(R"({"schritt":"f5_einnahmen"})");
            return AntwortBefreiungkontohaushalt::json(R"({"success":false})");
        };
        oeffnen();
        bilderBeiderThemen(QStringLiteral("befreiung-c3-akte"));
        QVERIFY(klick(QStringLiteral("befr-c3-anderes")));
        QVERIFY(hat(QStringLiteral("befr-iban")));
        ibanEingeben(khDe.toLower());
        QVERIFY(klick(QStringLiteral("befr-inhaber-andere")));
        QVERIFY(hat(QStringLiteral("befr-inhaber-name")));
        QVERIFY(fenster().tippen(QStringLiteral("befr-inhaber-name"), QStringLiteral("Karl Berger")));
        bilderBeiderThemen(QStringLiteral("befreiung-c3b-bank"));
        ibanEingeben(khAt);
        QVERIFY(fenster().tippen(QStringLiteral("befr-bankname"), QStringLiteral("Erste Bank")));
        bilderBeiderThemen(QStringLiteral("befreiung-c3b-ausland"));
        m_s->iban()->setText(QStringLiteral("DE12 3456"));
        QVERIFY(Fenster::tippen(m_s->iban(), QStringLiteral("7")));
        QVERIFY(!aktiv(QStringLiteral("befr-c3b-weiter")));
        bilderBeiderThemen(QStringLiteral("befreiung-c3b-unvollstaendig"));
        QVERIFY(klick(QStringLiteral("befr-inhaber-selbst")));
        QVERIFY(!hat(QStringLiteral("befr-inhaber-name")));
        QVERIFY(klick(QStringLiteral("befreiung-zurueck")));
        QVERIFY(hat(QStringLiteral("befr-c3-konto")));
        QVERIFY(klick(QStringLiteral("befr-c3-ja")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), khSchritt("f3_konto", R"({"art":"akte","inhaber":"selbst","inhaber_name":null})"));
        QCOMPARE(ansicht(), QStringLiteral("f4_haushalt"));
        bilderBeiderThemen(QStringLiteral("befreiung-c4-vorjahr"));
        QVERIFY(klick(QStringLiteral("befr-c4-geaendert")));
        QVERIFY(klick(QStringLiteral("befr-c4-partner")));
        personAusfuellen(0, QStringLiteral("Karl"), QStringLiteral("Berger"), QDate(1965, 2, 1));
        QVERIFY(fenster().tippen(QStringLiteral("befr-person-0-kasse"), QStringLiteral("TK")));
        QVERIFY(klick(QStringLiteral("befr-c4-kind")));
        QCOMPARE(m_s->haushaltFelder().size(), 3);
        bilderBeiderThemen(QStringLiteral("befreiung-c4-liste"));
        QVERIFY(klick(QStringLiteral("befr-person-2-entfernen")));
        QCOMPARE(m_s->haushaltFelder().size(), 2);
        QVERIFY(klick(QStringLiteral("befr-c4-weiter")));
        QVERIFY(fertig());
        QCOMPARE(
            letzter(),
            khSchritt(
                "f4_haushalt",
                R"({"personen":[{"rolle":"partner","vorname":"Karl","nachname":"Berger","geburtsdatum":"1965-02-01","kasse":"TK"},{"rolle":"kind","vorname":"Lena","nachname":"Berger","geburtsdatum":"2012-09-03","kasse":"IGK Isartal"}]})"));
        QCOMPARE(ansicht(), QStringLiteral("f5_einnahmen"));
        QVERIFY(klick(QStringLiteral("aufgabe-schliessen")));
        QCOMPARE(m_lauf->abwarten() ? m_lauf->wert() : std::nullopt, std::optional<bool>(true));
    }
};

QTEST_MAIN(TestBefreiungKontoHaushalt)
#include "test_befreiungkontohaushalt.moc"
