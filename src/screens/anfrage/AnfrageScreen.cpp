#include "screens/anfrage/AnfrageScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabenText.h"
#include "widgets/anfrage/ErgoAnfrageTeile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

// Rows that go are released only after the next frame.
void anfrageSpaeterWeg(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

} // namespace

AnfrageScreen::AnfrageScreen(AnfrageSteuerung* steuerung, QString praefix, QString kopf, QWidget* parent)
    : QWidget(parent), m_s(steuerung), m_praefix(std::move(praefix)), m_kopf(std::move(kopf))
{
    m_s->setParent(this);
    m_s->oeffnen();
    m_s->setFrageOffen([this] { return _frageOffen(); });
    connect(m_s, &AnfrageSteuerung::geaendert, this, &AnfrageScreen::aktualisieren);
    // Hears its keys from its controls and from the route; no stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);

    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(16, 12, 16, 16);
    m_spalte = new QWidget(this);
    m_spalte->setMaximumWidth(560);
    aussen->addWidget(m_spalte);

    auto* spalte = new QVBoxLayout(m_spalte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);

    m_kopfZeile = new QWidget(m_spalte);
    auto* kopfZeile = new QHBoxLayout(m_kopfZeile);
    kopfZeile->setContentsMargins(0, 0, 0, 0);
    auto* pille = new AufgabePille(m_kopf, &AufgabeFarben::rosaFlaeche, &AufgabeFarben::rosaText);
    pille->setObjectName(m_praefix + QStringLiteral("kopf"));
    kopfZeile->addWidget(pille, 0, Qt::AlignVCenter);
    kopfZeile->addStretch(1);
    auto* zu = new IconKnopf(QStringLiteral("close"), AppLocalizations::get().close());
    zu->setObjectName(m_praefix + QStringLiteral("schliessen"));
    connect(zu, &QToolButton::clicked, this, &AnfrageScreen::_schliessen);
    Tastatur::alsWegZurueck(zu);
    kopfZeile->addWidget(zu);
    m_zu = zu;
    spalte->addWidget(m_kopfZeile);

    m_liste = new QScrollArea(m_spalte);
    m_liste->setWidgetResizable(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spalte->addWidget(m_liste, 1);

    m_fehler = new QLabel(m_spalte);
    m_fehler->setObjectName(m_praefix + QStringLiteral("fehler"));
    m_fehler->setTextFormat(Qt::PlainText);
    m_fehler->setWordWrap(true);
    m_fehler->setAlignment(Qt::AlignCenter);
    m_fehler->hide();
    spalte->addWidget(m_fehler);

    m_knoepfe = new QWidget(m_spalte);
    spalte->addWidget(m_knoepfe);
    new QVBoxLayout(m_knoepfe);
    m_knoepfe->layout()->setContentsMargins(0, 0, 0, 0);
    m_knoepfe->layout()->setSpacing(10);

    connect(&Thema::instanz(), &Thema::geaendert, this, &AnfrageScreen::faerben);
    faerben();
    m_s->starten();
}

AnfrageScreen::~AnfrageScreen() = default;

QCoro::Task<std::optional<bool>> AnfrageScreen::zeigen(Navigator* n, AnfrageScreen* screen, Route route)
{
    auto t = n->push<bool>(screen, std::move(route));
    Navigator::setSchlussHaken(screen, [s = QPointer<AnfrageScreen>(screen)](const QVariant&) {
        return s ? QVariant(s->schliessenSchritt()) : QVariant();
    });
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

bool AnfrageScreen::schliessenSchritt()
{
    m_geschlossen = true;
    m_s->schliessen();
    return m_s->aufgabeGeaendert();
}

void AnfrageScreen::faerben()
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, f.hintergrund);
    setPalette(p);
    QPalette pf = m_fehler->palette();
    pf.setColor(QPalette::WindowText, f.rot);
    m_fehler->setPalette(pf);
    m_fehler->setFont(Typo::schrift(TextStil{15, QFont::DemiBold}));
    m_liste->viewport()->setAutoFillBackground(false);
    if (m_liste->widget())
        m_liste->widget()->setAutoFillBackground(false);
}

