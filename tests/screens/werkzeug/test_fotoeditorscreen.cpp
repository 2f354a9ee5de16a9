#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeDateiwahl.h"
#include "FakeOrdnerwahl.h"
#include "FakeSpeicherdialog.h"
#include "FakeSpeicherrueckgabe.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "LogMitschrift.h"
#include "l10n/AppLocalizations.h"
#include "screens/werkzeug/FotoBearbeitenStart.h"
#include "screens/werkzeug/FotoEditorScreen.h"
#include "screens/werkzeug/FotoOrdnerScreen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "utils/Fehler.h"
#include "toolkit/AppBar.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Speicherpflege.h"
#include "utils/fotoeditor/FotoVerlauf.h"
#include "widgets/fotoeditor/FotoEditorAnsicht.h"
#include "widgets/fotoeditor/FotoLeinwand.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <qcorosignal.h>

using namespace norvana;
using namespace norvana::test;

namespace {

QByteArray jpeg(QColor farbe, int breite = 120, int hoehe = 80)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "jpeg", 90);
    return bytes;
}

// A small JPEG whose header claims that size: the check reads the header, a
// full decode would need the claimed pixels.
QByteArray jpegMitMassen(int breite, int hoehe)
{
    QByteArray bytes = jpeg(Qt::blue, 16, 16);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    const auto setzen = [&](qsizetype o, int wert) {
        bytes[o] = char(wert >> 8);
        bytes[o + 1] = char(wert & 0xFF);
    };
    setzen(sof + 5, hoehe);
    setzen(sof + 7, breite);
    return bytes;
}

// A folder source whose copy waits for the test's gate.
class Tor : public QObject
{
    Q_OBJECT
signals:
    void offen();
};

class WartendeQuelle final : public FotoQuelle
{
public:
    explicit WartendeQuelle(QString pfad) : m_innen(std::move(pfad)) {}
    Tor tor;
    bool warten = true;
    bool wartetAmTor = false;
    QString name() const override { return m_innen.name(); }
    bool kannBlaettern() const override { return true; }
    QCoro::Task<QList<FotoEintrag>> auflisten() override { return m_innen.auflisten(); }
    QCoro::Task<QByteArray> lesen(FotoEintrag e) override { return m_innen.lesen(std::move(e)); }
    QCoro::Task<std::optional<QString>> kopieSpeichern(QByteArray bytes, QString name) override
    {
        if (warten) {
            wartetAmTor = true;
            auto auf = qCoro(&tor, &Tor::offen);
            co_await auf;
            wartetAmTor = false;
        }
        auto schreiben = m_innen.kopieSpeichern(std::move(bytes), std::move(name));
        co_return co_await schreiben;
    }
    QCoro::Task<bool> originalLoeschen(FotoEintrag e) override { return m_innen.originalLoeschen(std::move(e)); }
    QCoro::Task<> schliessen() override { return m_innen.schliessen(); }

private:
    LokalerFotoOrdner m_innen;
};

class WerfendeOrdnerwahl final : public Ordnerwahl
{
public:
    QCoro::Task<QString> ordnerWaehlen(QString, Startordner) override
    {
        throw Fehler(QStringLiteral("kein Zugriff"));
        co_return QString();
    }
};

} // namespace

class TestFotoEditorScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ordner;
    std::shared_ptr<FakeDateiwahl> m_wahl;
    std::shared_ptr<FakeOrdnerwahl> m_ordnerwahl;
    std::shared_ptr<FakeSpeicherdialog> m_speichern;
    std::unique_ptr<Navigator> m_nav;
    QWidget* m_start = nullptr;

    Fenster fenster() const { return Fenster(m_nav.get()); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }
    // A photo in the folder, n minutes old (newest first in the listing).
    QString foto(const QString& name, QColor farbe, int minuten, QByteArray bytes = {})
    {
        const QString pfad = QDir(m_ordner).filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(bytes.isEmpty() ? jpeg(farbe) : bytes);
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minuten), QFileDevice::FileModificationTime);
        return pfad;
    }
    FotoEditorScreen* screen() const { return m_nav->findChild<FotoEditorScreen*>(); }
    FotoEditorScreen* ordnerEditor(std::shared_ptr<FotoQuelle> quelle, int start)
    {
        auto liste = quelle->auflisten();
        QList<FotoEintrag> eintraege = abwarten(std::move(liste));
        auto* s = new FotoEditorScreen(quelle, eintraege, start);
        m_nav->push(s);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(s->editor() && s->editor()->bereit(), echteGrenzeMs); }();
        return s;
    }
    bool bearbeiten()
    {
        FotoEditorAnsicht* e = screen()->editor();
        e->filterOeffnen();
        auto* k = e->findChild<QAbstractButton*>(QStringLiteral("fotoedit-filter-1"));
        k->click();
        e->findChild<QAbstractButton*>(QStringLiteral("fotoedit-filter-fertig"))->click();
        return e->kannRueckgaengig();
    }
    bool dialogOffen() const { return m_nav->findChild<QWidget*>(QStringLiteral("fotoedit-verwerfen-dialog")); }
    QStringList dateien() const { return QDir(m_ordner).entryList(QDir::Files, QDir::Name); }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void init()
    {
        themaSetzen(false);
        m_uhr = std::make_unique<FakeUhr>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_ordner = m_dir->filePath(QStringLiteral("Urlaub"));
        QDir().mkpath(m_ordner);
        m_wahl = std::make_shared<FakeDateiwahl>();
        Plattform::setze<Dateiwahl>(m_wahl);
        m_ordnerwahl = std::make_shared<FakeOrdnerwahl>();
        Plattform::setze<Ordnerwahl>(m_ordnerwahl);
        m_speichern = std::make_shared<FakeSpeicherdialog>();
        Plattform::setze<Speicherdialog>(m_speichern);
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 820);
        m_start = new QWidget;
        m_start->setObjectName(QStringLiteral("start"));
        m_nav->setRoot(m_start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_uhr.reset();
        Plattform::zuruecksetzen();
    }

    void einzelnesFotoOhneBlaettern()
    {
        const QString pfad = foto(QStringLiteral("Urlaub.jpg"), Qt::red, 1);
        FotoEintrag e;
        e.id = pfad;
        e.pfad = pfad;
        e.name = QStringLiteral("Urlaub.jpg");
        auto* s = new FotoEditorScreen(std::make_shared<LokalesEinzelFoto>(e), {e}, 0);
        m_nav->push(s);
        QTRY_VERIFY_WITH_TIMEOUT(s->editor() && s->editor()->bereit(), echteGrenzeMs);
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-blaettern")));
        for (const char* k : {"fotoedit-zurueck", "fotoedit-rueckgaengig", "fotoedit-wiederholen", "fotoedit-speichern",
                              "fotoedit-werkzeug-zuschneiden", "fotoedit-werkzeug-anpassen", "fotoedit-werkzeug-filter",
                              "fotoedit-werkzeug-groesse"})
            QVERIFY2(fenster().sichtbar(QLatin1String(k)), k);
        QVERIFY(!fenster().finde(QStringLiteral("fotoedit-rueckgaengig"))->isEnabled());
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-werkzeug-zuschneiden"))),
                 QStringLiteral("Zuschneiden"));
        QVERIFY(allesBenannt(m_nav.get()));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("fotoeditorscreen-dunkel.png")
                                              : QStringLiteral("fotoeditorscreen-hell.png"));
        }
        themaSetzen(false);
        // The tool buttons open their tools.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-anpassen")));
        QCOMPARE(s->editor()->werkzeug(), FotoEditorAnsicht::Werkzeug::anpassen);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-anpassen-zurueck")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-filter")));
        QCOMPARE(s->editor()->werkzeug(), FotoEditorAnsicht::Werkzeug::filter);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-filter-zurueck")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-zuschneiden")));
        QCOMPARE(s->editor()->werkzeug(), FotoEditorAnsicht::Werkzeug::zuschneiden);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-drehen")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zuschneiden-fertig")));
        QVERIFY(fenster().finde(QStringLiteral("fotoedit-rueckgaengig"))->isEnabled());
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-rueckgaengig")));
        QCOMPARE(s->editor()->zeiger(), 0);
        QVERIFY(fenster().finde(QStringLiteral("fotoedit-wiederholen"))->isEnabled());
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-wiederholen")));
        QCOMPARE(s->editor()->zeiger(), 1);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-rueckgaengig")));
        // The size panel, cancelled.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-groesse")));
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("fotogroesse-abbrechen")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-abbrechen")));
        QTRY_VERIFY(!m_nav->findChild<QWidget*>(QStringLiteral("fotogroesse")));
        // Saved without edits: a copy, the dialog, "Behalten" closes with the original untouched.
        LogMitschrift log;
        m_speichern->ordner = m_dir->path();
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-speichern")));
        QTRY_VERIFY_WITH_TIMEOUT(fenster().sichtbar(QStringLiteral("fotogespeichert-behalten")), echteGrenzeMs);
        QCOMPARE(m_speichern->aufrufe.last().vorschlag, QStringLiteral("Urlaub_bearbeitet.jpg"));
        QCOMPARE(m_speichern->aufrufe.last().start, Startordner::bilder);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotogespeichert-kopie"))),
                 QStringLiteral("Urlaub_bearbeitet.jpg"));
        QVERIFY(fenster().klicken(QStringLiteral("fotogespeichert-behalten")));
        QTRY_VERIFY(!screen());
        QVERIFY(QFile::exists(pfad));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Urlaub_bearbeitet.jpg"))));
        QVERIFY(log.zeilen().contains(QStringLiteral("[I] [FOTOEDIT] Kopie gespeichert (jpg)")));
        for (const QString& z : log.zeilen())
            QVERIFY2(!z.contains(QStringLiteral("Urlaub")), qPrintable(z));
    }

    // The decoded photo is freed when the editor closes: the heap's free pages go back to the
    // system once the close has settled, not while the editor is open.
    void schliessenGibtSpeicherZurueck()
    {
        auto rueckgabe = std::make_shared<FakeSpeicherrueckgabe>();
        Plattform::setze<Speicherrueckgabe>(rueckgabe);
        const QString pfad = foto(QStringLiteral("Urlaub.jpg"), Qt::red, 1);
        FotoEintrag e;
        e.id = pfad;
        e.pfad = pfad;
        e.name = QStringLiteral("Urlaub.jpg");
        auto* s = new FotoEditorScreen(std::make_shared<LokalesEinzelFoto>(e), {e}, 0);
        m_nav->push(s);
        QTRY_VERIFY_WITH_TIMEOUT(s->editor() && s->editor()->bereit(), echteGrenzeMs);
        m_uhr->vorspulen(10 * speicherpflege::ruheMs);
        QCOMPARE(rueckgabe->aufrufe, 0);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zurueck")));
        QTRY_VERIFY(!screen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rueckgabe->aufrufe, 0);
        m_uhr->vorspulen(speicherpflege::ruheMs);
        QCOMPARE(rueckgabe->aufrufe, 1);
    }

    void speichernAufsOriginalFragtNichts()
    {
        const QString pfad = foto(QStringLiteral("Strand.jpg"), Qt::green, 1);
        FotoEintrag e;
        e.id = pfad;
        e.pfad = pfad;
        e.name = QStringLiteral("Strand.jpg");
        auto* s = new FotoEditorScreen(std::make_shared<LokalesEinzelFoto>(e), {e}, 0);
        m_nav->push(s);
        QTRY_VERIFY_WITH_TIMEOUT(s->editor() && s->editor()->bereit(), echteGrenzeMs);
        m_speichern->ordner = m_ordner;
        m_speichern->anderer = QStringLiteral("Strand.jpg");
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-speichern")));
        QTRY_VERIFY_WITH_TIMEOUT(!screen(), echteGrenzeMs);
        QVERIFY(!m_nav->findChild<QWidget*>(QStringLiteral("fotogespeichert")));
        QVERIFY(QFile::exists(pfad));
        QCOMPARE(snackText(), QStringLiteral("Das bearbeitete Foto ist gespeichert"));
    }

    void ordnerBlaetternMitFrage()
    {
        foto(QStringLiteral("a.jpg"), Qt::red, 1);
        foto(QStringLiteral("b.jpg"), Qt::green, 2);
        foto(QStringLiteral("c.jpg"), Qt::blue, 3);
        auto* s = ordnerEditor(std::make_shared<LokalerFotoOrdner>(m_ordner), 0);
        // The paging row is shown once the list of the folder is in: waited for, not assumed.
        QTRY_VERIFY_WITH_TIMEOUT(fenster().sichtbar(QStringLiteral("fotoedit-blaettern")), echteGrenzeMs);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-position"))), QStringLiteral("1 von 3"));
        QVERIFY(!fenster().finde(QStringLiteral("fotoedit-vorher"))->isEnabled());
        QVERIFY(bearbeiten());
        // Next with edits asks; "Abbrechen" keeps the photo and its edits.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-weiter")));
        QTRY_VERIFY(dialogOffen());
        QVERIFY(fenster().mitText(QStringLiteral("\u00c4nderungen verwerfen?")));
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditorscreen-verwerfen.png"));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-verwerfen-nein")));
        QTRY_VERIFY(!dialogOffen());
        QCOMPARE(s->index(), 0);
        QVERIFY(s->editor()->kannRueckgaengig());
        // Dismissed: the same.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-weiter")));
        QTRY_VERIFY(dialogOffen());
        QTest::keyClick(fenster().finde(QStringLiteral("fotoedit-verwerfen-nein")), Qt::Key_Escape);
        QTRY_VERIFY(!dialogOffen());
        QCOMPARE(s->index(), 0);
        // The back arrow asks the same.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zurueck")));
        QTRY_VERIFY(dialogOffen());
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-verwerfen-nein")));
        QTRY_VERIFY(!dialogOffen());
        QCOMPARE(screen(), s);
        // "Verwerfen" loads the next.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-weiter")));
        QTRY_VERIFY(dialogOffen());
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-verwerfen-ja")));
        QTRY_VERIFY_WITH_TIMEOUT(s->index() == 1 && s->editor() && s->editor()->bereit(), echteGrenzeMs);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-position"))), QStringLiteral("2 von 3"));
        QVERIFY(!s->editor()->kannRueckgaengig());
        // The answered dialog is gone before the next step looks for a new one.
        QTRY_VERIFY(!dialogOffen());
        // Undone edits ask nothing.
        QVERIFY(bearbeiten());
        s->editor()->rueckgaengig();
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-vorher")));
        QVERIFY(!dialogOffen());
        QTRY_VERIFY_WITH_TIMEOUT(s->index() == 0 && s->editor() && s->editor()->bereit(), echteGrenzeMs);
        // Back without edits closes at once.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zurueck")));
        QTRY_VERIFY(!screen());
    }

    void ordnerSpeichernUndLoeschen()
    {
        foto(QStringLiteral("a.jpg"), Qt::red, 1);
        foto(QStringLiteral("b.jpg"), Qt::green, 2);
        auto quelle = std::make_shared<WartendeQuelle>(m_ordner);
        auto* s = ordnerEditor(quelle, 1);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-position"))), QStringLiteral("2 von 2"));
        // A size chosen for this photo.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-groesse")));
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("fotogroesse-format-png")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-format-png")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-anwenden")));
        QTRY_COMPARE(s->groesse().format, std::optional<FotoFormat>(FotoFormat::png));
        QVERIFY(bearbeiten());
        LogMitschrift log;
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-speichern")));
        QTRY_VERIFY_WITH_TIMEOUT(s->speichert() && fenster().sichtbar(QStringLiteral("fotoedit-sperre")),
                                 echteGrenzeMs);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-sperre-text"))),
                 QStringLiteral("Wird gespeichert \u2026"));
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditorscreen-speichert.png"));
        // While saving nothing moves: back, tools, paging, the system's back.
        QVERIFY(!fenster().finde(QStringLiteral("fotoedit-zurueck"))->isEnabled());
        QVERIFY(!fenster().finde(QStringLiteral("fotoedit-vorher"))->isEnabled());
        for (const char* k : {"fotoedit-werkzeug-filter", "fotoedit-werkzeug-zeichnen", "fotoedit-werkzeug-text"}) {
            fenster().finde<QAbstractButton>(QLatin1String(k))->click();
            QCOMPARE(s->editor()->werkzeug(), FotoEditorAnsicht::Werkzeug::keins);
        }
        auto wechsel = s->_wechseln(0);
        abwarten(std::move(wechsel));
        QCOMPARE(s->index(), 1);
        QTest::keyClick(s, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(screen(), s);
        QTRY_VERIFY_WITH_TIMEOUT(quelle->wartetAmTor, echteGrenzeMs);
        emit quelle->tor.offen();
        QTRY_VERIFY_WITH_TIMEOUT(fenster().sichtbar(QStringLiteral("fotogespeichert-loeschen")), echteGrenzeMs);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotogespeichert-kopie"))),
                 QStringLiteral("b_bearbeitet.png"));
        QVERIFY(fenster().klicken(QStringLiteral("fotogespeichert-loeschen")));
        // The copy is selected in the new list; the original is gone.
        QTRY_VERIFY_WITH_TIMEOUT(s->editor() && s->editor()->bereit() && s->eintrag().name == "b_bearbeitet.png",
                                 echteGrenzeMs);
        QCOMPARE(dateien(), (QStringList{"a.jpg", "b_bearbeitet.png"}));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-position"))),
                 QStringLiteral("%1 von 2").arg(s->index() + 1));
        QCOMPARE(snackText(), QStringLiteral("Das Original wurde gel\u00f6scht."));
        QVERIFY(log.zeilen().contains(QStringLiteral("[I] [FOTOEDIT] Kopie gespeichert (png)")));
        QVERIFY(log.zeilen().contains(QStringLiteral("[I] [FOTOEDIT] Original gel\u00f6scht")));
        // A new load: the default size again.
        QCOMPARE(s->groesse().format, std::nullopt);
        QCOMPARE(s->groesse().prozent, 100);
        QCOMPARE(s->groesse().qualitaet, 85);
        QVERIFY(!s->editor()->kannRueckgaengig());
        // Saving the last photo of a folder that is then empty closes the page.
        quelle->warten = false;
        for (const QString& d : dateien())
            if (d != s->eintrag().name)
                QFile::remove(QDir(m_ordner).filePath(d));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-speichern")));
        QTRY_VERIFY_WITH_TIMEOUT(fenster().sichtbar(QStringLiteral("fotogespeichert-behalten")), echteGrenzeMs);
        QDir(m_ordner).removeRecursively();
        QVERIFY(fenster().klicken(QStringLiteral("fotogespeichert-behalten")));
        QTRY_VERIFY(log.zeilen().filter(QStringLiteral("Ordner neu lesen: ")).size() == 1);
        QCOMPARE(screen(), s);
    }

    void zeichnenUndText()
    {
        const QString pfad = foto(QStringLiteral("Hafen.jpg"), Qt::blue, 1, jpeg(Qt::blue, 400, 200));
        FotoEintrag e;
        e.id = pfad;
        e.pfad = pfad;
        e.name = QStringLiteral("Hafen.jpg");
        auto* s = new FotoEditorScreen(std::make_shared<LokalesEinzelFoto>(e), {e}, 0);
        m_nav->push(s);
        QTRY_VERIFY_WITH_TIMEOUT(s->editor() && s->editor()->bereit(), echteGrenzeMs);
        FotoEditorAnsicht* editor = s->editor();
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-werkzeug-zeichnen"))),
                 QStringLiteral("Zeichnen"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-werkzeug-text"))), QStringLiteral("Text"));
        // The two rows of three: crop, adjust, filter above draw, text, size.
        const auto* zeichnen = fenster().finde(QStringLiteral("fotoedit-werkzeug-zeichnen"));
        QVERIFY(zeichnen->y() > fenster().finde(QStringLiteral("fotoedit-werkzeug-zuschneiden"))->y());
        QCOMPARE(zeichnen->x(), fenster().finde(QStringLiteral("fotoedit-werkzeug-zuschneiden"))->x());
        QCOMPARE(fenster().finde(QStringLiteral("fotoedit-werkzeug-groesse"))->y(), zeichnen->y());
        // The drawing tool opens in freehand mode.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-zeichnen")));
        QCOMPARE(editor->werkzeug(), FotoEditorAnsicht::Werkzeug::zeichnen);
        QCOMPARE(editor->zeichenModus(), FotoZeichenModus::freihand);
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-speichern")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("fotoeditorscreen-zeichnen-dunkel.png")
                                              : QStringLiteral("fotoeditorscreen-zeichnen-hell.png"));
        }
        themaSetzen(false);
        // Through the nine modes and back to freehand.
        const QStringList modi = {"zoomen", "freihand",  "pfeil",         "linie",    "rechteck",
                                  "kreis",  "verpixeln", "weichzeichnen", "radierer", "freihand"};
        for (const QString& m : modi) {
            auto* knopf = fenster().finde(QStringLiteral("fotoedit-modus-") + m);
            fenster().finde<QScrollArea>(QStringLiteral("fotoedit-modi"))->ensureWidgetVisible(knopf, 0, 0);
            QVERIFY2(fenster().klicken(knopf), qPrintable(m));
            QCOMPARE(int(editor->zeichenModus()), int(modi.indexOf(m)));
        }
        // A white stroke drawn with the mouse across the upper part.
        auto* leinwand = fenster().finde<FotoLeinwand>(QStringLiteral("fotoedit-leinwand"));
        QTRY_COMPARE_WITH_TIMEOUT(editor->vorschau().size(), QSize(400, 200), echteGrenzeMs);
        QTest::mousePress(leinwand, Qt::LeftButton, {}, leinwand->vomFoto({0.1, 0.1}).toPoint());
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(leinwand, leinwand->vomFoto({0.1 + 0.1 * i, 0.1}).toPoint());
        QTest::mouseRelease(leinwand, Qt::LeftButton, {}, leinwand->vomFoto({0.9, 0.1}).toPoint());
        QCOMPARE(editor->entwurf().elemente.size(), 1);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zeichnen-fertig")));
        QCOMPARE(editor->zeiger(), 1);
        QVERIFY(fenster().sichtbar(QStringLiteral("fotoedit-speichern")));
        // The text tool: a new text in the middle on a full white box.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-text")));
        QCOMPARE(editor->werkzeug(), FotoEditorAnsicht::Werkzeug::text);
        QVERIFY(fenster().tippen(QStringLiteral("fotoedit-text-eingabe"), QStringLiteral("Hafen 2024")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-hintergrund")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-hintergrund")));
        QCOMPARE(editor->entwurf().elemente.last().hintergrund, int(FotoElement::voll));
        QCOMPARE(editor->entwurf().elemente.last().mitte, QPointF(0.5, 0.25));
        // The preview shows the white box.
        const QRectF vorschauKasten = elementUmriss(editor->entwurf().elemente.last());
        const QPoint rand = QPointF(vorschauKasten.left() * 400 + 3, vorschauKasten.center().y() * 400).toPoint();
        QTRY_COMPARE_WITH_TIMEOUT(editor->vorschau().pixelColor(rand), QColor(Qt::white), echteGrenzeMs);
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("fotoeditorscreen-text-dunkel.png")
                                              : QStringLiteral("fotoeditorscreen-text-hell.png"));
        }
        themaSetzen(false);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-text-fertig")));
        QCOMPARE(editor->zeiger(), 2);
        // The top bar's undo and redo cover both.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-rueckgaengig")));
        QCOMPARE(editor->verlauf()->aktuell().elemente.size(), 1);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-wiederholen")));
        QCOMPARE(editor->verlauf()->aktuell().elemente.size(), 2);
        const QRectF kasten = elementUmriss(editor->verlauf()->aktuell().elemente.last());
        // Saved: the copy carries the stroke and the text.
        m_speichern->ordner = m_dir->path();
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-speichern")));
        QTRY_VERIFY_WITH_TIMEOUT(fenster().sichtbar(QStringLiteral("fotogespeichert-behalten")), echteGrenzeMs);
        QVERIFY(fenster().klicken(QStringLiteral("fotogespeichert-behalten")));
        QTRY_VERIFY(!screen());
        const QImage kopie(m_dir->filePath(QStringLiteral("Hafen_bearbeitet.jpg")));
        QCOMPARE(kopie.size(), QSize(400, 200));
        const QColor strich = kopie.pixelColor(200, 40);
        QVERIFY2(strich.red() > 200 && strich.green() > 200, qPrintable(strich.name()));
        QVERIFY(kopie.pixelColor(200, 160).blue() > 200 && kopie.pixelColor(200, 160).red() < 60);
        const QColor box = kopie.pixelColor(QPointF(kasten.left() * 400 + 3, kasten.center().y() * 400).toPoint());
        QVERIFY2(box.red() > 200 && box.green() > 200 && box.blue() > 200, qPrintable(box.name()));
    }

    void blaetternMitGroesseUndTooltips()
    {
        foto(QStringLiteral("a.jpg"), Qt::red, 1);
        foto(QStringLiteral("b.jpg"), Qt::green, 2);
        auto* s = ordnerEditor(std::make_shared<LokalerFotoOrdner>(m_ordner), 0);
        QCOMPARE(fenster().finde(QStringLiteral("fotoedit-vorher"))->toolTip(), QStringLiteral("Vorherige Seite"));
        QCOMPARE(fenster().finde(QStringLiteral("fotoedit-weiter"))->toolTip(), QStringLiteral("N\u00e4chste Seite"));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-werkzeug-groesse")));
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("fotogroesse-format-png")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-format-png")));
        QVERIFY(fenster().klicken(QStringLiteral("fotogroesse-anwenden")));
        QTRY_COMPARE(s->groesse().format, std::optional<FotoFormat>(FotoFormat::png));
        // A size choice is no edit: paging asks nothing and brings the default back.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-weiter")));
        QVERIFY(!dialogOffen());
        QTRY_VERIFY_WITH_TIMEOUT(s->index() == 1 && s->editor() && s->editor()->bereit(), echteGrenzeMs);
        QCOMPARE(s->groesse().format, std::nullopt);
        QVERIFY(s->groesse().inProzent);
        QCOMPARE(s->groesse().prozent, 100);
        QCOMPARE(s->groesse().qualitaet, 85);
    }

    void leereNeuauflistungSchliesst()
    {
        foto(QStringLiteral("a.jpg"), Qt::red, 1);
        ordnerEditor(std::make_shared<LokalerFotoOrdner>(m_ordner), 0);
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-blaettern")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-speichern")));
        QTRY_VERIFY_WITH_TIMEOUT(fenster().sichtbar(QStringLiteral("fotogespeichert-behalten")), echteGrenzeMs);
        // Meanwhile the folder was emptied: the new listing is empty and the page closes.
        for (const QString& d : dateien())
            QVERIFY(QFile::remove(QDir(m_ordner).filePath(d)));
        QVERIFY(fenster().klicken(QStringLiteral("fotogespeichert-behalten")));
        QTRY_VERIFY_WITH_TIMEOUT(!screen(), echteGrenzeMs);
    }

    void heicUndKaputt()
    {
        LogMitschrift log;
        foto(QStringLiteral("a.jpg"), Qt::red, 1);
        foto(QStringLiteral("b.heic"), Qt::red, 2, "ftypheic");
        foto(QStringLiteral("c.jpg"), Qt::red, 3, "kein bild");
        auto* s = new FotoEditorScreen(std::make_shared<LokalerFotoOrdner>(m_ordner),
                                       abwarten(LokalerFotoOrdner(m_ordner).auflisten()), 1);
        m_nav->push(s);
        QTRY_VERIFY(s->fehler());
        QCOMPARE(*s->fehler(),
                 QStringLiteral("HEIC-Fotos (vom iPhone) lassen sich auf diesem Computer nicht \u00f6ffnen."));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-fehler"))), *s->fehler());
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-laden-titel"))), QStringLiteral("b.heic"));
        QVERIFY(log.zeilen().filter(QStringLiteral("FOTOEDIT")).isEmpty());
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("fotoeditorscreen-fehler-dunkel.png")
                                              : QStringLiteral("fotoeditorscreen-fehler-hell.png"));
        }
        themaSetzen(false);
        // Paging past it works.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-weiter")));
        QTRY_COMPARE(s->fehler(),
                     std::optional<QString>(QStringLiteral("Dieses Foto l\u00e4sst sich nicht \u00f6ffnen.")));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-position"))), QStringLiteral("3 von 3"));
        QVERIFY(log.zeilen().contains(QStringLiteral("[W] [FOTOEDIT] Foto \u00f6ffnen: FormatFehler")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-vorher")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-vorher")));
        QTRY_VERIFY_WITH_TIMEOUT(s->editor() && s->editor()->bereit(), echteGrenzeMs);
        QCOMPARE(s->index(), 0);
        // The loading view's back closes the page.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-weiter")));
        QTRY_VERIFY(s->fehler());
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-laden-zurueck")));
        QTRY_VERIFY(!screen());
    }

    // Too many pixels to edit: refused at opening, not an empty editor.
    void zuGrossesFoto_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::newRow("16500 x 16500") << 16500 << 16500;
        QTest::newRow("65000 x 5000") << 65000 << 5000;
    }
    void zuGrossesFoto()
    {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        LogMitschrift log;
        const QByteArray bytes = jpegMitMassen(breite, hoehe);
        QVERIFY(!bytes.isEmpty());
        const QString pfad = foto(QStringLiteral("Riesig.jpg"), Qt::blue, 1, bytes);
        FotoEintrag e;
        e.id = pfad;
        e.pfad = pfad;
        e.name = QStringLiteral("Riesig.jpg");
        auto* s = new FotoEditorScreen(std::make_shared<LokalesEinzelFoto>(e), {e}, 0);
        m_nav->push(s);
        QTRY_VERIFY_WITH_TIMEOUT(s->fehler() || (s->editor() && s->editor()->bereit()), echteGrenzeMs);
        QCOMPARE(s->fehler(), std::optional<QString>(QStringLiteral("Dieses Foto l\u00e4sst sich nicht \u00f6ffnen.")));
        QVERIFY(!s->editor());
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-fehler"))), *s->fehler());
        QVERIFY(log.zeilen().contains(QStringLiteral("[W] [FOTOEDIT] Foto \u00f6ffnen: FormatFehler")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-laden-zurueck")));
        QTRY_VERIFY(!screen());
    }

    void ordnerScreen()
    {
        for (int i = 0; i < 12; ++i)
            foto(QStringLiteral("bild%1.jpg").arg(i, 2, 10, QLatin1Char('0')), QColor::fromHsv(i * 30, 200, 220),
                 i + 1);
        auto* s = new FotoOrdnerScreen(std::make_shared<LokalerFotoOrdner>(m_ordner));
        m_nav->push(s);
        QTRY_VERIFY(s->eintraege());
        auto* leiste = s->findChild<AppBar*>(QStringLiteral("foto-ordner-leiste"));
        QVERIFY(leiste->findChild<QLabel*>()->text() == QStringLiteral("Urlaub \u00b7 12 Fotos"));
        QVERIFY(fenster().sichtbar(QStringLiteral("foto-ordner-raster")));
        QVERIFY(s->raster()->gridSize().width() <= 140);
        QTRY_VERIFY_WITH_TIMEOUT(s->modell()->vorschau(0) && !s->modell()->vorschau(0)->isNull(), echteGrenzeMs);
        QVERIFY(s->modell()->vorschau(0)->width() <= 140);
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QTest::qWait(50);
            bildSpeichern(m_nav.get(),
                          dunkel ? QStringLiteral("fotoordner-dunkel.png") : QStringLiteral("fotoordner-hell.png"));
        }
        themaSetzen(false);
        // A tap opens the editor at that photo; the folder removed meanwhile shows the error on return.
        const QRect kachel = s->raster()->visualRect(s->modell()->index(2));
        QTest::mouseClick(s->raster()->viewport(), Qt::LeftButton, {}, kachel.center());
        QTRY_VERIFY(screen());
        QCOMPARE(screen()->index(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(screen()->editor() && screen()->editor()->bereit(), echteGrenzeMs);
        QDir(m_ordner).removeRecursively();
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zurueck")));
        QTRY_VERIFY(s->fehler());
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("foto-ordner-hinweis"))),
                 QStringLiteral("Dieser Ordner lie\u00df sich nicht lesen."));
    }

    void ordnerTitel_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("titel");
        QTest::newRow("eins") << 1 << "Urlaub \u00b7 1 Foto";
        QTest::newRow("keins") << 0 << "Urlaub \u00b7 0 Fotos";
    }
    void ordnerTitel()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, titel);
        for (int i = 0; i < anzahl; ++i)
            foto(QStringLiteral("x%1.jpg").arg(i), Qt::gray, i + 1);
        auto* s = new FotoOrdnerScreen(std::make_shared<LokalerFotoOrdner>(m_ordner));
        m_nav->push(s);
        QTRY_VERIFY(s->eintraege());
        QCOMPARE(s->findChild<AppBar*>()->findChild<QLabel*>()->text(), titel);
        if (anzahl == 0)
            QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("foto-ordner-hinweis"))),
                     QStringLiteral("In diesem Ordner sind keine Fotos."));
    }

    void vorschauBreiten()
    {
        QCOMPARE(vorschauBreite(1), 140);
        QCOMPARE(vorschauBreite(1.5), 210);
        QCOMPARE(vorschauBreite(2), 280);
        QCOMPARE(vorschauBreite(4), 512);
        QCOMPARE(vorschauBreite(0.5), 128);
    }

    void einstieg()
    {
        LogMitschrift log;
        auto lauf = [this] {
            [](QWidget* k) -> QCoro::Task<> {
                auto s = fotoBearbeitenStarten(k);
                co_await s;
            }(m_start);
        };
        // Dismissed: no picker.
        lauf();
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("foto-auswahl-ordner")));
        QVERIFY(fenster().mitText(QStringLiteral("Foto bearbeiten")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(),
                          dunkel ? QStringLiteral("fotoauswahl-dunkel.png") : QStringLiteral("fotoauswahl-hell.png"));
        }
        themaSetzen(false);
        QTest::mouseClick(m_nav->childAt(5, 5), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_COMPARE(m_nav->depth(), 1);
        QVERIFY(m_wahl->gefragt().isEmpty());
        QVERIFY(m_ordnerwahl->titel.isEmpty());
        // A folder: its picker's title; cancelled: nothing.
        lauf();
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("foto-auswahl-ordner")));
        QVERIFY(fenster().klicken(QStringLiteral("foto-auswahl-ordner")));
        QTRY_COMPARE(m_ordnerwahl->titel, QStringList{QStringLiteral("Ordner mit Fotos ausw\u00e4hlen")});
        QCOMPARE(m_ordnerwahl->ordner, QList<Startordner>{Startordner::bilder});
        QTRY_COMPARE(m_nav->depth(), 1);
        QVERIFY(snackText().isEmpty());
        // A folder picked: the folder screen.
        foto(QStringLiteral("a.jpg"), Qt::red, 1);
        m_ordnerwahl->antwort = m_ordner;
        lauf();
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("foto-auswahl-ordner")));
        QVERIFY(fenster().klicken(QStringLiteral("foto-auswahl-ordner")));
        QTRY_VERIFY(m_nav->findChild<FotoOrdnerScreen*>());
        QVERIFY(fenster().klicken(QStringLiteral("appbar-zurueck")));
        QTRY_COMPARE(m_nav->depth(), 1);
        // One photo: the editor on it, without paging.
        lauf();
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("foto-auswahl-foto")));
        m_wahl->setzeAntwort({QDir(m_ordner).filePath(QStringLiteral("a.jpg"))});
        QVERIFY(fenster().klicken(QStringLiteral("foto-auswahl-foto")));
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->editor() && screen()->editor()->bereit(), echteGrenzeMs);
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-blaettern")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zurueck")));
        QTRY_COMPARE(m_nav->depth(), 1);
        // A failing picker: the message and the log line.
        Plattform::setze<Ordnerwahl>(std::make_shared<WerfendeOrdnerwahl>());
        lauf();
        QTRY_VERIFY(fenster().sichtbar(QStringLiteral("foto-auswahl-ordner")));
        QVERIFY(fenster().klicken(QStringLiteral("foto-auswahl-ordner")));
        QTRY_COMPARE(snackText(), QStringLiteral("Dieses Foto l\u00e4sst sich nicht \u00f6ffnen."));
        QVERIFY(!log.zeilen().filter(QStringLiteral("[W] [FOTOEDIT] Auswahl: ")).isEmpty());
    }
};

QTEST_MAIN(TestFotoEditorScreen)
#include "test_fotoeditorscreen.moc"
