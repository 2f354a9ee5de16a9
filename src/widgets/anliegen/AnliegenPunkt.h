#pragma once

#include <QColor>
#include <QWidget>

namespace norvana {

// One round step mark: filled or framed, with a check mark or a number.
class AnliegenPunkt : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double durchmesser READ durchmesser)
    Q_PROPERTY(QColor fuellung READ fuellung)
    Q_PROPERTY(QColor rand READ rand)
    Q_PROPERTY(double randBreite READ randBreite)
    Q_PROPERTY(bool haken READ haken)
    Q_PROPERTY(QString nummer READ nummer)
public:
    struct Aussehen
    {
        double durchmesser = 10;
        QColor fuellung; // invalid: none
        QColor rand;     // invalid: none
        double randBreite = 0;
        bool haken = false;
        double hakenGroesse = 16;
        QString nummer;
        QColor nummerFarbe;
    };

    explicit AnliegenPunkt(Aussehen aussehen, QWidget* parent = nullptr);

    double durchmesser() const { return m_a.durchmesser; }
    QColor fuellung() const { return m_a.fuellung; }
    QColor rand() const { return m_a.rand; }
    double randBreite() const { return m_a.randBreite; }
    bool haken() const { return m_a.haken; }
    QString nummer() const { return m_a.nummer; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Aussehen m_a;
};

} // namespace norvana
