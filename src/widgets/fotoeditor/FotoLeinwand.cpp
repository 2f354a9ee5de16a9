#include "widgets/fotoeditor/FotoLeinwand.h"

#include "toolkit/Typo.h"
#include "widgets/fotoeditor/DunklerKnopf.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvana {

namespace {
constexpr double kRand = 16;
constexpr double kGriffRadius = 22;
// The smallest frame, as a fraction of either side.
constexpr double kKleinsterRahmen = 0.05;
constexpr double kGroessterZoom = 6;
constexpr int kKnopf = 36;
// A tap this close to a thin stroke still hits it.
constexpr double kTrefferPixel = 10;
// A press that moves less than this is a tap.
constexpr double kZiehSchwelle = 3;

DunklerKnopf* griffKnopf(const char* icon, const char* name, QWidget* parent)
{
    auto* k = new DunklerKnopf(QLatin1String(icon), QString(), parent);
    k->setObjectName(QLatin1String(name));
    k->setFixedSize(kKnopf, kKnopf);
    k->setIconGroesse(20);
    k->hide();
    return k;
}

double laenge(QPointF p)
{
    return std::hypot(p.x(), p.y());
}
} // namespace

FotoLeinwand::FotoLeinwand(QWidget* parent)
    : QWidget(parent), m_entfernen(griffKnopf("delete", "fotoedit-element-entfernen", this)),
      m_bearbeiten(griffKnopf("edit", "fotoedit-element-bearbeiten", this)),
      m_drehen(griffKnopf("open_in_full", "fotoedit-element-drehen", this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(Typo::schrift(TextStil{14}));
    connect(m_entfernen, &QAbstractButton::clicked, this, [this] { emit entfernenGetippt(m_auswahl); });
    connect(m_bearbeiten, &QAbstractButton::clicked, this, [this] { emit bearbeitenGetippt(m_auswahl); });
    // The handle is dragged, not clicked.
    m_drehen->installEventFilter(this);
}

void FotoLeinwand::setBild(const QImage& bild)
{
    m_bild = bild;
    if (!m_zieht) {
        m_nachlauf = false;
        m_zug.clear();
    }
    versatzBegrenzen();
    knoepfeSetzen();
    update();
}

void FotoLeinwand::setHinweis(const QString& text)
{
    m_hinweis = text;
    update();
}

void FotoLeinwand::setZuschnitt(bool an, QRectF rahmen, double verhaeltnis)
{
    m_zuschneiden = an;
    m_rahmen = rahmen;
    m_verhaeltnis = verhaeltnis;
    if (an)
        m_eingabe = Eingabe::zuschneiden;
    else if (m_eingabe == Eingabe::zuschneiden)
        m_eingabe = Eingabe::keine;
    if (!an)
        m_griff = -1;
    knoepfeSetzen();
    update();
}

void FotoLeinwand::setEingabe(Eingabe e)
{
    if (e == Eingabe::zuschneiden || e == m_eingabe)
        return;
    if (m_eingabe == Eingabe::zuschneiden)
        m_zuschneiden = false;
    m_eingabe = e;
    if (e != Eingabe::zeichnen) {
        m_zug.clear();
        m_zieht = false;
        m_nachlauf = false;
    }
    m_verschiebt = false;
    m_dreht = false;
    setCursor(e == Eingabe::zeichnen ? (m_modus == FotoZeichenModus::zoomen ? Qt::OpenHandCursor : Qt::CrossCursor)
                                     : Qt::ArrowCursor);
    knoepfeSetzen();
    update();
}

void FotoLeinwand::setZeichnen(FotoZeichenModus modus, const FotoStift& stift, double radiererBreite)
{
    m_modus = modus;
    m_stift = stift;
    m_radiererBreite = radiererBreite;
    if (m_eingabe == Eingabe::zeichnen)
        setCursor(modus == FotoZeichenModus::zoomen ? Qt::OpenHandCursor : Qt::CrossCursor);
    update();
}

void FotoLeinwand::setElemente(const QList<FotoElement>& elemente, int auswahl)
{
    m_elemente = elemente;
    m_auswahl = auswahl >= 0 && auswahl < elemente.size() ? auswahl : -1;
    knoepfeSetzen();
    update();
}

void FotoLeinwand::setAuswahlKnoepfe(bool an)
{
    m_auswahlKnoepfe = an;
    knoepfeSetzen();
}

void FotoLeinwand::setKnopfTexte(const QString& entfernen, const QString& bearbeiten, const QString& drehen)
{
    const std::pair<DunklerKnopf*, QString> paare[] = {
        {m_entfernen, entfernen}, {m_bearbeiten, bearbeiten}, {m_drehen, drehen}};
    for (const auto& [k, t] : paare) {
        k->setToolTip(t);
        k->setAccessibleName(t);
    }
}

QRectF FotoLeinwand::bildFlaeche() const
{
    if (m_bild.isNull())
        return {};
    const QRectF frei = QRectF(rect()).adjusted(kRand, kRand, -kRand, -kRand);
    const QSizeF s = QSizeF(m_bild.size()).scaled(frei.size(), Qt::KeepAspectRatio) * m_zoom;
    const QPointF mitte = frei.center() + m_versatz;
    return {mitte.x() - s.width() / 2, mitte.y() - s.height() / 2, s.width(), s.height()};
}

QPointF FotoLeinwand::zuFoto(QPointF aufSchirm) const
{
    const QRectF b = bildFlaeche();
    if (b.width() <= 0)
        return {};
    return (aufSchirm - b.topLeft()) / b.width();
}

QPointF FotoLeinwand::vomFoto(QPointF aufFoto) const
{
    const QRectF b = bildFlaeche();
    return b.topLeft() + aufFoto * b.width();
}

void FotoLeinwand::zoomZuruecksetzen()
{
    m_zoom = 1;
    m_versatz = {};
    knoepfeSetzen();
    update();
}

void FotoLeinwand::zoomen(double faktor, QPointF um)
{
    const QPointF aufFoto = zuFoto(um);
    m_zoom = std::clamp(m_zoom * faktor, 1.0, kGroessterZoom);
    // The point under the pointer stays where it is.
    m_versatz += um - vomFoto(aufFoto);
    versatzBegrenzen();
    knoepfeSetzen();
    update();
}

void FotoLeinwand::versatzBegrenzen()
{
    if (m_bild.isNull())
        return;
    const QRectF frei = QRectF(rect()).adjusted(kRand, kRand, -kRand, -kRand);
    const QSizeF s = QSizeF(m_bild.size()).scaled(frei.size(), Qt::KeepAspectRatio) * m_zoom;
    const double x = std::max(0.0, (s.width() - frei.width()) / 2);
    const double y = std::max(0.0, (s.height() - frei.height()) / 2);
    m_versatz = QPointF(std::clamp(m_versatz.x(), -x, x), std::clamp(m_versatz.y(), -y, y));
}

QRectF FotoLeinwand::rahmenAufSchirm() const
{
    const QRectF b = bildFlaeche();
    return {b.x() + m_rahmen.x() * b.width(), b.y() + m_rahmen.y() * b.height(), m_rahmen.width() * b.width(),
            m_rahmen.height() * b.height()};
}

QPolygonF FotoLeinwand::auswahlAufSchirm() const
{
    if (m_auswahl < 0 || m_auswahl >= m_elemente.size() || m_bild.isNull())
        return {};
    const QPolygonF r = elementRahmen(m_elemente[m_auswahl]);
    QPolygonF s;
    for (const QPointF& p : r)
        s << vomFoto(p);
    // A little room around thin items.
    QPointF mitte;
    for (const QPointF& p : s)
        mitte += p / double(s.size());
    for (QPointF& p : s) {
        const QPointF d = p - mitte;
        const double l = laenge(d);
        if (l > 0)
            p += d / l * 8;
    }
    return s;
}

void FotoLeinwand::knoepfeSetzen()
{
    const QPolygonF s = auswahlAufSchirm();
    const bool zeigen = m_eingabe == Eingabe::auswahl && m_auswahlKnoepfe && s.size() == 4;
    DunklerKnopf* knoepfe[] = {m_entfernen, m_bearbeiten, m_drehen};
    for (int i = 0; i < 3; ++i) {
        if (!zeigen) {
            knoepfe[i]->hide();
            continue;
        }
        // Remove at the top left, edit at the top right, the handle at the bottom right.
        const QPointF ecke = s[i];
        const int x = std::clamp(int(std::lround(ecke.x())) - kKnopf / 2, 0, std::max(0, width() - kKnopf));
        const int y = std::clamp(int(std::lround(ecke.y())) - kKnopf / 2, 0, std::max(0, height() - kKnopf));
        knoepfe[i]->move(x, y);
        knoepfe[i]->show();
        knoepfe[i]->raise();
    }
}

void FotoLeinwand::zugMalen(QPainter& p) const
{
    if (m_zug.isEmpty())
        return;
    const QRectF b = bildFlaeche();
    p.save();
    p.translate(b.topLeft());
    p.scale(b.width(), b.width());
    using M = FotoZeichenModus;
    if (m_modus == M::radierer) {
        QPen spur(QColor(255, 255, 255, 110), m_radiererBreite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(spur);
        if (m_zug.size() == 1) {
            p.drawPoint(m_zug[0]);
        } else {
            QPainterPath pfad(m_zug[0]);
            for (qsizetype i = 1; i < m_zug.size(); ++i)
                pfad.lineTo(m_zug[i]);
            p.drawPath(pfad);
        }
    } else if (m_modus == M::verpixeln || m_modus == M::weichzeichnen) {
        QPen rand(Qt::white, 1.5, Qt::DashLine);
        rand.setCosmetic(true);
        p.setPen(rand);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRect(QRectF(m_zug.first(), m_zug.last()).normalized());
    } else if (const std::optional<FotoElement> e = zeichnung(m_modus, m_zug, m_stift)) {
        elementMalen(p, *e);
    }
    p.restore();
}

void FotoLeinwand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_bild.isNull()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_hinweis);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF b = bildFlaeche();
    p.drawImage(b, m_bild);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_zuschneiden) {
        if (m_zieht || m_nachlauf)
            zugMalen(p);
        const QPolygonF s = auswahlAufSchirm();
        if (s.size() == 4 && (m_eingabe == Eingabe::auswahl || m_eingabe == Eingabe::zeichnen)) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0, 0, 0, 120), 3));
            p.drawPolygon(s);
            p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
            p.drawPolygon(s);
            // Dark discs under the white buttons, so that they show on a light photo.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 160));
            for (const DunklerKnopf* k : {m_entfernen, m_bearbeiten, m_drehen})
                if (k->isVisible())
                    p.drawEllipse(QRectF(k->geometry()).adjusted(2, 2, -2, -2));
        }
        return;
    }
    const QRectF r = rahmenAufSchirm();
    QPainterPath aussen;
    aussen.addRect(b);
    QPainterPath innen;
    innen.addRect(r);
    p.fillPath(aussen.subtracted(innen), QColor(0, 0, 0, 150));
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(r.left() + r.width() * i / 3, r.top()), QPointF(r.left() + r.width() * i / 3, r.bottom()));
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 3), QPointF(r.right(), r.top() + r.height() * i / 3));
    }
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::SquareCap));
    const double l = std::min({18.0, r.width() / 2, r.height() / 2});
    const QPointF ecken[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        const QPointF e = ecken[i];
        const double dx = (i == 0 || i == 3) ? l : -l;
        const double dy = (i < 2) ? l : -l;
        p.drawLine(e, e + QPointF(dx, 0));
        p.drawLine(e, e + QPointF(0, dy));
    }
}

