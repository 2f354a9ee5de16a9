#pragma once

#include <QRegularExpression>
#include <QString>
#include <QValidator>

namespace norvana {

// Characters of a person's name: letters and combining marks of every
// script, the apostrophes ' and ’, the period of a title or an initial
// ("Dr. Anna", "J. Weber"), the hyphen and white space; the zero-width
// non-joiner and joiner (U+200C, U+200D) between two letters ("علی‌رضا").
const QRegularExpression& namensMuster();
// The text without any other character (a joiner is kept anywhere while
// typing: the letter after it may still come).
QString nurNamensZeichen(const QString& text);
// A word's initial: its first letter (or digit) with at most the first two
// marks that follow it; empty when the word has none.
QString initiale(const QString& wort);

// Drops what a field does not take while typing and pasting, instead of
// refusing the whole input: name characters, or up to laenge digits.
class ZeichenFilter : public QValidator
{
    Q_OBJECT
public:
    enum class Art { name, ziffern };
    explicit ZeichenFilter(Art art, int laenge = -1, QObject* parent = nullptr);

    State validate(QString& text, int& pos) const override;
    QString gefiltert(const QString& text) const;

private:
    Art m_art;
    int m_laenge;
};

} // namespace norvana
