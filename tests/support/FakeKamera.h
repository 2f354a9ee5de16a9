#pragma once

#include "services/platform/Kamera.h"

#include <QColor>

namespace norvana::test {

// Cameras a test lists; a started one shows the pictures the test delivers.
class FakeKamera final : public Kamera
{
    Q_OBJECT
public:
    QList<Geraet> geraete() override { return m_geraete; }
    void starten(const QString& id) override
    {
        m_laeuft = id;
        m_starts << id;
    }
    void anhalten() override { m_laeuft.clear(); }

    void setzeGeraete(QList<Geraet> g) { m_geraete = std::move(g); }
    // One picture from the running camera; false when none runs.
    bool liefern(const QImage& b)
    {
        if (m_laeuft.isEmpty())
            return false;
        emit bild(b);
        return true;
    }
    // The running camera fails (unplugged, taken by another program).
    void ausfallen() { emit fehler(); }
    // A plain picture of one colour, as a camera pointed at a sheet would give.
    static QImage flaeche(QColor farbe, QSize groesse = {320, 240})
    {
        QImage b(groesse, QImage::Format_RGB32);
        b.fill(farbe);
        return b;
    }
    const QString& laeuft() const { return m_laeuft; }
    const QStringList& starts() const { return m_starts; }

private:
    QList<Geraet> m_geraete;
    QString m_laeuft;
    QStringList m_starts;
};

} // namespace norvana::test
