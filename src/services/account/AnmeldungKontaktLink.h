#pragma once

#include <QUrl>
#include <memory>

namespace norvana {

// The registration's confirmation links (in Dienste); the link hub hands it every link.
class AnmeldungKontaktLink
{
public:
    static std::unique_ptr<AnmeldungKontaktLink> standard();
    virtual ~AnmeldungKontaktLink() = default;
    void aufnehmen(const QUrl& link);
};

} // namespace norvana
