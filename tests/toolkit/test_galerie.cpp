// Builds every toolkit control in the light and the dark theme and saves
// pictures of them under $NORVANA_TEST_OUT (looked at by people, not compared).
#include "Bildschirmfoto.h"
#include "toolkit/Animation.h"
#include "toolkit/AppBar.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Chip.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Schalter.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Thema.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;

namespace {

QLabel* ueberschrift(const QString& text)
{
    auto* l = new QLabel(text);
    Typo::anwenden(l, TextStil::titleMedium().mitFarbe(&AppColors::textPrimary));
    return l;
}

QHBoxLayout* reihe(QVBoxLayout* in)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(12);
    in->addLayout(r);
    return r;
}

Karte* abschnitt(const QString& titel, QGridLayout* raster, int zeile, int spalte, int spannweite = 1)
{
    auto* k = new Karte(Karte::Art::umrandet);
    k->inhalt()->setSpacing(14);
    k->inhalt()->addWidget(ueberschrift(titel));
    raster->addWidget(k, zeile, spalte, 1, spannweite, Qt::AlignTop);
    return k;
}

// The gallery page: every control once, named for the checks below.
QWidget* galerie()
{
    auto* seite = new QWidget;
    seite->setObjectName("galerie");
    seite->setAutoFillBackground(true);
    auto* aussen = new QVBoxLayout(seite);
    aussen->setContentsMargins(0, 0, 0, 24);
    aussen->setSpacing(20);

    auto* leiste = new AppBar("Mitgliederportal");
    leiste->setObjectName("galerie-appbar");
    leiste->setZurueck(true, "Zurück");
    leiste->addAktion("notifications_none", "Benachrichtigungen");
    leiste->addAktion("more_vert", "Mehr");
    aussen->addWidget(leiste);

    auto* raster = new QGridLayout;
    raster->setContentsMargins(24, 0, 24, 0);
    raster->setHorizontalSpacing(20);
    raster->setVerticalSpacing(20);
    aussen->addLayout(raster);

    // Buttons.
    {
        Karte* k = abschnitt("Buttons", raster, 0, 0);
        auto* r1 = reihe(k->inhalt());
        auto* gefuellt = new Knopf("Anmelden");
        gefuellt->setObjectName("knopf-gefuellt");
        r1->addWidget(gefuellt);
        auto* tonal = new Knopf("Tonal", Knopf::Art::tonal);
        r1->addWidget(tonal);
        auto* umrandet = new Knopf("Abbrechen", Knopf::Art::umrandet);
        r1->addWidget(umrandet);
        auto* text = new Knopf("Später", Knopf::Art::text);
        r1->addWidget(text);
        r1->addStretch();
        auto* r2 = reihe(k->inhalt());
        auto* senden = new Knopf("Senden", Knopf::Art::gefuellt);
        senden->setIconName("send");
        r2->addWidget(senden);
        auto* erfolg = new Knopf("Bestätigen", Knopf::Art::gefuellt, Knopf::Ton::erfolg);
        erfolg->setIconName("check");
        r2->addWidget(erfolg);
        auto* fehler = new Knopf("Löschen", Knopf::Art::gefuellt, Knopf::Ton::fehler);
        fehler->setObjectName("knopf-fehler");
        r2->addWidget(fehler);
        r2->addStretch();
        auto* r3 = reihe(k->inhalt());
        r3->addWidget(new Knopf("Warnung", Knopf::Art::tonal, Knopf::Ton::warnung));
        r3->addWidget(new Knopf("Info", Knopf::Art::umrandet, Knopf::Ton::info));
        auto* aus = new Knopf("Gesperrt");
        aus->setEnabled(false);
        r3->addWidget(aus);
        auto* ausU = new Knopf("Gesperrt", Knopf::Art::umrandet);
        ausU->setEnabled(false);
        r3->addWidget(ausU);
        r3->addStretch();
        auto* r4 = reihe(k->inhalt());
        r4->addWidget(new IconKnopf("edit", "Bearbeiten"));
        auto* ig = new IconKnopf("add", "Neu");
        ig->setArt(IconKnopf::Art::gefuellt);
        r4->addWidget(ig);
        auto* it = new IconKnopf("favorite_border", "Merken");
        it->setArt(IconKnopf::Art::tonal);
        r4->addWidget(it);
        r4->addWidget(new IconKnopf("delete_outline", "Löschen"));
        r4->addStretch();
    }

    // Text fields.
    {
        Karte* k = abschnitt("Textfelder", raster, 0, 1);
        auto* leer = new TextFeld("Mitgliedsnummer");
        leer->setObjectName("feld-leer");
        leer->setHilfe("Steht auf deinem Mitgliedsausweis");
        k->inhalt()->addWidget(leer);
        auto* voll = new TextFeld("E-Mail");
        voll->setPrefixIcon("mail_outline");
        voll->setText("anna.beispiel@example.org");
        k->inhalt()->addWidget(voll);
        auto* fehler = new TextFeld("Telefon");
        fehler->setObjectName("feld-fehler");
        fehler->setText("0151 23");
        fehler->setFehler("Bitte eine vollständige Telefonnummer eingeben");
        auto* auge = new IconKnopf("visibility", "Anzeigen");
        fehler->setSuffix(auge);
        k->inhalt()->addWidget(fehler);
        auto* gesperrt = new TextFeld("Gesperrt");
        gesperrt->setText("nicht änderbar");
        gesperrt->setEnabled(false);
        k->inhalt()->addWidget(gesperrt);
        auto* mehr = new TextFeld("Nachricht", nullptr, true);
        mehr->setBoxHoehe(110);
        mehr->setText("Guten Tag,\nich brauche Hilfe beim Antrag.");
        k->inhalt()->addWidget(mehr);
    }

    // Selection controls.
    {
        Karte* k = abschnitt("Auswahl", raster, 1, 0);
        auto* r1 = reihe(k->inhalt());
        auto* c1 = new Chip("Heute", Chip::Art::filter);
        c1->setChecked(true);
        c1->setObjectName("chip-gewaehlt");
        r1->addWidget(c1);
        r1->addWidget(new Chip("Diese Woche", Chip::Art::filter));
        auto* c3 = new Chip("Termin", Chip::Art::assist);
        c3->setIconName("event");
        r1->addWidget(c3);
        auto* c4 = new Chip("Gesperrt", Chip::Art::assist);
        c4->setEnabled(false);
        r1->addWidget(c4);
        r1->addStretch();
        auto* seg = new SegmentKnoepfe;
        seg->setObjectName("segmente");
        seg->addSegment("Hell", "seg-hell", "light_mode");
        seg->addSegment("Dunkel", "seg-dunkel", "dark_mode");
        seg->addSegment("System", "seg-system", "settings_suggest");
        seg->addSegment("Zeitplan", "seg-zeit", "schedule");
        seg->setAuswahl(1);
        k->inhalt()->addWidget(seg);
        auto* r3 = reihe(k->inhalt());
        auto* s1 = new Schalter;
        s1->setObjectName("schalter-an");
        s1->setChecked(true);
        r3->addWidget(s1);
        r3->addWidget(new Schalter);
        auto* s3 = new Schalter;
        s3->setEnabled(false);
        s3->setChecked(true);
        r3->addWidget(s3);
        r3->addSpacing(16);
        auto* cb = new QCheckBox("Erinnern");
        cb->setChecked(true);
        r3->addWidget(cb);
        r3->addWidget(new QCheckBox("Newsletter"));
        r3->addStretch();
        auto* r4 = reihe(k->inhalt());
        auto* ra = new QRadioButton("Lastschrift");
        ra->setChecked(true);
        r4->addWidget(ra);
        r4->addWidget(new QRadioButton("Überweisung"));
        auto* combo = new QComboBox;
        combo->addItems({"Deutsch", "English", "Français"});
        r4->addWidget(combo);
        r4->addStretch();
        auto* schieber = new QSlider(Qt::Horizontal);
        schieber->setRange(0, 100);
        schieber->setValue(60);
        k->inhalt()->addWidget(schieber);
        auto* tabs = new QTabBar;
        tabs->addTab("Übersicht");
        tabs->addTab("Termine");
        tabs->addTab("Dokumente");
        tabs->setExpanding(false);
        k->inhalt()->addWidget(tabs);
    }

    // Progress.
    {
        Karte* k = abschnitt("Fortschritt", raster, 1, 1);
        auto* b1 = new Fortschrittsbalken;
        b1->setObjectName("balken");
        b1->setWert(0.62);
        k->inhalt()->addWidget(b1);
        auto* b2 = new Fortschrittsbalken;
        b2->setFarben(&StartFarben::progress, &StartFarben::progressTrack);
        b2->setUnbestimmt();
        k->inhalt()->addWidget(b2);
        auto* r = reihe(k->inhalt());
        auto* ring = new Fortschrittsring(48);
        ring->setWert(0.7);
        r->addWidget(ring);
        auto* ring2 = new Fortschrittsring(36);
        ring2->setUnbestimmt();
        r->addWidget(ring2);
        auto* klein = new Fortschrittsring(20);
        klein->setStrich(2.5);
        klein->setUnbestimmt();
        r->addWidget(klein);
        r->addStretch();
        auto* qbar = new QProgressBar;
        qbar->setValue(35);
        k->inhalt()->addWidget(qbar);
        auto* trenner = new Trennlinie;
        trenner->setObjectName("trenner");
        k->inhalt()->addWidget(trenner);
        auto* icons = reihe(k->inhalt());
        for (const char* n : {"home", "event", "chat_bubble_outline", "description", "person_outline", "settings",
                              "arrow_back", "check_circle", "warning_amber", "error_outline", "info_outline"})
            icons->addWidget(new Icon(n, 24, &AppColors::textSecondary));
        icons->addStretch();
        auto* farbig = reihe(k->inhalt());
        farbig->addWidget(new Icon("check_circle", 28, &AppColors::success));
        farbig->addWidget(new Icon("warning", 28, &AppColors::warning));
        farbig->addWidget(new Icon("error", 28, &AppColors::error));
        farbig->addWidget(new Icon("info", 28, &AppColors::info));
        farbig->addWidget(new Icon("favorite", 28, &AppColors::accent));
        farbig->addWidget(new Icon("wb_sunny", 28, FarbRolle(StartFarben::von().wetter.sonne)));
        farbig->addStretch();
    }

    // Cards and list tiles.
    {
        Karte* k = abschnitt("Karten und Listen", raster, 2, 0, 2);
        auto* r = reihe(k->inhalt());
        const QList<std::pair<Karte::Art, QString>> arten = {{Karte::Art::erhoben, "Erhoben"},
                                                             {Karte::Art::gefuellt, "Gefüllt"},
                                                             {Karte::Art::start, "Start"},
                                                             {Karte::Art::angehoben, "Angehoben"}};
        for (const auto& [art, name] : arten) {
            auto* kk = new Karte(art);
            auto* t = new QLabel(name);
            Typo::anwenden(t, TextStil::titleSmall().mitFarbe(&AppColors::textPrimary));
            auto* u = new QLabel("Nächster Termin am 12.03.2026");
            u->setWordWrap(true);
            Typo::anwenden(u, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary));
            kk->inhalt()->addWidget(t);
            kk->inhalt()->addWidget(u);
            r->addWidget(kk, 1);
        }
        auto* warn = new Karte(Karte::Art::umrandet);
        warn->setObjectName("karte-warnung");
        warn->setFarben(&AppColors::warningBackground, &AppColors::warningBorder);
        auto* wr = new QHBoxLayout;
        wr->setSpacing(12);
        wr->addWidget(new Icon("warning_amber", 24, &AppColors::warning), 0, Qt::AlignTop);
        auto* wt = new QLabel("Dein Beitrag für März ist noch offen. Bitte überweise ihn bis zum 15.");
        wt->setWordWrap(true);
        Typo::anwenden(wt, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
        wr->addWidget(wt, 1);
        warn->inhalt()->addLayout(wr);
        k->inhalt()->addWidget(warn);

        auto* liste = new Karte(Karte::Art::umrandet);
        liste->setObjectName("karte-liste");
        liste->setInnenabstand(0);
        liste->inhalt()->setSpacing(0);
        auto* e1 = new ListenEintrag("Persönliche Daten", "Name, Anschrift, Kontakt");
        e1->setIconName("person_outline");
        e1->setPfeil(true);
        liste->inhalt()->addWidget(e1);
        auto* d1 = new Trennlinie;
        d1->setEinzug(56);
        liste->inhalt()->addWidget(d1);
        auto* e2 = new ListenEintrag("Benachrichtigungen");
        e2->setIconName("notifications_none");
        auto* sw = new Schalter;
        sw->setChecked(true);
        e2->setAbschluss(sw);
        liste->inhalt()->addWidget(e2);
        auto* d2 = new Trennlinie;
        d2->setEinzug(56);
        liste->inhalt()->addWidget(d2);
        auto* e3 = new ListenEintrag("Dokumente", "3 neue");
        e3->setIconName("folder_open");
        e3->setPfeil(true);
        e3->setAusgewaehlt(true);
        liste->inhalt()->addWidget(e3);
        k->inhalt()->addWidget(liste);
    }
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(1, 1);
    return seite;
}

