#include "services/chat/SchnellantwortenMitgliedService.h"

#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "utils/Json.h"
#include "utils/Uhr.h"

#include <algorithm>

namespace norvana {

namespace {

struct Zaehler
{
    qint64 n = 0;
    QString z;
};

// Name → counter, in the stored order; names we do not know are kept.
using Tabelle = QList<std::pair<QString, Zaehler>>;

Tabelle gelesen(const std::optional<QString>& text)
{
    Tabelle t;
    if (!text || text->isEmpty())
        return t;
    const auto j = json::parsen(text->toUtf8());
    if (!j || !j->is_object())
        return t;
    for (auto it = j->begin(); it != j->end(); ++it) {
        if (!it.value().is_object())
            continue;
        Zaehler z;
        if (const auto n = json::ganzzahl(it.value(), "n"))
            z.n = *n;
        else if (const auto s = json::alsText(it.value(), "n"))
            z.n = s->trimmed().toLongLong();
        else if (const Json* f = json::feld(it.value(), "n"); f && !f->is_null())
            z.n = QString::fromStdString(f->dump()).toLongLong();
        if (const Json* f = json::feld(it.value(), "z"))
            z.z = f->is_string() ? json::q(f->get<std::string>()) : (f->is_null() ? QString() : json::q(f->dump()));
        t.append({json::q(it.key()), z});
    }
    return t;
}

Zaehler zaehlerVon(const Tabelle& t, const QString& name)
{
    for (const auto& [n, z] : t)
        if (n == name)
            return z;
    return {};
}

// The stored counters; a value that does not read is set aside first.
std::optional<QString> gespeichert(Einstellungen& e)
{
    const std::optional<QString> text = e.text(SchnellantwortenMitgliedService::eintrag);
    if (!text || text->isEmpty())
        return text;
    const auto j = json::parsen(text->toUtf8());
    if (!j || !j->is_object()) {
        e.beschaedigtAblegen(SchnellantwortenMitgliedService::eintrag);
        return std::nullopt;
    }
    return text;
}

QString isoUtc(const QDateTime& zeit)
{
    return zeit.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

std::unique_ptr<SchnellantwortenMitgliedService> SchnellantwortenMitgliedService::standard()
{
    return std::make_unique<SchnellantwortenMitgliedService>();
}

QList<SchnellantwortMitglied> SchnellantwortenMitgliedService::sortiert(const std::optional<QString>& gespeichert)
{
    const Tabelle t = gelesen(gespeichert);
    QList<SchnellantwortMitglied> liste(alleSchnellantwortenMitglied.begin(), alleSchnellantwortenMitglied.end());
    std::stable_sort(liste.begin(), liste.end(), [&](SchnellantwortMitglied a, SchnellantwortMitglied b) {
        const Zaehler za = zaehlerVon(t, schnellantwortName(a));
        const Zaehler zb = zaehlerVon(t, schnellantwortName(b));
        if (za.n != zb.n)
            return za.n > zb.n;
        return za.z > zb.z;
    });
    return liste;
}

QCoro::Task<QList<SchnellantwortMitglied>> SchnellantwortenMitgliedService::reihenfolge()
{
    co_return sortiert(gespeichert(Plattform::hole<Einstellungen>()));
}

QCoro::Task<> SchnellantwortenMitgliedService::benutzt(SchnellantwortMitglied antwort)
{
    Einstellungen& e = Plattform::hole<Einstellungen>();
    Tabelle t = gelesen(gespeichert(e));
    const QString name = schnellantwortName(antwort);
    const QString jetzt = isoUtc(Uhr::jetzt());
    auto it = std::find_if(t.begin(), t.end(), [&](const auto& p) { return p.first == name; });
    if (it == t.end())
        t.append({name, Zaehler{1, jetzt}});
    else
        it->second = Zaehler{it->second.n + 1, jetzt};
    Json j = Json::object();
    for (const auto& [n, z] : t)
        j[json::s(n)] = Json{{"n", z.n}, {"z", json::s(z.z)}};
    e.setzen(eintrag, QString::fromUtf8(json::schreiben(j)));
    co_return;
}

} // namespace norvana
