#pragma once

#include "models/termine/AnreiseArt.h"
#include "models/termine/AnreiseWeg.h"
#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace norvana {

class AppLocalizations;

// A scheduled appointment still to come, at most 30 calendar days ahead.
bool anreiseZeigen(const Termin& termin, const QDateTime& jetzt);

QString anreiseFehlerText(const AppLocalizations& t, AnreiseFehler fehler);

// The route box of an appointment: the member picks how to travel, the box
// tells the server, asks it for a route and shows it. Its column is keyed
// "anreise-" and the appointment key. The route goes into AnreiseWege.
class AnreiseKasten : public QWidget
{
    Q_OBJECT
public:
    AnreiseKasten(Termin termin, QDateTime jetzt, QWidget* parent = nullptr);

    // A newer state of the appointment: computes again when a route is shown
    // and the meeting point or the start moved.
    void setzen(Termin termin, QDateTime jetzt);

    // The mode chosen per appointment key since the program started; never stored.
    static QHash<QString, AnreiseArt>& _gemerkt();

    // "37.5 m" ends in 40 m, 1234 m in "1,2 km" (German).
    static QString _schrittText(const AnreiseSchritt& schritt, const QString& sprache);
    // Metres as kilometres with one decimal, no grouping, in the language's decimal sign.
    static QString _km(double meter, const QString& sprache);
    static QString _zeichenIcon(qint64 zeichen);

    QString _schluessel() const;
    std::optional<AnreiseArt> art() const { return m_art; }
    bool laedt() const { return m_laedt; }
    const std::optional<AnreiseWeg>& weg() const { return m_weg; }
    const std::optional<AnreiseFehler>& fehler() const { return m_fehler; }
    bool nichts() const { return m_nichts; }

    QCoro::Task<> _lesen();
    QCoro::Task<> _waehlen(AnreiseArt art);
    QCoro::Task<> _rechnen();

protected:
    void changeEvent(QEvent* e) override;

private:
    bool _abholung() const;
    void _vonAussen();
    void aufbauen();
    void _wegTeile(QVBoxLayout* l, QWidget* eltern);
    QWidget* _abschnitt(const AnreiseAbschnitt& a, QWidget* eltern);

    Termin m_termin;
    QDateTime m_jetzt;
    std::optional<AnreiseArt> m_art;
    bool m_frageOffen = false;
    bool m_laedt = false;
    std::optional<AnreiseWeg> m_weg;
    std::optional<AnreiseFehler> m_fehler;
    bool m_nichts = false;
    bool m_alle = false;
    int m_lauf = 0;
    QVBoxLayout* m_aussen = nullptr;
    QWidget* m_spalte = nullptr;
};

} // namespace norvana
