#include "FakeLinkEmpfang.h"
#include "services/Dienste.h"
#include "services/account/KontaktLink.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Plattform.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;

namespace {

// "%H" stands for the server's host.
QUrl link(QString text)
{
    return QUrl(text.replace(QLatin1String("%H"), ServerAdresse::apiBasis().host()));
}

QString form(const std::optional<KontaktCodeAusLink>& k)
{
    return k ? k->kanal + QLatin1Char(' ') + k->code : QStringLiteral("-");
}

} // namespace

class TestKontaktLink : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
    }

    void lesen_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("code");
        QTest::newRow("own scheme, email") << "norvana-mitglied://code?email=123456"
                                           << "email 123456";
        QTest::newRow("own scheme, telefon") << "norvana-mitglied://code?telefon=654321"
                                             << "telefon 654321";
        QTest::newRow("host in capitals, any path") << "NORVANA-MITGLIED://CODE/x/y?email=123456"
                                                    << "email 123456";
        QTest::newRow("leading encoded blank") << "norvana-mitglied://code?email=%20123456"
                                               << "email 123456";
        QTest::newRow("leading plus") << "norvana-mitglied://code?email=+123456"
                                      << "email 123456";
        QTest::newRow("https /code/, both names: email first") << "https://%H/code/?telefon=111111&email=222222"
                                                               << "email 222222";
        QTest::newRow("https /code") << "https://%H/code?telefon=111111"
                                     << "telefon 111111";
        QTest::newRow("https host in capitals")
            << "https://" + ServerAdresse::apiBasis().host().toUpper() + "/code?email=123456"
            << "email 123456";
        QTest::newRow("fragment wins over query") << "https://%H/code?email=111111#email=222222"
                                                  << "email 222222";
        QTest::newRow("fragment without a code: the query") << "https://%H/code?email=111111#x=1"
                                                            << "email 111111";
        QTest::newRow("broken escape in the fragment: the query") << "https://%H/code?email=111111#email=%zz"
                                                                  << "email 111111";
        QTest::newRow("later pair wins") << "norvana-mitglied://code?email=111111&email=222222"
                                         << "email 222222";
        QTest::newRow("path in capitals") << "https://%H/CODE?email=123456"
                                          << "-";
        QTest::newRow("further segment") << "https://%H/code/x?email=123456"
                                         << "-";
        QTest::newRow("another host") << "https://example.org/code?email=123456"
                                      << "-";
        QTest::newRow("plain http") << "http://%H/code?email=123456"
                                    << "-";
        QTest::newRow("own scheme, another host") << "norvana-mitglied://aufgabe?email=123456"
                                                  << "-";
        QTest::newRow("five digits") << "norvana-mitglied://code?email=12345"
                                     << "-";
        QTest::newRow("seven digits") << "norvana-mitglied://code?email=1234567"
                                      << "-";
        QTest::newRow("a letter") << "norvana-mitglied://code?email=12a456"
                                  << "-";
        QTest::newRow("other digits") << "norvana-mitglied://code?email=%D9%A1%D9%A2%D9%A3%D9%A4%D9%A5%D9%A6"
                                      << "-";
        QTest::newRow("other name") << "norvana-mitglied://code?sms=123456"
                                    << "-";
        QTest::newRow("no link at all") << "nicht verlinkt"
                                        << "-";
    }
    void lesen()
    {
        QFETCH(QString, uri);
        QFETCH(QString, code);
        QCOMPARE(form(KontaktLink::lesen(link(uri))), code);
    }

    void gleichheitUndTextform()
    {
        const KontaktCodeAusLink a{QStringLiteral("email"), QStringLiteral("123456")};
        const KontaktCodeAusLink b{QStringLiteral("email"), QStringLiteral("123456")};
        const KontaktCodeAusLink c{QStringLiteral("telefon"), QStringLiteral("123456")};
        QVERIFY(a == b);
        QVERIFY(!(a == c));
        QCOMPARE(qHash(a), qHash(b));
        QCOMPARE(QSet<KontaktCodeAusLink>({a, b, c}).size(), 2);
        // Never the code.
        QCOMPARE(a.text(), QStringLiteral("KontaktCodeAusLink(email)"));
    }

    void derselbeCodeMeldetEinmal()
    {
        auto empfang = std::make_shared<test::FakeLinkEmpfang>();
        Plattform::setze<LinkEmpfang>(empfang);
        KontaktLink& hub = Dienste::hole<KontaktLink>();
        hub.starten();
        hub.starten();
        QCOMPARE(empfang->starts, 1);
        QSignalSpy geaendert(&hub, &KontaktLink::offenerCodeGeaendert);
        const QUrl code("norvana-mitglied://code?email=123456");
        empfang->senden(code);
        empfang->senden(code);
        QCOMPARE(geaendert.size(), 1);
        QCOMPARE(form(hub.offenerCode()), QStringLiteral("email 123456"));
        QCOMPARE(form(hub.abholen()), QStringLiteral("email 123456"));
        QCOMPARE(geaendert.size(), 2);
        QCOMPARE(form(hub.abholen()), QStringLiteral("-"));
        QCOMPARE(geaendert.size(), 2);
        empfang->senden(code);
        QCOMPARE(geaendert.size(), 3);
        QCOMPARE(form(hub.offenerCode()), QStringLiteral("email 123456"));
        // A newer code replaces the pending one.
        empfang->senden(QUrl("norvana-mitglied://code?telefon=999999"));
        QCOMPARE(form(hub.abholen()), QStringLiteral("telefon 999999"));
    }

    void einAufgabenLinkGehtZuDenAufgaben()
    {
        auto empfang = std::make_shared<test::FakeLinkEmpfang>();
        Plattform::setze<LinkEmpfang>(empfang);
        KontaktLink& hub = Dienste::hole<KontaktLink>();
        hub.starten();
        QSignalSpy geaendert(&hub, &KontaktLink::offenerCodeGeaendert);
        empfang->senden(QUrl("norvana-mitglied://aufgabe?id=12&typ=hm_folge"));
        QCOMPARE(geaendert.size(), 0);
        QVERIFY(!hub.offenerCode());
        const auto ziel = Dienste::hole<aufgaben::AufgabeLink>().abholen();
        QVERIFY(ziel);
        QCOMPARE(ziel->text(), QStringLiteral("AufgabeLinkZiel(hm_folge, 12)"));
    }
};

QTEST_GUILESS_MAIN(TestKontaktLink)
#include "test_kontaktlink.moc"
