#include "Bedienbarkeit.h"

#include "l10n/AppLocalizations.h"
#include "l10n/Sprachcode.h"
#include "l10n/TextQuellen.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <map>

namespace norvana::test {

namespace {

// One language's texts: whole texts, and those with placeholders as patterns.
struct Sprachtexte
{
    QSet<QString> ganz;
    std::vector<QRegularExpression> muster;
};

void aufnehmen(Sprachtexte& t, const QString& text)
{
    static const QRegularExpression platzhalter(QStringLiteral("\\{p\\d+\\}"));
    if (!text.contains(platzhalter)) {
        t.ganz.insert(text.trimmed());
        return;
    }
    // A text of placeholders alone ("{p0}": a number as the sentence writes it) is no language's.
    if (QString(text).remove(platzhalter).trimmed().isEmpty())
        return;
    QString muster;
    qsizetype ab = 0;
    for (auto it = platzhalter.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        muster += QRegularExpression::escape(text.mid(ab, m.capturedStart() - ab)) + QStringLiteral(".+");
        ab = m.capturedEnd();
    }
    muster += QRegularExpression::escape(text.mid(ab));
    t.muster.emplace_back(QRegularExpression::anchoredPattern(muster), QRegularExpression::DotMatchesEverythingOption);
}

const Sprachtexte& texteVon(const QString& code)
{
    static std::map<QString, Sprachtexte> geladen;
    auto [it, neu] = geladen.try_emplace(code);
    if (!neu)
        return it->second;
    QFile f(QDir(QString::fromUtf8(l10n::textVerzeichnis)).filePath(QStringLiteral("texts/%1.json").arg(code)));
    // The language's month and day names, as calendars and dates show them.
    const QLocale ort(code);
    for (const QLocale::FormatType art : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
        for (int monat = 1; monat <= 12; ++monat)
            for (const QString& n : {ort.monthName(monat, art), ort.standaloneMonthName(monat, art)})
                it->second.ganz.insert(n);
        for (int tag = 1; tag <= 7; ++tag)
            for (const QString& n : {ort.dayName(tag, art), ort.standaloneDayName(tag, art)})
                it->second.ganz.insert(n);
    }
    if (!f.open(QIODevice::ReadOnly))
        return it->second;
    const QByteArray inhalt = f.readAll();
    const auto j = nlohmann::json::parse(inhalt.constData(), inhalt.constData() + inhalt.size(), nullptr, false);
    if (!j.is_object())
        return it->second;
    for (const auto& [schluessel, wert] : j.items()) {
        if (wert.is_string())
            aufnehmen(it->second, QString::fromStdString(wert.get<std::string>()));
        else if (wert.is_object())
            for (const auto& [form, text] : wert.items())
                if (text.is_string())
                    aufnehmen(it->second, QString::fromStdString(text.get<std::string>()));
    }
    return it->second;
}

bool textDerSprache(const Sprachtexte& t, const QString& name)
{
    if (t.ganz.contains(name))
        return true;
    for (const QRegularExpression& m : t.muster)
        if (m.match(name).hasMatch())
            return true;
    return false;
}

// A text of another language that the window's language does not share.
bool fremderText(const QString& sprache, const QString& name)
{
    for (const QString& code : AppLocalizations::supportedLocales())
        if (code != sprache && texteVon(code).ganz.contains(name))
            return true;
    return false;
}

// A number, a code, or a name of someone or something: every word begins with a
// capital, a digit or a letter of a script without capitals.
bool zahlOderEigenname(const QString& name)
{
    static const QRegularExpression wortgrenze(QStringLiteral("[\\s\\-/]+"));
    for (const QString& wort : name.split(wortgrenze, Qt::SkipEmptyParts)) {
        const auto erstes = std::find_if(wort.begin(), wort.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (erstes == wort.end())
            continue;
        if (erstes->isLower())
            return false;
    }
    return true;
}

// gezeigt: what the control's own labels show (the server's or the member's texts),
// read aloud as the member sees them unless it is a text of another language.
bool stimmt(const QString& sprache, const QString& name, const QSet<QString>& gezeigt)
{
    const Sprachtexte& eigene = texteVon(sprache);
    if (textDerSprache(eigene, name))
        return true;
    // A number or a sign says the same in every language.
    if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }))
        return true;
    if (fremderText(sprache, name))
        return false;
    if (zahlOderEigenname(name) || gezeigt.contains(name))
        return true;
    // The control's own labels read one after the other: a label's text may hold
    // the separators itself ("Du unterstützt den Verein finanziell, nimmst …").
    QString rest = name;
    for (const QString& g : gezeigt)
        if (g.size() > 1 && !fremderText(sprache, g))
            rest.replace(g, QString());
    if (rest != name && std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); }))
        return true;
    // A name put together from texts ("Termin, 12. März · Zahnarzt"): each part,
    // first as the labels are joined, then at any separator.
    const auto teilStimmt = [&](const QString& teil) {
        return textDerSprache(eigene, teil)
               || (!fremderText(sprache, teil) && (zahlOderEigenname(teil) || gezeigt.contains(teil)));
    };
    static const QRegularExpression komma(QStringLiteral("\\s*,\\s+"));
    static const QRegularExpression trenner(QStringLiteral("\\s*(?:[,;:·|\\n•–—]|\\. )\\s*"));
    const QStringList grob = name.split(komma, Qt::SkipEmptyParts);
    return std::all_of(grob.begin(), grob.end(), [&](const QString& teil) {
        if (teilStimmt(teil))
            return true;
        const QStringList fein = teil.split(trenner, Qt::SkipEmptyParts);
        return fein.size() > 1 && std::all_of(fein.begin(), fein.end(), teilStimmt);
    });
}

