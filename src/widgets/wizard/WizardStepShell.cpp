#include "widgets/wizard/WizardStepShell.h"

#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/wizard/WizardService.h"
#include "toolkit/Animationen.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/KelmoHilfeBlase.h"
#include "widgets/welcome/KelmoNachLinks.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/wizard/WizardExitSheet.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTextLayout>

namespace norvana {

namespace {

// Up to two lines, cut with an ellipsis only beyond them.
class WizardTitelzeile : public QLabel
{
public:
    explicit WizardTitelzeile(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setVoll(const QString& t)
    {
        m_voll = t;
        setToolTip(t);
        kuerzen();
    }
    QString voll() const { return m_voll; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        kuerzen();
    }
    void changeEvent(QEvent* e) override
    {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            kuerzen();
    }

private:
    int zeilen(const QString& t) const
    {
        QTextLayout satz(t, font());
        QTextOption art;
        art.setWrapMode(QTextOption::WordWrap);
        satz.setTextOption(art);
        int n = 0;
        satz.beginLayout();
        for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
            z.setLineWidth(qMax(1, width()));
            ++n;
        }
        satz.endLayout();
        return n;
    }
    void kuerzen()
    {
        QString t = m_voll;
        if (zeilen(t) > 2) {
            qsizetype n = t.size();
            while (n > 0 && zeilen(t.left(n).trimmed() + QChar(0x2026)) > 2)
                --n;
            t = t.left(n).trimmed() + QChar(0x2026);
        }
        // The bar grows with a second line.
        setMinimumHeight(qMax(1, zeilen(t)) * fontMetrics().lineSpacing());
        setText(t);
    }
    QString m_voll;
};

// The darker strip under the content with its thin top line.
class WizardFussleiste : public QWidget
{
public:
    explicit WizardFussleiste(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 46));
        p.fillRect(QRect(0, 0, width(), 1), StilBlatt::weiss(0.18));
    }
};

} // namespace

QWidget* WizardStepShell::personaBlase(const QString& text, QWidget* parent, const QString& titel)
{
    auto* figur = new KelmoNachLinks(KelmoNachLinks::figur, 32, QColor(Qt::white));
    auto* blase = new KelmoHilfeBlase(figur, 56, parent);
    blase->setTexte(titel, text);
    blase->ersteZeile()->setVisible(!titel.isEmpty());
    return blase;
}

QWidget* WizardStepShell::fussleisteVon(const QWidget* page)
{
    if (!page)
        return nullptr;
    if (auto* shell = qobject_cast<const WizardStepShell*>(page))
        return shell->fussleiste();
    auto* shell = page->findChild<WizardStepShell*>();
    return shell ? shell->fussleiste() : nullptr;
}

