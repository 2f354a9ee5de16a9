#include "utils/Stapel.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace norvana {

namespace {
// "lib(_ZN3foo3barEv+0x12) [0x...]" -> "lib(foo::bar()+0x12) [0x...]"
QString entwirren(const char* zeile)
{
    QString text = QString::fromLocal8Bit(zeile);
    const int auf = text.indexOf(QLatin1Char('('));
    const int plus = text.indexOf(QLatin1Char('+'), auf);
    if (auf < 0 || plus <= auf + 1)
        return text;
    const QByteArray name = text.mid(auf + 1, plus - auf - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> klar(abi::__cxa_demangle(name.constData(), nullptr, nullptr, &status),
                                                std::free);
    if (status != 0 || !klar)
        return text;
    return text.left(auf + 1) + QString::fromLocal8Bit(klar.get()) + text.mid(plus);
}

// A frame's function as the program's own symbol table names it. The program exports only
// what its modules take from it, so most of its functions have no dynamic symbol; the file's
// full table is read here, when a stack is put into words, a piece at a time and not kept.
struct Gefunden
{
    ElfW(Addr) anfang = 0;
    ElfW(Word) name = 0;
    bool ja = false;
};

class Symboltabelle
{
public:
    explicit Symboltabelle(const char* pfad) : m_fd(::open(pfad, O_RDONLY | O_CLOEXEC)) {}
    ~Symboltabelle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Symboltabelle(const Symboltabelle&) = delete;
    Symboltabelle& operator=(const Symboltabelle&) = delete;

    // For each offset from the load address: the function that holds it.
    bool suchen(const std::vector<ElfW(Addr)>& versaetze, std::vector<Gefunden>& treffer)
    {
        if (!kopfLesen())
            return false;
        treffer.assign(versaetze.size(), {});
        // The offsets in order: each symbol looks only at those from its start on.
        std::vector<std::pair<ElfW(Addr), size_t>> sortiert;
        for (size_t a = 0; a < versaetze.size(); ++a)
            sortiert.emplace_back(versaetze[a], a);
        std::sort(sortiert.begin(), sortiert.end());
        constexpr size_t kStueck = 4096;
        std::vector<ElfW(Sym)> symbole(kStueck);
        const size_t anzahl = m_symtab.sh_size / sizeof(ElfW(Sym));
        for (size_t i = 0; i < anzahl; i += kStueck) {
            const size_t n = std::min(kStueck, anzahl - i);
            if (!lesen(symbole.data(), n * sizeof(ElfW(Sym)), m_symtab.sh_offset + i * sizeof(ElfW(Sym))))
                return false;
            for (size_t k = 0; k < n; ++k) {
                const ElfW(Sym)& s = symbole[k];
                const auto typ = ELF64_ST_TYPE(s.st_info);
                if ((typ != STT_FUNC && typ != STT_GNU_IFUNC) || s.st_shndx == SHN_UNDEF || s.st_size == 0
                    || s.st_name == 0)
                    continue;
                auto it =
                    std::lower_bound(sortiert.begin(), sortiert.end(), std::pair<ElfW(Addr), size_t>(s.st_value, 0));
                for (; it != sortiert.end() && it->first - s.st_value < s.st_size; ++it)
                    if (!treffer[it->second].ja)
                        treffer[it->second] = {s.st_value, s.st_name, true};
            }
        }
        return true;
    }

    std::string name(ElfW(Word) versatz)
    {
        std::string n;
        char puffer[512];
        // Mangled names of deep templates run to a few kilobytes; a name without its end is no name.
        while (n.size() < 64 * 1024 && versatz < m_strtab.sh_size) {
            const size_t rest = std::min<size_t>(sizeof puffer, m_strtab.sh_size - versatz);
            const ssize_t gelesen = ::pread(m_fd, puffer, rest, off_t(m_strtab.sh_offset + versatz));
            if (gelesen <= 0)
                return {};
            if (const void* ende = std::memchr(puffer, 0, size_t(gelesen))) {
                n.append(puffer, static_cast<const char*>(ende) - puffer);
                return n;
            }
            n.append(puffer, size_t(gelesen));
            versatz += ElfW(Word)(gelesen);
        }
        return {};
    }

private:
    bool lesen(void* ziel, size_t laenge, ElfW(Off) wo)
    {
        auto* p = static_cast<char*>(ziel);
        while (laenge > 0) {
            const ssize_t n = ::pread(m_fd, p, laenge, off_t(wo));
            if (n <= 0)
                return false;
            p += n;
            wo += ElfW(Off)(n);
            laenge -= size_t(n);
        }
        return true;
    }

    bool kopfLesen()
    {
        ElfW(Ehdr) kopf;
        if (m_fd < 0 || !lesen(&kopf, sizeof kopf, 0) || std::memcmp(kopf.e_ident, ELFMAG, SELFMAG) != 0
            || kopf.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)
            || kopf.e_shentsize != sizeof(ElfW(Shdr)) || kopf.e_shnum == 0)
            return false;
        std::vector<ElfW(Shdr)> teile(kopf.e_shnum);
        if (!lesen(teile.data(), teile.size() * sizeof(ElfW(Shdr)), kopf.e_shoff))
            return false;
        for (const ElfW(Shdr) & t : teile)
            if (t.sh_type == SHT_SYMTAB && t.sh_link < teile.size()) {
                m_symtab = t;
                m_strtab = teile[t.sh_link];
                return m_symtab.sh_entsize == sizeof(ElfW(Sym));
            }
        return false;
    }

    int m_fd;
    ElfW(Shdr) m_symtab{};
    ElfW(Shdr) m_strtab{};
};

// One line as backtrace_symbols writes it: "file(name+0x12) [0x...]", "file(+0x34) [0x...]".
std::string zeile(const char* datei, const char* name, const void* adresse, const void* bezug)
{
    char puffer[64];
    const auto a = reinterpret_cast<uintptr_t>(adresse);
    const auto b = reinterpret_cast<uintptr_t>(bezug);
    std::snprintf(puffer, sizeof puffer, "%c%#tx) [%p]", a >= b ? '+' : '-', ptrdiff_t(a >= b ? a - b : b - a),
                  adresse);
    return std::string(datei ? datei : "") + '(' + (name ? name : "") + puffer;
}
} // namespace

