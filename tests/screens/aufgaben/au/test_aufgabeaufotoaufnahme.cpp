#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeDateiwahl.h"
#include "FakeKamera.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuScreen.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Standbild.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/FotoAblage.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/desktop/FotoAufnahmeDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace norvana;
using ServerAntwort = test::TestServer::Antwort;
using test::FakeKamera;
using test::Fenster;
using test::kPfadAufgaben;

namespace {

const QString kFeld = QStringLiteral("aufgabe-foto-p3_daten");

MitgliedAufgabe auAufgabe()
{
    const Json a{{"id", 7},
                 {"typ", "krankmeldung_au"},
                 {"status", "offen"},
                 {"schritt", "p3_daten"},
                 {"au_von", "2026-03-02"},
                 {"au_bis", "2026-03-13"},
                 {"institution", {{"typ", "jobcenter"}, {"name", "Jobcenter Mitte"}}},
                 {"papier_noetig", true}};
    return *MitgliedAufgabe::ausJson(a);
}

// A sheet of paper on a desk of the given colour, as a camera would see it.
QImage blatt(QColor tisch)
{
    QImage b(640, 480, QImage::Format_RGB32);
    b.fill(tisch);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(320, 240);
    p.rotate(-4);
    p.fillRect(QRect(-150, -200, 300, 400), Qt::white);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 6));
    for (int y = -160; y < 160; y += 28)
        p.drawLine(-120, y, y % 3 ? 110 : 40, y);
    return b;
}

bool aehnlich(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

} // namespace

