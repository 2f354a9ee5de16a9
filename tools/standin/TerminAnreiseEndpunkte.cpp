#include "TerminAnreiseEndpunkte.h"
#include "KartenEndpunkte.h"
#include "StandinServer.h"
#include "TerminDemo.h"
#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

// The member's home in the demo town, west of the practice on Turmstraße.
GeoPunkt anreiseHeim()
{
    return KartenEndpunkte::punktIm(-2000, 1020);
}

// The accompanied appointment's place, where the map's search puts it.
GeoPunkt anreiseZiel(const Json* termin)
{
    const QString ort = termin ? json::q(termin->value("location", std::string())) : QString();
    return KartenEndpunkte::ortVon(ort).value_or(KartenEndpunkte::ortVon(QStringLiteral("Jobcenter")).value());
}

// One leg of the way by bus and train, in minutes before the appointment's start.
struct AnreiseAbschnitt
{
    const char* art;
    const char* linie;
    const char* richtung;
    const char* von;
    const char* nach;
    int ab;
    int an;
    const char* unter;
};

// The one way by bus and train that the travel dialog and the map page both show: the bus to the
// station where the companion waits (meeting 30 minutes before), the tram with her, the last steps.
constexpr AnreiseAbschnitt anreiseOepnv[] = {
    {"fuss", nullptr, nullptr, "Zuhause", "Turmstr./Lübecker Str.", 58, 52, "6 Minuten"},
    {"bus", "M41", "Sonnenallee/Baumschulenstr.", "Turmstr./Lübecker Str.", "S+U Hauptbahnhof", 52, 34,
     "7 Haltestellen"},
    {"tram", "M5", "Zingster Str.", "S+U Hauptbahnhof", "Seydelstraße", 27, 19, "4 Haltestellen"},
    {"fuss", nullptr, nullptr, "Seydelstraße", "Eingang Haus A", 19, 14, "5 Minuten"},
};
// Every mode arrives this many minutes before the start; on foot and by car they leave this early.
constexpr int anreiseAnkunftVorher = 14;
constexpr int anreiseFussLos = 52;
constexpr int anreiseAutoLos = 31;

QString uhrzeit(const QDateTime& beginn, int minutenVorher)
{
    return beginn.addSecs(-60 * minutenVorher).toString(QStringLiteral("HH:mm"));
}

QDateTime terminBeginn(const Json* t)
{
    return t ? QDateTime::fromString(json::q(t->value("termin_date", std::string())),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"))
             : QDateTime();
}

} // namespace

