#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

class Animation;
class AppLocalizations;
class Icon;
class KelmoNachLinks;
class Tastflaeche;
class Zeitgeber;

// The persona's corner on the sign-in page: the mascot and a speech bubble
// that comments on what the member does, and, after 8 s without typing or at
// the page's first error, a panel for a forgotten member number.
class KelmoLoginCoach : public QWidget
{
    Q_OBJECT
public:
    struct Stand
    {
        int digitCount = 0;
        bool isLoading = false;
        std::optional<QString> errorMessage;
        std::optional<QString> foundFirstName;
        bool operator==(const Stand&) const = default;
    };

    explicit KelmoLoginCoach(QString phone, QWidget* parent = nullptr);
    ~KelmoLoginCoach() override;

    // The page rebuilt the coach with new values.
    void aktualisieren(const Stand& neu);
    const Stand& stand() const { return m_stand; }

    bool revealed() const { return m_revealed; }
    bool forgotOpen() const { return m_forgotOpen; }
    // The panel chevron's turn in degrees (0 folded, 180 unfolded).
    double pfeilWinkel() const;
    // The bubble's text and the mascot's glyph for a state.
    static QString nachricht(const AppLocalizations& t, const Stand& s);
    static QString glyphe(const Stand& s);

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void scheduleIdleReveal();
    void aufdecken();
    void vergessenUmschalten();
    void texteSetzen(bool animiert);
    void anrufen();

    QString m_phone;
    Stand m_stand;
    bool m_revealed = false;
    bool m_forgotOpen = false;
    bool m_gezeigt = false;
    Zeitgeber* m_idleTimer;

    QWidget* m_maskottchen;
    KelmoNachLinks* m_figur;
    QWidget* m_blase;
    QLabel* m_willkommen;
    QLabel* m_nachricht;
    QWidget* m_panel;
    QLabel* m_kopfText;
    Icon* m_pfeil;
    QPointer<Animation> m_pfeilDrehung;
    QWidget* m_details;
    QLabel* m_keineSms;
    QLabel* m_einzigerWeg;
    QLabel* m_kontakt;
};

} // namespace norvana
