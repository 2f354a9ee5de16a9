#include "utils/Zusatzmodul.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
#include <QMutex>

#include <dlfcn.h>
#include <link.h>

namespace norvana {

namespace {

// The folder of the object this code lives in: the program when the libraries are
// linked in, else the core library beside the modules of a build tree. Found from the
// loaded objects' segments: dladdr would also name the nearest symbol, for which it reads
// the object's whole symbol table (the program's exported one: 2.5 MB that stay resident).
QString eigenerOrdner()
{
    struct Suche
    {
        uintptr_t adresse;
        const char* name = nullptr;
    } suche{reinterpret_cast<uintptr_t>(&eigenerOrdner)};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* daten) {
            auto* s = static_cast<Suche*>(daten);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& teil = info->dlpi_phdr[i];
                const uintptr_t anfang = info->dlpi_addr + teil.p_vaddr;
                if (teil.p_type == PT_LOAD && s->adresse >= anfang && s->adresse - anfang < teil.p_memsz) {
                    s->name = info->dlpi_name;
                    return 1;
                }
            }
            return 0;
        },
        &suche);
    // The program itself is listed without a name.
    if (suche.name && *suche.name)
        return QFileInfo(QString::fromLocal8Bit(suche.name)).canonicalPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QStringList Zusatzmodul::ordner()
{
    const QString hier = eigenerOrdner();
    return {hier, QDir::cleanPath(hier + QStringLiteral("/../lib/norvana-mitglieder"))};
}

QString Zusatzmodul::datei(const QString& modul)
{
    const QString name = QStringLiteral("lib") + modul + QStringLiteral(".so");
    for (const QString& o : ordner())
        if (const QFileInfo f(o + QLatin1Char('/') + name); f.isFile())
            return f.filePath();
    return {};
}

void* Zusatzmodul::funktion(const QString& modul, const char* name, QString* grund, Bindung bindung)
{
    static QMutex sperre;
    static QHash<QString, void*> geladen; // never unloaded: its objects outlive any caller
    QMutexLocker halten(&sperre);
    void* lib = geladen.value(modul);
    if (!lib) {
        const QString datei = QStringLiteral("lib") + modul + QStringLiteral(".so");
        // Last the bare name: a program that links the module (a test) has it loaded,
        // else the run path of the object holding this code may lead to it.
        QStringList kandidaten;
        for (const QString& o : ordner())
            kandidaten << o + QLatin1Char('/') + datei;
        kandidaten << datei;
        QStringList fehler;
        for (const QString& k : std::as_const(kandidaten)) {
            lib = dlopen(QFile::encodeName(k).constData(),
                         (bindung == Bindung::sofort ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
            if (lib)
                break;
            fehler << QString::fromLocal8Bit(dlerror());
        }
        if (!lib) {
            if (grund)
                *grund = fehler.join(QStringLiteral("; "));
            return nullptr;
        }
        geladen.insert(modul, lib);
    }
    dlerror();
    void* f = dlsym(lib, name);
    if (!f && grund)
        *grund = QString::fromLocal8Bit(dlerror());
    return f;
}

} // namespace norvana
