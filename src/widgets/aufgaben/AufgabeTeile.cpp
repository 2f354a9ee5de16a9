#include "widgets/aufgaben/AufgabeTeile.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

namespace norvana {

namespace {

// Room around a surface for its soft shadows (a widget cannot paint outside
// itself): as far as the widest ring reaches beyond the surface, each side.
QMargins schattenRand(const QList<AufgabeSchatten>& schatten)
{
    QMargins rand;
    for (const AufgabeSchatten& s : schatten) {
        const double weite = s.ausdehnung + s.unschaerfe / 2.0;
        auto seite = [](double w) { return std::max(0, int(std::ceil(w))); };
        rand.setLeft(std::max(rand.left(), seite(weite - s.versatz.x())));
        rand.setRight(std::max(rand.right(), seite(weite + s.versatz.x())));
        rand.setTop(std::max(rand.top(), seite(weite - s.versatz.y())));
        rand.setBottom(std::max(rand.bottom(), seite(weite + s.versatz.y())));
    }
    return rand;
}

QFont schriftFuer(double groesse, QFont::Weight gewicht, double zeichenabstand = 0)
{
    TextStil stil{groesse, gewicht};
    stil.zeichenabstand = zeichenabstand;
    return Typo::schrift(stil);
}

// A label whose colour is a role of the task colour set, kept across theme changes.
void textFaerben(QLabel* l, AufgabeTon farbe, double groesse, QFont::Weight gewicht, double zeichenabstand = 0,
                 double deckkraft = 1.0)
{
    auto anwenden = [l, farbe, groesse, gewicht, zeichenabstand, deckkraft] {
        l->setFont(schriftFuer(groesse, gewicht, zeichenabstand));
        QColor c = farbe.farbe(AufgabeFarben::von(l));
        c.setAlphaF(c.alphaF() * deckkraft);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        l->setPalette(p);
    };
    anwenden();
    QObject::connect(&Thema::instanz(), &Thema::geaendert, l, anwenden);
}

// Screen readers hear the title as a heading.
QAccessibleInterface* titelZugang(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("norvana::AufgabeTitel") && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Heading);
    return nullptr;
}

} // namespace

namespace intern {

void schattenMalen(QPainter& p, const QRectF& r, double radius, const QList<AufgabeSchatten>& schatten)
{
    // Rings of falling alpha stand in for a gaussian blur.
    p.setPen(Qt::NoPen);
    for (const AufgabeSchatten& s : schatten) {
        const int stufen = std::max(1, int(std::ceil(s.unschaerfe / 2)));
        for (int i = stufen; i >= 1; --i) {
            const double weite = s.ausdehnung + s.unschaerfe / 2.0 * i / stufen;
            QColor c = s.farbe;
            c.setAlphaF(s.farbe.alphaF() * 2.0 / stufen * (1.0 - double(i - 1) / stufen));
            p.setBrush(c);
            const QRectF ring = r.translated(s.versatz).adjusted(-weite, -weite, weite, weite);
            p.drawRoundedRect(ring, radius + weite, radius + weite);
        }
    }
}

} // namespace intern

AufgabeBlock::AufgabeBlock(QWidget* parent) : QWidget(parent)
{
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] {
        faerben();
        update();
    });
}

void AufgabeBlock::focusInEvent(QFocusEvent* e)
{
    m_tastaturFokus = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                      e->reason() == Qt::ShortcutFocusReason;
    QWidget::focusInEvent(e);
    update();
}

void AufgabeBlock::focusOutEvent(QFocusEvent* e)
{
    m_tastaturFokus = false;
    QWidget::focusOutEvent(e);
    update();
}

// ---- AufgabeFlaeche -------------------------------------------------------------

AufgabeFlaeche::AufgabeFlaeche(QWidget* inhalt, bool ausgewaehlt, std::function<void()> tippen,
                               AufgabeTon hintergrund, double radius, QWidget* parent)
    : AufgabeBlock(parent), m_inhalt(inhalt), m_ausgewaehlt(ausgewaehlt), m_tippen(std::move(tippen)),
      m_hintergrund(hintergrund), m_radius(radius)
{
    auto* l = new QVBoxLayout(this);
    l->setSpacing(0);
    if (m_inhalt)
        l->addWidget(m_inhalt);
    if (m_tippen) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        if (m_inhalt)
            m_inhalt->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_jetzt = m_ziel = this->hintergrund();
    randSetzen();
}

