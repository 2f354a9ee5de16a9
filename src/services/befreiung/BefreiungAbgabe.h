#pragma once

#include "models/aufgaben/PostFiliale.h"
#include "models/befreiung/BefreiungAntrag.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace norvana {

class BefreiungVorgang;

// The hand-in of the signed form: the way (in person or by post), the steps
// at the fund's office or at the post office, each answer through the shared send.
class BefreiungAbgabe : public QObject
{
    Q_OBJECT
public:
    explicit BefreiungAbgabe(BefreiungVorgang& vorgang, QObject* parent = nullptr);

    // At the start: a hand-in step without the fund's branch office fetches the task again.
    bool startNeuLadenNoetig() const;
    QCoro::Task<> startNeuLaden();

    // The way tapped on the way choice: "personal" or "post"; none at first.
    const std::optional<QString>& weg() const { return m_weg; }
    void wegWaehlen(QString weg);
    QCoro::Task<bool> wegSenden();
    // The step action with the fields, for the given step or the task's own.
    QCoro::Task<bool> wegSchritt(Json felder, std::optional<int> distanzM = std::nullopt,
                                 std::optional<QString> schritt = std::nullopt);
    // The current step with one answer field, or none when the name is empty.
    QCoro::Task<bool> schrittAntwort(QString feld = {}, QString wert = {});
    // Where the member hands in: the fund's branch office, else the fund itself.
    std::optional<BefreiungStelle> abgabeStelle() const;
    // Whole metres from the member to the place; none without either position.
    QCoro::Task<std::optional<int>> distanzZu(std::optional<AufgabePunkt> ort);
    // One press: the arrival (with the distance) and then the hand-in itself.
    QCoro::Task<> e2Abgegeben();

    // ---- posting -------------------------------------------------------------------------------
    const std::optional<QList<PostFiliale>>& filialen() const { return m_filialen; }
    bool filialenAngefragt() const { return m_filialenGeladen; }
    const std::optional<AufgabePunkt>& standort() const { return m_standort; }
    bool standortGefragt() const { return m_standortGefragt; }
    const std::optional<PostFiliale>& filiale() const { return m_filiale; }
    void filialeWaehlen(PostFiliale filiale);
    // Once per screen.
    QCoro::Task<> filialenLaden();
    // Known distances first (nearest first), then the rest by name.
    QList<FilialeMitAbstand> filialenSortiert() const;
    QCoro::Task<> woBinIch();
    QCoro::Task<> inFiliale();
    // At the front: the front, then the back when the server moved on to it.
    QCoro::Task<> e3Weiter();
    // The tracking number is trimmed and sent only for a registered letter.
    QCoro::Task<bool> po13Senden(QString sendungsnummer);

private:
    BefreiungVorgang& m_v;
    std::optional<QString> m_weg;
    std::optional<QList<PostFiliale>> m_filialen;
    bool m_filialenGeladen = false;
    std::optional<AufgabePunkt> m_standort;
    bool m_standortGefragt = false;
    std::optional<PostFiliale> m_filiale;
};

} // namespace norvana