void FotoLeinwand::mousePressEvent(QMouseEvent* e)
{
    if (m_bild.isNull() || e->button() != Qt::LeftButton)
        return;
    const QPointF pos = e->position();
    if (m_zuschneiden) {
        const QRectF r = rahmenAufSchirm();
        const QPointF ecken[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        m_griff = -1;
        for (int i = 0; i < 4; ++i) {
            if (QLineF(ecken[i], pos).length() <= kGriffRadius) {
                m_griff = i;
                break;
            }
        }
        if (m_griff < 0 && r.contains(pos))
            m_griff = 4;
        m_start = pos;
        m_startRahmen = m_rahmen;
        return;
    }
    if (m_eingabe == Eingabe::zeichnen) {
        m_start = pos;
        m_startVersatz = m_versatz;
        m_zieht = true;
        m_nachlauf = false;
        m_zug.clear();
        if (m_modus != FotoZeichenModus::zoomen)
            m_zug << zuFoto(pos);
        update();
        return;
    }
    if (m_eingabe == Eingabe::auswahl) {
        const QPointF aufFoto = zuFoto(pos);
        const int i = elementAn(m_elemente, aufFoto, kTrefferPixel / std::max(1.0, bildFlaeche().width()));
        if (i != m_auswahl) {
            m_auswahl = i;
            knoepfeSetzen();
            update();
            emit ausgewaehlt(i);
        }
        m_verschiebt = i >= 0;
        m_startFoto = aufFoto;
        m_start = pos;
    }
}

void FotoLeinwand::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    if (m_zuschneiden) {
        if (m_griff < 0)
            return;
        const QRectF b = bildFlaeche();
        if (b.width() <= 0 || b.height() <= 0)
            return;
        const double dx = (pos.x() - m_start.x()) / b.width();
        const double dy = (pos.y() - m_start.y()) / b.height();
        QRectF r = m_startRahmen;
        if (m_griff == 4) {
            r.moveLeft(std::clamp(r.left() + dx, 0.0, 1.0 - r.width()));
            r.moveTop(std::clamp(r.top() + dy, 0.0, 1.0 - r.height()));
        } else {
            const bool links = m_griff == 0 || m_griff == 3;
            const bool oben = m_griff < 2;
            double l = r.left(), o = r.top(), re = r.right(), u = r.bottom();
            if (links)
                l = std::clamp(l + dx, 0.0, re - kKleinsterRahmen);
            else
                re = std::clamp(re + dx, l + kKleinsterRahmen, 1.0);
            if (m_verhaeltnis > 0) {
                // The height follows the width; a frame that would leave the picture stays at its edge.
                const double bildVerhaeltnis = double(m_bild.width()) / m_bild.height();
                double hoehe = (re - l) * bildVerhaeltnis / m_verhaeltnis;
                const double frei = oben ? u : 1.0 - o;
                if (hoehe > frei) {
                    hoehe = frei;
                    const double breite = hoehe * m_verhaeltnis / bildVerhaeltnis;
                    if (links)
                        l = re - breite;
                    else
                        re = l + breite;
                }
                if (oben)
                    o = u - hoehe;
                else
                    u = o + hoehe;
            } else if (oben) {
                o = std::clamp(o + dy, 0.0, u - kKleinsterRahmen);
            } else {
                u = std::clamp(u + dy, o + kKleinsterRahmen, 1.0);
            }
            r = QRectF(QPointF(l, o), QPointF(re, u));
        }
        m_rahmen = r;
        update();
        return;
    }
    if (m_eingabe == Eingabe::zeichnen && m_zieht) {
        if (m_modus == FotoZeichenModus::zoomen) {
            m_versatz = m_startVersatz + (pos - m_start);
            versatzBegrenzen();
            knoepfeSetzen();
            update();
            return;
        }
        const QPointF aufFoto = zuFoto(pos);
        if (m_modus == FotoZeichenModus::freihand || m_modus == FotoZeichenModus::radierer) {
            if (m_zug.last() != aufFoto)
                m_zug << aufFoto;
        } else {
            // Lines and shapes need only where the drag began and where it is.
            m_zug = {m_zug.first(), aufFoto};
        }
        update();
        return;
    }
    if (m_eingabe == Eingabe::auswahl && m_verschiebt && laenge(pos - m_start) >= kZiehSchwelle)
        emit verschoben(m_auswahl, zuFoto(pos) - m_startFoto, false);
}

