#pragma once

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <optional>

namespace norvana {

// The member's chosen language ("app_locale_v1").
class LanguageService : public QObject
{
    Q_OBJECT
public:
    static LanguageService& instance();

    QCoro::Task<> load();
    QLocale locale() const { return m_locale; }
    QString code() const { return m_code; }
    std::optional<QString> savedCode() const { return m_saved; }
    QCoro::Task<> setLanguage(QString code);

    static bool istUnterstuetzt(const QString& code);
    // Tests: back to the state before load.
    void zuruecksetzen();

signals:
    void localeChanged(const QLocale& locale);

private:
    void anwenden(const QString& code);
    QString m_code = QStringLiteral("de");
    QLocale m_locale{QLocale::German};
    std::optional<QString> m_saved;
};

} // namespace norvana
