#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

// The device cameras as a live picture. The implementation lives with the
// widgets; its standard() is defined there.
class Kamera : public QObject
{
    Q_OBJECT
public:
    struct Geraet
    {
        QString id;
        QString name;
    };

    ~Kamera() override = default;
    static std::unique_ptr<Kamera> standard();

    // The cameras there are now, the system's default first.
    virtual QList<Geraet> geraete() = 0;
    // Starts the camera of the id, stopping one that runs; its pictures
    // arrive through bild().
    virtual void starten(const QString& id) = 0;
    virtual void anhalten() = 0;

signals:
    void bild(const QImage& bild);
    // The running camera failed or went away.
    void fehler();
};

} // namespace norvana
