#pragma once

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <optional>
#include <memory>

namespace norvana {

// The language in which the member sees the application (schluessel::appLocale).
// German until a choice exists; an unsupported stored code is ignored.
class LanguageService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<LanguageService> standard();

    // Start-up: reads the stored choice once.
    QCoro::Task<> load();
    // Switches at once (localeChanged), then stores; completes after storing
    // (or after storing failed). An unsupported code becomes "de".
    QCoro::Task<> setLanguage(QString code);

    QLocale locale() const { return m_locale; }
    // The current locale's language code, deprecated codes replaced ("iw" -> "he").
    QString currentCode() const;
    QString code() const { return currentCode(); }
    // The member's choice; none until one was made or loaded.
    std::optional<QString> savedCode() const { return m_saved; }
    bool loaded() const { return m_loaded; }

    // One of the 28 languages of the app (compared in lower case).
    static bool istUnterstuetzt(const QString& code);
    static const QStringList& unterstuetzteCodes();
    // A new service starts German, and so does the catalogue.
    LanguageService();

signals:
    void localeChanged(const QLocale& locale);

private:
    void anwenden(const QString& code);

    QLocale m_locale{QLocale::German};
    std::optional<QString> m_saved;
    bool m_loaded = false;
};

} // namespace norvana
