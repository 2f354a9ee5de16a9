#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace norvana {

// The payload of an EPC QR code (version 002, UTF-8, SCT) for a SEPA credit
// transfer; none when no valid code can be built.
std::optional<QString> zahlcodeInhalt(const QString& bic, const QString& name, const QString& iban, const QString& text,
                                      double betrag);
// "Mitgliedsbeitrag-M12345.png" when the text holds a member number.
QString zahlcodeDateiname(const QString& text);

// The modules of a QR code, row by row, true for dark.
struct QrMatrix
{
    int breite = 0;
    QVector<bool> module;
    bool dunkel(int x, int y) const { return module.at(y * breite + x); }
};

enum class QrKorrektur { niedrig, mittel };

// 8-bit mode, error-correction level M unless told; none when the data does not fit.
std::optional<QrMatrix> qrMatrix(const QByteArray& daten, QrKorrektur korrektur = QrKorrektur::mittel);

namespace zahlcode_teile {
// One line, trimmed, at most max UTF-16 code units, never ending in half a pair.
QString _kurz(const QString& text, int max);
// UTF-8 length; a lone surrogate counts three bytes.
int _bytes(const QString& text);
} // namespace zahlcode_teile

} // namespace norvana
