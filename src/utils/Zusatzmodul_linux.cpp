#include "utils/Zusatzmodul.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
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

QString Zusatzmodul::datei(const QString& modul)
{
    const QString name = QStringLiteral("lib") + modul + QStringLiteral(".so");
    for (const QString& o : ordner())
        if (const QFileInfo f(o + QLatin1Char('/') + name); f.isFile())
            return f.filePath();
    return {};
}

void* Zusatzmodul::funktion(const QString& modul, const char* name, QString* grund)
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
            // All symbols at once: a module that does not fit the program fails here, not in a call.
            lib = dlopen(QFile::encodeName(k).constData(), RTLD_NOW | RTLD_LOCAL);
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
