#pragma once

#include "utils/Json.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

namespace norvana::fuzz {

// The parsers log what they refuse; a million lines would only slow the run.
inline void stumm()
{
    static const bool einmal = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)einmal;
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Reads the input as the program reads a body from the server.
inline std::optional<Json> alsJson(const uint8_t* data, size_t size)
{
    return json::parsen(bytes(data, size));
}

} // namespace norvana::fuzz
