#include "widgets/anfrage/ErgoAnfrageTeile.h"
#include "toolkit/Fokusring.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/ErgoTexte.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabenText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace norvana {

namespace {

QString ergoTeilId(const MitgliedAufgabe& a) { return a.typ + QLatin1Char('-') + QString::number(a.id); }

QString ergoPraxisStatusText(const AppLocalizations& t, const QString& status)
{
    if (status == QLatin1String("gesendet"))
        return t.ergoPraxisGesendet();
    if (status == QLatin1String("keine_neuen"))
        return t.ergoPraxisKeineNeuen();
    if (status == QLatin1String("passt_nicht"))
        return t.ergoPraxisPasstNicht();
    if (status == QLatin1String("warteliste"))
        return t.ergoPraxisWarteliste();
    if (status == QLatin1String("nimmt"))
        return t.ergoPraxisNimmt();
    if (status == QLatin1String("abgemeldet"))
        return t.ergoPraxisAbgemeldet();
    return t.ergoPraxisWartet();
}

// The explanation's height in a row of the given width (box and margins taken off).
int ergoErklaerungHoehe(const QString& text, int breite)
{
    const QFontMetrics fm(Typo::schrift(TextStil{14.5, QFont::Normal}));
    const int textBreite = std::max(40, breite - 16 - 30 - 14 - 16);
    return fm.boundingRect(QRect(0, 0, textBreite, 10000), Qt::TextWordWrap, text).height();
}

QVBoxLayout* ergoSpalte(QWidget* w, int abstand, const QMargins& rand = {})
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(rand);
    l->setSpacing(abstand);
    return l;
}

} // namespace

ErgoKartenKopf::ErgoKartenKopf(QWidget* parent) : AufgabeBlock(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new AufgabeSymbol(QStringLiteral("pan_tool"), &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche, 40));
    l->addWidget(aufgabenText(AppLocalizations::get().ergoTitel(), 18, QFont::Bold, &AufgabeFarben::text), 1);
}

ErgoFuerKindBand::ErgoFuerKindBand(const QString& name, bool kompakt, QWidget* parent)
    : intern::Band(&AufgabeFarben::lilaFlaeche, &AufgabeFarben::lila, QStringLiteral("child_care"),
                   aufgabenText(AppLocalizations::get().ergoFuerKind(name), kompakt ? 14.5 : 16.5, QFont::Bold,
                                &AufgabeFarben::lila),
                   parent)
{
    setObjectName(QStringLiteral("ergo-fuer-kind"));
    const double icon = kompakt ? 20 : 26;
    if (auto* s = findChild<AufgabeSymbol*>()) {
        s->setIconGroesse(icon);
        s->setFixedSize(int(icon), int(icon));
    }
    // The band's own font would override the child's size.
    if (auto* text = qobject_cast<QLabel*>(inhalt()))
        text->setFont(Typo::schrift(TextStil{kompakt ? 14.5 : 16.5, QFont::Bold}));
}

ErgoFristBand::ErgoFristBand(const QString& text, bool abgelaufen, QWidget* parent)
    : intern::Band(abgelaufen ? &AufgabeFarben::rotFlaeche : &AufgabeFarben::rosaFlaeche,
                   abgelaufen ? &AufgabeFarben::rot : &AufgabeFarben::rosa,
                   abgelaufen ? QStringLiteral("event_busy") : QStringLiteral("flag"),
                   aufgabenText(text, 15, QFont::DemiBold, abgelaufen ? &AufgabeFarben::rot : &AufgabeFarben::rosa),
                   parent)
{
    setObjectName(QStringLiteral("ergo-frist"));
}

