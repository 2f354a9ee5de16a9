#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsDelegate.h"
#include "l10n/Auswahlregel.h"
#include "l10n/Sprachcode.h"
#include "l10n/ToolkitTexte.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <map>
#include <vector>

namespace norvana {

const AppLocalizationsDelegate AppLocalizations::delegate{};

namespace {

struct Aktuell
{
    const AppLocalizations* katalog = nullptr;
    // Every catalogue ever made current stays alive: screens may still hold
    // a pointer or a bound message of the previous language.
    std::vector<std::shared_ptr<const AppLocalizations>> alle;
    QTranslator* qtInstalliert = nullptr;
    std::unique_ptr<ToolkitTexte> toolkit;
};

Aktuell& aktuell()
{
    static Aktuell a;
    return a;
}

// Qt's own translations of one language; empty (English) where Qt has none.
QTranslator* qtUebersetzung(const QString& code)
{
    static std::map<QString, std::unique_ptr<QTranslator>> cache;
    auto& t = cache[code];
    if (!t) {
        t = std::make_unique<QTranslator>();
        // The language's own file only: a fallback by locale would give Portuguese
        // the Brazilian texts; the catalogue's toolkit texts stand in instead.
        (void)t->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    return t.get();
}

} // namespace

namespace {

// "de-AT" -> "de_AT": underscores, language in lower case; a bare code stays as it is.
QString kanonisch(const QString& name)
{
    QString c = name.trimmed();
    c.replace(u'-', u'_');
    const qsizetype ende = c.indexOf(u'_');
    for (qsizetype i = 0; i < (ende < 0 ? c.size() : ende); ++i)
        if (c.at(i).unicode() < 0x80)
            c[i] = c.at(i).toLower();
    return c;
}

} // namespace

AppLocalizations::AppLocalizations(const QString& localeName) : m_localeName(kanonisch(localeName)) {}

AppLocalizations::~AppLocalizations() = default;

Qt::LayoutDirection AppLocalizations::layoutDirection() const
{
    return Sprachcode::sprache(m_localeName) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
}

const AppLocalizations* AppLocalizations::of(const QObject*)
{
    return aktuell().katalog;
}

const AppLocalizations& AppLocalizations::get(const QObject* context)
{
    const AppLocalizations* k = of(context);
    Q_ASSERT_X(k, "AppLocalizations::get", "no catalogue before the first language is set");
    if (k)
        return *k;
    // Release builds: German, the app's language until the member chooses.
    static const auto ersatz = lookupAppLocalizations(QStringLiteral("de"));
    return *ersatz;
}

void AppLocalizations::setCurrent(std::shared_ptr<const AppLocalizations> catalogue)
{
    auto& a = aktuell();
    a.katalog = catalogue.get();
    if (catalogue)
        a.alle.push_back(std::move(catalogue));
}

void AppLocalizations::setCurrentLocale(const QString& locale)
{
    if (!delegate.isSupported(locale))
        return;
    setCurrent(delegate.load(locale).result());
    const QString code = aktuell().katalog->localeName();

    auto& a = aktuell();
    if (QCoreApplication::instance()) {
        // Below Qt's own translation: Qt's texts first where it has them.
        if (!a.toolkit) {
            a.toolkit = std::make_unique<ToolkitTexte>();
            QCoreApplication::installTranslator(a.toolkit.get());
        }
        QTranslator* qt = qtUebersetzung(code);
        if (a.qtInstalliert != qt) {
            if (a.qtInstalliert)
                QCoreApplication::removeTranslator(a.qtInstalliert);
            a.qtInstalliert = nullptr;
            if (!qt->isEmpty() && QCoreApplication::installTranslator(qt))
                a.qtInstalliert = qt;
        }
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(a.katalog->layoutDirection());
}

QStringList AppLocalizations::supportedLocales()
{
    return Sprachcode::unterstuetzt();
}

Pluralregel::Form AppLocalizations::pluralForm(int count, unsigned defined) const
{
    return Pluralregel::waehle(m_localeName, count, defined);
}

int AppLocalizations::selectCase(const QString& value, std::initializer_list<QStringView> cases)
{
    return Auswahlregel::fall(value, cases);
}

QString AppLocalizations::fixed(const char16_t* text, qsizetype length)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text), length);
}

QString AppLocalizations::join(std::initializer_list<QStringView> parts)
{
    qsizetype laenge = 0;
    for (QStringView p : parts)
        laenge += p.size();
    // One allocation and plain copies: texts are joined on every repaint.
    QString text(laenge, Qt::Uninitialized);
    QChar* ziel = text.data();
    for (QStringView p : parts) {
        std::copy(p.begin(), p.end(), ziel);
        ziel += p.size();
    }
    return text;
}

QString AppLocalizations::qtText(const char* context, const char* source) const
{
    const QString t = qtUebersetzung(Sprachcode::sprache(m_localeName))->translate(context, source);
    return t.isEmpty() ? QString::fromLatin1(source) : t;
}

} // namespace norvana
