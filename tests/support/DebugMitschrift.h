#pragma once

#include <QStringList>
#include <QtGlobal>

namespace norvana::test {

// Collects every debug/warning line while it lives (and still prints them).
class DebugMitschrift
{
public:
    DebugMitschrift();
    ~DebugMitschrift();
    DebugMitschrift(const DebugMitschrift&) = delete;
    DebugMitschrift& operator=(const DebugMitschrift&) = delete;

    const QStringList& zeilen() const { return m_zeilen; }
    // The lines that start with this prefix.
    QStringList mit(const QString& anfang) const;
    void leeren() { m_zeilen.clear(); }

private:
    static void handler(QtMsgType typ, const QMessageLogContext& kontext, const QString& text);
    QStringList m_zeilen;
    QtMessageHandler m_vorher = nullptr;
    DebugMitschrift* m_aeltere = nullptr;
};

} // namespace norvana::test
