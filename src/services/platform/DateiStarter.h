#pragma once

#include <QString>
#include <memory>

namespace norvana {

// Hands a local file to the system's default application for its type. Only
// documents and pictures go: a program or script would otherwise be started.
class DateiStarter
{
public:
    virtual ~DateiStarter() = default;
    static std::unique_ptr<DateiStarter> standard();

    // True when both the shown name and the file's own path end in one of the
    // document types; then the file is handed on. False when refused or the
    // system did not take it.
    bool oeffnen(const QString& pfad, const QString& anzeigename);
    static bool zulaessig(const QString& pfad, const QString& anzeigename);

protected:
    // The hand-off itself, after the check.
    virtual bool starten(const QString& pfad) = 0;
};

} // namespace norvana
