#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <memory>

namespace norvana {

enum class TitelleistenStil { normal, verborgen };

// The main window as the operating system shows it. The implementation
// lives with the widgets; its standard() is defined there.
class FensterManager : public QObject
{
    Q_OBJECT
public:
    ~FensterManager() override = default;

    virtual QCoro::Task<> initialisieren() = 0;
    // Completes when the window can take the calls below.
    virtual QCoro::Task<> bereitZumZeigen() = 0;

    virtual void setTitelleistenStil(TitelleistenStil stil) = 0;
    virtual bool istVollbild() const = 0;
    virtual void setVollbild(bool an) = 0;
    virtual bool istMaximiert() const = 0;
    virtual void entmaximieren() = 0;
    virtual bool istMinimiert() const = 0;
    virtual void wiederherstellen() = 0;
    virtual void setGroesse(QSize groesse) = 0;
    // Centres the window in the visible area of the display under the mouse
    // pointer (the primary display when none is).
    virtual void zentrieren() = 0;
    virtual void setMindestgroesse(QSize groesse) = 0;
    virtual void setHintergrundfarbe(QColor farbe) = 0;
    virtual void setTaskleisteAuslassen(bool auslassen) = 0;
    virtual void setTitel(const QString& titel) = 0;
    // Keeps the window above other applications' windows while on.
    virtual void setImmerOben(bool an) = 0;
    virtual void zeigen() = 0;
    virtual void fokussieren() = 0;
    virtual void verbergen() = 0;
    // While on, the close button only raises schliessenAngefragt().
    virtual void setSchliessenVerhindern(bool an) = 0;
    virtual void zerstoeren() = 0;

    static std::unique_ptr<FensterManager> standard();

signals:
    // The window listener: the member asked to close the window.
    void schliessenAngefragt();
};

} // namespace norvana
