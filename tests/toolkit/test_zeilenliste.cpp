#include "toolkit/ZeilenListe.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QSet>
#include <QSignalSpy>
#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

// Rows "zeile-0" .. "zeile-N"; every fifth row takes no tap.
class ProbeModell : public QAbstractListModel
{
public:
    explicit ProbeModell(int anzahl) : m_anzahl(anzahl) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_anzahl; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == ZeilenRolle::schluessel)
            return QStringLiteral("zeile-%1").arg(index.row());
        if (role == Qt::DisplayRole)
            return QStringLiteral("Zeile %1").arg(index.row());
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.row() % 5 == 4 ? Qt::NoItemFlags : Qt::ItemIsEnabled;
    }

private:
    int m_anzahl;
};

class ProbeDelegate : public ZeilenDelegate
{
public:
    mutable int gemessen = 0;
    mutable QSet<int> gemalt;
    mutable QList<Zustand> zustaende;
    int extra = 0;

protected:
    int hoehe(const QModelIndex& index, int) const override
    {
        ++gemessen;
        return 40 + (index.row() % 3) * 10 + extra;
    }
    void malen(QPainter& p, const QRect& r, const QModelIndex& index, const Zustand& z) const override
    {
        gemalt.insert(index.row());
        zustaende << z;
        karte(p, QRectF(r.adjusted(0, 0, 0, -4)), 8, Qt::white, Qt::gray, 1, z, index.flags() & Qt::ItemIsEnabled);
    }
};

} // namespace

class TestZeilenListe : public QObject
{
    Q_OBJECT

    struct Aufbau
    {
        ProbeModell modell;
        ZeilenListe liste;
        ProbeDelegate* delegate;
        explicit Aufbau(int anzahl) : modell(anzahl), delegate(new ProbeDelegate)
        {
            delegate->setParent(&liste);
            liste.setModel(&modell);
            liste.setItemDelegate(delegate);
            liste.resize(300, 400);
            // One width from the start: no scroll bar that comes and goes.
            liste.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        void zeigen()
        {
            liste.show();
            QVERIFY(QTest::qWaitForWindowExposed(&liste));
            // Batched layout: until every row has its place (each at least 40 high).
            const int letzte = modell.rowCount() - 1;
            QTRY_VERIFY(liste.visualRect(modell.index(letzte)).top() - liste.visualRect(modell.index(0)).top()
                        >= 40 * letzte);
            liste.viewport()->repaint();
        }
    };

private slots:
    void nurSichtbareZeilenWerdenGemalt_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::newRow("10") << 10;
        QTest::newRow("1000") << 1000;
    }
    void nurSichtbareZeilenWerdenGemalt()
    {
        QFETCH(int, anzahl);
        Aufbau a(anzahl);
        a.zeigen();
        // 400 px at 40 to 60 px a row: at most 11 rows in view, whatever the list holds.
        QVERIFY(!a.delegate->gemalt.isEmpty());
        QVERIFY(a.delegate->gemalt.size() <= 11);
        QVERIFY(a.delegate->gemalt.contains(0));
        // Every row measured once for the width, however often the list lays out.
        QCOMPARE(a.delegate->gemessen, anzahl);
        a.liste.doItemsLayout();
        a.liste.viewport()->repaint();
        QCOMPARE(a.delegate->gemessen, anzahl);
    }

    void hoehenFolgenDerZeile()
    {
        Aufbau a(20);
        a.zeigen();
        QCOMPARE(a.liste.visualRect(a.modell.index(1)).height(), 50);
        // One row changed: only it is measured again, and its place moves.
        a.delegate->extra = 30;
        const int vorher = a.delegate->gemessen;
        a.delegate->zeileVergessen(a.modell.index(1));
        QTRY_COMPARE(a.liste.visualRect(a.modell.index(1)).height(), 80);
        // The rows below move with it.
        QTRY_COMPARE(a.liste.visualRect(a.modell.index(2)).top(), a.liste.visualRect(a.modell.index(1)).bottom() + 1);
        QCOMPARE(a.delegate->gemessen, vorher + 1);
        QCOMPARE(a.liste.visualRect(a.modell.index(0)).height(), 40);
        // Theme or text size: every row again.
        a.delegate->vergessen();
        QTRY_COMPARE(a.liste.visualRect(a.modell.index(0)).height(), 70);
        QTRY_COMPARE(a.delegate->gemessen, vorher + 1 + 20);
    }

    void zeileMitSchluessel()
    {
        Aufbau a(30);
        QCOMPARE(a.liste.zeileMit(QStringLiteral("zeile-17")).row(), 17);
        QVERIFY(!a.liste.zeileMit(QStringLiteral("zeile-30")).isValid());
    }