QString typName(const std::type_info& typ)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> klar(abi::__cxa_demangle(typ.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && klar ? QString::fromLocal8Bit(klar.get()) : QString::fromLatin1(typ.name());
}

// Not inlined: the frames to leave out are counted from its caller. The caller's frame is found
// by its return address, since a sanitizer's backtrace adds a frame of its own in front.
[[gnu::noinline]] std::vector<void*> stapelAdressen(int auslassen)
{
    void* adressen[64];
    const int n = backtrace(adressen, 64);
    int aufrufer = 1;
    for (int i = 0; i < n; ++i)
        if (adressen[i] == __builtin_return_address(0)) {
            aufrufer = i;
            break;
        }
    if (n <= aufrufer + auslassen)
        return {};
    return std::vector<void*>(adressen + aufrufer + auslassen, adressen + n);
}

QStringList stapelText(const std::vector<void*>& adressen)
{
    QStringList zeilen;
    if (adressen.empty())
        return zeilen;
    const size_t n = adressen.size();
    std::vector<std::string> text(n);
    // The program's own frames without a dynamic symbol, by index.
    std::vector<size_t> eigene;
    std::vector<ElfW(Addr)> versaetze;
    std::vector<Dl_info> infos(n);
    for (size_t i = 0; i < n; ++i) {
        Dl_info& info = infos[i];
        link_map* karte = nullptr;
        if (!dladdr1(adressen[i], &info, reinterpret_cast<void**>(&karte), RTLD_DL_LINKMAP)) {
            char puffer[32];
            std::snprintf(puffer, sizeof puffer, "[%p]", adressen[i]);
            text[i] = puffer;
            continue;
        }
        if (info.dli_sname) {
            text[i] = zeile(info.dli_fname, info.dli_sname, adressen[i], info.dli_saddr);
            continue;
        }
        // Relative to the file, as backtrace_symbols says it, unless the program's table knows better.
        text[i] = zeile(info.dli_fname, nullptr, adressen[i], reinterpret_cast<void*>(karte ? karte->l_addr : 0));
        if (karte && karte->l_name && !*karte->l_name) {
            eigene.push_back(i);
            versaetze.push_back(reinterpret_cast<ElfW(Addr)>(adressen[i]) - karte->l_addr);
        }
    }
    if (!eigene.empty()) {
        Symboltabelle tabelle("/proc/self/exe");
        std::vector<Gefunden> treffer;
        if (tabelle.suchen(versaetze, treffer))
            for (size_t k = 0; k < eigene.size(); ++k) {
                if (!treffer[k].ja)
                    continue;
                const std::string name = tabelle.name(treffer[k].name);
                if (name.empty())
                    continue;
                const size_t i = eigene[k];
                text[i] = zeile(infos[i].dli_fname, name.c_str(), adressen[i],
                                reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(adressen[i]) - versaetze[k]
                                                        + treffer[k].anfang));
            }
    }
    for (const std::string& z : text)
        zeilen << entwirren(z.c_str());
    return zeilen;
}

QStringList aktuellerStapel(int auslassen)
{
    return stapelText(stapelAdressen(auslassen + 1));
}

} // namespace norvana
