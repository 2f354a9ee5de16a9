#include "models/signatur/SignaturAnfrage.h"

#include "utils/JsonZahl.h"

namespace norvana {

std::optional<SignaturAnfrage> SignaturAnfrage::ausJson(const Json& eintrag)
{
    if (!eintrag.is_object())
        return std::nullopt;
    SignaturAnfrage a;
    // A number is used as an integer, also when the server wrote it with a fraction.
    a.id = json::ganzzahlAbgeschnitten(eintrag, "id");
    if (const std::optional<QString> status = json::text(eintrag, "status"))
        a.status = *status;
    a.titel = json::text(eintrag, "dokument_titel").value_or(QString());
    a.wartetAufMitunterzeichner = json::wahrheit(eintrag, "wartet_auf_mitunterzeichner").value_or(false);
    a.vorabGelesen = json::wahrheit(eintrag, "vorab_gelesen").value_or(false);
    a.pdfSeiten = json::ganzzahlAbgeschnitten(eintrag, "pdf_seiten");
    return a;
}

SignaturListe SignaturListe::ausJson(const Json& antwort)
{
    SignaturListe l;
    l.erfolg = json::wahrheit(antwort, "success").value_or(false);
    l.meldung = json::alsText(antwort, "message");
    if (const Json* liste = json::feld(antwort, "signaturen"); liste && liste->is_array())
        for (const Json& e : *liste)
            if (std::optional<SignaturAnfrage> a = SignaturAnfrage::ausJson(e))
                l.anfragen.append(std::move(*a));
    return l;
}

SignaturRueckmeldung SignaturRueckmeldung::ausJson(const Json& antwort)
{
    SignaturRueckmeldung r;
    r.erfolg = json::wahrheit(antwort, "success").value_or(false);
    r.meldung = json::alsText(antwort, "message");
    r.grund = json::alsText(antwort, "grund");
    r.gesendetAn = json::alsText(antwort, "gesendet_an");
    return r;
}

} // namespace norvana
