#include "widgets/druckkarten/VisitenkarteVorschau.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "utils/druckkarten/KartenDruck.h"
#include "utils/druckkarten/NamensschildGrund.h"
#include "utils/Schatten.h"
#include "utils/druckkarten/VisitenkartePdf.h"
#include "utils/druckkarten/VisitenkarteSaison.h"
#include "utils/druckkarten/VisitenkarteSprachen.h"
#include "utils/Zahlcode.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>

namespace norvana {

namespace {

// The printed card's width in points: the front is drawn in points and scaled to the width.
constexpr double kKartePt = 240.9448818897638;
const QColor kVkDunkel(0x24, 0x3B, 0x53);
const QColor kVkLeise(0x4A, 0x55, 0x68);
const QList<Schatten> kVkSchatten{{QColor(0, 0, 0, 40), QPointF(0, 2), 6, 0}};
constexpr double kVkSchattenUnten = 8;

QString vkFamilie()
{
    static const QString f = [] {
        try {
            return kartenSchriftLaden().familie;
        } catch (...) {
            return QString();
        }
    }();
    return f;
}

// Sizes in logical pixels (or points of the unscaled front), fractions kept.
QFont vkSchrift(double px, bool fett, const QWidget* w, bool kursiv = false)
{
    QFont f = vkFamilie().isEmpty() ? w->font() : QFont(vkFamilie());
    f.setPointSizeF(px * 72.0 / std::max(1, w->logicalDpiY()));
    f.setWeight(fett ? QFont::Bold : QFont::Normal);
    f.setItalic(kursiv);
    return f;
}

const QByteArray& vkAsset(const QString& pfad)
{
    static QHash<QString, QByteArray> vorrat;
    auto it = vorrat.find(pfad);
    if (it == vorrat.end()) {
        QByteArray b;
        try {
            b = kartenAsset(pfad);
        } catch (...) {
        }
        it = vorrat.insert(pfad, b);
    }
    return *it;
}

void vkSvg(QPainter* p, const QByteArray& daten, const QRectF& ziel)
{
    if (!p || daten.isEmpty())
        return;
    QSvgRenderer r(daten);
    if (r.isValid())
        r.render(p, ziel);
}

QImage vkBild(const QString& name, const QColor* farbe = nullptr)
{
    QByteArray b = vkAsset(QStringLiteral("assets/ikonen/") + name);
    if (farbe)
        b = vkUmfaerben(b, *farbe);
    QImage i;
    i.loadFromData(b, "PNG");
    return i;
}

void vkEingepasst(QPainter* p, const QImage& i, const QRectF& box)
{
    if (!p || i.isNull())
        return;
    const double f = std::min(box.width() / i.width(), box.height() / i.height());
    const QSizeF g = QSizeF(i.size()) * f;
    p->drawImage(QRectF(box.center().x() - g.width() / 2, box.center().y() - g.height() / 2, g.width(), g.height()), i);
}

void vkText(QPainter* p, const TextLauf& l, QPointF oben)
{
    if (p && !l.text.isEmpty())
        laufZeichnen(*p, l, oben);
}

TextLauf vkLauf(const QString& t, QFont f, const QColor& farbe, double abstand = 0)
{
    if (abstand > 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, abstand);
    return TextLauf{t, f, farbe, false};
}

// Wrapped text; the height used.
double vkAbsatz(QPainter* p, QPaintDevice* geraet, const QString& t, const QFont& f, const QColor& farbe, QPointF oben,
                double breite, double zeilenAbstand = 0, const QList<QTextLayout::FormatRange>& formate = {})
{
    QTextLayout layout(t, f, geraet);
    QTextOption o;
    o.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(o);
    layout.setFormats(formate);
    layout.beginLayout();
    double h = 0;
    for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
        z.setLineWidth(std::max(1.0, breite));
        z.setPosition(QPointF(0, h));
        h += z.height() + zeilenAbstand;
    }
    layout.endLayout();
    if (p) {
        p->save();
        p->setPen(farbe);
        layout.draw(p, oben);
        p->restore();
    }
    return layout.lineCount() ? h - zeilenAbstand : 0;
}

QWidget* vkMarke(QWidget* eltern, const QString& name)
{
    auto* w = new QWidget(eltern);
    w->setAccessibleName(name);
    w->hide();
    return w;
}

} // namespace

