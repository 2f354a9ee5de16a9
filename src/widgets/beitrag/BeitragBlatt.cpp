#include "widgets/beitrag/BeitragBlatt.h"

#include "l10n/AppLocalizations.h"
#include "services/DateiAblegen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"
#include "toolkit/Chip.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "services/account/BeitragText.h"
#include "utils/FarbSchema.h"
#include "utils/SkelettFormat.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "utils/Zahlcode.h"
#include "utils/Zeitgeber.h"
#include "widgets/beitrag/ZahlcodeKarte.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace norvana {

namespace {

// The note under the bank details, on a pale tint of the accent.
class BeitragNotiz final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor tint = StartFarben::von(this).accent;
        tint.setAlphaF(0.12);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// The copy button: an icon button inside a thin rounded border.
class BeitragKopierKnopf final : public IconKnopf
{
public:
    using IconKnopf::IconKnopf;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        IconKnopf::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(StartFarben::von(this).line, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// A label column of 120 px and the value.
QWidget* blattZeile(QWidget* eltern, const QString& label, const QString& wert, FarbRolle farbe,
                    const QString& name = {})
{
    auto* w = new QWidget(eltern);
    if (!name.isEmpty())
        w->setObjectName(name);
    auto* reihe = new QHBoxLayout(w);
    reihe->setContentsMargins(0, 6, 0, 6);
    auto* l = Typo::textZeile(w, {13, QFont::Normal, FarbRolle(&StartFarben::textFaint)}, {.text = label});
    l->setFixedWidth(120);
    reihe->addWidget(l, 0, Qt::AlignTop);
    auto* v = Typo::textZeile(w, {15, QFont::Medium, farbe},
                              {.text = wert, .name = name.isEmpty() ? QString() : name + QStringLiteral("-wert")});
    reihe->addWidget(v, 1);
    return w;
}

QString blattTag(const AppLocalizations& t, const QDate& tag, const char* skelett)
{
    return skelettFormat(QDateTime(tag, QTime(12, 0)), beitragSprache(t), QString::fromLatin1(skelett));
}

// The sheet frame: at most 560 wide, the content scrolls.
QCoro::Task<> beitragBlatt(QWidget* kontext, const QString& key, QWidget* inhalt)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(key);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* huelle = new QWidget;
    auto* spalte = new QVBoxLayout(huelle);
    spalte->setContentsMargins(20, 10, 20, 20);
    spalte->addWidget(inhalt);
    spalte->addStretch(1);
    scroll->setWidget(huelle);
    // The sheet's own background shows through.
    scroll->viewport()->setAutoFillBackground(false);
    huelle->setAutoFillBackground(false);
    Route art = Route::bottomSheet(true, true, key);
    art.maxBreite = 560;
    art.volleHoehe = true;
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return;
    auto offen = nav->push<bool>(scroll, art);
    co_await offen;
}

QWidget* zahlungstagZeile(QWidget* eltern, const BeitragStand& stand, const std::function<void()>& aendern)
{
    const AppLocalizations& t = AppLocalizations::get(eltern);
    auto* w = new QWidget(eltern);
    auto* reihe = new QHBoxLayout(w);
    reihe->setContentsMargins(0, 8, 0, 8);
    reihe->addWidget(Typo::textZeile(w, {14, QFont::Normal, FarbRolle(&FarbSchema::onSurface)},
                                     {.text = t.beitragZahlungstag(stand.zahlungstag),
                                      .name = QStringLiteral("beitrag-zahlungstag")}),
                     1);
    auto* k = new Knopf(t.beitragAendern(), Knopf::Art::text, Knopf::Ton::primaer, w);
    k->setObjectName(QStringLiteral("beitrag-zahlungstag-aendern"));
    QObject::connect(k, &QAbstractButton::clicked, w, [aendern] {
        if (aendern)
            aendern();
    });
    reihe->addWidget(k);
    return w;
}

Knopf* fertigKnopf(QWidget* eltern)
{
    auto* k = new Knopf(AppLocalizations::get(eltern).close(), Knopf::Art::gefuellt, Knopf::Ton::primaer, eltern);
    k->setObjectName(QStringLiteral("beitrag-blatt-fertig"));
    k->setMinimumHeight(48);
    QObject::connect(k, &QAbstractButton::clicked, k, [k] { Navigator::schliessen(k); });
    return k;
}

Knopf* aktionKnopf(QWidget* eltern, const QString& text, Knopf::Art art, const QString& name,
                   const std::function<void()>& tun)
{
    auto* k = new Knopf(text, art, Knopf::Ton::primaer, eltern);
    k->setObjectName(name);
    k->setMinimumHeight(48);
    QObject::connect(k, &QAbstractButton::clicked, k, [tun] {
        if (tun)
            tun();
    });
    return k;
}

QWidget* detailsInhalt(const BeitragStand& s, const std::function<void()>& zahlen,
                       const std::function<void()>& tagAendern)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("beitrag-details-inhalt"));
    const AppLocalizations& t = AppLocalizations::get(w);
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    const bool offen = s.offen();
    const bool nichtsFaellig = !offen && (s.befreitJetzt() || s.geprueftJetzt());
    const FarbRolle gruen(&StartFarben::okText);
    const FarbRolle normal(&FarbSchema::onSurface);
    spalte->addWidget(Typo::textZeile(w, {18, QFont::Bold, normal}, {.text = t.beitragDetailsTitel()}));
    if (offen)
        spalte->addWidget(
            blattZeile(w, t.beitragOffenLabel(),
                       beitragEuro(t, s.offenBetrag) + QStringLiteral(" · ") + beitragMonateText(t, s.offenMonate),
                       FarbRolle(&StartFarben::warnText), QStringLiteral("beitrag-details-offen")));
    else
        spalte->addWidget(
            blattZeile(w, t.beitragOffenLabel(), beitragEuro(t, 0), gruen, QStringLiteral("beitrag-details-offen")));
    if (const std::optional<QDate> bis = s.befreitBisTag(Uhr::jetzt().toLocalTime()); !offen && bis)
        spalte->addWidget(Typo::textZeile(w, {14, QFont::Normal, gruen},
                                          {.text = t.beitragDetailsBefreit(blattTag(t, *bis, "yMMMMd")),
                                           .name = QStringLiteral("beitrag-details-befreit")}));
    if (s.bezahltBis && !nichtsFaellig) {
        const QString monat = beitragMonat(t, *s.bezahltBis);
        spalte->addWidget(
            Typo::textZeile(w, {14, QFont::Normal, normal},
                            {.text = s.befreitMonate < 1 ? t.beitragBezahltBis(monat) : t.beitragErledigtBis(monat),
                             .name = QStringLiteral("beitrag-details-bezahlt-bis")}));
    }
    if (!offen && !nichtsFaellig && s.naechsterZahlungstag)
        spalte->addWidget(
            Typo::textZeile(w, {14, QFont::Normal, normal},
                            {.text = t.beitragNaechster(beitragEuro(t, s.beitragProMonat),
                                                        blattTag(t, s.naechsterZahlungstag->date(), "MMMMd")),
                             .name = QStringLiteral("beitrag-details-naechster")}));
    if (!offen && !nichtsFaellig)
        spalte->addWidget(Typo::textZeile(w, {14, QFont::Normal, gruen},
                                          {.text = t.beitragDanke(), .name = QStringLiteral("beitrag-danke")}));
    if (!nichtsFaellig)
        spalte->addWidget(blattZeile(w, t.beitragTitel(), t.beitragProMonat(beitragEuro(t, s.beitragProMonat)), normal,
                                     QStringLiteral("beitrag-details-pro-monat")));
    if (s.befreitMonate > 0)
        spalte->addWidget(Typo::textZeile(w, {14, QFont::Normal, normal},
                                          {.text = t.beitragBefreitMonate(s.befreitMonate),
                                           .name = QStringLiteral("beitrag-details-befreit-monate")}));
    if (s.zuEntscheidenMonate > 0 || s.geprueftJetzt())
        spalte->addWidget(
            Typo::textZeile(w, {14, QFont::Normal, normal},
                            {.text = t.beitragWirdGeprueft(), .name = QStringLiteral("beitrag-details-geprueft")}));
    spalte->addWidget(new Trennlinie(Qt::Horizontal, w));
    spalte->addWidget(Typo::textZeile(w, {15, QFont::Bold, normal}, {.text = t.beitragErinnerungen()}));
    if (s.erinnerungen.isEmpty())
        spalte->addWidget(
            Typo::textZeile(w, {14, QFont::Normal, normal},
                            {.text = t.beitragKeineErinnerung(), .name = QStringLiteral("beitrag-keine-erinnerung")}));
    for (qsizetype i = 0; i < s.erinnerungen.size(); ++i) {
        const BeitragErinnerung& e = s.erinnerungen[i];
        QString text = skelettFormat(e.sendetag, beitragSprache(t), QStringLiteral("MMMd")) + QStringLiteral(" · ")
                       + t.beitragStufe(QString::number(std::clamp(e.stufe, 0, 3)));
        const QString wege = beitragWegeText(t, e.wege);
        if (!e.wege.isEmpty())
            text += QStringLiteral(" · ") + wege;
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new Icon(QStringLiteral("notifications"), 16, normal, w));
        reihe->addWidget(Typo::textZeile(w, {14, QFont::Normal, normal},
                                         {.text = text, .name = QStringLiteral("beitrag-erinnerung-%1").arg(i)}),
                         1);
        spalte->addLayout(reihe);
    }
    if (!nichtsFaellig)
        spalte->addWidget(zahlungstagZeile(w, s, tagAendern));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(10);
    if (!nichtsFaellig)
        knoepfe->addWidget(
            aktionKnopf(w, t.beitragSoZahlen(), Knopf::Art::umrandet, QStringLiteral("beitrag-details-zahlen"), zahlen),
            1);
    knoepfe->addWidget(fertigKnopf(w), 1);
    spalte->addSpacing(8);
    spalte->addLayout(knoepfe);
    return w;
}

