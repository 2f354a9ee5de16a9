#include "utils/fotoeditor/FotoRendern.h"

#include "utils/BildLesen.h"
#include "utils/Hintergrund.h"
#include "utils/werkzeuge/FotoBearbeiten.h"
#include "utils/fotoeditor/FotoElemente.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvana {

bool FotoGeometrie::istUnveraendert() const
{
    return *this == FotoGeometrie{};
}

bool FotoAnpassungswerte::istNeutral() const
{
    return std::all_of(werte.begin(), werte.end(), [](double v) { return v == 0; });
}

namespace {

// The photo editor's largest result on each side.
constexpr int kGroessteSeite = 8192;

// An affine colour transform on 0..1 channels: rows r, g, b; columns r, g, b, offset.
struct Farbmatrix
{
    std::array<std::array<double, 4>, 3> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

    // This one after a.
    Farbmatrix nach(const Farbmatrix& a) const
    {
        Farbmatrix e;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                double s = j == 3 ? m[i][3] : 0;
                for (int k = 0; k < 3; ++k)
                    s += m[i][k] * a.m[k][j];
                e.m[i][j] = s;
            }
        }
        return e;
    }
    static Farbmatrix diagonal(double r, double g, double b, double versatz = 0)
    {
        Farbmatrix f;
        f.m = {{{r, 0, 0, versatz}, {0, g, 0, versatz}, {0, 0, b, versatz}}};
        return f;
    }
};

constexpr double kLr = 0.2126, kLg = 0.7152, kLb = 0.0722;

Farbmatrix saettigung(double t)
{
    Farbmatrix f;
    const double l[3] = {kLr, kLg, kLb};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            f.m[i][j] = (1 - t) * l[j] + (i == j ? t : 0);
    return f;
}

Farbmatrix farbtonDrehen(double winkel)
{
    const double c = std::cos(winkel), s = std::sin(winkel);
    Farbmatrix f;
    f.m = {{{0.213 + 0.787 * c - 0.213 * s, 0.715 - 0.715 * c - 0.715 * s, 0.072 - 0.072 * c + 0.928 * s, 0},
            {0.213 - 0.213 * c + 0.143 * s, 0.715 + 0.285 * c + 0.140 * s, 0.072 - 0.072 * c - 0.283 * s, 0},
            {0.213 - 0.213 * c - 0.787 * s, 0.715 - 0.715 * c + 0.715 * s, 0.072 + 0.928 * c + 0.072 * s, 0}}};
    return f;
}

Farbmatrix anpassungsMatrix(const FotoAnpassungswerte& a)
{
    using A = FotoAnpassung;
    Farbmatrix f;
    const double hell = a.wert(A::helligkeit);
    if (hell != 0)
        f = Farbmatrix::diagonal(1, 1, 1, 0.3 * hell).nach(f);
    const double kontrast = a.wert(A::kontrast);
    if (kontrast != 0) {
        const double k = kontrast >= 0 ? 1 + kontrast : 1 + 0.8 * kontrast;
        f = Farbmatrix::diagonal(k, k, k, 0.5 * (1 - k)).nach(f);
    }
    if (a.wert(A::saettigung) != 0)
        f = saettigung(1 + a.wert(A::saettigung)).nach(f);
    if (a.wert(A::belichtung) != 0) {
        const double k = std::pow(2.0, 1.5 * a.wert(A::belichtung));
        f = Farbmatrix::diagonal(k, k, k).nach(f);
    }
    if (a.wert(A::farbton) != 0)
        f = farbtonDrehen(a.wert(A::farbton) * std::numbers::pi).nach(f);
    const double warm = a.wert(A::farbtemperatur);
    if (warm != 0)
        f = Farbmatrix::diagonal(1 + 0.25 * warm, 1 + 0.03 * warm, 1 - 0.25 * warm).nach(f);
    const double blass = a.wert(A::verblassen);
    if (blass > 0)
        f = Farbmatrix::diagonal(1 - 0.4 * blass, 1 - 0.4 * blass, 1 - 0.4 * blass, 0.18 * blass).nach(f);
    else if (blass < 0)
        f = Farbmatrix::diagonal(1 - 0.3 * blass, 1 - 0.3 * blass, 1 - 0.3 * blass, 0.15 * blass).nach(f);
    const double toenung = a.wert(A::toenung);
    if (toenung != 0)
        f = Farbmatrix::diagonal(1 - 0.1 * toenung, 1 + 0.25 * toenung, 1 - 0.1 * toenung).nach(f);
    return f;
}