ErgoPraxisZeile::ErgoPraxisZeile(const ErgoPraxis& praxis, const std::optional<QString>& hinweis, QWidget* parent)
    : AufgabeBlock(parent), m_nimmt(praxis.status == QLatin1String("nimmt"))
{
    const AppLocalizations& t = AppLocalizations::get();
    const QString id = QString::number(praxis.id);
    setObjectName(QStringLiteral("ergo-praxis-") + id);
    auto* l = ergoSpalte(this, 6, {14, 12, 14, 12});
    l->addWidget(aufgabenText(praxis.name, 15.5, QFont::Bold,
                              praxis.abgewiesen() ? &AufgabeFarben::textLeise : &AufgabeFarben::text));
    QStringList unter;
    if (praxis.ort)
        unter << *praxis.ort;
    if (praxis.angefragtAm)
        unter << t.ergoAngefragtAm(ergoDatum(praxis.angefragtAm->date(), t));
    if (!unter.isEmpty())
        l->addWidget(aufgabenText(unter.join(QStringLiteral(" · ")), 13.5, QFont::Normal, &AufgabeFarben::textLeise));
    if (praxis.angerufenAm) {
        auto* text = aufgabenText(t.ergoAngerufenAm(ergoDatum(praxis.angerufenAm->date(), t), ergoUhrzeit(*praxis.angerufenAm)),
                                  13.5, QFont::Normal, &AufgabeFarben::textLeise);
        auto* zeile = new AufgabeZeile(QStringLiteral("phone"), text, &AufgabeFarben::textLeise, Qt::transparent);
        zeile->setObjectName(QStringLiteral("ergo-angerufen-") + id);
        l->addWidget(zeile);
    }
    auto* pille = m_nimmt ? new AufgabePille(ergoPraxisStatusText(t, praxis.status), &AufgabeFarben::gruenFlaeche,
                                             &AufgabeFarben::gruen)
                          : new AufgabePille(ergoPraxisStatusText(t, praxis.status), &AufgabeFarben::grauFlaeche,
                                             &AufgabeFarben::textLeise);
    l->addWidget(pille, 0, Qt::AlignLeading);
    if (m_nimmt && praxis.terminDatum) {
        auto* termin = aufgabenText(t.ergoTermin(ergoWochentag(t, praxis.terminDatum->dayOfWeek()),
                                                 ergoDatum(*praxis.terminDatum, t), praxis.terminUhrzeit.value_or(QString())),
                                    15, QFont::Bold, &AufgabeFarben::text);
        termin->setObjectName(QStringLiteral("ergo-termin-") + id);
        l->addWidget(termin);
        const std::optional<QString> unterText =
            hinweis ? hinweis : (praxis.begleitung ? std::optional(t.ergoTerminBegleitung()) : std::nullopt);
        if (unterText) {
            auto* h = aufgabenText(*unterText, 14, QFont::Normal, &AufgabeFarben::text);
            h->setObjectName(QStringLiteral("ergo-termin-hinweis-") + id);
            l->addWidget(h);
        }
    }
}

void ErgoPraxisZeile::paintEvent(QPaintEvent*)
{
    const AufgabeFarben& f = farben();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_nimmt ? f.gruen : f.linie, 1));
    p.setBrush(m_nimmt ? f.gruenFlaeche : f.karte);
    p.drawRoundedRect(r, 14, 14);
}

