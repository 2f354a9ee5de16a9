// Checks every language's texts against the key list: every key has its own text
// in every language, and every text fits its key.
#include "l10n/AppLocalizations.h"
#include "l10n/Pluralregel.h"
#include "l10n/TextQuellen.h"
#include "utils/Json.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace norvana;

namespace {

const QStringList kFormen = {"zero", "one", "two", "few", "many", "other"};
// Settings the generator writes into texts ({@NAME}).
const QStringList kEinstellungen = {"NORVANA_WEB_ADDRESS"};
// From this length on a text equal to the German one is a missed translation,
// unless the language's texts/<code>.gleich.json lists its key.
constexpr qsizetype kGleichAb = 20;

QString pfad(const QString& name)
{
    return QDir(QString::fromUtf8(l10n::textVerzeichnis)).filePath(name);
}

// A tree sorted by key: the checks look up thousands of keys in every language,
// and the program's insertion-ordered JSON walks all keys to find or insert one.
using Baum = nlohmann::json;

Baum lesen(const QString& name)
{
    QFile f(pfad(name));
    if (!f.open(QIODevice::ReadOnly))
        return Baum::object();
    const QByteArray inhalt = f.readAll();
    Baum j = Baum::parse(inhalt.constData(), inhalt.constData() + inhalt.size(), nullptr, false);
    return j.is_discarded() ? Baum() : j;
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Placeholders of a text; false when its braces cannot be read.
bool platzhalter(const QString& text, QSet<QString>& parameter, QSet<QString>& einstellungen)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text.at(i + 1) == c) {
            ++i;
        } else if (c == u'{') {
            const qsizetype ende = text.indexOf(u'}', i);
            if (ende < 0)
                return false;
            const QString name = text.mid(i + 1, ende - i - 1);
            if (name.startsWith(u'@'))
                einstellungen.insert(name.mid(1));
            else
                parameter.insert(name);
            i = ende;
        } else if (c == u'}') {
            return false;
        }
    }
    return true;
}

unsigned maskeL10ndaten(const Baum& formen)
{
    unsigned m = 0;
    for (int i = 0; i < kFormen.size(); ++i)
        if (formen.contains(kFormen[i].toStdString()))
            m |= 1u << i;
    return m;
}

// Plural keys whose texts define fewer forms than the language's rules know,
// as written: every count but 1 takes the other form there.
bool teilweiseGewollt(const QString& sprache, const QString& key)
{
    static const QSet<QString> arCs = {"lastSeenDays", "lastSeenHours", "lastSeenMinutes", "daysAgo"};
    static const QSet<QString> ar = {"trialWarningUrgentTitle", "trialDaysRemaining"};
    // Messages these languages give fewer forms; their other form covers the rest.
    static const QSet<QString> letzteAktivitaet = {"lastSeenDays", "lastSeenHours", "lastSeenMinutes", "daysAgo"};
    static const QHash<QString, QSet<QString>> weitere = {
        {"lv", {"startBisAbschliessen", "startNochSchritte", "wizardAgeGateBody1", "trialWarningUrgentTitle",
                "trialDaysRemaining", "pdfBilderSeiten", "pdfBilderFertig", "pdfBilderAngehalten"}},
        {"pl", {"trialWarningUrgentTitle", "trialDaysRemaining"}},
        {"ro", {"trialDaysRemaining"}},
    };
    if (sprache == u"lt" || sprache == u"lv" || sprache == u"pl" || sprache == u"ro")
        return letzteAktivitaet.contains(key) || weitere.value(sprache).contains(key);
    // Croatian says how long ago with one and other only.
    if (sprache == u"hr")
        return arCs.contains(key);
    // ru to uk: the unit word only, and the trial days without a many form.
    static const QSet<QString> ruBisUk = {"ru", "sk", "sl", "sr", "sv", "tr", "uk"};
    static const QSet<QString> ruBisUkKeys = {"lastSeenDays", "lastSeenHours", "lastSeenMinutes", "daysAgo",
                                              "trialWarningUrgentTitle", "trialDaysRemaining"};
    if (ruBisUk.contains(sprache))
        return ruBisUkKeys.contains(key);
    return (sprache == u"ar" || sprache == u"cs") ? (arCs.contains(key) || (sprache == u"ar" && ar.contains(key)))
                                                  : false;
}

