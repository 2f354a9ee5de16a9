#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsDelegate.h"
#include "l10n/Sprachcode.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <map>
#include <mutex>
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
};

Aktuell& aktuell()
{
    static Aktuell a;
    return a;
}

std::mutex& regelSperre()
{
    static std::mutex m;
    return m;
}

// CLDR cardinal category of the count for one language, from ICU.
QString kategorie(const QString& localeName, int count)
{
    std::lock_guard lock(regelSperre());
    static std::map<QString, std::unique_ptr<icu::PluralRules>> regeln;
    auto& regel = regeln[localeName];
    if (!regel) {
        UErrorCode status = U_ZERO_ERROR;
        regel.reset(icu::PluralRules::forLocale(icu::Locale(localeName.toLatin1().constData()), status));
        if (U_FAILURE(status))
            regel.reset();
        if (!regel)
            return QStringLiteral("other");
    }
    const icu::UnicodeString k = regel->select(static_cast<int32_t>(count));
    return QString(reinterpret_cast<const QChar*>(k.getBuffer()), k.length());
}

// Qt's own translations of one language; empty (English) where Qt has none.
QTranslator* qtUebersetzung(const QString& code)
{
    static std::map<QString, std::unique_ptr<QTranslator>> cache;
    auto& t = cache[code];
    if (!t) {
        t = std::make_unique<QTranslator>();
        (void)t->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    return t.get();
}

} // namespace

AppLocalizations::AppLocalizations(const QString& localeName) : m_localeName(localeName) {}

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

AppLocalizations::PluralForm AppLocalizations::pluralForm(int count, unsigned defined) const
{
    if (count == 0 && (defined & Zero))
        return Zero;
    if (count == 1)
        return One;
    if (count == 2 && (defined & Two))
        return Two;
    const QString k = kategorie(m_localeName, count);
    auto oder = [defined](PluralForm form, PluralForm sonst) { return (defined & form) ? form : sonst; };
    if (k == u"zero")
        return oder(Zero, Other);
    if (k == u"one")
        return One;
    if (k == u"two")
        return oder(Two, oder(Few, Other));
    if (k == u"few")
        return oder(Few, Other);
    if (k == u"many")
        return oder(Many, Other);
    return Other;
}

int AppLocalizations::selectCase(const QString& value, std::initializer_list<QStringView> cases)
{
    int i = 0;
    for (QStringView c : cases) {
        if (value == c)
            return i;
        ++i;
    }
    const qsizetype punkt = value.lastIndexOf(u'.');
    if (punkt >= 0) {
        const QStringView rest = QStringView(value).mid(punkt + 1);
        i = 0;
        for (QStringView c : cases) {
            if (rest == c)
                return i;
            ++i;
        }
    }
    return -1;
}

QString AppLocalizations::join(std::initializer_list<QStringView> parts)
{
    qsizetype laenge = 0;
    for (QStringView p : parts)
        laenge += p.size();
    QString text;
    text.reserve(laenge);
    for (QStringView p : parts)
        text.append(p);
    return text;
}

QString AppLocalizations::qtText(const char* context, const char* source) const
{
    const QString t = qtUebersetzung(Sprachcode::sprache(m_localeName))->translate(context, source);
    return t.isEmpty() ? QString::fromLatin1(source) : t;
}

} // namespace norvana