QWidget* zahlenInhalt(const BeitragStand& s, const std::function<void()>& chat, const std::function<void()>& tagAendern)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("beitrag-zahlen-inhalt"));
    const AppLocalizations& t = AppLocalizations::get(w);
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    const bool offen = s.offen();
    const double betrag = offen ? s.offenBetrag : s.beitragProMonat;
    const QString betragText = offen ? beitragEuro(t, betrag) + QStringLiteral(" (")
                                           + beitragMonateText(t, s.offenMonate) + QStringLiteral(")")
                                     : t.beitragProMonat(beitragEuro(t, betrag));
    spalte->addWidget(
        Typo::textZeile(w, {18, QFont::Bold, FarbRolle(&FarbSchema::onSurface)}, {.text = t.beitragBlattTitel()}));
    if (!s.zahlung) {
        spalte->addWidget(
            Typo::textZeile(w, {14, QFont::Normal, FarbRolle(&FarbSchema::onSurface)},
                            {.text = t.beitragKeinKonto(), .name = QStringLiteral("beitrag-kein-konto")}));
        spalte->addWidget(
            aktionKnopf(w, t.beitragZumChat(), Knopf::Art::umrandet, QStringLiteral("beitrag-zum-chat"), chat));
    } else {
        const BeitragZahlung& z = *s.zahlung;
        spalte->addWidget(new BeitragKopierZeile(QStringLiteral("empfaenger"), t.beitragEmpfaenger(), z.empfaenger,
                                                 z.empfaenger, false, w));
        spalte->addWidget(new BeitragKopierZeile(QStringLiteral("iban"), QStringLiteral("IBAN"), z.iban,
                                                 z.ibanOhneLeerzeichen(), true, w));
        spalte->addWidget(new BeitragKopierZeile(QStringLiteral("zweck"), t.beitragZweck(), z.verwendungszweck,
                                                 z.verwendungszweck, false, w));
        spalte->addWidget(new BeitragKopierZeile(QStringLiteral("betrag"), t.beitragBetrag(), betragText,
                                                 beitragKopierBetrag(betrag), false, w));
        auto* notiz = new BeitragNotiz(w);
        notiz->setObjectName(QStringLiteral("beitrag-eigenes-konto"));
        auto* notizSpalte = new QVBoxLayout(notiz);
        notizSpalte->setContentsMargins(12, 10, 12, 10);
        notizSpalte->addWidget(Typo::textZeile(notiz, {13, QFont::Normal, FarbRolle(&FarbSchema::onSurface)},
                                               {.text = t.beitragEigenesKonto()}));
        spalte->addWidget(notiz);
        QString iban = z.iban;
        if (const std::optional<QString> inhalt =
                zahlcodeInhalt(z.bic, z.empfaenger, iban.remove(QLatin1Char(' ')), z.verwendungszweck, betrag))
            spalte->addWidget(new ZahlcodeKarte(
                *inhalt, zahlcodeDateiname(z.verwendungszweck),
                [](QString name, QByteArray png) -> QCoro::Task<std::optional<QString>> {
                    return dateiAblegen(std::move(png), std::move(name));
                },
                w));
    }
    spalte->addWidget(zahlungstagZeile(w, s, tagAendern));
    spalte->addWidget(fertigKnopf(w));
    return w;
}

} // namespace

