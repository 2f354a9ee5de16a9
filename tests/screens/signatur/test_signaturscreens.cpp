#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeDeviceInfoProvider.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/signatur/SignaturScreen.h"
#include "screens/signatur/SignaturUnterschreibenScreen.h"
#include "services/signatur/SignaturAnfragen.h"
#include "services/signatur/SignaturVorgang.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/ZeilenListe.h"
#include "utils/signatur/SignaturGeraet.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QBuffer>
#include <QFloat16>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kVerwalten = QStringLiteral("/api/member/signatur_manage.php");
const QString kPdf = QStringLiteral("/api/member/signatur_pdf.php");

QByteArray signaturTestPdf(int seiten)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&puffer);
        QPainter p(&writer);
        for (int i = 1; i <= seiten; ++i) {
            p.drawText(400, 400, QStringLiteral("Seite %1").arg(i));
            if (i < seiten)
                writer.newPage();
        }
    }
    return puffer.data();
}

// Two pages of A4 and, last, a narrow slip, as a form ends with a short tear-off.
QByteArray pdfMitKurzerLetzterSeite()
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&puffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&writer);
        p.drawText(400, 400, QStringLiteral("Seite 1"));
        writer.newPage();
        p.drawText(400, 400, QStringLiteral("Seite 2"));
        writer.setPageSize(QPageSize(QSizeF(210, 50), QPageSize::Millimeter));
        writer.newPage();
        p.drawText(400, 400, QStringLiteral("Abschnitt"));
    }
    return puffer.data();
}

} // namespace

