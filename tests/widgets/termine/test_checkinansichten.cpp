#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "CheckinSkript.h"
#include "TestVertrauen.h"
#include "Tastaturweg.h"
#include "l10n/AppLocalizations.h"
#include "services/termine/CheckinBereichSteuerung.h"
#include "services/termine/CheckinCodeSteuerung.h"
#include "services/termine/CheckinSteuerung.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/Kalendertage.h"
#include "services/termine/TerminTeile.h"
#include "widgets/Tastflaeche.h"
#include "widgets/termine/CheckinCodeSeite.h"
#include "widgets/termine/CheckinKomplettSeite.h"
#include "widgets/termine/CheckinQr.h"
#include "widgets/termine/CheckinStartBereich.h"
#include "widgets/termine/CheckinVerlauf.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <zbar.h>

using namespace norvana;
using namespace norvana::test;

namespace {

const QDateTime kJetztCheckinansichten(QDate(2026, 3, 2), QTime(10, 0));

const AppLocalizations& texteCheckinansichten()
{
    return AppLocalizations::get();
}

// Reads the payload of the one QR code in a picture (with a white border around it).
QString qrLesen(const QImage& bild)
{
    QImage rand(bild.width() + 40, bild.height() + 40, QImage::Format_Grayscale8);
    rand.fill(Qt::white);
    {
        QPainter p(&rand);
        p.drawImage(20, 20, bild);
    }
    QByteArray pixel;
    for (int y = 0; y < rand.height(); ++y)
        pixel.append(reinterpret_cast<const char*>(rand.constScanLine(y)), rand.width());
    zbar::ImageScanner leser;
    leser.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image z(rand.width(), rand.height(), "Y800", pixel.constData(), pixel.size());
    if (leser.scan(z) <= 0)
        return {};
    return QString::fromStdString(z.symbol_begin()->get_data());
}

CheckinStand standCheckinansichten(const QString& phase)
{
    CheckinStand s;
    s.phase = phase;
    return s;
}

CheckinBegleiter begleiter(const QString& name, std::optional<QString> funktion = QStringLiteral("Vorstand"))
{
    return CheckinBegleiter{name, std::move(funktion)};
}

Termin terminCheckinansichten()
{
    Termin t;
    t.id = 42;
    t.title = QStringLiteral("Jobcenter Mitte");
    t.terminDate = QDateTime(QDate(2026, 3, 2), QTime(10, 30));
    return t;
}

QString labelText(const QWidget* w, const QString& name)
{
    auto* l = w->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestCheckinAnsichten : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;
    std::unique_ptr<CheckinSkript> m_skript;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    CheckinStartBereich* m_bereich = nullptr;

    bool ruhe()
    {
        return stillAbwarten(
            [&] { return (!m_bereich || m_bereich->zustand()->laufend() == 0) && m_u->server().ruhig(); });
    }
    // The area on the first page of a window with a navigator; its first load has run.
    void fensterBauen(int breite = 480)
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(breite, 900);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(breite, 900);
        auto* wurzel = new QWidget;
        auto* spalte = new QVBoxLayout(wurzel);
        spalte->setContentsMargins(16, 0, 16, 0);
        m_bereich =
            new CheckinStartBereich(QStringLiteral("Anna Muster"), QStringLiteral("M10001"), wurzel, m_dienst.get());
        spalte->addWidget(m_bereich);
        spalte->addStretch(1);
        m_nav->setRoot(wurzel);
        m_fenster->show();
        QVERIFY(ruhe());
    }
    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_nav->findChild<T*>(name);
    }
    void klicken(const QString& name)
    {
        auto* w = finde<QAbstractButton>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY(w->isVisible() && w->isEnabled());
        QTest::mouseClick(w, Qt::LeftButton);
        QVERIFY(ruhe());
    }
    void bilder(QWidget* w, const QString& name)
    {
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(bildSpeichern(w, name + (dunkel ? QStringLiteral("-dunkel.png") : QStringLiteral("-hell.png"))));
            QVERIFY(test::allesBenannt(w));
        }
        themaSetzen(false);
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(vertraueTestAutoritaet());
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
        m_skript = std::make_unique<CheckinSkript>(m_u->server());
    }
    void cleanup()
    {
        m_fenster.reset();
        m_bereich = nullptr;
        if (m_skript)
            QVERIFY(ruhe());
        m_skript.reset();
        m_dienst.reset();
        m_u.reset();
        themaSetzen(false);
    }

    void symbole()
    {
        for (const char* name : {"card_membership", "qr_code", "stop_circle", "timer", "check", "remove", "more_horiz",
                                 "verified_user", "timer_off", "how_to_reg", "close"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    void leerOhneOffenenCheckin()
    {
        m_skript->termine = {CheckinSkript::termin(41, std::nullopt, QStringLiteral("fertig"), kJetztCheckinansichten)};
        fensterBauen();
        auto* leer = finde(QStringLiteral("checkin-start-leer"));
        QVERIFY(leer && leer->isVisible());
        QCOMPARE(leer->size(), QSize(0, 0));
        QCOMPARE(m_bereich->height(), 0);
        QVERIFY(!finde(QStringLiteral("checkin-karte-41-null")));
    }

    void zweiKartenFuerEinenTag()
    {
        m_skript->termine = {
            CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetztCheckinansichten.addSecs(1800)),
            CheckinSkript::termin(42, 1007, QStringLiteral("bereit"), kJetztCheckinansichten.addSecs(1800))};
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        m_skript->staende[QStringLiteral("42-1007")] = CheckinSkript::stand(QStringLiteral("bereit"));
        fensterBauen(600);
        auto* eigen = finde<CheckinStartKarte>(QStringLiteral("checkin-karte-42-null"));
        auto* betreut = finde<CheckinStartKarte>(QStringLiteral("checkin-karte-42-1007"));
        QVERIFY(eigen && betreut);
        QVERIFY(eigen->y() < betreut->y());
        QCOMPARE(eigen->y(), 22);
        QCOMPARE(labelText(eigen, QStringLiteral("checkin-nummer")), QStringLiteral("M10001"));
        QCOMPARE(labelText(eigen, QStringLiteral("checkin-name")), QStringLiteral("Anna Muster"));
        QCOMPARE(labelText(betreut, QStringLiteral("checkin-nummer")), QStringLiteral("M20002"));
        QCOMPARE(labelText(betreut, QStringLiteral("checkin-name")), QStringLiteral("Lena Berg"));
        QCOMPARE(labelText(eigen, QStringLiteral("checkin-pille")), texteCheckinansichten().checkinPilleBereit());
        QCOMPARE(labelText(eigen, QStringLiteral("checkin-wann")),
                 texteCheckinansichten().today() + QStringLiteral(" 10:30 · ")
                     + *bisZumTermin(texteCheckinansichten(), eigen->steuerung()->termin(), kJetztCheckinansichten));
        // At least 520 px wide: the big QR box, the QR 14 px smaller.
        QVERIFY(eigen->width() >= 520);
        QCOMPARE(eigen->findChild<Tastflaeche*>(QStringLiteral("checkin-karte-qr"))->size(), QSize(136, 136));
        auto* qr = eigen->findChild<CheckinQr*>(QStringLiteral("checkin-qr"));
        QVERIFY(qr->isVisible());
        QCOMPARE(qr->seite(), 122);
        QCOMPARE(qrLesen(qr->grab().toImage()), eigen->steuerung()->code()->qr);
        bilder(m_nav, QStringLiteral("checkin-start-zwei"));
        m_fenster->resize(400, 900);
        m_nav->resize(400, 900);
        QVERIFY(bisWahr([&] {
            return eigen->findChild<Tastflaeche*>(QStringLiteral("checkin-karte-qr"))->size() == QSize(104, 104);
        }));
        QCOMPARE(eigen->findChild<Tastflaeche*>(QStringLiteral("checkin-karte-qr"))->size(), QSize(104, 104));
    }

    void einCheckinVonAnfangBisEnde()
    {
        const QString k = QStringLiteral("42-null");
        m_skript->termine = {
            CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetztCheckinansichten.addSecs(1800))};
        m_skript->staende[k] = CheckinSkript::stand(QStringLiteral("bereit"));
        fensterBauen();
        auto* karte = finde<CheckinStartKarte>(QStringLiteral("checkin-karte-") + k);
        QVERIFY(karte);
        QCOMPARE(finde<Knopf>(QStringLiteral("checkin-knopf"))->text(), texteCheckinansichten().checkinKnopf());
        bilder(m_nav, QStringLiteral("checkin-karte-bereit"));

        // The button opens the code page with the code the card holds: 90 s from 10:00:00.
        klicken(QStringLiteral("checkin-knopf"));
        auto* seite = qobject_cast<CheckinCodeSeite*>(m_nav->current());
        QVERIFY(seite);
        QCOMPARE(labelText(seite, QStringLiteral("checkin-code-titel")), texteCheckinansichten().checkinKnopf());
        const CheckinCode code = *karte->steuerung()->code();
        QCOMPARE(labelText(seite, QStringLiteral("checkin-ziffern")), code.ziffernGruppiert());
        QCOMPARE(labelText(seite, QStringLiteral("checkin-gueltig")),
                 texteCheckinansichten().checkinGueltigNoch(QStringLiteral("1:30")));
        QCOMPARE(seite->findChild<Fortschrittsbalken*>(QStringLiteral("checkin-balken"))->wert(),
                 std::optional<double>(1.0));
        QCOMPARE(qrLesen(seite->findChild<CheckinQr*>(QStringLiteral("checkin-qr"))->grab().toImage()), code.qr);
        QCOMPARE(m_skript->anzahl(QStringLiteral("code checkin ") + k), 1);
        bilder(seite, QStringLiteral("checkin-code-seite"));

        // No new code comes at 10:01:30: the placeholder until one does.
        m_skript->codeStatus[k] = 500;
        m_u->uhr().vorspulen(89000);
        QVERIFY(ruhe());
        QCOMPARE(labelText(seite, QStringLiteral("checkin-gueltig")),
                 texteCheckinansichten().checkinGueltigNoch(QStringLiteral("0:01")));
        m_u->uhr().vorspulen(1000);
        QCOMPARE(labelText(seite, QStringLiteral("checkin-ziffern")), QStringLiteral("––– –––"));
        QCOMPARE(labelText(seite, QStringLiteral("checkin-gueltig")), texteCheckinansichten().checkinCodeLaedt());
        QVERIFY(!seite->findChild<CheckinQr*>(QStringLiteral("checkin-qr"))->isVisible());
        QVERIFY(seite->findChild<QWidget*>(QStringLiteral("checkin-code-laedt"))->isVisible());
        QVERIFY(bisWahr([&] { return m_skript->anzahl(QStringLiteral("code checkin ") + k) == 2; }));
        QVERIFY(ruhe());
        // The page reads the state itself; the area leaves it alone meanwhile.
        QVERIFY(m_skript->anzahl(QStringLiteral("lesen ") + k) >= 29);

        // The companion scans: the next read turns the page into the confirmation.
        m_skript->codeStatus.clear();
        m_skript->staende[k] = CheckinSkript::stand(QStringLiteral("laeuft"), kJetztCheckinansichten.addSecs(95),
                                                    QStringLiteral("Sandra Keller"));
        m_u->uhr().vorspulen(CheckinCodeSteuerung::lesenPeriodeMs);
        QVERIFY(bisWahr([&] { return m_nav->current()->objectName() == QStringLiteral("checkin-gruen-checkin"); }));
        QVERIFY(ruhe());
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(labelText(m_nav->current(), QStringLiteral("checkin-gruen-titel")),
                 texteCheckinansichten().checkinKomplett());
        QCOMPARE(labelText(m_nav->current(), QStringLiteral("checkin-gruen-untertitel")),
                 texteCheckinansichten().checkinIstBeiIhnen(QStringLiteral("Sandra Keller")));
        bilder(m_nav->current(), QStringLiteral("checkin-gruen-checkin"));
        klicken(QStringLiteral("checkin-gruen-zu"));
        QCOMPARE(m_nav->depth(), 1);

        // The card runs now and fetches a check-out code, 10 s after the failed request.
        m_u->uhr().vorspulen(CheckinBereichSteuerung::codePeriodeMs * 2);
        QVERIFY(ruhe());
        QCOMPARE(m_skript->anzahl(QStringLiteral("code checkout ") + k), 1);
        QCOMPARE(labelText(karte, QStringLiteral("checkin-pille")), texteCheckinansichten().checkinPilleLaeuft());
        QCOMPARE(labelText(karte, QStringLiteral("checkin-laeuft-seit")),
                 texteCheckinansichten().checkinLaeuftSeit(QStringLiteral("10:01")));
        QCOMPARE(labelText(karte, QStringLiteral("checkin-begleitung")),
                 texteCheckinansichten().checkinBegleitung(QStringLiteral("Sandra Keller · Vorstand")));
        auto* knopf = finde<Knopf>(QStringLiteral("checkin-knopf"));
        QCOMPARE(knopf->text(), texteCheckinansichten().checkinBeenden());
        QCOMPARE(knopf->ton(), Knopf::Ton::fehler);
        QVERIFY(karte->findChild<CheckinQr*>(QStringLiteral("checkin-qr"))->isVisible());
        bilder(m_nav, QStringLiteral("checkin-karte-laeuft"));

        // The QR box opens the check-out page; its close button closes it.
        klicken(QStringLiteral("checkin-karte-qr"));
        seite = qobject_cast<CheckinCodeSeite*>(m_nav->current());
        QVERIFY(seite);
        QCOMPARE(labelText(seite, QStringLiteral("checkin-code-titel")), texteCheckinansichten().checkoutTitel());
        klicken(QStringLiteral("checkin-code-zu"));
        QCOMPARE(m_nav->depth(), 1);

        // Closed without check-out: the open page closes itself, the card goes.
        klicken(QStringLiteral("checkin-knopf"));
        QCOMPARE(m_nav->depth(), 2);
        m_skript->staende[k] = CheckinSkript::stand(QStringLiteral("auto_geschlossen"));
        m_u->uhr().vorspulen(CheckinCodeSteuerung::lesenPeriodeMs);
        QVERIFY(bisWahr([&] { return m_nav->depth() == 1; }));
        QVERIFY(ruhe());
        QVERIFY(bisWahr([&] { return !finde(QStringLiteral("checkin-karte-") + k); }));
        QVERIFY(finde(QStringLiteral("checkin-start-leer"))->isVisible());
    }

    void vonBereitZuFertigAufDerSeite()
    {
        const QString k = QStringLiteral("42-null");
        m_skript->termine = {
            CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetztCheckinansichten.addSecs(1800))};
        m_skript->staende[k] = CheckinSkript::stand(QStringLiteral("bereit"));
        fensterBauen();
        klicken(QStringLiteral("checkin-knopf"));
        Json fertig =
            CheckinSkript::stand(QStringLiteral("fertig"), kJetztCheckinansichten, QStringLiteral("Sandra Keller"));
        fertig["checkout_am"] = "2026-03-02 11:05:00";
        m_skript->staende[k] = fertig;
        m_u->uhr().vorspulen(CheckinCodeSteuerung::lesenPeriodeMs);
        QVERIFY(bisWahr([&] { return m_nav->current()->objectName() == QStringLiteral("checkin-gruen-checkout"); }));
        QVERIFY(ruhe());
        QWidget* gruen = m_nav->current();
        QCOMPARE(gruen->objectName(), QStringLiteral("checkin-gruen-checkout"));
        QCOMPARE(labelText(gruen, QStringLiteral("checkin-gruen-titel")), texteCheckinansichten().checkoutKomplett());
        QCOMPARE(labelText(gruen, QStringLiteral("checkin-gruen-untertitel")),
                 texteCheckinansichten().checkoutAbgeschlossen());
        QCOMPARE(labelText(gruen, QStringLiteral("checkin-gruen-zeile-2")),
                 QStringLiteral("10:00 – 11:05 · ") + texteCheckinansichten().checkinDauerStunden(1, 5));
        bilder(gruen, QStringLiteral("checkin-gruen-checkout"));
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QCOMPARE(gruen->grab().toImage().pixelColor(2, 2).rgb(), CheckinKomplettSeite::seitenFarbe);
        }
    }

    // The companion's pages open by themselves; the keys alone leave them: Escape, or
    // Tab or Shift+Tab to the close button and Enter or Space there.
    void tastaturVerlaesstDieSeiten_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("escape") << "escape";
        QTest::newRow("tab enter") << "tab";
        QTest::newRow("shift-tab space") << "backtab";
    }
    void tastaturVerlaesstDieSeiten()
    {
        QFETCH(QString, weg);
        const QString k = QStringLiteral("42-null");
        m_skript->termine = {
            CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetztCheckinansichten.addSecs(1800))};
        m_skript->staende[k] = CheckinSkript::stand(QStringLiteral("bereit"));
        fensterBauen();
        m_fenster->activateWindow();
        auto verlassen = [&](const QString& zu) {
            if (weg == QLatin1String("escape")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                return;
            }
            const bool vor = weg == QLatin1String("tab");
            for (int i = 0; i < 30 && QApplication::focusWidget()->objectName() != zu; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, vor ? Qt::NoModifier : Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), zu);
            QTest::keyClick(QApplication::focusWidget(), vor ? Qt::Key_Return : Qt::Key_Space);
        };

        // The check-in page, opened by the card's button.
        klicken(QStringLiteral("checkin-knopf"));
        auto* seite = qobject_cast<CheckinCodeSeite*>(m_nav->current());
        QVERIFY(seite);
        QVERIFY(m_nav->isAncestorOf(QApplication::focusWidget()));
        if (weg == QLatin1String("tab"))
            QVERIFY(test::perTastaturBedienbar(m_nav->current()));
        verlassen(QStringLiteral("checkin-code-zu"));
        QVERIFY(ruhe());
        QCOMPARE(m_nav->depth(), 1);

        // The confirmation the companion's scan opens over the start page.
        klicken(QStringLiteral("checkin-knopf"));
        m_skript->staende[k] = CheckinSkript::stand(QStringLiteral("laeuft"), kJetztCheckinansichten.addSecs(95),
                                                    QStringLiteral("Sandra Keller"));
        m_u->uhr().vorspulen(CheckinCodeSteuerung::lesenPeriodeMs);
        QVERIFY(bisWahr([&] { return m_nav->current()->objectName() == QStringLiteral("checkin-gruen-checkin"); }));
        QVERIFY(ruhe());
        QVERIFY(m_nav->isAncestorOf(QApplication::focusWidget()));
        verlassen(QStringLiteral("checkin-gruen-zu"));
        QVERIFY(ruhe());
        QCOMPARE(m_nav->depth(), 1);
    }

    // The member card's QR code, a stop of its own, shows the ring when Tab reaches it.
    void qrKarteZeigtDenRing()
    {
        const QString k = QStringLiteral("42-null");
        m_skript->termine = {
            CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetztCheckinansichten.addSecs(1800))};
        m_skript->staende[k] = CheckinSkript::stand(QStringLiteral("bereit"));
        fensterBauen();
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        Fokusring::setzePerTastatur(true);
        QVERIFY(test::tabBis(m_fenster.get(), QStringLiteral("checkin-karte-qr")));
        const QStringList ring = test::ringFehler(QApplication::focusWidget());
        QVERIFY2(ring.isEmpty(), qPrintable(ring.join(u'\n')));
        QVERIFY(ruhe());
    }

    void qrSeite_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("seite");
        QTest::newRow("300 x 744") << 300 << 744 << 228;
        QTest::newRow("eng") << 150 << 300 << 140;
        QTest::newRow("niedrig") << 428 << 400 << 180;
        QTest::newRow("weit") << 1200 << 1400 << 320;
    }
    void qrSeite()
    {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(int, seite);
        QCOMPARE(CheckinCodeSeite::qrSeite(breite, hoehe), seite);
    }

    void countdown_data()
    {
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("gueltig");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("anteil");
        QTest::newRow("voll") << 90 << 90 << "1:30" << 1.0;
        QTest::newRow("4:07") << 247 << 300 << "4:07" << 247.0 / 300;
        QTest::newRow("leer") << 0 << 90 << "0:00" << 0.0;
        QTest::newRow("Gueltigkeit 0") << 5 << 0 << "0:05" << 1.0;
    }
    void countdown()
    {
        QFETCH(int, rest);
        QFETCH(int, gueltig);
        QFETCH(QString, text);
        QFETCH(double, anteil);
        QCOMPARE(CheckinCodeSeite::countdownText(rest), text);
        QCOMPARE(CheckinCodeSeite::fortschritt(rest, gueltig), anteil);
    }

    void codeDerAnderenArtNie()
    {
        CheckinSteuerung s(nullptr, terminCheckinansichten(), standCheckinansichten(QStringLiteral("laeuft")), {});
        // A page opened in laeuft wants a check-out code; the controller holds none.
        QVERIFY(!s.gueltigerCode(kJetztCheckinansichten, QStringLiteral("checkout")));
        Navigator nav;
        nav.resize(420, 800);
        nav.setRoot(new QWidget);
        auto* seite = new CheckinCodeSeite(&s);
        nav.push(seite, Route::vollbildDialog());
        QCOMPARE(seite->zustand()->art(), QStringLiteral("checkout"));
        QCOMPARE(labelText(seite, QStringLiteral("checkin-ziffern")), QStringLiteral("––– –––"));
        QCOMPARE(labelText(seite, QStringLiteral("checkin-gueltig")), texteCheckinansichten().checkinCodeLaedt());
    }

    void dauerText_data()
    {
        QTest::addColumn<int>("minuten");
        QTest::addColumn<QString>("text");
        QTest::newRow("59") << 59 << texteCheckinansichten().checkinDauerMinuten(59);
        QTest::newRow("60") << 60 << texteCheckinansichten().checkinDauerStunden(1, 0);
        QTest::newRow("125") << 125 << texteCheckinansichten().checkinDauerStunden(2, 5);
    }
    void dauerText()
    {
        QFETCH(int, minuten);
        QFETCH(QString, text);
        QCOMPARE(checkinDauerText(texteCheckinansichten(), minuten), text);
    }

    void initialen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initialen");
        QTest::newRow("drei Woerter") << "  anna   maria    schmidt  "
                                      << "AS";
        QTest::newRow("ein Wort") << "sandra"
                                  << "S";
        QTest::newRow("nur Leerzeichen") << "   "
                                         << "?";
        QTest::newRow("leer") << ""
                              << "?";
        QTest::newRow("Graphem") << QStringLiteral("e\u0301mile zola") << QStringLiteral("E\u0301Z");
        QTest::newRow("zehntausend Zeichen")
            << QStringLiteral("z") + QString(10000, QChar(0x0308)) + QStringLiteral(" a")
            << QStringLiteral("Z\u0308\u0308A");
        QTest::newRow("nur ein Richtungszeichen") << QStringLiteral("\u202E") << "?";
    }
    void initialen()
    {
        QFETCH(QString, name);
        QFETCH(QString, initialen);
        QCOMPARE(CheckinVerlauf::_initialen(name), initialen);
    }

    void zeitAm()
    {
        const QDateTime beginn = terminCheckinansichten().terminDate;
        QCOMPARE(CheckinVerlauf::_zeitAm(texteCheckinansichten(), QDateTime(beginn.date(), QTime(9, 55)), beginn),
                 QStringLiteral("09:55"));
        const QDateTime morgen(beginn.date().addDays(1), QTime(0, 10));
        QCOMPARE(CheckinVerlauf::_zeitAm(texteCheckinansichten(), morgen, beginn),
                 datumNachSkelett(morgen.date(), texteCheckinansichten().localeName(), u"Md")
                     + QStringLiteral(" 00:10"));
    }

    void verlaufZweiterSchritt_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("checkout");
        QTest::addColumn<int>("dauer");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<bool>("gedimmt");
        QTest::addColumn<bool>("dauerBox");
        QTest::newRow("fertig") << "fertig" << true << -1
                                << texteCheckinansichten().checkoutZeit(QStringLiteral("11:05")) << false << true;
        QTest::newRow("fertig ohne Check-out")
            << "fertig" << false << -1 << texteCheckinansichten().checkoutOffen() << true << false;
        QTest::newRow("fertig ohne Check-out mit Dauer")
            << "fertig" << false << 50 << texteCheckinansichten().checkoutOffen() << true << true;
        QTest::newRow("laeuft") << "laeuft" << false << -1 << texteCheckinansichten().checkoutOffen() << true << false;
        QTest::newRow("auto_geschlossen")
            << "auto_geschlossen" << false << -1 << texteCheckinansichten().checkinAutoGeschlossen() << true << false;
    }
    void verlaufZweiterSchritt()
    {
        QFETCH(QString, phase);
        QFETCH(bool, checkout);
        QFETCH(int, dauer);
        QFETCH(QString, titel);
        QFETCH(bool, gedimmt);
        QFETCH(bool, dauerBox);
        CheckinStand s = standCheckinansichten(phase);
        s.checkinAm = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        if (checkout)
            s.checkoutAm = QDateTime(QDate(2026, 3, 2), QTime(11, 5));
        if (dauer >= 0)
            s.dauerMinuten = dauer;
        s.begleiter = begleiter(QStringLiteral("Sandra Keller"));
        const QList<CheckinVerlauf::Schritt> schritte =
            CheckinVerlauf::schritte(texteCheckinansichten(), terminCheckinansichten(), s);
        QCOMPARE(schritte.size(), 2);
        QCOMPARE(schritte[0].titel, texteCheckinansichten().checkinZeit(QStringLiteral("10:00")));
        QCOMPARE(schritte[0].untertitel,
                 std::optional<QString>(texteCheckinansichten().checkinBestaetigtVon(QStringLiteral("Sandra Keller"))));
        QVERIFY(schritte[0].verbindung);
        QCOMPARE(schritte[1].titel, titel);
        QCOMPARE(schritte[1].gedimmt, gedimmt);
        CheckinVerlauf verlauf(terminCheckinansichten(), s);
        QCOMPARE(verlauf.objectName(), QStringLiteral("checkin-verlauf-42"));
        QCOMPARE(bool(verlauf.findChild<QWidget*>(QStringLiteral("checkin-dauer"))), dauerBox);
        QCOMPARE(bool(verlauf.findChild<QWidget*>(QStringLiteral("checkin-auto-geschlossen"))),
                 phase == QLatin1String("auto_geschlossen"));
        QCOMPARE(labelText(&verlauf, QStringLiteral("checkin-verlauf-initialen")), QStringLiteral("SK"));
        QCOMPARE(labelText(&verlauf, QStringLiteral("checkin-verlauf-funktion")),
                 QStringLiteral("Vorstand · NORVANA e.V."));
        if (QTest::currentDataTag() == QByteArray("fertig")) {
            verlauf.resize(420, verlauf.sizeHint().height());
            QCOMPARE(labelText(&verlauf, QStringLiteral("checkin-dauer-text")),
                     texteCheckinansichten().checkinDauerStunden(1, 5));
            bilder(&verlauf, QStringLiteral("checkin-verlauf"));
        }
    }

    void zeile_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("mitZeit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        const QString name = QStringLiteral("Sandra Keller");
        QTest::newRow("fertig") << "fertig" << true
                                << texteCheckinansichten().checkinBegleitetVonName(name) + QStringLiteral(" · ")
                                       + texteCheckinansichten().checkinDauerStunden(1, 5)
                                << "verified_user";
        QTest::newRow("auto_geschlossen")
            << "auto_geschlossen" << true
            << texteCheckinansichten().checkinBegleitetVonName(name) + QStringLiteral(" · ")
                   + texteCheckinansichten().checkinAutoGeschlossen()
            << "timer_off";
        QTest::newRow("laeuft") << "laeuft" << true
                                << texteCheckinansichten().checkinLaeuftSeit(QStringLiteral("10:00")) << "how_to_reg";
        QTest::newRow("bereit ohne Zeit") << "bereit" << false << QString() << "how_to_reg";
    }
    void zeile()
    {
        QFETCH(QString, phase);
        QFETCH(bool, mitZeit);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        CheckinStand s = standCheckinansichten(phase);
        if (mitZeit) {
            s.checkinAm = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
            s.checkoutAm = QDateTime(QDate(2026, 3, 2), QTime(11, 5));
        }
        s.begleiter = begleiter(QStringLiteral("Sandra Keller"));
        QCOMPARE(CheckinZeile::text(texteCheckinansichten(), s), text);
        QCOMPARE(CheckinZeile::icon(s), icon);
        CheckinZeile zeile(s);
        QCOMPARE(zeile.objectName(), QStringLiteral("checkin-zeile"));
        if (text.isEmpty()) {
            QCOMPARE(zeile.size(), QSize(0, 0));
        } else {
            QCOMPARE(labelText(&zeile, QStringLiteral("checkin-zeile-text")), text);
            if (phase == QLatin1String("fertig")) {
                zeile.resize(380, zeile.sizeHint().height());
                bilder(&zeile, QStringLiteral("checkin-zeile"));
            }
        }
    }

    void komplettZeilen()
    {
        CheckinStand s = standCheckinansichten(QStringLiteral("laeuft"));
        s.checkinAm = QDateTime(QDate(2026, 3, 2), QTime(10, 2));
        s.begleiter = begleiter(QStringLiteral("Sandra Keller"));
        QCOMPARE(CheckinKomplettSeite::zeilen(texteCheckinansichten(), QStringLiteral("checkin"),
                                              terminCheckinansichten(), s),
                 (QStringList{
                     QStringLiteral("Jobcenter Mitte · 10:30"),
                     texteCheckinansichten().checkinBeginn(QStringLiteral("10:02")) + QStringLiteral(" · ")
                         + texteCheckinansichten().checkinBestaetigtVon(QStringLiteral("Sandra Keller, Vorstand"))}));
        s.phase = QStringLiteral("fertig");
        s.begleiterEnde = begleiter(QStringLiteral("Ali Demir"), std::nullopt);
        QCOMPARE(CheckinKomplettSeite::zeilen(texteCheckinansichten(), QStringLiteral("checkout"),
                                              terminCheckinansichten(), s),
                 QStringList{QStringLiteral("Jobcenter Mitte · ")
                             + texteCheckinansichten().checkinMit(QStringLiteral("Ali Demir"))});
        QCOMPARE(CheckinKomplettSeite::untertitel(texteCheckinansichten(), QStringLiteral("checkin"),
                                                  standCheckinansichten(QStringLiteral("laeuft"))),
                 QString());
    }

    void qrLiestSichZurueck_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("seite");
        QTest::newRow("kurz") << "NORVANA-CI:abc123" << 104;
        QTest::newRow("lang") << "NORVANA-CI:9f8e7d6c5b4a39281706f5e4d3c2b1a0-42-1007-checkout" << 228;
        QTest::newRow("Zeichen") << "NORVANA-CI:a+b/c=d?e&f%20g" << 160;
    }
    void qrLiestSichZurueck()
    {
        QFETCH(QString, payload);
        QFETCH(int, seite);
        CheckinQr qr(payload, seite);
        QCOMPARE(qr.size(), QSize(seite, seite));
        const QImage bild = qr.grab().toImage();
        QCOMPARE(bild.pixelColor(0, 0).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(qrLesen(bild), payload);
    }
};

QTEST_MAIN(TestCheckinAnsichten)
#include "test_checkinansichten.moc"
