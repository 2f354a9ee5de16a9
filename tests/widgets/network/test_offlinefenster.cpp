#include "FreierPort.h"
#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/OfflineWaechter.h"
#include "services/platform/AppLebenszyklus.h"
#include "toolkit/Animation.h"
#include "toolkit/AppBar.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/network/OfflineFenster.h"
#include "widgets/network/OfflineLeiste.h"
#include "widgets/network/OfflineSchirm.h"
#include "widgets/network/OfflineTakt.h"

#include <QLabel>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using test::TestServer;

namespace {

struct Ziel
{
    QUrl url;
    int gestartet = 0;
    int fertig = 0;
};

QCoro::Task<bool> probeNach(std::shared_ptr<Ziel> z)
{
    ++z->gestartet;
    const QUrl url = z->url;
    auto probe = OfflineWaechter::serverProbe(url);
    const bool ok = co_await probe;
    ++z->fertig;
    co_return ok;
}

// A screen of the app below the wrapper.
QWidget* beispielSeite()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("beispiel"));
    seite->setAutoFillBackground(true);
    QPalette p = seite->palette();
    p.setColor(QPalette::Window, AppColorsX::colors().background);
    seite->setPalette(p);
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(new AppBar(QStringLiteral("Mitgliederportal")));
    auto* innen = new QVBoxLayout;
    innen->setContentsMargins(16, 16, 16, 16);
    innen->setSpacing(12);
    for (const auto& [titel, text] : {std::pair{"Meine Anliegen", "2 offene Anliegen, zuletzt beantwortet gestern."},
                                      std::pair{"Termine", "Sprechstunde am Donnerstag, 10:30 Uhr."}}) {
        auto* k = new Karte(Karte::Art::umrandet);
        auto* t = new QLabel(QString::fromUtf8(titel));
        Typo::anwenden(t, TextStil::titleMedium().mitFarbe(&AppColors::textPrimary));
        auto* u = new QLabel(QString::fromUtf8(text));
        Typo::anwenden(u, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
        k->inhalt()->addWidget(t);
        k->inhalt()->addWidget(u);
        innen->addWidget(k);
    }
    auto* knopf = new Knopf(QStringLiteral("Neues Anliegen"));
    knopf->setObjectName(QStringLiteral("beispiel-knopf"));
    innen->addWidget(knopf);
    innen->addStretch();
    spalte->addLayout(innen, 1);
    return seite;
}

const QString nbsp = QString(QChar(0x00A0));

} // namespace

class TestOfflineFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<Ziel> m_ziel;
    std::unique_ptr<OfflineFenster> m_fenster;
    QUrl m_tot;

    OfflineWaechter& w() { return Dienste::hole<OfflineWaechter>(); }
    QUrl api() const { return m_server->basis().resolved(QUrl(QStringLiteral("/api"))); }

    OfflineSchirm* schirm() const { return m_fenster->findChild<OfflineSchirm*>(QStringLiteral("offline-schirm")); }
    OfflineLeiste* leiste() const { return m_fenster->findChild<OfflineLeiste*>(QStringLiteral("offline-leiste")); }
    Knopf* knopf(const char* name) const { return m_fenster->findChild<Knopf*>(QString::fromLatin1(name)); }
    QString takt() const { return m_fenster->findChild<QLabel*>(QStringLiteral("offline-takt"))->text(); }
    QString titel() const { return m_fenster->findChild<QLabel*>(QStringLiteral("offline-titel"))->text(); }
    QWidget* kind() const { return m_fenster->kind(); }

    void offlineGehen()
    {
        w().konnektivitaet({QStringLiteral("none")});
        m_uhr->vorspulen(OfflineWaechter::keinNetzMs);
        QCOMPARE(w().zustand(), OfflineZustand::offline);
    }

    void wiederVerbinden()
    {
        m_ziel->url = api();
        w().konnektivitaet({QStringLiteral("wifi")});
        QVERIFY(test::bisWahr([&] { return w().zustand() == OfflineZustand::wiederVerbunden; }));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        QVERIFY(MaterialIcons::laden());
        // Colour changes and the countdown ring jump to their ends.
        Animation::setAktiv(false);
    }

    void init()
    {
        Thema::instanz().anwenden(AppTheme::light());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_server->antworte("HEAD", "/api", TestServer::Antwort{200});
        m_tot = QUrl(QStringLiteral("https://127.0.0.1/api"));
        m_tot.setPort(test::freierPort());
        Dienste::setze<AppLebenszyklus>(nullptr);
        Dienste::setze<OfflineWaechter>(nullptr);
        m_ziel = std::make_shared<Ziel>();
        m_ziel->url = m_tot;
        auto z = m_ziel;
        w().setzeProbe([z] { return probeNach(z); });
        w().start(m_tot);
        m_fenster = std::make_unique<OfflineFenster>(beispielSeite());
        m_fenster->resize(900, 640);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        QVERIFY(test::bisWahr([&] {
            return m_ziel->fertig == m_ziel->gestartet && !w().verdachtLaeuft() && !w().versuchtGerade();
        }));
        m_fenster.reset();
        Dienste::setze<OfflineWaechter>(nullptr);
        m_server.reset();
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void onlineNichts()
    {
        // Online from the start: the notice is not even built.
        QVERIFY(!schirm());
        QVERIFY(leiste()->isHidden());
        QVERIFY(kind()->isVisible());
        QCOMPARE(kind()->geometry(), m_fenster->rect());
    }

    void hinweisMitTakt()
    {
        offlineGehen();
        QVERIFY(schirm()->isVisible());
        QCOMPARE(schirm()->geometry(), m_fenster->rect());
        QVERIFY(leiste()->isHidden());
        // Out of reach below the notice.
        QVERIFY(!kind()->isVisible());
        QCOMPARE(titel(), QStringLiteral("Keine Internetverbindung"));
        QCOMPARE(m_fenster->findChild<QLabel*>(QStringLiteral("offline-text"))->text(),
                 QStringLiteral("Wir versuchen, Sie automatisch wieder zu verbinden."));
        QCOMPARE(takt(), QStringLiteral("Nächster Versuch in 5") + nbsp + QStringLiteral("s · Versuch") + nbsp
                             + QStringLiteral("1"));
        QCOMPARE(takt(), QString::fromUtf8("Nächster Versuch in 5\u00a0s · Versuch\u00a01"));
        QCOMPARE(knopf("offline-jetzt")->text(), QStringLiteral("Jetzt erneut versuchen"));
        QVERIFY(knopf("offline-jetzt")->isEnabled());
        QCOMPARE(knopf("offline-ausblenden")->text(), QStringLiteral("Ausblenden"));
        QCOMPARE(schirm()->hintergrund(), AppColorsX::scheme().surface);
        QVERIFY(m_fenster->findChild<QWidget*>(QStringLiteral("offline-fenster"))->width() <= OfflineSchirm::maxBreite);
        auto* ring = m_fenster->findChild<OfflineTakt*>()->ring();
        QVERIFY(ring->wert());
        QCOMPARE(*ring->wert(), 0.8);
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("offline-fenster.png")));

        m_uhr->vorspulen(1000);
        QCOMPARE(takt(), QString::fromUtf8("Nächster Versuch in 4\u00a0s · Versuch\u00a01"));
        QCOMPARE(*ring->wert(), 0.6);
        m_uhr->vorspulen(3000);
        QCOMPARE(takt(), QString::fromUtf8("Nächster Versuch in 1\u00a0s · Versuch\u00a01"));
        // At 0 the attempt runs.
        m_uhr->vorspulen(1000);
        QCOMPARE(takt(), QStringLiteral("Verbinde …"));
        QVERIFY(!ring->wert());
        QVERIFY(test::bisWahr([&] { return !w().versuchtGerade(); }));
        QCOMPARE(takt(), QString::fromUtf8("Nächster Versuch in 5\u00a0s · Versuch\u00a02"));
    }

    // The countdown ring steps at most every 50 ms (not every 16) while it shows, and not at all
    // while the window is hidden.
    void ringTakt()
    {
        Animation::setAktiv(true);
        offlineGehen();
        auto* ring = m_fenster->findChild<OfflineTakt*>()->ring();
        auto werteIn = [&](qint64 ms) {
            QSet<double> werte;
            for (qint64 t = 0; t < ms; ++t) {
                m_uhr->vorspulen(1);
                if (ring->wert())
                    werte.insert(*ring->wert());
            }
            return werte.size();
        };
        // The next second starts its run-down while the notice shows.
        m_uhr->vorspulen(1000);
        const int gezeigt = werteIn(999);
        Animation::setAktiv(false);
        QVERIFY2(gezeigt >= 10 && gezeigt <= 1000 / OfflineTakt::rundeTaktMs + 2, qPrintable(QString::number(gezeigt)));
        Animation::setAktiv(true);
        m_fenster->hide();
        // Only the whole seconds' values: nothing animates.
        const int verborgen = werteIn(1500);
        Animation::setAktiv(false);
        QVERIFY2(verborgen <= 3, qPrintable(QString::number(verborgen)));
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void knopfAusWaehrendVersuch()
    {
        offlineGehen();
        Knopf* jetzt = knopf("offline-jetzt");
        QTest::mouseClick(jetzt, Qt::LeftButton);
        QVERIFY(w().versuchtGerade());
        QCOMPARE(m_ziel->gestartet, 1);
        QVERIFY(!jetzt->isEnabled());
        QCOMPARE(takt(), QStringLiteral("Verbinde …"));
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("offline-fenster-verbinde.png")));
        // A click on the disabled button starts nothing.
        QTest::mouseClick(jetzt, Qt::LeftButton);
        QCOMPARE(m_ziel->gestartet, 1);
        QVERIFY(test::bisWahr([&] { return !w().versuchtGerade(); }));
        QVERIFY(jetzt->isEnabled());
        QCOMPARE(takt(), QString::fromUtf8("Nächster Versuch in 5\u00a0s · Versuch\u00a02"));
    }

    void ausblendenZeigtLeiste()
    {
        offlineGehen();
        QTest::mouseClick(knopf("offline-ausblenden"), Qt::LeftButton);
        QVERIFY(m_fenster->ausgeblendet());
        QVERIFY(schirm()->isHidden());
        OfflineLeiste* l = leiste();
        QVERIFY(l->isVisible());
        QCOMPARE(l->geometry(), QRect(0, 0, m_fenster->width(), 40));
        QCOMPARE(l->text(), QString::fromUtf8("Keine Internetverbindung · neuer Versuch in 5\u00a0s"));
        QCOMPARE(l->hintergrund(), AppColorsX::scheme().inverseSurface);
        QVERIFY(l->isEnabled());
        // The app is usable below the bar, moved down by its height.
        QVERIFY(kind()->isVisible());
        QCOMPARE(kind()->geometry(), QRect(0, 40, m_fenster->width(), m_fenster->height() - 40));
        QCOMPARE(l->grab().toImage().pixelColor(l->width() / 2, 4).rgba(), l->hintergrund().rgba());
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("offline-leiste.png")));
        m_uhr->vorspulen(2000);
        QCOMPARE(l->text(), QString::fromUtf8("Keine Internetverbindung · neuer Versuch in 3\u00a0s"));
        m_uhr->vorspulen(3000);
        QCOMPARE(l->text(), QStringLiteral("Keine Internetverbindung · Verbinde …"));
        QVERIFY(test::bisWahr([&] { return !w().versuchtGerade(); }));

        // A click on the bar brings the notice back.
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(l->width() / 2, 20));
        QVERIFY(!m_fenster->ausgeblendet());
        QVERIFY(schirm()->isVisible());
        QVERIFY(l->isHidden());
        QCOMPARE(kind()->geometry().top(), 0);
    }

    void wiederVerbundenGrueneLeiste()
    {
        offlineGehen();
        QTest::mouseClick(knopf("offline-ausblenden"), Qt::LeftButton);
        wiederVerbinden();
        OfflineLeiste* l = leiste();
        QVERIFY(l->isVisible());
        QCOMPARE(l->text(), QStringLiteral("Verbindung wiederhergestellt"));
        QCOMPARE(l->hintergrund(), QColor::fromRgba(0xFF2E7D32));
        QCOMPARE(l->vordergrund(), QColor(Qt::white));
        QCOMPARE(l->grab().toImage().pixelColor(l->width() - 4, 20).rgba(), QRgb(0xFF2E7D32));
        // No longer a button: a click does not bring the notice back.
        QVERIFY(!l->isEnabled());
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(l->width() / 2, 20));
        QVERIFY(schirm()->isHidden());
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("offline-leiste-wieder.png")));

        m_uhr->vorspulen(1499);
        QVERIFY(l->isVisible());
        m_uhr->vorspulen(1);
        QCOMPARE(w().zustand(), OfflineZustand::online);
        QVERIFY(l->isHidden());
        QVERIFY(schirm()->isHidden());
        QVERIFY(!m_fenster->ausgeblendet());
        QCOMPARE(kind()->geometry(), m_fenster->rect());
    }

    void wiederVerbundenGruenerSchirm()
    {
        offlineGehen();
        wiederVerbinden();
        QVERIFY(schirm()->isVisible());
        QCOMPARE(schirm()->hintergrund(), QColor::fromRgba(0xFF2E7D32));
        QCOMPARE(titel(), QStringLiteral("Verbindung wiederhergestellt"));
        QVERIFY(!knopf("offline-jetzt")->isVisible());
        QVERIFY(!knopf("offline-ausblenden")->isVisible());
        QVERIFY(!m_fenster->findChild<QLabel*>(QStringLiteral("offline-takt"))->isVisible());
        QCOMPARE(schirm()->grab().toImage().pixelColor(4, 4).rgba(), QRgb(0xFF2E7D32));
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("offline-fenster-wieder.png")));
        m_uhr->vorspulen(1500);
        QVERIFY(schirm()->isHidden());
        QVERIFY(kind()->isVisible());
    }

    void naechsterAusfallZeigtAlles()
    {
        offlineGehen();
        QTest::mouseClick(knopf("offline-ausblenden"), Qt::LeftButton);
        wiederVerbinden();
        m_uhr->vorspulen(1500);
        m_ziel->url = m_tot;
        offlineGehen();
        QVERIFY(schirm()->isVisible());
        QVERIFY(leiste()->isHidden());
    }

    void ohneKatalogKeinHinweis()
    {
        AppLocalizations::setCurrent(nullptr);
        offlineGehen();
        QVERIFY(!schirm());
        QVERIFY(leiste()->isHidden());
        QVERIFY(kind()->isVisible());
    }

    void englisch()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        offlineGehen();
        QCOMPARE(titel(), QStringLiteral("No internet connection"));
        QCOMPARE(takt(), QString::fromUtf8("Next attempt in 5\u00a0s · attempt\u00a01"));
        QTest::mouseClick(knopf("offline-ausblenden"), Qt::LeftButton);
        QCOMPARE(leiste()->text(), QString::fromUtf8("No internet · retrying in 5\u00a0s"));
    }

    void dunkel()
    {
        Thema::instanz().anwenden(AppTheme::dark());
        // The example page takes its colours when it is made.
        m_fenster = std::make_unique<OfflineFenster>(beispielSeite());
        m_fenster->resize(900, 640);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        offlineGehen();
        QCOMPARE(schirm()->hintergrund(), AppColorsX::scheme().surface);
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("offline-fenster-dunkel.png")));
        QTest::mouseClick(knopf("offline-ausblenden"), Qt::LeftButton);
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("offline-leiste-dunkel.png")));
    }
};

QTEST_MAIN(TestOfflineFenster)
#include "test_offlinefenster.moc"
