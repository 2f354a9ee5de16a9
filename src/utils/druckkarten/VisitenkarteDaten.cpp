#include "utils/druckkarten/VisitenkarteDaten.h"

#include <norvana/KartenEinstellungen.h>

namespace norvana {

QString vkEscape(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    s.replace(QLatin1Char(','), QStringLiteral("\\,"));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString vkTelefon(const QString& nummer)
{
    QString n;
    for (const QChar c : nummer)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+'))
            n += c;
    if (n.startsWith(QLatin1String("00")))
        return QLatin1Char('+') + n.mid(2);
    if (n.startsWith(QLatin1Char('0')))
        return QStringLiteral("+49") + n.mid(1);
    return n;
}

QString VisitenkarteDaten::vcard() const
{
    QStringList z{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0"),
                  QStringLiteral("N:") + vkEscape(nachname) + QLatin1Char(';') + vkEscape(vornamen)
                      + QStringLiteral(";;;"),
                  QStringLiteral("FN:") + vkEscape((vornamen + QLatin1Char(' ') + nachname).trimmed()),
                  QStringLiteral("ORG:") + vkEscape(verein)};
    if (!amt.isEmpty())
        z << QStringLiteral("TITLE:") + vkEscape(amt);
    z << QStringLiteral("TEL;TYPE=WORK,VOICE:") + vkTelefon(telefon)
      << QStringLiteral("EMAIL;TYPE=INTERNET:") + vkEscape(email) << QStringLiteral("URL:https://") + web
      << QStringLiteral("END:VCARD");
    return z.join(QStringLiteral("\r\n"));
}

VisitenkarteDaten VisitenkarteDaten::mitVereinsangaben()
{
    VisitenkarteDaten d;
    d.verein = QString::fromUtf8(build::kartenVerein);
    d.motto = QString::fromUtf8(build::kartenMotto);
    d.email = QString::fromUtf8(build::kartenEmail);
    d.telefon = QString::fromUtf8(build::kartenTelefon);
    d.web = QString::fromUtf8(build::kartenWeb);
    d.anschrift = QString::fromUtf8(build::kartenAnschrift);
    d.vereinsregister = QString::fromUtf8(build::kartenRegister);
    return d;
}

} // namespace norvana
