#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/befreiung/BefreiungSteuerung.h"
#include "utils/FotoAblage.h"

#include <QFile>
#include <QSignalSpy>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using Antwort = test::TestServer::Antwort;

namespace {

const QString signPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");
const QString signSvg = QStringLiteral("<svg viewBox=\"0 0 6 6\" xmlns=\"http://www.w3.org/2000/svg\">"
                                       "<circle cx=\"3.00\" cy=\"3.00\" r=\"1.50\" fill=\"#000000\" />\n</svg>\n");

Json signAufgabe(const char* schritt)
{
    return Json{{"id", 103},    {"typ", "befreiung_antrag"},         {"status", "offen"}, {"schritt", schritt},
                {"jahr", 2026}, {"kasse", {{"name", "IGK Isartal"}}}};
}

Antwort signMitAufgabe(const char* schritt)
{
    return Antwort::json(QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", signAufgabe(schritt)}}.dump()));
}

} // namespace

// Code request and signing of the exemption form, without the screen.
class TestBefreiungSignieren : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<BefreiungSteuerung> m_s;
    std::function<Antwort(const Json&)> m_antwort;

    QList<Json> gesendet(const char* aktion) const
    {
        QList<Json> r;
        for (const auto& a : m_u->server().anfragenAn(signPfad)) {
            const Json j = Json::parse(a.body.toStdString(), nullptr, false);
            if (!j.is_discarded() && j.value("action", "") == aktion)
                r << j;
        }
        return r;
    }

    void codeHolen()
    {
        test::abwarten(m_s->codeAnfordern());
        QVERIFY(m_s->gesendetAn());
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
    }

    void init()
    {
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_antwort = [](const Json& b) {
            if (b.value("action", "") == "befreiung_code_anfordern")
                return Antwort::json(R"({"success":true,"gesendet_an":"+49 170 ***567"})");
            return Antwort::json(R"({"success":false})");
        };
        m_u->server().antworteMit(QStringLiteral("POST"), signPfad, [this](const test::TestServer::Anfrage& a) {
            return m_antwort(Json::parse(a.body.toStdString(), nullptr, false));
        });
        m_s = std::make_unique<BefreiungSteuerung>(&m_u->api(),
                                                   *MitgliedAufgabe::ausJson(signAufgabe("f6_unterschrift")));
    }

    void cleanup()
    {
        m_s.reset();
        m_u.reset();
    }

    // A photo's line under its field: sent, refused, or too large to be sent at all.
    void fotoZeile_data()
    {
        QTest::addColumn<bool>("angenommen");
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("taken") << true << qint64(4) << 1 << QString();
        QTest::newRow("refused") << false << qint64(4) << 1
                                 << QStringLiteral("Das Foto ging nicht raus. Sie können trotzdem weitermachen.");
        QTest::newRow("too large") << true << ApiAufgaben::fotoGrenze + 1 << 0
                                   << QStringLiteral("Das Foto ist zu groß (höchstens 20 MB).");
    }
    void fotoZeile()
    {
        QFETCH(bool, angenommen);
        QFETCH(qint64, groesse);
        QFETCH(int, anfragen);
        QFETCH(QString, zeile);
        m_antwort = [angenommen](const Json&) {
            return Antwort::json(angenommen ? R"({"success":true})" : R"({"success":false})");
        };
        const QString pfad = FotoAblage::ordner() + QStringLiteral("/beleg.jpg");
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("JPEG");
        QVERIFY(datei.resize(groesse));
        datei.close();
        const QString schritt = QStringLiteral("e2_beleg");
        test::abwarten(m_s->foto(schritt, [pfad]() -> QCoro::Task<std::optional<QString>> { co_return pfad; }));
        QCOMPARE(m_u->server().anfragenAn(signPfad).size(), anfragen);
        QCOMPARE(m_s->fotosGesendet().contains(schritt), zeile.isEmpty());
        QCOMPARE(m_s->fotosFehler().contains(schritt), !zeile.isEmpty());
        if (!zeile.isEmpty())
            QCOMPARE(m_s->fotoFehler(schritt, AppLocalizations::get()), zeile);
        QVERIFY(!QFile::exists(pfad));
    }