class TestAufgabeAuFotoAufnahme : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::shared_ptr<FakeKamera> m_kamera;
    std::shared_ptr<test::FakeDateiwahl> m_dateiwahl;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<AufgabeAuScreen> m_s;

    FotoAufnahmeDialog* dialog() const { return m_nav->findChild<FotoAufnahmeDialog*>(); }
    Fenster imDialog() const { return Fenster(dialog()); }
    AufgabeFotoFeld* feld() const { return m_s->findChild<AufgabeFotoFeld*>(kFeld); }
    QList<test::TestServer::Anfrage> uploads() const
    {
        QList<test::TestServer::Anfrage> r;
        for (const auto& a : m_u->server().anfragenAn(kPfadAufgaben))
            if (!a.teile.isEmpty())
                r << a;
        return r;
    }
    // The picture the one upload carried.
    QImage hochgeladen() const
    {
        for (const auto& t : uploads().value(0).teile)
            if (t.name == QLatin1String("datei"))
                return QImage::fromData(t.daten);
        return {};
    }
    QStringList fotos() const { return QDir(FotoAblage::ordner()).entryList(QDir::Files | QDir::Hidden); }

    // Opens the task and taps the photo field; the capture dialog is up.
    bool dialogOeffnen()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(720, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        if (!QTest::qWaitForWindowExposed(m_nav.get()))
            return false;
        m_lauf.emplace(AufgabeAuScreen::oeffnen(start, new AufgabeAuSteuerung(&m_u->api(), auAufgabe())));
        m_s = qobject_cast<AufgabeAuScreen*>(m_nav->current());
        if (!m_s || !Fenster(m_s).klicken(kFeld))
            return false;
        QCoreApplication::processEvents();
        return dialog() != nullptr;
    }
    bool klicken(const char* schluessel) const
    {
        const bool ok = imDialog().klicken(QLatin1String(schluessel));
        QCoreApplication::processEvents();
        return ok;
    }
    // Until the field is no longer busy (the dialog is closed and any upload answered).
    bool feldFrei()
    {
        return QTest::qWaitFor([this] { return m_s && !dialog() && !feld()->beschaeftigt(); }, test::echteGrenzeMs);
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
    }

    void init()
    {
        test::themaSetzen(false);
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_kamera = std::make_shared<FakeKamera>();
        m_kamera->setzeGeraete({{QStringLiteral("cam-eingebaut"), QStringLiteral("Eingebaute Kamera")},
                                {QStringLiteral("cam-usb"), QStringLiteral("USB-Kamera")}});
        m_dateiwahl = std::make_shared<test::FakeDateiwahl>();
        // The program's own camera path: the capture dialog over the fake camera.
        Plattform::setze<Standbild>(nullptr);
        Plattform::setze<Kamera>(m_kamera);
        Plattform::setze<Dateiwahl>(m_dateiwahl);
        m_u->server().antworteMit(QStringLiteral("POST"), kPfadAufgaben, [](const test::TestServer::Anfrage&) {
            return ServerAntwort::json(R"({"success":true})");
        });
    }

    void cleanup()
    {
        m_lauf.reset();
        m_nav.reset();
        Plattform::setze<Kamera>(nullptr);
        Plattform::setze<Dateiwahl>(nullptr);
        FotoAblage::leeren();
        m_u.reset();
    }

    void abbrechen()
    {
        QVERIFY(dialogOeffnen());
        // Several cameras: the member picks one; the default runs first.
        auto* wahl = imDialog().finde<QComboBox>(QStringLiteral("foto-kamera"));
        QVERIFY(Fenster::sichtbar(wahl));
        QCOMPARE(wahl->count(), 2);
        QCOMPARE(m_kamera->laeuft(), QStringLiteral("cam-eingebaut"));
        wahl->setCurrentIndex(1);
        emit wahl->activated(1);
        QCOMPARE(m_kamera->laeuft(), QStringLiteral("cam-usb"));
        QVERIFY(!imDialog().finde(QStringLiteral("foto-aufnehmen"))->isEnabled());
        QVERIFY(m_kamera->liefern(blatt(QColor(0x40, 0x60, 0x90))));
        QVERIFY(imDialog().finde(QStringLiteral("foto-aufnehmen"))->isEnabled());
        QVERIFY(klicken("foto-aufnehmen"));
        QVERIFY(klicken("foto-abbrechen"));
        QVERIFY(feldFrei());
        QVERIFY(uploads().isEmpty());
        QVERIFY(fotos().isEmpty());
        QVERIFY(m_kamera->laeuft().isEmpty());
        // The field stays as it was: no done text, no failure line.
        QVERIFY(!Fenster::texte(m_s).join(QLatin1Char('\n')).contains(l10n().aufgFotoOk()));
        QVERIFY(!m_s->findChild<QWidget*>(QStringLiteral("aufgabe-foto-fehler")));
    }

    void nehmenUndVerwenden()
    {
        QVERIFY(dialogOeffnen());
        QVERIFY(m_kamera->liefern(blatt(QColor(0xB0, 0x30, 0x30))));
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("foto-aufnahme-live")));
        QVERIFY(klicken("foto-aufnehmen"));
        QVERIFY(dialog()->genommen());
        QVERIFY(!Fenster::sichtbar(imDialog().finde(QStringLiteral("foto-aufnehmen"))));
        QVERIFY(Fenster::sichtbar(imDialog().finde(QStringLiteral("foto-neu"))));
        // The camera is off while the member looks at the picture; nothing has gone out.
        QVERIFY(m_kamera->laeuft().isEmpty());
        QVERIFY(!m_kamera->liefern(blatt(Qt::black)));
        QVERIFY(uploads().isEmpty());
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("foto-aufnahme-genommen")));
        QVERIFY(klicken("foto-verwenden"));
        QVERIFY(feldFrei());
        QCOMPARE(uploads().size(), 1);
        const QImage bild = hochgeladen();
        QCOMPARE(bild.size(), QSize(640, 480));
        QVERIFY(aehnlich(bild.pixelColor(8, 8), QColor(0xB0, 0x30, 0x30)));
        QVERIFY(Fenster::texte(m_s).join(QLatin1Char('\n')).contains(l10n().aufgFotoOk()));
        QVERIFY(fotos().isEmpty());
    }

    void neuAufnehmen()
    {
        QVERIFY(dialogOeffnen());
        QVERIFY(m_kamera->liefern(blatt(QColor(0xB0, 0x30, 0x30))));
        QVERIFY(klicken("foto-aufnehmen"));
        QVERIFY(klicken("foto-neu"));
        QVERIFY(!dialog()->genommen());
        QCOMPARE(m_kamera->laeuft(), QStringLiteral("cam-eingebaut"));
        // Until a new picture arrives there is nothing to take.
        QVERIFY(!imDialog().finde(QStringLiteral("foto-aufnehmen"))->isEnabled());
        QVERIFY(m_kamera->liefern(blatt(QColor(0x30, 0x90, 0x40))));
        QVERIFY(klicken("foto-aufnehmen"));
        QVERIFY(klicken("foto-verwenden"));
        QVERIFY(feldFrei());
        QCOMPARE(uploads().size(), 1);
        QVERIFY(aehnlich(hochgeladen().pixelColor(8, 8), QColor(0x30, 0x90, 0x40)));
        QVERIFY(fotos().isEmpty());
    }

    void dateiStattKamera()
    {
        const QString eigene = m_u->datei(QStringLiteral("krankmeldung.png"), QByteArray());
        QVERIFY(blatt(QColor(0x80, 0x40, 0xA0)).save(eigene, "PNG"));
        m_dateiwahl->setzeAntwort({eigene});
        QVERIFY(dialogOeffnen());
        QVERIFY(klicken("foto-datei"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog()->genommen(), test::echteGrenzeMs);
        QCOMPARE(m_dateiwahl->gefragt(), (QStringList{"jpg", "jpeg", "png"}));
        QCOMPARE(m_dateiwahl->ordner().value(0), Startordner::bilder);
        QVERIFY(uploads().isEmpty());
        QVERIFY(klicken("foto-verwenden"));
        QVERIFY(feldFrei());
        QCOMPARE(uploads().size(), 1);
        QVERIFY(aehnlich(hochgeladen().pixelColor(8, 8), QColor(0x80, 0x40, 0xA0)));
        // The member's own file is neither sent as it is nor deleted.
        QVERIFY(QFileInfo::exists(eigene));
        QVERIFY(fotos().isEmpty());
    }

    void keineKamera()
    {
        m_kamera->setzeGeraete({});
        m_dateiwahl->setzeAntwort({m_u->datei(QStringLiteral("kaputt.jpg"), QByteArray("kein Bild"))});
        QVERIFY(dialogOeffnen());
        QVERIFY(!Fenster::sichtbar(imDialog().finde(QStringLiteral("foto-kamera"))));
        QVERIFY(!imDialog().finde(QStringLiteral("foto-aufnehmen"))->isEnabled());
        auto* hinweis = imDialog().finde<QLabel>(QStringLiteral("foto-hinweis"));
        QVERIFY(Fenster::sichtbar(hinweis));
        QCOMPARE(hinweis->text(), l10n().fotoKeineKamera());
        // A file that is no picture is said so, and nothing is taken.
        QVERIFY(klicken("foto-datei"));
        QTRY_COMPARE_WITH_TIMEOUT(hinweis->text(), l10n().fotoDateiFehler(), test::echteGrenzeMs);
        QVERIFY(!dialog()->genommen());
        QVERIFY(klicken("foto-abbrechen"));
        QVERIFY(feldFrei());
        QVERIFY(uploads().isEmpty());
    }

    void kameraFaelltAus()
    {
        QVERIFY(dialogOeffnen());
        QVERIFY(m_kamera->liefern(blatt(Qt::gray)));
        m_kamera->ausfallen();
        QCoreApplication::processEvents();
        QVERIFY(m_kamera->laeuft().isEmpty());
        QVERIFY(!imDialog().finde(QStringLiteral("foto-aufnehmen"))->isEnabled());
        QCOMPARE(imDialog().finde<QLabel>(QStringLiteral("foto-hinweis"))->text(), l10n().fotoKeineKamera());
        // Another camera of the list brings the picture back.
        auto* wahl = imDialog().finde<QComboBox>(QStringLiteral("foto-kamera"));
        wahl->setCurrentIndex(1);
        emit wahl->activated(1);
        QVERIFY(m_kamera->liefern(blatt(Qt::gray)));
        QVERIFY(imDialog().finde(QStringLiteral("foto-aufnehmen"))->isEnabled());
        QVERIFY(!Fenster::sichtbar(imDialog().finde(QStringLiteral("foto-hinweis"))));
    }

private:
    const AppLocalizations& l10n() const { return AppLocalizations::get(); }
};

QTEST_MAIN(TestAufgabeAuFotoAufnahme)
#include "test_aufgabeaufotoaufnahme.moc"
