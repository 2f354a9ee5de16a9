#include "utils/Zahlcode.h"

#include <QLibrary>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include <qrencode.h>

namespace norvana {

namespace zahlcode_teile {

QString _kurz(const QString& text, int max)
{
    static const QRegularExpression umbrueche(QStringLiteral("[\\r\\n]+"));
    QString t = QString(text).replace(umbrueche, QStringLiteral(" ")).trimmed();
    if (t.size() > max) {
        t.truncate(max);
        // Half a surrogate pair is no character: it would spoil the UTF-8.
        if (!t.isEmpty() && t.back().isHighSurrogate())
            t.chop(1);
        t = t.trimmed();
    }
    return t;
}

int _bytes(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            n += 4;
            ++i;
        } else if (c <= 0x7f) {
            n += 1;
        } else if (c <= 0x7ff) {
            n += 2;
        } else {
            n += 3;
        }
    }
    return n;
}

} // namespace zahlcode_teile

std::optional<QString> zahlcodeInhalt(const QString& bic, const QString& name, const QString& iban, const QString& text,
                                      double betrag)
{
    using namespace zahlcode_teile;
    QString konto;
    for (const QChar c : iban)
        if (!c.isSpace())
            konto += c;
    konto = konto.toUpper();
    static const QRegularExpression ibanForm(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{10,30}$"));
    if (!ibanForm.match(konto).hasMatch())
        return std::nullopt;
    const QString empfaenger = _kurz(name, 70);
    if (empfaenger.isEmpty())
        return std::nullopt;
    if (betrag > 999999999.99)
        return std::nullopt;
    const QString summe = betrag > 0.004 ? QStringLiteral("EUR") + QString::number(betrag, 'f', 2) : QString();
    QStringList zeilen{QStringLiteral("BCD"),
                       QStringLiteral("002"),
                       QStringLiteral("1"),
                       QStringLiteral("SCT"),
                       _kurz(bic, 11),
                       empfaenger,
                       konto,
                       summe,
                       QString(),
                       QString(),
                       _kurz(text, 140),
                       QString()};
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    const QString inhalt = zeilen.join(QLatin1Char('\n'));
    if (_bytes(inhalt) > 331)
        return std::nullopt;
    return inhalt;
}

QString zahlcodeDateiname(const QString& text)
{
    static const QRegularExpression nummer(QStringLiteral("\\b[A-Z][0-9]{4,}\\b"));
    const QRegularExpressionMatch m = nummer.match(text.toUpper());
    if (m.hasMatch())
        return QStringLiteral("Mitgliedsbeitrag-") + m.captured(0) + QStringLiteral(".png");
    return QStringLiteral("Mitgliedsbeitrag.png");
}

namespace {

// libqrencode is opened for the first code, not with the program at every start.
struct QrBibliothek
{
    decltype(&::QRcode_encodeData) kodieren = nullptr;
    decltype(&::QRcode_free) freigeben = nullptr;
};

const QrBibliothek& qrBibliothek()
{
    static const QrBibliothek b = [] {
        QrBibliothek f;
        QLibrary bibliothek(QStringLiteral("qrencode"), 4);
        if (!bibliothek.load())
            return f;
        f.kodieren = reinterpret_cast<decltype(f.kodieren)>(bibliothek.resolve("QRcode_encodeData"));
        f.freigeben = reinterpret_cast<decltype(f.freigeben)>(bibliothek.resolve("QRcode_free"));
        return f;
    }();
    return b;
}

} // namespace

std::optional<QrMatrix> qrMatrix(const QByteArray& daten, QrKorrektur korrektur)
{
    const QrBibliothek& qr = qrBibliothek();
    if (!qr.kodieren || !qr.freigeben)
        return std::nullopt;
    QRcode* code = qr.kodieren(int(daten.size()), reinterpret_cast<const unsigned char*>(daten.constData()), 0,
                               korrektur == QrKorrektur::niedrig ? QR_ECLEVEL_L : QR_ECLEVEL_M);
    if (!code)
        return std::nullopt;
    QrMatrix m;
    m.breite = code->width;
    m.module.resize(qsizetype(code->width) * code->width);
    for (int i = 0; i < code->width * code->width; ++i)
        m.module[i] = (code->data[i] & 1) != 0;
    qr.freigeben(code);
    return m;
}

} // namespace norvana
