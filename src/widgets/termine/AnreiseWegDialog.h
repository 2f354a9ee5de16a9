#pragma once

#include "models/termine/AnreiseLink.h"
#include "services/termine/AnreiseWegSteuerung.h"
#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QCoroTask>
#include <QHash>
#include <optional>

class QGraphicsOpacityEffect;

namespace norvana {

// The route staff prepared for an appointment ("anreise-weg-fenster"): the
// appointment, the route leg by leg, the other modes staff offer, and the way
// to the travel map page. Laid out in the direction of the route's language;
// shows its controller's state.
class AnreiseWegDialog : public NachfrageRahmen
{
    Q_OBJECT
public:
    static constexpr int blassMs = 200;
    static constexpr double blass = 0.35;

    AnreiseWegDialog(AnreiseWegHinweis hinweis, AnreiseLinkWeg weg, QWidget* parent = nullptr);

    AnreiseWegSteuerung* steuerung() const { return m_steuerung; }
    const AnreiseLinkWeg& weg() const { return m_steuerung->weg(); }
    const std::optional<QString>& rechnet() const { return m_steuerung->rechnet(); }
    bool fehler() const { return m_steuerung->fehler(); }
    bool gesperrt() const { return m_steuerung->gesperrt(); }
    bool karteLaedt() const { return m_steuerung->karteLaedt(); }
    bool wechselnErlaubt() const { return m_steuerung->wechselnErlaubt(); }
    double deckkraft() const { return m_deckkraft; }

    // None: the character itself is shown.
    static std::optional<QString> _pfeilSinnbild(const QString& pfeil);
    static QString _fahrtSinnbild(const QString& bild);

    QCoro::Task<> _wechseln(QString wort);
    QCoro::Task<> _karte();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();
    QWidget* _wegInhalt(QWidget* eltern, const AnreiseWegModell& modell);
    QWidget* _fahrt(QWidget* eltern, const AnreiseFahrtZeile& zeile, int index);
    QWidget* _schritte(QWidget* eltern, const QList<AnreisePfeil>& schritte);

    AnreiseWegSteuerung* m_steuerung;
    // Journey rows unfolded by the member, by index; reset with a new route.
    QHash<int, bool> m_offen;
    double m_deckkraft = 1.0;
    QWidget* m_spalte = nullptr;
};

} // namespace norvana
