#include "utils/Fehler.h"
#include "utils/Versiegeln.h"

#include <QRandomGenerator>
#include <QTest>
#include <openssl/evp.h>

#include <memory>
#include <optional>

using namespace norvana;

namespace {

QByteArray zufall(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Opens what was sealed, with OpenSSL as the server does; nullopt when it does not open.
std::optional<QByteArray> oeffnen(const QByteArray& versiegelt, const QByteArray& schluessel, const QByteArray& nonce)
{
    if (versiegelt.size() < 16)
        return std::nullopt;
    const QByteArray geheim = versiegelt.left(versiegelt.size() - 16);
    QByteArray tag = versiegelt.right(16);
    QByteArray aus(geheim.size(), Qt::Uninitialized);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto u = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    auto* a = reinterpret_cast<unsigned char*>(aus.data());
    int n = 0;
    int rest = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) == 1
                    && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, u(schluessel), u(nonce)) == 1
                    && EVP_DecryptUpdate(ctx.get(), a, &n, u(geheim), int(geheim.size())) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1
                    && EVP_DecryptFinal_ex(ctx.get(), a + n, &rest) == 1;
    if (!ok)
        return std::nullopt;
    aus.resize(n + rest);
    return aus;
}

} // namespace

// The start-up log's sealing runs in the module norvana_krypto, loaded on first use.
class TestVersiegeln : public QObject
{
    Q_OBJECT
private slots:
    // Published AES-256-GCM vectors (all-zero key and nonce): cipher text, then the tag.
    void bekannteWerte_data()
    {
        QTest::addColumn<QByteArray>("klartext");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::newRow("empty") << QByteArray() << QByteArray::fromHex("530f8afbc74536b9a963b4f1c4cb738b");
        QTest::newRow("one zero block") << QByteArray(16, '\0')
                                        << QByteArray::fromHex("cea7403d4d606b6e074ec5d3baf39d18"
                                                               "d0d1c8a799996bf0265b98b5d48ab919");
    }

    void bekannteWerte()
    {
        QFETCH(QByteArray, klartext);
        QFETCH(QByteArray, erwartet);
        QCOMPARE(aesGcmVersiegeln(klartext, QByteArray(32, '\0'), QByteArray(12, '\0')).toHex(), erwartet.toHex());
    }

    // Opens with the key and the nonce, and not once a byte of it changed.
    void oeffnetMitSchluessel_data()
    {
        QTest::addColumn<QByteArray>("klartext");
        QTest::addColumn<int>("nonceLaenge");
        QTest::newRow("empty") << QByteArray() << 12;
        QTest::newRow("one byte") << QByteArray("x") << 12;
        QTest::newRow("log lines") << QByteArray(R"({"logs":[{"message":"[12:00:00.000] eins\nzwei"}]})") << 12;
        QTest::newRow("many blocks, not a whole one") << zufall(70001) << 12;
        QTest::newRow("16-byte nonce") << QByteArray("abc") << 16;
    }

    void oeffnetMitSchluessel()
    {
        QFETCH(QByteArray, klartext);
        QFETCH(int, nonceLaenge);
        const QByteArray schluessel = zufall(32);
        const QByteArray nonce = zufall(nonceLaenge);
        const QByteArray versiegelt = aesGcmVersiegeln(klartext, schluessel, nonce);
        QCOMPARE(versiegelt.size(), klartext.size() + 16);
        // A short text could turn up by chance.
        if (klartext.size() >= 8)
            QVERIFY(!versiegelt.contains(klartext));
        const std::optional<QByteArray> offen = oeffnen(versiegelt, schluessel, nonce);
        QVERIFY(offen);
        QCOMPARE(*offen, klartext);

        QByteArray verfaelscht = versiegelt;
        verfaelscht[verfaelscht.size() - 1] = char(verfaelscht.back() ^ 1);
        QVERIFY(!oeffnen(verfaelscht, schluessel, nonce));
        QByteArray andererSchluessel = schluessel;
        andererSchluessel[0] = char(andererSchluessel[0] ^ 1);
        QVERIFY(!oeffnen(versiegelt, andererSchluessel, nonce));
    }

    // Without the module, or with the wrong sizes: an error that says why, no bytes at all.
    void fehler_data()
    {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<int>("schluesselLaenge");
        QTest::addColumn<int>("nonceLaenge");
        QTest::addColumn<QString>("grundNennt");
        QTest::newRow("module missing") << QStringLiteral("norvana_gibtsnicht") << 32 << 12
                                        << QStringLiteral("libnorvana_gibtsnicht");
        QTest::newRow("module without the entry")
            << QStringLiteral("norvana_qpdf") << 32 << 12 << QStringLiteral("norvana_krypto_versiegeln");
        QTest::newRow("key of 31 bytes") << QStringLiteral("norvana_krypto") << 31 << 12 << QStringLiteral("32 bytes");
        QTest::newRow("key of 33 bytes") << QStringLiteral("norvana_krypto") << 33 << 12 << QStringLiteral("32 bytes");
        QTest::newRow("no nonce") << QStringLiteral("norvana_krypto") << 32 << 0 << QStringLiteral("nonce");
    }

    void fehler()
    {
        QFETCH(QString, modul);
        QFETCH(int, schluesselLaenge);
        QFETCH(int, nonceLaenge);
        QFETCH(QString, grundNennt);
        bool geworfen = false;
        try {
            const QByteArray aus =
                detail::aesGcmVersiegelnMit(modul, QByteArray("geheim"), zufall(schluesselLaenge), zufall(nonceLaenge));
            QFAIL(qPrintable(QStringLiteral("sealed: ") + QString::fromLatin1(aus.toHex())));
        } catch (const Fehler& e) {
            geworfen = true;
            QVERIFY2(e.text().startsWith(QStringLiteral("AES-GCM")), qPrintable(e.text()));
            QVERIFY2(e.text().contains(grundNennt), qPrintable(e.text()));
        }
        QVERIFY(geworfen);
    }
};

QTEST_GUILESS_MAIN(TestVersiegeln)
#include "test_versiegeln.moc"
