#include "widgets/wizard/WizardFormTeile.h"

#include "toolkit/Icon.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace norvana {

namespace {

// The style lays the whole list over the field, which with many entries runs
// past the window's lower edge: the list stays inside the window, clear of its
// edges, and scrolls with a scroll bar (the style's scroll arrows are not
// updated after the list is made shorter, so its last entries could not be
// reached).
class WizardAuswahlBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    static constexpr int kAbstand = 16;

    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget* liste = view()->window();
        if (!liste || liste == window())
            return;
        QRect erlaubt(window()->mapToGlobal(QPoint(0, 0)), window()->size());
        if (const QScreen* s = screen())
            erlaubt &= s->availableGeometry();
        erlaubt.adjust(0, kAbstand, 0, -kAbstand);
        if (erlaubt.isEmpty())
            return;
        QRect r = liste->geometry();
        if (r.height() > erlaubt.height())
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        r.setHeight(std::min(r.height(), erlaubt.height()));
        r.setWidth(std::min(r.width(), erlaubt.width()));
        r.moveTop(std::clamp(r.top(), erlaubt.top(), erlaubt.bottom() + 1 - r.height()));
        r.moveLeft(std::clamp(r.left(), erlaubt.left(), erlaubt.right() + 1 - r.width()));
        if (r != liste->geometry())
            liste->setGeometry(r);
        view()->scrollTo(view()->currentIndex());
    }
};

} // namespace

WizardWahlZeile::WizardWahlZeile(const QString& wert, const QString& label, QWidget* parent)
    : Tastflaeche(Qt::Horizontal, parent), m_wert(wert)
{
    setRadius(12);
    setInnenabstand(14, 12);
    m_marke = new Icon(QStringLiteral("radio_button_unchecked"), 22, &AppColors::textSecondary, this);
    inhalt()->addWidget(m_marke, 0, Qt::AlignVCenter);
    m_label = Typo::textZeile(this, {15, QFont::Normal, &AppColors::textPrimary});
    m_label->setText(label);
    inhalt()->addWidget(m_label, 1);
    setGewaehlt(false);
}

QString WizardWahlZeile::label() const
{
    return m_label->text();
}

void WizardWahlZeile::setIcon(const QString& name)
{
    auto* icon = new Icon(name, 20, &AppColors::textSecondary, this);
    icon->setObjectName(objectName() + QStringLiteral("-icon"));
    inhalt()->insertWidget(1, icon, 0, Qt::AlignVCenter);
}

void WizardWahlZeile::setGewaehlt(bool ja)
{
    m_gewaehlt = ja;
    m_marke->setName(ja ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
    m_marke->setFarbe(ja ? FarbRolle(&AppColors::primary) : FarbRolle(&AppColors::textSecondary));
    Typo::anwenden(m_label, {15, ja ? QFont::DemiBold : QFont::Normal, &AppColors::textPrimary});
    if (ja)
        setFarben(&AppColors::infoBackground, &AppColors::primary, 2);
    else
        setFarben(&AppColors::surface, &AppColors::border, 1);
}

WizardAuswahlFeld::WizardAuswahlFeld(const QString& label, const QString& icon, QWidget* parent) : QWidget(parent)
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    if (!icon.isEmpty())
        kopf->addWidget(new Icon(icon, 18, &AppColors::textSecondary, this));
    QLabel* l = Typo::textZeile(this, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary));
    l->setText(label);
    kopf->addWidget(l, 1);
    spalte->addLayout(kopf);
    m_box = new WizardAuswahlBox(this);
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->setMinimumContentsLength(8);
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spalte->addWidget(m_box);
    m_unten = Typo::textZeile(this, TextStil::bodySmall());
    m_unten->setContentsMargins(16, 0, 16, 0);
    spalte->addWidget(m_unten);
    unten();
}

void WizardAuswahlFeld::setHilfe(const QString& hilfe)
{
    m_hilfe = hilfe;
    unten();
}

void WizardAuswahlFeld::setFehler(const QString& fehler)
{
    m_fehler = fehler;
    unten();
}

void WizardAuswahlFeld::setElidieren(bool ja)
{
    m_box->view()->setTextElideMode(ja ? Qt::ElideRight : Qt::ElideNone);
}

void WizardAuswahlFeld::unten()
{
    const bool fehler = !m_fehler.isEmpty();
    m_unten->setText(fehler ? m_fehler : m_hilfe);
    m_unten->setVisible(!m_unten->text().isEmpty());
    Typo::anwenden(m_unten, TextStil::bodySmall().mitFarbe(fehler ? FarbRolle(&AppColors::error)
                                                                  : FarbRolle(&AppColors::textSecondary)));
}

WizardHinweisBox::WizardHinweisBox(const QString& icon, const QString& text, bool gedimmt, QWidget* parent)
    : QWidget(parent), m_gedimmt(gedimmt)
{
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(14, 12, 14, 12);
    zeile->setSpacing(12);
    const FarbRolle farbe = gedimmt ? FarbRolle(&AppColors::textSecondary) : FarbRolle(&AppColors::info);
    zeile->addWidget(new Icon(icon, 22, farbe, this), 0, Qt::AlignTop);
    m_text = Typo::textZeile(
        this, {14, QFont::Normal, gedimmt ? FarbRolle(&AppColors::textSecondary) : FarbRolle(&AppColors::textPrimary)});
    m_text->setText(text);
    zeile->addWidget(m_text, 1);
    connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
}

QString WizardHinweisBox::text() const
{
    return m_text->text();
}

void WizardHinweisBox::paintEvent(QPaintEvent*)
{
    const AppColors& c = AppColorsX::colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_gedimmt ? c.borderSubtle : c.infoBorder, 1));
    p.setBrush(m_gedimmt ? c.surfaceVariant : c.infoBackground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace norvana
