#include "Zaehltexte.h"

#include "l10n/Pluralregel.h"
#include "utils/Json.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

namespace norvana::zaehltexte {

namespace {

const QStringList kFormen = {"zero", "one", "two", "few", "many", "other"};

std::optional<Json> lesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return json::parsen(f.readAll());
}

QString formName(Pluralregel::Form f)
{
    for (int i = 0; i < kFormen.size(); ++i)
        if (unsigned(f) == 1u << i)
            return kFormen[i];
    return QStringLiteral("other");
}

// The text with its placeholders filled in as the generated code does.
QString einsetzen(const QString& text, const QHash<QString, QString>& werte)
{
    QString aus;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text.at(i + 1) == c) {
            aus += c;
            ++i;
            continue;
        }
        const qsizetype ende = c == u'{' ? text.indexOf(u'}', i) : -1;
        const QString name = ende > i ? text.mid(i + 1, ende - i - 1) : QString();
        if (werte.contains(name)) {
            aus += werte.value(name);
            i = ende;
        } else {
            aus += c; // a build setting ({@NAME}) or a stray brace stays as written
        }
    }
    // Line breaks would split the table.
    return aus.replace(u'\n', QStringLiteral("\\n"));
}

} // namespace

QString bericht(const QString& verzeichnis, const QString& sprache, QString* fehler)
{
    const QDir dir(verzeichnis);
    const auto keys = lesen(dir.filePath(QStringLiteral("keys.json")));
    const auto texte = lesen(dir.filePath(QStringLiteral("texts/%1.json").arg(sprache)));
    if (!keys || !keys->is_object() || !texte || !texte->is_object()) {
        if (fehler)
            *fehler = QStringLiteral("cannot read keys.json or texts/%1.json in %2").arg(sprache, verzeichnis);
        return {};
    }

    QStringList zeilen;
    int anzahl = 0;
    for (const auto& [key, eintrag] : keys->items()) {
        const std::string kind = eintrag.value("kind", "");
        const Json params = eintrag.value("params", Json::array());
        const QString selektor = json::q(eintrag.value("selector", ""));
        bool mitZahl = false;
        for (const auto& p : params)
            mitZahl = mitZahl || p.value("type", "") == "int";
        if (!mitZahl || (kind != "plural" && kind != "message"))
            continue;
        ++anzahl;
        const QString name = json::q(key);
        const auto it = texte->find(key);
        if (it == texte->end()) {
            zeilen << name + QStringLiteral(": no text yet") << QString();
            continue;
        }

        const bool plural = kind == "plural";
        unsigned definiert = 0;
        QStringList formen;
        if (plural && it->is_object()) {
            for (int i = 0; i < kFormen.size(); ++i)
                if (it->contains(kFormen[i].toStdString())) {
                    definiert |= 1u << i;
                    formen << kFormen[i];
                }
        }
        zeilen << name
                      + (plural ? QStringLiteral(" (plural by %1: %2)").arg(selektor, formen.join(u' '))
                                : QStringLiteral(" (one text for every count)"));

        unsigned erreicht = 0;
        for (int zahl : kZahlen) {
            QHash<QString, QString> werte;
            for (const auto& p : params) {
                const QString pn = json::q(p.value("name", ""));
                const bool zaehlt = p.value("type", "") == "int" && (!plural || pn == selektor);
                werte.insert(pn, zaehlt ? QString::number(zahl) : QStringLiteral("‹%1›").arg(pn));
            }
            QString form, text;
            if (plural) {
                const auto f = Pluralregel::waehle(sprache, zahl, definiert);
                erreicht |= f;
                form = formName(f);
                text = json::q(it->value(form.toStdString(), ""));
            } else {
                text = it->is_string() ? json::q(it->get<std::string>()) : QString();
            }
            zeilen << QStringLiteral("  %1 %2 %3")
                          .arg(zahl, 4)
                          .arg(form, plural ? -6 : 0)
                          .arg(einsetzen(text, werte));
        }
        for (int i = 0; i < kFormen.size(); ++i)
            if ((definiert & (1u << i)) && !(erreicht & (1u << i)))
                zeilen << QStringLiteral("  form %1: no whole count reaches it").arg(kFormen[i]);
        zeilen << QString();
    }
    zeilen.prepend(QString());
    zeilen.prepend(QStringLiteral("%1: %2 messages with a number, at the counts 0 1 2 3 5 11 21 101").arg(sprache).arg(anzahl));
    return zeilen.join(u'\n');
}

} // namespace norvana::zaehltexte
