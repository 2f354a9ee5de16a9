#include "services/karte/KartenStil.h"

#include "utils/FormatFehler.h"
#include "utils/Json.h"

#include <QRegularExpression>
#include <cmath>

namespace norvana {

namespace {

std::optional<QColor> farbeAusText(const QString& roh)
{
    const QString t = roh.trimmed().toLower();
    if (t.startsWith(QLatin1Char('#'))) {
        const QString h = t.mid(1);
        bool ok = false;
        const uint wert = h.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        if (h.size() == 3 || h.size() == 4) {
            auto teil = [&](int i) { return int((h.at(i).digitValue() * 17)); };
            return QColor(teil(0), teil(1), teil(2), h.size() == 4 ? teil(3) : 255);
        }
        if (h.size() == 6)
            return QColor((wert >> 16) & 0xff, (wert >> 8) & 0xff, wert & 0xff);
        if (h.size() == 8)
            return QColor((wert >> 24) & 0xff, (wert >> 16) & 0xff, (wert >> 8) & 0xff, wert & 0xff);
        return std::nullopt;
    }
    static const QRegularExpression funktion(QStringLiteral("^(rgba?|hsla?)\\(([^)]*)\\)$"));
    const auto m = funktion.match(t);
    if (m.hasMatch()) {
        const QStringList teile = m.captured(2).split(QLatin1Char(','));
        const QString name = m.captured(1);
        const bool mitAlpha = name.endsWith(QLatin1Char('a'));
        if (teile.size() != (mitAlpha ? 4 : 3))
            return std::nullopt;
        QList<double> z;
        for (QString teil : teile) {
            teil = teil.trimmed();
            teil.remove(QLatin1Char('%'));
            bool ok = false;
            z.append(teil.toDouble(&ok));
            if (!ok)
                return std::nullopt;
        }
        const double alpha = mitAlpha ? std::clamp(z[3], 0.0, 1.0) : 1.0;
        if (name.startsWith(QLatin1String("rgb")))
            return QColor::fromRgbF(float(std::clamp(z[0], 0.0, 255.0) / 255),
                                    float(std::clamp(z[1], 0.0, 255.0) / 255),
                                    float(std::clamp(z[2], 0.0, 255.0) / 255), float(alpha));
        double farbton = std::fmod(z[0], 360.0);
        if (farbton < 0)
            farbton += 360;
        return QColor::fromHslF(float(farbton / 360), float(std::clamp(z[1] / 100, 0.0, 1.0)),
                                float(std::clamp(z[2] / 100, 0.0, 1.0)), float(alpha));
    }
    const QColor benannt = QColor::fromString(t);
    if (benannt.isValid())
        return benannt;
    return std::nullopt;
}

std::optional<double> stilZahlWert(const Json& j)
{
    return json::zahl(j);
}

std::optional<QColor> stilFarbWert(const Json& j)
{
    if (const auto t = json::text(j))
        return farbeAusText(*t);
    return std::nullopt;
}

// {"stops": [[z, v], ...], "base": b}, ["interpolate", kind, ["zoom"], z, v, ...], ["step", ["zoom"], v0, z, v, ...], or the value.
template <typename T, typename Leser>
bool stilFunktionLesen(const Json& j, QList<QPair<double, T>>& stufen, double& basis, bool& stufig, Leser leser)
{
    stufen.clear();
    if (j.is_object()) {
        const Json* stops = json::feld(j, "stops");
        if (!stops || !stops->is_array())
            return false;
        basis = json::zahl(j, "base").value_or(1.0);
        for (const Json& s : *stops) {
            if (!s.is_array() || s.size() != 2)
                return false;
            const auto z = json::zahl(s[0]);
            const auto v = leser(s[1]);
            if (!z || !v)
                return false;
            stufen.append({*z, *v});
        }
        return !stufen.isEmpty();
    }
    if (j.is_array() && !j.empty() && j[0].is_string()) {
        const std::string op = j[0].get<std::string>();
        const bool zoomEingabe = [&](std::size_t i) {
            return j.size() > i && j[i].is_array() && j[i].size() == 1 && j[i][0] == "zoom";
        }(op == "interpolate" ? 2 : 1);
        if (op == "interpolate" && zoomEingabe && j.size() >= 5 && j[1].is_array() && !j[1].empty()) {
            if (j[1][0] == "exponential" && j[1].size() == 2)
                basis = json::zahl(j[1][1]).value_or(1.0);
            else if (j[1][0] != "linear")
                return false;
            for (std::size_t i = 3; i + 1 < j.size(); i += 2) {
                const auto z = json::zahl(j[i]);
                const auto v = leser(j[i + 1]);
                if (!z || !v)
                    return false;
                stufen.append({*z, *v});
            }
            return (j.size() - 3) % 2 == 0;
        }
        if (op == "step" && zoomEingabe && j.size() >= 3 && j.size() % 2 == 1) {
            stufig = true;
            const auto v0 = leser(j[2]);
            if (!v0)
                return false;
            stufen.append({-1e9, *v0});
            for (std::size_t i = 3; i + 1 < j.size(); i += 2) {
                const auto z = json::zahl(j[i]);
                const auto v = leser(j[i + 1]);
                if (!z || !v)
                    return false;
                stufen.append({*z, *v});
            }
            return true;
        }
        return false;
    }
    const auto v = leser(j);
    if (!v)
        return false;
    stufen.append({0.0, *v});
    return true;
}

double stilAnteil(double zoom, double z0, double z1, double basis)
{
    const double spanne = z1 - z0;
    if (spanne <= 0)
        return 0;
    const double lauf = zoom - z0;
    if (std::abs(basis - 1) < 1e-9)
        return lauf / spanne;
    return (std::pow(basis, lauf) - 1) / (std::pow(basis, spanne) - 1);
}

template <typename T, typename Mischen>
T stilBei(const QList<QPair<double, T>>& stufen, double basis, bool stufig, double zoom, Mischen mischen)
{
    if (stufen.size() == 1 || zoom <= stufen.first().first)
        return stufen.first().second;
    if (zoom >= stufen.last().first)
        return stufen.last().second;
    for (qsizetype i = 1; i < stufen.size(); ++i) {
        if (zoom < stufen[i].first) {
            if (stufig)
                return stufen[i - 1].second;
            return mischen(stufen[i - 1].second, stufen[i].second,
                           stilAnteil(zoom, stufen[i - 1].first, stufen[i].first, basis));
        }
    }
    return stufen.last().second;
}

KachelWert stilWertAusJson(const Json& j)
{
    if (j.is_string())
        return json::q(j.get<std::string>());
    if (j.is_boolean())
        return j.get<bool>();
    if (j.is_number_integer()) {
        // Beyond qint64 it is as unusable as any other odd value.
        if (const std::optional<qint64> i = json::ganzzahl(j))
            return *i;
        return std::monostate{};
    }
    if (j.is_number())
        return j.get<double>();
    return std::monostate{};
}

std::optional<double> alsStilZahl(const KachelWert& w)
{
    if (const auto* d = std::get_if<double>(&w))
        return *d;
    if (const auto* i = std::get_if<qint64>(&w))
        return static_cast<double>(*i);
    return std::nullopt;
}

bool stilGleich(const KachelWert& a, const KachelWert& b)
{
    const auto za = alsStilZahl(a);
    const auto zb = alsStilZahl(b);
    if (za && zb)
        return *za == *zb;
    return a == b;
}

QString geometrieName(KachelGeometrie g)
{
    switch (g) {
    case KachelGeometrie::punkt:
        return QStringLiteral("Point");
    case KachelGeometrie::linie:
        return QStringLiteral("LineString");
    case KachelGeometrie::flaeche:
        return QStringLiteral("Polygon");
    default:
        return QStringLiteral("Unknown");
    }
}

// The key a filter looks at: "kind", "$type", ["get", "kind"] or ["geometry-type"]; none when it is something else.
std::optional<QString> filterSchluessel(const Json& j)
{
    if (j.is_string()) {
        const QString s = json::q(j.get<std::string>());
        return s == QLatin1String("$type") ? QString() : s;
    }
    if (j.is_array() && j.size() == 2 && j[0] == "get" && j[1].is_string())
        return json::q(j[1].get<std::string>());
    if (j.is_array() && j.size() == 1 && j[0] == "geometry-type")
        return QString();
    return std::nullopt;
}

std::optional<StilFilter> filterLesen(const Json& j)
{
    using Art = StilFilter::Art;
    if (j.is_boolean()) {
        StilFilter f;
        f.art = j.get<bool>() ? Art::immer : Art::keiner;
        return f;
    }
    if (!j.is_array() || j.empty() || !j[0].is_string())
        return std::nullopt;
    const std::string op = j[0].get<std::string>();
    StilFilter f;
    if (op == "all" || op == "any" || op == "none") {
        f.art = op == "all" ? Art::alle : op == "any" ? Art::irgendein : Art::keiner;
        for (std::size_t i = 1; i < j.size(); ++i) {
            auto kind = filterLesen(j[i]);
            if (!kind)
                return std::nullopt;
            f.kinder.append(*kind);
        }
        return f;
    }
    if (op == "!" && j.size() == 2) {
        auto kind = filterLesen(j[1]);
        if (!kind)
            return std::nullopt;
        f.art = Art::nicht;
        f.kinder.append(*kind);
        return f;
    }
    if (j.size() < 2)
        return std::nullopt;
    const auto schluessel = filterSchluessel(j[1]);
    if (!schluessel)
        return std::nullopt;
    f.schluessel = *schluessel;
    if ((op == "has" || op == "!has") && j.size() == 2) {
        f.art = op == "has" ? Art::hat : Art::hatNicht;
        return f;
    }
    static const std::map<std::string, Art> vergleiche{{"==", Art::gleich},  {"!=", Art::ungleich},
                                                       {"<", Art::kleiner},  {"<=", Art::kleinerGleich},
                                                       {">", Art::groesser}, {">=", Art::groesserGleich}};
    if (auto it = vergleiche.find(op); it != vergleiche.end() && j.size() == 3) {
        f.art = it->second;
        f.werte.append(stilWertAusJson(j[2]));
        return f;
    }
    if (op == "in" || op == "!in") {
        f.art = op == "in" ? Art::in : Art::nichtIn;
        // ["in", ["get", k], ["literal", [a, b]]] or ["in", k, a, b].
        if (j.size() == 3 && j[2].is_array() && j[2].size() == 2 && j[2][0] == "literal" && j[2][1].is_array()) {
            for (const Json& w : j[2][1])
                f.werte.append(stilWertAusJson(w));
        } else {
            for (std::size_t i = 2; i < j.size(); ++i)
                f.werte.append(stilWertAusJson(j[i]));
        }
        return f;
    }
    return std::nullopt;
}

Qt::PenCapStyle kappeLesen(const Json& j)
{
    const QString t = json::text(j).value_or(QString());
    if (t == QLatin1String("round"))
        return Qt::RoundCap;
    if (t == QLatin1String("square"))
        return Qt::SquareCap;
    return Qt::FlatCap;
}

Qt::PenJoinStyle verbindungLesen(const Json& j)
{
    const QString t = json::text(j).value_or(QString());
    if (t == QLatin1String("round"))
        return Qt::RoundJoin;
    if (t == QLatin1String("bevel"))
        return Qt::BevelJoin;
    return Qt::MiterJoin;
}

bool zahlSetzen(StilZahl& z, const Json& j)
{
    return stilFunktionLesen<double>(j, z.stufen, z.basis, z.stufig, stilZahlWert);
}

bool farbeSetzen(StilFarbe& f, const Json& j)
{
    return stilFunktionLesen<QColor>(j, f.stufen, f.basis, f.stufig, stilFarbWert);
}

StilZahl festeZahl(double wert)
{
    StilZahl z;
    z.stufen.append({0.0, wert});
    return z;
}

// "{name}" or ["get", "name"]: the property a label shows.
QString textFeldLesen(const Json& j)
{
    if (j.is_array() && j.size() == 2 && j[0] == "get" && j[1].is_string())
        return json::q(j[1].get<std::string>());
    if (const auto t = json::text(j)) {
        static const QRegularExpression feld(QStringLiteral("^\\{([^}]+)\\}$"));
        const auto m = feld.match(t->trimmed());
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}

} // namespace

double StilZahl::bei(double zoom) const
{
    if (stufen.isEmpty())
        return 0;
    return stilBei<double>(stufen, basis, stufig, zoom, [](double a, double b, double t) { return a + (b - a) * t; });
}

QColor StilFarbe::bei(double zoom) const
{
    if (stufen.isEmpty())
        return {};
    return stilBei<QColor>(stufen, basis, stufig, zoom, [](const QColor& a, const QColor& b, double t) {
        auto misch = [t](float x, float y) { return x + (y - x) * float(t); };
        return QColor::fromRgbF(misch(a.redF(), b.redF()), misch(a.greenF(), b.greenF()), misch(a.blueF(), b.blueF()),
                                misch(a.alphaF(), b.alphaF()));
    });
}

bool StilFilter::passt(const KachelMerkmal& m) const
{
    auto wert = [&]() -> KachelWert {
        if (schluessel.isEmpty())
            return geometrieName(m.art);
        return m.werte.value(schluessel);
    };
    auto vergleich = [&](auto pruefung) {
        const KachelWert w = wert();
        const auto a = alsStilZahl(w);
        const auto b = werte.isEmpty() ? std::nullopt : alsStilZahl(werte.first());
        if (a && b)
            return pruefung(*a <=> *b);
        const auto* ta = std::get_if<QString>(&w);
        const auto* tb = werte.isEmpty() ? nullptr : std::get_if<QString>(&werte.first());
        if (ta && tb)
            return pruefung(ta->compare(*tb) <=> 0);
        return false;
    };
    switch (art) {
    case Art::immer:
        return true;
    case Art::gleich:
        return stilGleich(wert(), werte.value(0));
    case Art::ungleich:
        return !stilGleich(wert(), werte.value(0));
    case Art::in:
    case Art::nichtIn: {
        const KachelWert w = wert();
        bool drin = false;
        for (const KachelWert& k : werte)
            drin = drin || stilGleich(w, k);
        return art == Art::in ? drin : !drin;
    }
    case Art::hat:
        return schluessel.isEmpty() || m.werte.contains(schluessel);
    case Art::hatNicht:
        return !schluessel.isEmpty() && !m.werte.contains(schluessel);
    case Art::kleiner:
        return vergleich([](auto o) { return o < 0; });
    case Art::kleinerGleich:
        return vergleich([](auto o) { return o <= 0; });
    case Art::groesser:
        return vergleich([](auto o) { return o > 0; });
    case Art::groesserGleich:
        return vergleich([](auto o) { return o >= 0; });
    case Art::alle:
        for (const StilFilter& k : kinder)
            if (!k.passt(m))
                return false;
        return true;
    case Art::irgendein:
        for (const StilFilter& k : kinder)
            if (k.passt(m))
                return true;
        return false;
    case Art::keiner:
        for (const StilFilter& k : kinder)
            if (k.passt(m))
                return false;
        return true;
    case Art::nicht:
        return !kinder.value(0).passt(m);
    }
    return false;
}

KartenStil KartenStil::lesen(const Json& dokument, const QString& id)
{
    if (!dokument.is_object() || json::ganzzahl(dokument, "version") != 8)
        throw FormatFehler(QStringLiteral("Kartenstil: kein Stil der Fassung 8"));
    const Json* ebenen = json::feld(dokument, "layers");
    if (!ebenen || !ebenen->is_array())
        throw FormatFehler(QStringLiteral("Kartenstil: keine Ebenenliste"));
    KartenStil stil;
    stil.m_id = id;
    static const Json leer = Json::object();
    for (const Json& j : *ebenen) {
        const QString ebenenId = json::text(j, "id").value_or(QString());
        const QString typ = json::text(j, "type").value_or(QString());
        auto ueberspringen = [&](const QString& warum) {
            stil.m_uebersprungen.append(ebenenId + QStringLiteral(": ") + warum);
        };
        if (!j.is_object()) {
            ueberspringen(QStringLiteral("kein Objekt"));
            continue;
        }
        const Json* paintJ = json::feld(j, "paint");
        const Json* layoutJ = json::feld(j, "layout");
        const Json& paint = paintJ && paintJ->is_object() ? *paintJ : leer;
        const Json& layout = layoutJ && layoutJ->is_object() ? *layoutJ : leer;
        if (json::text(layout, "visibility") == QLatin1String("none")) {
            ueberspringen(QStringLiteral("unsichtbar"));
            continue;
        }
        StilEbene e;
        e.id = ebenenId;
        e.quellEbene = json::text(j, "source-layer").value_or(QString());
        e.minZoom = json::zahl(j, "minzoom").value_or(0);
        e.maxZoom = json::zahl(j, "maxzoom").value_or(24);
        e.deckkraft = festeZahl(1);
        e.breite = festeZahl(1);
        if (const Json* filter = json::feld(j, "filter")) {
            auto f = filterLesen(*filter);
            if (!f) {
                ueberspringen(QStringLiteral("Filter nicht lesbar"));
                continue;
            }
            e.filter = *f;
        }
        // Each property read where its value can be read; anything else stays at its default.
        auto zahlAus = [&](StilZahl& ziel, const Json& von, const char* name) {
            if (const Json* w = json::feld(von, name))
                zahlSetzen(ziel, *w);
        };
        auto farbeAus = [&](StilFarbe& ziel, const Json& von, const char* name) {
            if (const Json* w = json::feld(von, name))
                farbeSetzen(ziel, *w);
        };
        if (typ == QLatin1String("background")) {
            e.art = StilEbene::Art::hintergrund;
            farbeAus(e.farbe, paint, "background-color");
            zahlAus(e.deckkraft, paint, "background-opacity");
        } else if (typ == QLatin1String("fill")) {
            e.art = StilEbene::Art::flaeche;
            farbeAus(e.farbe, paint, "fill-color");
            zahlAus(e.deckkraft, paint, "fill-opacity");
            farbeAus(e.randFarbe, paint, "fill-outline-color");
        } else if (typ == QLatin1String("line")) {
            e.art = StilEbene::Art::linie;
            farbeAus(e.farbe, paint, "line-color");
            zahlAus(e.deckkraft, paint, "line-opacity");
            zahlAus(e.breite, paint, "line-width");
            if (const Json* w = json::feld(layout, "line-cap"))
                e.kappe = kappeLesen(*w);
            if (const Json* w = json::feld(layout, "line-join"))
                e.verbindung = verbindungLesen(*w);
        } else if (typ == QLatin1String("symbol")) {
            e.art = StilEbene::Art::beschriftung;
            if (const Json* w = json::feld(layout, "text-field"))
                e.textFeld = textFeldLesen(*w);
            if (e.textFeld.isEmpty()) {
                ueberspringen(QStringLiteral("ohne Textfeld"));
                continue;
            }
            e.textGroesse = festeZahl(16);
            zahlAus(e.textGroesse, layout, "text-size");
            farbeAus(e.farbe, paint, "text-color");
            zahlAus(e.deckkraft, paint, "text-opacity");
            farbeAus(e.randFarbe, paint, "text-halo-color");
            e.randBreite = festeZahl(0);
            zahlAus(e.randBreite, paint, "text-halo-width");
            if (!e.farbe.gesetzt())
                e.farbe.stufen.append({0.0, QColor(Qt::black)});
        } else {
            ueberspringen(QStringLiteral("Art ") + typ);
            continue;
        }
        if (e.art != StilEbene::Art::hintergrund && e.quellEbene.isEmpty()) {
            ueberspringen(QStringLiteral("ohne Quellebene"));
            continue;
        }
        if (!e.farbe.gesetzt()) {
            ueberspringen(QStringLiteral("ohne lesbare Farbe"));
            continue;
        }
        stil.m_ebenen.append(std::move(e));
    }
    return stil;
}

const StilEbene* KartenStil::ebene(const QString& id) const
{
    for (const StilEbene& e : m_ebenen)
        if (e.id == id)
            return &e;
    return nullptr;
}

QColor KartenStil::hintergrund(double zoom) const
{
    for (const StilEbene& e : m_ebenen) {
        if (e.art == StilEbene::Art::hintergrund && e.sichtbarBei(zoom)) {
            QColor c = e.farbe.bei(zoom);
            c.setAlphaF(c.alphaF() * float(std::clamp(e.deckkraft.bei(zoom), 0.0, 1.0)));
            return c;
        }
    }
    return Qt::transparent;
}

} // namespace norvana
