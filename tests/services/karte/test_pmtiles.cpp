#include "Abwarten.h"
#include "KartenSchreiber.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/karte/KachelMaler.h"
#include "services/karte/KartenBereichsQuelle.h"
#include "services/karte/Pmtiles.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "utils/FormatFehler.h"

#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

QByteArray inhaltVon(int z, quint32 x, quint32 y)
{
    return QByteArray("kachel ") + QByteArray::number(z) + '/' + QByteArray::number(x) + '/' + QByteArray::number(y);
}

// Every tile of zooms 0 to 2 with its own bytes, the last four with the same bytes (one run).
QByteArray pyramide(pmtiles::Kompression verzeichnisse, int blatt)
{
    test::PmtilesSchreiber s;
    s.verzeichnisse = verzeichnisse;
    s.blattEintraege = blatt;
    for (int z = 0; z <= 2; ++z)
        for (quint32 x = 0; x < (1u << z); ++x)
            for (quint32 y = 0; y < (1u << z); ++y)
                s.kachel(z, x, y, pmtiles::kachelId(z, x, y) >= 17 ? QByteArray("gleich") : inhaltVon(z, x, y));
    return s.archiv();
}

} // namespace

class TestPmtiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HttpClient> m_client;
    QByteArray m_datei;

    void bereitstellen(const QByteArray& datei)
    {
        m_datei = datei;
        m_server->antworteMit(QStringLiteral("GET"), QStringLiteral("/api/karte/test.pmtiles"),
                              [this](const TestServer::Anfrage& a) { return test::bereichsAntwort(m_datei, a); });
    }

    std::shared_ptr<KartenBereichsQuelle> quelle()
    {
        return std::make_shared<KartenBereichsQuelle>(*m_client,
                                                      m_server->basis().resolved(QUrl("/api/karte/test.pmtiles")));
    }

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_client = HttpClientFactory::createPinnedHttpClient();
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    // The positions on the Hilbert curves of zooms 0 to 2, as the format defines them.
    void kachelIds_data()
    {
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<quint64>("id");
        const QList<std::tuple<int, int, int, quint64>> tabelle{
            {0, 0, 0, 0},  {1, 0, 0, 1},  {1, 0, 1, 2},  {1, 1, 1, 3},  {1, 1, 0, 4},  {2, 0, 0, 5},  {2, 1, 0, 6},
            {2, 1, 1, 7},  {2, 0, 1, 8},  {2, 0, 2, 9},  {2, 0, 3, 10}, {2, 1, 3, 11}, {2, 1, 2, 12}, {2, 2, 2, 13},
            {2, 2, 3, 14}, {2, 3, 3, 15}, {2, 3, 2, 16}, {2, 3, 1, 17}, {2, 2, 1, 18}, {2, 2, 0, 19}, {2, 3, 0, 20}};
        for (const auto& [z, x, y, id] : tabelle)
            QTest::addRow("%d/%d/%d", z, x, y) << z << x << y << id;
    }
    void kachelIds()
    {
        QFETCH(int, z);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(quint64, id);
        QCOMPARE(pmtiles::kachelId(z, quint32(x), quint32(y)), id);
        QCOMPARE(pmtiles::zxyAusId(id), (pmtiles::KachelZxy{z, quint32(x), quint32(y)}));
    }

    // Along the curve every next tile of a zoom is a neighbour of the one before.
    void kurveIstZusammenhaengend()
    {
        for (int z = 1; z <= 6; ++z) {
            const quint64 basis = pmtiles::kachelId(z, 0, 0);
            for (quint64 id = basis + 1; id < basis + (quint64(1) << (2 * z)); ++id) {
                const auto a = pmtiles::zxyAusId(id - 1);
                const auto b = pmtiles::zxyAusId(id);
                QCOMPARE(b.z, z);
                QCOMPARE(std::abs(int(a.x) - int(b.x)) + std::abs(int(a.y) - int(b.y)), 1);
                QCOMPARE(pmtiles::kachelId(b.z, b.x, b.y), id);
            }
        }
    }

    void verzeichnisHinUndZurueck()
    {
        const QList<pmtiles::Eintrag> e{{3, 0, 10, 1}, {4, 10, 5, 2}, {9, 100, 7, 1}, {12, 0, 4, 0}};
        QCOMPARE(pmtiles::verzeichnisLesen(test::PmtilesSchreiber::verzeichnis(e)), e);
        QCOMPARE(pmtiles::suchen(e, 5)->kachelId, quint64(4));
        QVERIFY(!pmtiles::suchen(e, 6));
        QVERIFY(!pmtiles::suchen(e, 2));
        QCOMPARE(pmtiles::suchen(e, 40)->lauf, quint32(0));
    }

    // gzip directories, the root naming leaves of four entries: every tile arrives, all by range requests.
    void oeffnenUeberBereiche_data()
    {
        QTest::addColumn<int>("kompression");
        QTest::addColumn<int>("blatt");
        QTest::newRow("gzip, leaves") << int(pmtiles::Kompression::gzip) << 4;
        QTest::newRow("plain, root only") << int(pmtiles::Kompression::keine) << 0;
    }
    void oeffnenUeberBereiche()
    {
        QFETCH(int, kompression);
        QFETCH(int, blatt);
        bereitstellen(pyramide(pmtiles::Kompression(kompression), blatt));
        auto oeffnen = PmtilesArchiv::oeffnen(quelle());
        auto archiv = test::abwarten(std::move(oeffnen));
        QVERIFY(archiv);
        QCOMPARE(archiv->kopf().minZoom, 0);
        QCOMPARE(archiv->kopf().maxZoom, 2);
        QCOMPARE(m_server->anfragen().size(), 1);
        QCOMPARE(m_server->anfragen().first().header("Range"), QByteArray("bytes=0-16383"));
        for (int z = 0; z <= 2; ++z) {
            for (quint32 x = 0; x < (1u << z); ++x) {
                for (quint32 y = 0; y < (1u << z); ++y) {
                    auto lesen = archiv->kachel(z, x, y);
                    const std::optional<QByteArray> kachel = test::abwarten(std::move(lesen));
                    QVERIFY(kachel);
                    QCOMPARE(*kachel, pmtiles::kachelId(z, x, y) >= 17 ? QByteArray("gleich") : inhaltVon(z, x, y));
                }
            }
        }
        // Outside the archive's zooms: no tile, no error.
        auto ausserhalb = archiv->kachel(3, 0, 0);
        QVERIFY(!test::abwarten(std::move(ausserhalb)));
        qint64 bytes = 0;
        for (const TestServer::Anfrage& a : m_server->anfragen()) {
            QVERIFY2(a.header("Range").startsWith("bytes="), a.ziel.constData());
            const QList<QByteArray> teile = a.header("Range").mid(6).split('-');
            bytes += teile[1].toLongLong() - teile[0].toLongLong() + 1;
        }
        // Leaves and tiles were read once each (the caches answer the rest).
        const int erwartet = 1 + (blatt > 0 ? 5 : 0) + 18;
        QCOMPARE(m_server->anfragen().size(), erwartet);
        QVERIFY(bytes > 0);
    }

    // Many tiles asked at once that share leaf directories: each leaf is read once, and the
    // reads that wait for it get the same entries; a failed leaf read is tried again later.
    void gleichzeitigeBlaetter()
    {
        const QByteArray datei = pyramide(pmtiles::Kompression::gzip, 4);
        const pmtiles::Kopf kopf = pmtiles::kopfLesen(datei);
        bool blattFehlt = true;
        m_datei = datei;
        m_server->antworteMit(QStringLiteral("GET"), QStringLiteral("/api/karte/test.pmtiles"),
                              [&](const TestServer::Anfrage& a) {
                                  const qint64 von = a.header("Range").mid(6).split('-').first().toLongLong();
                                  const bool blatt = quint64(von) >= kopf.blattVersatz
                                                     && quint64(von) < kopf.blattVersatz + kopf.blattLaenge;
                                  if (blatt && blattFehlt)
                                      return TestServer::Antwort::mitTyp(500, "text/plain", "kaputt");
                                  return test::bereichsAntwort(m_datei, a);
                              });
        auto oeffnen = PmtilesArchiv::oeffnen(quelle());
        auto archiv = test::abwarten(std::move(oeffnen));
        QVERIFY(archiv);
        const auto blattLesungen = [&] {
            int n = 0;
            for (const TestServer::Anfrage& a : m_server->anfragen()) {
                const quint64 von = quint64(a.header("Range").mid(6).split('-').first().toLongLong());
                n += von >= kopf.blattVersatz && von < kopf.blattVersatz + kopf.blattLaenge ? 1 : 0;
            }
            return n;
        };
        {
            // Every leaf fails: each is asked once however many tiles wait for it.
            std::vector<std::unique_ptr<test::Laufend<std::optional<QByteArray>>>> alle;
            for (int z = 0; z <= 2; ++z)
                for (quint32 x = 0; x < (1u << z); ++x)
                    for (quint32 y = 0; y < (1u << z); ++y)
                        alle.push_back(
                            std::make_unique<test::Laufend<std::optional<QByteArray>>>(archiv->kachel(z, x, y)));
            for (auto& l : alle) {
                QVERIFY(l->abwarten());
                QVERIFY(l->fehler());
            }
            QCOMPARE(blattLesungen(), 5);
        }
        blattFehlt = false;
        std::vector<std::unique_ptr<test::Laufend<std::optional<QByteArray>>>> alle;
        for (int runde = 0; runde < 3; ++runde)
            for (int z = 0; z <= 2; ++z)
                for (quint32 x = 0; x < (1u << z); ++x)
                    for (quint32 y = 0; y < (1u << z); ++y)
                        alle.push_back(
                            std::make_unique<test::Laufend<std::optional<QByteArray>>>(archiv->kachel(z, x, y)));
        for (auto& l : alle) {
            QVERIFY(l->abwarten());
            QVERIFY(!l->fehler());
            QVERIFY(l->wert());
        }
        QCOMPARE(blattLesungen(), 10);
        const qsizetype vorher = m_server->anfragen().size();
        auto nochmal = archiv->kachel(2, 1, 1);
        QCOMPARE(*test::abwarten(std::move(nochmal)), inhaltVon(2, 1, 1));
        QCOMPARE(m_server->anfragen().size(), vorher);
    }

    // What the map views read is kept while one of them is open and goes with the last; the
    // archive itself stays open.
    void vorratGehtMitDemLetztenLeser()
    {
        bereitstellen(pyramide(pmtiles::Kompression::gzip, 4));
        auto oeffnen = PmtilesArchiv::oeffnen(quelle());
        auto archiv = test::abwarten(std::move(oeffnen));
        QVERIFY(archiv);
        archiv->leserAnmelden();
        archiv->leserAnmelden();
        const auto alleLesen = [&] {
            for (int z = 0; z <= 2; ++z)
                for (quint32 x = 0; x < (1u << z); ++x)
                    for (quint32 y = 0; y < (1u << z); ++y) {
                        auto lesen = archiv->kachel(z, x, y);
                        QVERIFY(test::abwarten(std::move(lesen)));
                    }
        };
        alleLesen();
        const qsizetype gelesen = m_server->anfragen().size();
        QVERIFY(archiv->kachelBytes() > 0);
        QVERIFY(archiv->blaetter() > 0);
        archiv->leserAbmelden();
        QVERIFY(archiv->kachelBytes() > 0);
        alleLesen();
        QCOMPARE(m_server->anfragen().size(), gelesen);
        archiv->leserAbmelden();
        QCOMPARE(archiv->kachelBytes(), 0);
        QCOMPARE(archiv->blaetter(), 0);
        // One more close than opens changes nothing; the next view reads afresh.
        archiv->leserAbmelden();
        archiv->leserAnmelden();
        alleLesen();
        QCOMPARE(m_server->anfragen().size(), 2 * gelesen - 1);
        QVERIFY(archiv->kachelBytes() > 0);
    }

    void kaputt_data()
    {
        QTest::addColumn<QByteArray>("datei");
        const QByteArray gut = pyramide(pmtiles::Kompression::gzip, 4);
        QTest::newRow("truncated") << gut.left(gut.size() - 12);
        QTest::newRow("shorter than the header") << gut.left(100);
        {
            test::PmtilesSchreiber s;
            s.verzeichnisse = pmtiles::Kompression::brotli;
            s.kachel(0, 0, 0, "x");
            QTest::newRow("brotli") << s.archiv();
        }
        {
            test::PmtilesSchreiber s;
            s.kacheln = pmtiles::Kompression::zstd;
            s.kachel(0, 0, 0, "x");
            QTest::newRow("zstd tiles") << s.archiv();
        }
        {
            test::PmtilesSchreiber s;
            s.art = pmtiles::KachelArt::png;
            s.kachel(0, 0, 0, "x");
            QTest::newRow("raster tiles") << s.archiv();
        }
        {
            // A plain archive with one tile of four bytes, then its entry made to reach past the tile data.
            test::PmtilesSchreiber s;
            s.verzeichnisse = pmtiles::Kompression::keine;
            s.kacheln = pmtiles::Kompression::keine;
            s.kachel(0, 0, 0, "abcd");
            QByteArray d = s.archiv();
            const QByteArray alt = test::PmtilesSchreiber::verzeichnis({{0, 0, 4, 1}});
            const QByteArray neu = test::PmtilesSchreiber::verzeichnis({{0, 2, 4, 1}});
            QCOMPARE(alt.size(), neu.size());
            d.replace(pmtiles::kopfLaenge, alt.size(), neu);
            QTest::newRow("entry past the end") << d;
        }
        {
            QByteArray d = gut;
            d[7] = 2;
            QTest::newRow("version 2") << d;
        }
        QTest::newRow("not an archive") << QByteArray(300, 'x');
    }
    void kaputt()
    {
        QFETCH(QByteArray, datei);
        bereitstellen(datei);
        auto oeffnen = PmtilesArchiv::oeffnen(quelle());
        test::Laufend<std::shared_ptr<PmtilesArchiv>> lauf(std::move(oeffnen));
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.fehler());
        try {
            std::rethrow_exception(lauf.fehler());
        } catch (const FormatFehler&) {
        }
    }

    // A server that ignores the range: its whole body is never read, and the opening fails.
    void ohneBereichsAntwort()
    {
        m_server->antworte(
            QStringLiteral("GET"), QStringLiteral("/api/karte/test.pmtiles"),
            TestServer::Antwort::mitTyp(200, "application/octet-stream", pyramide(pmtiles::Kompression::gzip, 0)));
        auto oeffnen = PmtilesArchiv::oeffnen(quelle());
        test::Laufend<std::shared_ptr<PmtilesArchiv>> lauf(std::move(oeffnen));
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.fehler());
        QVERIFY(fehlerText(lauf.fehler()).contains(QLatin1String("200")));
    }

    // Above the archive's highest zoom the parent stands in, scaled up.
    void tieferAlsDasArchiv()
    {
        const pmtiles::KachelZxy gewollt{17, 70411, 42984};
        const pmtiles::KachelZxy eltern = kachelMaler::quelle(gewollt, 15);
        QCOMPARE(eltern, (pmtiles::KachelZxy{15, 70411 >> 2, 42984 >> 2}));
        const QRectF r = kachelMaler::quellRechteck(gewollt, QRectF(100, 50, 256, 256), eltern);
        QCOMPARE(r.size(), QSizeF(1024, 1024));
        QCOMPARE(r.topLeft(), QPointF(100 - 3 * 256, 50 - 0 * 256));
        QCOMPARE(kachelMaler::quelle({12, 5, 6}, 15), (pmtiles::KachelZxy{12, 5, 6}));
    }
};

QTEST_GUILESS_MAIN(TestPmtiles)
#include "test_pmtiles.moc"
