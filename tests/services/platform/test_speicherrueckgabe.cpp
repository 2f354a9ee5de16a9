#include "services/platform/Plattform.h"
#include "services/platform/Speicherrueckgabe.h"

#include "AdressPruefer.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace norvana;

namespace {

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

class TestSpeicherrueckgabe : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Plattform::zuruecksetzen(); }

    // The real implementation: pages freed inside the heap, below a block still in use, stay with
    // the process until they are given back.
    void freieSeitenGehenZurueck()
    {
#if NORVANA_ADRESSPRUEFER
        QSKIP("the sanitizer's allocator keeps its own pages");
#endif
        // Small blocks come from the heap itself, not from mappings of their own.
        constexpr int bloecke = 16 * 1024;
        constexpr size_t groesse = 4096;
        std::vector<char*> teile;
        teile.reserve(bloecke);
        for (int i = 0; i < bloecke; ++i) {
            auto* p = static_cast<char*>(std::malloc(groesse));
            QVERIFY(p);
            std::memset(p, i & 0xff, groesse);
            teile.push_back(p);
        }
        // The last block holds the heap's top, so the frees cannot shrink it by themselves.
        char* halter = teile.back();
        teile.pop_back();
        for (char* p : teile)
            std::free(p);
        const long vorher = residentKb();
        const bool zurueck = Plattform::hole<Speicherrueckgabe>().zurueckgeben();
        const long nachher = residentKb();
        std::free(halter);
        QVERIFY(zurueck);
        // 64 MB were freed; at least half of it goes back.
        QVERIFY2(vorher - nachher >= 32 * 1024,
                 qPrintable(QStringLiteral("%1 kB before, %2 kB after").arg(vorher).arg(nachher)));
    }

    // Nothing freed since the last return: the call is harmless.
    void zweimalHintereinander()
    {
        Speicherrueckgabe& r = Plattform::hole<Speicherrueckgabe>();
        r.zurueckgeben();
        const long vorher = residentKb();
        r.zurueckgeben();
        QVERIFY(residentKb() <= vorher + 1024);
    }
};

QTEST_GUILESS_MAIN(TestSpeicherrueckgabe)
#include "test_speicherrueckgabe.moc"