void AufgabeFlaeche::randSetzen()
{
    // Room for the shadows only where there are shadows.
    layout()->setContentsMargins(schattenRand(schatten()));
}

QColor AufgabeFlaeche::hintergrund() const
{
    const AufgabeFarben& f = farben();
    if (m_hintergrund.gesetzt())
        return m_hintergrund.farbe(f);
    return m_ausgewaehlt ? f.rosaFlaeche : f.karte;
}

QList<AufgabeSchatten> AufgabeFlaeche::schatten() const
{
    if (m_ausgewaehlt || m_hintergrund.gesetzt())
        return {};
    return farben().schatten;
}

void AufgabeFlaeche::setAusgewaehlt(bool ausgewaehlt)
{
    if (m_ausgewaehlt == ausgewaehlt)
        return;
    m_ausgewaehlt = ausgewaehlt;
    farbeNachfuehren(true);
}

void AufgabeFlaeche::setHintergrund(AufgabeTon hintergrund)
{
    m_hintergrund = hintergrund;
    farbeNachfuehren(true);
}

void AufgabeFlaeche::faerben()
{
    farbeNachfuehren(false);
}

void AufgabeFlaeche::farbeNachfuehren(bool animiert)
{
    randSetzen();
    const QColor ziel = hintergrund();
    if (ziel == m_ziel && !animiert) {
        m_jetzt = ziel;
        update();
        return;
    }
    const QColor von = m_jetzt;
    m_ziel = ziel;
    if (!animiert) {
        m_jetzt = ziel;
        update();
        return;
    }
    Animation::starten(this, 200, QEasingCurve::InOutQuad, [this, von, ziel](double t) {
        auto misch = [t](double a, double b) { return a + (b - a) * t; };
        m_jetzt = QColor::fromRgbF(float(misch(von.redF(), ziel.redF())), float(misch(von.greenF(), ziel.greenF())),
                                   float(misch(von.blueF(), ziel.blueF())),
                                   float(misch(von.alphaF(), ziel.alphaF())));
        update();
    });
}

void AufgabeFlaeche::resizeEvent(QResizeEvent* e)
{
    AufgabeBlock::resizeEvent(e);
    maskeSetzen();
}

void AufgabeFlaeche::maskeSetzen()
{
    // The content is clipped to the rounded corners.
    if (!m_inhalt)
        return;
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(m_inhalt->size())), m_radius, m_radius);
    m_inhalt->setMask(QRegion(pfad.toFillPolygon().toPolygon()));
}

void AufgabeFlaeche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).marginsRemoved(layout()->contentsMargins().toMarginsF());
    intern::schattenMalen(p, r, m_radius, schatten());
    QPainterPath form;
    form.addRoundedRect(r, m_radius, m_radius);
    p.fillPath(form, m_jetzt);
    if (m_welle >= 0) {
        p.setClipPath(form);
        QColor c = farben().rosa;
        c.setAlphaF(0.12f * float(1.0 - m_welle * 0.6));
        const double weit = std::hypot(r.width(), r.height()) * m_welle;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(m_wellenMitte, weit, weit);
    }
    if (fokusZeigen()) {
        p.setClipping(false);
        QPen stift(farben().rosa, 2);
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), m_radius, m_radius);
    }
}

void AufgabeFlaeche::mousePressEvent(QMouseEvent* e)
{
    if (!m_tippen || e->button() != Qt::LeftButton) {
        AufgabeBlock::mousePressEvent(e);
        return;
    }
    m_gedrueckt = true;
    m_wellenMitte = e->position();
    Animation::starten(
        this, 300, QEasingCurve::OutCubic,
        [this](double t) {
            m_welle = t;
            update();
        },
        [this] {
            m_welle = -1;
            update();
        });
}

void AufgabeFlaeche::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_tippen || !m_gedrueckt) {
        AufgabeBlock::mouseReleaseEvent(e);
        return;
    }
    m_gedrueckt = false;
    if (rect().contains(e->position().toPoint())) {
        auto tippen = m_tippen; // the action may replace this surface
        tippen();
    }
}

