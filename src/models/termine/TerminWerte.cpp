#include "models/termine/TerminWerte.h"
#include "utils/FormatFehler.h"
#include "utils/TypFehler.h"
#include "utils/Zahlbereich.h"

#include <QRegularExpression>
#include <cmath>

namespace norvana::terminwert {

namespace {

QString twName(const char* key) { return QString::fromLatin1(key); }

[[noreturn]] void twKeineZahl(const char* key, const Json* v)
{
    throw FormatFehler(QStringLiteral("\"%1\" is no integer: %2").arg(twName(key), v ? textForm(v) : QStringLiteral("missing")));
}

std::optional<qint64> twAlsGanzzahl(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

const Json* gegeben(const Json& o, const char* key)
{
    const Json* f = json::feld(o, key);
    return f && !f->is_null() ? f : nullptr;
}

QString textForm(const Json* v)
{
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return json::q(v->get<std::string>());
    return QString::fromUtf8(json::schreiben(*v));
}

qint64 strengeGanzzahl(const Json* v, const char* key)
{
    if (v && !v->is_null()) {
        if (auto n = json::ganzzahl(*v))
            return *n;
        if (!v->is_number_integer() && !v->is_number_unsigned()) {
            if (auto n = twAlsGanzzahl(textForm(v)))
                return *n;
        }
    }
    twKeineZahl(key, v);
}

std::optional<qint64> strengeGanzzahlOderNichts(const Json* v, const char* key)
{
    if (!v || v->is_null())
        return std::nullopt;
    return strengeGanzzahl(v, key);
}

std::optional<qint64> lockereGanzzahl(const Json* v)
{
    if (v && (v->is_number_integer() || v->is_number_unsigned()))
        return json::ganzzahl(*v);
    return twAlsGanzzahl(textForm(v));
}

std::optional<double> lockereZahl(const Json* v)
{
    if (v && v->is_number())
        return json::zahl(*v);
    bool ok = false;
    const double d = textForm(v).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<QString> textCast(const Json* v, const char* key)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        throw TypFehler(QStringLiteral("\"%1\" is a JSON %2, not a text").arg(twName(key), QString::fromLatin1(v->type_name())));
    return json::q(v->get<std::string>());
}

bool wahrEins(const Json* v)
{
    if (!v)
        return false;
    if (v->is_boolean())
        return v->get<bool>();
    if (v->is_number_integer() || v->is_number_unsigned())
        return json::ganzzahl(*v) == 1;
    if (v->is_number_float())
        return v->get<double>() == 1.0;
    return v->is_string() && v->get<std::string>() == "1";
}

bool wahrEinsOderText(const Json* v)
{
    return wahrEins(v) || (v && v->is_string() && v->get<std::string>() == "true");
}

std::optional<QString> textOderNull(const Json* v)
{
    if (!v || v->is_null())
        return std::nullopt;
    const QString t = textForm(v).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QDateTime> zeitAusText(const QString& text)
{
    QString t = text;
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime z = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!z.isValid())
        z = QDateTime::fromString(t, Qt::ISODate);
    if (!z.isValid())
        return std::nullopt;
    if (z.timeSpec() != Qt::LocalTime)
        z = z.toLocalTime();
    return z;
}

std::optional<QDateTime> zeit(const Json* v)
{
    const QString t = textForm(v);
    if (t.isEmpty())
        return std::nullopt;
    return zeitAusText(t);
}

std::optional<QDateTime> zeitOhneZone(const Json* v)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}(:\\d{2})?$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (!v || !v->is_string())
        return std::nullopt;
    const QString t = json::q(v->get<std::string>());
    // \d would also take other scripts' digits: the form is ASCII only.
    for (const QChar c : t)
        if (c.unicode() > 127)
            return std::nullopt;
    if (!form.match(t).hasMatch())
        return std::nullopt;
    return zeitAusText(t);
}

std::optional<QString> anreiseText(const Json* v)
{
    if (!v || v->is_null())
        return std::nullopt;
    const QString t = textForm(v);
    if (t.trimmed().isEmpty())
        return std::nullopt;
    return t;
}

qint64 anreiseNummer(const Json* v)
{
    if (v && (v->is_number_integer() || v->is_number_unsigned()))
        return json::ganzzahl(*v).value_or(0);
    if (v && v->is_number_float())
        return zahlbereich::abgeschnitten<qint64>(v->get<double>()).value_or(0);
    return twAlsGanzzahl(textForm(v)).value_or(0);
}

bool nurWahr(const Json* v) { return v && v->is_boolean() && v->get<bool>(); }

bool wahrAusserFalsch(const Json* v) { return !(v && v->is_boolean() && !v->get<bool>()); }

std::optional<QDateTime> anreiseZeit(const Json* v)
{
    if (!v || !v->is_string())
        return std::nullopt;
    return zeitAusText(json::q(v->get<std::string>()));
}

QMap<QString, QString> anreiseTexte(const Json* v)
{
    QMap<QString, QString> texte;
    if (!v || !v->is_object())
        return texte;
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (it.value().is_null())
            continue;
        const QString wert = textForm(&it.value());
        if (!wert.trimmed().isEmpty())
            texte.insert(json::q(it.key()), wert);
    }
    return texte;
}

std::optional<QString> getrimmt(const Json* v) { return textOderNull(v); }

QString textOder(const Json* v, const QString& standard)
{
    if (!v || v->is_null())
        return standard;
    return textForm(v);
}

std::optional<QDateTime> wegZeit(const Json* v)
{
    if (!v || v->is_null())
        return std::nullopt;
    QString t = textForm(v);
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        t[blank] = QLatin1Char('T');
    return zeitAusText(t);
}

std::optional<double> wegZahl(const Json* v, const char* key)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_number())
        throw FormatFehler(QStringLiteral("\"%1\" is a JSON %2, not a number").arg(twName(key), QString::fromLatin1(v->type_name())));
    return v->get<double>();
}

std::optional<qint64> wegGanzzahl(const Json* v, const char* key)
{
    if (v && (v->is_number_integer() || v->is_number_unsigned())) {
        if (auto n = json::ganzzahl(*v))
            return n;
    }
    const std::optional<double> d = wegZahl(v, key);
    if (!d)
        return std::nullopt;
    const std::optional<qint64> n = zahlbereich::abgeschnitten<qint64>(*d);
    if (!n)
        throw FormatFehler(QStringLiteral("\"%1\" is out of range").arg(twName(key)));
    return n;
}

const Json* wegListe(const Json* v, const char* key)
{
    if (!v || v->is_null())
        return nullptr;
    if (!v->is_array())
        throw FormatFehler(QStringLiteral("\"%1\" is a JSON %2, not a list").arg(twName(key), QString::fromLatin1(v->type_name())));
    return v;
}

QList<GeoPunkt> lonLatListe(const Json* v, const char* key)
{
    QList<GeoPunkt> punkte;
    const Json* liste = wegListe(v, key);
    if (!liste)
        return punkte;
    for (const Json& p : *liste) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            continue;
        punkte.append(GeoPunkt{p[1].get<double>(), p[0].get<double>()});
    }
    return punkte;
}

} // namespace norvana::terminwert
