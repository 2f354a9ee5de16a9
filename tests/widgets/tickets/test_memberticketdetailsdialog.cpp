#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeDateiwahl.h"
#include "FakeFileViewer.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/tickets/AnliegenFrageService.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "services/tickets/TicketService.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColors.h"
#include "widgets/FileViewer.h"
#include "widgets/Tastflaeche.h"
#include "widgets/tickets/MemberTicketDetailsDialog.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kKommentare = QStringLiteral("/api/tickets/comments/list.php");
const QString kKommentieren = QStringLiteral("/api/tickets/comments/add.php");
const QString kHochladen = QStringLiteral("/api/tickets/attachments/upload.php");
const QString kHerunterladen = QStringLiteral("/api/tickets/attachments/download.php");
const QString kKette = QStringLiteral("/api/anliegen/schritte.php");
const QString kAnliegenFrage = QStringLiteral("/api/anliegen/frage.php");

Json kommentar(qint64 id, const char* rolle, const char* text, const char* zeit = "2026-03-02T09:00:00")
{
    return Json{{"id", id}, {"user_name", rolle}, {"user_role", rolle}, {"comment", text}, {"created_at", zeit}};
}

Json anhang(qint64 id, const char* name, qint64 groesse = 512)
{
    return Json{{"id", id}, {"original_filename", name}, {"filesize", groesse}, {"uploaded_at", "2026-03-01T09:07:00"}};
}

Ticket ticket(const QString& status = QStringLiteral("in_progress"))
{
    Ticket t;
    t.id = 1042;
    t.subject = QStringLiteral("Antrag auf Wohngeld");
    t.message = QStringLiteral("Ich brauche Hilfe beim Antrag.");
    t.status = status;
    t.priority = QStringLiteral("high");
    t.categoryName = QStringLiteral("Behörden");
    t.adminName = QStringLiteral("Frau Berger");
    t.createdAt = QDateTime(QDate(2026, 2, 20), QTime(10, 0));
    t.updatedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    return t;
}

QCoro::Task<bool> bisZu(QCoro::Task<bool> t)
{
    const bool ja = co_await t;
    co_return ja;
}

} // namespace

class TestMemberTicketDetailsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeDateiwahl> m_wahl;
    std::shared_ptr<FakeFileViewer> m_viewer;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    std::unique_ptr<Laufend<bool>> m_laeuft;
    QTemporaryDir m_ordner;
    std::unique_ptr<MitgliedSitzung> m_sitzung;

    void kommentareAntworten(const Json& kommentare, const Json& anhaenge, const Json& uebersetzung = nullptr,
                             int status = 200)
    {
        Json j{{"success", true}, {"comments", kommentare}, {"attachments", anhaenge}};
        if (!uebersetzung.is_null())
            j["ticket_translation"] = uebersetzung;
        m_u->server().antworte("POST", kKommentare, TestServer::Antwort::json(json::schreiben(j), status));
    }

    QPointer<MemberTicketDetailsDialog> m_seite;
    MemberTicketDetailsDialog* seite() const { return m_seite; }

    MemberTicketDetailsDialog* oeffnen(Ticket t = ticket())
    {
        m_laeuft =
            std::make_unique<Laufend<bool>>(bisZu(showTicketDetailsDialog(m_start, std::move(t), m_sitzung.get())));
        if (!QTest::qWaitFor(
                [this] {
                    m_seite = qobject_cast<MemberTicketDetailsDialog*>(m_nav->current());
                    return m_seite && !m_seite->laedt();
                },
                echteGrenzeMs))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seite();
    }

    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seite()->findChild<T*>(name);
    }

    QList<QLabel*> labels(const QString& name) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seite()->findChildren<QLabel*>(name);
    }

    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }

    static QColor textFarbe(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        themaSetzen(false);
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        // The clock stands a little after the test comments were written.
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Dienste::setze<TicketService>(
            std::make_shared<TicketService>(&m_u->api(), &m_u->geraete(), &Dienste::hole<LoggerService>()));
        Dienste::setze<AnliegenSchritteService>(std::make_shared<AnliegenSchritteService>(&m_u->api(), &m_u->geraete()));
        Dienste::setze<AnliegenFrageService>(std::make_shared<AnliegenFrageService>(&m_u->api(), &m_u->geraete()));
        m_u->server().antworte("POST", kKette, TestServer::Antwort::json(R"({"success":false})"));
        m_u->server().antworte("GET", kAnliegenFrage,
                               TestServer::Antwort::json(R"({"success":true,"hat_frage":false})"));
        m_wahl = std::make_shared<FakeDateiwahl>();
        Plattform::setze<Dateiwahl>(m_wahl);
        m_viewer = std::make_shared<FakeFileViewer>();
        Dienste::setze<FileViewer>(m_viewer);
        m_sitzung = std::make_unique<MitgliedSitzung>(AnmeldeMitglied{QStringLiteral("Anna"), QStringLiteral("M-1")});

        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_start->setObjectName("start");
        m_nav->push(m_start);
        m_fenster->resize(480, 820);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        m_laeuft.reset();
        m_sitzung.reset();
        Plattform::setze<Dateiwahl>(nullptr);
        Dienste::setze<FileViewer>(nullptr);
        Dienste::setze<AnliegenFrageService>(nullptr);
        Dienste::setze<AnliegenSchritteService>(nullptr);
        Dienste::setze<TicketService>(nullptr);
        m_u.reset();
    }

    void statusKopf_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("farbe");
        const AppColors hell = AppColors::light();
        QTest::newRow("documents needed") << "waiting_documents" << "Unterlagen benötigt" << hell.warning;
        QTest::newRow("done") << "done" << "Erledigt" << hell.success;
        QTest::newRow("in progress") << "in_progress" << "In Bearbeitung" << QColor(0x9C, 0x27, 0xB0);
        QTest::newRow("unknown") << "archived" << "archived" << hell.textSecondary;
    }
    void statusKopf()
    {
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(QColor, farbe);
        kommentareAntworten(Json::array(), Json::array());
        QVERIFY(oeffnen(ticket(status)));
        auto* label = finde<QLabel>("ticket-status");
        QCOMPARE(label->text(), text);
        QCOMPARE(textFarbe(label), farbe);
        QVERIFY(Fenster(seite()).mitText("Ticket #1042"));
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
    }

    void relativeZeit_data()
    {
        QTest::addColumn<qint64>("vorSekunden");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << qint64(30) << "Gerade eben";
        QTest::newRow("future") << qint64(-600) << "Gerade eben";
        QTest::newRow("1 min") << qint64(60) << "vor 1 Min";
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "vor 59 Min";
        QTest::newRow("60 min") << qint64(60 * 60) << "vor 1 Std";
        QTest::newRow("23 h") << qint64(23 * 3600 + 3599) << "vor 23 Std";
        QTest::newRow("1 day") << qint64(24 * 3600) << "vor 1 Tag";
        QTest::newRow("6 days") << qint64(6 * 86400 + 86399) << "vor 6 Tagen";
        QTest::newRow("7 days") << qint64(7 * 86400) << "05.03.2026";
    }
    void relativeZeit()
    {
        QFETCH(qint64, vorSekunden);
        QFETCH(QString, text);
        const QDateTime jetzt(QDate(2026, 3, 12), QTime(10, 0));
        QCOMPARE(MemberTicketDetailsDialog::_formatDate(jetzt.addSecs(-vorSekunden), jetzt, AppLocalizations::get()),
                 text);
    }

    void kommentarZeit()
    {
        // The page reads the program clock.
        kommentareAntworten(Json::array({kommentar(1, "vorsitzer", "Hallo", "2026-03-02T09:01:00")}), Json::array());
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::kommentare);
        QVERIFY(Fenster(seite()).mitText("vor 59 Min"));
    }

    void rollen_data()
    {
        QTest::addColumn<QString>("rolle");
        QTest::addColumn<bool>("personal");
        QTest::newRow("vorsitzer") << "vorsitzer" << true;
        QTest::newRow("schatzmeister") << "schatzmeister" << true;
        QTest::newRow("kassierer") << "kassierer" << true;
        QTest::newRow("mitgliedergrunder") << "mitgliedergrunder" << true;
        QTest::newRow("capital V") << "Vorsitzer" << false;
        QTest::newRow("member") << "mitglied" << false;
        QTest::newRow("none") << "" << false;
    }
    void rollen()
    {
        QFETCH(QString, rolle);
        QFETCH(bool, personal);
        kommentareAntworten(Json::array({kommentar(1, rolle.toUtf8().constData(), "Hallo")}), Json::array());
        QVERIFY(oeffnen());
        auto* k = finde("ticket-kommentar");
        QVERIFY(k);
        QCOMPARE(k->property("personal").toBool(), personal);
        auto* blase = finde("ticket-blase");
        const QColor grund = personal ? AppColors::light().infoBackground : AppColors::light().successBackground;
        QCOMPARE(qobject_cast<Tastflaeche*>(blase)->fuellung(), grund);
    }

    void dateiArten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("art");
        QTest::newRow("no dot") << "scan" << "insert_drive_file" << "SCAN";
        QTest::newRow("pdf upper") << "Befund.PDF" << "picture_as_pdf" << "PDF";
        QTest::newRow("jpeg") << "foto.jpeg" << "image" << "JPEG";
        QTest::newRow("txt") << "notiz.txt" << "description" << "TXT";
        QTest::newRow("zip") << "akte.tar.zip" << "folder_zip" << "ZIP";
        QTest::newRow("other") << "brief.docx" << "insert_drive_file" << "DOCX";
    }
    void dateiArten()
    {
        QFETCH(QString, name);
        QFETCH(QString, symbol);
        QFETCH(QString, art);
        kommentareAntworten(Json::array(), Json::array({anhang(3, name.toUtf8().constData())}));
        QVERIFY(oeffnen());
        QCOMPARE(finde<Icon>("ticket-anhang-symbol")->name(), symbol);
        QCOMPARE(finde<QLabel>("ticket-anhang-zeile")->text(), art + QStringLiteral(" · 512B · 01.03.2026 09:07"));
    }

    void antwortFeld()
    {
        kommentareAntworten(Json::array(), Json::array());
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::kommentare);
        auto* feld = finde<QPlainTextEdit>("ticket-antwort");
        QVERIFY(Fenster::tippen(feld, QString(500, QLatin1Char('a'))));
        QCOMPARE(feld->toPlainText().size(), 500);
        QTest::keyClicks(feld, "b");
        QCOMPARE(feld->toPlainText(), QString(500, QLatin1Char('a')));
        // Enter makes no request.
        feld->clear();
        QTest::keyClicks(feld, "Danke");
        QTest::keyClick(feld, Qt::Key_Return);
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(m_u->server().anfragenAn(kKommentieren).isEmpty());
        QCOMPARE(feld->toPlainText(), QString("Danke\n"));
    }

    void sendenFehlschlag()
    {
        kommentareAntworten(Json::array(), Json::array());
        m_u->server().antworte("POST", kKommentieren, TestServer::Antwort::json(R"({"success":false})", 500));
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::kommentare);
        auto* feld = finde<QPlainTextEdit>("ticket-antwort");
        QTest::keyClicks(feld, "  Wann ist der Termin?  ");
        QVERIFY(Fenster::klicken(finde("ticket-senden")));
        QVERIFY(QTest::qWaitFor([this] { return !meldung().isEmpty(); }, echteGrenzeMs));
        QCOMPARE(meldung(), QString("Fehler beim Senden"));
        QCOMPARE(feld->toPlainText(), QString("  Wann ist der Termin?  "));
        QVERIFY(!seite()->sendet());
        QCOMPARE(m_u->server().anfragenAn(kKommentieren).size(), 1);
        QVERIFY(m_u->server().anfragenAn(kKommentieren).first().body.contains("\"comment\":\"Wann ist der Termin?\""));
        // Both requests name the session's member.
        QVERIFY(m_u->server().anfragenAn(kKommentare).first().body.contains("\"mitgliedernummer\":\"M-1\""));
        QVERIFY(m_u->server().anfragenAn(kKommentieren).first().body.contains("\"mitgliedernummer\":\"M-1\""));
        m_u->uhr().vorspulen(3900);
        QCOMPARE(meldung(), QString("Fehler beim Senden"));
        m_u->uhr().vorspulen(600);
        QVERIFY(QTest::qWaitFor([this] { return meldung().isEmpty(); }, 2000));
    }

    void sendenErfolg()
    {
        kommentareAntworten(Json::array({kommentar(1, "vorsitzer", "Hallo")}), Json::array());
        m_u->server().antworte("POST", kKommentieren,
                               TestServer::Antwort::json(json::schreiben(
                                   Json{{"success", true}, {"comment", kommentar(2, "mitglied", "Danke!")}}), 201));
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::kommentare);
        auto* feld = finde<QPlainTextEdit>("ticket-antwort");
        QTest::keyClicks(feld, "Danke!");
        QVERIFY(Fenster::klicken(finde("ticket-senden")));
        QVERIFY(QTest::qWaitFor([this] { return seite()->kommentarListe().size() == 2; }, echteGrenzeMs));
        QCOMPARE(feld->toPlainText(), QString());
        QCOMPARE(meldung(), QString("Antwort gesendet"));
        QCOMPARE(labels("ticket-kommentar-text").size(), 2);
    }

    void hochladen()
    {
        kommentareAntworten(Json::array(), Json::array({anhang(3, "alt.pdf")}));
        m_u->server().antworte("POST", kHochladen,
                               TestServer::Antwort::json(json::schreiben(
                                   Json{{"success", true}, {"attachment", anhang(4, "Bescheid.pdf", 2048)}})));
        const QString datei = m_u->datei("Bescheid.pdf", "%PDF-1.4");
        m_wahl->setzeAntwort({datei});
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::dokumente);
        QCOMPARE(finde<QLabel>("ticket-dokumente-anzahl")->text(), QString("Dokumente (1)"));
        QVERIFY(Fenster::klicken(finde("ticket-hochladen")));
        QVERIFY(QTest::qWaitFor([this] { return seite()->anhangListe().size() == 2; }, echteGrenzeMs));
        QCOMPARE(m_wahl->gefragt(), (QStringList{"jpg", "jpeg", "pdf", "txt", "zip"}));
        QCOMPARE(m_wahl->ordner().value(0), Startordner::dokumente);
        QCOMPARE(finde<QLabel>("ticket-dokumente-anzahl")->text(), QString("Dokumente (2)"));
        QCOMPARE(meldung(), QString("Bescheid.pdf hochgeladen"));
        QCOMPARE(m_nav->current(), seite()); // the progress dialog has gone
        m_u->uhr().vorspulen(4500);
        QVERIFY(QTest::qWaitFor([this] { return meldung().isEmpty(); }, 2000));
    }

    void hochladenAbgebrochen()
    {
        kommentareAntworten(Json::array(), Json::array());
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::kommentare);
        QVERIFY(Fenster::klicken(finde("ticket-anhaengen")));
        QTRY_COMPARE(m_wahl->aufrufe(), 1);
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(m_u->server().anfragenAn(kHochladen).isEmpty());
        QCOMPARE(m_nav->current(), seite());
    }

    void gleicheIds()
    {
        Json a = kommentar(5, "vorsitzer", "Your application is ready.");
        a["original_comment"] = "Ihr Antrag ist fertig.";
        a["is_translated"] = true;
        Json b = a;
        kommentareAntworten(Json::array({a, b}), Json::array());
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::kommentare);
        auto texte = [this] {
            QStringList t;
            for (QLabel* l : labels("ticket-kommentar-text"))
                t << l->text();
            return t;
        };
        QCOMPARE(texte(), QStringList({"Your application is ready.", "Your application is ready."}));
        QCOMPARE(labels("ticket-kommentar-hinweis").first()->text(), QString("Übersetzt · Tippen für Original"));
        QVERIFY(Fenster::klicken(finde("ticket-blase")));
        QCOMPARE(texte(), QStringList({"Ihr Antrag ist fertig.", "Ihr Antrag ist fertig."}));
        QCOMPARE(labels("ticket-kommentar-hinweis").last()->text(), QString("Originaltext · Tippen für Übersetzung"));
        QVERIFY(Fenster::klicken(seite()->findChildren<QWidget*>("ticket-blase").last()));
        QCOMPARE(texte(), QStringList({"Your application is ready.", "Your application is ready."}));
    }

    void ladeFehler()
    {
        kommentareAntworten(Json::array(), Json::array(), nullptr, 500);
        QVERIFY(oeffnen());
        QVERIFY(seite()->ladeFehler());
        QVERIFY(!finde("ticket-kommentare-laden"));
        QVERIFY(!finde("ticket-dokumente-laden"));
        QCOMPARE(seite()->findChildren<QWidget*>("ticket-ladefehler").size(), 2);
        seite()->setTab(MemberTicketDetailsDialog::dokumente);
        QVERIFY(Fenster(seite()).mitText("Fehler beim Laden"));
        bildSpeichern(m_fenster.get(), "ticketdetails-ladefehler.png");

        kommentareAntworten(Json::array({kommentar(1, "vorsitzer", "Hallo")}), Json::array());
        QVERIFY(Fenster::klicken(seite()->findChildren<QWidget*>("ticket-neu-laden").last()));
        QVERIFY(QTest::qWaitFor([this] { return !seite()->laedt() && !seite()->ladeFehler(); }, echteGrenzeMs));
        QCOMPARE(seite()->kommentarListe().size(), 1);
        QVERIFY(!finde("ticket-ladefehler"));
    }

    void dokumentImViewer()
    {
        // The program's own viewer, not the fake: the ticket's PDF shows on its page.
        Dienste::setze<FileViewer>(FileViewer::standard());
        const QByteArray pdf =
            "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] "
            "/Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>\nendobj\n"
            "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
        kommentareAntworten(Json::array(), Json::array({anhang(3, "Bescheid.pdf")}));
        m_u->server().antworte("GET", kHerunterladen, TestServer::Antwort::mitTyp(200, "application/pdf", pdf));
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::dokumente);
        QVERIFY(Fenster::klicken(finde("ticket-anhang")));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<FileViewerSeite*>(m_nav->current()), echteGrenzeMs);
        auto* viewer = qobject_cast<FileViewerSeite*>(m_nav->current());
        QCOMPARE(viewer->dateiname(), QStringLiteral("Bescheid.pdf"));
        QVERIFY(viewer->findChild<QWidget*>(QStringLiteral("file-viewer-pdf")));
        QVERIFY(Fenster(viewer).klicken(QStringLiteral("file-viewer-zurueck")));
        QTRY_COMPARE(m_nav->current(), seite());
    }

    void oeffnenNachArt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("angezeigt");
        QTest::newRow("pdf") << "Befund.pdf" << true;
        QTest::newRow("jpg") << "Foto.JPG" << true;
        QTest::newRow("txt") << "notiz.txt" << true;
        QTest::newRow("zip") << "akte.zip" << false;
        QTest::newRow("no dot") << "scan" << false;
        QTest::newRow("program") << "setup.exe" << false;
    }
    void oeffnenNachArt()
    {
        QFETCH(QString, name);
        QFETCH(bool, angezeigt);
        QVERIFY(m_ordner.isValid());
        const QString ziel = m_ordner.filePath(QStringLiteral("gespeichert-") + name);
        m_wahl->setzeSpeicherort(ziel);
        kommentareAntworten(Json::array(), Json::array({anhang(3, name.toUtf8().constData())}));
        m_u->server().antworte("GET", kHerunterladen, TestServer::Antwort::mitTyp(200, "application/octet-stream", "INHALT"));
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::dokumente);
        QVERIFY(Fenster::klicken(finde("ticket-anhang")));
        if (angezeigt) {
            QVERIFY(QTest::qWaitFor([this] { return !m_viewer->aufrufe().isEmpty(); }, echteGrenzeMs));
            QCOMPARE(m_viewer->aufrufe().first().dateiname, name);
            QCOMPARE(m_viewer->aufrufe().first().inhalt, QByteArray("INHALT"));
            QVERIFY(m_wahl->vorschlaege().isEmpty());
        } else {
            QVERIFY(QTest::qWaitFor([&] { return QFile::exists(ziel); }, echteGrenzeMs));
            QVERIFY(m_viewer->aufrufe().isEmpty());
            QCOMPARE(m_wahl->vorschlaege(), QStringList{name});
            QCOMPARE(m_wahl->ordner(), QList<Startordner>{Startordner::downloads});
            QFile f(ziel);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("INHALT"));
        }
    }

    void oeffnenFehlschlag()
    {
        kommentareAntworten(Json::array(), Json::array({anhang(3, "Befund.pdf")}));
        m_u->server().antworte("GET", kHerunterladen, TestServer::Antwort::json("{}", 404));
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::dokumente);
        QVERIFY(Fenster::klicken(finde("ticket-anhang")));
        QVERIFY(QTest::qWaitFor([this] { return !meldung().isEmpty(); }, echteGrenzeMs));
        QCOMPARE(meldung(), QString("Fehler beim Öffnen"));
        QVERIFY(m_viewer->aufrufe().isEmpty());
    }

    void wischen()
    {
        kommentareAntworten(Json::array(), Json::array());
        QVERIFY(oeffnen());
        QCOMPARE(seite()->tab(), 0);
        QWidget* flaeche = finde("ticket-details-inhalt");
        seite()->setTab(MemberTicketDetailsDialog::details);
        QTest::mousePress(flaeche, Qt::LeftButton, {}, QPoint(50, 200));
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(300, 210));
        QCOMPARE(seite()->tab(), int(MemberTicketDetailsDialog::dokumente));
        // A short drag is no swipe.
        QWidget* d = finde("ticket-dokumente");
        QTest::mousePress(d, Qt::LeftButton, {}, QPoint(300, 100));
        QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(260, 100));
        QCOMPARE(seite()->tab(), int(MemberTicketDetailsDialog::dokumente));
        QTest::mousePress(d, Qt::LeftButton, {}, QPoint(300, 100));
        QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(100, 110));
        QCOMPARE(seite()->tab(), int(MemberTicketDetailsDialog::details));
    }

    void details()
    {
        Json u{{"subject", "Housing benefit application"}, {"original_subject", "Antrag auf Wohngeld"},
               {"subject_is_translated", true}, {"message", "I need help with the application."},
               {"original_message", "Ich brauche Hilfe beim Antrag."}, {"message_is_translated", true}};
        kommentareAntworten(Json::array(), Json::array(), u);
        QVERIFY(oeffnen());
        seite()->setTab(MemberTicketDetailsDialog::details);
        QCOMPARE(finde<QLabel>("ticket-betreff")->text(), QString("Housing benefit application"));
        QCOMPARE(finde("ticket-betreff-uebersetzt")->toolTip(), QString("Antrag auf Wohngeld"));
        QCOMPARE(finde<QLabel>("ticket-prioritaet")->text(), QString("Priorität: Hoch"));
        QCOMPARE(finde<QLabel>("ticket-kategorie")->text(), QString("Behörden"));
        QCOMPARE(finde<QLabel>("ticket-nachricht")->text(), QString("I need help with the application."));
        QCOMPARE(finde<QLabel>("ticket-nachricht-notiz")->text(), QString("Automatisch übersetzt"));
        QVERIFY(Fenster(seite()).mitText("20.02.2026"));
        QVERIFY(Fenster(seite()).mitText("vor 2 Std"));
        QVERIFY(Fenster(seite()).mitText("Frau Berger"));
        QVERIFY(Fenster::klicken(finde("ticket-original-umschalten")));
        QCOMPARE(finde<QLabel>("ticket-nachricht")->text(), QString("Ich brauche Hilfe beim Antrag."));
        QCOMPARE(finde<QLabel>("ticket-nachricht-notiz")->text(), QString("Originaltext"));
    }

    void uebersetzungOhneBetreff()
    {
        // An absent subject shows empty; a message that is not translated has no toggle.
        kommentareAntworten(Json::array(), Json::array(),
                            Json{{"message", "Vom Server"}, {"message_is_translated", false}});
        QVERIFY(oeffnen());
        QCOMPARE(finde<QLabel>("ticket-betreff")->text(), QString());
        QCOMPARE(finde<QLabel>("ticket-nachricht")->text(), QString("Vom Server"));
        QVERIFY(!finde("ticket-original-umschalten"));
        QVERIFY(!finde("ticket-nachricht-notiz"));
    }

    void bilder()
    {
        Json staff = kommentar(5, "vorsitzer", "Your documents arrived. We will call the office tomorrow.");
        staff["original_comment"] = "Ihre Unterlagen sind da. Wir rufen morgen beim Amt an.";
        staff["is_translated"] = true;
        Json u{{"subject", "Antrag auf Wohngeld"}, {"message", "Ich brauche Hilfe beim Antrag."},
               {"original_message", "I need help."}, {"message_is_translated", true}};
        kommentareAntworten(Json::array({staff, kommentar(6, "mitglied", "Danke, bis morgen!", "2026-03-02T09:40:00")}),
                            Json::array({anhang(3, "Bescheid.pdf", 183500), anhang(4, "scan"), anhang(5, "akte.zip", 2097152)}),
                            u);
        QVERIFY(oeffnen(ticket("waiting_documents")));
        const char* namen[] = {"chronologie", "kommentare", "dokumente", "details"};
        for (int i = 0; i < 4; ++i) {
            seite()->setTab(i);
            QCoreApplication::processEvents();
            QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("ticketdetails-%1.png").arg(namen[i])));
            QVERIFY2(allesBenannt(m_fenster.get()), namen[i]);
            if (i == 1)
                QVERIFY2(test::einmalPerTastatur(m_fenster.get()), namen[i]);
        }
    }
};

QTEST_MAIN(TestMemberTicketDetailsDialog)
#include "test_memberticketdetailsdialog.moc"
