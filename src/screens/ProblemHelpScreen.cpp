#include "screens/ProblemHelpScreen.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Routen.h"
#include "screens/ProblemReportScreen.h"
#include "toolkit/Animationen.h"
#include "toolkit/Icon.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "widgets/Tastflaeche.h"
#include "widgets/calls/AnrufKachel.h"
#include "widgets/welcome/HilfeGeruest.h"
#include "widgets/welcome/KelmoHilfeBlase.h"
#include "widgets/welcome/KelmoNachLinks.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace norvana {

ProblemHelpScreen::ProblemHelpScreen(QString phone, QWidget* parent) : QWidget(parent), m_phone(std::move(phone))
{
    setObjectName(QStringLiteral("ProblemHelpScreen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_geruest = new HilfeGeruest(QStringLiteral("problemhilfe"), this);
    aussen->addWidget(m_geruest);
    QWidget* w = m_geruest->spalteWidget();
    QVBoxLayout* spalte = m_geruest->spalte();

    auto* figur = new KelmoNachLinks(KelmoNachLinks::figur, 38, QColor(Qt::white), QStringLiteral("Kelmo"));
    figur->setFixedSize(44, 44);
    m_kelmo = new KelmoHilfeBlase(figur, 72, w);
    m_kelmo->setObjectName(QStringLiteral("problemhilfe-kelmo"));
    spalte->addWidget(m_kelmo);

    auto* karten = new QWidget(w);
    auto* reihe = new QHBoxLayout(karten);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(12);
    m_schreiben = auswahlKarte("problemhilfe-schreiben", QStringLiteral("mode_edit_outline"), m_schreibenTitel,
                               m_schreibenText);
    m_chat = auswahlKarte("problemhilfe-chat", QStringLiteral("chat_bubble_outline"), m_chatTitel, m_chatText);
    reihe->addWidget(m_schreiben, 1);
    reihe->addWidget(m_chat, 1);
    connect(m_schreiben, &Tastflaeche::clicked, this, &ProblemHelpScreen::berichtOeffnen);
    connect(m_chat, &Tastflaeche::clicked, this, &ProblemHelpScreen::chatOeffnen);
    spalte->addWidget(karten);

    m_anruf = new AnrufKachel(m_phone, QStringLiteral("📞 "), QStringLiteral("problemhilfe-anrufen"), w);
    spalte->addSpacing(4);
    spalte->addWidget(m_anruf);
    spalte->addStretch(1);
    // A new text scale arrives with the theme's signal.
    connect(&Thema::instanz(), &Thema::geaendert, this, &ProblemHelpScreen::aktualisieren);
    aktualisieren();
}

Tastflaeche* ProblemHelpScreen::auswahlKarte(const char* schluessel, const QString& icon, QLabel*& titel,
                                             QLabel*& text)
{
    auto* karte = new Tastflaeche(Qt::Vertical, m_geruest->spalteWidget());
    karte->setObjectName(QLatin1String(schluessel));
    karte->setFarben(StilBlatt::weiss(0.12), StilBlatt::weiss(0.3), 1.5);
    karte->setRadius(18);
    karte->setInnenabstand(16, 16);
    karte->inhalt()->setSpacing(10);
    auto* quadrat = new Tastflaeche(Qt::Horizontal, karte);
    quadrat->setFarben(StilBlatt::weiss(0.2));
    quadrat->setRadius(12);
    quadrat->setFixedSize(44, 44);
    quadrat->setInnenabstand(0, 0);
    quadrat->setNurFlaeche(true);
    quadrat->setAttribute(Qt::WA_TransparentForMouseEvents);
    quadrat->inhalt()->addWidget(new Icon(icon, 26, QColor(Qt::white), quadrat), 0, Qt::AlignCenter);
    karte->inhalt()->addWidget(quadrat, 0, Qt::AlignLeading);
    titel =
        Typo::textZeile(karte, {16, QFont::Bold, QColor(Qt::white)}, {.ausrichtung = Qt::AlignLeading | Qt::AlignTop});
    karte->inhalt()->addWidget(titel);
    text = Typo::textZeile(karte, {13, QFont::Normal, StilBlatt::weiss(0.85)},
                           {.ausrichtung = Qt::AlignLeading | Qt::AlignTop});
    karte->inhalt()->addWidget(text);
    karte->inhalt()->addStretch(1);
    return karte;
}

void ProblemHelpScreen::berichtOeffnen()
{
    Navigator::von(this)->push(new ProblemReportScreen(m_phone));
}

void ProblemHelpScreen::chatOeffnen()
{
    Navigator::von(this)->push(routen::anonymerChat());
}

void ProblemHelpScreen::aktualisieren()
{
    // Larger system text makes both cards taller together; the row keeps them equal,
    // and a card whose text needs more room grows instead of clipping it.
    const int hoehe = int(Responsive::textBoxHeight(this) + 0.5);
    m_schreiben->setMinimumHeight(hoehe);
    m_chat->setMinimumHeight(hoehe);
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_geruest->setTitel(t->kelmoProblemHelpTitle());
    m_kelmo->setTexte(t->kelmoProblemHelpGreeting(), t->kelmoProblemHelpAsk());
    m_schreibenTitel->setText(t->kelmoProblemHelpWriteTitle());
    m_schreibenText->setText(t->kelmoProblemHelpWriteBody());
    m_schreiben->setAccessibleName(t->kelmoProblemHelpWriteTitle());
    m_chatTitel->setText(t->kelmoProblemHelpChatTitle());
    m_chatText->setText(t->kelmoProblemHelpChatBody());
    m_chat->setAccessibleName(t->kelmoProblemHelpChatTitle());
    m_anruf->setTexte(t->kelmoProblemHelpAltCallHeader(), t->kelmoProblemHelpAltCallLabel());
}

void ProblemHelpScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The card height follows the window's text scale, known only now.
    aktualisieren();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    m_kelmo->eintreten();
    Animationen::hochgleiten(m_schreiben, 0.1, Animationen::kLang, 300);
    Animationen::hochgleiten(m_chat, 0.1, Animationen::kLang, 500);
}

void ProblemHelpScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
