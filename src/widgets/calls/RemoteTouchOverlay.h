#pragma once

#include "services/remote/RemoteAgentState.h"
#include "toolkit/Huelle.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <memory>

namespace norvana {

class Fernsitzung;
class Zeitgeber;

// While remote support connects or runs, shows the staff member where the
// member touches: every pointer that is down, and a fading ring where one
// was lifted. It only watches the application's events and lets every one
// through; the painting layer takes no input.
class RemoteTouchOverlay : public Huelle
{
    Q_OBJECT
public:
    static constexpr qint64 wellenMs = 650;
    static constexpr qint64 taktMs = 16;

    struct Welle {
        QPointF ort;
        qint64 seit = 0; // monotonic ms of the lift
    };

    // Follows the registered agent.
    explicit RemoteTouchOverlay(QWidget* kind, QWidget* parent = nullptr);
    RemoteTouchOverlay(QWidget* kind, std::shared_ptr<Fernsitzung> sitzung, QWidget* parent = nullptr);
    ~RemoteTouchOverlay() override;

    bool aktiv() const { return m_aktiv; }
    const QHash<int, QPointF>& zeiger() const { return m_zeiger; }
    const QList<Welle>& wellen() const { return m_wellen; }
    // The frame timer runs only while something is drawn or fades.
    bool taktLaeuft() const;
    // How often the painting layer was handed new pointers and rings.
    int neuaufbauten() const { return m_neuaufbauten; }
    QWidget* maler() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void _zustand(RemoteAgentState s);
    void _down(int zeiger, const QPointF& ort);
    void _move(int zeiger, const QPointF& ort);
    void _end(int zeiger);
    void _tick();
    void _taktAnpassen();
    void neuAufbauen();
    bool innerhalb(const QObject* o) const;

    std::shared_ptr<Fernsitzung> m_sitzung;
    bool m_aktiv = false;
    QHash<int, QPointF> m_zeiger;
    QList<Welle> m_wellen;
    std::unique_ptr<Zeitgeber> m_ticker;
    class TouchPainter* m_maler;
    int m_neuaufbauten = 0;
};

// The painting layer: the pointers and rings it was given last, in blue.
class TouchPainter : public QWidget
{
    Q_OBJECT
public:
    struct Kreis {
        QPointF mitte;
        double radius = 0;
        double deckkraft = 0;
        bool gefuellt = false;
        double strich = 0;
    };

    explicit TouchPainter(QWidget* parent = nullptr);
    void setzen(QList<QPointF> zeiger, QList<RemoteTouchOverlay::Welle> wellen, qint64 dauerMs);
    // What a paint at monotonic time jetzt draws.
    QList<Kreis> kreise(qint64 jetzt) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QPointF> m_zeiger;
    QList<RemoteTouchOverlay::Welle> m_wellen;
    qint64 m_dauer = RemoteTouchOverlay::wellenMs;
};

} // namespace norvana
