#include "services/account/AnmeldungKontaktLink.h"

#include "services/network/ServerAdresse.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"
#include "utils/account/FormTeil.h"
#include "utils/Uhr.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace norvana {

namespace {

const QString linkPfad = QStringLiteral("/api/anmeldung_kontakt/l.php");

} // namespace

QString AnmeldungKontaktLinkCode::alsText() const
{
    return QStringLiteral("AnmeldungKontaktLinkCode(%1)").arg(kanal.value_or(QStringLiteral("-")));
}

AnmeldungKontaktLink::AnmeldungKontaktLink() : m_oeffner(&AnmeldungKontaktLink::_imBrowser) {}

std::unique_ptr<AnmeldungKontaktLink> AnmeldungKontaktLink::standard()
{
    return std::make_unique<AnmeldungKontaktLink>();
}

std::optional<AnmeldungKontaktLinkCode> AnmeldungKontaktLink::lesen(const QUrl& uri)
{
    static const QRegularExpression tokenMuster(QStringLiteral("^[A-Za-z0-9]{8,64}$"));
    static const QRegularExpression sechsZiffern(QStringLiteral("^[0-9]{6}$"));
    const QUrl server = ServerAdresse::apiBasis();
    const QString host = server.host().toLower();
    if (uri.scheme().toLower() != QLatin1String("https") || uri.host().toLower() != host
        || uri.path(QUrl::FullyDecoded) != linkPfad)
        return std::nullopt;
    const QString token = QUrlQuery(uri).queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded).trimmed();
    if (!tokenMuster.match(token).hasMatch())
        return std::nullopt;
    AnmeldungKontaktLinkCode link;
    link.token = token;
    QUrl neu;
    neu.setScheme(QStringLiteral("https"));
    neu.setHost(host);
    // The server's own port (none in production): the link goes where the app's requests go.
    neu.setPort(server.port());
    neu.setPath(linkPfad);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("t"), token);
    neu.setQuery(q);
    link.uri = neu;
    for (const QString& teil : {uri.fragment(QUrl::FullyEncoded), uri.query(QUrl::FullyEncoded)}) {
        if (teil.isEmpty())
            continue;
        const std::optional<QHash<QString, QString>> paare = formTeilLesen(teil);
        if (!paare)
            continue;
        const QString kanal = paare->value(QStringLiteral("k")).trimmed();
        QString code = paare->value(QStringLiteral("c"));
        code.remove(QLatin1Char(' '));
        code = code.trimmed();
        if ((kanal == QLatin1String("telefon") || kanal == QLatin1String("email"))
            && sechsZiffern.match(code).hasMatch()) {
            link.kanal = kanal;
            link.code = code;
            break;
        }
    }
    return link;
}

void AnmeldungKontaktLink::aufnehmen(const QUrl& uri)
{
    const std::optional<AnmeldungKontaktLinkCode> link = lesen(uri);
    if (!link)
        return;
    if (m_empfaenger) {
        Empfaenger e = m_empfaenger;
        if (e(*link))
            return;
    }
    auto t = imBrowserOeffnen(*link);
    Q_UNUSED(t);
}

QCoro::Task<> AnmeldungKontaktLink::imBrowserOeffnen(AnmeldungKontaktLinkCode link)
{
    const QDateTime jetzt = Uhr::jetzt();
    if (m_letztesToken == link.token && m_letzteOeffnung && m_letzteOeffnung->msecsTo(jetzt) < sperreMs)
        co_return;
    m_letztesToken = link.token;
    m_letzteOeffnung = jetzt;
    Oeffner oeffner = m_oeffner;
    if (!oeffner)
        co_return;
    auto t = oeffner(link.uri);
    co_await t;
}

void AnmeldungKontaktLink::setzeEmpfaenger(const void* besitzer, Empfaenger empfaenger)
{
    m_besitzer = besitzer;
    m_empfaenger = std::move(empfaenger);
}

void AnmeldungKontaktLink::abmelden(const void* besitzer)
{
    if (m_besitzer != besitzer)
        return;
    m_besitzer = nullptr;
    m_empfaenger = nullptr;
}

QCoro::Task<bool> AnmeldungKontaktLink::_imBrowser(QUrl uri)
{
    bool ok = false;
    try {
        ok = Plattform::hole<AdressOeffner>().oeffnen(uri, AdressOeffner::Art::web);
    } catch (...) {
        ok = false;
    }
    co_return ok;
}

} // namespace norvana
