#include "Abwarten.h"
#include "AppTexte.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "FakeZwischenablage.h"
#include "l10n/AppLocalizations.h"
#include "services/platform/Plattform.h"
#include "toolkit/Chip.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "services/account/BeitragText.h"
#include "utils/Zahlcode.h"
#include "widgets/beitrag/BeitragBlatt.h"
#include "widgets/beitrag/BeitragKarte.h"
#include "widgets/beitrag/ZahlcodeKarte.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <zbar.h>

using namespace norvana;
using namespace norvana::test;

namespace {

BeitragStand offenerStand()
{
    BeitragStand s;
    s.offenBetrag = 1234.5;
    s.offenMonate = {{2025, 3}, {2025, 4}, {2025, 5}};
    s.bezahltBis = BeitragMonat{2025, 2};
    s.zahlung = BeitragZahlung{QStringLiteral("Verein"), QStringLiteral("DE12 3456 7890 1234 5678 90"),
                               QStringLiteral("ABCDEFGH123"), QStringLiteral("Beitrag M12345")};
    s.erinnerungen = {{QDateTime(QDate(2025, 3, 1), QTime(9, 0)), 7, {QStringLiteral("sms")}}};
    return s;
}

// Reads the payload of the one QR code in a picture.
QString qrLesen(const QImage& bild)
{
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixel;
    for (int y = 0; y < grau.height(); ++y)
        pixel.append(reinterpret_cast<const char*>(grau.constScanLine(y)), grau.width());
    zbar::ImageScanner leser;
    leser.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image z(grau.width(), grau.height(), "Y800", pixel.constData(), pixel.size());
    if (leser.scan(z) <= 0)
        return {};
    return QString::fromUtf8(z.symbol_begin()->get_data().c_str());
}

// Lets the test choose when a save ends.
class Schranke : public QObject
{
    Q_OBJECT
signals:
    void auf();
};

} // namespace

class TestBeitragBlatt : public QObject
{
    Q_OBJECT
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_wurzel = nullptr;
    std::shared_ptr<FakeZwischenablage> m_ablage;

    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_nav->findChild<T*>(name);
    }
    QString text(const QString& name) const
    {
        auto* l = finde<QLabel>(name);
        return l ? l->text() : QStringLiteral("-");
    }

