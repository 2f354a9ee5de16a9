#include "models/Sitzung.h"
#include "models/account/Geraet.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>
#include <cctype>

namespace norvana {

namespace {

// Percent-decoding of one query component, "+" as a blank; none when broken.
std::optional<QString> komponente(const QString& teil)
{
    const QByteArray roh = teil.toUtf8();
    QByteArray bytes;
    bytes.reserve(roh.size());
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const char c = roh.at(i);
        if (c == '+') {
            bytes.append(' ');
        } else if (c == '%') {
            if (i + 2 >= roh.size())
                return std::nullopt;
            bool ok = false;
            const int b = roh.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok || !std::isxdigit(uchar(roh.at(i + 1))) || !std::isxdigit(uchar(roh.at(i + 2))))
                return std::nullopt;
            bytes.append(char(b));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

std::optional<QHash<QString, QString>> abfrageTeilen(const QString& text)
{
    QHash<QString, QString> felder;
    const QStringList paare = text.split(QLatin1Char('&'));
    for (const QString& paar : paare) {
        if (paar.isEmpty())
            continue;
        const qsizetype gleich = paar.indexOf(QLatin1Char('='));
        const auto key = komponente(gleich < 0 ? paar : paar.left(gleich));
        const auto wert = komponente(gleich < 0 ? QString() : paar.mid(gleich + 1));
        if (!key || !wert)
            return std::nullopt;
        felder.insert(*key, *wert);
    }
    return felder;
}

std::optional<QString> textVonSitzung(const Json& objekt, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (const Json* f = json::feld(objekt, key); f && !f->is_null())
            return wertText(*f);
    return std::nullopt;
}

} // namespace

QString Sitzung::_parseDeviceName(const QString& text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return text;
    // A JSON object first, then the query-string notation.
    if (const auto objekt = json::parsen(text.toUtf8()); objekt && objekt->is_object()) {
        if (const auto n = json::text(*objekt, "device_name"))
            return *n;
        if (const auto n = json::text(*objekt, "name"))
            return *n;
        return text;
    }
    QString rest = text;
    rest.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('"'));
    const auto felder = abfrageTeilen(rest);
    if (!felder)
        return text;
    if (const auto it = felder->constFind(QStringLiteral("device_name")); it != felder->cend())
        return *it;
    if (const auto it = felder->constFind(QStringLiteral("name")); it != felder->cend())
        return *it;
    return text;
}

std::optional<Sitzung> Sitzung::ausJson(const Json& e)
{
    if (!e.is_object())
        return std::nullopt;
    Sitzung s;
    if (const Json* id = json::feld(e, "id"); id && !id->is_null()) {
        bool ok = false;
        const qint64 wert = wertText(*id).trimmed().toLongLong(&ok, 10);
        // 0 and below name no session of the server.
        if (ok && wert > 0)
            s.id = wert;
    }
    s.geraet = textVonSitzung(e, {"device_info", "device_name"});
    if (s.geraet)
        s.geraet = _parseDeviceName(*s.geraet);
    s.ip = textVonSitzung(e, {"ip_address"});
    s.angelegt = textVonSitzung(e, {"created_at"});
    s.ablauf = textVonSitzung(e, {"expires_at"});
    return s;
}

} // namespace norvana
