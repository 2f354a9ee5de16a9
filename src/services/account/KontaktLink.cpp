#include "services/account/KontaktLink.h"

#include "services/Dienste.h"
#include "services/account/AnmeldungKontaktLink.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/LinkEmpfang.h"
#include "services/platform/Plattform.h"
#include "utils/account/FormTeil.h"

#include <QRegularExpression>

namespace norvana {

namespace {

const QRegularExpression& sechsZiffern()
{
    static const QRegularExpression muster(QStringLiteral("^[0-9]{6}$"));
    return muster;
}

bool istCodeLink(const QUrl& link)
{
    const QString schema = link.scheme().toLower();
    const QString host = link.host().toLower();
    if (schema == QLatin1String("norvana-mitglied"))
        return host == QLatin1String("code");
    if (schema != QLatin1String("https") || host != ServerAdresse::apiBasis().host().toLower())
        return false;
    const QString pfad = link.path(QUrl::FullyEncoded);
    return pfad == QLatin1String("/code") || pfad == QLatin1String("/code/");
}

} // namespace

std::unique_ptr<KontaktLink> KontaktLink::standard()
{
    return std::make_unique<KontaktLink>();
}

void KontaktLink::starten()
{
    if (m_abonniert)
        return;
    try {
        LinkEmpfang& empfang = Plattform::hole<LinkEmpfang>();
        connect(&empfang, &LinkEmpfang::eingegangen, this, [this](const QUrl& link) {
            try {
                aufnehmen(link);
            } catch (...) {
                // A handler that fails ends this one link; the next is read as usual.
            }
        });
        m_abonniert = true;
        empfang.starten();
    } catch (...) {
        // Without the system's links the app works on; nothing to tell.
    }
}

void KontaktLink::aufnehmen(const QUrl& link)
{
    Dienste::hole<aufgaben::AufgabeLink>().aufnehmen(link);
    Dienste::hole<AnmeldungKontaktLink>().aufnehmen(link);
    if (std::optional<KontaktCodeAusLink> code = lesen(link))
        setzen(std::move(code));
}

std::optional<KontaktCodeAusLink> KontaktLink::abholen()
{
    std::optional<KontaktCodeAusLink> code = m_offen;
    setzen(std::nullopt);
    return code;
}

void KontaktLink::setzen(std::optional<KontaktCodeAusLink> code)
{
    if (code == m_offen)
        return;
    m_offen = std::move(code);
    emit offenerCodeGeaendert();
}

std::optional<KontaktCodeAusLink> KontaktLink::lesen(const QUrl& link)
{
    if (!link.isValid() || !istCodeLink(link))
        return std::nullopt;
    const QString orte[] = {link.fragment(QUrl::FullyEncoded), link.query(QUrl::FullyEncoded)};
    for (const QString& ort : orte) {
        if (ort.isEmpty())
            continue;
        const std::optional<QHash<QString, QString>> paare = formTeilLesen(ort);
        if (!paare)
            continue;
        for (const QString& kanal : {QStringLiteral("email"), QStringLiteral("telefon")}) {
            const QString wert = paare->value(kanal).trimmed();
            if (sechsZiffern().match(wert).hasMatch())
                return KontaktCodeAusLink{kanal, wert};
        }
    }
    return std::nullopt;
}

} // namespace norvana
