#include "utils/Zusatzmodul.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <dlfcn.h>

namespace norvana {

namespace {

// The folder of the object this code lives in: the program when the libraries are
// linked in, else the core library beside the modules of a build tree.
QString eigenerOrdner()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&eigenerOrdner), &info) && info.dli_fname && *info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
    return QCoreApplication::applicationDirPath();
}

} // namespace

QStringList Zusatzmodul::ordner()
{
    const QString hier = eigenerOrdner();
    return {hier, QDir::cleanPath(hier + QStringLiteral("/../lib/norvana-mitglieder"))};
}

void* Zusatzmodul::funktion(const QString& modul, const char* name, QString* grund)
{
    static QMutex sperre;
    static QHash<QString, QLibrary*> geladen; // never unloaded: its objects outlive any caller
    QMutexLocker halten(&sperre);
    QLibrary* lib = geladen.value(modul);
    if (!lib) {
        QStringList fehler;
        for (const QString& o : ordner()) {
            auto* kandidat = new QLibrary(o + QStringLiteral("/lib") + modul);
            kandidat->setLoadHints(QLibrary::PreventUnloadHint);
            if (kandidat->load()) {
                lib = kandidat;
                break;
            }
            fehler << kandidat->errorString();
            delete kandidat;
        }
        if (!lib) {
            if (grund)
                *grund = fehler.join(QStringLiteral("; "));
            return nullptr;
        }
        geladen.insert(modul, lib);
    }
    void* f = reinterpret_cast<void*>(lib->resolve(name));
    if (!f && grund)
        *grund = lib->errorString();
    return f;
}

} // namespace norvana
