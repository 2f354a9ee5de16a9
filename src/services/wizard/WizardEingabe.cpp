#include "services/wizard/WizardEingabe.h"

#include "l10n/AppLocalizations.h"

#include <QRegularExpression>

namespace norvana {

namespace {

std::optional<WizardFeldFehler> _pruefen(const QString& text, bool pflicht, const QRegularExpression& muster)
{
    // Composed first: "é" typed as e and a combining accent counts once.
    const QString t = text.trimmed().normalized(QString::NormalizationForm_C);
    if (t.isEmpty())
        return pflicht ? std::optional(WizardFeldFehler::erforderlich) : std::nullopt;
    if (t.size() < 2)
        return WizardFeldFehler::zuKurz;
    if (!muster.match(t).hasMatch())
        return WizardFeldFehler::nurBuchstaben;
    return std::nullopt;
}

} // namespace

std::optional<WizardFeldFehler> wizardNamePruefen(const QString& text, bool pflicht)
{
    // A zero-width non-joiner or joiner only between two letters: how Persian and Sinhala
    // names are spelt ("علی‌رضا", "ශ්‍රී").
    static const QRegularExpression muster(
        QStringLiteral("^(?:\\p{L}\\p{M}*(?:[\\x{200C}\\x{200D}](?=\\p{L}))?|[\\s\\-'.])+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return _pruefen(text, pflicht, muster);
}

std::optional<WizardFeldFehler> wizardOrtPruefen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^(?:\\p{L}\\p{M}*|[\\s\\-'.,/])+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return _pruefen(text, true, muster);
}

std::optional<WizardFeldFehler> wizardHerkunftPruefen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^(?:\\p{L}\\p{M}*|[\\s\\-'.,/()])+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return _pruefen(text, true, muster);
}

std::optional<WizardFeldFehler> wizardStrassePruefen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^(?:\\p{L}\\p{M}*|[0-9\\s\\-'./])+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const std::optional<WizardFeldFehler> f = _pruefen(text, true, muster);
    return f == WizardFeldFehler::nurBuchstaben ? std::optional(WizardFeldFehler::strasse) : f;
}

namespace {

// Required and the whole text matching; no length rule.
std::optional<WizardFeldFehler> _muster(const QString& text, const QRegularExpression& muster, WizardFeldFehler sonst)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return WizardFeldFehler::erforderlich;
    return muster.match(t).hasMatch() ? std::nullopt : std::optional(sonst);
}

} // namespace

std::optional<WizardFeldFehler> wizardHausnummerPruefen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^[0-9]+[a-zA-Z]?(?:[/-][0-9]+[a-zA-Z]?)?$"));
    return _muster(text, muster, WizardFeldFehler::hausnummer);
}

std::optional<WizardFeldFehler> wizardPlzPruefen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^[0-9]{4,10}$"));
    return _muster(text, muster, WizardFeldFehler::plz);
}

std::optional<WizardFeldFehler> wizardWohnortPruefen(const QString& text)
{
    return wizardHerkunftPruefen(text);
}

std::optional<WizardFeldFehler> wizardElternTelefonPruefen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^[+0-9\\s\\-/()]{5,20}$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return WizardFeldFehler::erforderlich;
    if (!muster.match(t).hasMatch())
        return WizardFeldFehler::telefon;
    return std::nullopt;
}

QString wizardNameText(const QString& text)
{
    return text.trimmed().normalized(QString::NormalizationForm_C);
}

QString wizardTelefonFiltern(const QString& text)
{
    static const QRegularExpression fremd(QStringLiteral("[^+0-9\\s\\-/()]"));
    QString t = text;
    t.remove(fremd);
    return t;
}

QString wizardFeldMeldung(WizardFeldFehler fehler, const AppLocalizations& l10n)
{
    switch (fehler) {
    case WizardFeldFehler::erforderlich:
        return l10n.wizardErrRequired();
    case WizardFeldFehler::zuKurz:
        return l10n.wizardErrTooShort(2);
    case WizardFeldFehler::nurBuchstaben:
        return l10n.wizardErrOnlyLetters();
    case WizardFeldFehler::telefon:
        return l10n.wizardErrInvalidPhone();
    case WizardFeldFehler::strasse:
        return l10n.wizardErrInvalidStreet();
    case WizardFeldFehler::hausnummer:
        return l10n.wizardErrInvalidHausnummer();
    case WizardFeldFehler::plz:
        return l10n.wizardErrInvalidPlz();
    }
    return {};
}

} // namespace norvana
