#pragma once

#include <QString>
#include <QStringList>

namespace norvana {

// Everything one business card shows; built afresh whenever needed.
struct VisitenkarteDaten
{
    QString verein;
    QString motto;
    QString vornamen;
    QString nachname;
    QString amt;
    bool rollstuhl = false;
    bool gehoerlos = false;
    QStringList sprachen;
    QString email;
    QString telefon;
    QString web;
    QString mitgliedernummer;
    QString anschrift;
    QString vereinsregister;

    // The vCard 3.0 text of the QR code: CRLF between lines, nothing after the last.
    QString vcard() const;

    // The association's part from the build settings, the rest left empty.
    static VisitenkarteDaten mitVereinsangaben();
};

// vCard escaping: backslash, ";" and "," escaped, line feeds become blanks.
QString vkEscape(const QString& text);
// Digits and "+" only; a leading 00 becomes +, a leading 0 becomes +49.
QString vkTelefon(const QString& nummer);

} // namespace norvana