VisitenkarteSeite::VisitenkarteSeite(bool rueckseite, QWidget* parent) : QWidget(parent), m_rueckseite(rueckseite)
{
    setObjectName(rueckseite ? QStringLiteral("vk-hinten") : QStringLiteral("vk-vorne"));
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setCursor(Qt::PointingHandCursor);
    m_zeichen = vkMarke(this, QStringLiteral("NORVANA e.V."));
    m_platte = vkMarke(this, QString());
    m_platte->setObjectName(QStringLiteral("vk-sprachplatte"));
    if (!rueckseite) {
        m_ring = new Fortschrittsring(32, this);
        m_ring->setObjectName(QStringLiteral("vk-laden"));
        m_ring->setUnbestimmt();
        m_code = vkMarke(this, QStringLiteral("••• •••"));
        m_code->setObjectName(QStringLiteral("vk-code"));
        m_rollstuhl = vkMarke(this, QString());
        m_gehoerlos = vkMarke(this, QString());
    }
}

void VisitenkarteSeite::setzen(const VisitenkarteDaten& daten, NsSaison saison, const QString& sprache, bool laden)
{
    m_daten = daten;
    m_saison = saison;
    m_sprache = sprache;
    m_laden = laden;
    if (m_ring)
        m_ring->setVisible(laden);
    qDeleteAll(m_flaggen);
    m_flaggen.clear();
    if (!m_rueckseite && !laden) {
        for (const QString& code : daten.sprachen) {
            QWidget* f = vkMarke(this, vkEigenname(code));
            f->setToolTip(vkEigenname(code));
            f->setObjectName(QStringLiteral("vk-flagge-") + code);
            m_flaggen << f;
        }
    }
    updateGeometry();
    markenSetzen();
    update();
}

QWidget* VisitenkarteSeite::sprachPlatte() const
{
    return m_platte->isVisibleTo(this) ? m_platte : nullptr;
}

int VisitenkarteSeite::heightForWidth(int breite) const
{
    return int(std::ceil(malen(nullptr, breite))) + int(kVkSchattenUnten);
}

QSize VisitenkarteSeite::sizeHint() const
{
    return {480, heightForWidth(480)};
}

void VisitenkarteSeite::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    malen(&p, width());
}

void VisitenkarteSeite::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit angetippt();
}

void VisitenkarteSeite::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    markenSetzen();
}

void VisitenkarteSeite::markenSetzen()
{
    // A measuring pass places the accessible marks over what is painted.
    malen(nullptr, width(), true);
    const AppLocalizations* l = AppLocalizations::of(this);
    m_platte->setAccessibleName(l ? l->visitenkarteKartensprache(visitenkarteTexte(m_sprache).sprachname) : QString());
    if (m_rollstuhl && l) {
        m_rollstuhl->setAccessibleName(l->namensschildRollstuhl());
        m_gehoerlos->setAccessibleName(l->namensschildGehoerlos());
    }
}

