#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include "toolkit/MaterialIcons.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace norvana {

namespace {

using namespace zeichnungFarben;

QColor farbe(QRgb wert)
{
    return QColor::fromRgba(wert);
}

// Drawings are illustrations: their sizes do not follow the app's text scale.
QFont schrift(double groesse, QFont::Weight gewicht = QFont::Normal)
{
    QFont f;
    f.setPixelSize(std::max(1, int(std::lround(groesse))));
    f.setWeight(gewicht);
    return f;
}

// Room for the paper's soft shadows.
constexpr QMarginsF kRand(10, 4, 10, 16);

const QList<AufgabeSchatten>& papierSchatten()
{
    static const QList<AufgabeSchatten> s{{farbe(0x1A3A2A00), {0, 10}, 22, 0}, {farbe(0x0F3A2A00), {0, 1}, 3, 0}};
    return s;
}

// Lays out a paragraph (soft hyphens break with a hyphen) at a fixed line
// height; paints it when a painter is given. Gives the height used.
double absatz(QPainter* p, const QString& text, const QFont& f, const QRectF& feld, double zeilenFaktor,
              const QColor& farbe, Qt::Alignment ausrichtung = Qt::AlignLeft,
              const QList<QTextLayout::FormatRange>& formate = {})
{
    QTextLayout layout(text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A paragraph in a right-to-left script (a translation beside German) runs right to left
    // and starts on the right; the lines are placed below, so the layout itself aligns nothing.
    const bool rechtsNachLinks = text.isRightToLeft();
    option.setTextDirection(rechtsNachLinks ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setFormats(formate);
    const double zeilenHoehe = f.pixelSize() * zeilenFaktor;
    double y = 0;
    layout.beginLayout();
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
        zeile.setLineWidth(feld.width());
        double x = 0;
        if (ausrichtung & Qt::AlignHCenter)
            x = (feld.width() - zeile.naturalTextWidth()) / 2;
        else if ((ausrichtung & Qt::AlignRight) || rechtsNachLinks)
            x = feld.width() - zeile.naturalTextWidth();
        zeile.setPosition(QPointF(x, y + (zeilenHoehe - zeile.height()) / 2));
        y += zeilenHoehe;
    }
    layout.endLayout();
    if (p) {
        p->save();
        p->setPen(farbe);
        layout.draw(p, feld.topLeft());
        p->restore();
    }
    return y;
}

void papierMalen(QPainter& p, const QRectF& r, double radius, const QColor& fuellung)
{
    intern::schattenMalen(p, r, radius, papierSchatten());
    p.setPen(Qt::NoPen);
    p.setBrush(fuellung);
    p.drawRoundedRect(r, radius, radius);
}

} // namespace

// ---- Feld -----------------------------------------------------------------------

namespace intern {

namespace {
constexpr double kFeldWaagrecht = 10;
constexpr double kFeldSenkrecht = 8;
} // namespace

Feld::Feld(const QStringList& zeilen, double groesse, bool absender, bool einzeilig, QWidget* parent)
    : QWidget(parent), m_zeilen(zeilen), m_groesse(groesse), m_absender(absender), m_einzeilig(einzeilig)
{
    setObjectName(QStringLiteral("umschlag-feld"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(zeilen.join(QLatin1Char('\n')));
}

QFont Feld::schrift(int zeile, double groesse) const
{
    const bool label = m_absender && zeile == 0;
    return norvana::schrift(groesse, label ? QFont::Normal : QFont::DemiBold);
}

QList<Feld::Gesetzt> Feld::setzen(int breite) const
{
    const double platz = std::max(1.0, breite - 2 * kFeldWaagrecht);
    QList<Gesetzt> out;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const QString& text = m_zeilen[i];
        const double groesse = (m_absender && i == 0) ? m_groesse - 2 : m_groesse;
        if (m_einzeilig) {
            // Shrink to fit, never enlarge; whole pixels, so re-check after rounding.
            double g = groesse;
            while (g > 4 && QFontMetricsF(schrift(i, g)).horizontalAdvance(text) > platz)
                g -= 0.5;
            out.append({text, g, 1, false});
            continue;
        }
        const QFont f = schrift(i, groesse);
        QTextLayout layout(text, f);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QTextLine> zeilen;
        for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
            z.setLineWidth(platz);
            zeilen.append(z);
        }
        layout.endLayout();
        if (zeilen.size() <= 2) {
            out.append({text, groesse, int(std::max<qsizetype>(1, zeilen.size())), false});
            continue;
        }
        // Two lines at most: the second is cut with an ellipsis.
        const QString erste = text.left(zeilen[0].textLength());
        const QString rest = text.mid(zeilen[1].textStart());
        const QString zweite = QFontMetricsF(f).elidedText(rest, Qt::ElideRight, platz);
        out.append({erste + QLatin1Char('\n') + zweite, groesse, 2, true});
    }
    return out;
}

int Feld::heightForWidth(int w) const
{
    double h = 2 * kFeldSenkrecht;
    for (const Gesetzt& g : setzen(w))
        h += g.groesse * 1.3 * g.zeilen;
    return int(std::ceil(h));
}

void Feld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.25, 1.25, -1.25, -1.25);
    p.setPen(QPen(farbe(rosa), 2.5));
    p.setBrush(farbe(feld));
    p.drawRoundedRect(r, 10, 10);
    p.setClipRect(r.adjusted(2, 2, -2, -2));
    const QList<Gesetzt> gesetzt = setzen(width());
    double y = kFeldSenkrecht;
    for (int i = 0; i < gesetzt.size(); ++i) {
        const Gesetzt& g = gesetzt[i];
        const bool label = m_absender && i == 0;
        p.setFont(schrift(i, g.groesse));
        p.setPen(farbe(label ? zeichnungFarben::label : zeile));
        const QStringList teile = g.text.split(QLatin1Char('\n'));
        for (const QString& teil : teile) {
            if (g.zeilen == 2 && !g.gekuerzt && teile.size() == 1) {
                // A line that wraps on its own.
                absatz(&p, teil, p.font(), QRectF(kFeldWaagrecht, y, width() - 2 * kFeldWaagrecht, 0), 1.3,
                       p.pen().color());
                y += g.groesse * 1.3 * 2;
                break;
            }
            p.drawText(QRectF(kFeldWaagrecht, y, width() - 2 * kFeldWaagrecht, g.groesse * 1.3),
                       Qt::AlignLeft | Qt::AlignVCenter, teil);
            y += g.groesse * 1.3;
        }
    }
}

