#include "models/account/VerifizierungListe.h"

namespace norvana {

const QStringList& VerifizierungListe::textFelder()
{
    static const QStringList felder{
        QStringLiteral("vorname"),      QStringLiteral("vorname2"),    QStringLiteral("vorname3"),
        QStringLiteral("nachname"),     QStringLiteral("geburtsname"), QStringLiteral("geburtsort"),
        QStringLiteral("strasse"),      QStringLiteral("hausnummer"),  QStringLiteral("plz"),
        QStringLiteral("ort"),          QStringLiteral("land"),        QStringLiteral("telefon_mobil"),
        QStringLiteral("telefon_fix"),  QStringLiteral("email"),       QStringLiteral("staatsangehoerigkeit"),
        QStringLiteral("muttersprache")};
    return felder;
}

std::optional<VerifizierungListe> VerifizierungListe::ausJson(const Json& antwort)
{
    const Json* daten = json::feld(antwort, "data");
    const Json& d = daten && !daten->is_null() ? *daten : antwort;
    if (!d.is_object())
        return std::nullopt;
    const auto leerOder = [](const Json* teil) { return !teil || teil->is_null(); };
    VerifizierungListe l;
    if (const Json* stufen = json::feld(d, "stufen"); !leerOder(stufen)) {
        if (!stufen->is_array())
            return std::nullopt;
        for (const Json& e : *stufen)
            if (!e.is_object())
                return std::nullopt;
        l.stufen = *stufen;
    }
    if (const Json* person = json::feld(d, "personal_data"); !leerOder(person)) {
        if (!person->is_object())
            return std::nullopt;
        for (const QString& key : textFelder())
            if (const Json* w = json::feld(*person, key.toUtf8().constData()); w && !w->is_null() && !w->is_string())
                return std::nullopt;
        l.persoenlich = *person;
    }
    if (const Json* akzeptanzen = json::feld(d, "document_acceptances"); !leerOder(akzeptanzen)) {
        if (!akzeptanzen->is_object())
            return std::nullopt;
        l.akzeptanzen = *akzeptanzen;
    }
    return l;
}

} // namespace norvana