// A preset: adjustments of its own, for some on a grey picture.
struct Vorgabe
{
    const char* name;
    double hell, kontrast, saett, belicht, farbton, warm, blass, toenung;
    bool grau = false;
};

// Looks of our own under the presets' customary names.
constexpr Vorgabe kVorgaben[] = {
    {"AddictiveBlue", 0, 0.1, 0.1, 0, 0, -0.5, 0, 0}, {"AddictiveRed", 0, 0.05, 0.15, 0, 0, 0.5, 0, -0.2},
    {"Aden", 0.05, 0, -0.2, 0, -0.05, 0.1, 0.3, 0},   {"Amaro", 0.05, 0.1, 0.1, 0, 0, -0.1, 0.15, 0},
    {"Ashby", 0, 0.05, -0.1, 0, 0, 0.2, 0.2, 0},      {"Brannan", 0, 0.3, -0.2, 0, 0, 0.3, 0, 0},
    {"Brooklyn", 0, 0, 0, 0, 0, 0.05, 0.25, 0.1},     {"Charmes", 0, 0.1, 0.1, 0, 0, 0.3, 0, 0},
    {"Clarendon", 0, 0.2, 0.25, 0, 0, -0.1, 0, 0},    {"Crema", 0, 0, -0.2, 0, 0, 0.1, 0.2, 0},
    {"Dogpatch", 0.05, 0.3, -0.1, 0, 0, 0, 0, 0},     {"Earlybird", 0, 0, -0.15, 0, 0, 0.35, 0.2, 0},
    {"1977", 0.05, 0, 0.1, 0, 0, 0.15, 0.15, -0.15},  {"Gingham", 0.05, 0, -0.3, 0, 0, 0, 0.3, 0},
    {"Ginza", 0.1, 0, 0.05, 0, 0, 0.1, 0, 0},         {"Hefe", 0, 0.2, 0.2, 0, 0, 0.15, 0, 0},
    {"Helena", 0, 0.1, 0, 0, 0, 0.2, 0, 0.1},         {"Hudson", 0.1, 0.1, 0, 0, 0, -0.2, 0, 0},
    {"Inkwell", 0, 0.1, 0, 0, 0, 0, 0, 0, true},      {"Juno", 0, 0.1, 0.3, 0, 0, 0.1, 0, 0},
    {"Kelvin", 0, 0, 0.1, 0, 0, 0.7, 0, 0},           {"Lark", 0.1, 0, -0.1, 0, 0, -0.1, 0, 0},
    {"Lo-Fi", 0, 0.35, 0.4, 0, 0, 0, 0, 0},           {"Ludwig", 0.05, 0.05, -0.1, 0, 0, 0, 0, 0},
    {"Maven", 0, 0.1, -0.15, 0, 0, 0, 0, 0.1},        {"Mayfair", 0.05, 0, 0.1, 0, 0, 0.2, 0, 0},
    {"Moon", 0.1, 0, 0, 0, 0, 0, 0.1, 0, true},       {"Nashville", 0, 0, 0, 0, 0, 0.35, 0.15, -0.2},
    {"Perpetua", 0.05, 0, 0, 0, 0, -0.1, 0, 0.2},     {"Reyes", 0.1, 0, -0.25, 0, 0, 0, 0.35, 0},
    {"Rise", 0.1, 0, 0, 0, 0, 0.25, 0.1, 0},          {"Sierra", 0, -0.1, 0, 0, 0, 0.1, 0.25, 0},
    {"Skyline", 0.05, 0, 0.2, 0, 0, -0.1, 0, 0},      {"Slumber", 0, 0, -0.3, 0, 0, 0.15, 0.1, 0},
    {"Stinson", 0.1, 0, -0.15, 0, 0, 0, 0.1, 0},      {"Sutro", 0, 0, -0.2, -0.2, 0, 0, 0, -0.1},
    {"Toaster", 0, 0.2, 0, -0.1, 0, 0.5, 0, 0},       {"Valencia", 0, 0.05, 0, 0, 0, 0.25, 0.1, 0},
    {"Vesper", 0, 0, -0.1, -0.05, 0, 0.15, 0.2, 0},   {"Walden", 0.1, 0, -0.1, 0, 0, 0.2, 0, -0.05},
    {"Willow", 0.05, 0, 0, 0, 0, 0, 0.2, 0, true},    {"X-Pro II", 0, 0.3, 0.2, -0.05, 0, 0.2, 0, 0},
};

