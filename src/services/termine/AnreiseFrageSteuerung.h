#pragma once

#include "models/termine/AnreiseLink.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

namespace norvana {

class TerminService;

// Staff's open travel questions, one after another: per appointment the
// meeting point, then the mode of travel. Owns the answer on its way and the
// thank-you pause, so that the view only shows where the questions stand.
class AnreiseFrageSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 dankeMs = 2500;

    // service: none means the program's appointment client.
    explicit AnreiseFrageSteuerung(QList<AnreiseLinkFrage> fragen, TerminService* service = nullptr,
                                   QObject* parent = nullptr);

    const AnreiseLinkFrage& frage() const { return m_frage; }
    int index() const { return m_index; }
    // The option on its way, if any.
    const std::optional<QString>& sendet() const { return m_sendet; }
    bool dankeZeigen() const { return m_dankeZeigen; }
    bool fehler() const { return m_fehler; }
    // The server said the meeting point is settled.
    bool tpFest() const { return m_tpFest; }
    // The meeting point was open when the question came.
    bool mitTreffpunkt() const { return m_mitTreffpunkt; }
    bool fertig() const { return m_fertig; }
    bool waehlenErlaubt() const;
    bool zweiSchritte() const;
    bool tpErledigt() const;

    // Shows this question afresh.
    void setzen(AnreiseLinkFrage frage);
    // Exactly one of the two is given; nothing while an answer or the thanks run.
    QCoro::Task<> waehlen(std::optional<QString> treffpunkt, std::optional<QString> wie);
    // The same, owned here: nobody needs to await it.
    void losschicken(std::optional<QString> treffpunkt, std::optional<QString> wie);
    // Answers and thanks still under way.
    int laufend() const { return m_laufend; }
    QCoro::Task<> danke();
    // The next question, or done: the travel notice goes and fertig is set.
    void weiter();

signals:
    void geaendert();
    // A new question or the thanks: the view scrolls to its top.
    void nachOben();
    // Every question is through.
    void erledigt();

private:
    TerminService* dienst() const;

    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    QList<AnreiseLinkFrage> m_fragen;
    int m_index = 0;
    AnreiseLinkFrage m_frage;
    bool m_mitTreffpunkt = false;
    bool m_tpFest = false;
    std::optional<QString> m_sendet;
    bool m_fehler = false;
    bool m_dankeZeigen = false;
    bool m_fertig = false;
    int m_laufend = 0;
};

} // namespace norvana