TerminAnreiseEndpunkte::TerminAnreiseEndpunkte(StandinServer& server, TerminDemo& demo) : m_server(server), m_demo(demo)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termin_anreise/frage.php"),
                     [this](const Anfrage& a) { return frage(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termin_anreise/wahl.php"),
                     [this](const Anfrage& a) { return wahl(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termin_anreise/weg.php"),
                     [this](const Anfrage& a) { return weg(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termin_anreise/unterwegs.php"),
                     [this](const Anfrage& a) { return unterwegs(a); });
}

Json TerminAnreiseEndpunkte::linkFrage() const
{
    const Json* t = m_demo.termin(TerminDemo::mitBegleitung);
    const auto wahlen = [](std::initializer_list<std::pair<const char*, const char*>> liste) {
        Json a = Json::array();
        for (const auto& [wert, text] : liste)
            a.push_back(Json{{"wert", wert}, {"text", text}});
        return a;
    };
    Json treffpunkt{{"offen", !m_linkTreffpunkt},
                    {"optionen", wahlen({{"termin_ort", "Direkt vor dem Jobcenter"},
                                         {"bahnhof", "Bahnhof Mitte, Ausgang Musterplatz"},
                                         {"haltestelle", "Bushaltestelle Stadtpark"}})}};
    if (m_linkTreffpunkt)
        treffpunkt["gewaehlt"] = json::s(*m_linkTreffpunkt);
    Json wie{{"offen", !m_linkWie},
             {"optionen", wahlen({{"oepnv", "Mit Bus und Bahn"}, {"fuss", "Zu Fuß"}, {"auto", "Mit dem Auto"}})}};
    if (m_linkWie)
        wie["gewaehlt"] = json::s(*m_linkWie);
    return Json{{"termin_id", TerminDemo::mitBegleitung},
                {"titel", t ? t->value("title", Json("Termin")) : Json("Termin")},
                {"termin_date", t ? t->value("termin_date", Json()) : Json()},
                {"ort", t ? t->value("location", Json("")) : Json("")},
                {"sprache", "de"},
                {"aenderbar", true},
                {"treffpunkt", treffpunkt},
                {"wie", wie},
                {"texte", Json{{"titel", "Wie kommen Sie zum Termin?"},
                               {"titel_tp", "Wo treffen Sie Ihre Begleitung?"},
                               {"titel_wie", "Wie reisen Sie an?"},
                               {"schritt1", "Schritt 1 von 2"},
                               {"schritt2", "Schritt 2 von 2"},
                               {"danke", "Danke! Ihre Begleitung weiß jetzt Bescheid."},
                               {"spaeter", "Sie können das später im Termin noch ändern."},
                               {"begleitung", "Mit Begleitung: Sandra Keller"},
                               {"tp_fest", "Den Treffpunkt hat Ihre Begleitung schon festgelegt."}}}};
}

Json TerminAnreiseEndpunkte::linkWeg(const QString& wie) const
{
    const Json* t = m_demo.termin(TerminDemo::mitBegleitung);
    const QDateTime beginn = terminBeginn(t);
    Json weg{{"art", json::s(wie)}, {"stand", json::s(QStringLiteral("Stand: heute, ") + m_wegGesendet.mid(11, 5))}};
    if (wie == QLatin1String("fuss")) {
        weg["titel"] = "Ihr Fußweg zum Jobcenter";
        weg["los"] = json::s(QStringLiteral("Gehen Sie um %1 los.").arg(uhrzeit(beginn, anreiseFussLos)));
        weg["kopf"] = "3,1 km zu Fuß, etwa 38 Minuten";
        weg["ziel"] = "Eingang Musterweg 2, Haus A";
        weg["schritte"] = Json::array({Json{{"pfeil", "↑"}, {"text", "Auf der Turmstraße nach Osten"}},
                                       Json{{"pfeil", "↗"}, {"text", "Leicht rechts in die Alt-Moabit"}},
                                       Json{{"pfeil", "←"}, {"text", "Links über die Moltkebrücke"}},
                                       Json{{"pfeil", "⟳"}, {"text", "Im Kreisverkehr die zweite Ausfahrt"}},
                                       Json{{"pfeil", "↘"}, {"text", "Schräg rechts in die Seydelstraße"}},
                                       Json{{"pfeil", "⚑"}, {"text", "Das Ziel liegt links"}}});
    } else if (wie == QLatin1String("auto")) {
        weg["titel"] = "Ihre Fahrt mit dem Auto";
        weg["los"] = json::s(QStringLiteral("Fahren Sie um %1 los.").arg(uhrzeit(beginn, anreiseAutoLos)));
        weg["kopf"] = "4,3 km, etwa 14 Minuten";
        weg["parken"] = "Parkhaus Friedrichstraße, 3 Minuten zu Fuß";
        weg["ziel"] = "Eingang Musterweg 2, Haus A";
    } else {
        const AnreiseAbschnitt& erster = anreiseOepnv[0];
        weg["titel"] = "Ihr Weg mit Bus und Bahn";
        weg["los"] = json::s(QStringLiteral("Gehen Sie um %1 los.").arg(uhrzeit(beginn, erster.ab)));
        weg["kopf"] = "Mit dem Bus M41, einmal umsteigen";
        weg["ziel"] = "Eingang Musterweg 2, Haus A";
        Json zeilen = Json::array();
        for (std::size_t i = 0; i < std::size(anreiseOepnv); ++i) {
            const AnreiseAbschnitt& a = anreiseOepnv[i];
            const bool letzter = i + 1 == std::size(anreiseOepnv);
            const QString art = QString::fromUtf8(a.art);
            Json z{{"icon", art == QLatin1String("fuss")   ? "🚶"
                            : art == QLatin1String("tram") ? "🚋"
                                                           : "🚌"},
                   {"zeit", json::s(uhrzeit(beginn, a.ab))},
                   {"unter", a.unter}};
            if (art == QLatin1String("fuss"))
                z["text"] = json::s(letzter ? QStringLiteral("zum Eingang Haus A")
                                            : QStringLiteral("zur Haltestelle ") + QString::fromUtf8(a.nach));
            else
                z["text"] =
                    json::s(QStringLiteral("%1 %2 Richtung %3 bis %4")
                                .arg(art == QLatin1String("tram") ? QStringLiteral("Tram") : QStringLiteral("Bus"),
                                     QString::fromUtf8(a.linie), QString::fromUtf8(a.richtung).section(u'/', 0, 0),
                                     QString::fromUtf8(a.nach)));
            if (i == 2)
                z["umsteigen"] = true;
            if (i == 0)
                z["schritte"] = Json::array({Json{{"pfeil", "↑"}, {"text", "Aus dem Haus nach rechts"}},
                                             Json{{"pfeil", "→"}, {"text", "Rechts in die Turmstraße"}}});
            if (letzter) {
                z["am_ziel"] = true;
                z["schritte"] = Json::array({Json{{"pfeil", "↖"}, {"text", "Leicht links in die Seydelstraße"}},
                                             Json{{"pfeil", "⚑"}, {"text", "Haus A liegt rechts"}}});
            }
            zeilen.push_back(z);
        }
        weg["zeilen"] = zeilen;
    }
    return Json{{"success", true},
                {"termin_id", TerminDemo::mitBegleitung},
                {"sprache", "de"},
                {"ort", t ? t->value("location", Json("")) : Json("")},
                {"wie", json::s(wie)},
                {"aenderbar", true},
                {"optionen", Json::array({Json{{"wert", "oepnv"}, {"text", "Mit Bus und Bahn"}},
                                          Json{{"wert", "fuss"}, {"text", "Zu Fuß"}},
                                          Json{{"wert", "auto"}, {"text", "Mit dem Auto"}}})},
                {"treffen", json::s(t ? TerminDemo::treffenText(*t) : QString())},
                {"weg", weg},
                {"texte", Json{{"wie_wechseln", "Lieber anders anreisen?"},
                               {"begleitung", "Mit Begleitung: Sandra Keller"},
                               {"umsteigen", "Umsteigen"},
                               {"fuss_details", "Fußweg anzeigen"},
                               {"kein_weg", "Für diese Art haben wir noch keinen Weg."},
                               {"app_live", "In der App sehen Sie den Weg auch auf der Karte."}}}};
}

Antwort TerminAnreiseEndpunkte::frage(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const QString aktion = json::text(*koerper, "action").value_or(QString());
    const Json* t = m_demo.termin(TerminDemo::mitBegleitung);
    if (m_wegGesendet.isEmpty())
        m_wegGesendet = Uhr::jetzt().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (aktion == QLatin1String("offen")) {
        Json fragen = Json::array();
        if (!m_linkTreffpunkt || !m_linkWie)
            fragen.push_back(linkFrage());
        Json wege = Json::array({Json{{"termin_id", TerminDemo::mitBegleitung},
                                      {"gesendet_am", json::s(m_wegGesendet)},
                                      {"titel", t ? t->value("title", Json("Termin")) : Json("Termin")},
                                      {"termin_date", t ? t->value("termin_date", Json()) : Json()},
                                      {"titel_weg", "Ihr Weg zum Jobcenter"}}});
        return jsonAntwort(Json{{"success", true}, {"fragen", fragen}, {"wege", wege}});
    }
    if (json::ganzzahl(*koerper, "termin_id").value_or(0) != TerminDemo::mitBegleitung)
        return jsonAntwort(Json{{"success", false}, {"fehler", "abgelaufen"}, {"message", "Frage nicht mehr offen."}},
                           409);
    if (aktion == QLatin1String("antworten")) {
        const std::optional<QString> tp = json::text(*koerper, "treffpunkt");
        const std::optional<QString> wie = json::text(*koerper, "wie");
        static const QStringList tpWorte{"termin_ort", "bahnhof", "haltestelle"};
        static const QStringList wieWorte{"oepnv", "fuss", "auto"};
        if (tp && tpWorte.contains(*tp)) {
            m_linkTreffpunkt = tp;
            m_demo.treffpunktSetzen(TerminDemo::mitBegleitung, *tp);
        } else if (wie && wieWorte.contains(*wie))
            m_linkWie = wie;
        else
            return jsonAntwort(
                Json{{"success", false}, {"fehler", "abgelaufen"}, {"message", "Frage nicht mehr offen."}}, 409);
        m_server.melde(QStringLiteral("Anreise-Frage beantwortet: %1").arg(tp ? *tp : *wie));
        return jsonAntwort(Json{{"success", true}, {"frage", linkFrage()}});
    }
    if (aktion == QLatin1String("weg")) {
        const QString wie = json::text(*koerper, "wie").value_or(m_wegWie);
        if (wie != QLatin1String("oepnv") && wie != QLatin1String("fuss") && wie != QLatin1String("auto"))
            return fehlerAntwort(404, QStringLiteral("Keine Route für diese Art."));
        m_wegWie = wie;
        return jsonAntwort(linkWeg(wie));
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

Antwort TerminAnreiseEndpunkte::wahl(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const QString aktion = json::text(*koerper, "action").value_or(QString());
    if (aktion == QLatin1String("lesen")) {
        Json anreise = Json::object();
        if (const Json* ids = json::feld(*koerper, "termin_ids"); ids && ids->is_array())
            for (const Json& id : *ids) {
                const qint64 n = json::ganzzahl(id).value_or(0);
                const Json* t = m_demo.termin(n);
                if (!t || !json::wahrheit(*t, "braucht_mich").value_or(false))
                    continue;
                anreise[std::to_string(n)] = Json{
                    {"wie", m_wie.contains(n) ? Json{{"offen", false}, {"nummer", m_wie[n]}} : Json{{"offen", true}}}};
            }
        return jsonAntwort(Json{{"success", true}, {"anreise", anreise}});
    }
    const qint64 id = json::ganzzahl(*koerper, "termin_id").value_or(0);
    const qint64 nummer = json::ganzzahl(*koerper, "nummer").value_or(0);
    if (!m_demo.termin(id) || nummer < 1 || nummer > 3)
        return fehlerAntwort(404, QStringLiteral("Termin nicht gefunden."));
    m_wie[id] = nummer;
    m_server.melde(QStringLiteral("Anreise gewählt: Termin %1, Art %2").arg(id).arg(nummer));
    return jsonAntwort(Json{{"success", true}});
}

Antwort TerminAnreiseEndpunkte::weg(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const Json* termin = koerper ? m_demo.termin(json::ganzzahl(*koerper, "termin_id").value_or(0)) : nullptr;
    if (!termin)
        return fehlerAntwort(404, QStringLiteral("Termin nicht gefunden."));
    const QString art = json::text(*koerper, "art").value_or(QString());
    const std::optional<double> lat = json::zahl(*koerper, "lat");
    const std::optional<double> lon = json::zahl(*koerper, "lon");
    const GeoPunkt von = lat && lon ? GeoPunkt{*lat, *lon} : anreiseHeim();
    const GeoPunkt ziel = anreiseZiel(termin);
    const QDateTime beginn = terminBeginn(termin);
    const QDateTime ankunft = beginn.addSecs(-60 * anreiseAnkunftVorher);
    Json weg{{"art", json::s(art)}, {"ziel", Json{{"lat", ziel.lat}, {"lon", ziel.lon}, {"name", "Jobcenter Mitte"}}}};
    if (lat && lon)
        weg["start"] = "standort";
    if (art == QLatin1String("oepnv")) {
        weg["abfahrt"] = json::s(zeitText(beginn.addSecs(-60 * anreiseOepnv[0].ab)));
        weg["ankunft"] = json::s(zeitText(ankunft));
        weg["ankunft_soll"] = json::s(zeitText(beginn));
        Json abschnitte = Json::array();
        for (const AnreiseAbschnitt& a : anreiseOepnv) {
            Json j{{"art", a.art},
                   {"von", a.von},
                   {"nach", a.nach},
                   {"ab", json::s(zeitText(beginn.addSecs(-60 * a.ab)))},
                   {"an", json::s(zeitText(beginn.addSecs(-60 * a.an)))},
                   {"minuten", a.ab - a.an}};
            if (a.linie)
                j["linie"] = a.linie;
            if (a.richtung)
                j["richtung"] = a.richtung;
            abschnitte.push_back(j);
        }
        weg["fahrt"] = Json{{"abschnitte", abschnitte}, {"umstiege", 1}};
    } else if (art == QLatin1String("fuss") || art == QLatin1String("auto")) {
        const bool zuFuss = art == QLatin1String("fuss");
        const int los = zuFuss ? anreiseFussLos : anreiseAutoLos;
        weg["abfahrt"] = json::s(zeitText(beginn.addSecs(-60 * los)));
        weg["ankunft"] = json::s(zeitText(ankunft));
        weg["meter"] = zuFuss ? 3100.0 : 4300.0;
        weg["sekunden"] = (los - anreiseAnkunftVorher) * 60;
        weg["verkehr"] = !zuFuss;
        if (zuFuss)
            weg["schritte"] =
                Json::array({Json{{"text", "Auf der Turmstraße nach Osten"}, {"meter", 620}, {"zeichen", 0}},
                             Json{{"text", "Leicht rechts in die Alt-Moabit"}, {"meter", 480}, {"zeichen", 1}},
                             Json{{"text", "Links auf die Moltkebrücke"}, {"meter", 237.5}, {"zeichen", -2}},
                             Json{{"text", "Geradeaus über den Washingtonplatz"}, {"meter", 310}, {"zeichen", 0}},
                             Json{{"text", "Im Kreisverkehr die zweite Ausfahrt"}, {"meter", 140}, {"zeichen", 6}},
                             Json{{"text", "Rechts in die Invalidenstraße"}, {"meter", 1034}, {"zeichen", 2}},
                             Json{{"text", "Leicht links halten"}, {"meter", 190}, {"zeichen", -1}},
                             Json{{"text", "Rechts in die Seydelstraße"}, {"meter", 88}, {"zeichen", 2}},
                             Json{{"text", "Das Ziel liegt links"}, {"meter", 0}, {"zeichen", 4}}});
        else
            weg["schritte"] =
                Json::array({Json{{"text", "Auf der Turmstraße nach Osten"}, {"meter", 900}},
                             Json{{"text", "Rechts in die Invalidenstraße"}, {"meter", 1400}, {"zeichen", 2}},
                             Json{{"text", "Das Ziel liegt links"}, {"meter", 0}, {"zeichen", 4}}});
    } else {
        return jsonAntwort(Json{{"success", false}, {"grund", "kein_weg"}});
    }
    // Along the demo town's streets, from the start to the appointment's place on the map.
    Json punkte = Json::array();
    for (const GeoPunkt& p : KartenEndpunkte::weg(von, ziel, art == QLatin1String("auto")))
        punkte.push_back(Json::array({p.lon, p.lat}));
    weg["punkte"] = punkte;
    return jsonAntwort(Json{{"success", true}, {"weg", weg}});
}

Antwort TerminAnreiseEndpunkte::unterwegs(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    Json* termin = koerper ? m_demo.termin(json::ganzzahl(*koerper, "termin_id").value_or(0)) : nullptr;
    if (!termin || !json::wahrheit(*termin, "braucht_mich").value_or(false))
        return fehlerAntwort(404, QStringLiteral("Termin nicht gefunden."));
    Json stand = termin->value("unterwegs_ich", Json{{"frage_offen", true}});
    const QString aktion = json::text(*koerper, "action").value_or(QString());
    if (aktion == QLatin1String("antworten")) {
        static const char* const antworten[] = {"unterwegs", "spaeter", "kommt_nicht"};
        const qint64 nummer = json::ganzzahl(*koerper, "nummer").value_or(0);
        if (nummer < 1 || nummer > 3)
            return fehlerAntwort(400, QStringLiteral("Ungültige Antwort."));
        stand["antwort"] = antworten[nummer - 1];
        stand["frage_offen"] = false;
    } else if (aktion == QLatin1String("start")) {
        stand["laeuft"] = true;
        stand["freigabe"] = json::wahrheit(*koerper, "freigabe").value_or(false);
    } else if (aktion == QLatin1String("stop")) {
        stand["laeuft"] = false;
    } else {
        return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
    }
    (*termin)["unterwegs_ich"] = stand;
    m_server.melde(QStringLiteral("Unterwegs: %1").arg(aktion));
    return jsonAntwort(Json{{"success", true}});
}

} // namespace norvana::standin
