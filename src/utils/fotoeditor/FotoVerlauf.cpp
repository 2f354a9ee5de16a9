#include "utils/fotoeditor/FotoVerlauf.h"

namespace norvana {

FotoVerlauf::FotoVerlauf(QObject* parent) : FotoVerlauf(FotoBearbeitung{}, parent) {}

FotoVerlauf::FotoVerlauf(const FotoBearbeitung& start, QObject* parent) : QObject(parent)
{
    m_eintraege.append(start);
}

void FotoVerlauf::hinzufuegen(const FotoBearbeitung& b)
{
    if (b == aktuell())
        return;
    m_eintraege.resize(m_zeiger + 1);
    m_eintraege.append(b);
    // The unedited photo plus maxSchritte steps.
    while (m_eintraege.size() > maxSchritte + 1)
        m_eintraege.removeFirst();
    m_zeiger = m_eintraege.size() - 1;
    emit geaendert();
}

void FotoVerlauf::rueckgaengig()
{
    if (!kannRueckgaengig())
        return;
    --m_zeiger;
    emit geaendert();
}

void FotoVerlauf::wiederholen()
{
    if (!kannWiederholen())
        return;
    ++m_zeiger;
    emit geaendert();
}

} // namespace norvana
