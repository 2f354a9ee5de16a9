#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace norvana {

class CheckinSteuerung;
class HintergrundPause;
class TerminService;

// The check-in area of the start page: loads the appointments of yesterday,
// today and tomorrow, keeps one controller per appointment whose check-in is
// open (in the order they were first seen), reads their states and keeps
// their codes fresh. The widget shows it and opens the pages.
class CheckinBereichSteuerung : public QObject
{
    Q_OBJECT
public:
    // The confirmation page for the controller's key and the event.
    using Gruen = std::function<void(const QString& schluessel, const QString& ereignis)>;

    static constexpr qint64 terminePeriodeMs = 60000;
    static constexpr qint64 lesenPeriodeMs = 10000;
    static constexpr qint64 codePeriodeMs = 5000;

    explicit CheckinBereichSteuerung(TerminService* service, QObject* parent = nullptr);
    ~CheckinBereichSteuerung() override;

    void setGruen(Gruen gruen) { m_gruen = std::move(gruen); }
    // When the area is first shown: the three timers, the first load at once.
    void starten();
    bool gestartet() const { return m_gestartet; }
    // Every controller disposed, the timers stopped.
    void dispose();

    QCoro::Task<> _laden();
    void _lesen();
    void _codes();

    QList<CheckinSteuerung*> steuerungen() const;
    QList<CheckinSteuerung*> sichtbare() const;
    CheckinSteuerung* steuerung(const QString& schluessel) const;
    const QSet<QString>& gesperrt() const { return m_gesperrt; }
    // Loads, reads and code requests still under way.
    int laufend() const { return m_laufend; }

signals:
    void geaendert();

private:
    void losschicken(QCoro::Task<> task);
    void entfernen(CheckinSteuerung* s);

    QPointer<TerminService> m_service;
    std::vector<std::pair<QString, QPointer<CheckinSteuerung>>> m_steuerungen;
    QSet<QString> m_gesperrt;
    HintergrundPause* m_pause;
    Gruen m_gruen;
    bool m_gestartet = false;
    bool m_disposed = false;
    int m_laufend = 0;
};

} // namespace norvana
