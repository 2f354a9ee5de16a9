#pragma once

#include "models/werkzeuge/RechnerVerlauf.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

class ApiService;

// What the calculator shows of its server-kept history. A message that is
// empty stands for "the server could not be reached"; the window says that in
// the member's language.
struct RechnerVerlaufStand
{
    bool offen = false;
    bool laedt = false;
    // A list has come at least once: a reload shows it while it runs.
    bool geladen = false;
    QList<RechnerEintrag> eintraege;
    std::optional<QString> ladeFehler;
    // Results the server did not keep, and why the last one failed.
    int ungespeichert = 0;
    std::optional<QString> letzteMeldung;
};

// The calculator's history on the server: list, add, delete one, clear.
// Owns the calls in flight; a result on the keypad stands whatever the
// server says.
class RechnerSteuerung : public QObject
{
    Q_OBJECT
public:
    explicit RechnerSteuerung(ApiService& api, QObject* parent = nullptr);
    // Over the program's REST client.
    static std::unique_ptr<RechnerSteuerung> standard();

    const RechnerVerlaufStand& stand() const { return m_stand; }

    // Keeps a finished calculation; the open history loads again after it.
    QCoro::Task<> merken(QString ausdruck, QString ergebnis);
    // Opens the history (and loads it) or closes it.
    QCoro::Task<> umschalten();
    void schliessen();
    QCoro::Task<> laden();
    // False when the server refused; fehlgeschlagen carries its message.
    QCoro::Task<bool> loeschen(qint64 id);
    QCoro::Task<bool> leeren();

signals:
    void geaendert();
    // A delete or clear the server refused (empty: it could not be reached).
    void fehlgeschlagen(const QString& meldung);

private:
    QPointer<ApiService> m_api;
    RechnerVerlaufStand m_stand;
};

} // namespace norvana