BeitragKopierZeile::BeitragKopierZeile(const QString& id, const QString& label, const QString& gezeigt, QString kopiert,
                                       bool weit, QWidget* parent)
    : QWidget(parent), m_label(label), m_wert(std::move(kopiert)), m_zurueck(new Zeitgeber(this))
{
    setObjectName(QStringLiteral("beitrag-zeile-") + id);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 6, 0, 6);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(Typo::textZeile(this, {12, QFont::Normal, FarbRolle(&StartFarben::textFaint)}, {.text = label}));
    auto* wert = Typo::textZeile(this, {15, QFont::DemiBold, FarbRolle(&FarbSchema::onSurface)},
                                 {.text = gezeigt, .name = QStringLiteral("beitrag-wert-") + id});
    wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (weit) {
        QFont f = wert->font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        wert->setFont(f);
    }
    texte->addWidget(wert);
    reihe->addLayout(texte, 1);
    m_knopf = new BeitragKopierKnopf(QStringLiteral("content_copy"), {}, this);
    m_knopf->setObjectName(QStringLiteral("beitrag-kopieren-") + id);
    m_knopf->setFixedSize(48, 48);
    reihe->addWidget(m_knopf);
    m_zurueck->setEinmalig(true);
    connect(m_zurueck, &Zeitgeber::timeout, this, [this] { zeigen(false); });
    connect(m_knopf, &QAbstractButton::clicked, this, &BeitragKopierZeile::kopieren);
    zeigen(false);
}

