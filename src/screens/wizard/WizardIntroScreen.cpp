#include "screens/wizard/WizardIntroScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Animationen.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Tastatur.h"
#include "widgets/welcome/KelmoHilfeBlase.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/wizard/WizardExitSheet.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>

namespace norvana {

namespace {
// The bubble's words between "**" bold; the rest stays plain text.
void blaseSetzen(KelmoHilfeBlase* blase, const QString& text)
{
    blase->nachricht()->setTextFormat(Qt::RichText);
    blase->nachricht()->setText(WizardIntroScreen::fettGesetzt(text));
}
} // namespace

QString WizardIntroScreen::fettGesetzt(const QString& text)
{
    // The story's texts mark a few words **bold**; everything else stays text,
    // escaped, so that no other character is read as markup.
    QString html;
    bool fett = false;
    qsizetype von = 0;
    while (von <= text.size()) {
        qsizetype bis = text.indexOf(QStringLiteral("**"), von);
        // An opening mark without its closing one is shown as written.
        if (bis >= 0 && !fett && text.indexOf(QStringLiteral("**"), bis + 2) < 0)
            bis = -1;
        if (bis < 0) {
            html += text.mid(von).toHtmlEscaped();
            break;
        }
        html += text.mid(von, bis - von).toHtmlEscaped();
        html += fett ? QStringLiteral("</b>") : QStringLiteral("<b>");
        fett = !fett;
        von = bis + 2;
    }
    return html;
}

WizardIntroScreen::WizardIntroScreen(std::function<QCoro::Task<>()> onStart, QWidget* parent)
    : VerlaufsFlaeche(heldenVerlauf(), parent), m_onStart(std::move(onStart))
{
    setObjectName(QStringLiteral("WizardIntroScreen"));
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(8, 8, 8, 0);
    m_zurueck = new IconKnopf(QStringLiteral("arrow_back"), l.wizardExitLink(), this);
    m_zurueck->setObjectName(QStringLiteral("intro-zurueck"));
    m_zurueck->setAufLeiste(true);
    Tastatur::alsWegZurueck(m_zurueck);
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] {
        auto zeigen = showWizardExitSheet(this);
        Q_UNUSED(zeigen);
    });
    zeile->addWidget(m_zurueck);
    zeile->addStretch(1);
    spalte->addLayout(zeile);
    spalte->addWidget(new NorvanaHeader(true, this), 0, Qt::AlignHCenter);

    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("intro-blasen"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    auto* innen = new QWidget;
    auto* blasen = new QVBoxLayout(innen);
    blasen->setContentsMargins(20, 12, 20, 12);
    blasen->setSpacing(14);
    const QString texte[6] = {l.wizardIntroBubble1(), l.wizardIntroBubble2(), l.wizardIntroBubble3(),
                              l.wizardIntroBubble4(), l.wizardIntroBubble5(), l.wizardIntroBubble6()};
    for (int i = 0; i < 6; ++i) {
        QWidget* b = WizardStepShell::personaBlase(texte[i], innen);
        if (auto* blase = qobject_cast<KelmoHilfeBlase*>(b))
            blaseSetzen(blase, texte[i]);
        b->setObjectName(QStringLiteral("intro-blase-%1").arg(i + 1));
        blasen->addWidget(b);
        m_blasen << b;
    }
    blasen->addStretch(1);
    rollen->setWidget(innen);
    innen->setAutoFillBackground(false);
    spalte->addWidget(rollen, 1);

    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(20, 8, 20, 20);
    m_start = new Knopf(l.wizardIntroStart(), Knopf::Art::gefuellt, Knopf::Ton::primaer, this);
    m_start->setObjectName(QStringLiteral("intro-start"));
    m_start->setIconName(QStringLiteral("arrow_forward"));
    m_start->setFixedHeight(56);
    connect(m_start, &QAbstractButton::clicked, this, [this] {
        auto starten = _start();
        Q_UNUSED(starten);
    });
    m_ring = new Fortschrittsring(20, m_start);
    m_ring->setFarbe(QColor(Qt::white));
    m_ring->setStrich(2);
    m_ring->setUnbestimmt();
    m_ring->move(18, 18);
    m_ring->hide();
    unten->addWidget(m_start);
    spalte->addLayout(unten);

    // Once, from the first build; the busy flag changing neither restarts nor skips them.
    for (int i = 0; i < 6; ++i)
        Animationen::hochgleiten(m_blasen[i], 0.15, 400, kBlasenAb[i]);
    Animationen::hochgleiten(m_start, 0.4, 500, kKnopfAb);
}

void WizardIntroScreen::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    m_zurueck->setToolTip(l->wizardExitLink());
    m_zurueck->setAccessibleName(l->wizardExitLink());
    const QString texte[6] = {l->wizardIntroBubble1(), l->wizardIntroBubble2(), l->wizardIntroBubble3(),
                              l->wizardIntroBubble4(), l->wizardIntroBubble5(), l->wizardIntroBubble6()};
    for (int i = 0; i < 6 && i < m_blasen.size(); ++i)
        if (auto* b = qobject_cast<KelmoHilfeBlase*>(m_blasen[i])) {
            b->setTexte(QString(), texte[i]);
            blaseSetzen(b, texte[i]);
        }
    m_start->setText(l->wizardIntroStart());
}

void WizardIntroScreen::changeEvent(QEvent* e)
{
    VerlaufsFlaeche::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

QCoro::Task<> WizardIntroScreen::_start()
{
    if (m_busy)
        co_return;
    QPointer<WizardIntroScreen> self(this);
    m_busy = true;
    m_start->setEnabled(false);
    m_start->setIconName(QString());
    m_ring->show();
    // A copy: the page may go while the start runs.
    const std::function<QCoro::Task<>()> starten = m_onStart;
    if (starten) {
        auto t = starten();
        co_await t;
    }
    if (!self)
        co_return;
    m_busy = false;
    m_start->setEnabled(true);
    m_start->setIconName(QStringLiteral("arrow_forward"));
    m_ring->hide();
}

} // namespace norvana