void AufgabeFlaeche::keyPressEvent(QKeyEvent* e)
{
    if (m_tippen && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        auto tippen = m_tippen;
        tippen();
        return;
    }
    AufgabeBlock::keyPressEvent(e);
}

// ---- AufgabeKarte ---------------------------------------------------------------

namespace {

QWidget* stapel(const QList<QWidget*>& elemente)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(18, 18, 18, 18);
    l->setSpacing(14);
    for (QWidget* e : elemente)
        l->addWidget(e);
    return w;
}

} // namespace

AufgabeKarte::AufgabeKarte(const QList<QWidget*>& elemente, std::function<void()> tippen, QWidget* parent)
    : AufgabeFlaeche(stapel(elemente), false, std::move(tippen), {}, 24, parent)
{
    // A screen reader names the card as it reads: its first two texts (title, week or state).
    QStringList name;
    for (const QLabel* text : findChildren<QLabel*>())
        if (!text->text().isEmpty() && text->textFormat() != Qt::RichText && name.size() < 2)
            name << text->text();
    setAccessibleName(name.join(QStringLiteral(", ")));
}

// ---- texts ----------------------------------------------------------------------

AufgabeTitel::AufgabeTitel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(titelZugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    setObjectName(QStringLiteral("aufgabe-titel"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAccessibleName(text);
    textFaerben(this, &AufgabeFarben::text, 27, QFont::Bold, -0.3);
}

AufgabeLeise::AufgabeLeise(const QString& text, bool zentriert, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(zentriert ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeading | Qt::AlignTop);
    textFaerben(this, &AufgabeFarben::textLeise, 14, QFont::Normal);
}

// ---- symbols --------------------------------------------------------------------

AufgabeSymbol::AufgabeSymbol(const QString& icon, AufgabeTon farbe, AufgabeTon hintergrund, double groesse,
                             QWidget* parent)
    : AufgabeBlock(parent), m_icon(icon), m_farbe(farbe), m_hintergrund(hintergrund), m_groesse(groesse),
      m_iconGroesse(groesse * 0.52)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AufgabeSymbol::sizeHint() const
{
    const int s = int(std::ceil(m_groesse));
    return {s, s};
}

void AufgabeSymbol::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kreis(0, 0, m_groesse, m_groesse);
    p.setPen(Qt::NoPen);
    p.setBrush(hintergrund());
    p.drawEllipse(kreis);
    QRectF feld(0, 0, m_iconGroesse, m_iconGroesse);
    feld.moveCenter(kreis.center());
    MaterialIcons::malen(p, feld, m_icon, iconFarbe(), layoutDirection());
}

AufgabeAbzeichen::AufgabeAbzeichen(const QString& icon, AufgabeTon farbe, AufgabeTon hintergrund, QWidget* parent)
    : AufgabeSymbol(icon, farbe, hintergrund, 68, parent)
{
    m_iconGroesse = 34;
}

AufgabeZeile::AufgabeZeile(const QString& icon, QWidget* inhalt, AufgabeTon iconFarbe, AufgabeTon iconHintergrund,
                           QWidget* parent)
    : AufgabeBlock(parent), m_symbol(new AufgabeSymbol(icon, iconFarbe, iconHintergrund, 38, this)), m_inhalt(inhalt)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    l->addWidget(m_symbol, 0, Qt::AlignVCenter);
    if (m_inhalt)
        l->addWidget(m_inhalt, 1, Qt::AlignVCenter);
    faerben();
}

void AufgabeZeile::faerben()
{
    // The default text style of the content; its own styles stay.
    if (!m_inhalt)
        return;
    QPalette p = m_inhalt->palette();
    p.setColor(QPalette::WindowText, farben().text);
    p.setColor(QPalette::Text, farben().text);
    m_inhalt->setPalette(p);
    m_inhalt->setFont(schriftFuer(16, QFont::Normal));
}

// ---- pill -----------------------------------------------------------------------

