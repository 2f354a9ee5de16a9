#pragma once

#include "models/anfrage/Anfrageart.h"
#include "services/api/ApiErgebnis.h"

#include <QCoroTask>
#include <QString>

namespace norvana {

class ApiKern;
class AufgabeEingaben;
struct AnfrageAntwort;
struct AufgabenListe;

// The endpoints of the three staff requests (ergotherapy, radiology, remedy
// follow-up), one per kind, each with the actions "liste", "get" and
// "antwort" (30 s each). A call that fails, or a reply that is no object,
// reads as a refusal with the kind's failure text (logged as a warning that
// names only the error's type).
class ApiAnfragen
{
public:
    explicit ApiAnfragen(ApiKern& kern);

    // The kind's open and done requests; no record when the reply is unreadable.
    QCoro::Task<ApiErgebnis<AufgabenListe>> liste(Anfrageart art);
    // The reply of these is always a record; its task is none unless it is
    // one of the kind.
    QCoro::Task<ApiErgebnis<AnfrageAntwort>> laden(Anfrageart art, qint64 id);
    QCoro::Task<ApiErgebnis<AnfrageAntwort>> antworten(Anfrageart art, qint64 id, QString schritt,
                                                       AufgabeEingaben felder);
    // Ergotherapy only: revokes the consent to send the prescription copy.
    QCoro::Task<ApiErgebnis<AnfrageAntwort>> voKopieWiderrufen(qint64 id);

private:
    ApiKern& m_kern;
};

} // namespace norvana
