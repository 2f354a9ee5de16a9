#include "services/aufgaben/AufgabeLink.h"

#include "norvana/ServerEinstellungen.h"

#include <QUrlQuery>

namespace norvana::aufgaben {

namespace {

// Trimmed and whole; missing, unreadable and below 1 give none.
std::optional<qint64> idAus(const QUrlQuery& query, const QString& name)
{
    if (!query.hasQueryItem(name))
        return std::nullopt;
    bool ok = false;
    const qint64 id = query.queryItemValue(name, QUrl::FullyDecoded).trimmed().toLongLong(&ok);
    if (!ok || id < 1)
        return std::nullopt;
    return id;
}

} // namespace

QString AufgabeLinkZiel::text() const
{
    return QStringLiteral("AufgabeLinkZiel(%1, %2)")
        .arg(typ.value_or(QStringLiteral("aufgabe")), id ? QString::number(*id) : QStringLiteral("null"));
}

std::unique_ptr<AufgabeLink> AufgabeLink::standard()
{
    return std::make_unique<AufgabeLink>();
}

QString AufgabeLink::host()
{
    return QString::fromUtf8(build::linkHost()).toLower();
}

void AufgabeLink::aufnehmen(const QUrl& uri)
{
    if (std::optional<AufgabeLinkZiel> z = lesen(uri))
        setzen(std::move(z));
}

std::optional<AufgabeLinkZiel> AufgabeLink::abholen()
{
    std::optional<AufgabeLinkZiel> z = m_ziel;
    setzen(std::nullopt);
    return z;
}

void AufgabeLink::setzen(std::optional<AufgabeLinkZiel> ziel)
{
    // Only a change notifies: a listener that takes the target would otherwise
    // hear its own take without end.
    if (ziel == m_ziel)
        return;
    m_ziel = std::move(ziel);
    emit zielGeaendert();
}

std::optional<AufgabeLinkZiel> AufgabeLink::lesen(const QUrl& uri)
{
    if (!uri.isValid())
        return std::nullopt;
    const QString schema = uri.scheme().toLower();
    const QString uriHost = uri.host().toLower();
    const QUrlQuery query(uri);
    if (schema == QLatin1String("norvana-mitglied") && uriHost == QLatin1String("aufgabe")) {
        AufgabeLinkZiel z;
        z.id = idAus(query, QStringLiteral("id"));
        const QString typ = query.queryItemValue(QStringLiteral("typ"), QUrl::FullyDecoded);
        if (typ == QLatin1String("ergo_praxis") || typ == QLatin1String("radiologie_termin")
            || typ == QLatin1String("hm_folge"))
            z.typ = typ;
        return z;
    }
    if (schema != QLatin1String("https") || uriHost.isEmpty() || uriHost != host())
        return std::nullopt;
    static const std::pair<const char*, const char*> formen[] = {
        {"/api/f.php", nullptr},
        {"/api/ergo_anfrage/m.php", "ergo_praxis"},
        {"/api/rad_anfrage/m.php", "radiologie_termin"},
        {"/api/hm_folge/m.php", "hm_folge"},
    };
    const QString pfad = uri.path(QUrl::FullyEncoded);
    for (const auto& [form, typ] : formen) {
        if (pfad != QLatin1String(form))
            continue;
        AufgabeLinkZiel z;
        z.id = idAus(query, QStringLiteral("a"));
        if (typ)
            z.typ = QString::fromLatin1(typ);
        return z;
    }
    return std::nullopt;
}

} // namespace norvana::aufgaben
