#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace norvana {

class CheckinSteuerung;
class HintergrundPause;

// The logic of the open code page: the page kind fixed at opening, the
// one-second clock that keeps the code fresh, the state read every 3 s, and
// the closing flag that lets the first of closing, a phase event or a lost
// state win.
class CheckinCodeSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 uhrPeriodeMs = 1000;
    static constexpr qint64 lesenPeriodeMs = 3000;

    explicit CheckinCodeSteuerung(CheckinSteuerung* steuerung, QObject* parent = nullptr);
    ~CheckinCodeSteuerung() override;

    CheckinSteuerung* steuerung() const;
    // "checkin" or "checkout".
    const QString& art() const { return m_art; }
    bool schliesst() const { return m_schliesst; }

    // Takes the page callback and listens; starts the timers.
    void oeffnen();
    // Closed by the member: handles nothing more.
    void schliessenGewaehlt() { m_schliesst = true; }
    void dispose();

    void _uhr();
    void _komplett(const QString& ereignis);
    void _geaendert();

signals:
    void neuZeichnen();
    // Replace the page by the confirmation page of the event.
    void komplett(const QString& ereignis);
    void schliessen();

private:
    QPointer<CheckinSteuerung> m_steuerung;
    QString m_art;
    bool m_schliesst = false;
    bool m_disposed = false;
    HintergrundPause* m_pause;
};

} // namespace norvana
