#pragma once

#include <QString>
#include <memory>

namespace norvana {

// The running program's version, in Dienste: "unknown" until
// UpdateService::initVersion has read it from the package information.
class Programmfassung
{
public:
    static std::unique_ptr<Programmfassung> standard();

    const QString& text() const { return m_text; }
    void setzen(QString text) { m_text = std::move(text); }

private:
    QString m_text = QStringLiteral("unknown");
};

} // namespace norvana
