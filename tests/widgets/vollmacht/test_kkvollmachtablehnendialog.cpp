#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfad = QStringLiteral("/api/member/kk_vollmacht_anfrage.php");

KkVollmachtAnfrage anfrageMit(const QByteArray& json)
{
    return *KkVollmachtAnfrage::ausJson(*json::parsen(json));
}

} // namespace

class TestKkVollmachtAblehnenDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    QByteArray m_antwort;

    KkVollmachtAblehnenDialog* dialog() const { return qobject_cast<KkVollmachtAblehnenDialog*>(m_nav->current()); }
    template <typename T = QWidget>
    T* teil(const QString& name) const
    {
        return dialog() ? dialog()->findChild<T*>(name) : nullptr;
    }
    QList<QByteArray> ruempfe() const
    {
        QList<QByteArray> r;
        for (const auto& a : m_u->server().anfragenAn(kPfad))
            r << a.body;
        return r;
    }
    std::unique_ptr<Laufend<std::optional<KkAblehnenErgebnis>>>
    zeigen(const QByteArray& json = R"({"id":41,"status":"in_arbeit","kasse":"BKK Test"})")
    {
        auto lauf = std::make_unique<Laufend<std::optional<KkAblehnenErgebnis>>>(
            KkVollmachtAblehnenDialog::zeigen(m_start, &m_u->api(), anfrageMit(json)));
        [&] { QVERIFY(QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs)); }();
        return lauf;
    }
    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        themaSetzen(false);
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_antwort = R"({"success":true})";
        m_u->server().antworteMit("POST", kPfad,
                                  [this](const TestServer::Anfrage&) { return TestServer::Antwort::json(m_antwort); });
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_start->setObjectName("start");
        m_nav->push(m_start);
        m_fenster->resize(600, 1300);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        m_u.reset();
    }

    void rumpf_data()
    {
        QTest::addColumn<QStringList>("gruende");
        QTest::addColumn<QString>("freitext");
        QTest::addColumn<QByteArray>("rumpf");
        QTest::newRow("nothing") << QStringList{} << QString() << QByteArray(R"({"action":"ablehnen","id":41})");
        QTest::newRow("post then selbst: the fixed order")
            << QStringList{"post", "selbst"} << QString()
            << QByteArray(R"({"action":"ablehnen","id":41,"gruende":["selbst","post"]})");
        QTest::newRow("blanks are not sent") << QStringList{} << QString("     ")
                                             << QByteArray(R"({"action":"ablehnen","id":41})");
        QTest::newRow("text trimmed, ticked and unticked")
            << QStringList{"nicht_jetzt", "daten", "nicht_jetzt"} << QString("  Zu viel Papier ")
            << QByteArray(R"({"action":"ablehnen","id":41,"gruende":["daten"],"grund":"Zu viel Papier"})");
    }
    void rumpf()
    {
        QFETCH(QStringList, gruende);
        QFETCH(QString, freitext);
        QFETCH(QByteArray, rumpf);
        auto lauf = zeigen();
        for (const QString& g : gruende)
            QVERIFY(Fenster::klicken(teil("kkva-grund-" + g)));
        if (!freitext.isEmpty())
            QVERIFY(Fenster::tippen(teil<QPlainTextEdit>("kkva-ablehnen-grund"), freitext));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), KkAblehnenErgebnis::abgelehnt);
        QCOMPARE(ruempfe(), QList<QByteArray>{rumpf});
    }

    void erfolgZeigtHinweisVierSekunden()
    {
        auto lauf = zeigen();
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(m_nav->current(), m_start);
        QCOMPARE(meldung(), QString("Du hast die Anfrage abgelehnt. Deine Antworten sind gelöscht."));
        m_u->uhr().vorspulen(3990);
        QCOMPARE(meldung(), QString("Du hast die Anfrage abgelehnt. Deine Antworten sind gelöscht."));
        m_u->uhr().vorspulen(500);
        QVERIFY(QTest::qWaitFor([this] { return meldung().isEmpty(); }, echteGrenzeMs));
    }

    void zuSpaet()
    {
        m_antwort = R"({"success":false,"code":"falscher_stand"})";
        auto lauf = zeigen();
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("kkva-ablehnen-zu-spaet")); }, echteGrenzeMs));
        QCOMPARE(Fenster::text(teil("kkva-ablehnen-zu-spaet")),
                 QString("Das geht nicht mehr: Die Vollmacht ist schon unterschrieben, oder die Anfrage ist schon beendet."));
        QVERIFY(!Fenster::sichtbar(teil("kkva-ablehnen-bestaetigen")));
        // The dialog takes the smaller view's height.
        QVERIFY(QTest::qWaitFor([this] { return dialog()->height() < 400; }, echteGrenzeMs));
        QVERIFY(bildSpeichern(m_fenster.get(), "kkva-ablehnen-zu-spaet.png"));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-ok")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), KkAblehnenErgebnis::zuSpaet);
        QCOMPARE(meldung(), QString());
    }

    void fehlerUndNochmal()
    {
        m_antwort = R"({"success":false,"message":"KK-Vollmacht failed"})";
        auto lauf = zeigen();
        QVERIFY(Fenster::klicken(teil("kkva-grund-fragen")));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(QTest::qWaitFor([this] { return Fenster::sichtbar(teil("kkva-ablehnen-fehler")); }, echteGrenzeMs));
        QCOMPARE(Fenster::text(teil("kkva-ablehnen-fehler")),
                 QString("Das hat nicht geklappt. Bitte versuch es gleich noch einmal."));
        // The ticks stay, and ticking still works.
        QVERIFY(teil<QCheckBox>("kkva-grund-fragen")->isChecked());
        QVERIFY(Fenster::klicken(teil("kkva-grund-post")));
        QVERIFY(teil<QCheckBox>("kkva-grund-post")->isChecked());
        QVERIFY(Fenster::klicken(teil("kkva-grund-post")));
        QVERIFY(!teil<QCheckBox>("kkva-grund-post")->isChecked());
        m_antwort = R"({"success":true})";
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), KkAblehnenErgebnis::abgelehnt);
        QCOMPARE(ruempfe().size(), 2);
        QCOMPARE(ruempfe()[1], QByteArray(R"({"action":"ablehnen","id":41,"gruende":["fragen"]})"));
    }

    void nichtAblehnen()
    {
        auto lauf = zeigen();
        // Clicking beside it and Escape leave it open.
        QTest::mouseClick(m_nav->window(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(teil("kkva-ablehnen-abbrechen"), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(dialog());
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-abbrechen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(lauf->wert(), std::nullopt);
        QCOMPARE(ruempfe().size(), 0);
        QCOMPARE(meldung(), QString());
    }

    void texteUndZaehler()
    {
        auto lauf = zeigen(R"({"id":41,"status":"in_arbeit"})");
        const QStringList texte = Fenster::texte(dialog());
        QVERIFY(texte.contains("Anfrage ablehnen?"));
        // No insurer named: the generic word, never a made-up fund.
        QVERIFY(texte.contains("Wenn du ablehnst, werden alle deine Antworten gelöscht. Es gibt dann keine Vollmacht "
                               "für die Krankenkasse."));
        QCOMPARE(Fenster::text(teil("kkva-ablehnen-folge")),
                 QString("Ohne diese Vollmacht kann der Verein deine Angelegenheiten bei der Krankenkasse nicht für "
                         "dich erledigen. Das ist deine Entscheidung. Wenn du es dir anders überlegst, schreib uns."));
        int zeile = 0;
        for (const QString& code : kkAblehnenGruende()) {
            QVERIFY2(teil("kkva-grund-" + code), qPrintable(code));
            ++zeile;
        }
        QCOMPARE(zeile, 10);
        QVERIFY(texte.indexOf(AppLocalizations::get(nullptr).kkVaGrundSelbst())
                < texte.indexOf(AppLocalizations::get(nullptr).kkVaGrundNichtJetzt()));
        QVERIFY(texte.contains("0/500"));
        QVERIFY(Fenster::tippen(teil<QPlainTextEdit>("kkva-ablehnen-grund"), QString(510, QLatin1Char('x'))));
        QCOMPARE(teil<QPlainTextEdit>("kkva-ablehnen-grund")->toPlainText().size(), 500);
        QVERIFY(Fenster::texte(dialog()).contains("500/500"));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-abbrechen")));
        QVERIFY(lauf->abwarten());
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        auto lauf = zeigen();
        QVERIFY(Fenster::klicken(teil("kkva-grund-selbst")));
        QVERIFY(Fenster::klicken(teil("kkva-grund-post")));
        QVERIFY(bildSpeichern(m_fenster.get(), dunkel ? "kkva-ablehnen-dunkel.png" : "kkva-ablehnen-hell.png"));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-abbrechen")));
        QVERIFY(lauf->abwarten());
    }
};

QTEST_MAIN(TestKkVollmachtAblehnenDialog)
#include "test_kkvollmachtablehnendialog.moc"
