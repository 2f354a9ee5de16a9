#include "toolkit/Animationen.h"
#include "toolkit/Animation.h"
#include "toolkit/Erscheinen.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace norvana {

namespace {

// A picture of what a widget looked like, fading out over it.
class Abbild : public QWidget
{
public:
    Abbild(QWidget* ueber, QPixmap bild) : Abbild(ueber, ueber->rect(), std::move(bild)) {}
    Abbild(QWidget* ueber, const QRect& ort, QPixmap bild) : QWidget(ueber), m_bild(std::move(bild))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(ort);
        raise();
        show();
    }
    void setDeckkraft(double d)
    {
        m_deckkraft = d;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(m_deckkraft);
        p.drawPixmap(0, 0, m_bild);
    }

private:
    QPixmap m_bild;
    double m_deckkraft = 1;
};

void erscheinen(QWidget* w, double anteil, int ms, int verzoegerung)
{
    if (!w)
        return;
    if (!Animation::aktiv())
        return;
    auto* e = new Erscheinen(w);
    const double weg = w->height() * anteil;
    e->setDeckkraft(0);
    e->setVersatz(QPointF(0, weg));
    w->setGraphicsEffect(e);
    QPointer<Erscheinen> ep(e);
    QPointer<QWidget> wp(w);
    Animation::starten(
        w, ms, QEasingCurve::OutCubic,
        [ep, wp, anteil](double t) {
            if (!ep || !wp)
                return;
            ep->setDeckkraft(std::min(1.0, t * 1.6));
            ep->setVersatz(QPointF(0, wp->height() * anteil * (1 - t)));
        },
        [ep, wp] {
            if (wp && ep && wp->graphicsEffect() == ep)
                wp->setGraphicsEffect(nullptr);
        },
        verzoegerung);
}

} // namespace

void Animationen::einblenden(QWidget* w, int ms, int verzoegerungMs)
{
    erscheinen(w, 0, ms, verzoegerungMs);
}

void Animationen::hochgleiten(QWidget* w, double anteil, int ms, int verzoegerungMs)
{
    erscheinen(w, anteil, ms, verzoegerungMs);
}

void Animationen::gestaffelt(const QList<QWidget*>& ws, int startMs, int abstandMs, int ms, double anteil)
{
    for (qsizetype i = 0; i < ws.size(); ++i)
        erscheinen(ws[i], anteil, ms, startMs + int(i) * abstandMs);
}

void Animationen::ausblenden(QWidget* w, int ms)
{
    if (!w)
        return;
    QWidget* eltern = w->parentWidget();
    if (!eltern || !Animation::aktiv() || !w->isVisible() || w->size().isEmpty()) {
        w->hide();
        return;
    }
    auto* abbild = new Abbild(eltern, w->geometry(), w->grab());
    w->hide();
    QPointer<Abbild> ap(abbild);
    Animation::starten(
        abbild, ms, QEasingCurve::InQuad,
        [ap](double t) {
            if (ap)
                ap->setDeckkraft(1 - t);
        },
        [ap] {
            if (ap)
                ap->deleteLater();
        });
}

void Animationen::ueberblenden(QWidget* bereich, const std::function<void()>& aenderung, int ms, bool linear)
{
    if (!bereich || !Animation::aktiv() || !bereich->isVisible() || bereich->size().isEmpty()) {
        aenderung();
        return;
    }
    auto* abbild = new Abbild(bereich, bereich->grab());
    QPointer<Abbild> ap(abbild);
    aenderung();
    Animation::starten(
        abbild, ms, linear ? QEasingCurve::Linear : QEasingCurve::InOutQuad,
        [ap](double t) {
            if (ap)
                ap->setDeckkraft(1 - t);
        },
        [ap] {
            if (ap)
                ap->deleteLater();
        });
}

void Animationen::vonDerSeite(QWidget* w, double anteil, int blendMs, int gleitMs)
{
    QPointer<Erscheinen> effekt = new Erscheinen(w);
    const double weg = -anteil * w->width() * (w->layoutDirection() == Qt::RightToLeft ? -1 : 1);
    effekt->setDeckkraft(0);
    effekt->setVersatz(QPointF(weg, 0));
    w->setGraphicsEffect(effekt);
    Animation::starten(w, blendMs, QEasingCurve::Linear, [effekt](double t) {
        if (effekt)
            effekt->setDeckkraft(t);
    });
    QPointer<QWidget> ziel = w;
    Animation::starten(
        w, gleitMs, QEasingCurve::OutCubic,
        [effekt, weg](double t) {
            if (effekt)
                effekt->setVersatz(QPointF(weg * (1 - t), 0));
        },
        [ziel] {
            if (ziel)
                ziel->setGraphicsEffect(nullptr);
        });
}

} // namespace norvana
