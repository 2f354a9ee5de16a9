#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace norvana {

class Animation;
class AppLocalizations;
class Fortschrittsring;
class OfflineWaechter;

// The countdown line of the offline notice: a small ring that runs down with
// the seconds and "Nächster Versuch in 5 s · Versuch 1", or a turning ring
// and "Verbinde …" while an attempt runs.
class OfflineTakt : public QWidget
{
    Q_OBJECT
public:
    explicit OfflineTakt(QWidget* parent = nullptr);

    void aktualisieren(const OfflineWaechter& waechter, const AppLocalizations& texte);
    QString text() const;
    Fortschrittsring* ring() const { return m_ring; }
    // Between two steps of the ring running down.
    static constexpr int rundeTaktMs = 50;

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void anhalten();

    Fortschrittsring* m_ring;
    QLabel* m_text;
    QPointer<Animation> m_lauf;
    // The pair of attempt and seconds the ring runs for.
    int m_versuch = -1;
    int m_sekunden = -1;
};

} // namespace norvana