// ---- Gestrichelt, Klappe --------------------------------------------------------

Gestrichelt::Gestrichelt(const QColor& farbe, QWidget* parent) : QWidget(parent), m_farbe(farbe)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Gestrichelt::setFarbe(const QColor& farbe)
{
    if (farbe == m_farbe)
        return;
    m_farbe = farbe;
    update();
}

QList<QLineF> Gestrichelt::striche(const QSizeF& groesse)
{
    const double w = groesse.width();
    const double h = groesse.height();
    const QList<QLineF> kanten{QLineF(0, 0, w, 0), QLineF(w, 0, w, h), QLineF(w, h, 0, h), QLineF(0, h, 0, 0)};
    QList<QLineF> out;
    for (const QLineF& kante : kanten) {
        const double laenge = kante.length();
        for (double s = 0; s < laenge; s += 7) {
            const double e = std::min(s + 4, laenge);
            out.append(QLineF(kante.pointAt(s / laenge), kante.pointAt(e / laenge)));
        }
    }
    return out;
}

void Gestrichelt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_farbe, 1.5, Qt::SolidLine, Qt::FlatCap));
    // Inset by half the stroke, so the outer dashes are not cut away.
    const QSizeF innen(std::max(0.0, width() - 1.5), std::max(0.0, height() - 1.5));
    p.translate(0.75, 0.75);
    p.drawLines(striche(innen));
}

