#include "services/account/MitgliedFelder.h"

#include "l10n/AppLocalizations.h"
#include "utils/Uhr.h"

#include <QDate>
#include <norvana/BuildSettings.h>
#include <QRegularExpression>

namespace norvana {

namespace mitgliedFelder {

const AufenthaltEintrag aufenthaltTabelle[15] = {
    {"deutsch", "deutsche Staatsangehörigkeit"},
    {"doppelt_de", "Doppelte Staatsbürgerschaft (DE + andere)"},
    {"eu_eea_freizuegigkeit", "EU-/EWR-Bürger — Freizügigkeitsrecht (§ 2 FreizügG/EU)"},
    {"aufenthaltserlaubnis", "Aufenthaltserlaubnis (§ 7 AufenthG)"},
    {"niederlassungserlaubnis", "Niederlassungserlaubnis (§ 9 AufenthG)"},
    {"daueraufenthalt_eu", "Erlaubnis zum Daueraufenthalt-EU (§ 9a AufenthG)"},
    {"blaue_karte_eu", "Blaue Karte EU (§ 18b AufenthG)"},
    {"asylberechtigt", "Asylberechtigt (Art. 16a GG)"},
    {"fluechtling_gfk", "Anerkannte/r Flüchtling (GFK, § 25 Abs. 2 Alt. 1 AufenthG)"},
    {"subsidiaerer_schutz", "Subsidiärer Schutz (§ 25 Abs. 2 Alt. 2 AufenthG)"},
    {"aufenthaltsgestattung", "Aufenthaltsgestattung (§ 55 AsylG)"},
    {"duldung", "Duldung (§ 60a AufenthG)"},
    {"humanitaer", "Aufenthaltserlaubnis aus humanitären Gründen (§ 25 AufenthG)"},
    {"ukraine_24", "Aufenthaltserlaubnis § 24 AufenthG (Ukraine-Vertriebene)"},
    {"sonstige", "Sonstiges"},
};

const AufenthaltEintrag aelteLabels[7] = {
    {"deutsch", "deutsche staatsangehörigkeit"},
    {"aufenthaltserlaubnis", "aufenthaltserlaubnis (befristet, § 7 aufenthg)"},
    {"niederlassungserlaubnis", "niederlassungserlaubnis (unbefristet, § 9 aufenthg)"},
    {"fluechtling_gfk", "anerkannter flüchtling (gfk, § 25 abs. 2 aufenthg)"},
    {"fluechtling_gfk", "anerkannte/r flüchtling (§ 25 abs. 1 aufenthg)"},
    {"aufenthaltsgestattung", "aufenthaltsgestattung — asylverfahren läuft (§ 55 asylg)"},
    {"humanitaer", "aufenthaltserlaubnis aus humanitären gründen (§ 25 abs. 3-5 aufenthg)"},
};

const QStringList drittstaatSchluessel{
    QStringLiteral("aufenthaltserlaubnis"),
    QStringLiteral("niederlassungserlaubnis"),
    QStringLiteral("daueraufenthalt_eu"),
    QStringLiteral("blaue_karte_eu"),
    QStringLiteral("asylberechtigt"),
    QStringLiteral("fluechtling_gfk"),
    QStringLiteral("subsidiaerer_schutz"),
    QStringLiteral("aufenthaltsgestattung"),
    QStringLiteral("duldung"),
    QStringLiteral("humanitaer"),
    QStringLiteral("ukraine_24"),
    QStringLiteral("sonstige"),
};

const QStringList ermaessigungsSchluessel{
    QStringLiteral("buergergeld"), QStringLiteral("sozialamt"), QStringLiteral("alg1"),
    QStringLiteral("krankengeld"), QStringLiteral("rente"),     QStringLiteral("behinderung"),
};

} // namespace mitgliedFelder

namespace {

using namespace mitgliedFelder;

// Compiled once for the life of the process.
const QRegularExpression& mfUnsichtbar()
{
    static const QRegularExpression r(QStringLiteral("\\p{C}"));
    return r;
}
const QRegularExpression& mfKlammerNull()
{
    // Unicode mode: no-break and thin spaces count as white space.
    static const QRegularExpression r(QStringLiteral("(\\+\\s*\\d{1,3})\\s*\\(\\s*0\\s*\\)"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    return r;
}
const QRegularExpression& mfKeineZiffer()
{
    static const QRegularExpression r(QStringLiteral("\\D"));
    return r;
}

// PCRE2 refuses text with a lone surrogate, so those go before the pattern runs.
QString mfOhneEinzelneSurrogate(const QString& text)
{
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            aus += c;
            aus += text.at(++i);
        } else if (!c.isSurrogate()) {
            aus += c;
        }
    }
    return aus;
}

// Decimal digits of any script (Arabic-Indic, full-width, ...) as ASCII digits,
// so that none is dropped as a non-digit.
QString mfAsciiZiffern(const QString& text)
{
    QString aus;
    aus.reserve(text.size());
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (c > 0x7F && QChar::category(c) == QChar::Number_DecimalDigit && QChar::digitValue(c) >= 0)
            aus += QChar(u'0' + QChar::digitValue(c));
        else
            aus += QString::fromUcs4(&c, 1);
    }
    return aus;
}

TelefonPruefung mfFehlerMit(TelefonFehler f, const QString& ziffern, std::optional<QString> vorschlag = std::nullopt)
{
    TelefonPruefung p;
    p.fehler = f;
    p.ziffern = ziffern;
    p.vorschlag = std::move(vorschlag);
    return p;
}

} // namespace