AufgabePille::AufgabePille(const QString& text, AufgabeTon hintergrund, AufgabeTon textFarbe, QWidget* parent)
    : AufgabeBlock(parent), m_text(text), m_hintergrund(hintergrund), m_textFarbe(textFarbe)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QFont AufgabePille::schrift() const
{
    return schriftFuer(13, QFont::DemiBold);
}

QSize AufgabePille::sizeHint() const
{
    const QFontMetrics fm(schrift());
    return {fm.horizontalAdvance(m_text) + 22, fm.height() + 10};
}

void AufgabePille::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(m_hintergrund.farbe(farben()));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(schrift());
    p.setPen(m_textFarbe.farbe(farben()));
    p.drawText(r.adjusted(11, 5, -11, -5), Qt::AlignCenter, m_text);
}

// ---- bands ----------------------------------------------------------------------

namespace intern {

Band::Band(QColor AufgabeFarben::*hintergrund, QColor AufgabeFarben::*vordergrund, const QString& icon,
           QWidget* inhalt, QWidget* parent)
    : AufgabeBlock(parent), m_hintergrund(hintergrund), m_vordergrund(vordergrund), m_icon(icon), m_inhalt(inhalt),
      m_symbol(new AufgabeSymbol(icon, vordergrund, QColor(Qt::transparent), 22, this))
{
    // The icon fills its box here, not 0.52 of a circle.
    m_symbol->setIconGroesse(22);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(12);
    l->addWidget(m_symbol, 0, Qt::AlignTop);
    if (m_inhalt)
        l->addWidget(m_inhalt, 1, Qt::AlignTop);
    faerben();
}

void Band::faerben()
{
    if (!m_inhalt)
        return;
    QPalette p = m_inhalt->palette();
    p.setColor(QPalette::WindowText, vordergrund());
    p.setColor(QPalette::Text, vordergrund());
    m_inhalt->setPalette(p);
    m_inhalt->setFont(schriftFuer(15, QFont::DemiBold));
}

void Band::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(hintergrund());
    p.drawRoundedRect(QRectF(rect()), 20, 20);
}

} // namespace intern

AufgabeOkBand::AufgabeOkBand(const QString& text, QWidget* parent)
    : Band(&AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen, QStringLiteral("check_circle"),
           Typo::festeZeile(nullptr, {}, {.text = text, .durchlassen = false}), parent)
{
}

AufgabeWarnBand::AufgabeWarnBand(QWidget* inhalt, QWidget* parent)
    : Band(&AufgabeFarben::orangeFlaeche, &AufgabeFarben::orange, QStringLiteral("schedule"), inhalt, parent)
{
}

AufgabeVerbotBand::AufgabeVerbotBand(const QString& text, QWidget* parent)
    : Band(&AufgabeFarben::rotFlaeche, &AufgabeFarben::rot, QStringLiteral("edit_off"),
           Typo::festeZeile(nullptr, {}, {.text = text, .durchlassen = false}), parent)
{
}

// ---- German sentences -----------------------------------------------------------

AufgabeDeutscherSatz::AufgabeDeutscherSatz(const QString& satz, const std::optional<QString>& uebersetzung,
                                           double groesse, QWidget* parent)
    : AufgabeBlock(parent), m_groesse(groesse)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    m_satz = Typo::festeZeile(
        this, {}, {.text = QStringLiteral("\u201E") + satz + QStringLiteral("\u201C"), .durchlassen = false});
    m_satz->setAlignment(Qt::AlignCenter);
    // Screen readers read it with a German voice.
    m_satz->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_satz->setProperty("sprache", QStringLiteral("de"));
    l->addWidget(m_satz);
    textFaerben(m_satz, &AufgabeFarben::rosaText, groesse, QFont::Bold);
    if (uebersetzung) {
        m_uebersetzung = Typo::festeZeile(this, {}, {.text = *uebersetzung, .durchlassen = false});
        m_uebersetzung->setAlignment(Qt::AlignCenter);
        l->addWidget(m_uebersetzung);
        textFaerben(m_uebersetzung, &AufgabeFarben::rosaText, 14.5, QFont::Normal, 0, 0.75);
    }
}

void AufgabeDeutscherSatz::faerben() {}

