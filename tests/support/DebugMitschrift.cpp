#include "DebugMitschrift.h"

namespace norvana::test {

namespace {
DebugMitschrift* g_aktiv = nullptr;
QtMessageHandler g_weiter = nullptr;
} // namespace

DebugMitschrift::DebugMitschrift() : m_aeltere(g_aktiv)
{
    g_aktiv = this;
    m_vorher = qInstallMessageHandler(&DebugMitschrift::handler);
    if (!m_aeltere)
        g_weiter = m_vorher;
}

DebugMitschrift::~DebugMitschrift()
{
    qInstallMessageHandler(m_vorher);
    g_aktiv = m_aeltere;
}

QStringList DebugMitschrift::mit(const QString& anfang) const
{
    QStringList ergebnis;
    for (const QString& z : m_zeilen)
        if (z.startsWith(anfang))
            ergebnis << z;
    return ergebnis;
}

void DebugMitschrift::handler(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (g_aktiv)
        g_aktiv->m_zeilen << text;
    if (g_weiter)
        g_weiter(typ, kontext, text);
}

} // namespace norvana::test
