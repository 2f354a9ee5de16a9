#pragma once

#include "services/platform/FensterManager.h"

#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace norvana {

// The main window on Qt Widgets. The start-up sequence sets the window up
// before the root widget exists: calls made until then are kept and applied
// to it, in order, when it is attached.
class QtFensterManager final : public FensterManager
{
    Q_OBJECT
public:
    QtFensterManager();

    void anhaengen(QWidget* fenster);
    QWidget* fenster() const { return m_fenster; }
    // Attaches the root widget to the registered window manager.
    static void hauptfensterAnmelden(QWidget* fenster);

    QCoro::Task<> initialisieren() override;
    QCoro::Task<> bereitZumZeigen() override;
    void setTitelleistenStil(TitelleistenStil stil) override;
    bool istVollbild() const override;
    void setVollbild(bool an) override;
    bool istMaximiert() const override;
    void entmaximieren() override;
    bool istMinimiert() const override;
    void wiederherstellen() override;
    void setGroesse(QSize groesse) override;
    void zentrieren() override;
    void setMindestgroesse(QSize groesse) override;
    void setHintergrundfarbe(QColor farbe) override;
    void setTaskleisteAuslassen(bool auslassen) override;
    void setTitel(const QString& titel) override;
    void setImmerOben(bool an) override;
    void zeigen() override;
    void fokussieren() override;
    void verbergen() override;
    void setSchliessenVerhindern(bool an) override;
    void zerstoeren() override;

    bool schliessenVerhindert() const { return m_schliessenVerhindern; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ausfuehren(std::function<void(QWidget*)> schritt);
    void flaggeSetzen(Qt::WindowType flagge, bool an);
    void lebenszyklusMelden(bool verborgen);

    QPointer<QWidget> m_fenster;
    QMetaObject::Connection m_zerstoertVerbindung;
    std::vector<std::function<void(QWidget*)>> m_wartend;
    bool m_schliessenVerhindern = false;
    bool m_zerstoert = false;
    QColor m_hintergrund;
};

} // namespace norvana
