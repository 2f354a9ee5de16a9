#include "toolkit/MaterialDialog.h"
#include "toolkit/Icon.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace norvana {

MaterialDialog::MaterialDialog(const QString& titel, const QString& text, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_titel(new QLabel(titel)), m_text(new QLabel(text)),
      m_aktionen(new QHBoxLayout)
{
    m_layout->setContentsMargins(24, 24, 24, 24);
    m_layout->setSpacing(16);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    Typo::anwenden(m_titel, TextStil::headlineSmall().mitFarbe(&AppColors::textPrimary));
    Typo::anwenden(m_text, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    m_layout->addWidget(m_titel);
    m_layout->addWidget(m_text);
    m_aktionen->setSpacing(8);
    m_aktionen->addStretch(1);
    m_layout->addSpacing(8);
    m_layout->addLayout(m_aktionen);
    m_titel->setVisible(!titel.isEmpty());
    m_text->setVisible(!text.isEmpty());
}

void MaterialDialog::setTitel(const QString& titel)
{
    m_titel->setText(titel);
    m_titel->setVisible(!titel.isEmpty());
}

void MaterialDialog::setText(const QString& text)
{
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty() && !m_inhalt);
}

void MaterialDialog::setIconName(const QString& name, FarbRolle farbe)
{
    if (!m_icon) {
        m_icon = new Icon(name, 24, farbe);
        m_layout->insertWidget(0, m_icon, 0, Qt::AlignHCenter);
        m_titel->setAlignment(Qt::AlignHCenter);
    }
    m_icon->setName(name);
    m_icon->setFarbe(farbe);
}

void MaterialDialog::setInhalt(QWidget* w)
{
    if (m_inhalt)
        m_inhalt->deleteLater();
    m_inhalt = w;
    m_text->hide();
    if (w)
        m_layout->insertWidget(m_layout->indexOf(m_text) + 1, w, 1);
}

Knopf* MaterialDialog::addAktion(const QString& text, Knopf::Art art, const QVariant& ergebnis, bool schliesst)
{
    auto* k = new Knopf(text, art);
    m_aktionen->addWidget(k);
    m_knoepfe << k;
    if (schliesst) {
        QPointer<MaterialDialog> self(this);
        connect(k, &Knopf::clicked, this, [self, ergebnis] {
            if (self)
                Navigator::schliessen(self, ergebnis);
        });
    }
    return k;
}

void MaterialDialog::setStandard(Knopf* k)
{
    m_standard = k;
}

Knopf* MaterialDialog::standard() const
{
    if (m_standard)
        return m_standard;
    return m_knoepfe.size() == 1 ? m_knoepfe.first() : nullptr;
}

void MaterialDialog::keyPressEvent(QKeyEvent* e)
{
    // Reaches here when the focused control leaves Enter alone (a line field, a label);
    // a focused button has acted on it already.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Knopf* k = standard();
        if (k && k->isVisibleTo(this) && k->isEnabled()) {
            if (!e->isAutoRepeat())
                k->click();
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

} // namespace norvana
