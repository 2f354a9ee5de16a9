#pragma once

namespace norvana {

// "--modulpruefung": the installed program loads each of its modules once, makes a name badge
// (its document information through qpdf), seals a text and opens the badge as a PDF, without a
// window, the network or the secret store's service. For the package check: a module that
// cannot take the program's symbols fails here, not at a member's first call. Prints one line a
// step; non-zero when one failed.
class Modulpruefung
{
public:
    static bool gefragt(int argc, const char* const* argv);
    static int laufen(int argc, char** argv);
};

} // namespace norvana