ErgoStand::ErgoStand(const MitgliedAufgabe& aufgabe, const QDateTime& jetzt, std::optional<int> zeilen, QWidget* parent)
    : AufgabeBlock(parent)
{
    const AppLocalizations& t = AppLocalizations::get();
    const ErgoAnfrage anfrage = aufgabe.ergo.value_or(ErgoAnfrage());
    auto* l = ergoSpalte(this, 0);
    QWidget* vorher = nullptr;
    auto dazu = [&](QWidget* w, bool praxis = false, Qt::Alignment ausrichtung = {}) {
        if (vorher)
            l->addSpacing(praxis && qobject_cast<ErgoPraxisZeile*>(vorher) ? 8 : 12);
        l->addWidget(w, 0, ausrichtung);
        vorher = w;
    };

    const bool sucht = aufgabe.offen() && !aufgabe.ergoTerminWartet() && !anfrage.frage();
    AufgabePille* pille = nullptr;
    if (aufgabe.status == QLatin1String("erledigt")) {
        pille = new AufgabePille(t.ergoFertig(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
        pille->setObjectName(QStringLiteral("ergo-stand-gata"));
    } else if (aufgabe.status == QLatin1String("abgebrochen")) {
        pille = new AufgabePille(t.ergoGestoppt(), &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise);
        pille->setObjectName(QStringLiteral("ergo-stand-gestoppt"));
    } else if (sucht) {
        pille = new AufgabePille(t.ergoStandSuche(), &AufgabeFarben::rosaFlaeche, &AufgabeFarben::rosaText);
        pille->setObjectName(QStringLiteral("ergo-stand-suche"));
    }
    if (pille)
        dazu(pille, false, Qt::AlignLeading);

    if (aufgabe.status == QLatin1String("abgelaufen") && anfrage.fristBis) {
        dazu(new ErgoFristBand(t.ergoFristAbgelaufen(ergoDatum(*anfrage.fristBis, t)), true));
    } else if (ergoFristAktiv(aufgabe)) {
        if (auto satz = ergoFristSatz(t, anfrage, jetzt))
            dazu(new ErgoFristBand(*satz, anfrage.tageNoch(jetzt.date()).value_or(0) < 0));
    }

    if (sucht && anfrage.zaehler)
        if (auto satz = ergoZaehlerSatz(t, *anfrage.zaehler, jetzt)) {
            auto* z = aufgabenText(*satz, 15.5, QFont::Normal, &AufgabeFarben::text);
            z->setObjectName(QStringLiteral("ergo-zaehler"));
            dazu(z);
        }

    const QList<ErgoPraxis> geordnet = ergoOrdnen(anfrage.praxenMitAbschluss(), zeilen.has_value());
    const qsizetype gezeigt = zeilen ? std::min<qsizetype>(*zeilen, geordnet.size()) : geordnet.size();
    for (qsizetype i = 0; i < gezeigt; ++i) {
        const ErgoPraxis& p = geordnet[i];
        if (anfrage.termin && p.status == QLatin1String("nimmt"))
            dazu(new ErgoPraxisZeile(ergoMitTermin(p, *anfrage.termin), ergoTerminHinweis(t, *anfrage.termin)), true);
        else
            dazu(new ErgoPraxisZeile(p, std::nullopt), true);
    }
    if (gezeigt < geordnet.size()) {
        auto* rest = new AufgabePille(QStringLiteral("+ ") + QString::number(geordnet.size() - gezeigt),
                                      &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise);
        rest->setObjectName(QStringLiteral("ergo-praxen-rest"));
        dazu(rest, false, Qt::AlignLeading);
    }
}

bool ErgoVoKopieKarte::sichtbar(const std::optional<ErgoVoKopie>& kopie)
{
    if (!kopie)
        return false;
    if (kopie->gilt() && kopie->am)
        return true;
    return kopie->widerrufen();
}

ErgoVoKopieKarte::ErgoVoKopieKarte(const ErgoVoKopie& kopie, std::function<void()> widerrufen, bool beschaeftigt,
                                   QWidget* parent)
    : AufgabeBlock(parent)
{
    const AppLocalizations& t = AppLocalizations::get();
    setObjectName(QStringLiteral("ergo-vo-kopie"));
    auto* l = ergoSpalte(this, 12);
    if (kopie.widerrufen()) {
        auto* z = aufgabenText(t.ergoVWiderrufen(ergoDatum(kopie.widerrufenAm->date(), t)), 14.5, QFont::Normal,
                               &AufgabeFarben::textLeise);
        z->setObjectName(QStringLiteral("ergo-vo-kopie-widerrufen"));
        l->addWidget(z);
    } else if (kopie.gilt() && kopie.am) {
        auto* z = aufgabenText(t.ergoVStatus(ergoDatum(kopie.am->date(), t)), 14.5, QFont::DemiBold, &AufgabeFarben::rosaText);
        z->setObjectName(QStringLiteral("ergo-vo-kopie-status"));
        l->addWidget(z);
        auto* k = new AufgabeKnopf(t.ergoVWiderrufKnopf(), std::move(widerrufen), false, beschaeftigt);
        k->setObjectName(QStringLiteral("ergo-vo-kopie-widerrufen-knopf"));
        l->addWidget(k);
    }
}

ErgoKaestchen::ErgoKaestchen(const QString& titel, const std::optional<QString>& erklaerung, bool angehakt,
                             std::function<void()> tippen, QWidget* parent)
    : QCheckBox(titel, parent), m_titel(titel), m_erklaerung(erklaerung), m_fuellung(angehakt ? 1 : 0),
      m_animation(new QVariantAnimation(this))
{
    setChecked(angehakt);
    setTippen(std::move(tippen));
    setCursor(Qt::PointingHandCursor);
    if (erklaerung)
        setAccessibleDescription(*erklaerung);
    m_animation->setDuration(150);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_fuellung = v.toDouble();
        update();
    });
}

void ErgoKaestchen::setTippen(std::function<void()> tippen)
{
    m_tippen = std::move(tippen);
    setEnabled(bool(m_tippen));
}

