#include "services/LanguageService.h"
#include "l10n/AppLocalizations.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"

namespace norvana {

namespace {
const char* const kSchluessel = "app_locale_v1";
const char* const kCodes[] = {"ar", "bg", "cs", "da", "de", "et", "en", "es", "fr", "hr", "it", "lv", "lt", "hu",
                              "nl", "nb", "pl", "pt", "ro", "sk", "sl", "sr", "fi", "sv", "tr", "el", "ru", "uk"};
} // namespace

LanguageService& LanguageService::instance()
{
    static LanguageService dienst;
    return dienst;
}

bool LanguageService::istUnterstuetzt(const QString& code)
{
    for (const char* c : kCodes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

void LanguageService::zuruecksetzen()
{
    m_saved.reset();
    anwenden(QStringLiteral("de"));
}

void LanguageService::anwenden(const QString& code)
{
    m_code = code;
    m_locale = QLocale(code);
    // The catalogue, Qt's own texts and the layout direction follow the language.
    AppLocalizations::setCurrentLocale(code);
}

QCoro::Task<> LanguageService::load()
{
    auto& prefs = Plattform::hole<Einstellungen>();
    const auto gespeichert = prefs.text(QString::fromLatin1(kSchluessel));
    // A stored code this build does not know is ignored.
    if (gespeichert && istUnterstuetzt(*gespeichert)) {
        m_saved = *gespeichert;
        anwenden(*gespeichert);
    } else {
        anwenden(m_code);
    }
    co_return;
}

QCoro::Task<> LanguageService::setLanguage(QString code)
{
    if (!istUnterstuetzt(code))
        co_return;
    Plattform::hole<Einstellungen>().setzen(QString::fromLatin1(kSchluessel), code);
    m_saved = code;
    anwenden(code);
    emit localeChanged(m_locale);
}

} // namespace norvana
