#include "models/wizard/WizardEntwurfDaten.h"

#include <cmath>

namespace norvana {

namespace {

QString entwurfText(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

std::optional<QString> entwurfTextOderNichts(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? std::optional(v.toString()) : std::nullopt;
}

} // namespace

WizardEntwurfDaten::WizardEntwurfDaten(const QVariantMap& m)
    : vorname(entwurfText(m, "vorname")), vorname2(entwurfText(m, "vorname2")), vorname3(entwurfText(m, "vorname3")),
      nachname(entwurfText(m, "nachname")), geburtsname(entwurfText(m, "geburtsname")),
      geburtsdatum(entwurfText(m, "geburtsdatum")), geburtsort(entwurfText(m, "geburtsort")),
      elternVorname(entwurfText(m, "parent_hint_vorname")), elternNachname(entwurfText(m, "parent_hint_nachname")),
      elternTelefon(entwurfText(m, "parent_hint_telefon")), elternBeziehung(entwurfText(m, "parent_hint_relation")),
      geschlecht(entwurfText(m, "geschlecht")), familienstand(entwurfText(m, "familienstand")),
      staatsangehoerigkeit(entwurfText(m, "staatsangehoerigkeit")),
      aufenthaltsstatus(entwurfText(m, "aufenthaltsstatus")), muttersprache(entwurfText(m, "muttersprache")),
      strasse(entwurfText(m, "strasse")), hausnummer(entwurfText(m, "hausnummer")), plz(entwurfText(m, "plz")),
      ort(entwurfText(m, "ort")), telefonMobil(entwurfText(m, "telefon_mobil")),
      telefonFix(entwurfText(m, "telefon_fix")), email(entwurfText(m, "email")),
      mitgliedsart(entwurfText(m, "mitgliedsart")),
      finanzielleSituation(entwurfTextOderNichts(m, "finanzielle_situation")),
      zahlungsmethode(entwurfText(m, "zahlungsmethode")), zahlungstag(tagAus(m.value(QStringLiteral("zahlungstag")))),
      beginnOption(entwurfTextOderNichts(m, "mitgliedschaftsbeginn_option")),
      beginnDatum(entwurfText(m, "mitgliedschaftsbeginn_datum")),
      satzungGelesen(akzeptiert(m.value(QStringLiteral("satzung_read")))),
      datenschutzGelesen(akzeptiert(m.value(QStringLiteral("datenschutz_read")))),
      widerrufsbelehrungGelesen(akzeptiert(m.value(QStringLiteral("widerrufsbelehrung_read"))))
{
    const QVariant l = m.value(QStringLiteral("land"));
    if (!l.isNull())
        land = entwurfText(m, "land");
}

bool WizardEntwurfDaten::gelesen(const QString& dataKey) const
{
    if (dataKey == QLatin1String("satzung_read"))
        return satzungGelesen;
    if (dataKey == QLatin1String("datenschutz_read"))
        return datenschutzGelesen;
    if (dataKey == QLatin1String("widerrufsbelehrung_read"))
        return widerrufsbelehrungGelesen;
    return false;
}

bool WizardEntwurfDaten::akzeptiert(const QVariant& wert)
{
    switch (wert.typeId()) {
    case QMetaType::Bool:
        return wert.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return wert.toLongLong() == 1;
    case QMetaType::Double:
        return wert.toDouble() == 1.0;
    case QMetaType::QString:
        return wert.toString() == QLatin1String("1");
    default:
        return false;
    }
}

std::optional<int> WizardEntwurfDaten::tagAus(const QVariant& wert)
{
    std::optional<qint64> zahl;
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        zahl = wert.toLongLong();
        break;
    case QMetaType::Double: {
        const double d = wert.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e9)
            zahl = qint64(d);
        break;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 z = wert.toString().toLongLong(&ok);
        if (ok)
            zahl = z;
        break;
    }
    default:
        break;
    }
    if (!zahl || *zahl < 1 || *zahl > 28)
        return std::nullopt;
    return int(*zahl);
}

} // namespace norvana