Klappe::Klappe(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Klappe::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const QPolygonF dreieck({QPointF(0, 0), QPointF(w, 0), QPointF(w / 2, h)});
    p.setPen(Qt::NoPen);
    p.setBrush(farbe(klappe));
    p.drawPolygon(dreieck);
    p.setPen(QPen(farbe(klappeRand), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(dreieck);
}

} // namespace intern

// ---- envelopes ------------------------------------------------------------------

Umschlag::Umschlag(double verhaeltnis, QWidget* parent) : QWidget(parent), m_verhaeltnis(verhaeltnis)
{
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int Umschlag::heightForWidth(int w) const
{
    const double innen = w - kRand.left() - kRand.right();
    return int(std::ceil(innen / m_verhaeltnis + kRand.top() + kRand.bottom()));
}

QRectF Umschlag::umschlag() const
{
    const QRectF platz = QRectF(rect()).marginsRemoved(kRand);
    double w = platz.width();
    double h = w / m_verhaeltnis;
    if (h > platz.height()) {
        h = platz.height();
        w = h * m_verhaeltnis;
    }
    return QRectF(platz.left() + (platz.width() - w) / 2, platz.top(), w, h);
}

void Umschlag::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    anordnen();
}

void Umschlag::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    papierMalen(p, umschlag(), 14, farbe(papier));
}

namespace {

QRect ganz(const QRectF& r)
{
    return QRect(QPoint(int(std::lround(r.left())), int(std::lround(r.top()))),
                 QPoint(int(std::lround(r.right())) - 1, int(std::lround(r.bottom())) - 1));
}

} // namespace

UmschlagVorne::UmschlagVorne(const QStringList& zeilen, const QString& marke, QWidget* parent)
    : Umschlag(162.0 / 114.0, parent), m_feld(new intern::Feld(zeilen, 15, false, false, this)),
      m_marke(new intern::Gestrichelt(farbe(rosa), this)), m_markeText(marke)
{
    setObjectName(QStringLiteral("umschlag-vorne"));
    anordnen();
}

QRectF UmschlagVorne::markeFeld() const
{
    const QRectF u = umschlag();
    const double w = u.width();
    return QRectF(u.right() - 12 - 0.17 * w, u.top() + 12, 0.17 * w, 0.2 * w);
}

QStringList UmschlagVorne::markeZeilen() const
{
    const qsizetype blank = m_markeText.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {m_markeText};
    return {m_markeText.left(blank), m_markeText.mid(blank + 1)};
}

void UmschlagVorne::anordnen()
{
    const QRectF u = umschlag();
    m_marke->setGeometry(ganz(markeFeld()));
    const double links = u.left() + 0.34 * u.width();
    const double oben = u.top() + 0.42 * u.height();
    const double breite = u.right() - 10 - links;
    const double hoehe = std::min<double>(m_feld->heightForWidth(int(breite)), u.bottom() - 10 - oben);
    m_feld->setGeometry(ganz(QRectF(links, oben, breite, std::max(0.0, hoehe))));
}

void UmschlagVorne::paintEvent(QPaintEvent* e)
{
    Umschlag::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = markeFeld();
    const QStringList zeilen = markeZeilen();
    const QFont f = schrift(10);
    const QFontMetricsF fm(f);
    double bw = 1;
    for (const QString& z : zeilen)
        bw = std::max(bw, fm.horizontalAdvance(z));
    const double bh = fm.height() * zeilen.size();
    // Scaled up or down to fit the box with 2 to spare on each side.
    const double skala = std::min((box.width() - 4) / bw, (box.height() - 4) / bh);
    if (skala <= 0)
        return;
    p.translate(box.center());
    p.scale(skala, skala);
    p.setFont(f);
    p.setPen(farbe(rosa));
    p.drawText(QRectF(-bw / 2, -bh / 2, bw, bh), Qt::AlignCenter, zeilen.join(QLatin1Char('\n')));
}

