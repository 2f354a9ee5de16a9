#pragma once

#include <memory>

namespace norvana {

// Gives the heap's free pages back to the operating system. After a screen
// that held many pictures closes, the allocator keeps what it freed for
// later use; a member sees it as memory the program still takes.
class Speicherrueckgabe
{
public:
    virtual ~Speicherrueckgabe() = default;
    // True when pages went back; false where the system's allocator cannot
    // tell or has nothing of the kind.
    virtual bool zurueckgeben() = 0;

    static std::unique_ptr<Speicherrueckgabe> standard();
};

} // namespace norvana
