#include "models/aufgaben/PostFiliale.h"

#include "utils/Geodaesie.h"

#include <QStringList>
#include <algorithm>

namespace norvana {

QList<PostFiliale> PostFiliale::ausAntwort(const Json& antwort)
{
    QList<PostFiliale> filialen;
    const Json* liste = json::feld(antwort, "filialen");
    if (json::wahrheit(antwort, "success") != true || !liste || !liste->is_array())
        return filialen;
    for (const Json& e : *liste)
        if (auto f = ausJson(e))
            filialen.append(std::move(*f));
    return filialen;
}

std::optional<PostFilialen> PostFilialen::ausJson(const Json& liste)
{
    if (!liste.is_array())
        return std::nullopt;
    PostFilialen r;
    for (const Json& e : liste)
        if (auto f = PostFiliale::ausJson(e))
            r.filialen.append(std::move(*f));
    return r;
}

std::optional<PostFiliale> PostFiliale::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto id = _ganz(wert, "id");
    const auto name = _text(wert, "name");
    if (!id || !name || _text(wert, "art") == QStringLiteral("packstation_nein"))
        return std::nullopt;
    PostFiliale f;
    f.id = *id;
    f.name = *name;
    f.strasse = _text(wert, "strasse");
    f.plz = _text(wert, "plz");
    f.ort = _text(wert, "ort");
    f.oeffnungszeiten = _text(wert, "oeffnungszeiten");
    f.position = _punkt(wert);
    return f;
}

QString PostFiliale::anschrift() const
{
    QStringList ortTeile;
    if (plz)
        ortTeile << *plz;
    if (ort)
        ortTeile << *ort;
    QStringList teile;
    if (strasse)
        teile << *strasse;
    if (!ortTeile.isEmpty())
        teile << ortTeile.join(QLatin1Char(' '));
    return teile.join(QStringLiteral(", "));
}

QList<FilialeMitAbstand> nachAbstand(const QList<PostFiliale>& filialen, const std::optional<AufgabePunkt>& hier)
{
    QList<FilialeMitAbstand> liste;
    for (const PostFiliale& f : filialen) {
        std::optional<int> meter;
        if (hier && f.position)
            meter = ganzeMeter(GeoPunkt{hier->lat, hier->lon}, GeoPunkt{f.position->lat, f.position->lon});
        liste.append({f, meter});
    }
    std::stable_sort(liste.begin(), liste.end(), [](const FilialeMitAbstand& x, const FilialeMitAbstand& y) {
        if (x.second && y.second)
            return *x.second < *y.second;
        if (x.second || y.second)
            return bool(x.second);
        return QString::compare(x.first.name, y.first.name, Qt::CaseSensitive) < 0;
    });
    return liste;
}

} // namespace norvana
