#include "l10n/AppLanguage.h"

#include <QHash>

namespace norvana {

namespace {

struct Zeile
{
    const char* code;
    const char* nativ;
    QStringList namen;
};

const QList<Zeile>& tabelle()
{
    static const QList<Zeile> zeilen = {
        {"ar", "العربية", {"Arabisch", "Arabic", "Arabă"}},
        {"bg", "Български", {"Bulgarisch", "Bulgarian", "Bulgară"}},
        {"cs", "Čeština", {"Tschechisch", "Czech", "Cehă"}},
        {"da", "Dansk", {"Dänisch", "Danish", "Daneză"}},
        {"de", "Deutsch", {"Deutsch", "German", "Germană"}},
        {"et", "Eesti", {"Estnisch", "Estonian", "Estonă"}},
        {"en", "English", {"Englisch", "English", "Engleză"}},
        {"es", "Español", {"Spanisch", "Spanish", "Spaniolă"}},
        {"fr", "Français", {"Französisch", "French", "Franceză"}},
        {"hr", "Hrvatski", {"Kroatisch", "Croatian", "Croată"}},
        {"it", "Italiano", {"Italienisch", "Italian", "Italiană"}},
        {"lv", "Latviešu", {"Lettisch", "Latvian", "Letonă"}},
        {"lt", "Lietuvių", {"Litauisch", "Lithuanian", "Lituaniană"}},
        {"hu", "Magyar", {"Ungarisch", "Hungarian", "Maghiară"}},
        {"nl", "Nederlands", {"Niederländisch", "Dutch", "Neerlandeză"}},
        {"nb", "Norsk", {"Norwegisch", "Norwegian", "Norvegiană"}},
        {"pl", "Polski", {"Polnisch", "Polish", "Poloneză"}},
        {"pt", "Português", {"Portugiesisch", "Portuguese", "Portugheză"}},
        {"ro", "Română", {"Rumänisch", "Romanian", "Română"}},
        {"sk", "Slovenčina", {"Slowakisch", "Slovak", "Slovacă"}},
        {"sl", "Slovenščina", {"Slowenisch", "Slovenian", "Slovenă"}},
        {"sr", "Srpski", {"Serbisch", "Serbian", "Sârbă", "Српски"}},
        {"fi", "Suomi", {"Finnisch", "Finnish", "Finlandeză"}},
        {"sv", "Svenska", {"Schwedisch", "Swedish", "Suedeză"}},
        {"tr", "Türkçe", {"Türkisch", "Turkish", "Turcă"}},
        {"el", "Ελληνικά", {"Griechisch", "Greek", "Greacă"}},
        {"ru", "Русский", {"Russisch", "Russian", "Rusă"}},
        {"uk", "Українська", {"Ukrainisch", "Ukrainian", "Ucraineană"}},
    };
    return zeilen;
}

} // namespace

const QList<AppLanguage>& appLanguages()
{
    static const QList<AppLanguage> liste = [] {
        QList<AppLanguage> l;
        for (const Zeile& z : tabelle())
            l.append({QString::fromLatin1(z.code), QString::fromUtf8(z.nativ)});
        return l;
    }();
    return liste;
}

const QStringList& suchNamen(const QString& code)
{
    static const QHash<QString, QStringList> namen = [] {
        QHash<QString, QStringList> h;
        for (const Zeile& z : tabelle())
            h.insert(QString::fromLatin1(z.code), z.namen);
        return h;
    }();
    static const QStringList leer;
    const auto it = namen.constFind(code);
    return it == namen.constEnd() ? leer : *it;
}

const AppLanguage* appLanguage(const QString& code)
{
    for (const AppLanguage& s : appLanguages())
        if (s.code == code)
            return &s;
    return nullptr;
}

} // namespace norvana