Farbmatrix filterMatrix(int filter)
{
    if (filter < 0 || filter >= int(std::size(kVorgaben)))
        return {};
    const Vorgabe& v = kVorgaben[filter];
    FotoAnpassungswerte a;
    a.werte = {v.hell, v.kontrast, v.saett, v.belicht, v.farbton, v.warm, v.blass, v.toenung};
    const Farbmatrix f = anpassungsMatrix(a);
    return v.grau ? f.nach(saettigung(0)) : f;
}

uchar kanal(double v)
{
    return uchar(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

const QStringList& fotoFilterNamen()
{
    static const QStringList namen = [] {
        QStringList l;
        for (const Vorgabe& v : kVorgaben)
            l << QString::fromUtf8(v.name);
        return l;
    }();
    return namen;
}

const QList<FotoVerhaeltnis>& fotoVerhaeltnisse()
{
    static const QList<FotoVerhaeltnis> liste = {
        {QString(), -1},
        {QString(), 0},
        {QStringLiteral("1:1"), 1.0},
        {QStringLiteral("4:3"), 4.0 / 3.0},
        {QStringLiteral("3:4"), 0.75},
        {QStringLiteral("16:9"), 16.0 / 9.0},
        {QStringLiteral("9:16"), 0.5625},
    };
    return liste;
}

QImage fotoDekodieren(const QByteArray& bytes, QSize hoechstens)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    GelesenesBild gelesen = bildLesen(&puffer, hoechstens);
    QImage bild = std::move(gelesen.bild);
    if (bild.isNull())
        return {};
    // Saving decodes the full size: a photo that cannot be decoded whole is no photo to edit.
    const qint64 vollBytes = qint64(gelesen.original.width()) * gelesen.original.height() * 4;
    if (!hoechstens.isEmpty() && vollBytes > qint64(kBildDekodierGrenzeMb) * 1024 * 1024)
        return {};
    // In place where the depth allows (a JPEG decodes to 32 bits): one full-size picture, not two.
    return std::move(bild).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QRectF zuschnittFuer(double verhaeltnis, QSizeF groesse)
{
    if (verhaeltnis < 0 || groesse.width() <= 0 || groesse.height() <= 0)
        return {0, 0, 1, 1};
    const double eigenes = groesse.width() / groesse.height();
    const double r = verhaeltnis == 0 ? eigenes : verhaeltnis;
    if (eigenes > r) {
        const double b = r / eigenes;
        return {(1 - b) / 2, 0, b, 1};
    }
    const double h = eigenes / r;
    return {0, (1 - h) / 2, 1, h};
}

QImage geometrieAnwenden(const QImage& basis, const FotoGeometrie& g)
{
    QImage bild = basis;
    const int viertel = ((g.vierteldrehungen % 4) + 4) % 4;
    // Qt turns clockwise for positive angles on a picture whose y grows downwards.
    if (viertel != 0)
        bild = bild.transformed(QTransform().rotate(-90.0 * viertel));
    if (g.gespiegelt)
        bild = bild.mirrored(true, false);
    const double neigung = std::clamp(g.neigung, -45.0, 45.0);
    if (neigung != 0 && !bild.isNull()) {
        const double w = bild.width(), h = bild.height();
        const double a = std::abs(neigung) * std::numbers::pi / 180.0;
        // Enlarged just enough that the turned photo still covers the whole frame.
        const double s = std::max(std::cos(a) + (h / w) * std::sin(a), std::cos(a) + (w / h) * std::sin(a));
        QImage neu(bild.size(), QImage::Format_ARGB32_Premultiplied);
        neu.fill(Qt::transparent);
        QPainter p(&neu);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(w / 2, h / 2);
        p.rotate(neigung);
        p.scale(s, s);
        p.drawImage(QPointF(-w / 2, -h / 2), bild);
        p.end();
        bild = neu;
    }
    return bild;
}

QImage farbenAnwenden(const QImage& eingabe, const FotoAnpassungswerte& a, int filter)
{
    if (a.istNeutral() && filter < 0)
        return eingabe;
    const Farbmatrix f = filterMatrix(filter).nach(anpassungsMatrix(a));
    QImage bild = eingabe.convertToFormat(QImage::Format_ARGB32);
    // Per channel and source channel a table of 0..255 products: nine sums per pixel.
    std::array<std::array<std::array<float, 256>, 3>, 3> tabelle;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int v = 0; v < 256; ++v)
                tabelle[i][j][v] = float(f.m[i][j] * v);
    const float versatz[3] = {float(f.m[0][3] * 255), float(f.m[1][3] * 255), float(f.m[2][3] * 255)};
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = zeile[x];
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            zeile[x] = qRgba(kanal(versatz[0] + tabelle[0][0][r] + tabelle[0][1][g] + tabelle[0][2][b]),
                             kanal(versatz[1] + tabelle[1][0][r] + tabelle[1][1][g] + tabelle[1][2][b]),
                             kanal(versatz[2] + tabelle[2][0][r] + tabelle[2][1][g] + tabelle[2][2][b]), qAlpha(p));
        }
    }
    return bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage elementeAnwenden(const QImage& bild, const QList<FotoElement>& elemente, QRectF rahmen)
{
    if (elemente.isEmpty())
        return bild;
    QImage mit = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    elementeMalen(mit, elemente, rahmen);
    return mit;
}