void FotoLeinwand::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_zuschneiden) {
        if (m_griff < 0)
            return;
        m_griff = -1;
        if (m_rahmen != m_startRahmen)
            emit zuschnittGezogen(m_rahmen);
        return;
    }
    if (m_eingabe == Eingabe::zeichnen && m_zieht) {
        m_zieht = false;
        if (m_modus == FotoZeichenModus::zoomen)
            return;
        m_nachlauf = true;
        update();
        emit gezeichnet(m_zug);
        return;
    }
    if (m_eingabe == Eingabe::auswahl && m_verschiebt) {
        m_verschiebt = false;
        if (laenge(e->position() - m_start) >= kZiehSchwelle)
            emit verschoben(m_auswahl, zuFoto(e->position()) - m_startFoto, true);
    }
}

void FotoLeinwand::wheelEvent(QWheelEvent* e)
{
    if (m_eingabe != Eingabe::zeichnen || m_modus != FotoZeichenModus::zoomen || m_bild.isNull()) {
        e->ignore();
        return;
    }
    const int schritte = e->angleDelta().y();
    if (schritte != 0)
        zoomen(schritte > 0 ? 1.25 : 0.8, e->position());
    e->accept();
}

void FotoLeinwand::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    versatzBegrenzen();
    knoepfeSetzen();
}

