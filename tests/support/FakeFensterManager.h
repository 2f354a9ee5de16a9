#pragma once

#include "services/platform/FensterManager.h"

#include <QStringList>

namespace norvana::test {

// Records every call in order ("groesse 1280x800", "zeigen", ...) and keeps
// the window's state. schliessenKlicken() plays the member's close button.
class FakeFensterManager final : public FensterManager
{
    Q_OBJECT
public:
    QCoro::Task<> initialisieren() override;
    QCoro::Task<> bereitZumZeigen() override;
    void setTitelleistenStil(TitelleistenStil stil) override;
    bool istVollbild() const override { return vollbild; }
    void setVollbild(bool an) override;
    bool istMaximiert() const override { return maximiert; }
    void entmaximieren() override;
    bool istMinimiert() const override { return minimiert; }
    void wiederherstellen() override;
    void setGroesse(QSize g) override;
    void zentrieren() override;
    void setMindestgroesse(QSize g) override;
    void setHintergrundfarbe(QColor farbe) override;
    void setTaskleisteAuslassen(bool auslassen) override;
    void setTitel(const QString& t) override;
    void setImmerOben(bool an) override;
    void zeigen() override;
    void fokussieren() override;
    void verbergen() override;
    void setSchliessenVerhindern(bool an) override;
    void zerstoeren() override;

    // The close button: a close request while prevent-close is on, else closed.
    void schliessenKlicken();
    // bereitZumZeigen() waits until freigeben().
    void bereitHalten() { m_halten = true; }
    void freigeben();

    QStringList aufrufe;
    // A call whose record starts with this throws Fehler.
    QString wirftBei;
    bool vollbild = false;
    bool maximiert = false;
    bool minimiert = false;
    bool sichtbar = false;
    bool fokussiert = false;
    bool immerOben = false;
    bool schliessenVerhindert = false;
    bool zerstoert = false;
    QSize groesse;
    QSize mindestgroesse;
    QString titel;

signals:
    void freigegeben();

private:
    void merken(const QString& aufruf);
    bool m_halten = false;
};

} // namespace norvana::test
