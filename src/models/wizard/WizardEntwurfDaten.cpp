#include "models/wizard/WizardEntwurfDaten.h"

#include "models/wizard/WizardSchrittDaten.h"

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
    : vorname(entwurfText(m, wizardFeld::vorname)), vorname2(entwurfText(m, wizardFeld::vorname2)),
      vorname3(entwurfText(m, wizardFeld::vorname3)), nachname(entwurfText(m, wizardFeld::nachname)),
      geburtsname(entwurfText(m, wizardFeld::geburtsname)), geburtsdatum(entwurfText(m, wizardFeld::geburtsdatum)),
      geburtsort(entwurfText(m, wizardFeld::geburtsort)), elternVorname(entwurfText(m, wizardFeld::elternVorname)),
      elternNachname(entwurfText(m, wizardFeld::elternNachname)),
      elternTelefon(entwurfText(m, wizardFeld::elternTelefon)),
      elternBeziehung(entwurfText(m, wizardFeld::elternBeziehung)), geschlecht(entwurfText(m, wizardFeld::geschlecht)),
      familienstand(entwurfText(m, wizardFeld::familienstand)),
      staatsangehoerigkeit(entwurfText(m, wizardFeld::staatsangehoerigkeit)),
      aufenthaltsstatus(entwurfText(m, wizardFeld::aufenthaltsstatus)),
      muttersprache(entwurfText(m, wizardFeld::muttersprache)), strasse(entwurfText(m, wizardFeld::strasse)),
      hausnummer(entwurfText(m, wizardFeld::hausnummer)), plz(entwurfText(m, wizardFeld::plz)),
      ort(entwurfText(m, wizardFeld::ort)), telefonMobil(entwurfText(m, wizardFeld::telefonMobil)),
      telefonFix(entwurfText(m, wizardFeld::telefonFix)), email(entwurfText(m, wizardFeld::email)),
      mitgliedsart(entwurfText(m, wizardFeld::mitgliedsart)),
      finanzielleSituation(entwurfTextOderNichts(m, wizardFeld::finanzielleSituation)),
      zahlungsmethode(entwurfText(m, wizardFeld::zahlungsmethode)),
      zahlungstag(tagAus(m.value(QLatin1String(wizardFeld::zahlungstag)))),
      beginnOption(entwurfTextOderNichts(m, wizardFeld::beginnOption)),
      beginnDatum(entwurfText(m, wizardFeld::beginnDatum)),
      satzungGelesen(akzeptiert(m.value(QLatin1String(wizardFeld::satzungGelesen)))),
      datenschutzGelesen(akzeptiert(m.value(QLatin1String(wizardFeld::datenschutzGelesen)))),
      widerrufsbelehrungGelesen(akzeptiert(m.value(QLatin1String(wizardFeld::widerrufsbelehrungGelesen))))
{
    const QVariant l = m.value(QLatin1String(wizardFeld::land));
    if (!l.isNull())
        land = entwurfText(m, wizardFeld::land);
}

bool WizardEntwurfDaten::gelesen(const QString& dataKey) const
{
    if (dataKey == QLatin1String(wizardFeld::satzungGelesen))
        return satzungGelesen;
    if (dataKey == QLatin1String(wizardFeld::datenschutzGelesen))
        return datenschutzGelesen;
    if (dataKey == QLatin1String(wizardFeld::widerrufsbelehrungGelesen))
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
