#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace norvana {

class ApiService;
class Zeitgeber;

// Saves the power-of-attorney wizard's answers on the server by itself.
// Every change counts one edit revision; the server has everything when the
// saved revision (which only grows) equals it. At most one "speichern" is on
// its way; a change meanwhile sets the resend flag, so the newest answers go
// out right after the answer. It works on a copy of the answers, never on the
// page's widgets, so it can finish after the page has closed: abgeben() hands
// it over, and it deletes itself once nothing is left to send.
class KkVollmachtAutosave : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 tippPauseMs = 800;
    using UhrFn = std::function<QDateTime()>;

    KkVollmachtAutosave(ApiService* api, KkVollmachtAnfrage anfrage, UhrFn uhr);
    ~KkVollmachtAutosave() override;

    // A choice: one revision, saved at once; a failure is reported (nichtGespeichert).
    void gewaehlt(const KkAntworten& antworten);
    // A keystroke: one revision, saved after 800 ms without another one.
    void getippt(const KkAntworten& antworten);
    // One revision that the next save carries.
    void gezaehlt(const KkAntworten& antworten);
    void tippenAbbrechen();
    bool tippenLaeuft() const;

    // Joins the running save or starts one; true when the last post succeeded.
    QCoro::Task<bool> sichern();
    // After a refusal: nothing more is sent.
    void stoppen();
    // The page has gone: cancels the typing timer, sends what is unsaved, then deletes itself.
    void abgeben();

    bool gestoppt() const { return m_gestoppt; }
    bool laeuft() const { return m_laeuft; }
    bool allesGespeichert() const { return m_gespeichert == m_bearbeitet; }
    int bearbeitet() const { return m_bearbeitet; }
    int gespeichert() const { return m_gespeichert; }
    const KkVollmachtAnfrage& anfrage() const { return m_a; }
    const KkAntworten& antworten() const { return m_antworten; }

signals:
    // A post succeeded; the request is the server's copy (or the old one when it sent none).
    void gesichert(const norvana::KkVollmachtAnfrage& anfrage);
    // A save after a choice or after typing failed.
    void nichtGespeichert();
    // The send loop has ended with the result of its last post.
    void schleifeFertig(bool ok);

private:
    QCoro::Task<> sendeSchleife();
    QCoro::Task<> sichernUndMelden();
    void zaehlen(const KkAntworten& antworten);

    // The client may end before a save that outlives the page.
    QPointer<ApiService> m_api;
    KkVollmachtAnfrage m_a;
    UhrFn m_uhr;
    KkAntworten m_antworten;
    int m_bearbeitet = 0;
    int m_gespeichert = 0;
    std::optional<int> m_sendend;
    bool m_nochmal = false;
    bool m_laeuft = false;
    bool m_letztes = false;
    bool m_gestoppt = false;
    bool m_abgegeben = false;
    Zeitgeber* m_tippen;
};

} // namespace norvana
