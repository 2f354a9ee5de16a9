#include "services/SicherClipboardBindung.h"
#include "services/SicherClipboard.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"

namespace norvana {

SicherClipboardBindung& SicherClipboardBindung::ensureInitialized()
{
    if (!s_steht)
        s_steht = new SicherClipboardBindung; // lives for the process
    s_steht->anbinden();
    return *s_steht;
}

void SicherClipboardBindung::anbinden()
{
    Zwischenablage* ablage = &Plattform::hole<Zwischenablage>();
    if (ablage == m_ablage)
        return;
    if (m_ablage)
        disconnect(m_ablage, nullptr, this, nullptr);
    m_ablage = ablage;
    connect(ablage, &Zwischenablage::geaendert, this, &SicherClipboardBindung::geaendert);
}

void SicherClipboardBindung::geaendert()
{
    if (!m_ablage)
        return;
    if (!m_ablage->eigen()) {
        SicherClipboard::fremdUebernommen();
        return;
    }
    const QString text = m_ablage->text();
    // An empty text (also the clearing itself) arms nothing.
    if (text.isEmpty() || SicherClipboard::nativ(text))
        return;
    SicherClipboard::ohneKanalGelegt(text);
}

} // namespace norvana