UmschlagHinten::UmschlagHinten(const QStringList& zeilen, QWidget* parent)
    : Umschlag(162.0 / 114.0, parent), m_klappe(new intern::Klappe(this)),
      m_feld(new intern::Feld(QStringList{QStringLiteral("Absender:")} + zeilen, 13.5, true, false, this))
{
    setObjectName(QStringLiteral("umschlag-hinten"));
    anordnen();
}

void UmschlagHinten::anordnen()
{
    const QRectF u = umschlag();
    const QRect klappe = ganz(QRectF(u.left(), u.top(), u.width(), 0.46 * u.height()));
    m_klappe->setGeometry(klappe);
    // The flap is clipped to the envelope's rounded corners.
    QPainterPath rund;
    rund.addRoundedRect(u.translated(-klappe.topLeft()), 14, 14);
    m_klappe->setMask(QRegion(rund.toFillPolygon().toPolygon()));
    const double breite = u.width() - 28;
    const double hoehe = std::min<double>(m_feld->heightForWidth(int(breite)), u.height() - 28);
    m_feld->setGeometry(ganz(QRectF(u.left() + 14, u.bottom() - 14 - hoehe, breite, hoehe)));
}

UmschlagAufschrift::UmschlagAufschrift(const QStringList& zeilen, const QString& titel, QWidget* parent)
    : Umschlag(2.0, parent), m_titel(titel)
{
    setObjectName(QStringLiteral("umschlag-aufschrift"));
    if (!zeilen.isEmpty())
        m_feld = new intern::Feld(zeilen, 16, false, true, this);
    anordnen();
}

QRectF UmschlagAufschrift::kopf() const
{
    const QRectF u = umschlag();
    return QRectF(u.left() + 16, u.top() + 14, u.width() - 32, 22);
}

void UmschlagAufschrift::anordnen()
{
    if (!m_feld)
        return;
    const QRectF u = umschlag();
    const QRectF k = kopf();
    const double breite = u.width() - 32;
    const double oben = k.bottom() + 8;
    const double platz = u.bottom() - 14 - oben;
    const double hoehe = std::min<double>(m_feld->heightForWidth(int(breite)), platz);
    m_feld->setGeometry(ganz(QRectF(u.left() + 16, oben + (platz - hoehe) / 2, breite, std::max(0.0, hoehe))));
}

void UmschlagAufschrift::paintEvent(QPaintEvent* e)
{
    Umschlag::paintEvent(e);
    if (!m_feld)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF k = kopf();
    MaterialIcons::malen(p, QRectF(k.left(), k.center().y() - 8.5, 17, 17), QStringLiteral("edit"), farbe(rosa),
                         layoutDirection());
    const QFont f = schrift(14, QFont::DemiBold);
    p.setFont(f);
    p.setPen(farbe(rosa));
    const QRectF textFeld = k.adjusted(23, 0, 0, 0);
    p.drawText(textFeld, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(f).elidedText(m_titel, Qt::ElideRight, textFeld.width()));
}

// ---- fold drawing ---------------------------------------------------------------

