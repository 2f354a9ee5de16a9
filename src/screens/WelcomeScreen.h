#pragma once

#include "models/wizard/WizardStatusProbe.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace norvana {

class AnfrageAbbruch;
class Fortschrittsring;
class Fusszeile;
class Knopf;
class Zeitgeber;
class KelmoAvatar;
class KelmoWelcome;
class SeasonalBackground;

// The first screen of every start once a language is chosen. It asks for the
// diagnostics consent, signs a known member in without input (the member
// number the last sign-in stored), reopens or offers an unfinished
// registration, and shows the landing page: the name band, the
// persona's panel and the footer, in two columns from a width of 900.
// The landing page shows as soon as the stored number is read: the automatic
// sign-in runs in a bar above it, within one budget the bar shows, and the
// member can cancel it or go elsewhere (which cancels it too).
class WelcomeScreen : public QWidget
{
    Q_OBJECT
public:
    // ohneAutomatik: reached back from the sign-in page after a session ended; the
    // remembered number is not signed in again by itself.
    enum class Start { mitAutomatik, ohneAutomatik };
    explicit WelcomeScreen(QWidget* parent = nullptr);
    explicit WelcomeScreen(Start start, QWidget* parent = nullptr);
    ~WelcomeScreen() override;

    // The automatic sign-in's budget: the wait for the device's key and the request together.
    static constexpr std::chrono::seconds automatikBudget{15};

    // What the tests look at.
    bool checking() const { return m_checking; }
    bool autoLoginRunning() const { return m_autoLoginRunning; }
    // The loading view shows (until the stored number has been read).
    bool ladeansicht() const { return m_ladeansicht; }
    QString version() const { return m_version; }
    const std::optional<WizardStatusProbe>& resumeProbe() const { return m_resumeProbe; }
    bool zweispaltig() const { return m_gebaut.zweispaltig; }
    KelmoWelcome* panel() const;

    // Spacing and font factors for a window width.
    static double abstandsFaktor(double fensterBreite);
    static double schriftFaktor(double fensterBreite);

    // The resume banner's button.
    QCoro::Task<> resumeFromBanner();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void starten();
    QCoro::Task<> checkAutoLogin();
    QCoro::Task<bool> performAutoLogin(QString nummer);
    QCoro::Task<std::optional<WizardStatusProbe>> probePendingRegistration();
    QCoro::Task<> resumePendingRegistration();
    QCoro::Task<> openPendingRegistration(WizardStatusProbe probe);
    QCoro::Task<> syncResumeBanner();
    QCoro::Task<> loadVersion();
    void automatikAbbrechen();
    void automatikZeigen();
    QWidget* automatikLeiste();

    void aktualisieren();
    QWidget* ladeAnsicht();
    void landingBauen();
    QWidget* einspaltig(double abstand, double schrift);
    QWidget* zweispaltigBauen();
    QWidget* banner();

    bool m_gestartet = false;
    bool m_ohneAutomatik = false;
    bool m_checking = true;
    bool m_ladeansicht = true;
    bool m_autoLoginRunning = false;
    std::shared_ptr<AnfrageAbbruch> m_abbruch;
    qint64 m_automatikSeit = 0; // monotonic ms
    QString m_version = QStringLiteral("...");
    std::optional<WizardStatusProbe> m_resumeProbe;
    int m_probeStand = 0; // counts changes of the resume probe
    int m_themaStand = 0; // counts theme switches

    struct Bau
    {
        bool zweispaltig = false;
        double abstand = 0;
        double schrift = 0;
        int probeStand = -1;
        int themaStand = 0;
        bool operator==(const Bau&) const = default;
    };
    Bau m_gebaut;

    QStackedLayout* m_stapel = nullptr;
    QWidget* m_laden = nullptr;
    QLabel* m_ladeName = nullptr;
    QLabel* m_ladeStatus = nullptr;
    QWidget* m_landing = nullptr;
    QWidget* m_landingInhalt = nullptr;
    QWidget* m_automatik = nullptr;
    QLabel* m_automatikText = nullptr;
    Fortschrittsring* m_automatikRing = nullptr;
    Knopf* m_automatikAbbrechen = nullptr;
    Zeitgeber* m_automatikTakt = nullptr;
    SeasonalBackground* m_saison = nullptr;
    QPointer<KelmoWelcome> m_panel;
    QPointer<Fusszeile> m_fusszeile;
    QPointer<KelmoAvatar> m_avatar;
    QPointer<QWidget> m_kopf;
    QPointer<QWidget> m_band;
};

} // namespace norvana
