#include "models/AustrittStand.h"

#include <QRegularExpression>

namespace norvana {

std::optional<AustrittStand> AustrittStand::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const Json* status = json::feld(wert, "status");
    if (!status || status->is_null())
        return std::nullopt;
    AustrittStand a;
    a.status = status->is_string() ? json::q(status->get<std::string>()) : json::q(status->dump());
    a.ausgetreten = json::wahrheit(wert, "ausgetreten").value_or(false);
    a.art = json::text(wert, "art");
    a.eingang = json::text(wert, "eingang");
    a.zum = json::text(wert, "zum");
    a.zugangBis = json::text(wert, "zugang_bis");
    a.zuruecknehmbar = json::wahrheit(wert, "zuruecknehmbar");
    a.kuendigungHeuteZum = json::text(wert, "kuendigung_heute_zum");
    a.widerrufMoeglichBis = json::text(wert, "widerruf_moeglich_bis");
    a.widerrufMoeglich = json::wahrheit(wert, "widerruf_moeglich");
    a.datenkopieVerfuegbar = json::wahrheit(wert, "datenkopie_verfuegbar").value_or(false);
    return a;
}

std::optional<AustrittStand> AustrittStand::ausAnmeldung(const Json& antwort)
{
    if (json::wahrheit(antwort, "austritt_modus") != true)
        return std::nullopt;
    const std::optional<QString> token = json::text(antwort, "austritt_token");
    const Json* austritt = json::feld(antwort, "austritt");
    std::optional<AustrittStand> stand = austritt ? ausJson(*austritt) : std::nullopt;
    if (!token || token->isEmpty() || !stand || !stand->ausgetreten)
        return std::nullopt;
    return stand;
}

QString AustrittStand::datum(const std::optional<QString>& text)
{
    static const QRegularExpression muster(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    if (!text)
        return {};
    const auto m = muster.match(*text);
    if (!m.hasMatch())
        return {};
    return m.captured(3) + QLatin1Char('.') + m.captured(2) + QLatin1Char('.') + m.captured(1);
}

} // namespace norvana
