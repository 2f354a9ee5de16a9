#pragma once

#include <QString>
#include <memory>

namespace norvana {

// The folder a file, folder or save dialog opens in: the one its flow is about.
enum class Startordner { bilder, dokumente, downloads };

// The member's known folders. An empty text: the system has none of that kind.
class BekannteOrdner
{
public:
    virtual ~BekannteOrdner() = default;
    static std::unique_ptr<BekannteOrdner> standard();

    virtual QString downloads() const = 0;
    virtual QString dokumente() const = 0;
    virtual QString bilder() const = 0;
    // The user's own temporary folder.
    virtual QString temporaer() const = 0;
};

// The known folder of that kind, else the documents folder, else the home
// folder; an existing folder or empty.
QString startordnerPfad(Startordner ordner);

} // namespace norvana
