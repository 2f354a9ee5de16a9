#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QLabel>
#include <QTest>

using namespace norvana;

class TestAufgabeTeile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void cleanup() { test::themaSetzen(false); }

    // A task screen's field is drawn by the style as its former sheet drew it: the
    // filled, rounded box, the pink line around it (or under it) only while focused,
    // text, hint and selection colours, size; light and dark.
    void feldWieBlatt_data()
    {
        QTest::addColumn<bool>("schlicht"); // a text editor, not a line
        QTest::addColumn<bool>("linie");    // the line under it only
        QTest::addColumn<bool>("fokus");
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("text");
        QTest::newRow("line, hint") << false << false << false << false << QString();
        QTest::newRow("line, text") << false << false << false << false << QStringLiteral("Anna Lena");
        QTest::newRow("line, focused") << false << false << true << false << QStringLiteral("Anna");
        QTest::newRow("line, focused, dark") << false << false << true << true << QStringLiteral("Anna");
        QTest::newRow("line, hint, dark") << false << false << false << true << QString();
        QTest::newRow("line under, hint") << false << true << false << false << QString();
        QTest::newRow("line under, focused") << false << true << true << false << QStringLiteral("Köln");
        QTest::newRow("line under, focused, dark") << false << true << true << true << QStringLiteral("Köln");
        QTest::newRow("text editor") << true << false << false << false << QStringLiteral("Erste Zeile\nzweite");
        QTest::newRow("text editor, focused") << true << false << true << false << QStringLiteral("Erste Zeile");
        QTest::newRow("text editor, focused, dark") << true << false << true << true << QStringLiteral("Zeile");
    }

    void feldWieBlatt()
    {
        QFETCH(bool, schlicht);
        QFETCH(bool, linie);
        QFETCH(bool, fokus);
        QFETCH(bool, dunkel);
        QFETCH(QString, text);
        test::themaSetzen(dunkel);
        const AufgabeFarben& f = AufgabeFarben::von();
        const QString art = schlicht ? QStringLiteral("QPlainTextEdit") : QStringLiteral("QLineEdit");
        const QString blatt =
            (linie ? QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 14px;"
                                    " padding: 10px 14px; border-bottom: 2px solid transparent; }"
                                    "QLineEdit:focus { border-bottom: 2px solid %3; }")
                   : QStringLiteral("%4 { background: %1; color: %2; border: 2px solid transparent;"
                                    " border-radius: 14px; padding: 8px 12px; }"
                                    "%4:focus { border: 2px solid %3; }")
                         .arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3"), art))
                .arg(f.grauFlaeche.name(QColor::HexArgb), f.text.name(), f.rosa.name());
        // The sheet alone, over Fusion: what the field looked like.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QSize groesse(260, schlicht ? 110 : linie ? 60 : 58);
        QApplication::setCursorFlashTime(0); // the cursor stays on while focused
        auto bauen = [&](bool mitBlatt) {
            std::unique_ptr<QWidget> w;
            if (schlicht) {
                auto* editor = new QPlainTextEdit(text);
                // The scroll bar is the style's either way; the box is compared.
                editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                w.reset(editor);
            } else {
                auto* zeile = new QLineEdit(text);
                zeile->setPlaceholderText(QStringLiteral("Vorname"));
                w.reset(zeile);
            }
            QFont schrift = w->font();
            schrift.setPixelSize(16);
            w->setFont(schrift);
            if (mitBlatt) {
                w->setStyle(fusion.get());
                w->setStyleSheet(blatt);
            } else {
                aufgabeFeld(w.get(), linie);
            }
            w->resize(groesse);
            w->show();
            if (fokus) {
                QApplication::setActiveWindow(w.get());
                w->setFocus();
            }
            return w;
        };
        // Grabbed before the event loop runs: a turn of it activates the window, and the
        // unfocused cases would show the focus border.
        auto bild = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
        const auto vorher = bauen(true);
        QTRY_COMPARE(vorher->hasFocus(), fokus);
        const QImage alt = bild(vorher.get());
        const auto eigen = bauen(false);
        QTRY_COMPARE(eigen->hasFocus(), fokus);
        const QImage neu = bild(eigen.get());
        if (!schlicht)
            QCOMPARE(eigen->minimumHeight(), groesse.height());
        QCOMPARE(eigen->font().pixelSize(), 16);
        QCOMPARE(eigen->palette().color(QPalette::PlaceholderText), vorher->palette().color(QPalette::PlaceholderText));
        if (neu != alt) {
            test::alsPngSpeichern(alt, test::bildPfad(QStringLiteral("aufgabefeld-blatt.png")));
            test::alsPngSpeichern(neu, test::bildPfad(QStringLiteral("aufgabefeld-stil.png")));
        }
        QCOMPARE(neu, alt);
        // The pink line shows exactly while focused: on the bottom edge's middle, and
        // on the top edge's unless it runs under the field only.
        const int mitte = neu.width() / 2;
        QCOMPARE(neu.pixelColor(mitte, neu.height() - 1).rgb(), (fokus ? f.rosa : f.grauFlaeche).rgb());
        QCOMPARE(neu.pixelColor(mitte, 0).rgb(), (fokus && !linie ? f.rosa : f.grauFlaeche).rgb());
    }

    void entfernung_data()
    {
        QTest::addColumn<int>("meter");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("unter 1000") << 999 << "de" << "999 m";
        QTest::newRow("null") << 0 << "de" << "0 m";
        QTest::newRow("genau 1 km") << 1000 << "de" << "1 km";
        QTest::newRow("Komma") << 1234 << "de" << "1,2 km";
        QTest::newRow("Punkt englisch") << 1234 << "en" << "1.2 km";
        QTest::newRow("Punkt en-GB") << 1234 << "en_GB" << "1.2 km";
        QTest::newRow("Halbe aufgerundet") << 1950 << "de" << "2 km";
        QTest::newRow("zweistellig") << 12345 << "de" << "12,3 km";
        QTest::newRow("knapp ganz") << 1049 << "fr" << "1 km";
    }

    void entfernung()
    {
        QFETCH(int, meter);
        QFETCH(QString, sprache);
        QFETCH(QString, text);
        QCOMPARE(aufgabeEntfernung(meter, sprache), text);
    }

    void farbenNachThema_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QRgb>("karte");
        QTest::addColumn<int>("schatten");
        QTest::newRow("hell") << false << QRgb(0xFFFFFFFF) << 2;
        QTest::newRow("dunkel") << true << QRgb(0xFF1A1D23) << 0;
    }

    void farbenNachThema()
    {
        QFETCH(bool, dunkel);
        QFETCH(QRgb, karte);
        QFETCH(int, schatten);
        test::themaSetzen(dunkel);
        const AufgabeFarben& f = AufgabeFarben::von();
        QCOMPARE(f.karte.rgba(), karte);
        QCOMPARE(f.schatten.size(), schatten);
        AufgabeFlaeche flaeche(new QLabel(QStringLiteral("x")), false);
        QCOMPARE(flaeche.hintergrund().rgba(), karte);
        QCOMPARE(flaeche.schatten().size(), schatten);
    }

    void lichtSchattenWerte()
    {
        const QList<AufgabeSchatten>& s = AufgabeFarben::hell().schatten;
        QCOMPARE(s[0].farbe.rgba(), QRgb(0x0D1B2333));
        QCOMPARE(s[0].versatz, QPointF(0, 8));
        QCOMPARE(s[0].unschaerfe, 24.0);
        QCOMPARE(s[1].farbe.rgba(), QRgb(0x0A1B2333));
        QCOMPARE(s[1].versatz, QPointF(0, 1));
        QCOMPARE(s[1].unschaerfe, 3.0);
    }

    void flaecheOhneSchattenBeiEigenerFarbe()
    {
        AufgabeFlaeche eigen(new QWidget, false, {}, &AufgabeFarben::gruenFlaeche);
        QVERIFY(eigen.schatten().isEmpty());
        QCOMPARE(eigen.hintergrund(), AufgabeFarben::hell().gruenFlaeche);
        AufgabeFlaeche gewaehlt(new QWidget, true);
        QVERIFY(gewaehlt.schatten().isEmpty());
        QCOMPARE(gewaehlt.hintergrund(), AufgabeFarben::hell().rosaFlaeche);
    }

    // The light theme's soft shadow fades out inside the surface: nothing of it is cut at an edge.
    void schattenGanzImRand()
    {
        auto* inhalt = new QWidget;
        inhalt->setFixedSize(200, 80);
        AufgabeFlaeche f(inhalt, false);
        QVERIFY(!f.schatten().isEmpty());
        f.resize(f.sizeHint());
        f.show();
        QImage bild(f.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        f.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        int randTinte = 0;
        for (int x = 0; x < bild.width(); ++x)
            randTinte += qAlpha(bild.pixel(x, 0)) + qAlpha(bild.pixel(x, bild.height() - 1));
        for (int y = 0; y < bild.height(); ++y)
            randTinte += qAlpha(bild.pixel(0, y)) + qAlpha(bild.pixel(bild.width() - 1, y));
        QCOMPARE(randTinte, 0);
        // The shadow is there, below the surface.
        QVERIFY(qAlpha(bild.pixel(bild.width() / 2, bild.height() - 3)) > 0
                || qAlpha(bild.pixel(bild.width() / 2, bild.height() - 6)) > 0);
    }

    void flaecheFaerbtSichUm()
    {
        AufgabeFlaeche f(new QWidget, false);
        test::themaSetzen(true);
        QCOMPARE(f.hintergrundJetzt(), AufgabeFarben::dunkelSatz().karte);
        f.setAusgewaehlt(true);
        QCOMPARE(f.hintergrundJetzt(), AufgabeFarben::dunkelSatz().rosaFlaeche);
    }

    void flaecheWechseltFarbeIn200ms()
    {
        test::FakeUhr uhr;
        Animation::setAktiv(true);
        AufgabeFlaeche f(new QWidget, false);
        const QColor von = AufgabeFarben::hell().karte;
        const QColor nach = AufgabeFarben::hell().rosaFlaeche;
        f.setAusgewaehlt(true);
        QCOMPARE(f.hintergrund(), nach);
        uhr.vorspulen(100);
        const QColor mitte = f.hintergrundJetzt();
        QVERIFY(mitte != von && mitte != nach);
        uhr.vorspulen(120);
        QCOMPARE(f.hintergrundJetzt().rgb(), nach.rgb());
        Animation::setAktiv(false);
    }

    void flaecheTippen()
    {
        int getippt = 0;
        AufgabeFlaeche mit(new QLabel(QStringLiteral("tipp")), false, [&] { ++getippt; });
        mit.resize(200, 80);
        mit.show();
        QTest::mouseClick(&mit, Qt::LeftButton, {}, QPoint(100, 40));
        QCOMPARE(getippt, 1);
        QVERIFY(mit.tippbar());
        AufgabeFlaeche ohne(new QLabel(QStringLiteral("still")), false);
        QVERIFY(!ohne.tippbar());
        QCOMPARE(ohne.focusPolicy(), Qt::NoFocus);
    }

    void symbolVorgaben()
    {
        AufgabeSymbol s(QStringLiteral("mail"), {}, {}, 40);
        QCOMPARE(s.iconFarbe(), AufgabeFarben::hell().rosa);
        QCOMPARE(s.hintergrund(), AufgabeFarben::hell().rosaFlaeche);
        QCOMPARE(s.iconGroesse(), 20.8);
        QCOMPARE(s.sizeHint(), QSize(40, 40));
        test::themaSetzen(true);
        QCOMPARE(s.iconFarbe(), AufgabeFarben::dunkelSatz().rosa);
    }

    void titelIstUeberschrift()
    {
        AufgabeTitel t(QStringLiteral("Krankmeldung"));
        QCOMPARE(t.objectName(), QStringLiteral("aufgabe-titel"));
        QCOMPARE(t.textFormat(), Qt::PlainText);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&t);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Heading);
        QCOMPARE(t.palette().color(QPalette::WindowText), AufgabeFarben::hell().text);
        test::themaSetzen(true);
        QCOMPARE(t.palette().color(QPalette::WindowText), AufgabeFarben::dunkelSatz().text);
    }

    void deutscherSatz()
    {
        AufgabeDeutscherSatz s(QStringLiteral("Ich bringe die Krankmeldung."), QStringLiteral("I bring it."), 22);
        QCOMPARE(s.satz()->text(), QStringLiteral("\u201EIch bringe die Krankmeldung.\u201C"));
        QCOMPARE(s.satz()->locale().language(), QLocale::German);
        QVERIFY(s.uebersetzung());
        QCOMPARE(s.uebersetzung()->palette().color(QPalette::WindowText).alphaF(), 0.75f);
        AufgabeDeutscherSatz ohne(QStringLiteral("Hallo"), std::nullopt);
        QVERIFY(!ohne.uebersetzung());
    }

    void fortschritt_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("gesamt");
        QTest::addColumn<int>("rosa");
        QTest::addColumn<int>("segmente");
        QTest::newRow("am Anfang") << 0 << 7 << 0 << 7;
        QTest::newRow("mittendrin") << 3 << 7 << 3 << 7;
        QTest::newRow("ueber dem Ende") << 9 << 7 << 7 << 7;
        QTest::newRow("negativ") << -2 << 4 << 0 << 4;
        QTest::newRow("ohne Schritte") << 2 << 0 << 0 << 0;
    }

    void fortschritt()
    {
        QFETCH(int, schritt);
        QFETCH(int, gesamt);
        QFETCH(int, rosa);
        QFETCH(int, segmente);
        AufgabeFortschritt f(schritt, gesamt, QStringLiteral("Schritt"));
        f.resize(300, 60);
        f.show();
        QCOMPARE(f.rosaSegmente(), rosa);
        QCOMPARE(f.segmente().size(), segmente);
        QCOMPARE(f.objectName(), QStringLiteral("aufgabe-fortschritt"));
        QCOMPARE(f.accessibleName(), QStringLiteral("Schritt"));
        // Segments are equal and 4 apart.
        const QList<QRectF> s = f.segmente();
        for (int i = 1; i < s.size(); ++i) {
            QCOMPARE(s[i].left() - s[i - 1].right(), 4.0);
            QCOMPARE(s[i].width(), s[0].width());
        }
        // Pink is pink in the picture, the rest is the line colour.
        const QImage bild = f.grab().toImage();
        for (int i = 0; i < s.size(); ++i) {
            const QColor c = bild.pixelColor(s[i].center().toPoint());
            QCOMPARE(c, i < rosa ? AufgabeFarben::hell().rosa : AufgabeFarben::hell().linie);
        }
    }

    void langesLabelZweiZeilen()
    {
        const QString lang = QStringLiteral("Schritt 3 von 7 · ") + QString(QStringLiteral("sehr langer Schritt ")).repeated(12);
        AufgabeFortschritt f(3, 7, lang);
        f.resize(240, 80);
        f.show();
        const QLabel* l = f.findChild<QLabel*>();
        QCOMPARE(l->text().count(QLatin1Char('\n')), 1);
        QVERIFY(l->text().endsWith(QChar(0x2026)));
        QCOMPARE(f.label(), lang);
    }

    void standEinerPostAufgabe()
    {
        MitgliedAufgabe a;
        a.schritt = QStringLiteral("po6b_bereit");
        a.weg = QStringLiteral("post");
        a.papierNoetig = true;
        AufgabeStelle stelle;
        stelle.typ = QStringLiteral("arbeitgeber");
        a.stelle = stelle;
        a.stelleFuehrend = QStringLiteral("arbeitgeber");
        AufgabeStand s(a);
        QCOMPARE(s.gesamt(), 13);
        QCOMPARE(s.rosaSegmente(), 6);
        const AppLocalizations& l10n = AppLocalizations::get();
        QCOMPARE(s.label(), QStringLiteral("Schritt 6 von 13 · ") + l10n.aufgWegBereit());
    }

    void knopf_data()
    {
        QTest::addColumn<bool>("rosa");
        QTest::addColumn<bool>("mitAktion");
        QTest::addColumn<bool>("beschaeftigt");
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<QRgb>("hintergrund");
        QTest::addColumn<double>("deckkraft");
        QTest::newRow("rosa bereit") << true << true << false << true << QRgb(0xFFC2185B) << 1.0;
        QTest::newRow("rosa beschaeftigt") << true << true << true << false << QRgb(0xFFC2185B) << 1.0;
        QTest::newRow("rosa gesperrt") << true << false << false << false << QRgb(0xFFC2185B) << 0.4;
        QTest::newRow("grau") << false << true << false << true << QRgb(0xFFEEF1F5) << 1.0;
        QTest::newRow("grau gesperrt") << false << false << false << false << QRgb(0xFFEEF1F5) << 1.0;
    }

    void knopf()
    {
        QFETCH(bool, rosa);
        QFETCH(bool, mitAktion);
        QFETCH(bool, beschaeftigt);
        QFETCH(bool, aktiv);
        QFETCH(QRgb, hintergrund);
        QFETCH(double, deckkraft);
        int gedrueckt = 0;
        std::function<void()> aktion;
        if (mitAktion)
            aktion = [&] { ++gedrueckt; };
        AufgabeKnopf k(QStringLiteral("Weiter"), aktion, rosa, beschaeftigt);
        k.resize(300, 60);
        k.show();
        QCOMPARE(k.isEnabled(), aktiv);
        QCOMPARE(k.hintergrund().rgb(), QColor::fromRgba(hintergrund).rgb());
        QCOMPARE(qRound(k.hintergrund().alphaF() * 100), qRound(deckkraft * 100));
        QCOMPARE(k.ring() != nullptr, beschaeftigt);
        if (beschaeftigt)
            QCOMPARE(k.ring()->farbe(), rosa ? QColor(Qt::white) : AufgabeFarben::hell().rosa);
        if (rosa)
            QCOMPARE(k.textFarbe(), QColor(Qt::white));
        else
            QCOMPARE(k.textFarbe(), aktiv ? AufgabeFarben::hell().text : AufgabeFarben::hell().textLeise);
        QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(150, 30));
        QCOMPARE(gedrueckt, aktiv ? 1 : 0);
        QVERIFY(k.height() >= 60);
    }

    // At its size hint a button shows its whole label on one line, as it does with room to spare.
    void knopfZeigtGanzesLabel_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("vorne");
        QTest::newRow("link, German") << true << "de"
                                      << "↻  ";
        QTest::newRow("link, the longest language") << true << "it"
                                                    << "↻  ";
        QTest::newRow("link, Finnish") << true << "fi"
                                       << "↻  ";
        QTest::newRow("button, the longest language") << false << "it"
                                                      << "";
        QTest::newRow("button, Dutch") << false << "nl"
                                       << "";
    }
    void knopfZeigtGanzesLabel()
    {
        QFETCH(bool, link);
        QFETCH(QString, sprache);
        QFETCH(QString, vorne);
        AppLocalizations::setCurrentLocale(sprache);
        const QString label = vorne + AppLocalizations::get().signaturNochmal();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        // Where the label's colour is, and how much of it.
        struct Tinte
        {
            QRect rahmen;
            int punkte = 0;
        };
        auto tinte = [&](int breite) {
            std::unique_ptr<AufgabeKnopf> k(link ? new AufgabeLink(label, [] {})
                                                 : new AufgabeKnopf(
                                                     label, [] {}, false));
            const QSize groesse = k->sizeHint();
            k->resize(groesse.width() + breite, groesse.height());
            k->show();
            const QImage bild = k->grab().toImage();
            const QColor text = k->textFarbe();
            Tinte t;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x) {
                    const QColor c = bild.pixelColor(x, y);
                    if (qAbs(c.red() - text.red()) + qAbs(c.green() - text.green()) + qAbs(c.blue() - text.blue())
                        < 90) {
                        t.rahmen |= QRect(x, y, 1, 1);
                        ++t.punkte;
                    }
                }
            return t;
        };
        const Tinte knapp = tinte(0);
        const Tinte weit = tinte(300);
        QVERIFY(weit.punkte > 0);
        QVERIFY2(qAbs(knapp.rahmen.height() - weit.rahmen.height()) <= 1,
                 qPrintable(QStringLiteral("%1 / %2").arg(knapp.rahmen.height()).arg(weit.rahmen.height())));
        QVERIFY2(qAbs(knapp.rahmen.width() - weit.rahmen.width()) <= 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(knapp.rahmen.width()).arg(weit.rahmen.width())));
        QVERIFY2(qAbs(knapp.punkte - weit.punkte) * 20 <= weit.punkte,
                 qPrintable(QStringLiteral("%1 / %2").arg(knapp.punkte).arg(weit.punkte)));
    }

    void rosaKnopfAuchImDunkeln()
    {
        test::themaSetzen(true);
        AufgabeKnopf k(QStringLiteral("Weiter"), [] {});
        QCOMPARE(k.hintergrund().rgba(), QRgb(0xFFC2185B));
    }

    void fotoFeld_data()
    {
        QTest::addColumn<bool>("fertig");
        QTest::addColumn<bool>("beschaeftigt");
        QTest::addColumn<bool>("tippbar");
        QTest::addColumn<QRgb>("hintergrund");
        QTest::newRow("leer") << false << false << true << QRgb(0xFFEEF1F5);
        QTest::newRow("fertig bleibt tippbar") << true << false << true << QRgb(0xFFDFF5E7);
        QTest::newRow("beschaeftigt") << false << true << false << QRgb(0xFFEEF1F5);
    }

    void fotoFeld()
    {
        QFETCH(bool, fertig);
        QFETCH(bool, beschaeftigt);
        QFETCH(bool, tippbar);
        QFETCH(QRgb, hintergrund);
        int getippt = 0;
        AufgabeFotoFeld f(QStringLiteral("Foto"), QStringLiteral("der Bescheinigung"), [&] { ++getippt; },
                          fertig ? std::optional<QString>(QStringLiteral("Foto ist da")) : std::nullopt,
                          beschaeftigt);
        f.resize(320, 80);
        f.show();
        QCOMPARE(f.tippbar(), tippbar);
        QCOMPARE(f.hintergrund().rgba(), hintergrund);
        QVERIFY(f.schatten().isEmpty());
        QCOMPARE(f.ring() != nullptr, beschaeftigt);
        QCOMPARE(f.symbol() == nullptr, beschaeftigt);
        if (f.symbol())
            QCOMPARE(f.symbol()->icon(), fertig ? QStringLiteral("check") : QStringLiteral("photo_camera"));
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(160, 40));
        QCOMPARE(getippt, tippbar ? 1 : 0);
    }

    void fotoFeldZeigtTextAlsText()
    {
        // Member-given texts never turn into markup.
        AufgabeFotoFeld f(QStringLiteral("<b>Foto</b>"), QStringLiteral("x"), [] {});
        const QLabel* text = f.findChild<QLabel*>();
        QVERIFY(text);
        QVERIFY(text->text().contains(QStringLiteral("&lt;b&gt;Foto&lt;/b&gt;")));
    }

    void kartenMalerNurBeiNeuenFarben()
    {
        AufgabeKartenFlaeche k(QStringLiteral("place"));
        k.resize(320, 150);
        k.show();
        QCOMPARE(k.height(), 150);
        const int vorher = k.maler()->neuGemalt();
        k.maler()->setFarben(intern::StrassenMaler::fuer(false));
        QCOMPARE(k.maler()->neuGemalt(), vorher);
        test::themaSetzen(true);
        QCOMPARE(k.maler()->neuGemalt(), vorher + 1);
        QCOMPARE(k.maler()->farbenJetzt().boden.rgba(), QRgb(0xFF1E232A));
    }

    void baender_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QRgb>("hintergrund");
        QTest::addColumn<QRgb>("vordergrund");
        QTest::addColumn<QString>("icon");
        QTest::newRow("ok") << 0 << QRgb(0xFFDFF5E7) << QRgb(0xFF15803D) << "check_circle";
        QTest::newRow("warn") << 1 << QRgb(0xFFFDF0E1) << QRgb(0xFFB4530A) << "schedule";
        QTest::newRow("verbot") << 2 << QRgb(0xFFFDE8E8) << QRgb(0xFFB91C1C) << "edit_off";
    }

    void baender()
    {
        QFETCH(int, art);
        QFETCH(QRgb, hintergrund);
        QFETCH(QRgb, vordergrund);
        QFETCH(QString, icon);
        std::unique_ptr<intern::Band> b;
        if (art == 0)
            b = std::make_unique<AufgabeOkBand>(QStringLiteral("Erledigt"));
        else if (art == 1)
            b = std::make_unique<AufgabeWarnBand>(new QLabel(QStringLiteral("Achtung")));
        else
            b = std::make_unique<AufgabeVerbotBand>(QStringLiteral("Nicht unterschreiben"));
        QCOMPARE(b->hintergrund().rgba(), hintergrund);
        QCOMPARE(b->vordergrund().rgba(), vordergrund);
        QCOMPARE(b->icon(), icon);
        QCOMPARE(b->inhalt()->palette().color(QPalette::WindowText).rgba(), vordergrund);
    }
};

QTEST_MAIN(TestAufgabeTeile)
#include "test_aufgabeteile.moc"