bool FotoLeinwand::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_drehen)
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton)
            griffGedrueckt(mapFromGlobal(m->globalPosition()));
        return true;
    }
    case QEvent::MouseMove:
        if (m_dreht)
            griffGezogen(mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition()), false);
        return true;
    case QEvent::MouseButtonRelease:
        if (m_dreht) {
            m_dreht = false;
            griffGezogen(mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition()), true);
        }
        return true;
    default:
        return QWidget::eventFilter(o, e);
    }
}

void FotoLeinwand::griffGedrueckt(QPointF aufLeinwand)
{
    if (m_auswahl < 0 || m_auswahl >= m_elemente.size())
        return;
    m_dreht = true;
    m_start = aufLeinwand;
    m_startDrehung = m_elemente[m_auswahl].drehung;
    m_startSkalierung = m_elemente[m_auswahl].skalierung;
}

void FotoLeinwand::griffGezogen(QPointF aufLeinwand, bool fertig)
{
    if (m_auswahl < 0 || m_auswahl >= m_elemente.size())
        return;
    // About the item's centre: the angle turns it, the distance scales it.
    const QPointF mitte = vomFoto(m_elemente[m_auswahl].mitte);
    const QPointF von = m_start - mitte, nach = aufLeinwand - mitte;
    if (laenge(von) < 1 || laenge(nach) < 1)
        return;
    const double winkel = (std::atan2(nach.y(), nach.x()) - std::atan2(von.y(), von.x())) * 180 / std::numbers::pi;
    emit gedreht(m_auswahl, m_startDrehung + winkel, m_startSkalierung * laenge(nach) / laenge(von), fertig);
}

} // namespace norvana
