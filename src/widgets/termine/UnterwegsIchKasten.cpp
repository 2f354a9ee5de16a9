#include "widgets/termine/UnterwegsIchKasten.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/standort/WegTeilen.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/Tastflaeche.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace norvana {

namespace {

QWidget* uiZeile(QWidget* eltern, const QString& icon, const QString& text, FarbRolle farbe, const TextStil& stil,
                 const char* name = nullptr)
{
    auto* w = new QWidget(eltern);
    if (name)
        w->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(new Icon(icon, 20, farbe, w), 0, Qt::AlignTop);
    h->addWidget(
        Typo::textZeile(w, stil.mitFarbe(farbe), {.text = text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}), 1);
    return w;
}

// A block on a rounded, filled and bordered background.
class UiFlaeche final : public QWidget
{
public:
    UiFlaeche(FarbRolle fuellung, FarbRolle rand, QWidget* parent)
        : QWidget(parent), m_fuellung(std::move(fuellung)), m_rand(std::move(rand))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_rand.gesetzt() ? QPen(m_rand.farbe(), 1) : QPen(Qt::NoPen));
        p.setBrush(m_fuellung.farbe());
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    FarbRolle m_fuellung;
    FarbRolle m_rand;
};

} // namespace

bool unterwegsIchZeigen(const Termin& termin)
{
    // Checked out (or closed by the server): nobody is on the way any more.
    if (termin.checkin
        && (termin.checkin->phase == QLatin1String("fertig")
            || termin.checkin->phase == QLatin1String("auto_geschlossen")))
        return false;
    return termin.brauchtMich
           && (termin.unterwegsIch.has_value() || Dienste::hole<WegTeilen>().laeuftFuer(termin.schluessel()));
}

UnterwegsIchKasten::UnterwegsIchKasten(Termin termin, QDateTime jetzt, QWidget* parent,
                                       UnterwegsIchSteuerung* steuerung)
    : QWidget(parent), m_termin(std::move(termin)), m_jetzt(std::move(jetzt)),
      m_steuerung(steuerung ? steuerung : new UnterwegsIchSteuerung(nullptr, this))
{
    m_aussen = new QVBoxLayout(this);
    m_aussen->setContentsMargins(0, 0, 0, 0);
    m_aussen->setSpacing(0);
    connect(&Dienste::hole<WegTeilen>(), &WegTeilen::geaendert, this, [this] { aufbauen(); });
    connect(m_steuerung, &UnterwegsIchSteuerung::geaendert, this, [this](const QString& schluessel) {
        if (schluessel == _schluessel())
            aufbauen();
    });
    aufbauen();
}

void UnterwegsIchKasten::setzen(Termin termin, QDateTime jetzt)
{
    m_termin = std::move(termin);
    m_jetzt = std::move(jetzt);
    aufbauen();
}

UnterwegsIchStand UnterwegsIchKasten::zustand() const
{
    return m_steuerung ? m_steuerung->stand(_schluessel()) : UnterwegsIchStand{};
}

std::optional<UnterwegsIch> UnterwegsIchKasten::_ich() const
{
    return m_steuerung ? m_steuerung->ich(m_termin) : m_termin.unterwegsIch;
}

UnterwegsIch UnterwegsIchKasten::_basis() const
{
    return _ich().value_or(UnterwegsIch{});
}

void UnterwegsIchKasten::_merken(UnterwegsIch stand)
{
    if (m_steuerung)
        m_steuerung->merken(_schluessel(), std::move(stand));
}

bool UnterwegsIchKasten::beschaeftigt() const
{
    return zustand().beschaeftigt;
}

std::optional<QString> UnterwegsIchKasten::hinweis() const
{
    if (!zustand().nichtGesendet)
        return std::nullopt;
    return AppLocalizations::get(this).unterwegsIchNichtGesendet();
}

void UnterwegsIchKasten::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aufbauen();
}

