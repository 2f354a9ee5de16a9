#pragma once

#include "models/account/AustrittStand.h"
#include "utils/FarbRolle.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>

namespace norvana {

class Fortschrittsring;
class Icon;

// One action of the exit area: a tappable panel with an icon box, title,
// subtitle and a chevron, or a spinner while a request runs.
class AustrittZeile : public QAbstractButton
{
    Q_OBJECT
public:
    AustrittZeile(const QString& key, const QString& icon, FarbRolle farbe, const QString& titel,
                  const QString& untertitel, bool beschaeftigt, QWidget* parent = nullptr);

    // Corner radii of the panel: top, bottom.
    void setEcken(double oben, double unten);
    QString titel() const { return m_titel; }
    QString untertitel() const { return m_untertitel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_titel;
    QString m_untertitel;
    double m_oben = 6;
    double m_unten = 6;
};

// The exit area below the membership tab: the information line and the
// take-back, revoke and cancel rows that the exit state allows, as one
// grouped list. Takes no room when the state allows nothing.
class AustrittKnoepfe : public QWidget
{
    Q_OBJECT
public:
    AustrittKnoepfe(const AustrittStand& stand, const QDateTime& jetzt, bool beschaeftigt,
                    std::function<void()> onWiderrufen, std::function<void()> onKuendigen,
                    std::function<void()> onZuruecknehmen, QWidget* parent = nullptr);

    bool leer() const { return m_leer; }

private:
    bool m_leer = true;
};

// The confirmation before an exit request: true only for the confirm button.
QCoro::Task<bool> austrittRueckfrage(QWidget* kontext, bool gefahr, QString bestaetigen, QString text, QString titel);
// A message without title; completes when it is closed.
QCoro::Task<> austrittMitteilung(QWidget* kontext, QString text);

} // namespace norvana
