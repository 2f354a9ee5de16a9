#pragma once

#include "utils/Fehler.h"

#include <QVariant>
#include <optional>

namespace norvana {

// A platform call that failed on the native side: code, message, details and
// the native side's stack when it sent one.
class PlattformFehler : public Fehler
{
public:
    PlattformFehler(QString code, std::optional<QString> nachricht = std::nullopt, QVariant details = {},
                    std::optional<QString> nativerStapel = std::nullopt);

    const QString& code() const { return m_code; }
    const std::optional<QString>& nachricht() const { return m_nachricht; }
    const QVariant& details() const { return m_details; }
    const std::optional<QString>& nativerStapel() const { return m_nativerStapel; }

private:
    QString m_code;
    std::optional<QString> m_nachricht;
    QVariant m_details;
    std::optional<QString> m_nativerStapel;
};

} // namespace norvana
