#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QScrollArea>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using AntwortBefreiungunterschrift = test::TestServer::Antwort;
using test::Fenster;

namespace {

const QString unterPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

Json unterAufgabe(const char* schritt)
{
    return Json{{"id", 103},
                {"typ", "befreiung_antrag"},
                {"status", "offen"},
                {"schritt", schritt},
                {"jahr", 2026},
                {"kasse", {{"name", "IGK Isartal"}}},
                {"formular", {{"code", "aok"}, {"seiten", 3}}}};
}

} // namespace

// The views around the signature of the exemption form.
class TestBefreiungUnterschrift : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<BefreiungAntragScreen> m_s;

    QString ansicht() const
    {
        for (auto* s : m_s->findChildren<QScrollArea*>())
            if (s->objectName().startsWith(QLatin1String("befr-ansicht-")))
                return s->objectName().mid(13);
        return {};
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
        BefreiungAntragScreen::ansichtenEintragen();
    }

    void init()
    {
        test::themaSetzen(false);
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->server().antworteMit(QStringLiteral("POST"), unterPfad, [](const test::TestServer::Anfrage& a) {
            const Json b = Json::parse(a.body.toStdString(), nullptr, false);
            if (b.value("action", "") == "befreiung_code_anfordern")
                return AntwortBefreiungunterschrift::json(R"({"success":true,"gesendet_an":"+49 170 ***567"})");
            return AntwortBefreiungunterschrift::json(
                QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", unterAufgabe("d1_druck_wahl")}}.dump()));
        });
    }

    void cleanup()
    {
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
        AufgabeArten::zuruecksetzen();
    }

    void bestaetigungNachDerUnterschrift()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        m_lauf.emplace(BefreiungAntragScreen::oeffnen(start, &m_u->api(),
                                                      *MitgliedAufgabe::ausJson(unterAufgabe("f6_unterschrift"))));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        BefreiungSteuerung& st = m_s->steuerung();
        st.setGelesen(true);
        test::abwarten(st.codeAnfordern());
        const QString svg = QStringLiteral("<svg viewBox=\"0 0 6 6\" xmlns=\"http://www.w3.org/2000/svg\">"
                                           "<circle cx=\"3.00\" cy=\"3.00\" r=\"1.50\" fill=\"#000000\" />\n</svg>\n");
        QVERIFY(test::abwarten(st.unterschreiben(QStringLiteral("123456"), svg)));
        QCoreApplication::processEvents();
        QCOMPARE(ansicht(), QStringLiteral("c7"));
        const QString texte = Fenster::texte(m_s).join(QLatin1Char('|'));
        for (const char* teil :
             {"Antrag IGK", "Der Antrag ist ausgefüllt und unterschrieben",
              "Das offizielle Formular von IGK, mit Ihren Antworten und Ihrer Unterschrift.",
              "3 Seiten · bei Ihnen und bei uns gespeichert", "Als Nächstes: drucken und bei IGK abgeben."})
            QVERIFY2(texte.contains(QString::fromUtf8(teil)), teil);
        Fenster f(m_s);
        QVERIFY(f.sichtbar(QStringLiteral("befr-c7-karte")));
        QVERIFY(!m_s->findChild<QWidget*>(QStringLiteral("befreiung-zurueck"))
                || !m_s->findChild<QWidget*>(QStringLiteral("befreiung-zurueck"))->isVisibleTo(m_s));
        QVERIFY(!m_s->findChild<QWidget*>(QStringLiteral("befr-spaeter-weiter")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("befreiung-c7-hell.png")));
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("befreiung-c7-dunkel.png")));
        test::themaSetzen(false);
        QCoreApplication::processEvents();
        // Continue shows the server's step; closing from there tells the task changed.
        QVERIFY(f.klicken(QStringLiteral("befr-c7-weiter")));
        QCOMPARE(ansicht(), QStringLiteral("d1_druck_wahl"));
        QVERIFY(Fenster(m_s).klicken(QStringLiteral("aufgabe-schliessen")));
        QCOMPARE(m_lauf->abwarten() ? m_lauf->wert() : std::nullopt, std::optional<bool>(true));
    }
};

QTEST_MAIN(TestBefreiungUnterschrift)
#include "test_befreiungunterschrift.moc"
