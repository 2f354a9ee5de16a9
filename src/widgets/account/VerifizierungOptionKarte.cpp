#include "widgets/account/VerifizierungOptionKarte.h"

#include "toolkit/Icon.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QBoxLayout>
#include <QLabel>

namespace norvana {

VerifizierungOptionKarte::VerifizierungOptionKarte(Stil stil, const QString& wert, const QString& icon,
                                                   const QString& titel, const QString& beschreibung, QWidget* parent)
    : Tastflaeche(Qt::Horizontal, parent), m_stil(stil), m_wert(wert)
{
    setRadius(12);
    setInnenabstand(14, 12);
    inhalt()->setSpacing(12);
    m_marke = new Icon(QStringLiteral("radio_button_unchecked"), 22, {}, this);
    m_titel = Typo::textZeile(this, TextStil::bodyLarge());
    m_titel->setText(titel);
    if (!beschreibung.isEmpty() && stil != Stil::finanz) {
        m_text = Typo::textZeile(this, TextStil::bodyMedium());
        m_text->setText(beschreibung);
    }
    if (stil != Stil::mitgliedsart && !icon.isEmpty())
        m_icon = new Icon(icon, 22, {}, this);
    switch (stil) {
    case Stil::finanz:
        inhalt()->addWidget(m_marke, 0, Qt::AlignVCenter);
        if (m_icon)
            inhalt()->addWidget(m_icon, 0, Qt::AlignVCenter);
        inhalt()->addWidget(m_titel, 1, Qt::AlignVCenter);
        break;
    case Stil::mitgliedsart:
    case Stil::beginn: {
        inhalt()->addWidget(m_marke, 0, Qt::AlignTop);
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(4);
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(8);
        if (m_icon)
            kopf->addWidget(m_icon, 0, Qt::AlignVCenter);
        kopf->addWidget(m_titel, 1, Qt::AlignVCenter);
        spalte->addLayout(kopf);
        if (m_text)
            spalte->addWidget(m_text);
        inhalt()->addLayout(spalte, 1);
        break;
    }
    }
    // The chosen start card's fill is the primary colour at 8 %, taken afresh for each theme.
    connect(&Thema::instanz(), &Thema::geaendert, this, &VerifizierungOptionKarte::farbenSetzen);
    farbenSetzen();
}

QString VerifizierungOptionKarte::titel() const
{
    return m_titel->text();
}

QString VerifizierungOptionKarte::beschreibung() const
{
    return m_text ? m_text->text() : QString();
}

void VerifizierungOptionKarte::setGewaehlt(bool ja)
{
    if (ja == m_gewaehlt)
        return;
    m_gewaehlt = ja;
    farbenSetzen();
}

void VerifizierungOptionKarte::setEditierbar(bool ja)
{
    setNurFlaeche(!ja);
}

void VerifizierungOptionKarte::farbenSetzen()
{
    const bool beginn = m_stil == Stil::beginn;
    const FarbRolle akzent = beginn ? FarbRolle(&AppColors::primary) : FarbRolle(&AppColors::info);
    m_marke->setName(m_gewaehlt ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
    m_marke->setFarbe(m_gewaehlt ? akzent : FarbRolle(&AppColors::textDisabled));
    if (m_icon)
        m_icon->setFarbe(m_gewaehlt ? akzent
                         : beginn   ? FarbRolle(&AppColors::textSecondary)
                                    : FarbRolle(&AppColors::textHint));
    Typo::anwenden(m_titel, {15, m_gewaehlt ? QFont::DemiBold : QFont::Medium,
                             m_gewaehlt ? akzent : FarbRolle(&AppColors::textPrimary)});
    if (m_text) {
        const bool inAkzent = m_gewaehlt && m_stil == Stil::mitgliedsart;
        Typo::anwenden(m_text, TextStil::bodyMedium().mitFarbe(inAkzent ? FarbRolle(&AppColors::info)
                                                                        : FarbRolle(&AppColors::textSecondary)));
    }
    if (!m_gewaehlt) {
        setFarben(&AppColors::surfaceVariant,
                  beginn ? FarbRolle(&AppColors::borderSubtle) : FarbRolle(&AppColors::border), 1);
    } else if (beginn) {
        QColor grund = AppColorsX::colors(this).primary;
        grund.setAlphaF(0.08f);
        setFarben(grund, &AppColors::primary, 2);
    } else {
        setFarben(&AppColors::infoBackground, &AppColors::infoBorder, 2);
    }
}

} // namespace norvana