AufgabeSchalterSatz::AufgabeSchalterSatz(const QList<std::pair<QString, std::optional<QString>>>& saetze,
                                         double groesse, QWidget* parent)
    : AufgabeBlock(parent)
{
    setObjectName(QStringLiteral("aufgabe-schalter-satz"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(22, 22, 22, 22);
    l->setSpacing(18);
    for (const auto& [satz, uebersetzung] : saetze)
        l->addWidget(new AufgabeDeutscherSatz(satz, uebersetzung, groesse, this));
}

void AufgabeSchalterSatz::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(farben().rosaFlaeche);
    p.drawRoundedRect(QRectF(rect()), 28, 28);
}

// ---- progress -------------------------------------------------------------------

AufgabeFortschritt::AufgabeFortschritt(int schritt, int gesamt, const QString& label, QWidget* parent)
    : AufgabeBlock(parent), m_schritt(schritt), m_gesamt(std::max(0, gesamt)),
      m_label(Typo::festeZeile(this, {}, {.text = label, .durchlassen = false}))
{
    setObjectName(QStringLiteral("aufgabe-fortschritt"));
    setAccessibleName(label);
    m_label->setAccessibleName(label);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(m_label);
    l->addSpacing(6); // the bar is painted here
    faerben();
}

void AufgabeFortschritt::faerben()
{
    m_label->setFont(schriftFuer(14, QFont::DemiBold, 0.2));
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, farben().textLeise);
    m_label->setPalette(p);
    // At most two lines, cut with an ellipsis.
    const QFontMetrics fm(m_label->font());
    m_label->setMaximumHeight(fm.lineSpacing() * 2);
}

void AufgabeFortschritt::resizeEvent(QResizeEvent* e)
{
    AufgabeBlock::resizeEvent(e);
    // At most two lines: the second is cut with an ellipsis.
    const QString ganz = m_label->accessibleName();
    const double breite = std::max(1, width());
    QTextLayout layout(ganz, m_label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> zeilen;
    for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
        z.setLineWidth(breite);
        zeilen.append(z);
    }
    layout.endLayout();
    if (zeilen.size() <= 2) {
        m_label->setText(ganz);
        return;
    }
    const QString rest = ganz.mid(zeilen[1].textStart());
    m_label->setText(ganz.left(zeilen[0].textLength()).trimmed() + QLatin1Char('\n') +
                     QFontMetricsF(m_label->font()).elidedText(rest, Qt::ElideRight, breite));
}

QString AufgabeFortschritt::label() const
{
    return m_label->accessibleName();
}

int AufgabeFortschritt::rosaSegmente() const
{
    return std::clamp(m_schritt, 0, m_gesamt);
}

QRectF AufgabeFortschritt::balken() const
{
    return QRectF(0, height() - 6, width(), 6);
}

QList<QRectF> AufgabeFortschritt::segmente() const
{
    QList<QRectF> out;
    if (m_gesamt <= 0)
        return out;
    const QRectF b = balken();
    const double breite = (b.width() - 4.0 * (m_gesamt - 1)) / m_gesamt;
    // In step order: right to left the first step stands on the right.
    const bool gespiegelt = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_gesamt; ++i) {
        const int stelle = gespiegelt ? m_gesamt - 1 - i : i;
        out.append(QRectF(b.left() + stelle * (breite + 4), b.top(), breite, b.height()));
    }
    return out;
}

void AufgabeFortschritt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QList<QRectF> teile = segmente();
    const int rosa = rosaSegmente();
    for (int i = 0; i < teile.size(); ++i) {
        p.setBrush(i < rosa ? farben().rosa : farben().linie);
        p.drawRoundedRect(teile[i], 3, 3);
    }
}

namespace {

QString standText(const MitgliedAufgabe& a)
{
    const AppLocalizations& l10n = AppLocalizations::get();
    return l10n.aufgSchrittVon(QString::number(a.schrittZahl()), QString::number(a.schritteGesamt())) +
           QStringLiteral(" · ") + aufgabeSchrittWort(l10n, a.schritt);
}

} // namespace

AufgabeStand::AufgabeStand(const MitgliedAufgabe& aufgabe, QWidget* parent)
    : AufgabeFortschritt(aufgabe.schrittZahl(), aufgabe.schritteGesamt(), standText(aufgabe), parent)
{
}

