#include "widgets/wizard/WizardTeile.h"

#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace norvana {

WizardAbzeichen::WizardAbzeichen(const QString& icon, int durchmesser, FarbRolle grund, FarbRolle rand,
                                 FarbRolle iconFarbe, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_durchmesser(durchmesser), m_grund(grund), m_rand(rand), m_iconFarbe(iconFarbe)
{
    setFixedSize(durchmesser, durchmesser);
}

void WizardAbzeichen::eintreten(double start, int wachsenMs, int blendenMs)
{
    if (!Animation::aktiv())
        return;
    m_groesse = start;
    m_deckkraft = 0;
    const int dauer = std::max(wachsenMs, blendenMs);
    Animation::starten(this, dauer, QEasingCurve::Linear, [this, start, wachsenMs, blendenMs, dauer](double t) {
        const double ms = t * dauer;
        const double w = std::min(1.0, ms / wachsenMs);
        m_groesse = start + (1 - start) * QEasingCurve(QEasingCurve::OutBack).valueForProgress(w);
        m_deckkraft = std::min(1.0, ms / blendenMs);
        update();
    });
}

void WizardAbzeichen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_deckkraft);
    const QPointF mitte = QRectF(rect()).center();
    p.translate(mitte);
    p.scale(m_groesse, m_groesse);
    p.translate(-mitte);
    const QRectF kreis = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(m_rand.gesetzt() ? QPen(m_rand.farbe(), 2) : Qt::NoPen);
    p.setBrush(m_grund.farbe());
    p.drawEllipse(kreis);
    const double seite = m_durchmesser * 0.5;
    MaterialIcons::malen(p, QRectF(mitte.x() - seite / 2, mitte.y() - seite / 2, seite, seite), m_icon,
                         m_iconFarbe.farbe(), layoutDirection());
}

WizardChatKarte::WizardChatKarte(const QString& key, QWidget* parent) : Tastflaeche(Qt::Horizontal, parent)
{
    setObjectName(key);
    setFarben(StilBlatt::weiss(0.14), StilBlatt::weiss(0.3), 1);
    setRadius(16);
    setInnenabstand(16, 14);
    inhalt()->setSpacing(14);
    inhalt()->addWidget(new Icon(QStringLiteral("chat"), 28, QColor(Qt::white)));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    m_titel = Typo::textZeile(this, {16, QFont::Bold, QColor(Qt::white)});
    texte->addWidget(m_titel);
    m_unter = Typo::textZeile(this, {13, QFont::Normal, StilBlatt::weiss(0.8)});
    texte->addWidget(m_unter);
    retranslate();
    inhalt()->addLayout(texte, 1);
    inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), 24, QColor(Qt::white)));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::von(this))
            nav->push(routen::anonymerChat());
    });
}

void WizardChatKarte::retranslate()
{
    if (const AppLocalizations* l = AppLocalizations::of(this)) {
        m_titel->setText(l->wizardChatHelp());
        m_unter->setText(l->wizardChatHelpSubtitle());
    }
}

void WizardChatKarte::changeEvent(QEvent* e)
{
    Tastflaeche::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

Tastflaeche* wizardStartKnopf(const QString& key, const QString& text, const QColor& vorne, QWidget* parent)
{
    auto* knopf = new Tastflaeche(Qt::Horizontal, parent);
    knopf->setObjectName(key);
    knopf->setFarben(&AppColors::surface);
    knopf->setRadius(14);
    knopf->setFixedHeight(54);
    knopf->inhalt()->addStretch(1);
    knopf->inhalt()->addWidget(new Icon(QStringLiteral("home"), 22, vorne));
    QLabel* z = Typo::textZeile(knopf, {16, QFont::Bold, vorne});
    z->setWordWrap(false);
    z->setText(text);
    knopf->inhalt()->addWidget(z);
    knopf->inhalt()->addStretch(1);
    return knopf;
}

} // namespace norvana
