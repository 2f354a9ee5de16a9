#include "services/account/AnmeldungKontaktLink.h"

namespace norvana {

std::unique_ptr<AnmeldungKontaktLink> AnmeldungKontaktLink::standard()
{
    return std::make_unique<AnmeldungKontaktLink>();
}

void AnmeldungKontaktLink::aufnehmen(const QUrl&)
{
    // The registration's confirmation links are read here once the contact assistant is built.
}

} // namespace norvana