    void tippenWaehlt_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<bool>("gewaehlt");
        QTest::newRow("tippbar") << 2 << true;
        QTest::newRow("nicht tippbar") << 4 << false;
    }
    void tippenWaehlt()
    {
        QFETCH(int, zeile);
        QFETCH(bool, gewaehlt);
        Aufbau a(10);
        a.zeigen();
        QSignalSpy spy(&a.liste, &ZeilenListe::gewaehlt);
        const QPoint mitte = a.liste.visualRect(a.modell.index(zeile)).center();
        QTest::mousePress(a.liste.viewport(), Qt::LeftButton, {}, mitte);
        QCOMPARE(a.liste.gedrueckt().isValid(), gewaehlt);
        a.delegate->zustaende.clear();
        a.liste.viewport()->repaint();
        bool gedruecktGemalt = false;
        for (const ZeilenDelegate::Zustand& z : a.delegate->zustaende)
            gedruecktGemalt = gedruecktGemalt || z.gedrueckt;
        QCOMPARE(gedruecktGemalt, gewaehlt);
        QTest::mouseRelease(a.liste.viewport(), Qt::LeftButton, {}, mitte);
        QCOMPARE(spy.size(), gewaehlt ? 1 : 0);
        if (gewaehlt)
            QCOMPARE(spy.at(0).at(0).value<QModelIndex>().row(), zeile);
        QVERIFY(!a.liste.gedrueckt().isValid());
    }

    void losgelassenAnderswoWaehltNicht()
    {
        Aufbau a(10);
        a.zeigen();
        QSignalSpy spy(&a.liste, &ZeilenListe::gewaehlt);
        QTest::mousePress(a.liste.viewport(), Qt::LeftButton, {}, a.liste.visualRect(a.modell.index(1)).center());
        QTest::mouseRelease(a.liste.viewport(), Qt::LeftButton, {}, a.liste.visualRect(a.modell.index(3)).center());
        QCOMPARE(spy.size(), 0);
    }

    void tasteWaehlt_data()
    {
        QTest::addColumn<int>("taste");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Leertaste") << int(Qt::Key_Space);
    }
    void tasteWaehlt()
    {
        QFETCH(int, taste);
        Aufbau a(10);
        a.zeigen();
        QSignalSpy spy(&a.liste, &ZeilenListe::gewaehlt);
        a.liste.setCurrentIndex(a.modell.index(3));
        QTest::keyClick(&a.liste, Qt::Key(taste));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<QModelIndex>().row(), 3);
        QTest::keyClick(&a.liste, Qt::Key_A);
        QCOMPARE(spy.size(), 1);
    }

    void hoeheNachInhalt()
    {
        // A short list inside a page that scrolls as a whole: as tall as its rows, no scrolling of its own.
        ProbeModell modell(6);
        QScrollArea seite;
        seite.setWidgetResizable(true);
        seite.resize(300, 200);
        auto* inhalt = new QWidget;
        auto* spalte = new QVBoxLayout(inhalt);
        spalte->setContentsMargins(0, 0, 0, 0);
        auto* liste = new ZeilenListe;
        auto* delegate = new ProbeDelegate;
        delegate->setParent(liste);
        liste->setHoeheNachInhalt(true);
        liste->setModel(&modell);
        liste->setItemDelegate(delegate);
        spalte->addWidget(liste);
        spalte->addStretch(1);
        seite.setWidget(inhalt);
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        // Rows of 40, 50, 60, 40, 50 and 60 px.
        QTRY_COMPARE(liste->height(), 300);
        QCOMPARE(liste->verticalScrollBar()->maximum(), 0);
        QVERIFY(seite.verticalScrollBar()->maximum() > 0);
        QCOMPARE(liste->visualRect(modell.index(5)).bottom(), 299);

        // Rows that grow make the list taller.
        delegate->extra = 10;
        delegate->vergessen();
        QTRY_COMPARE(liste->height(), 360);
        QTRY_COMPARE(liste->visualRect(modell.index(5)).bottom(), 359);

        // The list leaves the wheel to the page: a real wheel event goes on to its parents (a
        // synthetic one does not, so the page gets it here directly).
        const QPoint mitte = liste->viewport()->rect().center();
        QWheelEvent rad(mitte, liste->viewport()->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(liste->viewport(), &rad);
        QVERIFY(!rad.isAccepted());
        QWheelEvent weiter(mitte, liste->viewport()->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(seite.viewport(), &weiter);
        QTRY_VERIFY(seite.verticalScrollBar()->value() > 0);
        QCOMPARE(liste->verticalScrollBar()->value(), 0);
    }
};

QTEST_MAIN(TestZeilenListe)
#include "test_zeilenliste.moc"