// The signature requests as a member sees them, on the local test server.
class TestSignaturScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeDeviceInfoProvider> m_geraet;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    std::function<Json(const Json&)> m_antwort;
    Json m_liste;
    QByteArray m_pdfBytes;
    int m_pdfStatus = 200;

    template <typename T = QWidget>
    T* teil(const QString& name) const
    {
        return m_nav->current() ? m_nav->current()->findChild<T*>(name) : nullptr;
    }
    QList<Json> aktionen(const char* aktion) const
    {
        QList<Json> r;
        for (const auto& a : m_u->server().anfragenAn(kVerwalten)) {
            const std::optional<Json> j = json::parsen(a.body);
            if (j && json::text(*j, "action") == QLatin1String(aktion))
                r << *j;
        }
        return r;
    }
    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }
    SignaturUnterschreibenScreen* unterschreiben() const
    {
        return qobject_cast<SignaturUnterschreibenScreen*>(m_nav->current());
    }
    std::unique_ptr<Laufend<std::optional<bool>>> oeffnen(std::optional<qint64> seiten)
    {
        auto lauf = std::make_unique<Laufend<std::optional<bool>>>(m_nav->push<bool>(
            new SignaturUnterschreibenScreen(new SignaturVorgang(&m_u->api(), 41, seiten), QStringLiteral("Vollmacht")),
            Route::seite()));
        [&] { QVERIFY(QTest::qWaitFor([this] { return unterschreiben() != nullptr; }, echteGrenzeMs)); }();
        return lauf;
    }
    bool pdfDa() const
    {
        auto* v = teil<SignaturPdfAnsicht>("signatur-pdf-original");
        return v && QTest::qWaitFor([v] { return v->geladen().has_value(); }, echteGrenzeMs) && *v->geladen();
    }
    // A short stroke on the pad.
    void zeichnen()
    {
        auto* feld = teil<UnterschriftFeld>("signatur-feld");
        QVERIFY(feld && Fenster::sichtbar(feld));
        QTest::mousePress(feld, Qt::LeftButton, {}, QPoint(20, 30));
        for (int x = 21; x <= 60; ++x)
            QTest::mouseMove(feld, QPoint(x, 30));
        QTest::mouseRelease(feld, Qt::LeftButton, {}, QPoint(60, 30));
        QVERIFY(!feld->leer());
    }
    // Through reading and drawing to the code step.
    void bisZumCode()
    {
        QVERIFY(pdfDa());
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        zeichnen();
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        QVERIFY(QTest::qWaitFor([this] { return unterschreiben()->schritt() == 2; }, echteGrenzeMs));
    }
    void bild(const QString& name, bool dunkel)
    {
        QCoreApplication::processEvents();
        QVERIFY(bildSpeichern(m_fenster.get(), name + (dunkel ? "-dunkel.png" : "-hell.png")));
    }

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
        m_geraet = std::make_shared<FakeDeviceInfoProvider>();
        Plattform::setze<DeviceInfoProvider>(m_geraet);
        m_liste = Json::array();
        m_antwort = [this](const Json& body) {
            if (json::text(body, "action") == QLatin1String("list"))
                return Json{{"success", true}, {"signaturen", m_liste}};
            if (json::text(body, "action") == QLatin1String("tan_anfordern"))
                return Json{{"success", true}, {"gesendet_an", "+49 170 ••••321"}};
            return Json{{"success", true}};
        };
        m_pdfBytes = signaturTestPdf(5);
        m_pdfStatus = 200;
        m_u->server().antworteMit(QStringLiteral("POST"), kVerwalten, [this](const TestServer::Anfrage& a) {
            return TestServer::Antwort::json(QByteArray::fromStdString(m_antwort(*json::parsen(a.body)).dump()));
        });
        m_u->server().antworteMit(QStringLiteral("GET"), kPdf, [this](const TestServer::Anfrage&) {
            return TestServer::Antwort::mitTyp(m_pdfStatus, "application/pdf", m_pdfBytes);
        });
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_u.reset();
        Plattform::zuruecksetzen();
    }

    // ---- device name and time ----------------------------------------------------------------

    void geraetename_data()
    {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<bool>("keiner");
        QTest::newRow("beide") << " BUERO-PC "
                               << "Windows 11 Pro 23H2"
                               << "BUERO-PC · Windows 11 Pro 23H2" << false;
        QTest::newRow("nur-computer") << "BUERO-PC"
                                      << "  "
                                      << "BUERO-PC" << false;
        QTest::newRow("nur-system") << ""
                                    << "Debian 12"
                                    << "Debian 12" << false;
        QTest::newRow("keines") << " "
                                << ""
                                << "" << true;
        QTest::newRow("gekuerzt") << QString(118, QLatin1Char('a')) << QString(20, QLatin1Char('b'))
                                  << QString(118, QLatin1Char('a')) + QStringLiteral(" ·") << false;
    }
    void geraetename()
    {
        QFETCH(QString, computer);
        QFETCH(QString, system);
        QFETCH(QString, erwartet);
        QFETCH(bool, keiner);
        const std::optional<QString> name = geraetUndSystem(computer, system);
        QCOMPARE(!name, keiner);
        if (name) {
            QCOMPARE(*name, erwartet);
            QVERIFY(name->size() <= 120);
        }
    }
    void zeitText()
    {
        using namespace std::chrono;
        const QDateTime lokal(QDate(2026, 12, 14), QTime(9, 5, 7, 250));
        const system_clock::time_point t{milliseconds(lokal.toMSecsSinceEpoch())};
        QCOMPARE(signaturZeitText(t), QString("2026-12-14T09:05:07.250"));
        QCOMPARE(signaturZeitText(t + microseconds(431)), QString("2026-12-14T09:05:07.250431"));
    }

    void symboleBekannt()
    {
        QVERIFY(MaterialIcons::laden());
        QStringList fehlen;
        for (const char* status : {"offen", "signiert", "abgelehnt", "widerrufen", "abgelaufen", "anders"})
            for (bool wartet : {false, true}) {
                SignaturAnfrage a;
                a.status = QString::fromLatin1(status);
                a.wartetAufMitunterzeichner = wartet;
                const QString name = QString::fromLatin1(SignaturDarstellung::fuer(a).icon);
                if (!MaterialIcons::bekannt(name))
                    fehlen << name;
            }
        for (const char* name :
             {"hourglass_empty", "cloud_off", "sms", "refresh", "arrow_back", "chevron_right", "info_outline", "draw"})
            if (!MaterialIcons::bekannt(QString::fromLatin1(name)))
                fehlen << QString::fromLatin1(name);
        QCOMPARE(fehlen.join(QLatin1Char(',')), QString());
    }

    // ---- reading -----------------------------------------------------------------------------

    void lesenBisZumEnde()
    {
        auto lauf = oeffnen(5);
        QVERIFY(pdfDa());
        auto* pdf = teil<SignaturPdfAnsicht>("signatur-pdf-original")->pdf();
        QVERIFY(QTest::qWaitFor([pdf] { return pdf->seitenzahl() == 5; }, echteGrenzeMs));
        auto* weiter = teil<QPushButton>("signatur-haupt");
        QCOMPARE(weiter->text(), QString("Weiter zur Unterschrift"));
        QCOMPARE(Fenster::text(teil("signatur-zweit")), QString("Ablehnen"));
        for (int seite : {1, 2, 4}) {
            pdf->zuSeite(seite);
            QVERIFY(QTest::qWaitFor([&] { return unterschreiben()->hoechsteSeite() == std::max(1, seite); },
                                    echteGrenzeMs));
        }
        QCOMPARE(Fenster::text(teil("signatur-hinweis")),
                 QString("Bitte lesen Sie das Dokument bis zum Ende (Seite 4 von 5)."));
        QVERIFY(!weiter->isEnabled());
        bild("signatur-lesen", false);
        pdf->zuSeite(5);
        QVERIFY(QTest::qWaitFor([weiter] { return weiter->isEnabled(); }, echteGrenzeMs));
        QVERIFY(!Fenster::sichtbar(teil("signatur-hinweis")));
        pdf->zuSeite(2);
        QCoreApplication::processEvents();
        QVERIFY(weiter->isEnabled());
        QCOMPARE(unterschreiben()->hoechsteSeite(), 5);
        // To the pad and back: the document loads again, what was read stays read.
        QVERIFY(Fenster::klicken(weiter));
        QCOMPARE(unterschreiben()->schritt(), 1);
        QVERIFY(Fenster::klicken(teil("signatur-zurueck-zum-dokument")));
        QCOMPARE(unterschreiben()->schritt(), 0);
        QVERIFY(pdfDa());
        QVERIFY(teil("signatur-haupt")->isEnabled());
        QCOMPARE(m_u->server().anfragenAn(kPdf).size(), 2);
        QVERIFY(m_u->server().anfragenAn(kPdf).first().query.queryItemValue("which") == "original");
    }

    // The member scrolls with the wheel to the end of a form whose last page is short.
    void kurzeLetzteSeiteMitDemRadGelesen()
    {
        m_pdfBytes = pdfMitKurzerLetzterSeite();
        auto lauf = oeffnen(3);
        QVERIFY(pdfDa());
        PdfAnsicht* pdf = teil<SignaturPdfAnsicht>("signatur-pdf-original")->pdf();
        QVERIFY(QTest::qWaitFor([pdf] { return pdf->seitenzahl() == 3; }, echteGrenzeMs));
        auto* weiter = teil<QPushButton>("signatur-haupt");
        QVERIFY(!weiter->isEnabled());
        QPdfView* v = pdf->ansicht();
        QScrollBar* leiste = v->verticalScrollBar();
        QVERIFY(QTest::qWaitFor([leiste] { return leiste->maximum() > 0; }, echteGrenzeMs));
        for (int i = 0; i < 100 && leiste->value() < leiste->maximum(); ++i) {
            const QPointF mitte(v->viewport()->width() / 2.0, v->viewport()->height() / 2.0);
            QWheelEvent e(mitte, v->viewport()->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(v->viewport(), &e);
            QCoreApplication::processEvents();
        }
        QCOMPARE(leiste->value(), leiste->maximum());
        QVERIFY(QTest::qWaitFor([weiter] { return weiter->isEnabled(); }, echteGrenzeMs));
        QCOMPARE(unterschreiben()->hoechsteSeite(), 3);
        QVERIFY(!Fenster::sichtbar(teil("signatur-hinweis")));
    }

    void ohneSeitenzahlSofortGelesen()
    {
        auto lauf = oeffnen(std::nullopt);
        QVERIFY(teil("signatur-haupt")->isEnabled());
        QVERIFY(!Fenster::sichtbar(teil("signatur-hinweis")));
    }

    void ohneDokumentNurAblehnen_data()
    {
        QTest::addColumn<bool>("mitSeiten");
        QTest::newRow("mit-seitenzahl") << true;
        QTest::newRow("ohne-seitenzahl") << false;
    }
    void ohneDokumentNurAblehnen()
    {
        QFETCH(bool, mitSeiten);
        m_pdfStatus = 500;
        auto lauf = oeffnen(mitSeiten ? std::optional<qint64>(1) : std::nullopt);
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("signatur-fehler-download")); }, echteGrenzeMs));
        QVERIFY(Fenster::texte(teil("signatur-fehler-download")).contains("Fehler beim Herunterladen"));
        // With a count to read there is nothing to read it in.
        QCOMPARE(teil("signatur-haupt")->isEnabled(), !mitSeiten);
        QVERIFY(teil("signatur-zweit")->isEnabled());
    }

    // ---- code and signing --------------------------------------------------------------------

    void codeFeld()
    {
        auto lauf = oeffnen(std::nullopt);
        QVERIFY(pdfDa());
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        auto* haupt = teil<QPushButton>("signatur-haupt");
        QCOMPARE(haupt->text(), QString("Code per SMS anfordern"));
        QVERIFY(!haupt->isEnabled());
        zeichnen();
        QVERIFY(haupt->isEnabled());
        bild("signatur-zeichnen", false);
        QVERIFY(allesBenannt(m_fenster.get()));
        themaSetzen(true);
        bild("signatur-zeichnen", true);
        themaSetzen(false);
        // "Noch einmal" clears it.
        QVERIFY(Fenster::klicken(teil("signatur-nochmal")));
        QVERIFY(teil<UnterschriftFeld>("signatur-feld")->leer());
        QVERIFY(!haupt->isEnabled());
        zeichnen();
        // A double click asks for one code.
        QTest::mouseClick(haupt, Qt::LeftButton);
        QTest::mouseClick(haupt, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([this] { return unterschreiben()->schritt() == 2; }, echteGrenzeMs));
        QCOMPARE(aktionen("tan_anfordern").size(), 1);
        QCOMPARE(aktionen("tan_anfordern").first()["signatur_id"], Json(41));
        QCOMPARE(Fenster::text(teil("signatur-code-text")),
                 QString("Wir haben Ihnen einen Code an +49 170 ••••321 geschickt."));
        QCOMPARE(haupt->text(), QString("Jetzt unterschreiben"));

        QLineEdit* code = teil<TextFeld>("signatur-code")->zeile();
        QVERIFY(Fenster::tippen(code, "123"));
        QVERIFY(!haupt->isEnabled());
        for (const char* z : {"4", "5", "6"}) {
            QTest::keyClicks(code, z);
            QVERIFY(haupt->isEnabled());
        }
        QTest::keyClicks(code, "7");
        QCOMPARE(code->text(), QString("123456"));
        bild("signatur-code", false);
        themaSetzen(true);
        bild("signatur-code", true);
        themaSetzen(false);

        // A wrong code: the line under the field, gone with the next key.
        m_antwort = [](const Json&) { return Json{{"success", false}, {"grund", "tan_falsch"}, {"message", "x"}}; };
        QVERIFY(Fenster::klicken(haupt));
        auto* feld = teil<TextFeld>("signatur-code");
        QVERIFY(QTest::qWaitFor([feld] { return feld->fehler() == "Der Code stimmt nicht."; }, echteGrenzeMs));
        QCOMPARE(unterschreiben()->schritt(), 2);
        QTest::keyClick(code, Qt::Key_Backspace);
        QVERIFY(feld->fehler().isEmpty());

        // "Code erneut senden" asks again.
        m_antwort = [](const Json&) { return Json{{"success", true}}; };
        QVERIFY(Fenster::klicken(teil("signatur-code-erneut")));
        QVERIFY(QTest::qWaitFor([this] { return aktionen("tan_anfordern").size() == 2; }, echteGrenzeMs));
        QVERIFY(QTest::qWaitFor(
            [this] { return Fenster::text(teil("signatur-code-text")) == "Der Code ist unterwegs."; }, echteGrenzeMs));
    }

    void keineRufnummer()
    {
        m_antwort = [](const Json&) {
            return Json{{"success", false}, {"grund", "keine_rufnummer"}, {"message", "ohne"}};
        };
        auto lauf = oeffnen(std::nullopt);
        QVERIFY(pdfDa());
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        zeichnen();
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        QVERIFY(QTest::qWaitFor([this] { return !meldung().isEmpty(); }, echteGrenzeMs));
        QCOMPARE(meldung(), QString("Für Ihr Konto ist keine Mobilnummer hinterlegt. Ohne sie können wir Ihnen keinen "
                                    "Code schicken — bitte wenden Sie sich an den Vorsitzenden."));
        QCOMPARE(unterschreiben()->schritt(), 1);
        QVERIFY(teil("signatur-haupt")->isEnabled());
    }

    void signierKoerper_data()
    {
        QTest::addColumn<bool>("mitGeraet");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("lang") << true << QString(118, QLatin1Char('r'))
                              << QString(118, QLatin1Char('r')) + QStringLiteral(" ·");
        QTest::newRow("ohne-geraet") << false << QString() << QString();
    }
    void signierKoerper()
    {
        QFETCH(bool, mitGeraet);
        QFETCH(QString, computer);
        QFETCH(QString, erwartet);
        m_geraet->geraet.computerName = computer;
        m_geraet->geraet.productName = QString(20, QLatin1Char('s'));
        m_geraet->fehlschlagen = !mitGeraet;
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7, 250)));
        auto lauf = oeffnen(std::nullopt);
        bisZumCode();
        QVERIFY(Fenster::tippen(teil<TextFeld>("signatur-code")->zeile(), " 4711 "));
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::optional<bool>(true));
        QCOMPARE(meldung(), QString("Danke — Ihre Unterschrift ist eingegangen."));
        const Json body = aktionen("signieren").value(0);
        QStringList schluessel;
        for (auto it = body.begin(); it != body.end(); ++it)
            schluessel << QString::fromStdString(it.key());
        QStringList soll{"action", "signatur_id", "signature_svg", "tan", "signed_at_local"};
        if (mitGeraet)
            soll << "device_hostname";
        QCOMPARE(schluessel, soll);
        QCOMPARE(body["tan"], Json("4711"));
        QCOMPARE(body["signed_at_local"], Json("2026-12-14T09:05:07.250"));
        QVERIFY(json::text(body, "signature_svg")->startsWith("<svg viewBox=\"0 0 "));
        if (mitGeraet) {
            QCOMPARE(json::text(body, "device_hostname")->size(), 120);
            QCOMPARE(*json::text(body, "device_hostname"), erwartet);
        }
    }

    void ablehnen_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("grund");
        QTest::newRow("leer") << QString() << QString();
        QTest::newRow("mit-grund") << "  Falscher Name "
                                   << "Falscher Name";
    }
    void ablehnen()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, grund);
        auto lauf = oeffnen(5);
        // Cancelled first: nothing is sent.
        QVERIFY(Fenster::klicken(teil("signatur-zweit")));
        QVERIFY(QTest::qWaitFor([this] { return teil("signatur-ablehnen-abbrechen") != nullptr; }, echteGrenzeMs));
        QVERIFY(Fenster::texte(m_nav->current())
                    .contains("Der Verein wird darüber benachrichtigt. Sie können Ihre Gründe angeben."));
        QVERIFY(Fenster::klicken(teil("signatur-ablehnen-abbrechen")));
        QVERIFY(QTest::qWaitFor([this] { return unterschreiben() != nullptr; }, echteGrenzeMs));
        QVERIFY(Fenster::klicken(teil("signatur-zweit")));
        QVERIFY(QTest::qWaitFor([this] { return teil("signatur-ablehnen-ok") != nullptr; }, echteGrenzeMs));
        if (!getippt.isEmpty())
            QVERIFY(Fenster::tippen(teil<TextFeld>("signatur-ablehnen-grund")->mehrzeilig(), getippt));
        QVERIFY(Fenster::klicken(teil("signatur-ablehnen-ok")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::optional<bool>(true));
        QCOMPARE(aktionen("ablehnen").size(), 1);
        QCOMPARE(aktionen("ablehnen").first()["grund"], Json(json::s(grund)));
    }

    // ---- the list ----------------------------------------------------------------------------

    void listeZeigtUndOeffnet()
    {
        m_liste = Json::array({Json{{"id", 1},
                                    {"dokument_titel", "Vertrag"},
                                    {"status", "signiert"},
                                    {"wartet_auf_mitunterzeichner", true}},
                               Json{{"id", 2}, {"dokument_titel", "Ohne Status"}, {"pdf_seiten", 3}},
                               Json{{"id", 3}, {"dokument_titel", "Abgelehnt"}, {"status", "abgelehnt"}},
                               Json{{"id", 4}, {"dokument_titel", "Fertig"}, {"status", "signiert"}}});
        auto lauf = std::make_unique<Laufend<std::optional<bool>>>(m_nav->push<bool>(
            new SignaturScreen(new SignaturAnfragen(&m_u->api(), std::nullopt, false)), Route::seite()));
        auto* screen = qobject_cast<SignaturScreen*>(m_nav->current());
        QVERIFY(QTest::qWaitFor([screen] { return !screen->laedt(); }, echteGrenzeMs));
        QCOMPARE(screen->modell()->rowCount(), 4);
        const AppLocalizations& t = AppLocalizations::get(screen);
        QCOMPARE(SignaturDarstellung::fuer(screen->modell()->anfragen().at(0)).wartet, true);
        QCOMPARE(t.signaturStatusSigniert() + " · " + t.signaturWartetZweiteUnterschrift(),
                 QString("Von Ihnen unterschrieben · Warten auf die zweite Unterschrift"));
        bild("signatur-liste", false);
        QVERIFY(allesBenannt(m_fenster.get()));
        themaSetzen(true);
        bild("signatur-liste", true);
        themaSetzen(false);
        Fenster f(screen);
        // Waiting for the second signer: the explanation, not the PDF.
        QVERIFY(Fenster::klicken(f.zeile("signatur-0-1")));
        QVERIFY(QTest::qWaitFor([this] { return teil("signatur-warten-ok") != nullptr; }, echteGrenzeMs));
        QVERIFY(Fenster::texte(m_nav->current())
                    .contains("Sie haben unterschrieben. Das Dokument wird gesiegelt, "
                              "sobald auch die zweite Person unterschrieben hat."));
        QVERIFY(Fenster::klicken(teil("signatur-warten-ok")));
        QVERIFY(QTest::qWaitFor([this, screen] { return m_nav->current() == screen; }, echteGrenzeMs));
        QVERIFY(m_u->server().anfragenAn(kPdf).isEmpty());
        // Declined: nothing happens.
        QVERIFY(!Fenster::klicken(f.zeile("signatur-2-3")) || m_nav->current() == screen);
        QCOMPARE(m_nav->current(), screen);
        // Signed: the sealed PDF.
        QVERIFY(Fenster::klicken(f.zeile("signatur-3-4")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<SigniertesDokumentScreen*>(m_nav->current()); },
                                echteGrenzeMs));
        QVERIFY(QTest::qWaitFor([this] { return !m_u->server().anfragenAn(kPdf).isEmpty(); }, echteGrenzeMs));
        QCOMPARE(m_u->server().anfragenAn(kPdf).first().query.queryItemValue("which"), QString("signiert"));
        QVERIFY(Navigator::schliessen(m_nav->current()));
        // Without a status: open, with its page count; signing there only reloads the list.
        QVERIFY(QTest::qWaitFor([this, screen] { return m_nav->current() == screen; }, echteGrenzeMs));
        QVERIFY(Fenster::klicken(f.zeile("signatur-1-2")));
        QVERIFY(QTest::qWaitFor([this] { return unterschreiben() != nullptr; }, echteGrenzeMs));
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("signatur-hinweis")); }, echteGrenzeMs));
        QVERIFY(Navigator::schliessen(m_nav->current(), true));
        QVERIFY(QTest::qWaitFor([this] { return aktionen("list").size() == 2; }, echteGrenzeMs));
        QCOMPARE(m_nav->current(), screen);
        QVERIFY(!lauf->fertig());
    }

    void gewuenschterVorgang_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("oeffnet");
        QTest::newRow("offen") << "offen" << true;
        QTest::newRow("schon-signiert") << "signiert" << false;
    }
    void gewuenschterVorgang()
    {
        QFETCH(QString, status);
        QFETCH(bool, oeffnet);
        m_liste = Json::array(
            {Json{{"id", 9}, {"dokument_titel", "Anderes"}, {"status", "offen"}},
             Json{{"id", 88}, {"dokument_titel", "Vollmacht"}, {"status", json::s(status)}, {"pdf_seiten", 3}}});
        auto lauf = std::make_unique<Laufend<std::optional<bool>>>(
            m_nav->push<bool>(new SignaturScreen(new SignaturAnfragen(&m_u->api(), 88, true)), Route::seite()));
        auto* screen = qobject_cast<SignaturScreen*>(m_nav->current());
        QVERIFY(QTest::qWaitFor([screen] { return !screen->laedt(); }, echteGrenzeMs));
        QTest::qWait(50);
        if (!oeffnet) {
            QCOMPARE(m_nav->current(), screen);
            return;
        }
        QVERIFY(QTest::qWaitFor([this] { return unterschreiben() != nullptr; }, echteGrenzeMs));
        // Read elsewhere: no rule.
        QVERIFY(teil("signatur-haupt")->isEnabled());
        // Left without signing: the list stays, and a reload does not open it again.
        QVERIFY(Navigator::schliessen(m_nav->current()));
        QVERIFY(QTest::qWaitFor([this, screen] { return m_nav->current() == screen; }, echteGrenzeMs));
        auto t = screen->_laden();
        QVERIFY(QTest::qWaitFor([this] { return aktionen("list").size() == 2; }, echteGrenzeMs));
        QVERIFY(QTest::qWaitFor([screen] { return !screen->laedt(); }, echteGrenzeMs));
        QTest::qWait(50);
        QCOMPARE(m_nav->current(), screen);
        // Signed from the list: the list closes with true.
        QVERIFY(Fenster::klicken(Fenster(screen).zeile("signatur-1-88")));
        QVERIFY(QTest::qWaitFor([this] { return unterschreiben() != nullptr; }, echteGrenzeMs));
        QVERIFY(Navigator::schliessen(m_nav->current(), true));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::optional<bool>(true));
    }

    void leerUndFehlgeschlagen_data()
    {
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<QString>("text");
        QTest::newRow("leer") << true << "Zurzeit liegt nichts zur Unterschrift vor.";
        QTest::newRow("fehlgeschlagen") << false << "Fehler beim Laden";
    }
    void leerUndFehlgeschlagen()
    {
        QFETCH(bool, erfolg);
        QFETCH(QString, text);
        m_antwort = [erfolg](const Json&) { return Json{{"success", erfolg}, {"signaturen", Json::array()}}; };
        auto lauf = std::make_unique<Laufend<std::optional<bool>>>(m_nav->push<bool>(
            new SignaturScreen(new SignaturAnfragen(&m_u->api(), std::nullopt, false)), Route::seite()));
        auto* screen = qobject_cast<SignaturScreen*>(m_nav->current());
        QVERIFY(QTest::qWaitFor([screen] { return !screen->laedt(); }, echteGrenzeMs));
        QCOMPARE(Fenster::text(teil("signatur-leer-text")), text);
        QVERIFY(Fenster::sichtbar(teil("signatur-leer-text")));
        if (erfolg) {
            bild("signatur-leer", false);
        }
        // Pulling down reloads.
        QWidget* vp = teil<QAbstractScrollArea>("signatur-leer-rolle")->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 40));
        QTest::mouseMove(vp, QPoint(100, 80));
        QTest::mouseMove(vp, QPoint(100, 140));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 140));
        QVERIFY(QTest::qWaitFor([this] { return aktionen("list").size() == 2; }, echteGrenzeMs));
    }
    // No reply at all: the list and the code request speak the member's
    // language, never the log's English.
    void ohneAntwortInDerSprache_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("code");
        QTest::newRow("de") << "de"
                            << "Fehler beim Laden"
                            << "Der Code konnte nicht verschickt werden.";
        QTest::newRow("en") << "en"
                            << "Error loading"
                            << "The code could not be sent.";
    }
    void ohneAntwortInDerSprache()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, liste);
        QFETCH(QString, code);
        AppLocalizations::setCurrentLocale(sprache);
        const auto zurueck = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        m_u->server().antworteMit(QStringLiteral("POST"), kVerwalten, [](const TestServer::Anfrage&) {
            TestServer::Antwort a = TestServer::Antwort::json("{}");
            a.auflegen = true;
            return a;
        });
        {
            auto lauf = std::make_unique<Laufend<std::optional<bool>>>(m_nav->push<bool>(
                new SignaturScreen(new SignaturAnfragen(&m_u->api(), std::nullopt, false)), Route::seite()));
            auto* screen = qobject_cast<SignaturScreen*>(m_nav->current());
            QVERIFY(QTest::qWaitFor([screen] { return !screen->laedt(); }, echteGrenzeMs));
            QCOMPARE(Fenster::text(teil("signatur-leer-text")), liste);
            m_nav->pop();
            QVERIFY(QTest::qWaitFor([this] { return m_nav->current() == m_start; }, echteGrenzeMs));
        }
        auto lauf = oeffnen(std::nullopt);
        QVERIFY(pdfDa());
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        zeichnen();
        QVERIFY(Fenster::klicken(teil("signatur-haupt")));
        QVERIFY(QTest::qWaitFor([this] { return !meldung().isEmpty(); }, echteGrenzeMs));
        QCOMPARE(meldung(), code);
        QCOMPARE(unterschreiben()->schritt(), 1);
    }
};

QTEST_MAIN(TestSignaturScreens)
#include "test_signaturscreens.moc"
