#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace norvana {

class Fortschrittsring;
class Icon;
class Tastflaeche;

// The member-number form of the sign-in page: a one-letter prefix (preset
// "M") and five digits. On a valid submission it writes the joined number
// into the page's text and calls the page's sign-in; it reports the digit
// count after every change. It validates only when submitting.
class LoginTab : public QWidget
{
    Q_OBJECT
public:
    // controller: the page's member-number text (read once now, written on submission).
    LoginTab(QString* controller, std::function<void()> onLogin, std::function<void(int)> onDigitsChanged,
             QWidget* parent = nullptr);

    // What the page hands over at every rebuild.
    void setLoading(bool laeuft);
    void setErrorMessage(const std::optional<QString>& meldung);
    bool isLoading() const { return m_laeuft; }

    QString prefix() const;
    QString ziffern() const;
    // Validates and submits (the button and the digit field's done key).
    void handleLogin();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aktualisieren();
    void prefixGeaendert(const QString& text);
    void zifferGeaendert(const QString& text);

    QString* m_controller;
    std::function<void()> m_onLogin;
    std::function<void(int)> m_onDigitsChanged;
    bool m_laeuft = false;
    std::optional<QString> m_meldung;
    bool m_prefixFehler = false;
    bool m_zifferFehler = false;

    QWidget* m_meldungsBox;
    QLabel* m_meldungText;
    QWidget* m_prefixBox;
    QLineEdit* m_prefix;
    QLabel* m_prefixFehlerText;
    QWidget* m_zifferBox;
    QLabel* m_zifferLabel;
    QLineEdit* m_ziffern;
    // The digits last told to the page.
    QString m_gemeldeteZiffern;
    QLabel* m_zifferFehlerText;
    Tastflaeche* m_knopf;
    Icon* m_knopfIcon;
    QLabel* m_knopfText;
    Fortschrittsring* m_ring;
};

} // namespace norvana
