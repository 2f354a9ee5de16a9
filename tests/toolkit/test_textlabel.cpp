// The measuring label answers as a plain QLabel does, also after what decides
// its size has changed: a kept size that outlives its text would cut text off.
#include "toolkit/TextLabel.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

using namespace norvana;

class TestTextLabel : public QObject
{
    Q_OBJECT

    static void gleich(const QLabel& erwartet, const TextLabel& l, const char* schritt)
    {
        QVERIFY2(l.sizeHint() == erwartet.sizeHint(), schritt);
        QVERIFY2(l.minimumSizeHint() == erwartet.minimumSizeHint(), schritt);
        for (int breite : {40, 120, 300, 120, 41, 40, 900})
            QVERIFY2(l.heightForWidth(breite) == erwartet.heightForWidth(breite), schritt);
    }

private slots:
    void wieQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("umbruch");
        QTest::newRow("short") << QStringLiteral("Deutsch") << true;
        QTest::newRow("long, wrapped") << QStringLiteral(
            "Wählen Sie die Sprache, in der Sie die Anwendung nutzen möchten. Sie können sie später ändern.")
                                       << true;
        QTest::newRow("long, one line") << QStringLiteral("Choose language · Selectează limba · Sprache wählen")
                                        << false;
        QTest::newRow("arabic") << QStringLiteral("العربية — اختر لغتك") << true;
        QTest::newRow("empty") << QString() << true;
    }
    void wieQLabel()
    {
        QFETCH(QString, text);
        QFETCH(bool, umbruch);
        QLabel erwartet(text);
        TextLabel l(text);
        for (QLabel* x : {static_cast<QLabel*>(&erwartet), static_cast<QLabel*>(&l)}) {
            x->setTextFormat(Qt::PlainText);
            x->setWordWrap(umbruch);
        }
        gleich(erwartet, l, "as made");

        // Every change that moves the size, one after the other, on both.
        const QString mehr = text + QStringLiteral(" und noch ein Satz, der eine Zeile mehr braucht");
        erwartet.setText(mehr);
        l.setText(mehr);
        gleich(erwartet, l, "new text");

        QFont gross = l.font();
        gross.setPixelSize(28);
        gross.setBold(true);
        erwartet.setFont(gross);
        l.setFont(gross);
        gleich(erwartet, l, "new font");

        erwartet.setWordWrap(!umbruch);
        l.setWordWrap(!umbruch);
        gleich(erwartet, l, "wrapping switched");

        erwartet.setContentsMargins(12, 6, 12, 6);
        l.setContentsMargins(12, 6, 12, 6);
        erwartet.setIndent(9);
        l.setIndent(9);
        gleich(erwartet, l, "margins and indent");

        erwartet.setMaximumWidth(150);
        l.setMaximumWidth(150);
        gleich(erwartet, l, "maximum width");
    }

    // A line stands at the screen's leading edge whatever its own direction: a Latin
    // line in a right-to-left screen on the right, unless placed absolutely.
    void ausrichtung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::LayoutDirection>("richtung");
        QTest::addColumn<int>("ausrichtung");
        QTest::addColumn<bool>("rechts");
        const QString latein = QStringLiteral("Wie kommen Sie hin?");
        const QString arabisch = QStringLiteral("كيف ستصل؟");
        const int vorn = Qt::AlignLeading | Qt::AlignVCenter;
        QTest::newRow("latin, ltr") << latein << Qt::LeftToRight << vorn << false;
        QTest::newRow("latin, rtl") << latein << Qt::RightToLeft << vorn << true;
        QTest::newRow("arabic, rtl") << arabisch << Qt::RightToLeft << vorn << true;
        QTest::newRow("arabic, ltr") << arabisch << Qt::LeftToRight << vorn << false;
        QTest::newRow("latin, rtl, trailing") << latein << Qt::RightToLeft << int(Qt::AlignTrailing) << false;
        QTest::newRow("latin, rtl, absolute left")
            << latein << Qt::RightToLeft << int(Qt::AlignLeft | Qt::AlignAbsolute) << false;
    }
    void ausrichtung()
    {
        QFETCH(QString, text);
        QFETCH(Qt::LayoutDirection, richtung);
        QFETCH(int, ausrichtung);
        QFETCH(bool, rechts);
        TextLabel l(text);
        l.setTextFormat(Qt::PlainText);
        l.setLayoutDirection(richtung);
        l.setAlignment(Qt::Alignment(ausrichtung));
        l.resize(400, 40);
        const QImage bild = l.grab().toImage();
        int links = bild.width(), rechtsRand = -1;
        const QRgb grund = bild.pixel(0, 0);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) != grund) {
                    links = std::min(links, x);
                    rechtsRand = std::max(rechtsRand, x);
                }
        QVERIFY(rechtsRand > links);
        // Within the outer fifth of the side it belongs to.
        if (rechts)
            QVERIFY2(rechtsRand > 320 && links > 100, qPrintable(QStringLiteral("%1..%2").arg(links).arg(rechtsRand)));
        else
            QVERIFY2(links < 80 && rechtsRand < 300, qPrintable(QStringLiteral("%1..%2").arg(links).arg(rechtsRand)));
    }

    // Rich text is measured by its document: the label hands those questions on.
    void reicherText()
    {
        QLabel erwartet(QStringLiteral("<b>fett</b> und <i>schräg</i> und ein langer Rest zum Umbrechen"));
        TextLabel l(erwartet.text());
        erwartet.setWordWrap(true);
        l.setWordWrap(true);
        gleich(erwartet, l, "rich text");
    }
};

QTEST_MAIN(TestTextLabel)
#include "test_textlabel.moc"