const TelefonPruefung TelefonPruefung::leerErgebnis{std::nullopt, TelefonFehler::leer, std::nullopt, QString()};
const TelefonPruefung TelefonPruefung::keineNummerErgebnis{std::nullopt, TelefonFehler::keineNummer, std::nullopt,
                                                           QString()};

QString zahlungsmethodeAnzeige(const QString& schluessel, const AppLocalizations& l10n)
{
    const QString k = schluessel.trimmed();
    if (k == QLatin1String("ueberweisung"))
        return l10n.payMethod_ueberweisung();
    if (k == QLatin1String("dauerauftrag"))
        return l10n.payMethod_dauerauftrag();
    if (k == QLatin1String("sepa_lastschrift"))
        return l10n.payMethodSepa();
    return k;
}

QString finanzielleSituationAnzeige(const QString& schluessel, const AppLocalizations& l10n)
{
    const QString k = schluessel.trimmed();
    if (k == QLatin1String("buergergeld"))
        return l10n.wizardStufe3OptionBuergergeld();
    if (k == QLatin1String("sozialamt"))
        return l10n.wizardStufe3OptionSozialamt();
    if (k == QLatin1String("alg1"))
        return l10n.wizardStufe3OptionAlg1();
    if (k == QLatin1String("krankengeld"))
        return l10n.wizardStufe3OptionKrankengeld();
    if (k == QLatin1String("rente"))
        return l10n.wizardStufe3OptionRente();
    if (k == QLatin1String("behinderung"))
        return l10n.wizardStufe3OptionBehinderung();
    if (k == QLatin1String("nein"))
        return l10n.wizardStufe3OptionNein();
    if (k == QLatin1String("minderjaehrig"))
        return l10n.finanzMinderjaehrig();
    return k;
}

QString mitgliedsartAnzeige(const std::optional<QString>& schluessel, const AppLocalizations& l10n)
{
    const QString k = schluessel.value_or(QString()).trimmed();
    if (k == QLatin1String("ordentlich") || k == QLatin1String("ordentliches_mitglied"))
        return l10n.memberType_ordentlich();
    if (k == QLatin1String("foerdermitglied"))
        return l10n.memberType_foerder();
    if (k == QLatin1String("ehrenmitglied"))
        return l10n.memberType_ehren();
    return k;
}

std::optional<QString> aufenthaltSchluessel(const std::optional<QString>& wert)
{
    const QString t = wert.value_or(QString()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const AufenthaltEintrag& e : aufenthaltTabelle)
        if (t == QLatin1String(e.schluessel))
            return t;
    const QString klein = t.toLower();
    for (const AufenthaltEintrag& e : aufenthaltTabelle)
        if (klein == QString::fromUtf8(e.label).toLower())
            return QString::fromLatin1(e.schluessel);
    for (const AufenthaltEintrag& e : aelteLabels)
        if (klein == QString::fromUtf8(e.label))
            return QString::fromLatin1(e.schluessel);
    return std::nullopt;
}