// A parameter a language's text may leave out where it says it otherwise.
bool darfFehlen(const QString& sprache, const QString& key, const QString& form, const QString& param,
                const QString& selektor, bool auswahl, bool einzigeZahl)
{
    if (key == u"startNochSchritte" && param == u"p1")
        return true; // no language shows the second count
    if (sprache == u"ar" && key == u"error" && param == u"p0")
        return true;
    if ((key == u"wizardErrTooShort" || key == u"kelmoProblemReportTooShort") && param == u"p0"
        && sprache != u"de" && sprache != u"en")
        return true; // the minimum length stands in the text as a fixed number
    if (sprache == u"pt" && key == u"ergoZaehlerAlle" && form == u"one" && param == u"p0")
        return true; // "the only practice" for 0 and 1 alike
    if (param == selektor && einzigeZahl)
        return true; // "one day", "two pages": the count is in the words
    if (param == selektor && auswahl)
        return true; // a select case stands for its value
    if (sprache == u"ar" && param == u"p0" && (form == u"zero" || form == u"one" || form == u"two"))
        return true;
    // "the only practice" covers 0 and 1 alike.
    if (sprache == u"fr" && key == u"ergoZaehlerAlle" && form == u"one")
        return true;
    // The urgent title counts 7 days down, so its one form only ever meets 1.
    if (sprache == u"hr" && key == u"trialWarningUrgentTitle" && form == u"one")
        return true;
    static const QSet<QString> ruBisUk = {"ru", "sk", "sl", "sr", "sv", "tr", "uk"};
    if (ruBisUk.contains(sprache)) {
        // The minimum stands in the text as a fixed number.
        if (key == u"wizardErrTooShort" || key == u"kelmoProblemReportTooShort")
            return true;
        // Counts these keys never receive above 7, or "the only practice" in words.
        if ((form == u"one" || form == u"two")
            && (key == u"trialWarningUrgentTitle" || key == u"trialDaysRemaining" || key == u"ergoZaehlerAlle"))
            return true;
    }
    return false;
}

// A glossary term: every text whose German holds the German term at the start
// of a word ("deutsch", one or several) holds one of the language's words
// ("teil", case aside) in every form, but for the keys of another sense ("ausser").
QStringList begriffFehlt(const Baum& vorgabe, const Baum& deutsch, const Baum& texte)
{
    const auto liste = [](const Baum& wert) {
        QStringList r;
        if (wert.is_string())
            r << q(wert);
        else if (wert.is_array())
            for (const Baum& w : wert)
                r << q(w);
        return r;
    };
    const QStringList begriffe = liste(vorgabe["deutsch"]);
    const QStringList woerter = liste(vorgabe.value("teil", Baum()));
    QSet<QString> ausser;
    for (const QString& k : liste(vorgabe.value("ausser", Baum::array())))
        ausser.insert(k);
    const QString name = begriffe.join(u'/');
    if (begriffe.isEmpty() || woerter.isEmpty())
        return {name + QStringLiteral(": a term without its words")};
    const auto nenntBegriff = [&](const QString& text) {
        for (const QString& b : begriffe)
            for (qsizetype i = text.indexOf(b); i >= 0; i = text.indexOf(b, i + 1))
                if (i == 0 || !text.at(i - 1).isLetter())
                    return true;
        return false;
    };
    QStringList fehler;
    int treffer = 0;
    for (const auto& [key, deText] : deutsch.items()) {
        bool genannt = false;
        if (deText.is_string())
            genannt = nenntBegriff(q(deText));
        else
            for (const auto& [f, t] : deText.items())
                genannt = genannt || nenntBegriff(q(t));
        if (!genannt)
            continue;
        ++treffer;
        if (ausser.contains(q(key)) || !texte.contains(key))
            continue;
        // Form by form: a form whose German (or German other) names the term.
        QStringList formen;
        const Baum& wert = texte[key];
        if (wert.is_string())
            formen << q(wert);
        else
            for (const auto& [f, t] : wert.items()) {
                const std::string deForm = deText.contains(f) ? f : std::string("other");
                if (deText.contains(deForm) && deText[deForm].is_string() && nenntBegriff(q(deText[deForm])))
                    formen << q(t);
            }
        for (const QString& t : formen) {
            bool da = false;
            for (const QString& w : woerter)
                da = da || t.contains(w, Qt::CaseInsensitive);
            if (!da)
                fehler << q(key) + QStringLiteral(" (") + name + QStringLiteral("): \"") + t
                              + QStringLiteral("\" lacks \"") + woerter.join(QStringLiteral("\" or \"")) + u'"';
        }
    }
    for (const QString& k : ausser)
        if (!deutsch.contains(k.toStdString()))
            fehler << name + QStringLiteral(": unknown key ") + k;
    if (treffer == 0)
        fehler << name + QStringLiteral(": no German text holds the term");
    return fehler;
}

