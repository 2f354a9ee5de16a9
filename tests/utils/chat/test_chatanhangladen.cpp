#include "Abwarten.h"

#include "utils/FormatFehler.h"
#include "models/chat/ChatAntworten.h"
#include "utils/chat/ChatAnhangLaden.h"

#include <QTest>

using namespace norvana;

namespace {

const QByteArray stromAdresse = "\"https://x/api/chat/stream.php?id=1\"";

} // namespace

class TestChatAnhangLaden : public QObject
{
    Q_OBJECT
private slots:
    void ausAntwort_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("strom"); // what the loader gives; "-" for nothing
        QTest::addColumn<QString>("name");      // empty: no result
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("geladen");       // calls of the loader

        QTest::newRow("inner file_data") << QByteArray(R"({"success":true,"data":{"filename":"a.pdf","file_data":"JVBERg=="}})")
                                         << QByteArray("-") << "a.pdf" << QByteArray("%PDF") << 0;
        QTest::newRow("top level wins")
            << QByteArray(R"({"filename":"oben.txt","content":"b2Jlbg==","data":{"filename":"x","content":"eA=="}})")
            << QByteArray("-") << "oben.txt" << QByteArray("oben") << 0;
        QTest::newRow("url-safe alphabet") << QByteArray(R"({"filename":"b.png","content":"-_8="})") << QByteArray("-")
                                           << "b.png" << QByteArray("\xfb\xff") << 0;
        QTest::newRow("data as a list") << QByteArray(R"({"data":[{"filename":"c.pdf","content":"eA=="}]})")
                                        << QByteArray("-") << "" << QByteArray() << 0;
        QTest::newRow("no name") << QByteArray(R"({"content":"eA=="})") << QByteArray("-") << "" << QByteArray() << 0;
        QTest::newRow("stream") << QByteArray(R"({"filename":"d.jpg","data":{"download_url":)" + stromAdresse + "}}")
                                << QByteArray("jpeg") << "d.jpg" << QByteArray("jpeg") << 1;
        QTest::newRow("stream gives nothing")
            << QByteArray(R"({"filename":"d.jpg","download_url":)" + stromAdresse + "}")
            << QByteArray("-") << "" << QByteArray() << 1;
        QTest::newRow("neither content nor stream") << QByteArray(R"({"filename":"e.pdf"})") << QByteArray("-") << ""
                                                    << QByteArray() << 0;
    }

    void ausAntwort()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, strom);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, geladen);
        int aufrufe = 0;
        QString adresse;
        ChatAnhangLader lader = [&](QString a) -> QCoro::Task<std::optional<QByteArray>> {
            ++aufrufe;
            adresse = a;
            co_return strom == "-" ? std::nullopt : std::optional<QByteArray>(strom);
        };
        const std::optional<ChatAnhang> ergebnis =
            test::abwarten(chatAnhangAusAntwort(ChatDownloadAntwort::ausJson(Json::parse(antwort)).datei, lader));
        QCOMPARE(aufrufe, geladen);
        if (geladen)
            QCOMPARE(adresse, QString::fromLatin1(stromAdresse).remove(QLatin1Char('"')));
        QCOMPARE(ergebnis.has_value(), !name.isEmpty());
        if (ergebnis) {
            QCOMPARE(ergebnis->dateiname, name);
            QCOMPARE(ergebnis->bytes, bytes);
        }
    }

    void keinBase64()
    {
        const auto fehler = test::fehlerVon(chatAnhangAusAntwort(
            ChatDownloadAntwort::ausJson(Json::parse(R"({"filename":"a.pdf","content":"nicht base64!"})")).datei, {}));
        QVERIFY(fehler);
        QVERIFY_THROWS_EXCEPTION(FormatFehler, std::rethrow_exception(fehler));
    }
};

QTEST_GUILESS_MAIN(TestChatAnhangLaden)
#include "test_chatanhangladen.moc"
