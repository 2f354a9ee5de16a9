#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <optional>

namespace norvana {

class AnrufKarte;
class Navigator;
class VoiceCallService;
enum class CallState;

// The app-wide floating call card: above every route of the root navigator
// (also above routes pushed later) while a call is set up or runs, unless the
// dashboard suppressed it while its full call screen shows. Owns the
// process's one root navigator key.
class AnrufOverlay : public QObject
{
    Q_OBJECT
public:
    static constexpr int rand = 8;
    static constexpr int hoehe = 76;
    static constexpr int breiteMax = 320;
    static constexpr int obenAbstand = 12;

    // The program's one, in Dienste; the static calls below go to it.
    static std::unique_ptr<AnrufOverlay> standard();
    AnrufOverlay() = default;
    ~AnrufOverlay() override;

    // The root navigator, through which services open screens without a screen.
    static Navigator* navigatorKey();
    // Once per process: the card follows the call service's state from now on.
    static void aktivieren();
    static bool aktiviert();
    // While true no card shows; a change checks again.
    static void unterdruecken(bool an);

    bool unterdrueckt() const { return m_unterdrueckt; }
    // The card while it shows.
    AnrufKarte* karte() const;
    std::optional<QPoint> ort() const { return m_ort; }
    // A drag by this much, clamped to the window.
    void verschieben(QPoint delta);
    // The card's width in a window of that width.
    static int breiteFuer(int fensterBreite);
    QPoint standardOrt() const;

    // Tests: forget the card, the subscription and the position.
    static void zuruecksetzen();

private:
    static AnrufOverlay& programm();
    void _aktivieren();
    void _pruefen();
    void _zeigen();
    void _verbergen();
    VoiceCallService* dienst() const;

    QPointer<VoiceCallService> m_dienst;
    QPointer<AnrufKarte> m_eintrag;
    QMetaObject::Connection m_abo;
    bool m_aktiviert = false;
    bool m_unterdrueckt = false;
    std::optional<QPoint> m_ort;

    friend class AnrufKarte;
};

} // namespace norvana
