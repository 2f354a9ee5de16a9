#include "Abwarten.h"
#include "FakeFensterManager.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/calls/AnrufKlingel.h"
#include "services/calls/AnrufRueckweg.h"
#include "services/calls/AnrufSystemkarte.h"
#include "services/calls/AnrufVordergrund.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/NrvKlingel.h"
#include "services/platform/Plattform.h"
#include "widgets/calls/AnrufDesktop.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;

namespace {

const QStringList wartendeSchluessel{
    QStringLiteral("anruf_wartend_sdp"),     QStringLiteral("anruf_wartend_typ"),
    QStringLiteral("anruf_wartend_gespraech"), QStringLiteral("anruf_wartend_anrufer"),
    QStringLiteral("anruf_wartend_anrufer_id"), QStringLiteral("anruf_wartend_video"),
    QStringLiteral("anruf_wartend_zeit")};

// A store whose backing file another part of the process writes: what it
// wrote is seen only after neuLaden(). Records writes and removals in order.
class GeteilteEinstellungen final : public Einstellungen
{
public:
    QVariant wert(const QString& key) const override { return m_werte.value(key); }
    void setzen(const QString& key, const QVariant& value) override
    {
        schritte << QStringLiteral("setzen ") + key;
        m_werte.insert(key, value);
    }
    void entfernen(const QString& key) override
    {
        schritte << QStringLiteral("entfernen ") + key;
        m_werte.remove(key);
    }
    bool enthaelt(const QString& key) const override { return m_werte.contains(key); }
    QStringList schluessel() const override { return m_werte.keys(); }
    void neuLaden() override
    {
        ++geladen;
        for (auto it = datei.cbegin(); it != datei.cend(); ++it)
            m_werte.insert(it.key(), it.value());
    }

    QVariantMap datei;
    QStringList schritte;
    int geladen = 0;

private:
    QVariantMap m_werte;
};

} // namespace

class TestAnrufHelfer : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FakeFensterManager> m_fenster;
    std::shared_ptr<GeteilteEinstellungen> m_einstellungen;

