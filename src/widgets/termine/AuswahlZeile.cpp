#include "widgets/termine/AuswahlZeile.h"

#include "toolkit/Icon.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QLabel>

namespace norvana {

namespace {

// Heard as a radio button: one choice of several, with its state.
class AuswahlZeilenZugang : public QAccessibleWidget
{
public:
    explicit AuswahlZeilenZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool an = static_cast<const AuswahlZeile*>(widget())->gewaehlt();
        s.checkable = true;
        s.checked = an;
        s.selectable = true;
        s.selected = an;
        return s;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == QAccessibleActionInterface::pressAction())
            static_cast<AuswahlZeile*>(widget())->click();
    }
};

QAccessibleInterface* auswahlZugang(const QString& klasse, QObject* objekt)
{
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    if (klasse == QLatin1String("norvana::AuswahlZeile"))
        return new AuswahlZeilenZugang(static_cast<QWidget*>(objekt));
    if (klasse == QLatin1String("norvana::AuswahlGruppe"))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Grouping);
    return nullptr;
}

void auswahlZugangEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(auswahlZugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

} // namespace

AuswahlZeile::AuswahlZeile(const QString& key, const QString& icon, QWidget* parent)
    : Tastflaeche(Qt::Horizontal, parent)
{
    auswahlZugangEinrichten();
    setObjectName(key);
    setRadius(12);
    setInnenabstand(12, 10);
    inhalt()->setSpacing(10);
    m_marke = new Icon(QStringLiteral("radio_button_unchecked"), 22, &StartFarben::textMuted, this);
    inhalt()->addWidget(m_marke, 0, Qt::AlignVCenter);
    if (!icon.isEmpty())
        inhalt()->addWidget(new Icon(icon, 20, &StartFarben::textMuted, this), 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_label = Typo::textZeile(this, TextStil{15, QFont::Bold, &StartFarben::text});
    m_label->setWordWrap(true);
    m_hinweis = Typo::textZeile(this, TextStil{13, QFont::Normal, &StartFarben::textMuted});
    m_hinweis->setWordWrap(true);
    m_hinweis->hide();
    spalte->addWidget(m_label);
    spalte->addWidget(m_hinweis);
    inhalt()->addLayout(spalte, 1);
    setGewaehlt(false);
}

void AuswahlZeile::setzen(const QString& label, const QString& hinweis)
{
    m_label->setText(label);
    m_hinweis->setText(hinweis);
    m_hinweis->setVisible(!hinweis.isEmpty());
    setAccessibleName(hinweis.isEmpty() ? label : label + QStringLiteral(", ") + hinweis);
}

void AuswahlZeile::setGewaehlt(bool gewaehlt)
{
    const bool vorher = m_gewaehlt;
    m_gewaehlt = gewaehlt;
    if (gewaehlt)
        setFarben(&StartFarben::selectedFill, &StartFarben::accent, 1.5);
    else
        setFarben(&StartFarben::tile, &StartFarben::tileBorder, 1);
    m_marke->setName(gewaehlt ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
    m_marke->setFarbe(gewaehlt ? FarbRolle(&StartFarben::accent) : FarbRolle(&StartFarben::textMuted));
    if (vorher != gewaehlt && QAccessible::isActive()) {
        QAccessible::State s;
        s.checked = true;
        s.selected = true;
        QAccessibleStateChangeEvent ereignis(this, s);
        QAccessible::updateAccessibility(&ereignis);
    }
}

AuswahlGruppe::AuswahlGruppe(QWidget* parent) : QWidget(parent)
{
    auswahlZugangEinrichten();
    // One choice of many: one Tab stop, the arrows go from row to row.
    Tastatur::alsGruppe(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
}

} // namespace norvana
