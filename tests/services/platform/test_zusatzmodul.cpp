#include "services/platform/Kamera.h"
#include "services/platform/MedienModul.h"
#include "services/platform/Toene.h"
#include "utils/Zusatzmodul.h"

#include "Abwarten.h"
#include "services/platform/rtc/RtcSchicht.h"
#include "utils/Fehler.h"

#include <QFileInfo>
#include <QTest>

#include <typeinfo>

using namespace norvana;

// The media layer, qpdf and Qt Pdf are modules the program loads on first use: the platform's
// standard() functions must hand out the module's real parts, and name the reason when it is missing
// (Qt Pdf's parts: test_pdfmodul).
class TestZusatzmodul : public QObject
{
    Q_OBJECT
private slots:
    void funktion_data()
    {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<QString>("grundNennt");
        QTest::addColumn<Zusatzmodul::Bindung>("bindung");
        const auto sofort = Zusatzmodul::Bindung::sofort;
        const auto beiBedarf = Zusatzmodul::Bindung::beiBedarf;

        QTest::newRow("norvana_krypto_versiegeln")
            << QStringLiteral("norvana_krypto") << QByteArray("norvana_krypto_versiegeln") << true << QString()
            << sofort;
        for (const char* eingang : {"norvana_medien_rtc", "norvana_medien_toene", "norvana_medien_kamera"})
            QTest::newRow(eingang) << QStringLiteral("norvana_medien") << QByteArray(eingang) << true << QString()
                                   << sofort;
        QTest::newRow("norvana_qpdf_info_setzen")
            << QStringLiteral("norvana_qpdf") << QByteArray("norvana_qpdf_info_setzen") << true << QString() << sofort;
        QTest::newRow("norvana_pdf_teile")
            << QStringLiteral("norvana_pdf") << QByteArray("norvana_pdf_teile") << true << QString() << sofort;
        QTest::newRow("unknown entry") << QStringLiteral("norvana_medien") << QByteArray("norvana_medien_gibtsnicht")
                                       << false << QStringLiteral("norvana_medien_gibtsnicht") << sofort;
        QTest::newRow("unknown module") << QStringLiteral("norvana_gibtsnicht") << QByteArray("norvana_medien_rtc")
                                        << false << QStringLiteral("libnorvana_gibtsnicht") << sofort;
        // Loaded at the start, bound call by call: the secret store's module.
        for (const char* eingang : {"norvana_geheim_lesen", "norvana_geheim_schreiben", "norvana_geheim_loeschen"})
            QTest::newRow(eingang) << QStringLiteral("norvana_geheim") << QByteArray(eingang) << true << QString()
                                   << beiBedarf;
        QTest::newRow("unknown module, bound call by call")
            << QStringLiteral("norvana_gibtsnicht2") << QByteArray("norvana_geheim_lesen") << false
            << QStringLiteral("libnorvana_gibtsnicht2") << beiBedarf;
    }

    void funktion()
    {
        QFETCH(QString, modul);
        QFETCH(QByteArray, name);
        QFETCH(bool, gefunden);
        QFETCH(QString, grundNennt);
        QFETCH(Zusatzmodul::Bindung, bindung);
        QString grund;
        void* f = Zusatzmodul::funktion(modul, name.constData(), &grund, bindung);
        QCOMPARE(f != nullptr, gefunden);
        if (!gefunden)
            QVERIFY2(grund.contains(grundNennt), qPrintable(grund));
    }

    // The file is named without loading it, from the folders searched, or not at all.
    void datei_data()
    {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("media") << QStringLiteral("norvana_medien") << true;
        QTest::newRow("sealing") << QStringLiteral("norvana_krypto") << true;
        QTest::newRow("qpdf") << QStringLiteral("norvana_qpdf") << true;
        QTest::newRow("Qt Pdf") << QStringLiteral("norvana_pdf") << true;
        QTest::newRow("secret store") << QStringLiteral("norvana_geheim") << true;
        QTest::newRow("unknown") << QStringLiteral("norvana_gibtsnicht") << false;
    }

    void datei()
    {
        QFETCH(QString, modul);
        QFETCH(bool, gefunden);
        const QString datei = Zusatzmodul::datei(modul);
        QCOMPARE(!datei.isEmpty(), gefunden);
        if (gefunden) {
            const QFileInfo f(datei);
            QCOMPARE(f.fileName(), QStringLiteral("lib") + modul + QStringLiteral(".so"));
            QVERIFY(f.isFile());
            QVERIFY2(Zusatzmodul::ordner().contains(f.absolutePath()), qPrintable(datei));
        }
    }

    // Each standard() gives the module's part, not the stand-in for a missing module.
    void standardAusDemModul()
    {
        const auto rtc = RtcSchicht::standard();
        QVERIFY(!rtc->fehlendeBausteine().contains(QStringLiteral("norvana_medien")));
        QVERIFY(typeid(*rtc) != typeid(*medien::ohneRtc(QString())));

        const auto toene = Toene::standard();
        QVERIFY(typeid(*toene) != typeid(*medien::stummeToene()));

        const auto kamera = Kamera::standard();
        QVERIFY(typeid(*kamera) != typeid(*medien::ohneKamera()));
    }

    // Without the module: a call names it as missing and fails, tones fail with a reason, no camera.
    void ersatzOhneModul()
    {
        const auto rtc = medien::ohneRtc(QStringLiteral("not there"));
        QCOMPARE(rtc->fehlendeBausteine(), QStringList{QStringLiteral("norvana_medien")});
        bool geworfen = false;
        try {
            test::abwarten(rtc->verbindungErstellen({}));
        } catch (const RtcFehler& e) {
            geworfen = true;
            QCOMPARE(e.name(), QStringLiteral("NotSupportedError"));
        }
        QVERIFY(geworfen);
        QVERIFY(rtc->darstellerErstellen() != nullptr);

        auto spieler = medien::stummeToene()->spielerErstellen();
        spieler->quelleSetzen(QStringLiteral("assets/sounds/ringback.wav"));
        QVERIFY_THROWS_EXCEPTION(Fehler, spieler->spielen());
        QVERIFY(medien::ohneKamera()->geraete().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestZusatzmodul)
#include "test_zusatzmodul.moc"
