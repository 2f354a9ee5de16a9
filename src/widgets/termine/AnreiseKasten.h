#pragma once

#include "models/termine/AnreiseArt.h"
#include "models/termine/AnreiseWeg.h"
#include "models/termine/Termin.h"

#include <QDateTime>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace norvana {

class AnreiseKastenSteuerung;
class AppLocalizations;

// A scheduled appointment still to come, at most 30 calendar days ahead.
bool anreiseZeigen(const Termin& termin, const QDateTime& jetzt);

QString anreiseFehlerText(const AppLocalizations& t, AnreiseFehler fehler);

// The route box of an appointment: the member picks how to travel and sees
// the route; its controller talks to the server. Its column is keyed
// "anreise-" and the appointment key.
class AnreiseKasten : public QWidget
{
    Q_OBJECT
public:
    AnreiseKasten(Termin termin, QDateTime jetzt, QWidget* parent = nullptr);

    // A newer state of the appointment: computes again when a route is shown
    // and the meeting point or the start moved.
    void setzen(Termin termin, QDateTime jetzt);

    // "37.5 m" ends in 40 m, 1234 m in "1,2 km" (German).
    static QString _schrittText(const AnreiseSchritt& schritt, const QString& sprache);
    // Metres as kilometres with one decimal, no grouping, in the language's decimal sign.
    static QString _km(double meter, const QString& sprache);
    static QString _zeichenIcon(qint64 zeichen);

    QString _schluessel() const;
    AnreiseKastenSteuerung* steuerung() const { return m_steuerung; }
    std::optional<AnreiseArt> art() const;
    const std::optional<AnreiseWeg>& weg() const;
    bool nichts() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();
    void _wegTeile(QVBoxLayout* l, QWidget* eltern);
    QWidget* _abschnitt(const AnreiseAbschnitt& a, QWidget* eltern);

    AnreiseKastenSteuerung* m_steuerung = nullptr;
    // All steps shown, not only the first six.
    bool m_alle = false;
    QVBoxLayout* m_aussen = nullptr;
    QWidget* m_spalte = nullptr;
};

} // namespace norvana