    void pruefungenDerReiheNach()
    {
        m_antwort = [](const Json& b) {
            if (b.value("action", "") == "befreiung_code_anfordern")
                return Antwort::json(R"({"success":true})");
            return signMitAufgabe("d1_druck");
        };
        auto fehler = [this](const QString& code, const std::optional<QString>& svg) {
            const bool ok = test::abwarten(m_s->unterschreiben(code, svg));
            return ok ? QStringLiteral("sent") : m_s->fehlerAnzeige().value_or(QString());
        };
        QCOMPARE(fehler(QStringLiteral("123456"), signSvg),
                 QStringLiteral("Bitte lesen Sie zuerst das ganze Formular."));
        m_s->setGelesen(true);
        QVERIFY(!m_s->fehlerAnzeige());
        QCOMPARE(fehler(QStringLiteral("123456"), std::nullopt), QStringLiteral("Bitte unterschreiben Sie zuerst."));
        QCOMPARE(fehler(QStringLiteral("123456"), signSvg), QStringLiteral("Code per SMS anfordern"));
        test::abwarten(m_s->codeAnfordern());
        QCOMPARE(m_s->gesendetAn(), std::optional<QString>(QStringLiteral("…")));
        QCOMPARE(fehler(QStringLiteral("  "), signSvg), QStringLiteral("Bitte ausfüllen."));
        QVERIFY(gesendet("befreiung_unterschreiben").isEmpty());
    }

