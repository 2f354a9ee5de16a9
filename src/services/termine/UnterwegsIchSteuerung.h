#pragma once

#include "models/termine/Termin.h"
#include "models/termine/UnterwegsIch.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace norvana {

class TerminService;

// Where the member's on-my-way answer of one appointment stands.
struct UnterwegsIchStand
{
    // What the last successful action implies, shown instead of the server's state until gemerktBis.
    std::optional<UnterwegsIch> gemerkt;
    std::optional<QDateTime> gemerktBis;
    // The member chose to change the answer: the question shows although one exists.
    bool nochmal = false;
    bool beschaeftigt = false;
    // The last action did not reach the server (until the next one starts).
    bool nichtGesendet = false;
};

// The on-my-way answers of a view, by appointment key: the action on its way
// and what it implies belong here, so that a rebuilt box shows them again.
class UnterwegsIchSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 merkenSekunden = 90;

    // service: none means the program's appointment client.
    explicit UnterwegsIchSteuerung(TerminService* service = nullptr, QObject* parent = nullptr);

    UnterwegsIchStand stand(const QString& schluessel) const { return m_staende.value(schluessel); }
    // The effective state: the remembered one while it lasts and differs from the server's.
    std::optional<UnterwegsIch> ich(const Termin& termin) const;
    UnterwegsIch basis(const Termin& termin) const;
    void merken(const QString& schluessel, UnterwegsIch stand);
    void nochmalFragen(const QString& schluessel);
    int laufend() const { return m_laufend; }

    // Says "on my way" without sharing the position.
    QCoro::Task<> ja(Termin termin);
    // 2 later, 3 not coming; a running share of the appointment stops first.
    QCoro::Task<> antworten(Termin termin, int nummer);
    QCoro::Task<> stoppen(Termin termin);
    // The same, owned here.
    void losschicken(QCoro::Task<> aktion);

signals:
    void geaendert(const QString& schluessel);

private:
    // Runs one action of the key: busy meanwhile, the hint cleared; nothing while busy.
    template <typename Aktion>
    QCoro::Task<> tun(QString schluessel, Aktion aktion);
    void setzen(const QString& schluessel, UnterwegsIchStand stand);
    TerminService* dienst() const;

    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    QHash<QString, UnterwegsIchStand> m_staende;
    int m_laufend = 0;
};

} // namespace norvana