QString beschreibung(QAccessibleInterface* a)
{
    QString weg;
    for (QAccessibleInterface* i = a; i && weg.count(u'/') < 3; i = i->parent()) {
        QObject* o = i->object();
        const QString teil =
            o ? (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName())
              : QStringLiteral("[%1]").arg(i->parent() ? i->parent()->indexOfChild(i) : -1);
        weg = weg.isEmpty() ? teil : teil + u'/' + weg;
        if (o && !o->objectName().isEmpty())
            break;
    }
    return weg + QStringLiteral(" (role %1)").arg(int(a->role()));
}

QSet<QString> gezeigteTexte(QAccessibleInterface* a)
{
    QSet<QString> texte;
    const QObject* o = a->object();
    if (!o || !o->isWidgetType())
        return texte;
    const auto* w = static_cast<const QWidget*>(o);
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && !l->text().trimmed().isEmpty())
            texte.insert(l->text().trimmed());
    return texte;
}

bool sichtbarerText(QAccessibleInterface* a, const QString& name)
{
    const QObject* o = a->object();
    if (!o || !o->isWidgetType())
        return false;
    QString gezeigt = o->property("text").toString();
    gezeigt.remove(u'&');
    // A drop-down is read by the choice it shows (on Linux its label is a relation).
    const QString gewaehlt = o->property("currentText").toString().trimmed();
    return (!gezeigt.isEmpty() && gezeigt.trimmed() == name) || (!gewaehlt.isEmpty() && gewaehlt == name);
}

void gehen(QAccessibleInterface* a, const QString& sprache, QStringList& fehler, QSet<QAccessibleInterface*>& gesehen)
{
    if (!a || !a->isValid() || gesehen.contains(a))
        return;
    gesehen.insert(a);
    const QAccessible::State st = a->state();
    if (st.invisible)
        return;
    // Containers (scroll areas, panes) take focus to scroll, they are not controls;
    // an empty cell (a calendar's corner) shows nothing to choose.
    static const QSet<QAccessible::Role> behaelter{QAccessible::Client,   QAccessible::Pane,   QAccessible::Window,
                                                   QAccessible::Grouping, QAccessible::Dialog, QAccessible::ScrollBar};
    const bool leereZelle = (a->role() == QAccessible::Cell || a->role() == QAccessible::ColumnHeader
                             || a->role() == QAccessible::RowHeader)
                            && a->text(QAccessible::Name).trimmed().isEmpty();
    if (st.focusable && !st.disabled && !behaelter.contains(a->role()) && !leereZelle) {
        const QString name = a->text(QAccessible::Name).trimmed();
        if (name.isEmpty())
            fehler << beschreibung(a) + QStringLiteral(": no name");
        // A button read by the text it shows says what the member sees (the server's texts too).
        else if (!sichtbarerText(a, name) && !stimmt(sprache, name, gezeigteTexte(a)))
            fehler << beschreibung(a) + QStringLiteral(": \"") + name + QStringLiteral("\" is not a text of ")
                          + sprache;
    }
    for (int i = 0; i < a->childCount(); ++i)
        gehen(a->child(i), sprache, fehler, gesehen);
}

} // namespace

QStringList namensFehler(QWidget* fenster, const QString& sprache)
{
    QStringList fehler;
    if (!fenster)
        return {QStringLiteral("no window")};
    const AppLocalizations* aktuell = AppLocalizations::of();
    const QString code =
        !sprache.isEmpty() ? sprache : Sprachcode::sprache(aktuell ? aktuell->localeName() : QStringLiteral("de"));
    QSet<QAccessibleInterface*> gesehen;
    gehen(QAccessible::queryAccessibleInterface(fenster), code, fehler, gesehen);
    return fehler;
}

bool allesBenannt(QWidget* fenster, const QString& sprache)
{
    const QStringList fehler = namensFehler(fenster, sprache);
    for (const QString& f : fehler)
        qWarning("unnamed for a screen reader: %s", qPrintable(f));
    return fehler.isEmpty();
}

} // namespace norvana::test
