#include "models/AnmeldeFreigabe.h"

#include <QTest>

using namespace norvana;

class TestAnmeldeFreigabe : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("wert");
        // "token|refresh|approval|nummer" ("-" for no approval token), or empty for a refusal.
        QTest::addColumn<QString>("felder");
        const QByteArray u = R"("user":{"name":"A","mitgliedernummer":"M1"})";
        QTest::newRow("full") << QByteArray(R"({"token":"t","refresh_token":"r","approval_token":"a",)" + u + "}")
                              << "t|r|a|M1";
        QTest::newRow("token and user only") << QByteArray(R"({"token":"t",)" + u + "}") << "t||-|M1";
        QTest::newRow("null extras") << QByteArray(R"({"token":"t","refresh_token":null,"approval_token":null,)" + u
                                                   + "}")
                                     << "t||-|M1";
        QTest::newRow("other fields ignored")
            << QByteArray(R"({"status":"approved","token":"t",)" + u + "}") << "t||-|M1";
        QTest::newRow("no token") << QByteArray("{" + u + "}") << "";
        QTest::newRow("empty token") << QByteArray(R"({"token":"",)" + u + "}") << "";
        QTest::newRow("token a number") << QByteArray(R"({"token":1,)" + u + "}") << "";
        QTest::newRow("no user") << QByteArray(R"({"token":"t"})") << "";
        QTest::newRow("user without number") << QByteArray(R"({"token":"t","user":{"name":"A"}})") << "";
        QTest::newRow("refresh token not text") << QByteArray(R"({"token":"t","refresh_token":2,)" + u + "}") << "";
        QTest::newRow("approval token not text") << QByteArray(R"({"token":"t","approval_token":[],)" + u + "}") << "";
        QTest::newRow("not an object") << QByteArray("null") << "";
    }

    void lesen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, felder);
        const auto text = [](const AnmeldeFreigabe& f) {
            return QStringList({f.token, f.refreshToken, f.approvalToken.value_or("-"), f.mitglied.nummer}).join('|');
        };
        const std::optional<AnmeldeFreigabe> f = AnmeldeFreigabe::ausJson(*json::parsen(wert));
        QCOMPARE(f.has_value(), !felder.isEmpty());
        if (!f)
            return;
        QCOMPARE(text(*f), felder);
        const std::optional<AnmeldeFreigabe> zurueck = AnmeldeFreigabe::ausJson(f->toJson());
        QVERIFY(zurueck);
        QCOMPARE(text(*zurueck), felder);
    }
};

QTEST_MAIN(TestAnmeldeFreigabe)
#include "test_anmeldefreigabe.moc"
