#include "services/LanguageService.h"
#include "l10n/AppLocalizations.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "utils/AnzeigeOrt.h"
#include "utils/Fehler.h"

#include <QDebug>

namespace norvana {

namespace {
} // namespace

std::unique_ptr<LanguageService> LanguageService::standard()
{
    return std::make_unique<LanguageService>();
}

const QStringList& LanguageService::unterstuetzteCodes()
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

bool LanguageService::istUnterstuetzt(const QString& code)
{
    return unterstuetzteCodes().contains(code.toLower());
}

QString LanguageService::currentCode() const
{
    return QLocale::languageToCode(m_locale.language());
}

LanguageService::LanguageService()
{
    AppLocalizations::setCurrentLocale(QStringLiteral("de"));
}

void LanguageService::anwenden(const QString& code)
{
    const QLocale neu = anzeigeOrt(code);
    const bool anders = neu != m_locale;
    m_locale = neu;
    // The catalogue, Qt's own texts and the layout direction follow the
    // language before any screen hears of the change.
    AppLocalizations::setCurrentLocale(code);
    if (anders)
        emit localeChanged(m_locale);
}

QCoro::Task<> LanguageService::load()
{
    if (m_loaded)
        co_return;
    m_loaded = true;
    try {
        const auto gespeichert = schluessel::appLocale.suchen(Plattform::hole<Einstellungen>());
        // Unsupported or absent: stays German, and the language selection shows again.
        if (gespeichert && istUnterstuetzt(*gespeichert)) {
            m_saved = *gespeichert;
            anwenden(*gespeichert);
        } else {
            anwenden(QStringLiteral("de"));
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[LanguageService] load failed: ") + fehlerText(std::current_exception());
    }
}

QCoro::Task<> LanguageService::setLanguage(QString code)
{
    if (!istUnterstuetzt(code))
        code = QStringLiteral("de");
    // The view switches before the save.
    m_saved = code;
    anwenden(code);
    try {
        schluessel::appLocale.schreiben(Plattform::hole<Einstellungen>(), code);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[LanguageService] save failed: ") + fehlerText(std::current_exception());
    }
    co_return;
}

} // namespace norvana