// A plain screen for the route pictures.
QWidget* beispielSeite()
{
    auto* seite = new QWidget;
    seite->setObjectName("beispiel");
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    auto* leiste = new AppBar("Termine");
    leiste->setZurueck(true, "Zurück");
    l->addWidget(leiste);
    for (const auto& [titel, text] : QList<std::pair<QString, QString>>{
             {"Jobcenter Mitte", "Di, 10.03.2026, 09:30 Uhr · mit Begleitung"},
             {"Hausarzt Dr. Wagner", "Do, 12.03.2026, 14:00 Uhr"},
             {"Krankenkasse", "Mo, 16.03.2026, 11:15 Uhr · Unterlagen mitbringen"}}) {
        auto* k = new Karte(Karte::Art::start);
        auto* r = new QHBoxLayout;
        r->setSpacing(16);
        r->addWidget(new Icon("event", 28, &StartFarben::accent));
        auto* spalte = new QVBoxLayout;
        auto* t = new QLabel(titel);
        Typo::anwenden(t, TextStil::titleMedium().mitFarbe(&StartFarben::text));
        auto* u = new QLabel(text);
        Typo::anwenden(u, TextStil::bodyMedium().mitFarbe(&StartFarben::textMuted));
        spalte->addWidget(t);
        spalte->addWidget(u);
        r->addLayout(spalte, 1);
        r->addWidget(new Knopf("Antworten", Knopf::Art::tonal));
        k->inhalt()->addLayout(r);
        auto* rand = new QHBoxLayout;
        rand->setContentsMargins(24, 0, 24, 0);
        rand->addWidget(k);
        l->addLayout(rand);
    }
    l->addStretch();
    return seite;
}

