#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "l10n/AppLocalizations.h"
#include "services/werkzeuge/FotoGroesseSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextFeld.h"
#include "widgets/fotoeditor/FotoGroessePanel.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

QByteArray jpeg(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "jpeg", 90);
    return bytes;
}

QCoro::Task<QByteArray> sofort(QByteArray bytes)
{
    co_return bytes;
}

template <typename T>
struct Offen
{
    std::shared_ptr<std::optional<T>> wert = std::make_shared<std::optional<T>>();
    std::shared_ptr<bool> fertig = std::make_shared<bool>(false);
};

} // namespace

class TestFotoGroessePanel : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<Navigator> m_nav;

    Fenster fenster() const { return Fenster(m_nav.get()); }
    FotoGroessePanel* panel() const { return m_nav->findChild<FotoGroessePanel*>(QStringLiteral("fotogroesse")); }
    QString text(const char* name) const { return Fenster::text(fenster().finde(QLatin1String(name))); }
    QString feld(const char* name) const { return fenster().finde<TextFeld>(QLatin1String(name))->text(); }
    // Replaces the field's text as the member would: select all, type.
    bool eingeben(const char* name, const QString& wert) const
    {
        auto* f = fenster().finde<TextFeld>(QLatin1String(name));
        f->zeile()->selectAll();
        if (wert.isEmpty()) {
            QTest::keyClick(f->zeile(), Qt::Key_Backspace);
            return true;
        }
        return Fenster::tippen(f->zeile(), wert);
    }
    Offen<std::optional<FotoGroesse>> oeffnen(FotoGroesse start = {}, int breite = 4000, int hoehe = 3000)
    {
        Offen<std::optional<FotoGroesse>> o;
        [](Navigator* nav, FotoGroesse start, int breite, int hoehe,
           Offen<std::optional<FotoGroesse>> o) -> QCoro::Task<> {
            auto zeigen = FotoGroessePanel::zeigen(nav->current(), start, FotoFormat::jpg, FotoMasse{breite, hoehe},
                                                   2'500'000, sofort(jpeg(breite, hoehe)));
            *o.wert = co_await zeigen;
            *o.fertig = true;
        }(m_nav.get(), start, breite, hoehe, o);
        [&] { QTRY_VERIFY(panel() && panel()->steuerung()->masse()); }();
        return o;
    }
    void schaetzungAbwarten()
    {
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QTRY_VERIFY_WITH_TIMEOUT(!panel()->steuerung()->rechnet(), echteGrenzeMs);
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void init()
    {
        themaSetzen(false);
        m_uhr = std::make_unique<FakeUhr>();
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 820);
        m_nav->setRoot(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_uhr.reset();
    }

    void prozentUndAnwenden()
    {
        auto o = oeffnen({}, 800, 600);
        QCOMPARE(text("fotogroesse-titel"), QStringLiteral("Gr\u00f6\u00dfe"));
        QCOMPARE(fenster().finde(QStringLiteral("fotogroesse-prozentfeld"))->width(), 88);
        QCOMPARE(feld("fotogroesse-prozentfeld"), QStringLiteral("100"));
        QCOMPARE(text("fotogroesse-ziel"), QStringLiteral("800 x 600 px"));
        QCOMPARE(text("fotogroesse-jetzt"), QStringLiteral("800 x 600 \u00b7 2.4 MB"));
        QCOMPARE(text("fotogroesse-danach"), QStringLiteral("wird berechnet \u2026"));
        QCOMPARE(text("fotogroesse-bleibt"), QStringLiteral("Das Seitenverh\u00e4ltnis bleibt gleich."));
        QCOMPARE(text("fotogroesse-format-titel"), QStringLiteral("Format"));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotogroesse-qualitaet-zeile")));
        QCOMPARE(text("fotogroesse-qualitaet-wert"), QStringLiteral("85"));
        QCOMPARE(fenster().finde<QSlider>(QStringLiteral("fotogroesse-qualitaet"))->value(), 85);
        schaetzungAbwarten();
        QVERIFY(text("fotogroesse-danach").startsWith(QStringLiteral("800 x 600 \u00b7 ")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(),
                          dunkel ? QStringLiteral("fotogroesse-dunkel.png") : QStringLiteral("fotogroesse-hell.png"));
        }
        themaSetzen(false);
        // 150 typed: 100 % counts, the field keeps 150.
        QVERIFY(eingeben("fotogroesse-prozentfeld", QStringLiteral("150")));
        QCOMPARE(feld("fotogroesse-prozentfeld"), QStringLiteral("150"));
        QCOMPARE(text("fotogroesse-ziel"), QStringLiteral("800 x 600 px"));
        QVERIFY(eingeben("fotogroesse-prozentfeld", QStringLiteral("0")));
        QCOMPARE(text("fotogroesse-ziel"), QStringLiteral("8 x 6 px"));
        QVERIFY(eingeben("fotogroesse-prozentfeld", QString()));
        QCOMPARE(text("fotogroesse-ziel"), QStringLiteral("800 x 600 px"));
        // Letters do not get in.
        QVERIFY(eingeben("fotogroesse-prozentfeld", QStringLiteral("5a0")));
        QCOMPARE(feld("fotogroesse-prozentfeld"), QStringLiteral("50"));
        schaetzungAbwarten();
        QVERIFY(text("fotogroesse-danach").startsWith(QStringLiteral("400 x 300 \u00b7 ")));
        // The quality slider in steps of ten.
        auto* regler = fenster().finde<QSlider>(QStringLiteral("fotogroesse-qualitaet"));
        regler->setFocus();
        QTest::keyClick(regler, Qt::Key_Left);
        QCOMPARE(text("fotogroesse-qualitaet-wert"), QStringLiteral("80"));
        // PNG hides the quality, JPG shows it again with the last value.
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-format-png")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotogroesse-qualitaet-zeile")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-format-jpg")));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotogroesse-qualitaet-zeile")));
        QCOMPARE(text("fotogroesse-qualitaet-wert"), QStringLiteral("80"));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-anwenden")));
        QTRY_VERIFY(*o.fertig);
        QVERIFY(o.wert->has_value() && o.wert->value().has_value());
        const FotoGroesse g = ***o.wert;
        QVERIFY(g.inProzent);
        QCOMPARE(g.prozent, 50);
        QCOMPARE(g.format, std::nullopt);
        QCOMPARE(g.qualitaet, 80);
    }

    void pixelUndAbbrechen()
    {
        auto o = oeffnen();
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotogroesse-breite")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-pixel")));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotogroesse-breite")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotogroesse-prozentfeld")));
        QCOMPARE(feld("fotogroesse-breite"), QStringLiteral("4000"));
        QCOMPARE(feld("fotogroesse-hoehe"), QStringLiteral("3000"));
        QVERIFY(eingeben("fotogroesse-breite", QStringLiteral("1000")));
        QCOMPARE(feld("fotogroesse-hoehe"), QStringLiteral("750"));
        QVERIFY(eingeben("fotogroesse-hoehe", QStringLiteral("1500")));
        QCOMPARE(feld("fotogroesse-breite"), QStringLiteral("2000"));
        QVERIFY(eingeben("fotogroesse-hoehe", QStringLiteral("6000")));
        QCOMPARE(feld("fotogroesse-breite"), QStringLiteral("4000"));
        QCOMPARE(feld("fotogroesse-hoehe"), QStringLiteral("6000"));
        bildSpeichern(m_nav.get(), QStringLiteral("fotogroesse-pixel-hell.png"));
        QVERIFY(eingeben("fotogroesse-breite", QString()));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-prozent")));
        QVERIFY(eingeben("fotogroesse-prozentfeld", QStringLiteral("50")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-pixel")));
        QCOMPARE(feld("fotogroesse-breite"), QStringLiteral("2000"));
        QCOMPARE(feld("fotogroesse-hoehe"), QStringLiteral("1500"));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-abbrechen")));
        QTRY_VERIFY(*o.fertig);
        QVERIFY(o.wert->has_value() && !o.wert->value().has_value());
    }

    void wegwischenGibtNichts()
    {
        FotoGroesse start;
        start.format = FotoFormat::png;
        auto o = oeffnen(start);
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotogroesse-qualitaet-zeile")));
        QTest::keyClick(panel(), Qt::Key_Escape);
        QTRY_VERIFY(*o.fertig);
        QVERIFY(!o.wert->value().has_value());
    }

    void gespeichertDialog()
    {
        for (bool loeschen : {false, true}) {
            auto fertig = std::make_shared<std::optional<bool>>();
            [](Navigator* nav, std::shared_ptr<std::optional<bool>> fertig) -> QCoro::Task<> {
                auto frage = FotoGespeichertDialog::zeigen(nav->current(), QStringLiteral("Urlaub_bearbeitet.jpg"),
                                                           QStringLiteral("Urlaub.jpg"));
                *fertig = co_await frage;
            }(m_nav.get(), fertig);
            QTRY_VERIFY(fenster().sichtbar(QStringLiteral("fotogespeichert-behalten")));
            QCOMPARE(text("fotogespeichert-kopie"), QStringLiteral("Urlaub_bearbeitet.jpg"));
            QCOMPARE(text("fotogespeichert-original"), QStringLiteral("Urlaub.jpg"));
            QCOMPARE(text("fotogespeichert-unveraendert"),
                     QStringLiteral("Das Original ist unver\u00e4ndert geblieben:"));
            QVERIFY(fenster().mitText(QStringLiteral("Das bearbeitete Foto ist gespeichert")));
            QVERIFY(fenster().mitText(QStringLiteral("M\u00f6chten Sie das Original l\u00f6schen?")));
            if (!loeschen) {
                for (bool dunkel : {false, true}) {
                    themaSetzen(dunkel);
                    bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("fotogespeichert-dunkel.png")
                                                      : QStringLiteral("fotogespeichert-hell.png"));
                }
                themaSetzen(false);
            }
            // A tap outside and Escape do not close it.
            QTest::mouseClick(m_nav->childAt(5, 5), Qt::LeftButton, {}, QPoint(2, 2));
            QTest::keyClick(fenster().finde(QStringLiteral("fotogespeichert-behalten")), Qt::Key_Escape);
            QCoreApplication::processEvents();
            QVERIFY(!fertig->has_value());
            QVERIFY(fenster().sichtbar(QStringLiteral("fotogespeichert-loeschen")));
            QVERIFY(fenster().klicken(loeschen ? QStringLiteral("fotogespeichert-loeschen")
                                               : QStringLiteral("fotogespeichert-behalten")));
            QTRY_VERIFY(fertig->has_value());
            QCOMPARE(**fertig, loeschen);
        }
    }
};

QTEST_MAIN(TestFotoGroessePanel)
#include "test_fotogroessepanel.moc"