struct Bericht
{
    int eigene = 0;
    int fehlend = 0;
};

} // namespace

class TestL10nDaten : public QObject
{
    Q_OBJECT

private:
    Baum m_keys;

    // Beside this file; lesen() takes an absolute path as it is.
    static Baum vorgegebeneTexte()
    {
        return lesen(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("vorgegebene_texte.json")));
    }

private slots:
    void initTestCase()
    {
        m_keys = lesen(QStringLiteral("keys.json"));
        QVERIFY2(m_keys.is_object() && !m_keys.empty(), "keys.json not readable");
    }

    void keyList()
    {
        int texte = 0, mitParametern = 0, plural = 0, select = 0;
        QStringList selectKeys;
        for (const auto& [name, eintrag] : m_keys.items()) {
            const std::string kind = eintrag.value("kind", "");
            const auto params = eintrag.value("params", Baum::array());
            if (kind == "text") {
                ++texte;
                QVERIFY(params.empty());
            } else {
                ++mitParametern;
                QVERIFY2(!params.empty(), name.c_str());
            }
            if (kind == "plural")
                ++plural;
            if (kind == "select") {
                ++select;
                selectKeys << q(name);
            }
            if (eintrag.contains("selector")) {
                bool gefunden = false;
                for (const auto& p : params)
                    if (p["name"] == eintrag["selector"])
                        gefunden = p["type"] == (kind == "plural" ? "int" : "text");
                QVERIFY2(gefunden, name.c_str());
            }
        }
        QCOMPARE(int(m_keys.size()), 2241);
        QCOMPARE(texte, 1891);
        QCOMPARE(mitParametern, 350);
        QCOMPARE(plural, 28);
        QCOMPARE(selectKeys, QStringList{"beitragStufe"});
    }

    void repeatedMessagesPointAtKeys()
    {
        const Baum aliases = lesen(QStringLiteral("aliases.json"));
        QVERIFY(aliases.is_object() && !aliases.empty());
        for (const auto& [name, ziel] : aliases.items()) {
            QVERIFY2(!m_keys.contains(name), name.c_str());
            if (ziel.is_string())
                QVERIFY2(m_keys.contains(ziel.get<std::string>()), name.c_str());
            else
                QVERIFY2(ziel.contains("qt") && ziel["qt"].size() == 2, name.c_str());
        }
    }

    void languages_data()
    {
        QTest::addColumn<QString>("sprache");
        for (const QString& code : AppLocalizations::supportedLocales())
            QTest::newRow(qPrintable(code)) << code;
    }
    void languages()
    {
        QFETCH(QString, sprache);
        const Baum texte = lesen(QStringLiteral("texts/") + sprache + QStringLiteral(".json"));
        QVERIFY2(texte.is_object(), "texts not readable");

        // ICU's categories for the language; which ones whole counts reach.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> regeln(
            icu::PluralRules::forLocale(icu::Locale(sprache.toLatin1().constData()), status));
        QVERIFY(U_SUCCESS(status) && regeln);
        QSet<QString> bekannt;
        std::unique_ptr<icu::StringEnumeration> kw(regeln->getKeywords(status));
        while (const icu::UnicodeString* k = kw->snext(status))
            bekannt.insert(QString(reinterpret_cast<const QChar*>(k->getBuffer()), k->length()));
        QSet<QString> ganzzahlig;
        for (int n = 0; n < 1000; ++n)
            ganzzahlig.insert(Pluralregel::kategorie(sprache, n));

        QStringList fehler;
        Bericht b;
        for (const auto& [name, eintrag] : m_keys.items()) {
            const QString key = q(name);
            if (!texte.contains(name)) {
                ++b.fehlend;
                fehler << key + QStringLiteral(": no text");
                continue;
            }
            ++b.eigene;
            const Baum& wert = texte[name];
            const std::string kind = eintrag["kind"];
            QSet<QString> deklariert;
            for (const auto& p : eintrag.value("params", Baum::array()))
                deklariert.insert(q(p["name"]));
            const QString selektor = q(eintrag.value("selector", ""));

            QList<std::pair<QString, QString>> teile; // form, text
            if (kind == "text" || kind == "message") {
                if (!wert.is_string()) {
                    fehler << key + QStringLiteral(": not a string");
                    continue;
                }
                teile.append({QString(), q(wert)});
            } else {
                if (!wert.is_object()) {
                    fehler << key + QStringLiteral(": not an object of forms");
                    continue;
                }
                for (const auto& [form, text] : wert.items())
                    teile.append({q(form), text.is_string() ? q(text) : QString()});
                if (!wert.contains("other"))
                    fehler << key + QStringLiteral(": no \"other\"");
            }
            if (kind == "plural") {
                if (!wert.contains("one"))
                    fehler << key + QStringLiteral(": no \"one\"");
                QSet<QString> texteDerFormen;
                for (const auto& [form, text] : teile) {
                    texteDerFormen.insert(text);
                    if (!kFormen.contains(form) || !bekannt.contains(form))
                        fehler << key + QStringLiteral(": form \"") + form + QStringLiteral("\" unknown to ") + sprache;
                }
                // Every category that whole counts reach has its form; zero
                // only where it means more than the count 0 itself.
                for (const QString& kat : ganzzahlig) {
                    if (wert.contains(kat.toStdString()) || texteDerFormen.size() == 1 || teilweiseGewollt(sprache, key))
                        continue;
                    bool nurDieNull = kat == u"zero";
                    for (int n = 1; n < 1000 && nurDieNull; ++n)
                        nurDieNull = Pluralregel::kategorie(sprache, n) != kat;
                    if (!nurDieNull)
                        fehler << key + QStringLiteral(": no form for \"") + kat + QStringLiteral("\"");
                }
            }
            const unsigned definiert = maskeL10ndaten(wert);
            for (const auto& [form, text] : teile) {
                QSet<QString> benutzt, einstellungen;
                if (!platzhalter(text, benutzt, einstellungen)) {
                    fehler << key + QStringLiteral(": unreadable braces in ") + form;
                    continue;
                }
                for (const QString& e : einstellungen)
                    if (!kEinstellungen.contains(e))
                        fehler << key + QStringLiteral(": unknown setting ") + e;
                for (const QString& p : benutzt - deklariert)
                    fehler << key + QStringLiteral(": undeclared {") + p + QStringLiteral("} in ") + form;
                // Does exactly one whole count reach this form?
                int zaehler = 0;
                if (kind == "plural") {
                    const unsigned bit = 1u << kFormen.indexOf(form);
                    for (int n = 0; n < 1000 && zaehler < 2; ++n)
                        zaehler += Pluralregel::waehle(sprache, n, definiert) == bit ? 1 : 0;
                }
                for (const QString& p : deklariert - benutzt)
                    if (!darfFehlen(sprache, key, form, p, selektor, kind == "select", zaehler == 1))
                        fehler << key + QStringLiteral(": {") + p + QStringLiteral("} missing in ")
                                      + (form.isEmpty() ? QStringLiteral("text") : form);
            }
        }
        qInfo().noquote() << QStringLiteral("%1: %2 texts, %3 missing").arg(sprache).arg(b.eigene).arg(b.fehlend);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.mid(0, 30).join(u'\n')));
        QCOMPARE(b.fehlend, 0);
    }

    void textsDifferFromGerman_data()
    {
        QTest::addColumn<QString>("sprache");
        for (const QString& code : AppLocalizations::supportedLocales())
            if (code != u"de")
                QTest::newRow(qPrintable(code)) << code;
    }
    void textsDifferFromGerman()
    {
        QFETCH(QString, sprache);
        const Baum deutsch = lesen(QStringLiteral("texts/de.json"));
        const Baum texte = lesen(QStringLiteral("texts/") + sprache + QStringLiteral(".json"));
        const QString listenName = QStringLiteral("texts/") + sprache + QStringLiteral(".gleich.json");
        const Baum gleich = QFile::exists(pfad(listenName)) ? lesen(listenName) : Baum::object();
        QVERIFY2(gleich.is_object(), qPrintable(listenName + QStringLiteral(" not readable")));
        // The German text of one form; a form German lacks compares with its other.
        auto deutscherText = [&](const std::string& key, const std::string& form) {
            const Baum& d = deutsch[key];
            if (!d.is_object())
                return q(d);
            return q(d.contains(form) ? d[form] : d["other"]);
        };
        QStringList fehler;
        for (const auto& eintrag : texte.items()) {
            // Named, not bound: a lambda below takes it (clang 14 captures no structured binding).
            const std::string& name = eintrag.key();
            const Baum& wert = eintrag.value();
            if (!deutsch.contains(name))
                continue; // reported by textsOfUnknownKeys
            bool gleichGefunden = false;
            const auto pruefen = [&](const std::string& form, const Baum& text) {
                if (!text.is_string() || q(text) != deutscherText(name, form))
                    return;
                gleichGefunden = true;
                if (q(text).size() >= kGleichAb && !gleich.contains(name))
                    fehler << q(name) + QStringLiteral(": same as German: ") + q(text);
            };
            if (wert.is_object())
                for (const auto& [form, text] : wert.items())
                    pruefen(form, text);
            else
                pruefen(std::string(), wert);
            if (gleich.contains(name) && !gleichGefunden)
                fehler << q(name) + QStringLiteral(": listed as German but translated");
        }
        for (const auto& [name, grund] : gleich.items()) {
            if (!texte.contains(name))
                fehler << q(name) + QStringLiteral(": listed as German but has no text");
            if (!grund.is_string() || grund.get<std::string>().empty())
                fehler << q(name) + QStringLiteral(": listed without a reason");
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.mid(0, 30).join(u'\n')));
    }

    // Arabic texts carry no direction marks (the toolkit sets the direction
    // from the locale) and write numbers in ASCII digits.
    void arabicScript()
    {
        static const QRegularExpression verboten(
            QStringLiteral("[\\x{200E}\\x{200F}\\x{061C}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}"
                           "\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}]"));
        const Baum texte = lesen(QStringLiteral("texts/ar.json"));
        QStringList fehler;
        for (const auto& [name, wert] : texte.items()) {
            QStringList teile;
            if (wert.is_string())
                teile << q(wert);
            else
                for (const auto& [form, text] : wert.items())
                    teile << q(text);
            for (const QString& t : teile)
                if (t.contains(verboten))
                    fehler << q(name);
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.mid(0, 30).join(u'\n')));
    }

    void textsOfUnknownKeys()
    {
        for (const QString& code : AppLocalizations::supportedLocales()) {
            const Baum texte = lesen(QStringLiteral("texts/") + code + QStringLiteral(".json"));
            for (const auto& eintrag : texte.items())
                QVERIFY2(m_keys.contains(eintrag.key()), qPrintable(code + u':' + q(eintrag.key())));
        }
    }

    // Texts the association gave word for word: per language a whole text
    // ("text") or a part that every form of the key must keep ("teil"); and
    // the glossary's terms ("deutsch").
    void givenTexts_data()
    {
        QTest::addColumn<QString>("sprache");
        const Baum vorgaben = vorgegebeneTexte();
        QVERIFY2(vorgaben.is_object() && !vorgaben.empty(), "vorgegebene_texte.json not readable");
        for (const auto& [code, liste] : vorgaben.items())
            QTest::newRow(code.c_str()) << q(code);
    }
    void givenTexts()
    {
        QFETCH(QString, sprache);
        const Baum liste = vorgegebeneTexte()[sprache.toStdString()];
        const Baum texte = lesen(QStringLiteral("texts/") + sprache + QStringLiteral(".json"));
        QVERIFY(liste.is_array() && !liste.empty());
        QStringList fehler;
        const Baum deutsch = lesen(QStringLiteral("texts/de.json"));
        for (const Baum& vorgabe : liste) {
            if (vorgabe.contains("deutsch")) {
                fehler << begriffFehlt(vorgabe, deutsch, texte);
                continue;
            }
            const std::string key = vorgabe.value("key", "");
            const std::string form = vorgabe.value("form", "");
            if (!texte.contains(key)) {
                fehler << q(key) + QStringLiteral(": no text");
                continue;
            }
            const Baum& wert = texte[key];
            QStringList formen; // the texts the given one speaks of
            if (!form.empty() && wert.is_object() && wert.contains(form))
                formen << q(wert[form]);
            else if (form.empty() && wert.is_string())
                formen << q(wert);
            else if (form.empty() && vorgabe.contains("teil") && wert.is_object())
                for (const auto& [f, t] : wert.items())
                    formen << q(t);
            if (formen.isEmpty()) {
                fehler << q(key) + QStringLiteral(": no form ") + q(form);
                continue;
            }
            const QString name = q(key) + (form.empty() ? QString() : u'.' + q(form));
            for (const QString& t : formen) {
                if (vorgabe.contains("text") && t != q(vorgabe["text"]))
                    fehler << name + QStringLiteral(": \"") + t + QStringLiteral("\" is not \"") + q(vorgabe["text"])
                                  + u'"';
                if (vorgabe.contains("teil") && !t.contains(q(vorgabe["teil"])))
                    fehler << name + QStringLiteral(": \"") + t + QStringLiteral("\" lacks \"") + q(vorgabe["teil"])
                                  + u'"';
            }
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.mid(0, 30).join(u'\n')));
    }

    // The withdrawal dialog tells the member which choice of the exit sheet
    // keeps the registration: that choice's label, word for word.
    void abandonBodyNamesExitChoice_data()
    {
        QTest::addColumn<QString>("sprache");
        for (const QString& code : AppLocalizations::supportedLocales())
            QTest::newRow(qPrintable(code)) << code;
    }
    void abandonBodyNamesExitChoice()
    {
        QFETCH(QString, sprache);
        const Baum texte = lesen(QStringLiteral("texts/") + sprache + QStringLiteral(".json"));
        const QString koerper = q(texte.value("wizardAbandonDialogBody", ""));
        const QString wahl = q(texte.value("wizardExitLater", ""));
        QVERIFY(!wahl.isEmpty());
        QVERIFY2(koerper.contains(wahl), qPrintable(wahl + QStringLiteral(" not in: ") + koerper));
    }

    // Words that slipped in from another language or script.
    void noForeignWords_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("muster");
        const QString mikrofon = QStringLiteral("callErrorMicPermissionDenied");
        const QString englischerPfad = QStringLiteral("Settings|Privacy|Microphone");
        QTest::newRow("ro mic") << "ro" << mikrofon << englischerPfad;
        QTest::newRow("ru mic") << "ru" << mikrofon << englischerPfad;
        QTest::newRow("uk mic") << "uk" << mikrofon << englischerPfad;
        // Romanian without its diacritics reads as a typing error.
        QTest::newRow("ro mic diacritics")
            << "ro" << mikrofon << QStringLiteral("\\b(Activeaza|setarile|si|incearca|tau)\\b");
        QTest::newRow("sr statutes") << "sr" << QStringLiteral("statutes") << QStringLiteral("[A-Za-z]");
    }
    void noForeignWords()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, key);
        QFETCH(QString, muster);
        const Baum texte = lesen(QStringLiteral("texts/") + sprache + QStringLiteral(".json"));
        const QString text = q(texte.value(key.toStdString(), ""));
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(QRegularExpression(muster)), qPrintable(text));
    }

    void exactTexts_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::newRow("no-break space") << "en" << "offlineLeiste" << "" << "No internet · retrying in {p0}\u00a0s";
        QTest::newRow("emoji") << "cs" << "kelmoApprovalCheckingForSafety" << ""
                               << "Pro tvou bezpečnost Vorsitzer právě kontroluje tvou žádost o přihlášení. 🛡\ufe0f";
        QTest::newRow("no-break spaces bg") << "bg" << "offlineNaechsterVersuch" << ""
                                            << "Следващ опит след {p0}\u00a0с · опит\u00a0{p1}";
        QTest::newRow("plural cs one") << "cs" << "befrSeiten" << "one" << "{p0} strana";
        QTest::newRow("plural cs few") << "cs" << "befrSeiten" << "few" << "{p0} strany";
        QTest::newRow("plural cs other") << "cs" << "befrSeiten" << "other" << "{p0} stran";
        QTest::newRow("select 0") << "de" << "beitragStufe" << "0" << "Zahlungstag";
        QTest::newRow("select 1") << "de" << "beitragStufe" << "1" << "1. Erinnerung";
        QTest::newRow("select 2") << "de" << "beitragStufe" << "2" << "2. Erinnerung";
        QTest::newRow("select other") << "de" << "beitragStufe" << "other" << "3. Erinnerung";
        QTest::newRow("trailing blank") << "de" << "priorityLabel" << "" << "Priorität: ";
        QTest::newRow("line break") << "de" << "haveProblemWeHelp" << ""
                                    << "Haben Sie ein Problem?\nWir kümmern uns darum!";
    }
    void exactTexts()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, key);
        QFETCH(QString, form);
        QFETCH(QString, text);
        const Baum texte = lesen(QStringLiteral("texts/") + sprache + QStringLiteral(".json"));
        const Baum& wert = texte.at(key.toStdString());
        QCOMPARE(q(form.isEmpty() ? wert.get<std::string>() : wert.at(form.toStdString()).get<std::string>()), text);
    }
};

QTEST_MAIN(TestL10nDaten)
#include "test_l10ndaten.moc"