void BeitragKopierZeile::kopieren()
{
    Plattform::hole<Zwischenablage>().setzeText(m_wert);
    zeigen(true);
    m_zurueck->start(2000);
}

void BeitragKopierZeile::zeigen(bool kopiert)
{
    m_kopiert = kopiert;
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString hinweis = kopiert ? t.beitragKopiert(m_label) : t.beitragKopieren(m_label);
    m_knopf->setIconName(kopiert ? QStringLiteral("check") : QStringLiteral("content_copy"));
    m_knopf->setFarbe(kopiert ? FarbRolle(&StartFarben::okText) : FarbRolle(&FarbSchema::onSurfaceVariant));
    m_knopf->setToolTip(hinweis);
    m_knopf->setAccessibleName(hinweis);
    // A live region: the new state is announced.
    QAccessibleEvent ereignis(m_knopf, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ereignis);
}

BeitragZahlungstagWahl::BeitragZahlungstagWahl(int aktuell, QWidget* parent)
    : QWidget(parent), m_tag(std::clamp(aktuell, 1, 28))
{
    setObjectName(QStringLiteral("beitrag-zahlungstag-wahl"));
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(Typo::textZeile(this, {14, QFont::Normal, FarbRolle(&FarbSchema::onSurfaceVariant)},
                                      {.text = t.beitragZahlungstagHinweis()}));
    auto* gitter = new QGridLayout;
    gitter->setSpacing(6);
    for (int tag = 1; tag <= 28; ++tag) {
        auto* c = new Chip(QString::number(tag), Chip::Art::auswahl, this);
        c->setObjectName(QStringLiteral("beitrag-tag-%1").arg(tag));
        connect(c, &QAbstractButton::clicked, this, [this, tag] { waehlen(tag); });
        gitter->addWidget(c, (tag - 1) / 5, (tag - 1) % 5);
    }
    spalte->addLayout(gitter);
    waehlen(m_tag);
}

