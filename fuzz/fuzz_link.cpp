// Links the system hands to the app (command line, a later start, the browser): each line of
// the input as an argument, every link found through the contact-code, confirmation and task
// link readers.
#include "FuzzEingabe.h"

#include "services/account/AnmeldungKontaktLink.h"
#include "services/account/KontaktLink.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/platform/LinkEmpfang.h"

#include <QStringList>
#include <QUrl>

using namespace norvana;

namespace {

void linkLesen(const QUrl& link)
{
    (void)KontaktLink::lesen(link);
    (void)AnmeldungKontaktLink::lesen(link);
    if (const std::optional<aufgaben::AufgabeLinkZiel> ziel = aufgaben::AufgabeLink::lesen(link))
        (void)ziel->text();
}

} // namespace

extern "C" int fuzz_link(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const QByteArray roh = fuzz::bytes(data, size);
    const QStringList zeilen = QString::fromUtf8(roh).split(QLatin1Char('\n'));
    for (const QUrl& link : LinkEmpfang::ausArgumenten(zeilen))
        linkLesen(link);
    // The raw input as one link, as a browser passes it on, encoded or not.
    linkLesen(QUrl::fromEncoded(roh));
    linkLesen(QUrl(QString::fromUtf8(roh)));
    return 0;
}