QString aufenthaltAnzeige(const QString& wert, const AppLocalizations& l10n)
{
    const std::optional<QString> k = aufenthaltSchluessel(wert);
    if (!k)
        return wert.trimmed();
    const QString& s = *k;
    if (s == QLatin1String("deutsch"))
        return l10n.wizardStufe1dAufenthaltGerman();
    if (s == QLatin1String("doppelt_de"))
        return l10n.wizardStufe1dAufenthaltDoppelt();
    if (s == QLatin1String("eu_eea_freizuegigkeit"))
        return l10n.wizardStufe1dAufenthaltEuEea();
    if (s == QLatin1String("aufenthaltserlaubnis"))
        return QStringLiteral("Aufenthaltserlaubnis (") + l10n.wizardStufe1dAufenthaltTempHint() + QLatin1Char(')');
    if (s == QLatin1String("niederlassungserlaubnis"))
        return QStringLiteral("Niederlassungserlaubnis (") + l10n.wizardStufe1dAufenthaltPermHint() + QLatin1Char(')');
    if (s == QLatin1String("daueraufenthalt_eu"))
        return QStringLiteral("Daueraufenthalt-EU");
    if (s == QLatin1String("blaue_karte_eu"))
        return QStringLiteral("Blaue Karte EU");
    if (s == QLatin1String("asylberechtigt"))
        return QStringLiteral("Asylberechtigt (Art. 16a GG)");
    if (s == QLatin1String("fluechtling_gfk"))
        return QStringLiteral("Anerkannter Flüchtling (GFK § 25 Abs. 2)");
    if (s == QLatin1String("subsidiaerer_schutz"))
        return QStringLiteral("Subsidiärer Schutz (§ 25 Abs. 2 Satz 1 Alt. 2)");
    if (s == QLatin1String("aufenthaltsgestattung"))
        return QStringLiteral("Aufenthaltsgestattung (") + l10n.wizardStufe1dAufenthaltAsylumProcessHint()
               + QLatin1Char(')');
    if (s == QLatin1String("duldung"))
        return QStringLiteral("Duldung (§ 60a)");
    if (s == QLatin1String("humanitaer"))
        return QStringLiteral("Humanitärer Aufenthalt (§ 25)");
    if (s == QLatin1String("ukraine_24"))
        return QStringLiteral("Aufenthaltserlaubnis § 24 (") + l10n.wizardStufe1dAufenthaltUkraineHint()
               + QLatin1Char(')');
    return l10n.wizardStufe1dAufenthaltOther();
}

QStringList aufenthaltDrittstaatFuer(const QString& staatsangehoerigkeit)
{
    if (!staatsangehoerigkeit.trimmed().toLower().startsWith(QLatin1String("ukrain")))
        return drittstaatSchluessel;
    QStringList liste{QStringLiteral("ukraine_24")};
    for (const QString& k : drittstaatSchluessel)
        if (k != QLatin1String("ukraine_24"))
            liste << k;
    return liste;
}

QString familienstandAnzeige(const QString& schluessel, const AppLocalizations& l10n)
{
    const QString k = schluessel.trimmed();
    if (k == QLatin1String("ledig"))
        return l10n.wizardStufe1cFamilienstandLedig();
    if (k == QLatin1String("verheiratet"))
        return l10n.wizardStufe1cFamilienstandVerheiratet();
    if (k == QLatin1String("eingetragene_lebenspartnerschaft"))
        return l10n.wizardStufe1cFamilienstandLebenspartnerschaft();
    if (k == QLatin1String("getrennt_lebend"))
        return l10n.wizardStufe1cFamilienstandGetrenntLebend();
    if (k == QLatin1String("geschieden"))
        return l10n.wizardStufe1cFamilienstandGeschieden();
    if (k == QLatin1String("verwitwet"))
        return l10n.wizardStufe1cFamilienstandVerwitwet();
    if (k == QLatin1String("eheaehnliche_gemeinschaft"))
        return l10n.wizardStufe1cFamilienstandEheaehnlich();
    return k;
}

std::optional<QString> geschlechtCode(const std::optional<QString>& wert)
{
    const QString k = wert.value_or(QString()).trimmed().toLower();
    if (k == QLatin1String("m") || k == QLatin1String("maennlich") || k == QStringLiteral("männlich"))
        return QStringLiteral("M");
    if (k == QLatin1String("w") || k == QLatin1String("weiblich") || k == QLatin1String("f"))
        return QStringLiteral("W");
    if (k == QLatin1String("d") || k == QLatin1String("divers"))
        return QStringLiteral("D");
    if (k == QLatin1String("x") || k == QLatin1String("keine_angabe") || k == QLatin1String("ohne_angabe"))
        return QStringLiteral("X");
    return std::nullopt;
}

QString geschlechtAnzeige(const QString& wert, const AppLocalizations& l10n)
{
    const std::optional<QString> c = geschlechtCode(wert);
    if (!c)
        return wert.trimmed();
    if (*c == QLatin1String("M"))
        return l10n.wizardStufe1cGeschlechtMaennlich();
    if (*c == QLatin1String("W"))
        return l10n.wizardStufe1cGeschlechtWeiblich();
    if (*c == QLatin1String("D"))
        return l10n.wizardStufe1cGeschlechtDivers();
    return l10n.wizardStufe1cGeschlechtKeineAngabe();
}

