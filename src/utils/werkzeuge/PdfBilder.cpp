#include "utils/werkzeuge/PdfBilder.h"

#include "utils/DateiAblage.h"
#include "utils/Fehler.h"
#include "utils/Hintergrund.h"
#include "utils/OrdnerAblage.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace norvana {

// The records hold ARGB32's memory, which is blue, green, red, alpha on the
// little-endian machines the program runs on.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

namespace {

constexpr double kDpi = 200.0;
constexpr double kHoechsteSeite = 4096.0;
constexpr int kJpegQualitaet = 90;

int seitenLaenge(double wert)
{
    // std::round goes away from zero at halves; NaN and anything below 1 give 1.
    return int(std::max(1.0, std::round(wert)));
}

QByteArray seitenbildSchreiben(const QImage& bild, const char* format, int qualitaet)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    if (qualitaet >= 0)
        schreiber.setQuality(qualitaet);
    if (!schreiber.write(bild))
        throw Fehler(QStringLiteral("Bild nicht kodiert: ") + schreiber.errorString());
    return bytes;
}

QString bildName(const QString& basis, int n, int anzahl, BildFormat format)
{
    const int stellen = anzahl >= 10 ? int(QString::number(anzahl).size()) : 1;
    return basis + QLatin1Char('_') + QStringLiteral("%1").arg(n, stellen, 10, QLatin1Char('0')) + QLatin1Char('.')
           + endung(format);
}

} // namespace

QString endung(BildFormat f)
{
    switch (f) {
    case BildFormat::jpg:
        return QStringLiteral("jpg");
    case BildFormat::jpeg:
        return QStringLiteral("jpeg");
    case BildFormat::png:
        break;
    }
    return QStringLiteral("png");
}

QString mimeTyp(BildFormat f)
{
    return f == BildFormat::png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}

QString bezeichnung(BildFormat f)
{
    return endung(f).toUpper();
}

QString formatName(BildFormat f)
{
    return endung(f);
}

QSize seitenPixel(double breite, double hoehe)
{
    double w = breite * kDpi / 72.0;
    double h = hoehe * kDpi / 72.0;
    const double m = std::max(w, h);
    if (m > kHoechsteSeite) {
        w = w * kHoechsteSeite / m;
        h = h * kHoechsteSeite / m;
    }
    return {seitenLaenge(w), seitenLaenge(h)};
}

QString bildBasis(const QString& pfad)
{
    static const QRegularExpression trenner(QStringLiteral("[/\\\\]"));
    QString name = pfad.split(trenner).last();
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name.chop(4);
    return sichererDateiname(name);
}

SeitenBild aufWeissKopieren(const QImage& bild)
{
    SeitenBild s;
    s.breite = bild.width();
    s.hoehe = bild.height();
    s.bgra = QByteArray(qsizetype(s.breite) * s.hoehe * 4, char(0xFF));
    QImage flaeche(reinterpret_cast<uchar*>(s.bgra.data()), s.breite, s.hoehe, s.breite * 4, QImage::Format_ARGB32);
    QPainter p(&flaeche);
    p.drawImage(0, 0, bild);
    p.end();
    return s;
}

QByteArray bildKodierenSofort(const SeitenBild& b, BildFormat format)
{
    if (b.breite < 1 || b.hoehe < 1 || b.bgra.size() < qsizetype(b.breite) * b.hoehe * 4)
        throw Fehler(
            QStringLiteral("Bild nicht kodiert: %1 Bytes für %2 x %3").arg(b.bgra.size()).arg(b.breite).arg(b.hoehe));
    const QImage bild(reinterpret_cast<const uchar*>(b.bgra.constData()), b.breite, b.hoehe, b.breite * 4,
                      QImage::Format_ARGB32);
    if (format == BildFormat::png)
        return seitenbildSchreiben(bild.convertToFormat(QImage::Format_RGB888), "png", -1);
    return seitenbildSchreiben(bild, "jpeg", kJpegQualitaet);
}

QCoro::Task<QByteArray> bildKodieren(SeitenBild bild, BildFormat format)
{
    auto arbeit =
        imHintergrund<QByteArray>([bild = std::move(bild), format] { return bildKodierenSofort(bild, format); });
    co_return co_await arbeit;
}

QCoro::Task<AblageErgebnis> seitenAblegen(int anzahl, QString basis, BildFormat format, ZielOrdner& ziel,
                                          std::function<bool()> sollAnhalten, std::function<void(int)> fortschritt,
                                          std::function<QCoro::Task<SeitenBild>(int)> seiteRendern)
{
    for (int i = 0; i < anzahl; ++i) {
        if (sollAnhalten())
            co_return AblageErgebnis{true, i};
        const int n = i + 1;
        fortschritt(n);
        auto rendern = seiteRendern(i);
        SeitenBild bild = co_await rendern;
        auto kodieren = bildKodieren(std::move(bild), format);
        const QByteArray bytes = co_await kodieren;
        auto ablegen = ziel.schreiben(bildName(basis, n, anzahl, format), bytes);
        co_await ablegen;
    }
    co_return AblageErgebnis{false, anzahl};
}

} // namespace norvana
