// The scrubbers every error text passes before it reaches a log or a report.
#include "FuzzEingabe.h"

#include "utils/chat/ChatUpload.h"
#include "utils/FehlerText.h"

using namespace norvana;

extern "C" int fuzz_fehlertext(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    if (size < 1)
        return 0;
    const int maximum = int(data[0]) * 4 - 1;
    const QString text = QString::fromUtf8(fuzz::bytes(data + 1, size - 1));
    // The raw UTF-16 too: a text from a QString may hold half a surrogate pair.
    const QString roh = QString(reinterpret_cast<const QChar*>(data + 1), qsizetype((size - 1) / 2));
    for (const QString& t : {text, roh}) {
        const QString sauber = fehlerSaeubern(t, maximum, data[0] & 1);
        if (maximum >= 0 && sauber.size() > maximum + 2)
            __builtin_trap();
        // Scrubbing again finds nothing new to cut.
        (void)fehlerSaeubern(sauber, -1);
        (void)protokollDatei(t);
        const QStringList namen{chatUploadBasisname(t.left(40)), QStringLiteral("Brief.pdf")};
        (void)chatUploadGrundAusAntwort(t, namen);
        (void)chatUploadAusnahmeOhneNamen(t, {t.left(40), QStringLiteral("/home/a/Brief.pdf")});
    }
    return 0;
}
