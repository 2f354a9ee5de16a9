#pragma once

#include <QAbstractButton>

namespace norvana {

class AppLocalizations;
class OfflineWaechter;

// The hidden offline notice: a 40-pixel bar across the top with the
// countdown; a click brings the notice back. Reconnected it turns green with
// "Verbindung wiederhergestellt" and is no longer a button.
class OfflineLeiste : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int hoehe = 40;

    explicit OfflineLeiste(QWidget* parent = nullptr);

    void aktualisieren(const OfflineWaechter& waechter, const AppLocalizations& texte);
    bool wiederVerbunden() const { return m_wieder; }
    QColor hintergrund() const;
    QColor vordergrund() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_wieder = false;
};

} // namespace norvana
