#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeUhr.h"
#include "Zeilenstellen.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/ChatBildVorschau.h"
#include "services/chat/ChatNachrichtenModell.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "utils/StartFarben.h"
#include "utils/Textrichtung.h"
#include "widgets/welcome/KelmoNachLinks.h"
#include "services/chat/SchnellantwortMitglied.h"
#include "widgets/chat/ChatBildVollbild.h"
#include "widgets/chat/ChatBlasenDelegate.h"
#include "widgets/chat/ChatEingabe.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/ChatKopf.h"
#include "widgets/chat/ChatPendingAttachments.h"
#include "widgets/chat/ChatSchnellantwortenMitglied.h"
#include "widgets/chat/LinkifiedText.h"
#include "widgets/chat/LiveChatDialog.h"

#include <QBuffer>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStaticText>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QTimeZone>

using namespace norvana;
using A = SchnellantwortMitglied;

namespace {

const AppLocalizations& l10n() { return AppLocalizations::get(); }

QStringList namen(const QList<A>& liste)
{
    QStringList n;
    for (A a : liste)
        n << schnellantwortName(a);
    return n;
}

} // namespace

class TestChatAnsicht : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::shared_ptr<SpeicherEinstellungen> m_prefs;
    std::shared_ptr<test::FakeAdressOeffner> m_oeffner;