double VisitenkarteSeite::malen(QPainter* p, double breite, bool marken) const
{
    auto* self = const_cast<VisitenkarteSeite*>(this);
    QPaintDevice* g = self;
    const double x = std::max(1.0, breite);
    const double u = x / 85;
    const QColor farbe = nsSaisonFarbe(m_saison);
    const bool platte = m_sprache != QLatin1String("de") && !m_laden;
    const auto setze = [&](QWidget* w, const QRectF& r, bool sichtbar) {
        if (!w || !marken)
            return;
        w->setGeometry(r.toAlignedRect());
        w->setVisible(sichtbar);
    };

    // Height: the front keeps the card's shape; the back grows with its texts.
    double hoehe = x * 55 / 85;
    const VisitenkarteTexte texte = visitenkarteTexte(m_sprache);
    const double rand = std::max(16.0, 4.6 * u);
    const double innenB = x - 2 * rand;
    QString fuss;
    for (const QString& teil : {m_daten.web, m_daten.vereinsregister, texte.gemeinnuetzig})
        if (!teil.isEmpty())
            fuss += (fuss.isEmpty() ? QString() : QStringLiteral(" · ")) + teil;
    QString woerter;
    QList<QTextLayout::FormatRange> trenner;
    for (qsizetype i = 0; i < texte.leistungen.size(); ++i) {
        woerter += QString(texte.leistungen[i]).replace(QLatin1Char(' '), QChar(0x00A0));
        if (i + 1 < texte.leistungen.size()) {
            QTextLayout::FormatRange f;
            f.start = int(woerter.size());
            woerter += QStringLiteral("\u00A0\u00A0·  ");
            f.length = int(woerter.size()) - f.start;
            f.format.setForeground(farbe);
            trenner << f;
        }
    }
    if (m_rueckseite) {
        const double kopfH = std::max(QFontMetricsF(vkSchrift(15, true, this)).height(), 15.0);
        double h = rand + kopfH + 6 + 3 + 10;
        h += vkAbsatz(nullptr, g, woerter, vkSchrift(texte.schriftgroesse * 11.5 / 7, false, this), kVkDunkel, {},
                      innenB, 3);
        h += 10 + 16
             + std::max(18.0, vkAbsatz(nullptr, g, texte.vorstand, vkSchrift(11, false, this), kVkDunkel, {},
                                       innenB - 3 - 16 - 18 - 8));
        h += 8 + vkAbsatz(nullptr, g, texte.keineBeratung, vkSchrift(10, false, this, true), kVkLeise, {}, innenB);
        h += 8 + 1 + 8 + vkAbsatz(nullptr, g, m_daten.anschrift, vkSchrift(10, false, this), kVkLeise, {}, innenB);
        h += 2 + vkAbsatz(nullptr, g, fuss, vkSchrift(10, false, this), kVkLeise, {}, innenB);
        h += 4 * u + 12;
        hoehe = std::max(hoehe, h);
    }

    const QRectF karte(0, 0, x, hoehe);
    QPainterPath rahmen;
    rahmen.addRoundedRect(karte, 10, 10);
    if (p) {
        Schatten::malen(*p, karte, 10, kVkSchatten);
        p->fillPath(rahmen, Qt::white);
        p->save();
        p->setClipPath(rahmen);
        vkSvg(p, vkSaisonGrundSvg(m_saison, m_rueckseite).toUtf8(), karte.adjusted(u, u, -u, -u));
    }

    if (m_rueckseite) {
        double y = rand;
        const double l = rand;
        const TextLauf kopf = vkLauf(texte.ueberschrift, vkSchrift(15, true, this), farbe);
        const TextLauf verein = vkLauf(m_daten.verein, vkSchrift(11, true, this), kVkLeise);
        const double kopfH = std::max(laufHoehe(kopf, g), 15.0);
        vkText(p, kopf, QPointF(l, y));
        const double vx = x - rand - laufBreite(verein, g);
        vkText(p, verein, QPointF(vx, y + (kopfH - laufHoehe(verein, g)) / 2));
        const QRectF zeichen(vx - 6 - 15, y + (kopfH - 15) / 2, 15, 15);
        vkSvg(p, nsVereinszeichenSvg().toUtf8(), zeichen);
        setze(m_zeichen, zeichen, true);
        y += kopfH + 6;
        if (p)
            p->fillRect(QRectF(l, y, 28, 3), farbe);
        y += 3 + 10;
        y += vkAbsatz(p, g, woerter, vkSchrift(texte.schriftgroesse * 11.5 / 7, false, this), kVkDunkel, QPointF(l, y),
                      innenB, 3, trenner);
        y += 10;
        // The board's words on a pale plate with the season's edge.
        const QFont vorstandF = vkSchrift(11, false, this);
        const double vorstandB = innenB - 3 - 16 - 18 - 8;
        const double plattenH =
            16 + std::max(18.0, vkAbsatz(nullptr, g, texte.vorstand, vorstandF, kVkDunkel, {}, vorstandB));
        if (p) {
            QColor blass = farbe;
            blass.setAlpha(22);
            p->fillRect(QRectF(l, y, innenB, plattenH), Qt::white);
            p->fillRect(QRectF(l, y, innenB, plattenH), blass);
            p->fillRect(QRectF(l, y, 3, plattenH), farbe);
            vkEingepasst(p, vkBild(QStringLiteral("accessible.png"), &farbe), QRectF(l + 3 + 8, y + 8, 18, 18));
        }
        vkAbsatz(p, g, texte.vorstand, vorstandF, kVkDunkel, QPointF(l + 3 + 8 + 18 + 8, y + 8), vorstandB);
        y += plattenH + 8;
        y += vkAbsatz(p, g, texte.keineBeratung, vkSchrift(10, false, this, true), kVkLeise, QPointF(l, y), innenB);
        y += 8;
        if (p)
            p->fillRect(QRectF(l, y, innenB, 1), QColor(0xE2, 0xE8, 0xF0));
        y += 1 + 8;
        y += vkAbsatz(p, g, m_daten.anschrift, vkSchrift(10, false, this), kVkLeise, QPointF(l, y), innenB);
        y += 2;
        vkAbsatz(p, g, fuss, vkSchrift(10, false, this), kVkLeise, QPointF(l, y), innenB);
    } else if (!m_laden) {
        const double a = x / kKartePt;
        if (p) {
            p->save();
            p->scale(a, a);
        }
        const auto inPx = [a](const QRectF& r) {
            return QRectF(r.left() * a, r.top() * a, r.width() * a, r.height() * a);
        };
        const VisitenkarteDaten& d = m_daten;
        const QRectF innen = QRectF(0, 0, kKartePt, hoehe / a).adjusted(mm(5), mm(5), -mm(5), -mm(5));
        const TextLauf verein = vkLauf(d.verein, vkSchrift(13, true, this), farbe, 0.5);
        const TextLauf motto = vkLauf(d.motto, vkSchrift(7, false, this), kVkLeise);
        const double vereinH = laufHoehe(verein, g);

        // Symbols and flags at the right.
        double blockH = 0;
        {
            double rx = innen.right();
            if (d.rollstuhl || d.gehoerlos) {
                if (d.gehoerlos) {
                    rx -= 12;
                    const QRectF r(rx, innen.top(), 12, 12);
                    vkEingepasst(p, vkBild(QStringLiteral("symbol_gehoerlos.png")), r);
                    setze(m_gehoerlos, inPx(r), true);
                }
                if (d.rollstuhl) {
                    if (d.gehoerlos)
                        rx -= 3;
                    rx -= 12;
                    const QRectF r(rx, innen.top(), 12, 12);
                    vkEingepasst(p, vkBild(QStringLiteral("symbol_rollstuhl.png")), r);
                    setze(m_rollstuhl, inPx(r), true);
                }
                blockH = 12;
            }
            if (!d.gehoerlos)
                setze(m_gehoerlos, {}, false);
            if (!d.rollstuhl)
                setze(m_rollstuhl, {}, false);
            if (!d.sprachen.isEmpty()) {
                if (blockH > 0)
                    blockH += 1.5;
                double fx = innen.right();
                for (qsizetype i = d.sprachen.size() - 1; i >= 0; --i) {
                    fx -= 12;
                    const QRectF r(fx, innen.top() + blockH, 12, 8);
                    vkSvg(p, vkAsset(QStringLiteral("assets/flags/") + d.sprachen[i] + QStringLiteral(".svg")), r);
                    if (i < m_flaggen.size())
                        setze(m_flaggen[i], inPx(r), true);
                    fx -= 3;
                }
                blockH += 8;
            }
        }
        const double obenH = std::max({17.7, vereinH + 2 + 1.4, blockH});
        const double kopfH = obenH + 3 + laufHoehe(motto, g);
        const QRectF zeichen(innen.left(), innen.top(), 17.7, 17.7);
        vkSvg(p, nsVereinszeichenSvg().toUtf8(), zeichen);
        setze(m_zeichen, inPx(zeichen), true);
        const double sx = innen.left() + 17.7 + mm(2);
        vkText(p, verein, QPointF(sx, innen.top()));
        if (p)
            p->fillRect(QRectF(sx, innen.top() + vereinH + 2, 24, 1.4), farbe);
        vkText(p, motto, QPointF(innen.left(), innen.top() + obenH + 3));

        // Name, title, contact lines and the QR code.
        const TextLauf vor = vkLauf(d.vornamen, vkSchrift(11, false, this), kVkDunkel);
        const TextLauf leer = vkLauf(QStringLiteral(" "), vkSchrift(11, false, this), kVkDunkel);
        const TextLauf nach = vkLauf(d.nachname, vkSchrift(11, true, this), kVkDunkel);
        const TextLauf amt = vkLauf(d.amt, vkSchrift(8, true, this), farbe);
        QList<std::pair<QString, TextLauf>> kontakte;
        if (!d.email.isEmpty())
            kontakte.append({QStringLiteral("email"), vkLauf(d.email, vkSchrift(8, false, this), kVkDunkel)});
        if (!d.telefon.isEmpty())
            kontakte.append({QStringLiteral("phone"), vkLauf(d.telefon, vkSchrift(8, false, this), kVkDunkel)});
        const double zeileH =
            std::max(8.5, laufHoehe(vkLauf(QStringLiteral("x"), vkSchrift(8, false, this), kVkDunkel), g));
        const double spalteH = laufHoehe(vor, g) + 3 + laufHoehe(amt, g) + 3 + kontakte.size() * (zeileH + 2);
        const double qrBox = mm(24) + 2 * mm(1);
        const double mitteH = std::max(spalteH, qrBox);
        const QFont nummerF = vkSchrift(7, false, this);
        const TextLauf code = vkLauf(QStringLiteral("••• •••"), vkSchrift(7, true, this), kVkDunkel, 0.3);
        const TextLauf web = vkLauf(d.web, vkSchrift(8, true, this), farbe);
        const double untenH = std::max({8.0, QFontMetricsF(nummerF).height(), laufHoehe(code, g), laufHoehe(web, g)});
        const double frei = std::max(0.0, (innen.height() - kopfH - mitteH - untenH) / 2);

        const double my = innen.top() + kopfH + frei;
        const double qx = innen.right() - qrBox;
        double y = my;
        {
            const double spalteB = qx - 6 - innen.left();
            const double zwischen = !d.vornamen.isEmpty() && !d.nachname.isEmpty() ? laufBreite(leer, g) : 0;
            const double b = laufBreite(vor, g) + zwischen + laufBreite(nach, g);
            const double f = b > spalteB ? spalteB / b : 1.0;
            if (p) {
                p->save();
                p->translate(innen.left(), y + laufHoehe(vor, g) * (1 - f) / 2);
                p->scale(f, f);
                vkText(p, vor, QPointF(0, 0));
                if (zwischen > 0)
                    vkText(p, leer, QPointF(laufBreite(vor, g), 0));
                vkText(p, nach, QPointF(laufBreite(vor, g) + zwischen, 0));
                p->restore();
            }
        }
        y += laufHoehe(vor, g) + 3;
        vkText(p, amt, QPointF(innen.left(), y));
        y += laufHoehe(amt, g) + 3;
        for (const auto& [icon, zeile] : kontakte) {
            if (p)
                MaterialIcons::malen(*p, QRectF(innen.left(), y + (zeileH - 8.5) / 2, 8.5, 8.5), icon, farbe);
            vkText(p, zeile, QPointF(innen.left() + 13, y + (zeileH - laufHoehe(zeile, g)) / 2));
            y += zeileH + 2;
        }
        if (p) {
            p->fillRect(QRectF(qx, my, qrBox, qrBox), Qt::white);
            if (const std::optional<QrMatrix> qr = qrMatrix(d.vcard().toUtf8(), QrKorrektur::niedrig)) {
                const double modul = mm(24) / qr->breite;
                QPainterPath module;
                for (int r = 0; r < qr->breite; ++r)
                    for (int c = 0; c < qr->breite; ++c)
                        if (qr->dunkel(c, r))
                            module.addRect(QRectF(qx + mm(1) + c * modul, my + mm(1) + r * modul, modul, modul));
                p->save();
                p->setRenderHint(QPainter::Antialiasing, false);
                p->fillPath(module, kVkDunkel);
                p->restore();
            }
        }

        // Bottom row: number, code placeholder, web address, spread over the width.
        const double uy = innen.bottom() - untenH;
        const double codeB = 8 + 2.3 + laufBreite(code, g);
        const double webB = 8 + 3 + laufBreite(web, g);
        const double nummerPlatz = std::max(0.0, innen.width() - codeB - webB - 12);
        const TextLauf nummer = vkLauf(
            QFontMetricsF(nummerF).elidedText(d.mitgliedernummer, Qt::ElideRight, nummerPlatz), nummerF, kVkLeise);
        vkText(p, nummer, QPointF(innen.left(), uy + (untenH - laufHoehe(nummer, g)) / 2));
        const double nummerB = laufBreite(nummer, g);
        const double cx = innen.left() + nummerB + (innen.width() - nummerB - codeB - webB) / 2;
        if (p)
            MaterialIcons::malen(*p, QRectF(cx, uy + (untenH - 8) / 2, 8, 8), QStringLiteral("confirmation_number"),
                                 farbe);
        vkText(p, code, QPointF(cx + 10.3, uy + (untenH - laufHoehe(code, g)) / 2));
        setze(m_code, inPx(QRectF(cx, uy, codeB, untenH)), true);
        const double wx = innen.right() - webB;
        if (p)
            MaterialIcons::malen(*p, QRectF(wx, uy + (untenH - 8) / 2, 8, 8), QStringLiteral("language"), farbe);
        vkText(p, web, QPointF(wx + 11, uy + (untenH - laufHoehe(web, g)) / 2));
        if (p)
            p->restore();
    } else {
        setze(m_zeichen, {}, false);
        setze(m_code, {}, false);
        setze(m_rollstuhl, {}, false);
        setze(m_gehoerlos, {}, false);
    }

    // The card language's flag on a plate in the season colour, on both sides.
    const QRectF plattenBox(0.9 * u, 0.9 * u, 5.1 * u, 3.4 * u);
    if (p && platte) {
        QPainterPath pfad;
        pfad.addRoundedRect(plattenBox, 0.5 * u, 0.5 * u);
        p->fillPath(pfad, farbe);
        vkSvg(p, vkAsset(QStringLiteral("assets/flags/") + m_sprache + QStringLiteral(".svg")),
              plattenBox.adjusted(0.35 * u, 0.35 * u, -0.35 * u, -0.35 * u));
    }
    setze(m_platte, plattenBox, platte);
    if (m_ring && marken)
        m_ring->move(int(x / 2 - 16), int(hoehe / 2 - 16));
    if (p)
        p->restore();
    return hoehe;
}

} // namespace norvana
