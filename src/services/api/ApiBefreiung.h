#pragma once

#include "services/api/ApiErgebnis.h"
#include "utils/Json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace norvana {

class ApiKern;
struct BefreiungIbanAuskunft;
struct BefreiungPdfDatei;
struct BefreiungRueckmeldung;
struct BefreiungTerminTage;

// The exemption application's endpoints, over the client's shared core.
// Every action is wrapped: a reply that is no object or a failed call reads
// as a refusal without a code (the failure is logged naming only its type).
class ApiBefreiung
{
public:
    explicit ApiBefreiung(ApiKern& kern);

    using Antwort = ApiErgebnis<BefreiungRueckmeldung>;

    // The task again ("get").
    QCoro::Task<Antwort> laden(qint64 id);
    // A form step's answer.
    QCoro::Task<Antwort> schritt(qint64 id, QString schritt, Json daten);
    // The opening question: "ja", "nein" or "spaeter"; the month only with "ja".
    QCoro::Task<Antwort> antwort(qint64 id, QString antwort, std::optional<int> monat = std::nullopt);
    QCoro::Task<Antwort> weg(qint64 id, QString weg);
    // A step of the hand-in: felder first; action, id and schritt overwrite same-named fields.
    QCoro::Task<Antwort> wegSchritt(qint64 id, QString schritt, Json felder, std::optional<int> distanzM);
    QCoro::Task<Antwort> selbstGedruckt(qint64 id);
    QCoro::Task<Antwort> druck(qint64 id, QString wahl);
    QCoro::Task<ApiErgebnis<BefreiungTerminTage>> terminZeiten(qint64 id);
    QCoro::Task<Antwort> termin(qint64 id, QString datum, QString zeit);
    QCoro::Task<Antwort> terminNein(qint64 id);
    QCoro::Task<Antwort> codeAnfordern(qint64 id);
    QCoro::Task<Antwort> unterschreiben(qint64 id, QString code, QString unterschrift);
    // What the server knows of an IBAN; falscherTyp when it said nothing about validity.
    QCoro::Task<ApiErgebnis<BefreiungIbanAuskunft>> ibanPruefen(QString iban);
    // Downloads (ApiKern::_herunterladen); never fail.
    QCoro::Task<BefreiungPdfDatei> pdfAbruf(qint64 id, QString fassung);
    QCoro::Task<std::optional<QByteArray>> pdf(qint64 id, QString fassung);

private:
    QCoro::Task<Antwort> _aktion(Json body);

    ApiKern& m_kern;
};

} // namespace norvana
