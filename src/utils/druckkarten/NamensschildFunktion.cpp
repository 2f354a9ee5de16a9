#include "utils/druckkarten/NamensschildFunktion.h"

#include <norvana/KartenEinstellungen.h>

#include <QHash>
#include <QRegularExpression>

namespace norvana {

namespace {

// UTF-8.
constexpr std::pair<const char*, const char*> kSprachnamen[] = {
    {"deutsch", "de"},     {"englisch", "en"},   {"rumänisch", "ro"},     {"ukrainisch", "uk"},
    {"russisch", "ru"},    {"türkisch", "tr"},   {"arabisch", "ar"},      {"französisch", "fr"},
    {"italienisch", "it"}, {"spanisch", "es"},   {"portugiesisch", "pt"}, {"polnisch", "pl"},
    {"bulgarisch", "bg"},  {"ungarisch", "hu"},  {"tschechisch", "cs"},   {"slowakisch", "sk"},
    {"kroatisch", "hr"},   {"serbisch", "sr"},   {"griechisch", "el"},    {"niederländisch", "nl"},
    {"dänisch", "da"},     {"schwedisch", "sv"}, {"norwegisch", "nb"},    {"finnisch", "fi"},
    {"estnisch", "et"},    {"lettisch", "lv"},   {"litauisch", "lt"},     {"slowenisch", "sl"},
};

constexpr std::pair<const char*, const char*> kGefaltet[] = {
    {"arabisch", "ar"},      {"bulgarisch", "bg"},     {"danisch", "da"},    {"deutsch", "de"},
    {"englisch", "en"},      {"estnisch", "et"},       {"finnisch", "fi"},   {"franzosisch", "fr"},
    {"griechisch", "el"},    {"italienisch", "it"},    {"kroatisch", "hr"},  {"lettisch", "lv"},
    {"litauisch", "lt"},     {"niederlandisch", "nl"}, {"norwegisch", "nb"}, {"polnisch", "pl"},
    {"portugiesisch", "pt"}, {"rumanisch", "ro"},      {"russisch", "ru"},   {"schwedisch", "sv"},
    {"serbisch", "sr"},      {"slowakisch", "sk"},     {"slowenisch", "sl"}, {"spanisch", "es"},
    {"tschechisch", "cs"},   {"turkisch", "tr"},       {"ukrainisch", "uk"}, {"ungarisch", "hu"},
};

constexpr std::pair<const char*, const char*> kFaltung[] = {
    {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"ß", "ss"}, {"é", "e"}, {"è", "e"}, {"ç", "c"}, {"ã", "a"}, {"õ", "o"},
};

constexpr std::pair<const char*, const char*> kAmt[] = {
    {"de", "Mitglied"}, {"en", "Member"}, {"ro", "Membru"}, {"ru", "Член"},    {"uk", "Член"},    {"tr", "Üye"},
    {"bg", "Член"},     {"cs", "Člen"},   {"da", "Medlem"}, {"el", "Μέλος"},   {"es", "Miembro"}, {"et", "Liige"},
    {"fi", "Jäsen"},    {"fr", "Membre"}, {"hr", "Član"},   {"hu", "Tag"},     {"it", "Socio"},   {"lt", "Narys"},
    {"lv", "Biedrs"},   {"nb", "Medlem"}, {"nl", "Lid"},    {"pl", "Członek"}, {"pt", "Membro"},  {"sk", "Člen"},
    {"sl", "Član"},     {"sr", "Član"},   {"sv", "Medlem"}, {"ar", "عضو"},
};

template <std::size_t N>
QHash<QString, QString> tabelle(const std::pair<const char*, const char*> (&zeilen)[N])
{
    QHash<QString, QString> t;
    for (const auto& [k, v] : zeilen)
        t.insert(QString::fromUtf8(k), QString::fromUtf8(v));
    return t;
}

const QHash<QString, QString>& amtTabelle()
{
    static const QHash<QString, QString> t = tabelle(kAmt);
    return t;
}

// Absent and null count as empty; numbers and truth values by their text.
QString alsText(const Json& j)
{
    if (j.is_string())
        return json::q(j.get<std::string>());
    if (j.is_null() || j.is_discarded())
        return {};
    if (j.is_number() || j.is_boolean())
        return json::q(j.dump());
    return {};
}

} // namespace

const QStringList& nsSprachcodes()
{
    static const QStringList codes = {
        QStringLiteral("ar"), QStringLiteral("bg"), QStringLiteral("cs"), QStringLiteral("da"), QStringLiteral("de"),
        QStringLiteral("el"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("et"), QStringLiteral("fi"),
        QStringLiteral("fr"), QStringLiteral("hr"), QStringLiteral("hu"), QStringLiteral("it"), QStringLiteral("lt"),
        QStringLiteral("lv"), QStringLiteral("nb"), QStringLiteral("nl"), QStringLiteral("pl"), QStringLiteral("pt"),
        QStringLiteral("ro"), QStringLiteral("ru"), QStringLiteral("sk"), QStringLiteral("sl"), QStringLiteral("sr"),
        QStringLiteral("sv"), QStringLiteral("tr"), QStringLiteral("uk")};
    return codes;
}

QStringList namensschildSprachen(const Json& wert)
{
    QStringList eintraege;
    if (wert.is_array())
        for (const Json& element : wert)
            eintraege << alsText(element);
    return namensschildSprachen(eintraege);
}

QStringList namensschildSprachen(const QStringList& eintraege)
{
    QStringList ergebnis;
    static const QHash<QString, QString> namen = tabelle(kSprachnamen);
    for (const QString& eintrag : eintraege) {
        QString code = eintrag.trimmed().toLower();
        if (code.size() > 3)
            code = namen.value(code);
        if (nsSprachcodes().contains(code) && !ergebnis.contains(code))
            ergebnis.append(code);
    }
    return ergebnis;
}

std::optional<QString> nsMutterspracheCode(const Json& wert)
{
    return nsMutterspracheCode(alsText(wert));
}

std::optional<QString> nsMutterspracheCode(const QString& wert)
{
    const QString text = wert.trimmed().toLower();
    if (text.isEmpty())
        return std::nullopt;
    if (amtTabelle().contains(text))
        return text;
    static const QHash<QString, QString> faltung = tabelle(kFaltung);
    QString gefaltet;
    for (const QChar c : text) {
        const auto f = faltung.constFind(QString(c));
        gefaltet += f != faltung.constEnd() ? *f : QString(c);
    }
    QString nurBuchstaben;
    for (const QChar c : gefaltet)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            nurBuchstaben += c;
    static const QHash<QString, QString> namen = tabelle(kGefaltet);
    const auto gefunden = namen.constFind(nurBuchstaben);
    if (gefunden == namen.constEnd())
        return std::nullopt;
    return *gefunden;
}

std::optional<QString> nsAmtInSprache(const std::optional<QString>& code)
{
    if (!code || *code == QLatin1String("de"))
        return std::nullopt;
    const auto t = amtTabelle().constFind(*code);
    if (t == amtTabelle().constEnd())
        return std::nullopt;
    return *t;
}

bool nsRtl(const std::optional<QString>& code)
{
    return code && *code == QLatin1String("ar");
}

QString nsVornamen(const QString& vorname, const QString& vorname2)
{
    static const QRegularExpression trenner(QStringLiteral("[\\s-]+"));
    QStringList behalten;
    QStringList woerter;
    for (const QString& name : {vorname, vorname2}) {
        if (name.isEmpty() || woerter.contains(name))
            continue;
        behalten.append(name);
        woerter += name.split(trenner, Qt::SkipEmptyParts);
    }
    return behalten.join(QLatin1Char(' '));
}

NamensschildDaten namensschildDatenAus(const NamensschildAngaben& profil)
{
    NamensschildDaten d;
    d.verein = QString::fromUtf8(build::kartenVerein);
    d.motto = QString::fromUtf8(build::kartenMotto);
    d.amt = QStringLiteral("Mitglied");
    d.vornamen = nsVornamen(profil.vorname.trimmed(), profil.vorname2.trimmed());
    d.nachname = profil.nachname.trimmed();
    d.sprachen = namensschildSprachen(profil.sprachen);
    const std::optional<QString> code = nsMutterspracheCode(profil.muttersprache);
    d.zweitAmt = nsAmtInSprache(code);
    if (d.zweitAmt)
        d.zweitSprache = code;
    return d;
}

} // namespace norvana