    void codeAntworten_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("sent") << 200 << QByteArray(R"({"success":true,"gesendet_an":" +49 170 ***567 "})")
                              << "+49 170 ***567" << QString();
        QTest::newRow("no number in the answer")
            << 200 << QByteArray(R"({"success":true,"gesendet_an":""})") << "…" << QString();
        QTest::newRow("no mobile number")
            << 200 << QByteArray(R"({"success":false,"fehler":"keine_rufnummer"})") << QString()
            << "Für Ihr Konto ist keine Mobilnummer hinterlegt. Ohne sie können wir Ihnen "
               "keinen Code schicken — bitte wenden Sie sich an den Vorsitzenden.";
        QTest::newRow("not complete") << 200 << QByteArray(R"({"success":false,"fehler":"nicht_vollstaendig"})")
                                      << QString()
                                      << "Es fehlen noch Angaben. Bitte gehen Sie die Schritte noch einmal durch.";
        QTest::newRow("objection open") << 200 << QByteArray(R"({"success":true,"fehler":"einwand_offen"})")
                                        << QString()
                                        << "Der Verein prüft noch Ihre Einnahmen. Danach können Sie unterschreiben.";
        QTest::newRow("other refusal") << 200 << QByteArray(R"({"success":false,"fehler":"x"})") << QString()
                                       << "Der Code konnte nicht verschickt werden.";
        QTest::newRow("server error") << 500 << QByteArray("<html>kaputt</html>") << QString()
                                      << "Der Code konnte nicht verschickt werden.";
    }
    void codeAntworten()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, nummer);
        QFETCH(QString, fehler);
        m_antwort = [status, antwort](const Json&) {
            Antwort a = Antwort::json(antwort);
            a.status = status;
            return a;
        };
        m_s->setFehlerAnzeige(QStringLiteral("alt"));
        auto t = m_s->codeAnfordern();
        QVERIFY(m_s->codeLaeuft());
        QVERIFY(!m_s->fehlerAnzeige());
        test::abwarten(std::move(t));
        QVERIFY(!m_s->codeLaeuft());
        QCOMPARE(m_s->gesendetAn().value_or(QString()), nummer);
        QCOMPARE(m_s->fehlerAnzeige().value_or(QString()), fehler);
        QCOMPARE(gesendet("befreiung_code_anfordern").size(), 1);
        QCOMPARE(gesendet("befreiung_code_anfordern").first(),
                 Json({{"action", "befreiung_code_anfordern"}, {"id", 103}}));
    }

    void signierAblehnungen_data()
    {
        QTest::addColumn<QByteArray>("fehlerCode");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<bool>("codeBleibt");
        QTest::newRow("wrong code") << QByteArray("code_falsch") << "Der Code stimmt nicht." << true;
        QTest::newRow("expired") << QByteArray("code_abgelaufen")
                                 << "Der Code ist abgelaufen. Bitte fordern Sie einen neuen an." << false;
        QTest::newRow("too many tries") << QByteArray("zu_viele_versuche")
                                        << "Zu viele Fehlversuche. Bitte fordern Sie einen neuen Code an." << false;
        QTest::newRow("no code") << QByteArray("code_fehlt") << "Code per SMS anfordern" << false;
        QTest::newRow("other") << QByteArray("x") << "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."
                               << true;
    }
    void signierAblehnungen()
    {
        QFETCH(QByteArray, fehlerCode);
        QFETCH(QString, fehler);
        QFETCH(bool, codeBleibt);
        m_s->setGelesen(true);
        codeHolen();
        m_antwort = [fehlerCode](const Json&) {
            return Antwort::json(
                QByteArray::fromStdString(Json{{"success", false}, {"fehler", fehlerCode.toStdString()}}.dump()));
        };
        QSignalSpy leeren(m_s.get(), &BefreiungSteuerung::signierFelderLeeren);
        QVERIFY(!test::abwarten(m_s->unterschreiben(QStringLiteral(" 123456 "), signSvg)));
        QCOMPARE(gesendet("befreiung_unterschreiben").size(), 1);
        QCOMPARE(m_s->fehlerAnzeige().value_or(QString()), fehler);
        QCOMPARE(m_s->gesendetAn().has_value(), codeBleibt);
        QCOMPARE(leeren.size(), codeBleibt ? 0 : 1);
        if (!codeBleibt)
            QCOMPARE(leeren.first().first().toBool(), false);
        QVERIFY(m_s->gelesen());
        QVERIFY(!m_s->c7Offen());
    }

    void unterschriebenZeigtDieBestaetigung()
    {
        m_s->setGelesen(true);
        codeHolen();
        m_antwort = [](const Json&) { return signMitAufgabe("d1_druck"); };
        QSignalSpy leeren(m_s.get(), &BefreiungSteuerung::signierFelderLeeren);
        QVERIFY(test::abwarten(m_s->unterschreiben(QStringLiteral(" 123456 "), signSvg)));
        QCOMPARE(gesendet("befreiung_unterschreiben").last(), Json({{"action", "befreiung_unterschreiben"},
                                                                    {"id", 103},
                                                                    {"code", "123456"},
                                                                    {"unterschrift", signSvg.toStdString()},
                                                                    {"gelesen", true}}));
        QCOMPARE(m_s->schluessel(), QStringLiteral("c7"));
        QVERIFY(!m_s->gelesen());
        QVERIFY(!m_s->gesendetAn());
        QCOMPARE(leeren.size(), 1);
        QCOMPARE(leeren.first().first().toBool(), true);
        m_s->setC7Offen(false);
        QCOMPARE(m_s->schluessel(), QStringLiteral("d1_druck"));
    }

    // Posting an earlier step changes the form: it must be read again before signing.
    void fruehererSchrittMachtUngelesen_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("taken") << true;
        QTest::newRow("refused") << false;
    }
    void fruehererSchrittMachtUngelesen()
    {
        QFETCH(bool, ok);
        m_antwort = [ok](const Json&) {
            return ok ? signMitAufgabe("f6_unterschrift") : Antwort::json(R"({"success":false})");
        };
        m_s->setGelesen(true);
        QCOMPARE(test::abwarten(m_s->c4Allein()), ok);
        QCOMPARE(m_s->gelesen(), !ok);
        m_s->setGelesen(true);
        QCOMPARE(test::abwarten(m_s->formular(QStringLiteral("f3_konto"), AufgabeEingaben("art", "akte"))), ok);
        QCOMPARE(m_s->gelesen(), !ok);
        if (ok)
            QVERIFY(test::abwarten(m_s->unterschreiben(QStringLiteral("1"), signSvg)) == false
                    && m_s->fehlerAnzeige() == QStringLiteral("Bitte lesen Sie zuerst das ganze Formular."));
    }
};

QTEST_MAIN(TestBefreiungSignieren)
#include "test_befreiungsignieren.moc"
