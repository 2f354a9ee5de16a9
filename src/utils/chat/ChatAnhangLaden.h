#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

// An attachment loaded from the server.
struct ChatAnhang
{
    QByteArray bytes;
    QString dateiname;
};

// Where a download reply says the file is: its name, its Base64 content or its
// stream address.
struct ChatAnhangQuelle
{
    std::optional<QString> dateiname;
    std::optional<QString> inhalt;
    std::optional<QString> adresse;
};

// Fetches the bytes behind a stream address; nothing when it cannot.
using ChatAnhangLader = std::function<QCoro::Task<std::optional<QByteArray>>(QString)>;

// The file of a successful download reply: its name and its bytes, from the
// reply's Base64 content or, without one, from its stream address through the
// loader. Nothing without a name or without bytes. Content that is no Base64
// throws a FormatFehler.
QCoro::Task<std::optional<ChatAnhang>> chatAnhangAusAntwort(ChatAnhangQuelle antwort, ChatAnhangLader lader);

} // namespace norvana