private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    void init()
    {
        m_ablage = std::make_shared<FakeZwischenablage>();
        Plattform::setze<Zwischenablage>(m_ablage);
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 900);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(480, 900);
        m_wurzel = new QWidget;
        m_nav->setRoot(m_wurzel);
        m_fenster->show();
    }
    void cleanup()
    {
        m_fenster.reset();
        themaSetzen(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void karte_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<bool>("monate");
        QTest::addColumn<bool>("sichtbar");
        QTest::newRow("open") << 25.0 << true << true;
        QTest::newRow("0.004") << 0.004 << true << false;
        QTest::newRow("no months") << 25.0 << false << false;
    }
    void karte()
    {
        QFETCH(double, betrag);
        QFETCH(bool, monate);
        QFETCH(bool, sichtbar);
        BeitragStand s = offenerStand();
        s.offenBetrag = betrag;
        if (!monate)
            s.offenMonate.clear();
        int zahlen = 0;
        int details = 0;
        BeitragKarte k(
            s, [&] { ++zahlen; }, [&] { ++details; });
        auto* karte = k.findChild<QWidget*>(QStringLiteral("beitrag-karte-offen"));
        QCOMPARE(karte != nullptr, sichtbar);
        if (!sichtbar)
            return;
        QCOMPARE(k.findChild<QLabel*>(QStringLiteral("beitrag-offen-monate"))->text(),
                 QStringLiteral("März bis Mai 2025 · ") + texte().beitragJe(beitragEuro(texte(), 25.0)));
        QCOMPARE(k.findChild<QLabel*>(QStringLiteral("beitrag-monate-offen"))->text(), texte().beitragMonateOffen(3));
        QVERIFY(k.findChild<QLabel*>(QStringLiteral("beitrag-erinnert")));
        QTest::mouseClick(k.findChild<Knopf*>(QStringLiteral("beitrag-so-zahlen")), Qt::LeftButton);
        QTest::mouseClick(k.findChild<Knopf*>(QStringLiteral("beitrag-details")), Qt::LeftButton);
        QCOMPARE(zahlen, 1);
        QCOMPARE(details, 1);
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            k.resize(440, k.sizeHint().height());
            bildSpeichern(&k, dunkel ? QStringLiteral("beitrag-karte-dunkel.png")
                                     : QStringLiteral("beitrag-karte-hell.png"));
        }
    }

    void zahlenBlatt()
    {
        FakeUhr uhr;
        int chat = 0;
        zeigeBeitragZahlen(
            m_wurzel, [&] { ++chat; }, {}, offenerStand());
        QVERIFY(finde(QStringLiteral("beitrag-blatt-zahlen")));
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("beitrag-kopieren-betrag")), Qt::LeftButton);
        QCOMPARE(m_ablage->text(), QStringLiteral("1234,50"));
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("beitrag-kopieren-iban")), Qt::LeftButton);
        QCOMPARE(m_ablage->text(), QStringLiteral("DE12345678901234567890"));
        auto* iban = finde<BeitragKopierZeile>(QStringLiteral("beitrag-zeile-iban"));
        QVERIFY(iban->zeigtKopiert());
        uhr.vorspulen(1500);
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("beitrag-kopieren-iban")), Qt::LeftButton);
        uhr.vorspulen(1500);
        QVERIFY(iban->zeigtKopiert());
        uhr.vorspulen(600);
        QVERIFY(!iban->zeigtKopiert());
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("beitrag-kopieren-empfaenger")), Qt::LeftButton);
        QCOMPARE(m_ablage->text(), QStringLiteral("Verein"));
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("beitrag-kopieren-zweck")), Qt::LeftButton);
        QCOMPARE(m_ablage->text(), QStringLiteral("Beitrag M12345"));
        QVERIFY(finde(QStringLiteral("beitrag-zahlcode")));
        QVERIFY(!finde(QStringLiteral("beitrag-zum-chat")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_fenster.get(), dunkel ? QStringLiteral("beitrag-zahlen-dunkel.png")
                                                  : QStringLiteral("beitrag-zahlen-hell.png"));
        }
        QTest::mouseClick(finde<Knopf>(QStringLiteral("beitrag-blatt-fertig")), Qt::LeftButton);
        QTRY_VERIFY(!finde(QStringLiteral("beitrag-blatt-zahlen")));
        QCOMPARE(chat, 0);
    }

    void ohneKonto()
    {
        BeitragStand s = offenerStand();
        s.zahlung.reset();
        int chat = 0;
        zeigeBeitragZahlen(
            m_wurzel, [&] { ++chat; }, {}, s);
        QVERIFY(!finde(QStringLiteral("beitrag-zahlcode")));
        QVERIFY(!finde(QStringLiteral("beitrag-zeile-iban")));
        QTest::mouseClick(finde<Knopf>(QStringLiteral("beitrag-zum-chat")), Qt::LeftButton);
        QCOMPARE(chat, 1);
    }

    void zahlcodePng()
    {
        const QString inhalt =
            *zahlcodeInhalt(QStringLiteral("ABCDEFGH123"), QStringLiteral("Verein"),
                            QStringLiteral("DE12345678901234567890"), QStringLiteral("Beitrag M12345"), 25.0);
        QByteArray gespeichert;
        QString name;
        auto* karte = new ZahlcodeKarte(inhalt, zahlcodeDateiname(QStringLiteral("Beitrag m12345 Januar")),
                                        [&](QString n, QByteArray png) -> QCoro::Task<std::optional<QString>> {
                                            name = n;
                                            gespeichert = png;
                                            co_return QStringLiteral("/tmp/") + n;
                                        });
        m_nav->push(karte, Route::dialog());
        QTest::qWait(0);
        QTest::mouseClick(karte->findChild<Knopf*>(QStringLiteral("beitrag-zahlcode-speichern")), Qt::LeftButton);
        QTRY_VERIFY(!gespeichert.isEmpty());
        QCOMPARE(name, QStringLiteral("Mitgliedsbeitrag-M12345.png"));
        const QImage bild = QImage::fromData(gespeichert, "PNG");
        QCOMPARE(bild.size(), QSize(816, 816));
        QCOMPARE(qrLesen(bild), inhalt);
    }

    void details_data()
    {
        QTest::addColumn<QString>("monatJetzt");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<bool>("befreit");
        QTest::addColumn<bool>("danke");
        QTest::addColumn<bool>("zahlungstag");
        QTest::addColumn<bool>("zahlen");
        QTest::newRow("open") << "offen" << true << false << false << true << true;
        QTest::newRow("paid") << "bezahlt" << false << false << true << true << true;
        QTest::newRow("exempt") << "befreit" << false << true << false << false << false;
        QTest::newRow("checking") << "pruefen" << false << false << false << false << false;
    }
    void details()
    {
        QFETCH(QString, monatJetzt);
        QFETCH(bool, offen);
        QFETCH(bool, befreit);
        QFETCH(bool, danke);
        QFETCH(bool, zahlungstag);
        QFETCH(bool, zahlen);
        FakeUhr uhr(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        BeitragStand s = offenerStand();
        s.monatJetzt = monatJetzt;
        s.naechsterZahlungstag = QDateTime(QDate(2025, 4, 1), QTime(0, 0));
        if (!offen) {
            s.offenBetrag = 0;
            s.offenMonate.clear();
        }
        int bezahlen = 0;
        zeigeBeitragDetails(
            m_wurzel, [&] { ++bezahlen; }, {}, s);
        QVERIFY(finde(QStringLiteral("beitrag-blatt-details")));
        QCOMPARE(text(QStringLiteral("beitrag-details-offen-wert")),
                 offen ? beitragEuro(texte(), 1234.5) + QStringLiteral(" · März bis Mai 2025")
                       : beitragEuro(texte(), 0));
        QCOMPARE(finde(QStringLiteral("beitrag-details-befreit")) != nullptr, befreit);
        QCOMPARE(finde(QStringLiteral("beitrag-danke")) != nullptr, danke);
        QCOMPARE(finde(QStringLiteral("beitrag-details-naechster")) != nullptr, danke);
        QCOMPARE(finde(QStringLiteral("beitrag-details-bezahlt-bis")) != nullptr, zahlungstag);
        QCOMPARE(finde(QStringLiteral("beitrag-details-pro-monat")) != nullptr, zahlungstag);
        QCOMPARE(finde(QStringLiteral("beitrag-zahlungstag-aendern")) != nullptr, zahlungstag);
        QCOMPARE(finde(QStringLiteral("beitrag-details-geprueft")) != nullptr, monatJetzt == QLatin1String("pruefen"));
        QVERIFY(text(QStringLiteral("beitrag-erinnerung-0")).contains(texte().beitragStufe(QStringLiteral("3"))));
        if (auto* k = finde<Knopf>(QStringLiteral("beitrag-details-zahlen")))
            QTest::mouseClick(k, Qt::LeftButton);
        QCOMPARE(bezahlen, zahlen ? 1 : 0);
        uhr.vorspulen(1000);
        if (monatJetzt == QLatin1String("offen"))
            for (bool dunkel : {false, true}) {
                themaSetzen(dunkel);
                bildSpeichern(m_fenster.get(), dunkel ? QStringLiteral("beitrag-details-dunkel.png")
                                                      : QStringLiteral("beitrag-details-hell.png"));
            }
    }

    // Saving shows the circle on a disabled button; its outcome is one bar or none.
    void zahlcodeSpeichern_data()
    {
        QTest::addColumn<QString>("ausgang"); // "pfad", "keiner", "fehler"
        QTest::newRow("saved") << "pfad";
        QTest::newRow("nothing saved") << "keiner";
        QTest::newRow("failed") << "fehler";
    }
    void zahlcodeSpeichern()
    {
        QFETCH(QString, ausgang);
        Schranke schranke;
        int aufrufe = 0;
        auto* karte = new ZahlcodeKarte(QStringLiteral("BCD\n002\n1\nSCT\n\nV\nDE12345678901234567890"),
                                        QStringLiteral("Mitgliedsbeitrag.png"),
                                        [&](QString, QByteArray) -> QCoro::Task<std::optional<QString>> {
                                            ++aufrufe;
                                            auto offen = qCoro(&schranke, &Schranke::auf);
                                            co_await offen;
                                            if (ausgang == QLatin1String("fehler"))
                                                throw std::runtime_error("disk full");
                                            if (ausgang == QLatin1String("keiner"))
                                                co_return std::nullopt;
                                            co_return QStringLiteral("/tmp/Mitgliedsbeitrag.png");
                                        });
        m_nav->push(karte, Route::dialog());
        QTest::qWait(0);
        auto* knopf = karte->findChild<Knopf*>(QStringLiteral("beitrag-zahlcode-speichern"));
        auto* ring = karte->findChild<QWidget*>(QStringLiteral("beitrag-zahlcode-ring"));
        QVERIFY(!ring->isVisible());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(aufrufe, 1);
        QVERIFY(karte->speichert());
        QVERIFY(!knopf->isEnabled());
        QVERIFY(ring->isVisible());
        QCOMPARE(ring->size(), QSize(18, 18));
        emit schranke.auf();
        QTRY_VERIFY(!karte->speichert());
        QVERIFY(knopf->isEnabled());
        QVERIFY(!ring->isVisible());
        const QString erwartet = ausgang == QLatin1String("pfad")
                                     ? texte().savedFilename(QStringLiteral("/tmp/Mitgliedsbeitrag.png"))
                                 : ausgang == QLatin1String("fehler") ? texte().beitragZahlcodeFehler()
                                                                      : QString();
        QCOMPARE(m_nav->snackBars()->aktuellerText(), erwartet);
    }

    // Closed while saving: the late result changes nothing.
    void zahlcodeWegBeimSpeichern()
    {
        Schranke schranke;
        QPointer<ZahlcodeKarte> karte = new ZahlcodeKarte(
            QStringLiteral("BCD\n002\n1\nSCT\n\nV\nDE12345678901234567890"), QStringLiteral("Mitgliedsbeitrag.png"),
            [&](QString, QByteArray) -> QCoro::Task<std::optional<QString>> {
                auto offen = qCoro(&schranke, &Schranke::auf);
                co_await offen;
                co_return QStringLiteral("/tmp/x.png");
            });
        m_nav->push(karte.data(), Route::dialog());
        QTest::qWait(0);
        QTest::mouseClick(karte->findChild<Knopf*>(QStringLiteral("beitrag-zahlcode-speichern")), Qt::LeftButton);
        delete karte.data();
        emit schranke.auf();
        QTest::qWait(0);
        QCOMPARE(m_nav->snackBars()->aktuellerText(), QString());
    }

    // The copied amount has a decimal comma whatever the language; an IBAN
    // that cannot make a code keeps the rows.
    void zahlenInEnglisch_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("code");
        QTest::newRow("valid") << "DE12 3456 7890 1234 5678 90" << true;
        QTest::newRow("invalid") << "12 3456" << false;
    }
    void zahlenInEnglisch()
    {
        QFETCH(QString, iban);
        QFETCH(bool, code);
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        BeitragStand s = offenerStand();
        s.zahlung->iban = iban;
        zeigeBeitragZahlen(m_wurzel, {}, {}, s);
        QCOMPARE(text(QStringLiteral("beitrag-wert-betrag")), QStringLiteral("€1,234.50 (March to May 2025)"));
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("beitrag-kopieren-betrag")), Qt::LeftButton);
        QCOMPARE(m_ablage->text(), QStringLiteral("1234,50"));
        QCOMPARE(text(QStringLiteral("beitrag-wert-iban")), iban);
        QCOMPARE(finde(QStringLiteral("beitrag-zahlcode")) != nullptr, code);
    }

    void stufen_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<QString>("als");
        QTest::newRow("-1") << -1 << "0";
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("2") << 2 << "2";
        QTest::newRow("7") << 7 << "3";
    }
    void stufen()
    {
        QFETCH(int, stufe);
        QFETCH(QString, als);
        BeitragStand s = offenerStand();
        s.erinnerungen = {{QDateTime(QDate(2025, 3, 14), QTime(9, 0)), stufe, {}}};
        zeigeBeitragDetails(m_wurzel, {}, {}, s);
        QCOMPARE(text(QStringLiteral("beitrag-erinnerung-0")),
                 QStringLiteral("14. März · ") + texte().beitragStufe(als));
    }

    void waehlen_data()
    {
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<int>("vorgewaehlt");
        QTest::newRow("31") << 31 << 28;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("14") << 14 << 14;
    }
    void waehlen()
    {
        QFETCH(int, aktuell);
        QFETCH(int, vorgewaehlt);
        FakeUhr uhr;
        // A task object, not a temporary coroutine lambda: its captures would be gone at the first suspension.
        Laufend<std::optional<int>> wahlLauf(waehleZahlungstag(m_wurzel, aktuell));
        auto* wahl = finde<BeitragZahlungstagWahl>(QStringLiteral("beitrag-zahlungstag-wahl"));
        QVERIFY(wahl);
        QCOMPARE(wahl->tag(), vorgewaehlt);
        Chip* gewaehlt = finde<Chip>(QStringLiteral("beitrag-tag-%1").arg(vorgewaehlt));
        QVERIFY(gewaehlt->isChecked());
        QVERIFY(gewaehlt->icon().isNull());
        QTest::mouseClick(gewaehlt, Qt::LeftButton);
        QVERIFY(gewaehlt->isChecked());
        QCOMPARE(wahl->tag(), vorgewaehlt);
        uhr.vorspulen(1000);
        if (aktuell == 14) {
            for (bool dunkel : {false, true}) {
                themaSetzen(dunkel);
                bildSpeichern(m_fenster.get(), dunkel ? QStringLiteral("beitrag-zahlungstag-dunkel.png")
                                                      : QStringLiteral("beitrag-zahlungstag-hell.png"));
            }
        }
        QTest::mouseClick(finde<Chip>(QStringLiteral("beitrag-tag-5")), Qt::LeftButton);
        QTest::mouseClick(finde<Knopf>(QStringLiteral("beitrag-zahlungstag-speichern")), Qt::LeftButton);
        QTRY_VERIFY(wahlLauf.fertig());
        QCOMPARE(wahlLauf.wert(), std::optional<int>(5));
    }

    void ueberChat()
    {
        Laufend<bool> chatLauf(zahlungstagUeberChat(m_wurzel));
        QVERIFY(finde(QStringLiteral("beitrag-zahlungstag-chat")));
        QTest::mouseClick(finde<Knopf>(QStringLiteral("beitrag-zahlungstag-zum-chat")), Qt::LeftButton);
        QTRY_VERIFY(chatLauf.fertig());
        QVERIFY(chatLauf.wert());
    }
};

QTEST_MAIN(TestBeitragBlatt)
#include "test_beitragblatt.moc"