// ---- photo field ----------------------------------------------------------------

AufgabeFotoFeld::AufgabeFotoFeld(const QString& titel, const QString& hinweis, std::function<void()> tippen,
                                 const std::optional<QString>& fertigText, bool beschaeftigt, QWidget* parent)
    : AufgabeFlaeche(new QWidget, false, beschaeftigt ? std::function<void()>{} : std::move(tippen),
                     fertigText ? AufgabeTon(&AufgabeFarben::gruenFlaeche) : AufgabeTon(&AufgabeFarben::grauFlaeche),
                     20, parent),
      m_fertig(fertigText.has_value()), m_beschaeftigt(beschaeftigt), m_titel(titel), m_hinweis(hinweis),
      m_fertigText(fertigText.value_or(QString()))
{
    auto* l = new QHBoxLayout(inhalt());
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(14);
    if (m_beschaeftigt) {
        // 38 square with an inner margin of 8 around the turning circle.
        auto* kasten = new QWidget(inhalt());
        kasten->setFixedSize(38, 38);
        auto* kl = new QVBoxLayout(kasten);
        kl->setContentsMargins(8, 8, 8, 8);
        m_ring = new Fortschrittsring(22, kasten);
        m_ring->setStrich(2.5);
        kl->addWidget(m_ring);
        l->addWidget(kasten, 0, Qt::AlignVCenter);
    } else {
        m_symbol = m_fertig ? new AufgabeSymbol(QStringLiteral("check"), &AufgabeFarben::gruen,
                                                &AufgabeFarben::karte, 38, inhalt())
                            : new AufgabeSymbol(QStringLiteral("photo_camera"), &AufgabeFarben::textLeise,
                                                &AufgabeFarben::karte, 38, inhalt());
        l->addWidget(m_symbol, 0, Qt::AlignVCenter);
    }
    m_text = new QLabel(inhalt());
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    l->addWidget(m_text, 1, Qt::AlignVCenter);
    faerben();
}

void AufgabeFotoFeld::faerben()
{
    AufgabeFlaeche::faerben();
    const AufgabeFarben& f = farben();
    m_text->setFont(schriftFuer(15.5, QFont::Medium));
    if (m_ring)
        m_ring->setFarbe(f.rosa);
    // Texts are escaped: rich text only for the two styles in one label.
    if (m_fertig) {
        m_text->setText(QStringLiteral("<span style=\"color:%1\">%2</span>")
                            .arg(f.gruen.name(), m_fertigText.toHtmlEscaped()));
        return;
    }
    const double hinweisPx = 13.5 * Thema::instanz().textFaktor();
    m_text->setText(QStringLiteral("<span style=\"color:%1\">%2</span> "
                                   "<span style=\"color:%3; font-size:%4px; font-weight:400\">%5</span>")
                        .arg(f.text.name(), m_titel.toHtmlEscaped(), f.textLeise.name())
                        .arg(hinweisPx, 0, 'f', 1)
                        .arg(m_hinweis.toHtmlEscaped()));
}

// ---- buttons --------------------------------------------------------------------

AufgabeKnopf::AufgabeKnopf(const QString& label, std::function<void()> aktion, bool rosa, bool beschaeftigt,
                           QWidget* parent)
    : AufgabeBlock(parent), m_label(label), m_aktion(std::move(aktion)), m_rosa(rosa), m_beschaeftigt(beschaeftigt)
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setEnabled(m_aktion && !m_beschaeftigt);
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    if (m_beschaeftigt) {
        m_ring = new Fortschrittsring(22, this);
        m_ring->setStrich(2.5);
        m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    faerben();
}

QFont AufgabeKnopf::schrift() const
{
    return m_link ? schriftFuer(16, QFont::DemiBold) : schriftFuer(17, QFont::Bold, 0.1);
}

QSize AufgabeKnopf::sizeHint() const
{
    const QFontMetrics fm(schrift());
    const int mindest = m_link ? 48 : 60;
    // The painted line is laid out in fractions of a pixel (and with the
    // button's letter spacing): the whole-pixel advance can fall short of it
    // and wrap the label's last word out of sight.
    const QSizeF zeile = QFontMetricsF(schrift()).size(Qt::TextSingleLine, m_label);
    return {int(std::ceil(zeile.width())) + 1 + 40, std::max(mindest, fm.height() + 32)};
}

