#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"
#include "widgets/update/ChangelogDialog.h"
#include "widgets/update/VersionKarte.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

using namespace norvana;

namespace {

Json geschichte()
{
    return Json::parse(R"({
      "versions": [
        {"version": "1.5.0", "build_number": 10500, "release_date": "2025-03-05", "title": "Sicherer und schneller",
         "changes": [
           {"category": "Security", "items": ["Zertifikate werden strenger geprüft"]},
           {"category": "Features", "items": ["Versionsgeschichte", "Hintergrund-Updates"]},
           {"category": "Improvements", "items": ["Schnellerer Start"]},
           {"category": "Bug Fixes", "items": ["Absturz beim Abmelden behoben"]},
           {"category": "security", "items": ["Kleinschreibung"]}
         ]},
        {"version": "1.4.2", "build_number": 10402, "release_date": "2024-12-01T09:30:00Z", "title": "Wartung",
         "changes": [{"category": "Bug Fixes", "items": ["Kleinigkeiten"]}]},
        {"version": "1.4.1", "build_number": "10401", "release_date": "2024-11-01", "title": "kaputt", "changes": []}
      ],
      "last_updated": "2025-03-06T12:00:00Z"
    })");
}

// What the dialog is given to load, with a count of the loads.
struct Quelle
{
    QList<Json> antworten;
    std::optional<QString> wirft;
    int aufrufe = 0;
    qint64 verzugMs = 0;
};

QCoro::Task<Versionsverlauf> liefern(Quelle* q)
{
    const int nr = q->aufrufe++;
    if (q->verzugMs > 0) {
        auto warten = Zeitgeber::warten(q->verzugMs);
        co_await warten;
    }
    if (q->wirft && nr == 0)
        throw Fehler(*q->wirft);
    Versionsverlauf verlauf = Versionsverlauf::lesen(q->antworten.value(std::min<int>(nr, int(q->antworten.size()) - 1)));
    co_return verlauf;
}

} // namespace

class TestChangelogDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    Quelle m_quelle;

    ChangelogDialog* oeffnen()
    {
        Quelle* q = &m_quelle;
        return ChangelogDialog::zeigen(m_nav->current(), [q] { return liefern(q); });
    }
    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_fenster->findChild<T*>(name);
    }
    QString text(const QString& name) const
    {
        auto* l = finde<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    bool sichtbar(const QString& name) const
    {
        QWidget* w = finde(name);
        return w && w->isVisible();
    }

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
    }

    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_uhr = std::make_unique<test::FakeUhr>();
        m_quelle = Quelle{};
        m_fenster = std::make_unique<QWidget>();
        m_nav = new Navigator(m_fenster.get());
        m_fenster->resize(800, 700);
        m_nav->resize(800, 700);
        auto* home = new QWidget;
        home->setObjectName(QStringLiteral("home"));
        m_nav->push(home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        m_fenster.reset();
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void datum_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ausgabe");
        QTest::newRow("date") << "2025-03-05" << "5.3.2025";
        QTest::newRow("date-time UTC") << "2024-12-01T09:30:00Z" << "1.12.2024";
        QTest::newRow("date-time with offset") << "2025-12-31T23:30:00+02:00" << "31.12.2025";
        QTest::newRow("blank before time") << "2025-10-15 08:00:00" << "15.10.2025";
        QTest::newRow("milliseconds") << "2025-01-02T03:04:05.678" << "2.1.2025";
        QTest::newRow("no date") << "letzte Woche" << "letzte Woche";
        QTest::newRow("German date") << "05.03.2025" << "05.03.2025";
        QTest::newRow("empty") << "" << "";
    }

    void datum()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ausgabe);
        QCOMPARE(ChangelogDialog::_formatDate(eingabe), ausgabe);
    }

    void kategorien_data()
    {
        QTest::addColumn<QString>("kategorie");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("farbe");
        const AppColors& f = AppColors::light();
        QTest::newRow("Security") << "Security" << "shield" << f.error;
        QTest::newRow("Features") << "Features" << "new_releases" << f.success;
        QTest::newRow("Improvements") << "Improvements" << "trending_up" << f.accent;
        QTest::newRow("Bug Fixes") << "Bug Fixes" << "bug_report" << f.warning;
        QTest::newRow("security, lower case") << "security" << "info" << f.textSecondary;
        QTest::newRow("other") << "Sonstiges" << "info" << f.textSecondary;
    }

    void kategorien()
    {
        QFETCH(QString, kategorie);
        QFETCH(QString, icon);
        QFETCH(QColor, farbe);
        QCOMPARE(VersionKarte::kategorieIcon(kategorie), icon);
        QCOMPARE(VersionKarte::kategorieFarbe(kategorie).farbe(), farbe);
        if (MaterialIcons::verfuegbar())
            QVERIFY(MaterialIcons::bekannt(icon));
    }

    void liste()
    {
        m_quelle.antworten = {geschichte()};
        ChangelogDialog* dialog = oeffnen();
        QVERIFY(!dialog->laedt());
        QCOMPARE(text("changelog-titel"), QStringLiteral("Version History"));
        QCOMPARE(text("changelog-stand"), QStringLiteral("Last updated: 6.3.2025"));
        QVERIFY(sichtbar("changelog-liste"));
        // The entry whose build number is a text has no card.
        const auto karten = dialog->findChildren<VersionKarte*>();
        QCOMPARE(karten.size(), 2);
        VersionKarte* neueste = dialog->findChild<VersionKarte*>(QStringLiteral("version-1.5.0"));
        VersionKarte* aeltere = dialog->findChild<VersionKarte*>(QStringLiteral("version-1.4.2"));
        QVERIFY(neueste && aeltere);
        QVERIFY(neueste->neueste());
        QVERIFY(!aeltere->neueste());
        QVERIFY(neueste->findChild<QLabel*>(QStringLiteral("version-neueste")));
        QVERIFY(!aeltere->findChild<QLabel*>(QStringLiteral("version-neueste")));
        QCOMPARE(neueste->findChild<QLabel*>(QStringLiteral("version-titel"))->text(), QStringLiteral("v1.5.0"));
        QCOMPARE(neueste->findChild<QLabel*>(QStringLiteral("version-build"))->text(), QStringLiteral("(Build 10500)"));
        QCOMPARE(neueste->findChild<QLabel*>(QStringLiteral("version-untertitel"))->text(),
                 QStringLiteral("Sicherer und schneller"));
        QCOMPARE(neueste->findChild<QLabel*>(QStringLiteral("version-datum"))->text(), QStringLiteral("5.3.2025"));
        QCOMPARE(aeltere->findChild<QLabel*>(QStringLiteral("version-datum"))->text(), QStringLiteral("1.12.2024"));

        // Collapsed at first; a click on the row opens it.
        QVERIFY(!neueste->offen());
        QVERIFY(!neueste->findChild<QWidget*>(QStringLiteral("version-aenderungen"))->isVisible());
        QWidget* kopf = neueste->findChild<QWidget*>(QStringLiteral("version-kopf"));
        QTest::mouseClick(kopf, Qt::LeftButton);
        QVERIFY(neueste->offen());
        QVERIFY(neueste->findChild<QWidget*>(QStringLiteral("version-aenderungen"))->isVisible());
        const auto gruppen = neueste->findChildren<QWidget*>(QStringLiteral("version-gruppe"));
        QCOMPARE(gruppen.size(), 5);
        QStringList icons;
        for (QWidget* g : gruppen)
            icons << g->findChild<Icon*>(QStringLiteral("version-gruppe-icon"))->name();
        QCOMPARE(icons, (QStringList{"shield", "new_releases", "trending_up", "bug_report", "info"}));
        QCOMPARE(gruppen.at(1)->findChildren<QLabel*>(QStringLiteral("version-punkt")).size(), 2);
        test::bildSpeichern(m_fenster.get(), QStringLiteral("changelog-liste.png"));
        QTest::mouseClick(kopf, Qt::LeftButton);
        QVERIFY(!neueste->offen());

        finde<IconKnopf>("changelog-schliessen")->click();
        QCOMPARE(m_nav->depth(), 1);
    }

    void leer()
    {
        m_quelle.antworten = {Json{{"versions", Json::array()}, {"last_updated", nullptr}}};
        oeffnen();
        QVERIFY(sichtbar("changelog-leer"));
        QCOMPARE(text("changelog-leer"), QStringLiteral("No version history available"));
        QVERIFY(!sichtbar("changelog-stand"));
        test::bildSpeichern(m_fenster.get(), QStringLiteral("changelog-leer.png"));
    }

    void fehler_data()
    {
        QTest::addColumn<Json>("antwort");
        QTest::addColumn<QString>("wirft");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("server's error") << Json{{"success", false}, {"error", "Failed to load changelog: 503"}}
                                        << QString() << "Failed to load changelog: 503";
        QTest::newRow("no error text") << Json{{"success", false}} << QString() << "Failed to load changelog";
        QTest::newRow("request throws") << Json() << "Connection refused" << "Failed to load changelog: Connection refused";
        QTest::newRow("versions no list") << Json{{"versions", "keine"}} << QString()
                                          << "Failed to load changelog: \"versions\" is not a list";
        QTest::newRow("last_updated no text") << Json{{"versions", Json::array()}, {"last_updated", 5}} << QString()
                                              << "Failed to load changelog: \"last_updated\" is not a text";
    }

    void fehler()
    {
        QFETCH(Json, antwort);
        QFETCH(QString, wirft);
        QFETCH(QString, meldung);
        m_quelle.antworten = {antwort, geschichte()};
        if (!wirft.isEmpty())
            m_quelle.wirft = wirft;
        ChangelogDialog* dialog = oeffnen();
        QCOMPARE(dialog->fehlerText(), std::optional<QString>(meldung));
        QCOMPARE(text("changelog-fehler"), meldung);
        QVERIFY(sichtbar("changelog-erneut"));
        QCOMPARE(finde<Knopf>("changelog-erneut")->text(), QStringLiteral("Erneut versuchen"));
        if (QTest::currentDataTag() == QLatin1String("request throws"))
            test::bildSpeichern(m_fenster.get(), QStringLiteral("changelog-fehler.png"));

        finde<Knopf>("changelog-erneut")->click();
        QCOMPARE(m_quelle.aufrufe, 2);
        QCOMPARE(dialog->fehlerText(), std::nullopt);
        QVERIFY(sichtbar("changelog-liste"));
        QCOMPARE(dialog->findChildren<VersionKarte*>().size(), 2);
    }

    void ladenUndSchliessen()
    {
        m_quelle.antworten = {geschichte()};
        m_quelle.verzugMs = 1000;
        ChangelogDialog* dialog = oeffnen();
        QVERIFY(dialog->laedt());
        QVERIFY(sichtbar("changelog-laedt"));
        test::bildSpeichern(m_fenster.get(), QStringLiteral("changelog-laedt.png"));
        QPointer<ChangelogDialog> beobachtet(dialog);
        Navigator::schliessen(dialog);
        QTRY_VERIFY(!beobachtet);
        // The answer arriving afterwards is dropped.
        m_uhr->vorspulen(1000);
        QCOMPARE(m_quelle.aufrufe, 1);
    }

    void dunkelInJedemThema()
    {
        Thema::instanz().anwenden(AppTheme::dark());
        m_quelle.antworten = {geschichte()};
        ChangelogDialog* dialog = oeffnen();
        const QImage b = dialog->grab().toImage();
        QCOMPARE(b.pixelColor(dialog->width() / 2, 8), QColor(0xFF1E1E1E));
        Thema::instanz().anwenden(AppTheme::light());
    }
};

QTEST_MAIN(TestChangelogDialog)
#include "test_changelogdialog.moc"