void ErgoKaestchen::setAngehakt(bool angehakt)
{
    if (angehakt == isChecked())
        return;
    setChecked(angehakt);
    m_animation->stop();
    m_animation->setStartValue(m_fuellung);
    m_animation->setEndValue(angehakt ? 1.0 : 0.0);
    m_animation->start();
}

void ErgoKaestchen::nextCheckState()
{
    // The owner decides: the tap toggles its set, which ticks the box again.
    if (m_tippen)
        m_tippen();
}

QSize ErgoKaestchen::sizeHint() const
{
    return {320, heightForWidth(320)};
}

int ErgoKaestchen::heightForWidth(int breite) const
{
    const QFontMetrics titel(Typo::schrift(TextStil{17.5, QFont::Bold}));
    int hoehe = titel.height();
    // A long explanation wraps instead of being cut off.
    if (m_erklaerung)
        hoehe += 4 + ergoErklaerungHoehe(*m_erklaerung, breite);
    return std::max(68, hoehe + 32);
}

void ErgoKaestchen::paintEvent(QPaintEvent*)
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool an = isChecked();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(an ? f.rosa : f.linie, 2));
    p.setBrush(an ? f.rosaFlaeche : f.karte);
    p.drawRoundedRect(r, 16, 16);
    Fokusring::malenWennSichtbar(p, r, 16, this);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF box(rtl ? r.right() - 16 - 30 : r.left() + 16, r.center().y() - 15, 30, 30);
    QColor rand = f.linie;
    QColor fuell = f.rosa;
    fuell.setAlphaF(m_fuellung);
    p.setPen(QPen(m_fuellung > 0.5 ? f.rosa : rand, 2));
    p.setBrush(fuell);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
    if (m_fuellung > 0) {
        QPainterPath haken;
        haken.moveTo(box.left() + 8, box.center().y());
        haken.lineTo(box.left() + 13, box.bottom() - 9);
        haken.lineTo(box.right() - 7, box.top() + 9);
        QColor weiss(Qt::white);
        weiss.setAlphaF(m_fuellung);
        p.setPen(QPen(weiss, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(haken);
    }

    const double textLinks = rtl ? r.left() + 16 : box.right() + 14;
    const double textBreite = r.width() - 16 - 30 - 14 - 16;
    const QFont tf = Typo::schrift(TextStil{17.5, QFont::Bold});
    const QFont ef = Typo::schrift(TextStil{14.5, QFont::Normal});
    const int th = QFontMetrics(tf).height();
    const int eh = m_erklaerung ? ergoErklaerungHoehe(*m_erklaerung, width()) + 4 : 0;
    double y = r.center().y() - (th + eh) / 2.0;
    const Qt::Alignment a = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    p.setFont(tf);
    p.setPen(f.text);
    p.drawText(QRectF(textLinks, y, textBreite, th), a, m_titel);
    if (m_erklaerung) {
        p.setFont(ef);
        p.setPen(f.textLeise);
        p.drawText(QRectF(textLinks, y + th + 4, textBreite, eh - 4), a | Qt::TextWordWrap, *m_erklaerung);
    }
}

QWidget* ergoAufgabeKarte(const MitgliedAufgabe& aufgabe, std::function<void()> tippen, const QDateTime& jetzt)
{
    const AppLocalizations& t = AppLocalizations::get();
    const QString id = ergoTeilId(aufgabe);
    QList<QWidget*> elemente{new ErgoKartenKopf};
    if (aufgabe.ergo && aufgabe.ergo->fuerName)
        elemente << new ErgoFuerKindBand(*aufgabe.ergo->fuerName, true);
    if (const auto code = aufgabe.ergoFrage()) {
        auto* frage = aufgabenText(ergoKartenFrage(t, aufgabe.ergo.value_or(ErgoAnfrage()), *code), 16, QFont::Normal,
                                   &AufgabeFarben::text);
        frage->setObjectName(QStringLiteral("ergo-karte-frage-") + id);
        auto* knopf = new AufgabeKnopf(ergoKartenKnopf(t, *code), tippen);
        knopf->setObjectName(QStringLiteral("ergo-karte-start-") + id);
        elemente << frage << knopf;
    } else if (aufgabe.abgelehnt()) {
        elemente << new AufgabeLeise(t.ergoSelbst());
    } else {
        elemente << new ErgoStand(aufgabe, jetzt, 4);
    }
    auto* karte = new AufgabeKarte(elemente, tippen);
    karte->setObjectName(QStringLiteral("aufgabe-karte-") + id);
    return karte;
}

} // namespace norvana