FaltZeichnung::FaltZeichnung(const QString& text, bool zweimal, bool ungefaltet, QWidget* parent)
    : AufgabeBlock(parent), m_text(text), m_zweimal(zweimal), m_ungefaltet(ungefaltet)
{
    setObjectName(QStringLiteral("falt-zeichnung"));
    setAccessibleName(text);
    if (!m_ungefaltet) {
        for (int i = 0; i < (m_zweimal ? 2 : 1); ++i)
            m_linien.append(new intern::Gestrichelt(farbe(rosa), this));
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(190);
}

int FaltZeichnung::faltLinien() const
{
    return int(m_linien.size());
}

std::optional<int> FaltZeichnung::gefaltetHoehe() const
{
    if (m_ungefaltet)
        return std::nullopt;
    return m_zweimal ? 30 : 44;
}

FaltZeichnung::Lage FaltZeichnung::lage() const
{
    Lage l;
    QList<double> breiten{62, 26};
    if (!m_ungefaltet)
        breiten << 62 << 26;
    breiten << 58;
    double summe = 0;
    for (double b : breiten)
        summe += b;
    // Evenly spaced: the same gap before, between and after.
    const double luecke = std::max(0.0, (width() - summe) / (breiten.size() + 1));
    const double mitte = 24 + 44;
    double x = luecke;
    auto naechstes = [&](double b, double h) {
        const QRectF r(x, mitte - h / 2, b, h);
        x += b + luecke;
        return r;
    };
    l.blatt = naechstes(62, 88);
    l.pfeil1 = naechstes(26, 26);
    if (!m_ungefaltet) {
        l.gefaltet = naechstes(62, *gefaltetHoehe());
        l.pfeil2 = naechstes(26, 26);
    }
    l.umschlag = naechstes(58, 58);
    l.text = QRectF(16, mitte + 44 + 18, width() - 32, 40);
    return l;
}

void FaltZeichnung::resizeEvent(QResizeEvent* e)
{
    AufgabeBlock::resizeEvent(e);
    const Lage l = lage();
    for (int i = 0; i < m_linien.size(); ++i) {
        const double y = m_zweimal ? l.blatt.top() + l.blatt.height() * (i + 1) / 3.0 : l.blatt.center().y();
        m_linien[i]->setGeometry(ganz(QRectF(l.blatt.left(), y - 1, 62, 2)));
    }
}

void FaltZeichnung::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AufgabeFarben& f = farben();
    p.setPen(Qt::NoPen);
    p.setBrush(f.grauFlaeche);
    p.drawRoundedRect(QRectF(rect()), 24, 24);
    const Lage l = lage();
    const QList<AufgabeSchatten> weich{{QColor(0, 0, 0, 24), {0, 2}, 6, 0}};
    auto karte = [&](const QRectF& r) {
        intern::schattenMalen(p, r, 6, weich);
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 6, 6);
    };
    karte(l.blatt);
    MaterialIcons::malen(p, l.pfeil1, QStringLiteral("arrow_forward"), f.textLeise, layoutDirection());
    if (!m_ungefaltet) {
        karte(l.gefaltet);
        MaterialIcons::malen(p, l.pfeil2, QStringLiteral("arrow_forward"), f.textLeise, layoutDirection());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(f.rosaFlaeche);
    p.drawEllipse(l.umschlag);
    QRectF mail(0, 0, 30, 30);
    mail.moveCenter(l.umschlag.center());
    MaterialIcons::malen(p, mail, QStringLiteral("mail"), f.rosa, layoutDirection());
    absatz(&p, m_text, schrift(14, QFont::DemiBold), l.text, 1.3, f.textLeise, Qt::AlignHCenter);
}

// ---- sick-note form sample -------------------------------------------------------

AuMuster::AuMuster(bool mitDiagnose, const QString& von, const QString& bis, const QString& festgestellt,
                   const QString& keineDiagnose, QWidget* parent)
    : QWidget(parent), m_mitDiagnose(mitDiagnose), m_von(von), m_bis(bis), m_festgestellt(festgestellt),
      m_keineDiagnose(keineDiagnose)
{
    setObjectName(mitDiagnose ? QStringLiteral("au-muster-mit") : QStringLiteral("au-muster-ohne"));
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int AuMuster::heightForWidth(int w) const
{
    return int(std::ceil(malen(nullptr, w)));
}

void AuMuster::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    malen(&p, width());
}