private slots:
    void initTestCase()
    {
        // Central European time, whatever the machine uses.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_oeffner = std::make_shared<test::FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(m_oeffner);
        Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
    }

    void init()
    {
        m_prefs = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_prefs);
        m_oeffner->geoeffnet.clear();
    }

    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initialen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("leer") << "" << "?";
        QTest::newRow("blank") << "   \t " << "?";
        QTest::newRow("ein wort") << "anna" << "A";
        QTest::newRow("drei woerter") << "anna maria weber" << "AW";
        QTest::newRow("raender und luecken") << "  anna    weber  " << "AW";
        QTest::newRow("akzent vorn") << QString::fromUtf8("élodie ünal") << QString::fromUtf8("ÉÜ");
        // An e followed by a combining acute: one perceived letter.
        QTest::newRow("kombiniert") << QString::fromUtf8("e\u0301mile") << QString::fromUtf8("E\u0301");
        // One letter with at most its first two marks, however many follow.
        QTest::newRow("zehntausend Zeichen")
            << QStringLiteral("a") + QString(10000, QChar(0x0301)) << QStringLiteral("A\u0301\u0301");
        QTest::newRow("nur ein Richtungszeichen") << QStringLiteral("\u202E") << "?";
        QTest::newRow("Richtungszeichen vorn") << QStringLiteral("\u202Eanna \u202E") << "A";
        QTest::newRow("ausserhalb der ersten Ebene") << QStringLiteral("\U0001D400nna") << QStringLiteral("\U0001D400");
    }

    void initialen()
    {
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        QCOMPARE(chatInitialen(name), erwartet);
    }

    void funktion_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<bool>("hatText");
        QTest::newRow("kassenprufer") << "kassenprufer" << true;
        QTest::newRow("grossgeschrieben") << "Vorsitzer" << false;
        QTest::newRow("andere schreibweise") << "kassenpruefer" << false;
        QTest::newRow("ehrenamtlich") << "ehrenamtlich" << true;
    }

    void funktion()
    {
        QFETCH(QString, schluessel);
        QFETCH(bool, hatText);
        QCOMPARE(chatFunktionText(l10n(), schluessel).has_value(), hatText);
        QVERIFY(!chatFunktionText(l10n(), std::nullopt));
        QCOMPARE(chatFunktionText(l10n(), QStringLiteral("kassenprufer")), l10n().chatFunktionKassenpruefer());
    }

    void zustand_data()
    {
        QTest::addColumn<bool>("termin");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("termin und online") << true << true << "chat-zustand-termin";
        QTest::newRow("online") << false << true << "chat-zustand-online";
        QTest::newRow("weg") << false << false << "chat-zustand-weg";
    }

    void zustand()
    {
        QFETCH(bool, termin);
        QFETCH(bool, online);
        QFETCH(QString, schluessel);
        ChatKopf::Argumente a;
        a.gegenueber = {QStringLiteral("Anna Weber"), QStringLiteral("beisitzer"), online, termin, std::nullopt};
        a.zuletztText = QStringLiteral("vor 5 Minuten");
        a.verbunden = true;
        ChatKopf k(a);
        test::Fenster f(&k);
        QVERIFY(k.findChild<QWidget*>(schluessel));
        QCOMPARE(k.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^chat-zustand-"))).size(), 1);
        QCOMPARE(k.findChild<QWidget*>(QStringLiteral("chat-kopf-besetzt")) != nullptr, termin);
        QCOMPARE(k.findChild<QWidget*>(QStringLiteral("chat-termin-info")) != nullptr, termin);
        if (!termin && !online)
            QVERIFY(test::Fenster::texte(&k).contains(QStringLiteral("vor 5 Minuten")));
    }

    void kopfKnoepfe()
    {
        int anrufe = 0, infos = 0, zu = 0;
        ChatKopf::Argumente a;
        a.gegenueber = {QStringLiteral("Anna"), std::nullopt, true, true, std::nullopt};
        a.verbunden = true;
        a.onAnruf = [&] { ++anrufe; };
        a.onTerminInfo = [&] { ++infos; };
        a.onSchliessen = [&] { ++zu; };
        {
            ChatKopf k(a);
            k.show();
            test::Fenster f(&k);
            QVERIFY(f.klicken(QStringLiteral("chat-kopf-anruf")));
            QCOMPARE(anrufe, 0);
            QCOMPARE(infos, 1);
            QVERIFY(!k.findChild<QWidget*>(QStringLiteral("chat-kopf-zurueck")));
            QVERIFY(f.klicken(QStringLiteral("chat-kopf-schliessen")));
            QCOMPARE(zu, 1);
        }
        a.verbunden = false;
        {
            ChatKopf k(a);
            k.show();
            test::Fenster f(&k);
            f.klicken(QStringLiteral("chat-kopf-anruf"));
            QCOMPARE(infos, 1);
            QVERIFY(k.findChild<QWidget*>(QStringLiteral("chat-kopf-besetzt")));
        }
        a.gegenueber.imTermin = false;
        a.verbunden = true;
        a.kompakt = true;
        {
            ChatKopf k(a);
            k.show();
            test::Fenster f(&k);
            QVERIFY(f.klicken(QStringLiteral("chat-kopf-anruf")));
            QCOMPARE(anrufe, 1);
            QVERIFY(!k.findChild<QWidget*>(QStringLiteral("chat-kopf-schliessen")));
            QVERIFY(f.klicken(QStringLiteral("chat-kopf-zurueck")));
            QCOMPARE(zu, 2);
        }
        a.anrufAktiv = true;
        ChatKopf k(a);
        QVERIFY(!k.findChild<QWidget*>(QStringLiteral("chat-kopf-anruf")));
        QVERIFY(!k.findChild<QWidget*>(QStringLiteral("chat-kopf-video")));
    }

    void terminUhrzeit()
    {
        ChatKopf::Argumente a;
        a.gegenueber = {QStringLiteral("Anna"), std::nullopt, false, true,
                        QDateTime(QDate(2026, 1, 15), QTime(14, 5), QTimeZone::utc())};
        ChatKopf k(a);
        QVERIFY(test::Fenster::texte(&k).contains(l10n().chatImTerminBis(QStringLiteral("15:05"))));
    }

    void links_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("satzende") << "Siehe www.x.de." << QStringList{"www.x.de"};
        QTest::newRow("klammern") << "(https://a.de/b) und [www.c.de]" << QStringList{"https://a.de/b", "www.c.de"};
        QTest::newRow("anfuehrung") << "\"https://a.de\" 'www.b.de'" << QStringList{"https://a.de", "www.b.de"};
        QTest::newRow("mail") << "anna@verein.de oder 030 1234" << QStringList{};
        QTest::newRow("mail mit www") << "x@www.verein.de" << QStringList{"www.verein.de"};
        QTest::newRow("grossbuchstaben") << "HTTPS://A.DE/X" << QStringList{"HTTPS://A.DE/X"};
        QTest::newRow("im wort") << "abcwww.x.de" << QStringList{"www.x.de"};
        QTest::newRow("nur satzzeichen") << "www.!?" << QStringList{"www."};
        QTest::newRow("schema und satzzeichen") << "https://.," << QStringList{"https://"};
        QTest::newRow("kein link") << "Guten Tag" << QStringList{};
    }

    void links()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        QStringList gefunden;
        QString zusammen;
        for (const auto& t : LinkifiedText::teile(text)) {
            if (t.link)
                gefunden << t.text;
            zusammen += t.text;
        }
        QCOMPARE(gefunden, links);
        QCOMPARE(zusammen, text);
    }

    void linkOeffnen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("www") << "Siehe www.x.de." << "https://www.x.de";
        QTest::newRow("WWW") << "WWW.X.DE" << "https://WWW.X.DE";
        QTest::newRow("https gross") << "HTTPS://A.DE/X" << "HTTPS://A.DE/X";
    }

    void linkOeffnen()
    {
        QFETCH(QString, text);
        QFETCH(QString, adresse);
        LinkifiedText t(text, 18);
        QCOMPARE(t.textFormat(), Qt::RichText);
        const auto link = std::find_if(t.gebaut().begin(), t.gebaut().end(), [](const auto& x) { return x.link; });
        emit t.linkActivated(QStringLiteral("#%1").arg(link - t.gebaut().begin()));
        QCOMPARE(m_oeffner->geoeffnet.size(), 1);
        QCOMPARE(m_oeffner->geoeffnet.first().toString(), QUrl(adresse).toString());
    }

    void textBleibtText()
    {
        LinkifiedText ohne(QStringLiteral("<b>fett</b>"), 18);
        QCOMPARE(ohne.textFormat(), Qt::PlainText);
        LinkifiedText mit(QStringLiteral("<b>fett</b> www.x.de"), 18);
        QVERIFY(mit.text().contains(QStringLiteral("&lt;b&gt;")));
        // An href that names no link piece opens nothing.
        emit mit.linkActivated(QStringLiteral("https://boese.example"));
        emit mit.linkActivated(QStringLiteral("#0"));
        QVERIFY(m_oeffner->geoeffnet.isEmpty());
    }

    void reihenfolge_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList standard{"ja", "nein", "danke", "nichtVerstanden", "bitteAnrufen"};
        QTest::newRow("nichts") << QString() << standard;
        QTest::newRow("kein json") << "{kaputt" << standard;
        QTest::newRow("kein objekt") << "[1,2]" << standard;
        QTest::newRow("zaehler als text") << R"({"danke":{"n":"4"}})"
                                          << QStringList{"danke", "ja", "nein", "nichtVerstanden", "bitteAnrufen"};
        QTest::newRow("eintrag kein objekt") << R"({"danke":5})" << standard;
        QTest::newRow("spaeter zuerst")
            << R"({"ja":{"n":1,"z":"2026-03-01T10:00:00.000Z"},"bitteAnrufen":{"n":1,"z":"2026-03-02T10:00:00.000Z"}})"
            << QStringList{"bitteAnrufen", "ja", "nein", "danke", "nichtVerstanden"};
        QTest::newRow("gleich ohne zeit") << R"({"bitteAnrufen":{"n":2},"nein":{"n":2},"fremd":{"n":9}})"
                                          << QStringList{"nein", "bitteAnrufen", "ja", "danke", "nichtVerstanden"};
    }

    void reihenfolge()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QStringList, erwartet);
        const std::optional<QString> p = gespeichert.isNull() ? std::nullopt : std::optional(gespeichert);
        QCOMPARE(namen(SchnellantwortenMitgliedService::sortiert(p)), erwartet);
    }

    void benutzt()
    {
        m_prefs->setzen(SchnellantwortenMitgliedService::eintrag, QStringLiteral("kein json"));
        auto& s = Dienste::hole<SchnellantwortenMitgliedService>();
        test::abwarten(s.benutzt(A::danke));
        m_uhr->vorspulen(1000);
        test::abwarten(s.benutzt(A::nein));
        m_uhr->vorspulen(1000);
        test::abwarten(s.benutzt(A::danke));
        QCOMPARE(namen(test::abwarten(s.reihenfolge())),
                 (QStringList{"danke", "nein", "ja", "nichtVerstanden", "bitteAnrufen"}));
        const auto j = json::parsen(m_prefs->text(SchnellantwortenMitgliedService::eintrag)->toUtf8());
        QVERIFY(j && j->is_object());
        QCOMPARE((*j)["danke"]["n"].get<int>(), 2);
        QCOMPARE(QString::fromStdString((*j)["danke"]["z"].get<std::string>()), QStringLiteral("2026-03-02T09:00:02.000Z"));
        QCOMPARE(QString::fromStdString(j->begin().key()), QStringLiteral("danke"));
    }

    void kurz_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("genau 30") << "Das habe ich nicht verstanden." << "Das habe ich nicht verstanden.";
        QTest::newRow("blank frueh") << "abcdefghij klmnopqrstuvwxyzABCDEFGHIJKLMN"
                                     << QString::fromUtf8("abcdefghij klmnopqrstuvwxyzABC…");
        QTest::newRow("blank an 18") << "abcdefghijklmnopqr stuvwxyzABCDEFGHIJ"
                                     << QString::fromUtf8("abcdefghijklmnopqr stuvwxyzABC…");
        QTest::newRow("blank an 19") << "abcdefghijklmnopqrs tuvwxyzABCDEFGHIJ"
                                     << QString::fromUtf8("abcdefghijklmnopqrs…");
        QTest::newRow("nur leer") << " \n \t\n" << "";
        QTest::newRow("gefaltet") << "  a \n\n b  " << "a b";
    }

    void kurz()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(schnellantwortMitgliedKurz(text), erwartet);
    }

    void eingefuegt()
    {
        QCOMPARE(schnellantwortMitgliedEingefuegt(QStringLiteral("Hallo  "), QStringLiteral("Danke")), QStringLiteral("Hallo Danke"));
        QCOMPARE(schnellantwortMitgliedEingefuegt(QStringLiteral("   "), QStringLiteral("Danke")), QStringLiteral("Danke"));
    }

    void chipZeile()
    {
        QWidget fenster;
        fenster.resize(800, 700);
        auto* feld = new QLineEdit(&fenster);
        QString eingefuegt;
        auto* zeile = new ChatSchnellantwortenMitglied(feld, true, [&](const QString& t) { eingefuegt = t; }, &fenster);
        fenster.show();
        QVERIFY(zeile->zeigt());
        QVERIFY(zeile->findChild<QWidget*>(QStringLiteral("schnellantwort-danke")));
        test::abwarten(zeile->_antippen(A::danke));
        QCOMPARE(feld->text(), l10n().quickReplyThanks());
        QCOMPARE(eingefuegt, feld->text());
        QCOMPARE(feld->cursorPosition(), int(feld->text().size()));
        QVERIFY(!zeile->zeigt());
        QVERIFY(!zeile->findChild<QWidget*>(QStringLiteral("chat-schnellantworten-mitglied")));
        QCOMPARE(zeile->reihenfolge().first(), A::danke);
        feld->clear();
        QVERIFY(zeile->findChild<QWidget*>(QStringLiteral("chat-schnellantworten-mitglied")));

        auto* aus = new ChatSchnellantwortenMitglied(feld, false, {}, &fenster);
        QVERIFY(!aus->zeigt());
        // Short windows have no room.
        fenster.resize(800, 300);
        QVERIFY(!zeile->zeigt());
    }

    void eingabe_data()
    {
        QTest::addColumn<bool>("laden");
        QTest::addColumn<bool>("hochladen");
        QTest::addColumn<bool>("senden");
        QTest::addColumn<bool>("feldAn");
        QTest::addColumn<bool>("dokumenteAn");
        QTest::addColumn<bool>("sendenAn");
        QTest::addColumn<bool>("sendenBeschaeftigt");
        QTest::addColumn<bool>("schnellAn");
        QTest::addColumn<bool>("entfernbar");
        QTest::newRow("ruhig") << false << false << false << true << true << true << false << true << true;
        QTest::newRow("hochladen") << false << true << false << true << false << false << true << false << false;
        QTest::newRow("senden") << false << false << true << true << true << false << true << true << true;
        QTest::newRow("laden") << true << false << false << false << false << true << false << false << true;
    }

    void eingabe()
    {
        QFETCH(bool, laden);
        QFETCH(bool, hochladen);
        QFETCH(bool, senden);
        QFETCH(bool, feldAn);
        QFETCH(bool, dokumenteAn);
        QFETCH(bool, sendenAn);
        QFETCH(bool, sendenBeschaeftigt);
        QFETCH(bool, schnellAn);
        QFETCH(bool, entfernbar);
        QWidget fenster;
        fenster.resize(800, 800);
        int gesendet = 0;
        ChatEingabe::Aktionen a;
        a.senden = [&] { ++gesendet; };
        a.dateienWaehlen = [] {};
        a.dateiEntfernen = [](const QString&) {};
        auto* e = new ChatEingabe(a, &fenster);
        e->resize(800, 400);
        fenster.show();
        ChatEingabe::Zustand z;
        z.isLoading = laden;
        z.isUploading = hochladen;
        z.isSending = senden;
        z.isConnected = true;
        z.pendingFiles = {QStringLiteral("/tmp/bericht.pdf")};
        e->setzen(z);
        QCOMPARE(e->feld()->isEnabled(), feldAn);
        QCOMPARE(e->dokumente()->isEnabled(), dokumenteAn);
        QCOMPARE(e->senden()->isEnabled(), sendenAn);
        QCOMPARE(e->senden()->beschaeftigt(), sendenBeschaeftigt);
        QCOMPARE(e->schnellantworten()->zeigt(), schnellAn);
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("chat-vorgemerkt-entfernen")) != nullptr, entfernbar);
        // Enter queues also while the send button is busy.
        if (feldAn) {
            e->feld()->setText(QStringLiteral("Hallo"));
            QTest::keyClick(e->feld(), Qt::Key_Return);
            QCOMPARE(gesendet, 1);
        }
    }

    void offlineHinweis_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("qualitaet");
        QTest::addColumn<bool>("verbunden");
        QTest::addColumn<bool>("laden");
        QTest::addColumn<bool>("hinweis");
        QTest::newRow("keine verbindung verbunden") << "none" << "good" << true << false << true;
        QTest::newRow("keine verbindung beim laden") << "none" << "good" << false << true << true;
        QTest::newRow("offline verbunden") << "wifi" << "offline" << true << false << false;
        QTest::newRow("anfang nach laden") << "unknown" << "offline" << false << false << true;
        QTest::newRow("anfang beim laden") << "unknown" << "offline" << false << true << false;
    }

    void offlineHinweis()
    {
        QFETCH(QString, art);
        QFETCH(QString, qualitaet);
        QFETCH(bool, verbunden);
        QFETCH(bool, laden);
        QFETCH(bool, hinweis);
        ChatEingabe::Zustand z;
        z.connectionType = art;
        z.networkQuality = qualitaet;
        z.isConnected = verbunden;
        z.isLoading = laden;
        QCOMPARE(ChatEingabe::offlineHinweisNoetig(z), hinweis);
        ChatEingabe e({});
        e.setzen(z);
        QCOMPARE(e.findChild<QWidget*>(QStringLiteral("chat-offline-hinweis")) != nullptr, hinweis);
    }

    void lesemarke_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("marke");
        QTest::newRow("ohne status") << R"({"is_own":true})" << int(ChatFenster::Lesemarke::einfach);
        QTest::newRow("zugestellt") << R"({"status":"delivered"})" << int(ChatFenster::Lesemarke::zugestellt);
        QTest::newRow("gelesen") << R"({"status":"read"})" << int(ChatFenster::Lesemarke::gelesen);
        QTest::newRow("is_read") << R"({"status":"sent","is_read":true})" << int(ChatFenster::Lesemarke::gelesen);
        QTest::newRow("is_read als zahl") << R"({"is_read":1})" << int(ChatFenster::Lesemarke::einfach);
    }

    void lesemarke()
    {
        QFETCH(QString, zeile);
        QFETCH(int, marke);
        // A flag that is no JSON boolean makes no row at all: the strict reader refuses it.
        const std::optional<ChatZeile> z = ChatZeile::ausJson(*json::parsen(zeile.toUtf8()));
        QCOMPARE(int(z ? ChatFenster::lesemarke(*z) : ChatFenster::Lesemarke::einfach), marke);
    }

    void zeit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("heute") << "2026-03-02T09:07:00" << "09:07";
        QTest::newRow("anderer tag") << "2026-03-05T09:07:00" << "5.3. 09:07";
        QTest::newRow("gestern spaet") << "2026-03-01T23:59:00" << "1.3. 23:59";
        QTest::newRow("zone bleibt") << "2026-03-02T09:07:00+05:00" << "09:07";
        QTest::newRow("mit blank") << "2026-03-02 09:07:00" << "09:07";
        QTest::newRow("kein datum") << "gestern" << "";
        QTest::newRow("leer") << "" << "";
    }

    void zeit()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(ChatFenster::_formatTime(text, QDateTime(QDate(2026, 3, 2), QTime(10, 0))), erwartet);
    }

    void zuletzt_data()
    {
        QTest::addColumn<qint64>("sekunden");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("59") << qint64(59) << l10n().lastSeenSeconds();
        QTest::newRow("60") << qint64(60) << l10n().lastSeenMinutes(1);
        QTest::newRow("3599") << qint64(3599) << l10n().lastSeenMinutes(59);
        QTest::newRow("3600") << qint64(3600) << l10n().lastSeenHours(1);
        QTest::newRow("86399") << qint64(86399) << l10n().lastSeenHours(23);
        QTest::newRow("86400") << qint64(86400) << l10n().lastSeenDays(1);
        QTest::newRow("keine") << qint64(-1) << l10n().supportOffline();
    }

    void zuletzt()
    {
        QFETCH(qint64, sekunden);
        QFETCH(QString, erwartet);
        QCOMPARE(ChatFenster::_formatLastSeen(sekunden < 0 ? std::nullopt : std::optional(sekunden), l10n()), erwartet);
    }

    void rahmen_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("kompakt");
        QTest::newRow("600") << 600 << false;
        QTest::newRow("599") << 599 << true;
    }

    void rahmen()
    {
        QFETCH(int, breite);
        QFETCH(bool, kompakt);
        ChatFensterZustand z;
        z.isLoading = false;
        ChatFenster f(z);
        f.resize(breite, 800);
        f.show();
        QCOMPARE(f.kompakt(), kompakt);
        QCOMPARE(f.karte()->geometry() == f.rect(), kompakt);
        QCOMPARE(f.findChild<QWidget*>(QStringLiteral("chat-kopf-zurueck")) != nullptr, kompakt);
        QCOMPARE(f.findChild<QWidget*>(QStringLiteral("chat-kopf-schliessen")) != nullptr, !kompakt);
    }

    static ChatZeile zeile(const char* j)
    {
        const std::optional<ChatZeile> z = ChatZeile::ausJson(*json::parsen(j));
        if (!z)
            qFatal("no row: %s", j);
        return *z;
    }

    // What the painted list shows of each row.
    static QList<ChatBlasenDelegate::Lage> lagen(const ChatFenster& f, int breite = 700)
    {
        QList<ChatBlasenDelegate::Lage> l;
        for (int i = 0; i < f.modell()->rowCount(); ++i)
            l << f.delegate()->lage(i, breite);
        return l;
    }

    void liste()
    {
        ChatFensterZustand z;
        z.isLoading = false;
        ChatFenster leer(z);
        QVERIFY(!leer.findChild<QWidget*>(QStringLiteral("chat-leer"))->isHidden());
        QVERIFY(leer.liste()->isHidden());

        z.messages = {zeile(R"({"id":1,"message":"a","created_at":"2026-03-01T09:00:00","sender_name":"Anna"})"),
                      zeile(R"({"id":2,"message":"b","created_at":"2026-03-02T09:00:00","is_own":true,"status":"delivered"})"),
                      zeile(R"({"id":3,"message":"c","created_at":"2026-03-02T09:05:00","is_own":true,"status":"delivered"})"),
                      zeile(R"({"id":4,"is_read":true,"created_at":"2026-03-02T09:06:00"})"),
                      zeile(R"({"id":5,"message":"weg","created_at":"2026-03-02T09:06:00","deleted_at":"2026-03-02T09:06:00"})"),
                      zeile(R"({"id":6,"message":"Auto","automatisch":true,"created_at":"2026-03-02T09:07:00"})")};
        ChatFenster f(z);
        QVERIFY(f.findChild<QWidget*>(QStringLiteral("chat-leer"))->isHidden());
        const QList<ChatBlasenDelegate::Lage> l = lagen(f);
        QCOMPARE(l.size(), 6);
        QCOMPARE(std::count_if(l.cbegin(), l.cend(), [](const auto& x) { return x.tagestitel.has_value(); }), 2);
        QCOMPARE(std::count_if(l.cbegin(), l.cend(), [](const auto& x) { return x.hoehe > 0 && x.eigene; }), 2);
        QCOMPARE(std::count_if(l.cbegin(), l.cend(),
                               [](const auto& x) { return x.hoehe > 0 && !x.eigene && !x.automatisch; }),
                 1);
        // Read and gone without text, expired: nothing of them is shown.
        QCOMPARE(l[3].hoehe, 0);
        QCOMPARE(l[4].hoehe, 0);
        QVERIFY(l[5].automatisch);
        QVERIFY(l[5].reaktion.isNull());
        // The staff bubble has the add-reaction control in its gutter, own bubbles none.
        QVERIFY(l[0].reaktionNeu);
        QVERIFY(l[1].reaktion.isNull());
        const auto hinweise = std::count_if(l.cbegin(), l.cend(), [](const auto& x) { return !x.hinweis.isNull(); });
        QCOMPARE(hinweise, 1);
        QVERIFY(!l[2].hinweis.isNull());
        QCOMPARE(ChatFenster::bleibtHinweisId(z.messages), QStringLiteral("3"));
        z.messages[2].isRead = true;
        QVERIFY(!ChatFenster::bleibtHinweisId(z.messages));
    }

    // A reaction's badge sits on the bubble's lower edge, beside the text, never over it: on the
    // member's own bubble and on the staff's, with one line and with several.
    void reaktionNebenDemText_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QTest::newRow("own, one line") << QByteArray(
            R"({"id":1,"message":"Danke","created_at":"2026-03-02T09:00:00","is_own":true,"reaction":"love"})");
        QTest::newRow("own, several lines")
            << QByteArray(R"({"id":1,"message":"Vielen Dank für die schnelle Antwort, das hilft mir sehr )"
                          R"(weiter und ich melde mich morgen wieder","created_at":"2026-03-02T09:00:00",)"
                          R"("is_own":true,"reaction":"love"})");
        QTest::newRow("staff") << QByteArray(R"({"id":1,"message":"Gern geschehen","created_at":"2026-03-02T09:00:00",)"
                                             R"("sender_name":"Sabine","reaction":"thumbs_up"})");
    }
    void reaktionNebenDemText()
    {
        QFETCH(QByteArray, zeile);
        ChatFensterZustand z;
        z.isLoading = false;
        z.messages = {this->zeile(zeile.constData())};
        ChatFenster f(z);
        const ChatBlasenDelegate::Lage l = f.delegate()->lage(0, 420);
        QVERIFY(!l.reaktion.isNull());
        QVERIFY(!l.reaktionNeu);
        QVERIFY(!l.text.isNull());
        QVERIFY2(!l.reaktion.intersects(l.text), qPrintable(QStringLiteral("badge %1,%2 text bottom %3")
                                                                .arg(l.reaktion.left())
                                                                .arg(l.reaktion.top())
                                                                .arg(l.text.bottom())));
        // Still on the bubble's lower edge, inside the row.
        QVERIFY(l.reaktion.top() < l.blase.bottom() && l.reaktion.bottom() > l.blase.bottom());
        QVERIFY(l.reaktion.bottom() < l.hoehe);
    }

    // The input's hint follows a language switch, as its name does.
    void eingabeFolgtDerSprache()
    {
        ChatFensterZustand z;
        z.isLoading = false;
        ChatFenster f(z);
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        QEvent wechsel(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&f, &wechsel);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        auto* feld = f.findChild<QLineEdit*>(QStringLiteral("chat-eingabe"));
        QVERIFY(feld);
        QCOMPARE(feld->placeholderText(), en->typeMessage());
        QCOMPARE(feld->accessibleName(), en->typeMessage());
    }

    // Right to left, a message's time and date and an attachment's size are drawn
    // in their own order ("28.12. 09:00", "732 B"), not turned (".28.12", "B 732").
    void arabischeWerte()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        ChatFensterZustand z;
        z.isLoading = false;
        z.messages = {zeile(R"({"id":1,"message":"مرحبا","created_at":"2025-12-28T09:00:00","sender_name":"Anna",)"
                            R"("attachments":[{"id":5,"filename":"a.pdf","size":732,"extension":"pdf"}]})")};
        ChatFenster f(z);
        const ChatBlasenDelegate::Lage l = f.delegate()->lage(0, 600);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(l.anhaenge.size(), 1);
        const QStringList werte = {l.zeit, l.anhaenge[0].groesse};
        for (const QString& wert : werte) {
            // Left to right on screen, the characters as written.
            const QList<qreal> x = test::stellenRechtsNachLinks(wert);
            qreal vorher = -1;
            for (int i = 0; i < wert.size(); ++i) {
                if (x[i] < 0 || wert.at(i).category() == QChar::Other_Format)
                    continue; // no glyph, or an isolate's mark
                QVERIFY2(x[i] > vorher, qPrintable(wert + QStringLiteral(" at ") + QString::number(i)));
                vorher = x[i];
            }
        }
        QVERIFY(l.zeit.contains(QStringLiteral("28.12.")));
        QVERIFY(l.anhaenge[0].groesse.contains(QStringLiteral("732 B")));
    }

    // Right to left, a phone number typed into a message keeps its groups in order on screen,
    // alone and inside an Arabic sentence.
    void arabischeTelefonnummer_data()
    {
        QTest::addColumn<QString>("nachricht");
        QTest::newRow("alone") << QStringLiteral("+49 151 1234567");
        QTest::newRow("in a sentence") << QStringLiteral("رقمي الجديد 0151 1234567 من فضلك");
    }
    void arabischeTelefonnummer()
    {
        QFETCH(QString, nachricht);
        const QString nummer = nachricht.startsWith(u'+') ? nachricht : QStringLiteral("0151 1234567");
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        ChatFensterZustand z;
        z.isLoading = false;
        const QByteArray j =
            QStringLiteral(
                R"({"id":1,"message":"%1","created_at":"2026-03-02T09:00:00","is_own":true,"status":"delivered"})")
                .arg(nachricht)
                .toUtf8();
        z.messages = {zeile(j.constData())};
        ChatFenster f(z);
        f.resize(700, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        const bool bild = test::bildSpeichern(&f, QStringLiteral("chat-nummer-ar-%1.png").arg(QTest::currentDataTag()));
        const ChatBlasenDelegate::Lage l = f.delegate()->lage(0, f.liste()->viewport()->width());
        const QRect zeileRect = f.liste()->visualRect(f.modell()->index(0, 0));
        const QImage fenster = f.liste()->viewport()->grab().toImage();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(bild && !l.text.isNull());

        // The number reads left to right in the right-to-left line as shown.
        const QString gezeigt = textrichtung::nummernIsolieren(nachricht);
        QVERIFY(test::liestVonLinks(test::stellenRechtsNachLinks(gezeigt), gezeigt, nummer));
        QVERIFY(!test::liestVonLinks(test::stellenRechtsNachLinks(nachricht), nachricht, nummer));
        // The bubble shows that line, not the number turned.
        const QRect feld = l.text.translated(zeileRect.topLeft());
        const auto tinte = [](const QImage& b) {
            QList<bool> spalten(b.width(), false);
            for (int x = 0; x < b.width(); ++x)
                for (int y = 0; y < b.height() && !spalten[x]; ++y)
                    spalten[x] = b.pixel(x, y) != b.pixel(0, 0);
            return spalten;
        };
        const auto vorlage = [&](const QString& text) {
            QImage b(feld.size(), QImage::Format_ARGB32_Premultiplied);
            b.fill(Qt::white);
            QPainter p(&b);
            p.setLayoutDirection(Qt::RightToLeft);
            QFont schrift;
            schrift.setPixelSize(18);
            p.setFont(schrift);
            p.setPen(Qt::black);
            QStaticText st(text);
            st.setTextFormat(Qt::PlainText);
            st.setTextWidth(feld.width());
            QTextOption option = st.textOption();
            option.setTextDirection(Qt::RightToLeft);
            option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            st.setTextOption(option);
            p.drawStaticText(QPointF(0, 0), st);
            return b;
        };
        const QList<bool> ist = tinte(fenster.copy(feld));
        QCOMPARE(ist, tinte(vorlage(gezeigt)));
        QVERIFY(ist != tinte(vorlage(nachricht)));
        // The line starts at the bubble's right.
        QVERIFY(ist.lastIndexOf(true) > feld.width() - 6);
    }

    // Typed into the field, a phone number reads left to right; an Arabic text right to left.
    void arabischeEingabe()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        ChatFensterZustand z;
        z.isLoading = false;
        ChatFenster f(z);
        f.resize(700, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* feld = f.findChild<QLineEdit*>(QStringLiteral("chat-eingabe"));
        QVERIFY(feld);
        const QString nummer = QStringLiteral("+49 151 1234567");
        QTest::keyClicks(feld, nummer);
        const Qt::LayoutDirection beiNummer = feld->layoutDirection();
        const bool bild = test::bildSpeichern(&f, QStringLiteral("chat-eingabe-nummer-ar.png"));
        feld->setText(QStringLiteral("مرحبا"));
        const Qt::LayoutDirection beiText = feld->layoutDirection();
        feld->clear();
        const Qt::LayoutDirection leer = feld->layoutDirection();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(bild);
        QCOMPARE(feld->text(), QString());
        QVERIFY(test::liestVonLinks(test::stellenInRichtung(nummer, beiNummer), nummer, nummer));
        QCOMPARE(beiText, Qt::RightToLeft);
        QCOMPARE(leer, Qt::RightToLeft);
    }

    // The automatic-reply card shows the guide's figure, facing left, on the accent circle.
    void automatischeAntwortZeigtDieFigur()
    {
        QVERIFY(MaterialIcons::laden());
        ChatFensterZustand z;
        z.isLoading = false;
        z.messages = {zeile(R"({"id":6,"message":"Auto","automatisch":true,"created_at":"2026-03-02T09:07:00"})")};
        ChatFenster f(z);
        f.resize(700, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        const ChatBlasenDelegate::Lage l = f.delegate()->lage(0, f.liste()->viewport()->width());
        QVERIFY(l.automatisch);
        QCOMPARE(l.figur.size(), QSize(24, 24));
        const QRect zeile = f.liste()->visualRect(f.modell()->index(0, 0));
        const QImage bild =
            f.liste()->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage ist = bild.copy(l.figur.translated(zeile.topLeft()));

        const StartFarben& farben = StartFarben::von();
        QImage soll(24, 24, QImage::Format_ARGB32_Premultiplied);
        soll.fill(farben.accent);
        KelmoNachLinks figur(KelmoNachLinks::figur, 24, FarbRolle(farben.onAccent));
        figur.resize(24, 24);
        {
            QPainter p(&soll);
            figur.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        QCOMPARE(ist, soll);
    }

    // The picture view's back control speaks the member's language.
    void bildZurueckInDerSprache_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("de") << "de" << QStringLiteral("Zurück");
        QTest::newRow("en") << "en" << QStringLiteral("Back");
        QTest::newRow("tr") << "tr" << QStringLiteral("Geri");
        QTest::newRow("uk") << "uk" << QStringLiteral("Назад");
    }
    void bildZurueckInDerSprache()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, text);
        AppLocalizations::setCurrentLocale(sprache);
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ChatBildVollbild voll(bild, QStringLiteral("foto.png"));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(voll.zurueck()->accessibleName(), text);
        QCOMPARE(voll.zurueck()->toolTip(), text);
    }

    // The list opens at the newest row; scrolled up, a new row does not pull it down.
    void langeListe()
    {
        ChatFensterZustand z;
        z.isLoading = false;
        for (int i = 0; i < 200; ++i)
            z.messages << zeile(QStringLiteral(R"({"id":%1,"message":"Zeile","created_at":"2026-03-02T09:00:00"})")
                                    .arg(i)
                                    .toUtf8()
                                    .constData());
        ChatFenster f(z);
        f.resize(800, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QScrollBar* b = f.liste()->verticalScrollBar();
        QVERIFY(b->maximum() > 0);
        QCOMPARE(b->value(), b->maximum());
        const QModelIndex unten = f.liste()->indexAt(QPoint(10, f.liste()->viewport()->height() - 20));
        QCOMPARE(unten.row(), 199);
        b->setValue(0);
        QCoreApplication::processEvents();
        QCOMPARE(f.liste()->indexAt(QPoint(10, 5)).row(), 0);
        z.messages << zeile(R"({"id":999,"message":"Neu","created_at":"2026-03-02T09:01:00"})");
        f.setzeZustand(z);
        QCoreApplication::processEvents();
        QCOMPARE(b->value(), 0);
        QCOMPARE(f.modell()->rowCount(), 201);
        // Back at the end, the list follows the next row.
        b->setValue(b->maximum());
        z.messages << zeile(R"({"id":1000,"message":"Noch eine","created_at":"2026-03-02T09:02:00"})");
        f.setzeZustand(z);
        QCoreApplication::processEvents();
        QCOMPARE(b->value(), b->maximum());
    }

    // A conversation taller than its view opens with each row laid out once, for the width the rows
    // have beside the scroll bar; one that fits has no bar and its rows have the whole width.
    void einmalGelegt_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("balken");
        QTest::newRow("passt") << 3 << false;
        QTest::newRow("kurz") << ChatBlasenDelegate::langeListe << true;
        QTest::newRow("500") << 500 << true;
        QTest::newRow("lang") << 3 * ChatBlasenDelegate::langeListe << true;
    }
    void einmalGelegt()
    {
        QFETCH(int, anzahl);
        QFETCH(bool, balken);
        ChatFensterZustand z;
        z.isLoading = false;
        for (int i = 0; i < anzahl; ++i)
            z.messages << zeile(QStringLiteral(R"({"id":%1,"message":"Zeile %1","created_at":"2026-03-02T09:00:00"})")
                                    .arg(i + 1)
                                    .toUtf8()
                                    .constData());
        ChatFenster f(z);
        f.resize(800, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QListView* v = f.liste();
        QCOMPARE(v->verticalScrollBar()->isVisible(), balken);
        const int gelegt = f.delegate()->berechnet();
        if (anzahl > ChatBlasenDelegate::langeListe)
            QVERIFY2(gelegt < 100, qPrintable(QString::number(gelegt)));
        else if (balken)
            QCOMPARE(gelegt, anzahl);
        const QRect letzte = v->visualRect(f.modell()->index(anzahl - 1, 0));
        QCOMPARE(letzte.width(), v->viewport()->width());
        QCOMPARE(letzte.height(), f.delegate()->lage(anzahl - 1, v->viewport()->width()).hoehe);
        QCOMPARE(f.delegate()->berechnet(), gelegt);
    }

    // Rows in view of a long list have their real heights; a row on screen stays where it is.
    static void inSichtGenau(const ChatFenster& f)
    {
        QListView* v = f.liste();
        const int breite = v->viewport()->width();
        int gesehen = 0;
        for (int i = 0; i < f.modell()->rowCount(); ++i) {
            const QRect r = v->visualRect(f.modell()->index(i, 0));
            if (r.bottom() < 0 || r.top() >= v->viewport()->height())
                continue;
            ++gesehen;
            QCOMPARE(r.height(), f.delegate()->lage(i, breite).hoehe);
        }
        QVERIFY(gesehen > 0);
    }

    // A very long conversation opens without laying out every row.
    void sehrLangeListe()
    {
        ChatFensterZustand z;
        z.isLoading = false;
        const QString lang = QStringLiteral("Ein langer Absatz, der über mehrere Zeilen umbricht. ").repeated(6);
        const int anzahl = 30 * ChatBlasenDelegate::langeListe;
        for (int i = 0; i < anzahl; ++i) {
            Json j = Json::object();
            j["id"] = i + 1;
            j["message"] = json::s(i % 3 == 0 ? lang : QStringLiteral("Kurz %1").arg(i));
            j["is_own"] = i % 2 == 1;
            j["created_at"] = json::s(QDateTime(QDate(2026, 1, 1).addDays(i / 50), QTime(9, 0)).toString(Qt::ISODate));
            if (i % 7 == 0)
                j["attachments"] =
                    Json::array({Json{{"id", 50000 + i}, {"filename", "b.pdf"}, {"size", 10}, {"extension", "pdf"}}});
            z.messages << *ChatZeile::ausJson(j);
        }
        ChatFenster f(z);
        f.resize(800, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QScrollBar* b = f.liste()->verticalScrollBar();
        QCOMPARE(b->value(), b->maximum());
        QCOMPARE(f.liste()->indexAt(QPoint(10, f.liste()->viewport()->height() - 20)).row(), anzahl - 1);
        QVERIFY2(f.delegate()->vermessene() < 100, qPrintable(QString::number(f.delegate()->vermessene())));
        inSichtGenau(f);

        b->setValue(b->maximum() / 2);
        QCoreApplication::processEvents();
        inSichtGenau(f);
        const QModelIndex oben = f.liste()->indexAt(QPoint(10, 0));
        const int versatz = f.liste()->visualRect(oben).top();
        f.liste()->doItemsLayout();
        QCOMPARE(f.liste()->indexAt(QPoint(10, 0)), oben);
        QCOMPARE(f.liste()->visualRect(oben).top(), versatz);

        b->setValue(0);
        QCoreApplication::processEvents();
        QCOMPARE(f.liste()->indexAt(QPoint(10, 5)).row(), 0);
        inSichtGenau(f);
        QVERIFY(f.delegate()->vermessene() < 300);
    }

    // Rows in view follow each other without gaps or overlaps.
    static void lueckenlos(const ChatFenster& f)
    {
        QListView* v = f.liste();
        std::optional<QRect> vorige;
        for (int i = 0; i < f.modell()->rowCount(); ++i) {
            const QRect r = v->visualRect(f.modell()->index(i, 0));
            if (r.top() + r.height() <= 0 || r.top() >= v->viewport()->height())
                continue;
            if (vorige)
                QCOMPARE(r.top(), vorige->top() + vorige->height());
            vorige = r;
        }
        QVERIFY(vorige.has_value());
    }

    // A picture that turns out broken changes its row's height: the rows below follow at once,
    // the row at the top of the view stays where it is, or the list at its end.
    void bildFaellt_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("wo");
        for (const int anzahl : {ChatBlasenDelegate::langeListe, 3 * ChatBlasenDelegate::langeListe, 3000})
            for (const char* wo : {"ueber der sicht", "in der sicht", "am ende"})
                QTest::addRow("%d %s", anzahl, wo) << anzahl << QString::fromLatin1(wo);
    }
    void bildFaellt()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, wo);
        constexpr qint64 ersteBildId = 70000;
        // Pictures around the middle and at the end, all in the cache: nothing is downloaded.
        const auto mitBild = [anzahl](int i) { return i % 5 == 0 && (qAbs(i - anzahl / 2) <= 30 || i >= anzahl - 30); };
        QImage foto(300, 300, QImage::Format_RGB32);
        foto.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        QVERIFY(foto.save(&puffer, "PNG"));
        Dienste::setze<ChatBildVorschau>(std::make_shared<ChatBildVorschau>());
        ChatBildVorschau& vorschau = Dienste::hole<ChatBildVorschau>();
        ChatFensterZustand z;
        z.isLoading = false;
        for (int i = 0; i < anzahl; ++i) {
            Json j = Json::object();
            j["id"] = i + 1;
            j["message"] = json::s(QStringLiteral("Nachricht %1 ").arg(i).repeated(1 + i % 4));
            j["is_own"] = i % 3 == 0;
            j["created_at"] = json::s(QDateTime(QDate(2026, 1, 1).addDays(i / 40), QTime(9, 0)).toString(Qt::ISODate));
            if (mitBild(i)) {
                j["attachments"] = Json::array(
                    {Json{{"id", ersteBildId + i}, {"filename", "foto.png"}, {"size", 10}, {"extension", "png"}}});
                vorschau.vorlegen(ersteBildId + i, png);
            }
            z.messages << *ChatZeile::ausJson(j);
        }
        ChatFenster f(z);
        f.resize(800, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QListView* v = f.liste();
        QScrollBar* b = v->verticalScrollBar();
        if (wo != u"am ende") {
            v->scrollTo(f.modell()->index(anzahl / 2 + 1, 0), QAbstractItemView::PositionAtTop);
            b->setValue(b->value() + 7);
            QCoreApplication::processEvents();
        }
        const QModelIndex oben = v->indexAt(QPoint(10, 0));
        QVERIFY(oben.isValid());
        const int versatz = v->visualRect(oben).top();
        int zeile = -1;
        if (wo == u"ueber der sicht") {
            zeile = (oben.row() - 1) / 5 * 5;
        } else {
            for (int i = wo == u"am ende" ? oben.row() : oben.row() + 1; i < anzahl && zeile < 0; ++i)
                if (mitBild(i) && v->visualRect(f.modell()->index(i, 0)).top() < v->viewport()->height())
                    zeile = i;
        }
        QVERIFY2(zeile >= 0 && (zeile != oben.row() || wo == u"am ende") && mitBild(zeile),
                 qPrintable(QString::number(zeile)));
        const int vorher = f.delegate()->lage(zeile, v->viewport()->width()).hoehe;

        emit vorschau.fertig(ersteBildId + zeile, std::nullopt);
        QCoreApplication::processEvents();

        QVERIFY(f.delegate()->lage(zeile, v->viewport()->width()).hoehe < vorher);
        inSichtGenau(f);
        lueckenlos(f);
        if (wo == u"am ende") {
            QCOMPARE(b->value(), b->maximum());
            QCOMPARE(v->indexAt(QPoint(10, v->viewport()->height() - 2)).row(), anzahl - 1);
        } else {
            QCOMPARE(v->indexAt(QPoint(10, 0)), oben);
            QCOMPARE(v->visualRect(oben).top(), versatz);
        }
    }

    // A row whose layout was dropped for newer ones is laid out again as it was.
    void zurueckGelegt_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("breite");
        QTest::newRow("kurz, eigene")
            << R"({"id":1,"message":"Ja","is_own":true,"status":"read","created_at":"2026-03-02T09:00:00"})" << 700;
        QTest::newRow("umbrechend") << QStringLiteral(R"({"id":1,"message":"%1","created_at":"2026-03-02T09:00:00"})")
                                           .arg(QStringLiteral("Ein Satz, der umbricht. ").repeated(12))
                                    << 420;
        QTest::newRow("link")
            << R"({"id":1,"message":"Mehr unter www.norvana-ev.de/hilfe dazu","created_at":"2026-03-02T09:00:00"})"
            << 700;
        QTest::newRow("pdf")
            << R"({"id":1,"message":"Anbei","created_at":"2026-03-02T09:00:00","attachments":[{"id":5,"filename":"a.pdf","size":10,"extension":"pdf"}]})"
            << 700;
        QTest::newRow("bild ohne vorschau")
            << R"({"id":1,"created_at":"2026-03-02T09:00:00","attachments":[{"id":6,"filename":"f.jpg","size":10,"extension":"jpg"}]})"
            << 700;
        QTest::newRow("reaktion") << R"({"id":1,"message":"Gut","created_at":"2026-03-02T09:00:00","reaction":"love"})"
                                  << 700;
        QTest::newRow("automatisch")
            << R"({"id":1,"message":"Wir melden uns","automatisch":true,"created_at":"2026-03-02T09:00:00"})" << 700;
        QTest::newRow("bleibt bis gelesen")
            << R"({"id":1,"message":"Noch da?","is_own":true,"status":"delivered","created_at":"2026-03-02T09:00:00"})"
            << 700;
    }
    void zurueckGelegt()
    {
        QFETCH(QString, json);
        QFETCH(int, breite);
        ChatFensterZustand z;
        z.isLoading = false;
        // The row under test opens the conversation (with its day title); the others come later that day
        // and are the staff's, so that the own row keeps its stays-until-read line.
        z.messages << zeile(json.toUtf8().constData());
        for (int i = 0; i < ChatBlasenDelegate::behalteneLagen; ++i)
            z.messages << zeile(QStringLiteral(R"({"id":%1,"message":"Zeile %1","created_at":"2026-03-02T09:30:00"})")
                                    .arg(i + 2)
                                    .toUtf8()
                                    .constData());
        ChatFenster f(z);
        ChatBlasenDelegate* d = f.delegate();
        const ChatBlasenDelegate::Lage vorher = d->lage(0, breite);
        QVERIFY(vorher.hoehe > 0);
        QVERIFY(vorher.tagestitel.has_value());
        for (int i = 1; i <= ChatBlasenDelegate::behalteneLagen; ++i)
            d->lage(i, breite);
        QCOMPARE(d->vermessene(), ChatBlasenDelegate::behalteneLagen);
        const int gemacht = d->berechnet();
        const ChatBlasenDelegate::Lage nachher = d->lage(0, breite);
        // Laid out anew, not kept.
        QCOMPARE(d->berechnet(), gemacht + 1);
        QCOMPARE(nachher.hoehe, vorher.hoehe);
        QCOMPARE(nachher.tagestitel, vorher.tagestitel);
        QCOMPARE(nachher.blase, vorher.blase);
        QCOMPARE(nachher.text, vorher.text);
        QCOMPARE(nachher.reaktion, vorher.reaktion);
        QCOMPARE(nachher.hinweis, vorher.hinweis);
        QCOMPARE(nachher.anhaenge.size(), vorher.anhaenge.size());
        for (int i = 0; i < vorher.anhaenge.size(); ++i) {
            QCOMPARE(nachher.anhaenge[i].bild, vorher.anhaenge[i].bild);
            QCOMPARE(nachher.anhaenge[i].zeile, vorher.anhaenge[i].zeile);
        }
        // A row used again is kept: the one used longest ago goes instead.
        d->lage(0, breite);
        QCOMPARE(d->berechnet(), gemacht + 1);
        QCOMPARE(d->vermessene(), ChatBlasenDelegate::behalteneLagen);
    }

    static ChatFensterZustand langesGespraech(int anzahl)
    {
        ChatFensterZustand z;
        z.isLoading = false;
        const QString lang = QStringLiteral("Ein langer Absatz, der über mehrere Zeilen umbricht. ").repeated(5);
        for (int i = 0; i < anzahl; ++i) {
            Json j = Json::object();
            j["id"] = i + 1;
            j["message"] = json::s(i % 3 == 0   ? lang
                                   : i % 4 == 1 ? QStringLiteral("Siehe www.norvana-ev.de/%1").arg(i)
                                                : QStringLiteral("Kurz %1").arg(i));
            j["is_own"] = i % 2 == 1;
            j["created_at"] = json::s(QDateTime(QDate(2026, 1, 1).addDays(i / 30), QTime(9, 0)).toString(Qt::ISODate));
            if (i % 11 == 0)
                j["attachments"] =
                    Json::array({Json{{"id", 60000 + i}, {"filename", "b.pdf"}, {"size", 10}, {"extension", "pdf"}}});
            z.messages << *ChatZeile::ausJson(j);
        }
        return z;
    }

    // Scrolled through a conversation of more rows than layouts are kept: the layouts stay bounded,
    // and the rows seen first are in the same places when the list comes back to them.
    void durchGerollt()
    {
        const int anzahl = ChatBlasenDelegate::behalteneLagen + 2 * ChatBlasenDelegate::langeListe;
        ChatFenster f(langesGespraech(anzahl));
        f.resize(800, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QListView* v = f.liste();
        QScrollBar* b = v->verticalScrollBar();
        b->setValue(0);
        QCoreApplication::processEvents();
        QList<QRect> oben;
        for (int i = 0; i < anzahl && v->visualRect(f.modell()->index(i, 0)).top() < v->viewport()->height(); ++i)
            oben << v->visualRect(f.modell()->index(i, 0));
        QVERIFY(oben.size() > 1);
        // The rows coming into view are measured as the list scrolls, painted or not.
        for (int wert = 0; wert < b->maximum(); wert += b->pageStep())
            b->setValue(wert);
        b->setValue(b->maximum());
        QCoreApplication::processEvents();
        QVERIFY2(f.delegate()->vermessene() <= ChatBlasenDelegate::behalteneLagen,
                 qPrintable(QString::number(f.delegate()->vermessene())));
        inSichtGenau(f);
        const int gemacht = f.delegate()->berechnet();
        b->setValue(0);
        QCoreApplication::processEvents();
        // The first rows' layouts had gone and are made again, with the heights they had.
        QVERIFY(f.delegate()->berechnet() > gemacht);
        for (int i = 0; i < oben.size(); ++i)
            QCOMPARE(v->visualRect(f.modell()->index(i, 0)), oben[i]);
        inSichtGenau(f);
        lueckenlos(f);
    }

    // Laid out again at the same width once the layouts of rows above the view have gone: those rows
    // are back to their estimates, and the row at the top of the view stays where it is.
    void neuGelegtHaeltZeile_data()
    {
        QTest::addColumn<double>("anteil");
        QTest::newRow("nahe am anfang") << 0.05;
        QTest::newRow("viertel") << 0.25;
        QTest::newRow("mitte") << 0.5;
        QTest::newRow("drei viertel") << 0.75;
    }
    void neuGelegtHaeltZeile()
    {
        QFETCH(double, anteil);
        const int anzahl = ChatBlasenDelegate::behalteneLagen + 2 * ChatBlasenDelegate::langeListe;
        ChatFenster f(langesGespraech(anzahl));
        f.resize(800, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QListView* v = f.liste();
        QScrollBar* b = v->verticalScrollBar();
        for (int wert = 0; wert < b->maximum(); wert += b->pageStep())
            b->setValue(wert);
        b->setValue(int(b->maximum() * anteil));
        QCoreApplication::processEvents();
        const QModelIndex oben = v->indexAt(QPoint(10, 0));
        QVERIFY(oben.isValid());
        const int versatz = v->visualRect(oben).top();
        const int hoehe = b->maximum();
        v->doItemsLayout();
        QCoreApplication::processEvents();
        QVERIFY(b->maximum() != hoehe);
        QCOMPARE(v->indexAt(QPoint(10, 0)), oben);
        QCOMPARE(v->visualRect(oben).top(), versatz);
        inSichtGenau(f);
        lueckenlos(f);
    }

    void vorgemerkt()
    {
        QVERIFY(!ChatPendingAttachments::_isImage(QStringLiteral("C:\\Akten\\Bericht.final.PDF")));
        QVERIFY(ChatPendingAttachments::_isImage(QStringLiteral("/home/a/foto.Png")));
        QCOMPARE(ChatPendingAttachments::dateiName(QStringLiteral("C:\\Akten\\Bericht.final.PDF")), QStringLiteral("Bericht.final.PDF"));
        QString entfernt;
        ChatPendingAttachments p({QStringLiteral("C:\\Akten\\Bericht.final.PDF")}, [&](const QString& d) { entfernt = d; }, false);
        p.show();
        QVERIFY(test::Fenster::klicken(p.findChild<QWidget*>(QStringLiteral("chat-vorgemerkt-entfernen"))));
        QCOMPARE(entfernt, QStringLiteral("C:\\Akten\\Bericht.final.PDF"));
    }
};

QTEST_MAIN(TestChatAnsicht)
#include "test_chatansicht.moc"