QImage fotoGrundRendern(const QImage& basis, const FotoBearbeitung& b, bool ohneZuschnitt)
{
    QImage bild = geometrieAnwenden(basis, b.geometrie);
    if (!ohneZuschnitt) {
        const QRect teil = zuschnittAufBild(b.geometrie, bild.size());
        if (teil != bild.rect())
            bild = bild.copy(teil);
    }
    return farbenAnwenden(bild, b.anpassungen, b.filter);
}

QRect zuschnittAufBild(const FotoGeometrie& g, QSize groesse)
{
    const QRect ganz(QPoint(0, 0), groesse);
    const QRectF& z = g.zuschnitt;
    if (z == QRectF(0, 0, 1, 1))
        return ganz;
    const QRect teil = QRectF(z.x() * groesse.width(), z.y() * groesse.height(), z.width() * groesse.width(),
                              z.height() * groesse.height())
                           .toRect()
                           .intersected(ganz);
    return teil.width() >= 1 && teil.height() >= 1 ? teil : ganz;
}

QSize fertigeGroesse(QSize basis, const FotoGeometrie& g)
{
    const QSize gedreht = (((g.vierteldrehungen % 4) + 4) % 4) % 2 ? basis.transposed() : basis;
    return zuschnittAufBild(g, gedreht).size();
}

QImage fotoRendern(const QImage& basis, const FotoBearbeitung& b, bool ohneZuschnitt)
{
    const QImage grund = fotoGrundRendern(basis, b, ohneZuschnitt);
    // Without the crop the items still sit on the part the crop keeps.
    const QRectF rahmen = ohneZuschnitt ? QRectF(zuschnittAufBild(b.geometrie, grund.size())) : QRectF();
    return elementeAnwenden(grund, b.elemente, rahmen);
}

QByteArray fotoAlsJpeg(const QImage& basis, const FotoBearbeitung& b)
{
    QImage bild = fotoRendern(basis, b);
    if (bild.isNull())
        return {};
    if (bild.width() > kGroessteSeite || bild.height() > kGroessteSeite)
        bild = bild.scaled(kGroessteSeite, kGroessteSeite, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage weiss(bild.size(), QImage::Format_RGB32);
    weiss.fill(Qt::white);
    {
        QPainter p(&weiss);
        p.drawImage(0, 0, bild);
    }
    QByteArray aus;
    QBuffer puffer(&aus);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "jpeg");
    schreiber.setQuality(100);
    if (!schreiber.write(weiss))
        return {};
    return aus;
}

QCoro::Task<QByteArray> fotoAlsJpegImHintergrund(QByteArray bytes, FotoBearbeitung b)
{
    auto arbeit = imHintergrund<QByteArray>([bytes = std::move(bytes), b = std::move(b)] {
        const QImage basis = fotoDekodieren(bytes);
        return basis.isNull() ? QByteArray() : fotoAlsJpeg(basis, b);
    });
    co_return co_await arbeit;
}

QCoro::Task<QByteArray> fotoAlsJpegImHintergrund(QImage basis, FotoBearbeitung b)
{
    auto arbeit =
        imHintergrund<QByteArray>([basis = std::move(basis), b = std::move(b)] { return fotoAlsJpeg(basis, b); });
    co_return co_await arbeit;
}

} // namespace norvana
