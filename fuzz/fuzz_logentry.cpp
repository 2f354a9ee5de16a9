// Log lines carry texts and fields that came from outside (server answers, errors).
#include "FuzzEingabe.h"

#include "basis/LogEntry.h"

#include <QDateTime>

using namespace norvana;

extern "C" int fuzz_logentry(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    if (size < 1)
        return 0;
    // First byte: level and whether there is a tag; the rest: a text and a JSON body.
    const auto level = LogLevel(data[0] % 4);
    const bool mitTag = data[0] & 4;
    const QByteArray rest = fuzz::bytes(data + 1, size - 1);
    const QString text = QString::fromUtf8(rest);
    std::optional<Json> felder = json::parsen(rest);
    const LogEntry eintrag(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 120)), text, level,
                           mitTag ? std::optional<QString>(text.left(16)) : std::nullopt, std::move(felder));
    (void)eintrag.toString();
    const QByteArray hoch = json::schreiben(eintrag.alsJson());
    if (!json::parsen(hoch))
        __builtin_trap();
    return 0;
}