double AuMuster::malen(QPainter* p, double breite) const
{
    constexpr double innen = 14;
    const QRectF papierFeld(kRand.left(), kRand.top(), breite - kRand.left() - kRand.right(), 0);
    const double links = papierFeld.left() + innen;
    const double spalte = papierFeld.width() - 2 * innen;
    const QColor text = farbe(formularText);
    const QFont basis = schrift(9.5);
    QFont fett = basis;
    fett.setBold(true);
    // Measured first, then painted onto the paper of the measured height.
    auto schicht = [&](QPainter* maler) {
        double y = papierFeld.top() + innen;
        auto linie = [&](double hoehe) {
            if (maler) {
                maler->setPen(QPen(farbe(formularLinie), 1));
                maler->drawLine(QPointF(links, hoehe), QPointF(links + spalte, hoehe));
            }
        };
        // Header row.
        const QString muster = QStringLiteral("Muster 1");
        const double musterBreite = QFontMetricsF(basis).horizontalAdvance(muster) + 8;
        QFont kopf = schrift(10, QFont::Bold);
        const double hKopf = absatz(maler, QStringLiteral("Arbeitsunfähigkeits\u00ADbescheinigung"), kopf,
                                    QRectF(links, y, spalte - musterBreite, 0), 1.25, text);
        absatz(maler, muster, basis, QRectF(links + spalte - musterBreite, y, musterBreite, 0), 1.25, text,
               Qt::AlignRight);
        y += hKopf + 8;
        auto rahmen = [&](const QString& inhalt, const QColor& c, double strich, Qt::Alignment a) {
            const double h = absatz(nullptr, inhalt, fett, QRectF(links + 8, 0, spalte - 16, 0), 1.25, c, a);
            if (maler) {
                maler->setPen(QPen(c, strich));
                maler->setBrush(Qt::NoBrush);
                maler->drawRoundedRect(QRectF(links, y, spalte, h + 12), 4, 4);
            }
            absatz(maler, inhalt, fett, QRectF(links + 8, y + 6, spalte - 16, 0), 1.25, c, a);
            y += h + 12 + 8;
        };
        QString fuss;
        if (m_mitDiagnose) {
            y += absatz(maler,
                        QStringLiteral("… Folgebescheinigung · ") + m_von + QStringLiteral(" – ") + m_bis +
                            QStringLiteral(" …"),
                        basis, QRectF(links, y, spalte, 0), 1.25, text) +
                 8;
            rahmen(QStringLiteral("Diagnose (ICD-10): J06.9"), farbe(diagnose), 1.5, Qt::AlignLeft);
            fuss = QStringLiteral("Ausfertigung für Versicherte");
        } else {
            // Two tick boxes: first certificate empty, follow-up crossed.
            const QFontMetricsF fm(basis);
            const double zeile = 9.5 * 1.25;
            double x = links;
            auto kaestchen = [&](bool kreuz) {
                const QRectF k(x, y + (zeile - 9) / 2, 9, 9);
                if (maler) {
                    maler->setPen(QPen(text, 0.8));
                    maler->setBrush(Qt::NoBrush);
                    maler->drawRect(k);
                    if (kreuz) {
                        maler->drawLine(k.topLeft(), k.bottomRight());
                        maler->drawLine(k.topRight(), k.bottomLeft());
                    }
                }
                x += 9 + 4;
            };
            auto wort = [&](const QString& w) {
                if (maler) {
                    maler->setFont(basis);
                    maler->setPen(text);
                    maler->drawText(QRectF(x, y, fm.horizontalAdvance(w) + 1, zeile), Qt::AlignVCenter, w);
                }
                x += fm.horizontalAdvance(w);
            };
            kaestchen(false);
            wort(QStringLiteral("Erstbescheinigung  "));
            kaestchen(true);
            wort(QStringLiteral("Folgebescheinigung"));
            y += zeile + 4;
            linie(y);
            y += 6;
            y += absatz(maler, QStringLiteral("Krankenkasse · Name · Versicherten-Nr."), basis,
                        QRectF(links, y, spalte, 0), 1.25, text) +
                 8;
            const QFont klein = schrift(8);
            QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            fest.setPixelSize(10);
            fest.setBold(true);
            const QList<std::pair<QString, QString>> spalten{
                {QStringLiteral("arbeits\u00ADunfähig seit"), m_von},
                {QStringLiteral("voraus\u00ADsichtlich bis"), m_bis},
                {QStringLiteral("fest\u00ADgestellt am"), m_festgestellt}};
            const double sb = (spalte - 2 * 8) / 3;
            double hoechste = 0;
            for (int i = 0; i < spalten.size(); ++i) {
                const QRectF feld(links + i * (sb + 8), y, sb, 0);
                const double hl = absatz(maler, spalten[i].first, klein, feld, 1.25, text);
                const double hw = absatz(maler, spalten[i].second, fest, feld.translated(0, hl + 2), 1.25, text);
                hoechste = std::max(hoechste, hl + 2 + hw);
            }
            y += hoechste + 8;
            rahmen(m_keineDiagnose, farbe(ohneDiagnose), 1.5, Qt::AlignHCenter);
            fuss = QStringLiteral("Ausfertigung zur Vorlage beim Arbeitgeber");
        }
        linie(y);
        y += 6;
        y += absatz(maler, fuss, fett, QRectF(links, y, spalte, 0), 1.25, text);
        return y + innen;
    };
    const double unten = schicht(nullptr);
    if (p) {
        papierMalen(*p, QRectF(papierFeld.left(), papierFeld.top(), papierFeld.width(), unten - papierFeld.top()), 10,
                    farbe(formular));
        schicht(p);
    }
    return unten + kRand.bottom();
}