private slots:
    void init()
    {
        AnrufDesktop::zuruecksetzen();
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        m_fenster = std::make_shared<test::FakeFensterManager>();
        Plattform::setze<FensterManager>(m_fenster);
        m_einstellungen = std::make_shared<GeteilteEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
        Plattform::setze<NrvKlingel>(NrvKlingel::standard());
    }

    void cleanup()
    {
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
    }

    void klingelnAnZweimal()
    {
        test::abwarten(AnrufDesktop::klingelnAn());
        test::abwarten(AnrufDesktop::klingelnAn());
        QCOMPARE(m_fenster->aufrufe, QStringList({"immer oben an", "zeigen", "fokussieren", "zeigen", "fokussieren"}));
        QVERIFY(AnrufDesktop::obenGehalten());
        test::abwarten(AnrufDesktop::klingelnAus());
        test::abwarten(AnrufDesktop::klingelnAus());
        QCOMPARE(m_fenster->aufrufe.mid(5), QStringList({"immer oben aus"}));
        QVERIFY(!m_fenster->immerOben);
        // Neither hidden nor moved.
        QVERIFY(m_fenster->sichtbar);
    }

    void klingelnAusOhneAn()
    {
        test::abwarten(AnrufDesktop::klingelnAus());
        QVERIFY(m_fenster->aufrufe.isEmpty());
    }

    void fensterFehler_data()
    {
        QTest::addColumn<QString>("wirftBei");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("oben");
        QTest::newRow("on top") << "immer oben" << "[W] [CALL] AnrufDesktop: nicht oben zu halten: " << false;
        QTest::newRow("show") << "zeigen" << "[W] [CALL] AnrufDesktop: Fenster nicht sichtbar: " << true;
        QTest::newRow("focus") << "fokussieren" << "[D] [CALL] AnrufDesktop: Fokus verweigert (Windows): " << true;
    }

    // A failing step is logged; the others still run and nothing reaches the caller.
    void fensterFehler()
    {
        QFETCH(QString, wirftBei);
        QFETCH(QString, zeile);
        QFETCH(bool, oben);
        test::LogMitschrift log;
        m_fenster->wirftBei = wirftBei;
        test::abwarten(AnrufDesktop::klingelnAn());
        QCOMPARE(AnrufDesktop::obenGehalten(), oben);
        QCOMPARE(m_fenster->aufrufe.size(), 3);
        const QStringList zeilen = log.zeilen().filter(QStringLiteral("AnrufDesktop"));
        QCOMPARE(zeilen.size(), 1);
        QVERIFY2(zeilen.first().startsWith(zeile), qPrintable(zeilen.first()));
    }

    void freigabeFehler()
    {
        test::LogMitschrift log;
        test::abwarten(AnrufDesktop::klingelnAn());
        m_fenster->wirftBei = QStringLiteral("immer oben aus");
        test::abwarten(AnrufDesktop::klingelnAus());
        // The flag is cleared first: the next ring sets always-on-top again.
        QVERIFY(!AnrufDesktop::obenGehalten());
        QVERIFY(!log.zeilen().filter(QStringLiteral("[W] [CALL] AnrufDesktop: Vordergrund nicht freigegeben: ")).isEmpty());
    }

    void texteOhneSchluessel()
    {
        const AnrufKlingel::Texte t = test::abwarten(AnrufKlingel().texte());
        QCOMPARE(t.ablehnen, QStringLiteral("Ablehnen"));
        QCOMPARE(t.annehmen, QStringLiteral("Annehmen"));
        QCOMPARE(t.titel, QStringLiteral("Eingehender Anruf"));
        QCOMPARE(m_einstellungen->geladen, 1);
    }

    // Written by another part of the process: seen only through the reload.
    void texteNachNeuLaden()
    {
        m_einstellungen->datei = {{QStringLiteral("l10n_rejectCall"), QStringLiteral("Reject")},
                                  {QStringLiteral("l10n_acceptCall"), QStringLiteral("")},
                                  {QStringLiteral("l10n_notifIncomingCall"), QStringLiteral("Incoming call")}};
        const AnrufKlingel::Texte t = test::abwarten(AnrufKlingel().texte());
        QCOMPARE(t.ablehnen, QStringLiteral("Reject"));
        // Only a missing key falls back.
        QCOMPARE(t.annehmen, QString());
        QCOMPARE(t.titel, QStringLiteral("Incoming call"));
    }

    void anbietenSpeichertUndZeigtNicht()
    {
        test::FakeUhr uhr;
        const bool gezeigt = test::abwarten(AnrufKlingel().anbieten(QStringLiteral("staff-7"), QStringLiteral("Frau Berg"),
                                                                    42, QStringLiteral("v=0"), QStringLiteral("offer"),
                                                                    true));
        QVERIFY(!gezeigt);
        QStringList erwartet;
        for (const QString& s : wartendeSchluessel)
            erwartet << QStringLiteral("setzen ") + s;
        QCOMPARE(m_einstellungen->schritte, erwartet);
        Einstellungen& e = *m_einstellungen;
        QCOMPARE(e.text(QStringLiteral("anruf_wartend_sdp")), QStringLiteral("v=0"));
        QCOMPARE(e.text(QStringLiteral("anruf_wartend_typ")), QStringLiteral("offer"));
        QCOMPARE(e.ganzzahl(QStringLiteral("anruf_wartend_gespraech")), 42);
        QCOMPARE(e.text(QStringLiteral("anruf_wartend_anrufer")), QStringLiteral("Frau Berg"));
        QCOMPARE(e.text(QStringLiteral("anruf_wartend_anrufer_id")), QStringLiteral("staff-7"));
        QCOMPARE(e.wahrheit(QStringLiteral("anruf_wartend_video")), true);
        QCOMPARE(e.ganzzahl(QStringLiteral("anruf_wartend_zeit")), uhr.jetztZeit().toMSecsSinceEpoch());
    }

    void abraeumenVergisstInReihenfolge()
    {
        test::abwarten(AnrufKlingel().merken(QStringLiteral("s"), QStringLiteral("n"), 1, QStringLiteral("v=0"),
                                             QStringLiteral("offer"), false));
        m_einstellungen->schritte.clear();
        test::abwarten(AnrufKlingel().abraeumen());
        QStringList erwartet;
        for (const QString& s : wartendeSchluessel)
            erwartet << QStringLiteral("entfernen ") + s;
        QCOMPARE(m_einstellungen->schritte, erwartet);
        QVERIFY(m_einstellungen->schluessel().isEmpty());
    }

    void desktopAntworten()
    {
        NrvKlingel& k = Plattform::hole<NrvKlingel>();
        QVERIFY(!test::abwarten(k.zeigen({}, {}, 1, {}, {}, false)));
        QVERIFY(!test::abwarten(k.erlaubt()));
        QVERIFY(!test::abwarten(k.einstellungOeffnen()));
        QVERIFY(!test::abwarten(k.entscheidungAnsehen()));
        QVERIFY(!test::abwarten(AnrufVordergrund::systemfensterErlaubt()));
        QVERIFY(!test::abwarten(AnrufVordergrund::systemfensterEinstellung()));
    }

    void rueckweg()
    {
        Dienste::hole<AnrufRueckweg>().zurueck();
        int geoeffnet = 0;
        Dienste::hole<AnrufRueckweg>().setzen([&geoeffnet] { ++geoeffnet; });
        Dienste::hole<AnrufRueckweg>().zurueck();
        Dienste::hole<AnrufRueckweg>().zurueck();
        QCOMPARE(geoeffnet, 2);
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
    }

    // Nobody feeds it lifecycle changes on the desktop: it keeps its texts only.
    void systemkarteOhneLebenszyklus()
    {
        AnrufSystemkarte karte;
        QSignalSpy fragen(&karte, &AnrufSystemkarte::anruffensterFragenGeaendert);
        karte.texte(QStringLiteral("Anruf läuft"), QStringLiteral("Auflegen"), QStringLiteral("Videoanruf läuft"),
                    QStringLiteral("Bild wechseln"));
        QCOMPARE(karte.anrufLaeuft(), QStringLiteral("Anruf läuft"));
        QCOMPARE(karte.bildWechseln(), QStringLiteral("Bild wechseln"));
        QVERIFY(!karte.gezeigt());
        QVERIFY(!karte.anruffensterFragen());
        QCOMPARE(fragen.count(), 0);
    }

    // Without a running call a lifecycle change shows nothing and asks nothing.
    void systemkarteOhneAnruf()
    {
        AnrufSystemkarte karte;
        karte.texte(QStringLiteral("Anruf läuft"), {}, {}, {});
        karte.didChangeAppLifecycleState(AppLebenszustand::hidden);
        karte.didChangeAppLifecycleState(AppLebenszustand::resumed);
        QVERIFY(!karte.gezeigt());
        QVERIFY(!karte.anruffensterFragen());
    }
};

QTEST_MAIN(TestAnrufHelfer)
#include "test_anrufhelfer.moc"