void BeitragZahlungstagWahl::waehlen(int tag)
{
    m_tag = std::clamp(tag, 1, 28);
    for (int i = 1; i <= 28; ++i)
        if (auto* c = findChild<Chip*>(QStringLiteral("beitrag-tag-%1").arg(i)))
            c->setChecked(i == m_tag);
}

QCoro::Task<> zeigeBeitragDetails(QWidget* kontext, std::function<void()> zahlen, std::function<void()> tagAendern,
                                  BeitragStand stand)
{
    auto blatt =
        beitragBlatt(kontext, QStringLiteral("beitrag-blatt-details"), detailsInhalt(stand, zahlen, tagAendern));
    co_await blatt;
}

QCoro::Task<> zeigeBeitragZahlen(QWidget* kontext, std::function<void()> chat, std::function<void()> tagAendern,
                                 BeitragStand stand)
{
    auto blatt = beitragBlatt(kontext, QStringLiteral("beitrag-blatt-zahlen"), zahlenInhalt(stand, chat, tagAendern));
    co_await blatt;
}

QCoro::Task<std::optional<int>> waehleZahlungstag(QWidget* kontext, int aktuell)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    const AppLocalizations& t = AppLocalizations::get(kontext);
    auto* dialog = new MaterialDialog(t.beitragZahlungstagWaehlen());
    dialog->setObjectName(QStringLiteral("beitrag-zahlungstag-dialog"));
    dialog->setFixedWidth(340);
    auto* wahl = new BeitragZahlungstagWahl(aktuell, dialog);
    dialog->setInhalt(wahl);
    dialog->addAktion(t.cancel(), Knopf::Art::text);
    Knopf* sichern = dialog->addAktion(t.save(), Knopf::Art::gefuellt, {}, false);
    sichern->setObjectName(QStringLiteral("beitrag-zahlungstag-speichern"));
    QObject::connect(sichern, &QAbstractButton::clicked, wahl, [wahl] { Navigator::schliessen(wahl, wahl->tag()); });
    auto offen = nav->push<int>(dialog, Route::dialog());
    const std::optional<int> tag = co_await offen;
    co_return tag;
}

QCoro::Task<bool> zahlungstagUeberChat(QWidget* kontext)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return false;
    const AppLocalizations& t = AppLocalizations::get(kontext);
    auto* dialog = new MaterialDialog(t.beitragZahlungstagWaehlen(), t.beitragZahlungstagUeberChat());
    dialog->setObjectName(QStringLiteral("beitrag-zahlungstag-chat"));
    dialog->addAktion(t.close(), Knopf::Art::text, false);
    Knopf* chat = dialog->addAktion(t.beitragZumChat(), Knopf::Art::gefuellt, true);
    chat->setObjectName(QStringLiteral("beitrag-zahlungstag-zum-chat"));
    auto offen = nav->push<bool>(dialog, Route::dialog());
    const std::optional<bool> ja = co_await offen;
    co_return ja.value_or(false);
}

} // namespace norvana