QColor pixel(QWidget* w, QPoint p)
{
    return w->grab().toImage().pixelColor(p);
}

} // namespace

class TestGalerie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        QVERIFY(MaterialIcons::laden());
    }

    void galerieBilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void galerieBilder()
    {
        QFETCH(bool, dunkel);
        const AppTheme& theme = dunkel ? AppTheme::dark() : AppTheme::light();
        Thema::instanz().anwenden(theme);
        const AppColors& f = AppColorsX::colors();
        QCOMPARE(f, dunkel ? AppColors::dark() : AppColors::light());

        std::unique_ptr<QWidget> w(galerie());
        w->resize(1180, w->sizeHint().height());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(test::bildSpeichern(w.get(), QString("galerie-%1.png").arg(dunkel ? "dark" : "light")));
        // Each section on its own, at full size.
        int n = 0;
        for (Karte* k : w->findChildren<Karte*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(test::bildSpeichern(k, QString("galerie-%1-%2.png").arg(dunkel ? "dark" : "light").arg(++n)));

        // The page, the app bar and a few controls carry the theme's colours.
        QCOMPARE(pixel(w.get(), QPoint(4, w->height() - 4)), f.background);
        auto* leiste = w->findChild<AppBar*>("galerie-appbar");
        QCOMPARE(pixel(leiste, QPoint(leiste->width() / 2, 6)), f.appBarBackground);
        auto* liste = w->findChild<Karte*>("karte-liste");
        QCOMPARE(liste->fuellung(), f.surface);
        QCOMPARE(liste->rand(), f.border);
        auto* warn = w->findChild<Karte*>("karte-warnung");
        QCOMPARE(warn->fuellung(), f.warningBackground);
        QCOMPARE(pixel(warn, warn->kartenRect().center().toPoint() + QPoint(0, 12)), f.warningBackground);
        auto* fehler = w->findChild<Knopf*>("knopf-fehler");
        QCOMPARE(pixel(fehler, QPoint(10, fehler->height() / 2)), f.errorSolid);
        QCOMPARE(w->findChild<TextFeld*>("feld-fehler")->randFarbe(), f.error);
        QCOMPARE(w->findChild<TextFeld*>("feld-leer")->randFarbe(), f.border);
        QCOMPARE(w->findChild<Trennlinie*>("trenner")->farbe(), f.border);
        QCOMPARE(w->findChild<Fortschrittsbalken*>("balken")->balkenFarbe(), theme.scheme().primary);
        QVERIFY(w->findChild<Schalter*>("schalter-an")->isChecked());
        QCOMPARE(w->findChild<Schalter*>("schalter-an")->spurFarbe(), theme.scheme().primary);
    }

    void routenBilder_data()
    {
        galerieBilder_data();
    }

    // A screen with a dialog, a sheet and a snack bar over it.
    void routenBilder()
    {
        QFETCH(bool, dunkel);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        const QString s = dunkel ? "dark" : "light";
        Navigator nav;
        nav.resize(800, 620);
        nav.push(beispielSeite());
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));

        auto* dialog = new MaterialDialog("Abmelden?", "Du wirst auf diesem Gerät abgemeldet. Deine Daten bleiben "
                                                       "erhalten.");
        dialog->setIconName("logout");
        dialog->addAktion("Abbrechen", Knopf::Art::text, false);
        dialog->addAktion("Abmelden", Knopf::Art::text, true);
        nav.push(dialog, Route::dialog());
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&nav, QString("route-dialog-%1.png").arg(s)));
        nav.pop();

        auto* sheet = new QWidget;
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 16);
        auto* t = new QLabel("Treffpunkt wählen");
        t->setContentsMargins(24, 0, 24, 8);
        Typo::anwenden(t, TextStil::titleLarge().mitFarbe(&AppColors::textPrimary));
        l->addWidget(t);
        for (const auto& [icon, name] : QList<std::pair<QString, QString>>{
                 {"home", "Bei mir zu Hause"}, {"place", "Vor dem Termin vor Ort"}, {"train", "Am Bahnhof"}}) {
            auto* e = new ListenEintrag(name);
            e->setIconName(icon);
            l->addWidget(e);
        }
        nav.push(sheet, Route::bottomSheet());
        QCoreApplication::processEvents();
        nav.snackBars()->zeigen({.text = "Treffpunkt gespeichert", .dauerMs = 4000, .aktionText = "Rückgängig"});
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&nav, QString("route-sheet-%1.png").arg(s)));
        nav.pop();
        nav.snackBars()->alleEntfernen();
        nav.snackBars()->zeigen({.text = "Die Verbindung ist unterbrochen.", .icon = "wifi_off"});
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&nav, QString("route-snackbar-%1.png").arg(s)));
    }
};

QTEST_MAIN(TestGalerie)
#include "test_galerie.moc"
