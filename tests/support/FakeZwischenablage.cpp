#include "FakeZwischenablage.h"

namespace norvana::test {

void FakeZwischenablage::setzeText(const QString& text)
{
    m_text = text;
    m_eigen = true;
    ++m_schreibvorgaenge;
    emit geaendert();
}

void FakeZwischenablage::fremdKopieren(const QString& text)
{
    m_text = text;
    m_eigen = false;
    emit geaendert();
}

} // namespace norvana::test
