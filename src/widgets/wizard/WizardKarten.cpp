#include "widgets/wizard/WizardKarten.h"

#include "toolkit/Icon.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace norvana {

WizardOptionKarte::WizardOptionKarte(const QString& wert, const QString& icon, const QString& titel,
                                     const QString& text, QWidget* parent)
    : Tastflaeche(Qt::Horizontal, parent), m_wert(wert)
{
    setRadius(14);
    setInnenabstand(14, 12);
    inhalt()->setSpacing(12);
    m_marke = new Icon(QStringLiteral("radio_button_unchecked"), 22, &AppColors::textSecondary, this);
    inhalt()->addWidget(m_marke, 0, Qt::AlignTop);
    inhalt()->addWidget(new Icon(icon, 24, &AppColors::primary, this), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    m_titel = Typo::textZeile(this, {15, QFont::Normal, &AppColors::textPrimary});
    m_titel->setText(titel);
    spalte->addWidget(m_titel);
    if (!text.isEmpty()) {
        QLabel* t = Typo::textZeile(this, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
        t->setText(text);
        spalte->addWidget(t);
    }
    inhalt()->addLayout(spalte, 1);
    setGewaehlt(false);
}

QString WizardOptionKarte::titel() const
{
    return m_titel->text();
}

void WizardOptionKarte::setGewaehlt(bool ja)
{
    m_gewaehlt = ja;
    m_marke->setName(ja ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
    m_marke->setFarbe(ja ? FarbRolle(&AppColors::primary) : FarbRolle(&AppColors::textSecondary));
    Typo::anwenden(m_titel, {15, ja ? QFont::Bold : QFont::Medium, &AppColors::textPrimary});
    if (ja)
        setFarben(&AppColors::infoBackground, &AppColors::primary, 2);
    else
        setFarben(&AppColors::surface, &AppColors::border, 1);
}

void WizardOptionKarte::alsGruppe(const QList<WizardOptionKarte*>& karten, QObject* kontext,
                                  std::function<void(const QString&)> waehlen)
{
    for (WizardOptionKarte* k : karten)
        connect(k, &QAbstractButton::clicked, kontext, [karten, k, waehlen] {
            for (WizardOptionKarte* andere : karten)
                andere->setGewaehlt(andere == k);
            if (waehlen)
                waehlen(k->wert());
        });
}

WizardFarbBox::WizardFarbBox(const QString& icon, FarbRolle farbe, const QString& titel, const QString& text,
                             QWidget* parent)
    : QWidget(parent), m_icon(icon), m_farbe(farbe)
{
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(14, 12, 14, 12);
    zeile->setSpacing(12);
    zeile->addWidget(new Icon(icon, 22, farbe, this), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    m_titel = Typo::textZeile(this, {14, QFont::Bold, &AppColors::textPrimary});
    m_titel->setText(titel);
    m_titel->setVisible(!titel.isEmpty());
    spalte->addWidget(m_titel);
    m_text = Typo::textZeile(this, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
    m_text->setText(text);
    spalte->addWidget(m_text);
    zeile->addLayout(spalte, 1);
    connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
}

QString WizardFarbBox::titel() const
{
    return m_titel->text();
}

QString WizardFarbBox::text() const
{
    return m_text->text();
}

void WizardFarbBox::paintEvent(QPaintEvent*)
{
    QColor fuellung = m_farbe.farbe();
    QColor rand = fuellung;
    fuellung.setAlphaF(0.18f);
    rand.setAlphaF(0.55f);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(rand, 1));
    p.setBrush(fuellung);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace norvana
