#pragma once

#include "models/termine/CheckinStand.h"
#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace norvana {

class AppLocalizations;

// The green page shown once when a check-in or a check-out was recorded.
// Its colours are the same in both themes.
class CheckinKomplettSeite : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb seitenFarbe = 0xFF1B5E20;
    static constexpr QRgb scheibenFarbe = 0xFF2E7D32;

    // ereignis: "checkin" or "checkout".
    CheckinKomplettSeite(QString ereignis, Termin termin, CheckinStand stand, QWidget* parent = nullptr);

    // Shows the page over kontext's navigator once nothing else holds the top
    // of the window (an open question of the pop-up chain), and holds it while
    // the page shows; ersetzt: the code page whose place it takes.
    static QCoro::Task<> zeigen(QPointer<QWidget> kontext, QString ereignis, Termin termin, CheckinStand stand,
                                QPointer<QWidget> ersetzt = {});

    const QString& ereignis() const { return m_ereignis; }
    // The lines of the information box, in order.
    static QStringList zeilen(const AppLocalizations& t, const QString& ereignis, const Termin& termin,
                              const CheckinStand& stand);
    static QString untertitel(const AppLocalizations& t, const QString& ereignis, const CheckinStand& stand);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_ereignis;
    Termin m_termin;
    CheckinStand m_stand;
};

} // namespace norvana