QSize AufgabeKnopf::minimumSizeHint() const
{
    return {60, sizeHint().height()};
}

QColor AufgabeKnopf::hintergrund() const
{
    if (m_link)
        return Qt::transparent;
    if (m_rosa) {
        QColor c = QColor::fromRgba(0xFFC2185B);
        if (!isEnabled() && !m_beschaeftigt)
            c.setAlphaF(0.4f);
        return c;
    }
    return farben().grauFlaeche;
}

QColor AufgabeKnopf::textFarbe() const
{
    if (m_link)
        return farben().rosa;
    if (m_rosa)
        return Qt::white;
    return isEnabled() || m_beschaeftigt ? farben().text : farben().textLeise;
}

void AufgabeKnopf::faerben()
{
    if (m_ring)
        m_ring->setFarbe(m_rosa && !m_link ? QColor(Qt::white) : farben().rosa);
    updateGeometry();
}

void AufgabeKnopf::resizeEvent(QResizeEvent* e)
{
    AufgabeBlock::resizeEvent(e);
    if (m_ring)
        m_ring->move((width() - 22) / 2, (height() - 22) / 2);
}

void AufgabeKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double rund = r.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(hintergrund());
    p.drawRoundedRect(r, rund, rund);
    if (m_gedrueckt) {
        QColor schleier = m_rosa && !m_link ? QColor(255, 255, 255) : farben().rosa;
        schleier.setAlphaF(0.16f);
        p.setBrush(schleier);
        p.drawRoundedRect(r, rund, rund);
    }
    // The keyboard focus: the shared ring, standing out from the pink fill as from the page.
    Fokusring::malenWennSichtbar(p, r, rund, this, {}, hintergrund());
    if (m_beschaeftigt)
        return;
    p.setFont(schrift());
    p.setPen(textFarbe());
    p.drawText(r.adjusted(20, 0, -20, 0), Qt::AlignCenter | Qt::TextWordWrap, m_label);
}

void AufgabeKnopf::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_gedrueckt = true;
        update();
    }
}

void AufgabeKnopf::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_gedrueckt)
        return;
    m_gedrueckt = false;
    update();
    if (isEnabled() && rect().contains(e->position().toPoint())) {
        auto aktion = m_aktion; // the action may replace this button
        aktion();
    }
}

void AufgabeKnopf::keyPressEvent(QKeyEvent* e)
{
    if (isEnabled() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        auto aktion = m_aktion;
        aktion();
        return;
    }
    AufgabeBlock::keyPressEvent(e);
}

AufgabeLink::AufgabeLink(const QString& label, std::function<void()> aktion, QWidget* parent)
    : AufgabeKnopf(label, std::move(aktion), false, false, parent)
{
    m_link = true;
    faerben();
}

// ---- distance -------------------------------------------------------------------

void aufgabeFeld(QWidget* eingabe, bool linieUnten)
{
    eingabe->setProperty("feld", linieUnten ? QStringLiteral("flaecheLinie") : QStringLiteral("flaeche"));
    auto faerben = [eingabe] {
        const AufgabeFarben& f = AufgabeFarben::von(eingabe);
        QPalette p = eingabe->palette();
        p.setColor(QPalette::Base, f.grauFlaeche);
        p.setColor(QPalette::Text, f.text);
        eingabe->setPalette(p);
        eingabe->setProperty("fokusFarbe", f.rosa);
        eingabe->update();
    };
    faerben();
    QObject::connect(&Thema::instanz(), &Thema::geaendert, eingabe, faerben);
}

QString aufgabeEntfernung(int meter, const QString& sprache)
{
    if (meter < 1000)
        return QString::number(meter) + QStringLiteral(" m");
    // std::round rounds halves away from zero.
    const double km = std::round(meter / 100.0) / 10.0;
    QString text = km == std::floor(km) ? QString::number(qint64(km)) : QString::number(km, 'f', 1);
    if (!sprache.startsWith(QLatin1String("en")))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" km");
}

} // namespace norvana
