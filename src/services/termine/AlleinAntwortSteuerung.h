#pragma once

#include "models/termine/AlleinAntwort.h"
#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class TerminService;

// Where the attendance answer of one appointment stands.
struct AlleinAntwortStand
{
    bool beschaeftigt = false;
    // The answer the server recorded; none while the question is open.
    std::optional<AlleinAntwort> antwort;
};

// The attendance answers of a view, by appointment key. An answer on its way
// belongs here and not to the box that started it: it completes even when
// the box is rebuilt or gone, and a new box of the same appointment shows
// the same busy state and recorded answer.
class AlleinAntwortSteuerung : public QObject
{
    Q_OBJECT
public:
    // Runs after a completed answer (not after a failed one) and is awaited before the key is free again.
    using Fertig = std::function<QCoro::Task<>(const Termin&)>;

    // service: none means the program's appointment client.
    explicit AlleinAntwortSteuerung(TerminService* service = nullptr, QObject* parent = nullptr);

    void setFertig(Fertig fertig) { m_fertig = std::move(fertig); }
    AlleinAntwortStand stand(const QString& schluessel) const { return m_staende.value(schluessel); }
    // Answers still on their way.
    int laufend() const { return m_laufend; }

    // antwort 1 attended, 2 not (grund and text go only with 2). Nothing while the key is busy.
    QCoro::Task<> senden(Termin termin, int antwort, std::optional<QString> grund = std::nullopt,
                         std::optional<QString> text = std::nullopt);
    // The same, owned here: nobody needs to await it.
    void losschicken(Termin termin, int antwort, std::optional<QString> grund = std::nullopt,
                     std::optional<QString> text = std::nullopt);

signals:
    void geaendert(const QString& schluessel);
    // How the server took an answer, once per answer, for the view's snack bar.
    void beantwortet(const QString& schluessel, AlleinErgebnis ergebnis);

private:
    void setzen(const QString& schluessel, AlleinAntwortStand stand);

    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    Fertig m_fertig;
    QHash<QString, AlleinAntwortStand> m_staende;
    int m_laufend = 0;
};

} // namespace norvana
