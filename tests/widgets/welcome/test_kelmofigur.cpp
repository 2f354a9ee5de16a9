#include "toolkit/MaterialIcons.h"
#include "widgets/welcome/KelmoNachLinks.h"

#include <QPainter>
#include <QTest>

using namespace norvana;

namespace {

QImage bild(QWidget& w)
{
    w.resize(48, 48);
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img, {}, {}, QWidget::DrawChildren);
    return img;
}

// Pixels whose alpha differs clearly.
int unterschiede(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAbs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 60)
                ++n;
    return n;
}

int deckend(const QImage& a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(a.pixel(x, y)) > 60)
                ++n;
    return n;
}

} // namespace

class TestKelmoFigur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MaterialIcons::laden()); }

    void glyphenVorhanden()
    {
        // Every glyph the sign-in and welcome screens draw is in the icon font.
        for (const char* name : {"accessible_forward", "celebration", "sentiment_dissatisfied", "thumb_up_off_alt",
                                 "search", "schedule", "timer", "hourglass_top", "edit_note", "person_add", "login",
                                 "chevron_right", "arrow_forward", "arrow_back", "report_problem", "phone_in_talk",
                                 "business", "directions_walk", "info_outline", "call", "sms", "mobile_off",
                                 "handshake", "expand_more", "expand_less", "phone", "refresh", "close", "groups",
                                 "favorite_border", "download", "error_outline", "smartphone", "check",
                                 "check_circle"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    void gespiegelt_data()
    {
        QTest::addColumn<QString>("glyphe");
        QTest::addColumn<bool>("spiegeln");
        QTest::newRow("the persona's figure") << "accessible_forward" << true;
        QTest::newRow("celebration") << "celebration" << false;
        QTest::newRow("thumbs up") << "thumb_up_off_alt" << false;
    }

    void gespiegelt()
    {
        QFETCH(QString, glyphe);
        QFETCH(bool, spiegeln);
        KelmoNachLinks figur(glyphe, 40, QColor(Qt::black), QStringLiteral("Kelmo"));
        const QImage a = bild(figur);
        // The glyph as the font draws it, in the same place.
        QImage b(48, 48, QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::transparent);
        {
            QPainter p(&b);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            MaterialIcons::malen(p, QRectF(4, 4, 40, 40), glyphe, Qt::black, Qt::LeftToRight);
        }
        QVERIFY(deckend(a) > 100);
        QCOMPARE(figur.gespiegelt(), spiegeln);
        const QImage erwartet = spiegeln ? b.mirrored(true, false) : b;
        QVERIFY2(unterschiede(a, erwartet) < deckend(a) / 20, qPrintable(QString::number(unterschiede(a, erwartet))));
        if (spiegeln)
            QVERIFY(unterschiede(a, b) > deckend(a) / 10);
        QCOMPARE(figur.accessibleName(), QStringLiteral("Kelmo"));
        // A tap on the right half lands where the unmirrored glyph's left half is.
        const QPointF rechts(38, 20);
        QCOMPARE(figur.aufGlyphe(rechts), spiegeln ? QPointF(10, 20) : rechts);
    }
};

QTEST_MAIN(TestKelmoFigur)
#include "test_kelmofigur.moc"
