#pragma once

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

class WizardSteuerung;

// The registration wizard: one route that shows the page its state picks
// (loading, a step screen, the age gate, the duplicate page, the status page
// or the error page) and leaves when the state says so.
class WizardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WizardScreen(QWidget* parent = nullptr);

    WizardSteuerung& state() const { return *m_state; }
    // The page shown now.
    QWidget* seite() const { return m_seite; }

    // The three documents of steps 6 to 8 (addresses are build settings).
    struct DocSpec
    {
        int stufe;
        int step; // WizardStep
        const char* dataKey;
        const char* address;
    };
    static const DocSpec docSpecs[3];
    // A document step counts as accepted for 1, true or "1".
    static bool akzeptiert(const QVariant& wert);

private:
    void aktualisieren();
    QWidget* _activeScreen();
    QString seitenSchluessel() const;

    WizardSteuerung* m_state;
    QWidget* m_seite = nullptr;
    QString m_schluessel;
};

// The wizard's loading page: the hero gradient with a white progress ring.
class LoadingScaffold : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingScaffold(QWidget* parent = nullptr);
};

// The wizard's error page: retry starts again, leave goes back to the start.
class ErrorScaffold : public QWidget
{
    Q_OBJECT
public:
    ErrorScaffold(std::function<void()> retry, std::function<void()> leave, const std::optional<QString>& errorCode,
                  const std::optional<QString>& errorMessage, QWidget* parent = nullptr);
    // The icon and text for a code and a message.
    static QString icon(const std::optional<QString>& errorCode);
    static QString text(const std::optional<QString>& errorCode, const std::optional<QString>& errorMessage);
};

} // namespace norvana
