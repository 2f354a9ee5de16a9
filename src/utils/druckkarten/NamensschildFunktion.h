#pragma once

#include "utils/Json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// Everything one name badge shows.
struct NamensschildDaten
{
    QString verein;
    QString motto;
    QString vornamen;
    QString nachname;
    QString amt;
    QStringList sprachen;
    std::optional<QString> zweitSprache;
    std::optional<QString> zweitAmt;

    bool zweisprachig() const { return zweitSprache.has_value() && zweitAmt.has_value() && !zweitAmt->isEmpty(); }
};

// The 28 language codes of badge and interface, in alphabetical order.
const QStringList& nsSprachcodes();

// The profile's language list as supported codes, without duplicates, in
// its order; a value that is no list gives none.
QStringList namensschildSprachen(const Json& wert);
QStringList namensschildSprachen(const QStringList& eintraege);
// The mother tongue's code: a code as it stands, or a German language name.
std::optional<QString> nsMutterspracheCode(const Json& wert);
std::optional<QString> nsMutterspracheCode(const QString& wert);
// The member title in that language; none for German and unknown codes.
std::optional<QString> nsAmtInSprache(const std::optional<QString>& code);
bool nsRtl(const std::optional<QString>& code);

// Given names merged: a second name already among the first's words is left out.
QString nsVornamen(const QString& vorname, const QString& vorname2);

// What a badge takes from the member's profile, in the profile's text forms.
struct NamensschildAngaben
{
    QString vorname;
    QString vorname2;
    QString nachname;
    QStringList sprachen;
    QString muttersprache;
};

// The badge of a profile (an empty one when the profile did not arrive).
NamensschildDaten namensschildDatenAus(const NamensschildAngaben& profil);

} // namespace norvana