void AnfrageScreen::aktualisieren()
{
    const QString schluessel = _schluessel();
    const bool neueAnsicht = schluessel != m_ansicht;
    m_ansicht = schluessel;
    m_liste->setObjectName(m_praefix + QStringLiteral("ansicht-") + schluessel);

    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 4, 0, 8);
    l->setSpacing(16);
    if (QWidget* kind = _kindBand())
        l->addWidget(kind);
    for (QWidget* w : _inhalt(schluessel))
        l->addWidget(w);
    l->addStretch(1);
    const int scroll = m_liste->verticalScrollBar() ? m_liste->verticalScrollBar()->value() : 0;
    anfrageSpaeterWeg(m_liste->takeWidget());
    m_liste->setWidget(inhalt);
    // The scroll area fills its page; the screen's background shows through.
    inhalt->setAutoFillBackground(false);
    // A new view starts at the top.
    if (!neueAnsicht)
        QTimer::singleShot(0, m_liste, [liste = QPointer<QScrollArea>(m_liste), scroll] {
            if (liste)
                liste->verticalScrollBar()->setValue(scroll);
        });

    m_fehler->setText(m_s->fehlerText().value_or(AppLocalizations::get().aufgSendenFehler()));
    m_fehler->setVisible(m_s->fehlerAnzeige());

    while (QLayoutItem* item = m_knoepfe->layout()->takeAt(0)) {
        anfrageSpaeterWeg(item->widget());
        delete item;
    }
    for (QWidget* k : _knoepfe(schluessel))
        m_knoepfe->layout()->addWidget(k);
}

void AnfrageScreen::_schliessen()
{
    // The route's hook runs the close step.
    if (!m_geschlossen)
        Navigator::schliessen(this, m_s->aufgabeGeaendert());
}

void AnfrageScreen::keyPressEvent(QKeyEvent* e)
{
    // The back key closes through the same way as the close controls.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        _schliessen();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void AnfrageScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange && m_zu)
        if (const AppLocalizations* l = AppLocalizations::of(this)) {
            m_zu->setToolTip(l->close());
            m_zu->setAccessibleName(l->close());
        }
    if (e->type() == QEvent::LanguageChange && !m_ansicht.isEmpty())
        aktualisieren();
}

QCoro::Task<> AnfrageScreen::_antworten(QString schritt, AufgabeEingaben felder)
{
    QPointer<AnfrageScreen> self(this);
    const AufgabeEingaben gesendet = felder;
    _vorAntwort(schritt);
    auto t = m_s->antworten(schritt, std::move(felder));
    const AnfrageSteuerung::Ergebnis e = co_await t;
    if (!self)
        co_return;
    if (e == AnfrageSteuerung::Ergebnis::neu && _nachAntwort(schritt, gesendet))
        aktualisieren();
    _beantwortet(schritt, e);
}

QWidget* AnfrageScreen::_titel(const QString& text, bool mitte) const
{
    auto* t = new AufgabeTitel(text);
    t->setObjectName(m_praefix + QStringLiteral("titel"));
    t->setAlignment(mitte ? Qt::AlignHCenter : Qt::AlignLeading);
    return t;
}

QWidget* AnfrageScreen::_abzeichen(const QString& icon, bool gruen, bool mitte) const
{
    if (gruen)
        return _abzeichenIn(icon, &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche, mitte);
    return _abzeichenIn(icon, &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche, mitte);
}

QWidget* AnfrageScreen::_abzeichenIn(const QString& icon, AufgabeTon vorne, AufgabeTon hinten, bool mitte) const
{
    auto* rahmen = new QWidget;
    auto* l = new QHBoxLayout(rahmen);
    l->setContentsMargins(0, 0, 0, 0);
    auto* a = new AufgabeAbzeichen(icon, vorne, hinten);
    if (mitte)
        l->addStretch(1);
    l->addWidget(a);
    l->addStretch(1);
    return rahmen;
}

QWidget* AnfrageScreen::_satz(const QString& text, bool fett, const QString& key) const
{
    auto* s = aufgabenText(text, 16.5, fett ? QFont::DemiBold : QFont::Normal, &AufgabeFarben::text);
    if (!key.isEmpty())
        s->setObjectName(key);
    return s;
}

