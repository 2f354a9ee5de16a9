#include "widgets/PdfAnsicht.h"

#include "widgets/pdf/PdfModul.h"

#include <QBoxLayout>

namespace norvana {

PdfAnsicht::PdfAnsicht(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pdf::Seitenflaeche::Meldungen meldungen{[this](int seiten) { emit geoeffnet(seiten); },
                                            [this](int seite) { melden(seite); }};
    const pdf::Teile* teile = pdf::teile();
    m_seiten = teile ? teile->seitenflaeche(this, std::move(meldungen)) : pdf::ohneModul(this);
    l->addWidget(m_seiten);
}

PdfAnsicht::~PdfAnsicht()
{
    // The pages still report while they are taken down: before this object is, and to no one
    // outside, whose slots may belong to a parent already half destroyed.
    blockSignals(true);
    delete m_seiten;
}

void PdfAnsicht::oeffnen(const QByteArray& bytes, const QString& name)
{
    m_name = name;
    setAccessibleName(name);
    m_seite = 1;
    m_seiten->oeffnen(bytes, name);
}

int PdfAnsicht::seitenzahl() const
{
    return m_seiten->seitenzahl();
}

void PdfAnsicht::zuSeite(int seite)
{
    m_seiten->zuSeite(seite);
}

QPdfView* PdfAnsicht::ansicht() const
{
    return m_seiten->ansicht();
}

void PdfAnsicht::melden(int seite)
{
    if (seite == m_seite)
        return;
    m_seite = seite;
    emit seiteGeaendert(seite);
}

} // namespace norvana
