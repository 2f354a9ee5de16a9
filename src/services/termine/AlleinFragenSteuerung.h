#pragma once

#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

namespace norvana {

class AlleinAntwortSteuerung;
class TerminService;

// Today's open attendance questions asked in one pop-up: loads them, owns
// their answers, and a moment after the last one is through says fertig.
class AlleinFragenSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 schliessenNachMs = 1200;

    // service: none means the program's appointment client.
    explicit AlleinFragenSteuerung(TerminService* service = nullptr, QObject* parent = nullptr);

    // Today's questions as of jetzt; none when nothing is due or the load failed.
    // Transport errors reach the caller.
    QCoro::Task<> laden(QDateTime jetzt);
    const QList<Termin>& fragen() const { return m_fragen; }
    void setzen(QList<Termin> fragen) { m_fragen = std::move(fragen); }
    // The answers of the questions' boxes; their outcomes come as its beantwortet.
    AlleinAntwortSteuerung* antworten() const { return m_antworten; }
    int beantwortet() const { return int(m_beantwortet.size()); }

signals:
    // Every question is answered and the moment has passed: the pop-up closes.
    void fertig();

private:
    QCoro::Task<> _eineFertig(Termin termin);

    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    AlleinAntwortSteuerung* m_antworten;
    QList<Termin> m_fragen;
    QSet<QString> m_beantwortet;
};

} // namespace norvana