// ---- doctor sentence ------------------------------------------------------------

AufgabeArztSatz::AufgabeArztSatz(const QList<std::pair<QString, bool>>& teile,
                                 const std::optional<QString>& uebersetzung, QWidget* parent)
    : QWidget(parent), m_teile(teile), m_uebersetzung(uebersetzung)
{
    setObjectName(QStringLiteral("aufgabe-arzt-satz"));
    // The sentence is German whatever the app's language.
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setAccessibleName(satz());
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

QString AufgabeArztSatz::satz() const
{
    QString s;
    for (const auto& [text, betont] : m_teile)
        s += text;
    return s;
}

int AufgabeArztSatz::heightForWidth(int w) const
{
    return int(std::ceil(malen(nullptr, w)));
}

void AufgabeArztSatz::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(farbe(arztKarte));
    p.drawRoundedRect(QRectF(rect()), 28, 28);
    malen(&p, width());
}

double AufgabeArztSatz::malen(QPainter* p, double breite) const
{
    constexpr double innen = 22;
    const QRectF feld(innen, innen, breite - 2 * innen, 0);
    QList<QTextLayout::FormatRange> formate;
    int start = 0;
    for (const auto& [text, betont] : m_teile) {
        if (betont) {
            QTextCharFormat f;
            f.setFontUnderline(true);
            formate.append({start, int(text.size()), f});
        }
        start += int(text.size());
    }
    double y = innen + absatz(p, satz(), schrift(21, QFont::DemiBold), feld, 1.4, farbe(arztText), Qt::AlignLeft,
                              formate);
    if (m_uebersetzung) {
        y += 14;
        if (p) {
            p->setPen(Qt::NoPen);
            p->setBrush(farbe(arztTrenner));
            p->drawRect(QRectF(innen, y, feld.width(), 1));
        }
        y += 1 + 14;
        y += absatz(p, *m_uebersetzung, schrift(15), feld.translated(0, y - innen), 1.4, farbe(arztUebersetzung));
    }
    return y + innen;
}

} // namespace norvana