void UnterwegsIchKasten::aufbauen()
{
    if (m_spalte) {
        // Out of the tree at once (a search must not find the old controls), deleted
        // later (one of its buttons may be calling).
        m_spalte->hide();
        m_spalte->setParent(nullptr);
        m_spalte->deleteLater();
    }
    const AppLocalizations& t = AppLocalizations::get(this);
    m_spalte = new QWidget(this);
    m_spalte->setObjectName(QStringLiteral("unterwegs-ich-") + _schluessel());
    auto* l = new QVBoxLayout(m_spalte);
    l->setContentsMargins(0, 22, 0, 0);
    l->setSpacing(0);
    l->addWidget(Typo::textZeile(m_spalte, {13, QFont::ExtraBold, &StartFarben::textMuted},
                                 {.text = t.unterwegsIchTitel(), .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    l->addSpacing(8);

    const std::optional<WegTeilenStand>& teilen = Dienste::hole<WegTeilen>().stand();
    const bool unsere = teilen && teilen->terminSchluessel == _schluessel();
    const std::optional<UnterwegsIch> ich = _ich();
    if (unsere && !teilen->angekommen && Dienste::hole<WegTeilen>().laeuftFuer(_schluessel()))
        l->addWidget(_teiltBand(m_spalte));
    else if ((unsere && teilen->angekommen) || (ich && ich->angekommen))
        l->addWidget(uiZeile(m_spalte, QStringLiteral("flag"), t.unterwegsIchAngekommen(), &StartFarben::okText,
                             {14, QFont::Bold}, "unterwegs-ich-da"));
    else if (ich && !ich->frageOffen && ich->antwort && !zustand().nochmal)
        l->addWidget(_gesagt(m_spalte, *ich));
    else
        l->addWidget(_frage(m_spalte, ich && ich->frageOffen));

    if (beschaeftigt()) {
        l->addSpacing(8);
        auto* balken = new Fortschrittsbalken(m_spalte);
        balken->setObjectName(QStringLiteral("unterwegs-ich-laedt"));
        balken->setUnbestimmt();
        l->addWidget(balken);
    }
    if (const std::optional<QString> text = hinweis()) {
        l->addSpacing(8);
        l->addWidget(uiZeile(m_spalte, QStringLiteral("info_outline"), *text, &StartFarben::warnText,
                             {13, QFont::Normal}, "unterwegs-ich-hinweis"));
    }
    m_aussen->addWidget(m_spalte);
    m_spalte->show();
}

QWidget* UnterwegsIchKasten::_frage(QWidget* eltern, bool offen)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* block =
        offen ? new UiFlaeche(&StartFarben::warnFill, &StartFarben::warnBorder, eltern) : new QWidget(eltern);
    if (offen)
        block->setObjectName(QStringLiteral("unterwegs-ich-offen"));
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(offen ? 14 : 0, offen ? 12 : 0, offen ? 14 : 0, offen ? 12 : 0);
    l->setSpacing(2);
    l->addWidget(Typo::textZeile(
        block, {15, QFont::ExtraBold, offen ? FarbRolle(&StartFarben::warnText) : FarbRolle(&StartFarben::text)},
        {.text = t.unterwegsIchFrage(), .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    l->addWidget(Typo::textZeile(
        block, {13, QFont::Normal, offen ? FarbRolle(&StartFarben::warnText) : FarbRolle(&StartFarben::textMuted)},
        {.text = t.unterwegsIchFrageHinweis(), .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    l->addSpacing(10);
    auto* reihe = new QWidget(block);
    // The choices run in the language's direction, the first where the member starts reading.
    auto* umbruch = new UmbruchLayout({.abstand = 8, .zeilenAbstand = 8, .teilBreiteHoechstens = 120}, reihe);
    struct Wahl
    {
        const char* name;
        Knopf::Art art;
        QString icon;
        QString text;
        int nummer;
    };
    const Wahl wahlen[] = {
        {"unterwegs-ich-1", Knopf::Art::gefuellt, QStringLiteral("directions_walk"), t.unterwegsIchJa(), 1},
        {"unterwegs-ich-2", Knopf::Art::umrandet, QStringLiteral("schedule"), t.unterwegsIchSpaeter(), 2},
        {"unterwegs-ich-3", Knopf::Art::umrandet, QStringLiteral("close"), t.unterwegsIchNicht(), 3}};
    for (const Wahl& w : wahlen) {
        auto* k = new Knopf(w.text, w.art, Knopf::Ton::primaer, reihe);
        k->setObjectName(QString::fromLatin1(w.name));
        k->setIconName(w.icon);
        k->setEnabled(!beschaeftigt());
        const int nummer = w.nummer;
        connect(k, &QAbstractButton::clicked, this, [this, nummer] {
            if (!m_steuerung)
                return;
            // The controller owns the action: it completes when the box is rebuilt.
            if (nummer == 1)
                m_steuerung->losschicken(m_steuerung->ja(m_termin));
            else
                m_steuerung->losschicken(m_steuerung->antworten(m_termin, nummer));
        });
        umbruch->addWidget(k);
    }
    l->addWidget(reihe);
    return block;
}

QWidget* UnterwegsIchKasten::_gesagt(QWidget* eltern, const UnterwegsIch& ich)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* block = new QWidget(eltern);
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    QString icon = QStringLiteral("directions_walk");
    QString text = t.unterwegsIchGesagtJa();
    if (ich.antwort == QStringLiteral("spaeter")) {
        icon = QStringLiteral("schedule");
        text = t.unterwegsIchGesagtSpaeter();
    } else if (ich.antwort == QStringLiteral("kommt_nicht")) {
        icon = QStringLiteral("close");
        text = t.unterwegsIchGesagtNicht();
    }
    l->addWidget(uiZeile(block, icon, text, &StartFarben::text, {14, QFont::Bold}, "unterwegs-ich-gesagt"));
    auto* aendern = new Knopf(t.unterwegsIchAendern(), Knopf::Art::text, Knopf::Ton::primaer, block);
    aendern->setObjectName(QStringLiteral("unterwegs-ich-aendern"));
    aendern->setIconName(QStringLiteral("edit"));
    aendern->setEnabled(!beschaeftigt());
    connect(aendern, &QAbstractButton::clicked, this, [this] {
        if (m_steuerung)
            m_steuerung->nochmalFragen(_schluessel());
    });
    l->addWidget(aendern, 0, Qt::AlignLeading);
    return block;
}

QWidget* UnterwegsIchKasten::_teiltBand(QWidget* eltern)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* band = new UiFlaeche(&StartFarben::okFill, &StartFarben::okBorder, eltern);
    band->setObjectName(QStringLiteral("unterwegs-ich-teilt"));
    auto* l = new QVBoxLayout(band);
    l->setContentsMargins(14, 12, 14, 8);
    l->setSpacing(4);
    l->addWidget(uiZeile(band, QStringLiteral("share_location"), t.unterwegsIchTeilt(), &StartFarben::okText,
                         {14, QFont::ExtraBold}));
    const std::optional<WegTeilenStand>& stand = Dienste::hole<WegTeilen>().stand();
    if (stand && stand->minuten)
        l->addWidget(Typo::textZeile(band, {14, QFont::Bold, &StartFarben::okText},
                                     {.text = t.unterwegsIchTeiltMin(std::max(1, *stand->minuten)),
                                      .name = QStringLiteral("unterwegs-ich-min"),
                                      .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    l->addWidget(
        Typo::textZeile(band, {12, QFont::Normal, &StartFarben::textMuted},
                        {.text = t.unterwegsIchTeiltHinweis(), .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    auto* stop = new Knopf(t.unterwegsIchStop(), Knopf::Art::text, Knopf::Ton::primaer, band);
    stop->setObjectName(QStringLiteral("unterwegs-ich-stop"));
    stop->setIconName(QStringLiteral("stop"));
    stop->setEnabled(!beschaeftigt());
    connect(stop, &QAbstractButton::clicked, this, [this] {
        if (m_steuerung)
            m_steuerung->losschicken(m_steuerung->stoppen(m_termin));
    });
    l->addWidget(stop, 0, Qt::AlignTrailing);
    return band;
}

} // namespace norvana