QWidget* AnfrageScreen::_frage(const QString& code) const
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    if (const auto n = _frageNummer(code)) {
        auto* nr = aufgabenText(_frageNrText(*n), 13, QFont::Bold, &AufgabeFarben::rosa);
        nr->setObjectName(m_praefix + QStringLiteral("frage-nr"));
        l->addWidget(nr);
    }
    auto* text = new AufgabeTitel(_frageText(code));
    text->setFont(Typo::schrift(TextStil{24, QFont::Bold}));
    text->setObjectName(m_praefix + QStringLiteral("frage"));
    l->addWidget(text);
    return w;
}

QString AnfrageScreen::_frageNrText(int nummer) const
{
    return AppLocalizations::get().ergoFrageNr(nummer);
}

void AnfrageScreen::setSchliessenTipp(const QString& tipp)
{
    m_zu->setToolTip(tipp);
    m_zu->setAccessibleName(tipp);
}

QWidget* AnfrageScreen::_jaNein(const QString& code, const QString& jaKey, const QString& neinKey,
                                const QString& jaText, const QString& neinText)
{
    const AppLocalizations& t = AppLocalizations::get();
    const bool sendet = m_s->sendet();
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    auto* ja = new AufgabeKnopf(
        jaText.isEmpty() ? t.ergoJa() : jaText, [this, code] { _antworten(code, AufgabeEingaben("antwort", "ja")); },
        true, sendet);
    ja->setObjectName(jaKey);
    std::function<void()> nein;
    if (!sendet)
        nein = [this, code] { _antworten(code, AufgabeEingaben("antwort", "nein")); };
    auto* neinKnopf = new AufgabeKnopf(neinText.isEmpty() ? t.ergoNein() : neinText, nein, false);
    neinKnopf->setObjectName(neinKey);
    l->addWidget(ja);
    l->addWidget(neinKnopf);
    return w;
}

QList<QWidget*> AnfrageScreen::_kaestchen(const QString& code, const QList<std::pair<QString, QString>>& optionen,
                                          QStringList& gewaehlt, const QString& leise, const QStringList& erklaerungen)
{
    QList<QWidget*> zeilen{new AufgabeLeise(leise)};
    QStringList* menge = &gewaehlt;
    for (qsizetype i = 0; i < optionen.size(); ++i) {
        const auto& [option, titel] = optionen[i];
        std::function<void()> tippen;
        if (!m_s->sendet())
            tippen = [this, menge, option = option] {
                if (menge->contains(option))
                    menge->removeAll(option);
                else
                    menge->append(option);
                aktualisieren();
            };
        const std::optional<QString> erklaerung =
            i < erklaerungen.size() ? std::optional<QString>(erklaerungen[i]) : std::nullopt;
        auto* k = new ErgoKaestchen(titel, erklaerung, gewaehlt.contains(option), tippen);
        k->setObjectName(m_praefix + code + QLatin1Char('-') + option);
        zeilen << k;
    }
    return zeilen;
}

AufgabeKnopf* AnfrageScreen::_kaestchenKnopf(const QString& code, const QString& feld, const QString& label,
                                             const QList<std::pair<QString, QString>>& optionen,
                                             const QStringList& gewaehlt, const QString& ende)
{
    // The options travel in their own order, never in the order they were ticked.
    QStringList liste;
    for (const auto& o : optionen)
        if (gewaehlt.contains(o.first))
            liste << o.first;
    std::function<void()> senden;
    if (!liste.isEmpty())
        senden = [this, code, feld, liste] { _antworten(code, AufgabeEingaben().textListe(feld, liste)); };
    auto* k = new AufgabeKnopf(label, senden, true, m_s->sendet());
    k->setObjectName(m_praefix + code + QLatin1Char('-') + ende);
    return k;
}

QWidget* AnfrageScreen::_schliessenKnopf()
{
    auto* k = new AufgabeKnopf(AppLocalizations::get().close(), [this] { _schliessen(); }, false);
    k->setObjectName(m_praefix + QStringLiteral("schliessen-knopf"));
    return k;
}

} // namespace norvana
