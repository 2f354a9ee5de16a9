#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeDatumswahl.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "BefreiungAufgabe.h"
#include "StandinDaten.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;
using test::Fenster;

// The way a member reaches the account and household steps of the exemption
// application in the program run with the stand-in: the task list, the task's
// card, the screen, on the stand-in's demo data.
class TestBefreiungStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<ApiService> m_api;
    std::unique_ptr<Navigator> m_nav;

    BefreiungAntragScreen* befreiung() const { return qobject_cast<BefreiungAntragScreen*>(m_nav->current()); }

    bool klick(const QString& key) const
    {
        QWidget* seite = m_nav->current();
        QWidget* w = seite ? seite->findChild<QWidget*>(key) : nullptr;
        if (!w)
            return false;
        for (auto* liste : seite->findChildren<QScrollArea*>())
            if (liste->isAncestorOf(w))
                liste->ensureWidgetVisible(w, 0, 40);
        QCoreApplication::processEvents();
        return Fenster::klicken(w);
    }

    bool ansicht(const char* schritt) const
    {
        return QTest::qWaitFor(
            [this, schritt] {
                BefreiungAntragScreen* s = befreiung();
                return s && !s->steuerung().sendet() && s->schluessel() == QLatin1String(schritt);
            },
            test::echteGrenzeMs);
    }

    // Back on the task list, once it has loaded again and shows the status: the exemption card opens the screen.
    bool wiederOeffnen(const QString& stand) const
    {
        const bool zurueck = QTest::qWaitFor(
            [this, stand] {
                QWidget* seite = m_nav->current();
                QWidget* karte = seite ? seite->findChild<QWidget*>(QStringLiteral("befreiung-karte-knopf")) : nullptr;
                return !befreiung() && karte && karte->isVisibleTo(seite) && Fenster::texte(seite).contains(stand);
            },
            test::echteGrenzeMs);
        return zurueck && klick(QStringLiteral("befreiung-karte-knopf"));
    }

    bool sichtbar(const QString& key) const
    {
        QWidget* w = m_nav->current() ? m_nav->current()->findChild<QWidget*>(key) : nullptr;
        return w && w->isVisibleTo(m_nav->current());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void init()
    {
        test::themaSetzen(false);
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<Datumswahl>(std::make_shared<test::FakeDatumswahl>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_shared<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        Dienste::setze<ApiService>(m_api);
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, QStringLiteral("M10001")));
        BefreiungAntragScreen::eintragen();
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AufgabeArten::zuruecksetzen();
        Dienste::zuruecksetzen();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // Both versions of the demo form have the pages the task names, and the fund is a made-up one;
    // they write the member's one address, as the profile holds it, with its umlauts.
    void pdfSeitenWieImFormular_data()
    {
        QTest::addColumn<QString>("fassung");
        QTest::newRow("antrag") << QStringLiteral("antrag");
        QTest::newRow("lesefassung") << QStringLiteral("lesefassung");
    }
    void pdfSeitenWieImFormular()
    {
        QFETCH(QString, fassung);
        const BefreiungAufgabe demo;
        const Json& a = demo.aufgabe();
        const std::optional<Antwort> pdf = demo.pdf(json::ganzzahl(a, "id").value_or(-1), fassung);
        QVERIFY(pdf);
        QCOMPARE(pdf->status, 200);
        QBuffer puffer;
        puffer.setData(pdf->body);
        QVERIFY(puffer.open(QIODevice::ReadOnly));
        QPdfDocument dokument;
        dokument.load(&puffer);
        QCOMPARE(dokument.status(), QPdfDocument::Status::Ready);
        QCOMPARE(qint64(dokument.pageCount()), json::ganzzahl(a["formular"], "seiten").value_or(-1));
        QCOMPARE(json::q(a["kasse"].value("name", "")), QStringLiteral("IGK Isartal"));
        const Json& anschrift = StandinDaten::demoMitglied().anschrift;
        const QString wohnort =
            json::q(anschrift.value("plz", "")) + QLatin1Char(' ') + json::q(anschrift.value("ort", ""));
        const QString person = json::q(a["vorbelegt"]["person"].value("plz", "")) + QLatin1Char(' ')
                               + json::q(a["vorbelegt"]["person"].value("ort", ""));
        QCOMPARE(person, wohnort);
        const QString text = dokument.getAllText(0).text();
        QVERIFY2(text.contains(json::q(anschrift.value("strasse", ""))) && text.contains(wohnort), qPrintable(text));
        if (fassung == QLatin1String("lesefassung"))
            QVERIFY2(text.contains(QStringLiteral("\u00dcbersetzung")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("Muenchen")), qPrintable(text));
    }

    void kontoUndHaushaltMitDemDemoMitglied()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        m_nav->setRoot(new MeineAufgabenScreen(m_api.get(), [] {}));
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->current()->findChild<QWidget*>(QStringLiteral("befreiung-karte-knopf")), 20000);
        QVERIFY(klick(QStringLiteral("befreiung-karte-knopf")));
        QVERIFY(ansicht("b1"));
        QVERIFY(klick(QStringLiteral("befr-b1-nein")));
        QVERIFY(ansicht("f1_person"));
        QVERIFY(klick(QStringLiteral("befr-c1-ja")));
        QVERIFY(ansicht("f2_familienstand"));
        QVERIFY(klick(QStringLiteral("befr-c2-ja")));
        QVERIFY(ansicht("f3_konto"));

        // The file's account of the demo member, then another one checked by the stand-in.
        QVERIFY(sichtbar(QStringLiteral("befr-c3-konto")));
        QVERIFY(klick(QStringLiteral("befr-c3-anderes")));
        QLineEdit* iban = befreiung()->iban();
        QVERIFY(Fenster::tippen(iban, QStringLiteral("de89 3704 0044 0532 0130 00")));
        m_uhr->vorspulen(BefreiungSteuerung::ibanPauseMs);
        QTRY_VERIFY(sichtbar(QStringLiteral("befr-iban-bank")));
        QVERIFY(Fenster::texte(befreiung()->findChild<QWidget*>(QStringLiteral("befr-iban-bank")))
                    .contains(QStringLiteral("Commerzbank")));
        QVERIFY(klick(QStringLiteral("befr-inhaber-selbst")));
        QVERIFY(klick(QStringLiteral("befr-c3b-weiter")));
        QVERIFY(ansicht("f4_haushalt"));

        // Last year's household of the demo data, confirmed as it was.
        QVERIFY(sichtbar(QStringLiteral("befr-c4-vorjahr")));
        QVERIFY(Fenster::texte(befreiung()).contains(QStringLiteral("Lena Beispiel")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("befreiung-standin-c4-hell.png")));
        QVERIFY(klick(QStringLiteral("befr-c4-wie-vorjahr")));
        QVERIFY(ansicht("f5_einnahmen"));

        // The pension of the file, nothing else; the household's daughter has no income.
        QVERIFY(sichtbar(QStringLiteral("befr-einnahme-rente")));
        QVERIFY(klick(QStringLiteral("befr-andere-nein")));
        QVERIFY(klick(QStringLiteral("befr-haushalt-nein")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("befreiung-standin-c5-hell.png")));
        QVERIFY(klick(QStringLiteral("befr-c5-ja")));
        QVERIFY(ansicht("f6_unterschrift"));

        // The stand-in's form, read to its last page: as many pages as its card says.
        QVERIFY(Fenster::texte(befreiung()->findChild<QWidget*>(QStringLiteral("befr-c6-ansehen")))
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("2 Seiten")));
        QVERIFY(klick(QStringLiteral("befr-c6-ansehen")));
        PdfAnsicht* pdf = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pdf = m_nav->current()->findChild<PdfAnsicht*>(QStringLiteral("befr-lesen-antrag")))
                                     && pdf->seitenzahl() > 0,
                                 20000);
        QCOMPARE(pdf->seitenzahl(), 2);
        pdf->zuSeite(2);
        QTRY_VERIFY(m_nav->current()->findChild<QWidget*>(QStringLiteral("befr-gelesen"))->isEnabled());
        QVERIFY(klick(QStringLiteral("befr-gelesen")));
        QTRY_VERIFY(befreiung() && befreiung()->steuerung().gelesen());

        // Sign, ask for the code the demo phone gets, sign with it.
        UnterschriftFeld* pad = befreiung()->unterschrift();
        QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(20, 30));
        QTest::mouseMove(pad, QPoint(120, 60));
        QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(120, 60));
        QString code;
        connect(m_server.get(), &StandinServer::meldung, this, [&code](const QString& text) {
            static const QRegularExpression muster(QStringLiteral("Code lautet (\\d+)"));
            if (const QRegularExpressionMatch m = muster.match(text); m.hasMatch())
                code = m.captured(1);
        });
        QVERIFY(klick(QStringLiteral("befr-code-anfordern")));
        QTRY_VERIFY(!code.isEmpty());
        QTRY_VERIFY(befreiung()->steuerung().gesendetAn());
        QVERIFY(Fenster::tippen(befreiung()->smsCode(), code));
        QVERIFY(klick(QStringLiteral("befr-unterschreiben")));
        QVERIFY(ansicht("c7"));

        // The association prints; the list shows the printed form next time.
        QVERIFY(klick(QStringLiteral("befr-c7-weiter")));
        QVERIFY(ansicht("d1_druck_wahl"));
        QVERIFY(klick(QStringLiteral("befr-d1-ja")));
        QVERIFY(ansicht("d2_druck_wartet"));
        QVERIFY(klick(QStringLiteral("befr-schliessen")));
        QVERIFY(wiederOeffnen(QStringLiteral("Ihr Formular wurde gedruckt")));
        QVERIFY(ansicht("d3_gedruckt"));

        // The appointment: the demo's 11:00 has just been taken, 9:30 is booked.
        QVERIFY(klick(QStringLiteral("befr-d3-ja")));
        QVERIFY(ansicht("d4_termin"));
        QTRY_VERIFY_WITH_TIMEOUT(sichtbar(QStringLiteral("befr-zeit-11:00")), 20000);
        QVERIFY(sichtbar(QStringLiteral("befr-tag-2026-03-03")));
        QVERIFY(klick(QStringLiteral("befr-zeit-11:00")));
        QVERIFY(klick(QStringLiteral("befr-d4-bestaetigen")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !sichtbar(QStringLiteral("befr-zeit-11:00")) && sichtbar(QStringLiteral("befr-zeit-9:30")), 20000);
        QVERIFY(klick(QStringLiteral("befr-zeit-9:30")));
        QVERIFY(klick(QStringLiteral("befr-d4-bestaetigen")));
        QTRY_VERIFY_WITH_TIMEOUT(sichtbar(QStringLiteral("befr-d4-gebucht")), 20000);
        QVERIFY(
            Fenster::texte(befreiung()).join(QLatin1Char('|')).contains(QStringLiteral("Dienstag, 03.03. um 9:30")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("befreiung-standin-d4-hell.png")));
        QVERIFY(klick(QStringLiteral("befr-schliessen")));

        // Handed over at the appointment: by post, at the post office, registered.
        QVERIFY(wiederOeffnen(QStringLiteral("Bei IGK abgeben")));
        QVERIFY(ansicht("e1_weg"));
        QVERIFY(klick(QStringLiteral("befr-e1-post")));
        QVERIFY(klick(QStringLiteral("befr-e1-weiter")));
        QVERIFY(ansicht("po6_umschlag"));
        QVERIFY(klick(QStringLiteral("befr-umschlag-filiale")));
        QVERIFY(ansicht("po6a_filiale"));
        QTRY_VERIFY_WITH_TIMEOUT(sichtbar(QStringLiteral("befr-filiale-11")), 20000);
        QVERIFY(!sichtbar(QStringLiteral("befr-filiale-12")));
        QVERIFY(klick(QStringLiteral("befr-filiale-13")));
        QVERIFY(klick(QStringLiteral("befr-in-filiale")));
        QVERIFY(ansicht("po6a_umschlag"));
        QVERIFY(klick(QStringLiteral("befr-po6a-umschlag")));
        QVERIFY(ansicht("po7_vorne"));
        QVERIFY(sichtbar(QStringLiteral("befr-e3-preise")));
        QVERIFY(klick(QStringLiteral("befr-e3-weiter")));
        QVERIFY(ansicht("po9_eingelegt"));
        QVERIFY(klick(QStringLiteral("befr-po9")));
        QVERIFY(ansicht("po10_zugeklebt"));
        QVERIFY(sichtbar(QStringLiteral("befr-schalter-satz")));
        QVERIFY(klick(QStringLiteral("befr-po10")));
        QVERIFY(ansicht("po12_versandart"));
        QVERIFY(klick(QStringLiteral("befr-einschreiben")));
        QVERIFY(ansicht("po13_abgegeben"));
        QVERIFY(Fenster::tippen(befreiung()->sendungsnummer(), QStringLiteral(" RR123456789DE ")));
        QVERIFY(klick(QStringLiteral("befr-po13")));
        QVERIFY(ansicht("fertig"));
    }
};

QTEST_MAIN(TestBefreiungStandin)
#include "test_befreiung_standin.moc"
