#include "TestGruppe.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace norvana::test {

namespace {

std::map<std::string, TestLauf>& eintraege()
{
    static std::map<std::string, TestLauf> alle;
    return alle;
}

std::string basisname(const char* pfad)
{
    std::string name(pfad);
    const auto schnitt = name.find_last_of("/\\");
    if (schnitt != std::string::npos)
        name.erase(0, schnitt + 1);
    const auto punkt = name.find('.');
    if (punkt != std::string::npos)
        name.erase(punkt);
    return name;
}

} // namespace

TestEintrag::TestEintrag(const char* datei, TestLauf lauf)
{
    eintraege()[basisname(datei)] = lauf;
}

int testGruppeStarten(int argc, char** argv)
{
    auto& alle = eintraege();
    // `gruppe test_x [Qt Test arguments]`, or started through a link named test_x.
    if (argc >= 2) {
        const auto gefunden = alle.find(argv[1]);
        if (gefunden != alle.end()) {
            // The program's name becomes the test's own (the application name derives from it,
            // and with it the test's settings and data folders), as when it had a program of its own.
            std::string pfad(argv[0]);
            const auto schnitt = pfad.find_last_of("/\\");
            pfad = (schnitt == std::string::npos ? std::string() : pfad.substr(0, schnitt + 1)) + gefunden->first;
            std::vector<char*> args{pfad.data()};
            for (int i = 2; i < argc; ++i)
                args.push_back(argv[i]);
            args.push_back(nullptr);
            return gefunden->second(argc - 1, args.data());
        }
    }
    const auto gefunden = alle.find(basisname(argv[0]));
    if (gefunden != alle.end())
        return gefunden->second(argc, argv);
    std::fprintf(stderr, "%s: the first argument names the test to run:\n", argv[0]);
    for (const auto& [name, lauf] : alle)
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

} // namespace norvana::test