std::optional<QString> nachweisFuer(const std::optional<QString>& finanz, const AppLocalizations& l10n)
{
    if (!finanz)
        return std::nullopt;
    const QString& k = *finanz;
    if (k == QLatin1String("buergergeld"))
        return l10n.nachweisJobcenter();
    if (k == QLatin1String("sozialamt"))
        return l10n.nachweisSozialamt();
    if (k == QLatin1String("alg1"))
        return l10n.nachweisArbeitsagentur();
    if (k == QLatin1String("krankengeld"))
        return l10n.nachweisKrankenkasse();
    if (k == QLatin1String("rente"))
        return l10n.nachweisRente();
    if (k == QLatin1String("behinderung"))
        return l10n.nachweisBehinderung();
    return std::nullopt;
}

bool istErmaessigungBeantragt(const std::optional<QString>& finanz)
{
    return finanz && ermaessigungsSchluessel.contains(*finanz);
}

bool istBeitragsfreiMinderjaehrig(const std::optional<QString>& finanz)
{
    return finanz && *finanz == QLatin1String("minderjaehrig");
}

bool zahlungswegEntfaellt(const std::optional<QString>& finanz)
{
    return istErmaessigungBeantragt(finanz) || istBeitragsfreiMinderjaehrig(finanz);
}

bool istMinderjaehrigAm(const std::optional<QString>& geburtsdatum)
{
    const QDate geburt = QDate::fromString(geburtsdatum.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
    if (!geburt.isValid())
        return false;
    const QDate heute = Uhr::jetzt().date();
    int alter = heute.year() - geburt.year();
    if (heute.month() < geburt.month() || (heute.month() == geburt.month() && heute.day() < geburt.day()))
        --alter;
    return alter < 18;
}

TelefonPruefung telefonPruefen(const std::optional<QString>& eingabe)
{
    if (!eingabe || eingabe->trimmed().isEmpty())
        return TelefonPruefung::leerErgebnis;
    QString t = mfOhneEinzelneSurrogate(*eingabe);
    t.remove(mfUnsichtbar());
    t = mfAsciiZiffern(t);
    t.replace(mfKlammerNull(), QStringLiteral("\\1"));
    qsizetype anfang = 0;
    while (anfang < t.size() && t.at(anfang).isSpace())
        ++anfang;
    const bool plus = anfang < t.size() && t.at(anfang) == QLatin1Char('+');
    QString ziffern = t;
    ziffern.remove(mfKeineZiffer());
    if (ziffern.isEmpty())
        return TelefonPruefung::keineNummerErgebnis;
    if (ziffern.startsWith(QLatin1String("00"))) {
        ziffern = ziffern.mid(2);
    } else if (!plus) {
        if (ziffern.startsWith(QLatin1Char('0')))
            return mfFehlerMit(TelefonFehler::ohneVorwahlNull, ziffern, QStringLiteral("+49") + ziffern.mid(1));
        return mfFehlerMit(TelefonFehler::ohneVorwahl, ziffern);
    }
    if (ziffern.size() < 7 || ziffern.size() > 15)
        return mfFehlerMit(TelefonFehler::laenge, ziffern);
    TelefonPruefung p;
    p.nummer = QLatin1Char('+') + ziffern;
    p.ziffern = ziffern;
    return p;
}

std::optional<QString> telefonMeldung(const TelefonPruefung& pruefung, const AppLocalizations& l10n,
                                      const std::optional<QString>& leer)
{
    if (!pruefung.fehler)
        return std::nullopt;
    switch (*pruefung.fehler) {
    case TelefonFehler::leer:
        return leer;
    case TelefonFehler::keineNummer:
        return l10n.wizardErrInvalidPhone();
    case TelefonFehler::ohneVorwahlNull:
        return l10n.wizardErrPhoneVorwahl(pruefung.vorschlag.value_or(QString()), pruefung.ziffern);
    case TelefonFehler::ohneVorwahl:
        return l10n.wizardErrPhoneVorwahlBeispiel();
    case TelefonFehler::laenge:
        return l10n.wizardErrPhoneLaenge(int(pruefung.ziffern.size()));
    }
    return std::nullopt;
}

std::optional<QString> vereinsMailAusMitgliedsnummer(const QString& mitgliedsnummer)
{
    const QString m = mitgliedsnummer.trimmed();
    if (m.size() < 2)
        return std::nullopt;
    return m.mid(1) + QLatin1Char('@') + QString::fromUtf8(build::mailDomain);
}

} // namespace norvana
