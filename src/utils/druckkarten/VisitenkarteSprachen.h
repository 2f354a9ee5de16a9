#pragma once

#include "utils/druckkarten/NamensschildFunktion.h"

#include <QString>
#include <QStringList>

namespace norvana {

// The constant texts of one card language.
struct VisitenkarteTexte
{
    QString sprachname;
    QString ueberschrift;
    QStringList leistungen; // 22 words, the same order of meaning in every language
    QString vorstand;
    QString keineBeratung;
    QString gemeinnuetzig;
    QString mitgliedTitel;
    double schriftgroesse = 7.0;
};

// The 27 card languages in the table's order (Arabic has no card texts).
QStringList visitenkarteSprachen();
// Trimmed and lower-cased first; an unknown code gives the German texts.
VisitenkarteTexte visitenkarteTexte(const QString& code);
// The sentence that rules out legal, tax and medical advice, citing the statutes' section
// and clause (the build settings' in visitenkarteTexte).
QString vkKeineBeratung(const QString& code, const QString& paragraf, const QString& absatz);
// The language's own name for the picker; the code as given, in capitals when unknown.
QString vkEigenname(const QString& code);
// The member title in that language; never empty.
QString vkMitgliedIn(const QString& code);

} // namespace norvana
