#pragma once

#include "models/termine/Termin.h"
#include "services/termine/TreffpunktAntwort.h"

#include <optional>

#include <QCoroTask>
#include <functional>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

namespace norvana {

class TerminService;

// The outcome of one choice: the server's word, unless another answer of the same appointment was still on its way.
struct TreffpunktErgebnis
{
    bool laeuftSchon = false;
    TreffpunktAntwort antwort;
};

// The meeting-point answers of the calendar, by appointment key: the answer
// on its way belongs here, so that it completes whatever the sheet or the
// card that started it does, and a second choice meanwhile sends nothing.
class TreffpunktSteuerung : public QObject
{
    Q_OBJECT
public:
    // service: none means the program's appointment client.
    explicit TreffpunktSteuerung(TerminService* service = nullptr, QObject* parent = nullptr);

    bool laeuft(const QString& schluessel) const { return m_laufend.contains(schluessel); }

    // Sends kind and note; a failure or a refusal comes back not ok with its text.
    // While the key is busy it sends nothing and comes back with laeuftSchon set.
    QCoro::Task<TreffpunktErgebnis> senden(Termin termin, int nummer, QString text);
    // senden in a run of its own, so the answer completes whatever the sheet does; danach
    // gets the outcome while this controller lives.
    void losschicken(Termin termin, int nummer, QString text,
                     std::function<void(const TreffpunktErgebnis&)> danach = {});
    // Runs of losschicken still under way.
    int laufend() const { return m_runs; }

signals:
    void geaendert(const QString& schluessel);
    // Once per answer that went out.
    void beantwortet(const QString& schluessel, bool ok, const QString& meldung);

private:
    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    QSet<QString> m_laufend;
    int m_runs = 0;
};

} // namespace norvana
