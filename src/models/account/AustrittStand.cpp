#include "models/account/AustrittStand.h"

#include <QRegularExpression>

namespace norvana {

namespace {

const QRegularExpression& datumMuster()
{
    static const QRegularExpression muster(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    return muster;
}

} // namespace

std::optional<QString> AustrittStand::_text(const Json* wert)
{
    if (!wert || !wert->is_string())
        return std::nullopt;
    QString t = json::q(wert->get<std::string>());
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

std::optional<AustrittStand> AustrittStand::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> status = _text(json::feld(wert, "status"));
    if (!status)
        return std::nullopt;
    AustrittStand a;
    a.status = *status;
    a.ausgetreten = json::wahrheit(wert, "ausgetreten") == true;
    a.art = _text(json::feld(wert, "art"));
    a.eingang = _text(json::feld(wert, "eingang"));
    a.zum = _text(json::feld(wert, "zum"));
    a.zugangBis = _text(json::feld(wert, "zugang_bis"));
    a.zuruecknehmbar = json::wahrheit(wert, "zuruecknehmbar") == true;
    a.kuendigungHeuteZum = _text(json::feld(wert, "kuendigung_heute_zum"));
    a.widerrufMoeglichBis = _text(json::feld(wert, "widerruf_moeglich_bis"));
    a.widerrufMoeglich = json::wahrheit(wert, "widerruf_moeglich");
    // "bestritten" is part of the format but shown nowhere.
    (void)json::wahrheit(wert, "bestritten");
    a.datenkopieVerfuegbar = json::wahrheit(wert, "datenkopie_verfuegbar") == true;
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
    if (!text)
        return {};
    const auto m = datumMuster().match(*text);
    if (!m.hasMatch())
        return {};
    return m.captured(3) + QLatin1Char('.') + m.captured(2) + QLatin1Char('.') + m.captured(1);
}

QString AustrittStand::datumUhrzeit(const std::optional<QString>& text)
{
    static const QRegularExpression muster(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T](\\d{2}):(\\d{2})"));
    if (!text)
        return {};
    const auto m = muster.match(*text);
    if (!m.hasMatch())
        return datum(text);
    return datum(text) + QStringLiteral(", ") + m.captured(1) + QLatin1Char(':') + m.captured(2);
}

std::optional<QDate> AustrittStand::tag(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const auto m = datumMuster().match(*text);
    if (!m.hasMatch())
        return std::nullopt;
    // Like a UTC midnight built from the digits: month 13 rolls over, day 0 goes back.
    const QDate basis(m.captured(1).toInt(), 1, 1);
    if (!basis.isValid())
        return std::nullopt;
    return basis.addMonths(m.captured(2).toInt() - 1).addDays(m.captured(3).toInt() - 1);
}

std::optional<int> AustrittStand::widerrufTageUebrig(const QDateTime& jetzt) const
{
    const std::optional<QDate> bis = tag(widerrufMoeglichBis);
    if (!bis)
        return std::nullopt;
    const qint64 tage = jetzt.toLocalTime().date().daysTo(*bis);
    return tage < 0 ? 0 : int(tage);
}

bool AustrittStand::kuendigungLaeuft() const
{
    return !ausgetreten && art == QLatin1String("kuendigung") && zum.has_value();
}

bool AustrittStand::kuendigenKnopf() const
{
    return !ausgetreten && !kuendigungLaeuft() && kuendigungHeuteZum.has_value();
}

} // namespace norvana
