#include "Bildschirmfoto.h"
#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;

// Every block and drawing on one page, light and dark, as pictures to look at.
class TestAufgabeGalerie : public QObject
{
    Q_OBJECT

    static QWidget* seite(const QList<QWidget*>& teile)
    {
        auto* w = new QWidget;
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, AufgabeFarben::von().hintergrund);
        w->setPalette(p);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(12);
        for (QWidget* t : teile)
            l->addWidget(t);
        l->addStretch();
        return w;
    }

    static void speichern(QWidget* w, const QString& name)
    {
        // Drawings keep their aspect ratio: the page's height follows its width.
        const int hoehe = w->layout()->hasHeightForWidth() ? w->layout()->totalHeightForWidth(420)
                                                            : w->sizeHint().height();
        w->resize(420, hoehe);
        w->show();
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(w, name));
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void cleanup() { test::themaSetzen(false); }

    void galerie_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }

    void galerie()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        const QString art = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");

        MitgliedAufgabe aufgabe;
        aufgabe.schritt = QStringLiteral("po6b_bereit");
        aufgabe.weg = QStringLiteral("post");
        aufgabe.papierNoetig = true;

        std::unique_ptr<QWidget> bloecke(seite({
            new AufgabeTitel(QStringLiteral("Krankmeldung abgeben")),
            new AufgabeLeise(QStringLiteral("Leiser Hinweis unter dem Titel, der auch umbrechen darf."), false),
            new AufgabeLeise(QStringLiteral("Zentriert"), true),
            new AufgabeStand(aufgabe),
            new AufgabeFortschritt(0, 4, QStringLiteral("Noch nicht begonnen")),
            new AufgabeKarte({new AufgabeZeile(QStringLiteral("mail"), new QLabel(QStringLiteral("Brief an das Jobcenter"))),
                              new AufgabeZeile(QStringLiteral("schedule"), new QLabel(QStringLiteral("bis Freitag")),
                                               &AufgabeFarben::orange, &AufgabeFarben::orangeFlaeche)},
                             [] {}),
            new AufgabeFlaeche(new QLabel(QStringLiteral("  ausgewählt")), true, {}, {}, 20),
            new AufgabeAbzeichen(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche),
            new AufgabePille(QStringLiteral("Post"), &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise),
            new AufgabeOkBand(QStringLiteral("Die Krankmeldung ist angekommen.")),
            new AufgabeWarnBand(new QLabel(QStringLiteral("Frist endet morgen."))),
            new AufgabeVerbotBand(QStringLiteral("Nicht auf das Formular schreiben.")),
        }));
        speichern(bloecke.get(), QStringLiteral("aufgabe-bloecke-%1.png").arg(art));

        std::unique_ptr<QWidget> mehr(seite({
            new AufgabeSchalterSatz({{QStringLiteral("Ich möchte meine Krankmeldung abgeben."),
                                      QStringLiteral("I would like to hand in my sick note.")},
                                     {QStringLiteral("Bitte einen Eingangsstempel."), std::nullopt}},
                                    20),
            new AufgabeFotoFeld(QStringLiteral("Foto der Bescheinigung"), QStringLiteral("beide Seiten"), [] {}),
            new AufgabeFotoFeld(QStringLiteral("Foto"), QStringLiteral(""), [] {}, QStringLiteral("Foto ist da")),
            new AufgabeFotoFeld(QStringLiteral("Foto"), QStringLiteral("lädt"), [] {}, std::nullopt, true),
            new AufgabeKartenFlaeche(QStringLiteral("local_post_office")),
            new AufgabeKnopf(QStringLiteral("Weiter"), [] {}),
            new AufgabeKnopf(QStringLiteral("Weiter"), [] {}, true, true),
            new AufgabeKnopf(QStringLiteral("Gesperrt"), {}),
            new AufgabeKnopf(QStringLiteral("Zurück"), [] {}, false),
            new AufgabeLink(QStringLiteral("Später erledigen"), [] {}),
        }));
        speichern(mehr.get(), QStringLiteral("aufgabe-bloecke2-%1.png").arg(art));

        const QStringList an{QStringLiteral("Jobcenter Musterstadt"), QStringLiteral("Postfach 12 34"),
                             QStringLiteral("12345 Musterstadt")};
        std::unique_ptr<QWidget> zeichnungen(seite({
            new UmschlagVorne(an, QStringLiteral("hier die Briefmarke")),
            new UmschlagHinten({QStringLiteral("Erika Mustermann"), QStringLiteral("Hauptstraße 1"),
                                QStringLiteral("12345 Musterstadt")}),
            new UmschlagAufschrift({QStringLiteral("Jobcenter Musterstadt, Team Leistung und Eingangszone"),
                                    QStringLiteral("Mitgliedsnummer 4711")},
                                   QStringLiteral("Darauf schreiben")),
            new UmschlagVorne({QStringLiteral("Jobcenter Musterstadt, Team Leistungsgewährung, Eingangszone und "
                                              "Poststelle im Erdgeschoss links neben dem Haupteingang"),
                               QStringLiteral("12345 Musterstadt")},
                              QStringLiteral("Briefmarke")),
            new UmschlagAufschrift({}, QStringLiteral("leer")),
        }));
        speichern(zeichnungen.get(), QStringLiteral("aufgabe-umschlaege-%1.png").arg(art));

        std::unique_ptr<QWidget> weitere(seite({
            new FaltZeichnung(QStringLiteral("einmal falten"), false, false),
            new FaltZeichnung(QStringLiteral("zweimal falten"), true, false),
            new FaltZeichnung(QStringLiteral("nicht falten"), false, true),
            new AuMuster(true, QStringLiteral("03.03.2025"), QStringLiteral("07.03.2025"), QStringLiteral("03.03.2025"),
                         QStringLiteral("hier KEINE Diagnose")),
            new AuMuster(false, QStringLiteral("03.03.2025"), QStringLiteral("07.03.2025"),
                         QStringLiteral("03.03.2025"), QStringLiteral("hier KEINE Diagnose")),
            new AufgabeArztSatz({{QStringLiteral("Ich brauche bitte "), false},
                                 {QStringLiteral("eine Arbeitsunfähigkeitsbescheinigung"), true},
                                 {QStringLiteral(" für meinen Arbeitgeber."), false}},
                                QStringLiteral("I need a sick note for my employer, please.")),
        }));
        speichern(weitere.get(), QStringLiteral("aufgabe-zeichnungen-%1.png").arg(art));
    }
};

QTEST_MAIN(TestAufgabeGalerie)
#include "test_aufgabegalerie.moc"
