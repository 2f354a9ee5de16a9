#pragma once

#include "models/aufgaben/AufgabeWerte.h"
#include "utils/Json.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace norvana {

// A post office branch near the member, from the task endpoint's "filialen" reply.
struct PostFiliale
{
    qint64 id = 0;
    QString name;
    std::optional<QString> strasse;
    std::optional<QString> plz;
    std::optional<QString> ort;
    std::optional<QString> oeffnungszeiten;
    std::optional<AufgabePunkt> position;

    // The branches in server order; empty when the reply failed.
    static QList<PostFiliale> ausAntwort(const Json& antwort);
    // None without id or name, and for a parcel station that takes no letters.
    static std::optional<PostFiliale> ausJson(const Json& wert);
    // "Street, postcode town", leaving out what is missing.
    QString anschrift() const;
};

// The branches of the "filialen" list, in server order.
struct PostFilialen
{
    QList<PostFiliale> filialen;

    // None unless the value is a list; unreadable entries are left out.
    static std::optional<PostFilialen> ausJson(const Json& liste);
};

// A branch with its distance in whole metres from the member; none without either position.
using FilialeMitAbstand = std::pair<PostFiliale, std::optional<int>>;

// The branches nearest first, then those without a distance by name (code-unit
// order, as the texts stand); equal ones keep the server's order.
QList<FilialeMitAbstand> nachAbstand(const QList<PostFiliale>& filialen, const std::optional<AufgabePunkt>& hier);

} // namespace norvana