WizardStepShell::WizardStepShell(const QString& title, const QString& bubble, QWidget* child, Aktion onBack,
                                 Aktion onNext, QWidget* parent)
    : VerlaufsFlaeche(heldenVerlauf(), parent), m_onBack(std::move(onBack)), m_onNext(std::move(onNext))
{
    setObjectName(QStringLiteral("WizardStepShell"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(8, 8, 8, 4);
    m_zurueck = new IconKnopf(QStringLiteral("arrow_back"), {}, this);
    m_zurueck->setObjectName(QStringLiteral("wizard-zurueck"));
    m_zurueck->setAufLeiste(true);
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] {
        if (m_busy || !m_onBack)
            return;
        Aktion zurueck = m_onBack;
        zurueck();
    });
    leiste->addWidget(m_zurueck);
    auto* titel = new WizardTitelzeile(this);
    m_titel = titel;
    m_titel->setObjectName(QStringLiteral("wizard-titel"));
    Typo::anwenden(m_titel, {16, QFont::DemiBold, QColor(Qt::white)});
    titel->setVoll(title);
    leiste->addWidget(m_titel, 1);
    m_chat = new IconKnopf(QStringLiteral("chat_bubble_outline"), {}, this);
    m_chat->setObjectName(QStringLiteral("wizard-chat"));
    m_chat->setAufLeiste(true);
    m_chat->setFarbe(QColor(Qt::white));
    connect(m_chat, &QAbstractButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::von(this))
            nav->push(routen::anonymerChat());
    });
    leiste->addWidget(m_chat);
    m_verlassen = new IconKnopf(QStringLiteral("exit_to_app"), {}, this);
    m_verlassen->setObjectName(QStringLiteral("wizard-verlassen"));
    m_verlassen->setAufLeiste(true);
    m_verlassen->setFarbe(QColor(Qt::white));
    connect(m_verlassen, &QAbstractButton::clicked, this, [this] {
        if (m_busy)
            return;
        auto zeigen = showWizardExitSheet(this);
        Q_UNUSED(zeigen);
    });
    leiste->addWidget(m_verlassen);
    spalte->addLayout(leiste);

    auto* pillenZeile = new QHBoxLayout;
    pillenZeile->setContentsMargins(16, 0, 16, 4);
    pillenZeile->addStretch(1);
    m_pille = new Tastflaeche(Qt::Horizontal, this);
    m_pille->setObjectName(QStringLiteral("wizard-nummer"));
    m_pille->setNurFlaeche(true);
    m_pille->setFarben(StilBlatt::weiss(0.16), StilBlatt::weiss(0.3), 1);
    m_pille->setRadius(14);
    m_pille->setInnenabstand(10, 4);
    m_pille->inhalt()->addWidget(new Icon(QStringLiteral("badge"), 16, QColor(Qt::white)));
    m_nummer = Typo::textZeile(m_pille, {13, QFont::DemiBold, QColor(Qt::white), false, 0.5, false, true});
    m_nummer->setObjectName(QStringLiteral("wizard-nummer-text"));
    m_nummer->setWordWrap(false);
    m_pille->inhalt()->addWidget(m_nummer);
    pillenZeile->addWidget(m_pille);
    spalte->addLayout(pillenZeile);

    auto* flaeche = new QScrollArea(this);
    flaeche->setObjectName(QStringLiteral("wizard-inhalt"));
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->viewport()->setAutoFillBackground(false);
    auto* innen = new QWidget;
    auto* inhalt = new QVBoxLayout(innen);
    inhalt->setContentsMargins(20, 8, 20, 20);
    inhalt->setSpacing(16);
    inhalt->addWidget(new NorvanaHeader(true, innen), 0, Qt::AlignHCenter);
    QWidget* blase = personaBlase(bubble, innen);
    m_blase = static_cast<KelmoHilfeBlase*>(blase);
    blase->setObjectName(QStringLiteral("wizard-blase"));
    inhalt->addWidget(blase);
    if (child) {
        child->setParent(innen);
        inhalt->addWidget(child);
    }
    inhalt->addStretch(1);
    flaeche->setWidget(innen);
    // setWidget switches the content's background on; the gradient shows through.
    innen->setAutoFillBackground(false);
    spalte->addWidget(flaeche, 1);
    Animationen::einblenden(blase, 400);

    auto* fuss = new WizardFussleiste(this);
    fuss->setObjectName(QStringLiteral("wizard-fuss"));
    m_fuss = fuss;
    auto* fussZeile = new QHBoxLayout(fuss);
    fussZeile->setContentsMargins(16, 12, 16, 12);
    m_weiter = new Knopf({}, Knopf::Art::gefuellt, Knopf::Ton::primaer, fuss);
    m_weiter->setObjectName(QStringLiteral("wizard-weiter"));
    m_weiter->setMinimumHeight(48);
    connect(m_weiter, &QAbstractButton::clicked, this, [this] {
        if (m_busy || !m_onNext)
            return;
        Aktion weiter = m_onNext;
        weiter();
    });
    m_ring = new Fortschrittsring(18, m_weiter);
    m_ring->setObjectName(QStringLiteral("wizard-weiter-ring"));
    m_ring->setFarbe(QColor(Qt::white));
    m_ring->setStrich(2);
    m_ring->setUnbestimmt();
    m_ring->move(16, 15);
    m_ring->hide();
    fussZeile->addWidget(m_weiter);
    spalte->addWidget(fuss);

    retranslate();
    aktualisieren();
}

void WizardStepShell::setBusy(bool busy)
{
    m_busy = busy;
    aktualisieren();
}

void WizardStepShell::setOnNext(Aktion onNext)
{
    m_onNext = std::move(onNext);
    aktualisieren();
}

void WizardStepShell::setOnBack(Aktion onBack)
{
    m_onBack = std::move(onBack);
    aktualisieren();
}

void WizardStepShell::setTitle(const QString& title)
{
    static_cast<WizardTitelzeile*>(m_titel)->setVoll(title);
}

void WizardStepShell::setBubble(const QString& bubble)
{
    m_blase->setTexte({}, bubble);
}

QString WizardStepShell::title() const
{
    return static_cast<WizardTitelzeile*>(m_titel)->voll();
}

QString WizardStepShell::bubble() const
{
    return m_blase->nachricht()->text();
}

void WizardStepShell::aktualisieren()
{
    const std::optional<QString> nummer =
        Dienste::vorhanden<WizardService>() ? Dienste::hole<WizardService>().mitgliedernummer() : std::nullopt;
    m_pille->setVisible(nummer.has_value());
    m_nummer->setText(nummer.value_or(QString()));
    m_zurueck->setFarbe(m_onBack ? QColor(Qt::white) : StilBlatt::weiss(0.3));
    m_weiter->setEnabled(m_onNext && !m_busy);
    m_weiter->setIconName(m_busy ? QString() : QStringLiteral("arrow_forward"));
    m_ring->setVisible(m_busy);
}

void WizardStepShell::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    m_zurueck->setToolTip(l->backButtonTooltip());
    m_chat->setToolTip(l->wizardChatHelp());
    m_verlassen->setToolTip(l->wizardExitLink());
    m_zurueck->setAccessibleName(l->qtZurueck());
    m_chat->setAccessibleName(l->kelmoAnonymousChatTitle());
    m_verlassen->setAccessibleName(l->wizardExitSheetTitle());
    m_weiter->setText(l->wizardNext());
}

void WizardStepShell::changeEvent(QEvent* e)
{
    VerlaufsFlaeche::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace norvana
