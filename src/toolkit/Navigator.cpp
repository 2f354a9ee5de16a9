#include "toolkit/Navigator.h"
#include "services/platform/Plattform.h"
#include "services/platform/Speicherrueckgabe.h"
#include "services/tickets/GeteiltesErgebnis.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Erscheinen.h"
#include "toolkit/Fokusring.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "utils/Schatten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QRegion>
#include <QScrollArea>
#include <QtMath>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

QPointer<Navigator> g_global;

// Marks the place where a route's focus waits for its first control.
const char* const startOffenName = "fokusWartetAufStart";

// The surface of a dialog or sheet: rounded, in the surface colour.
class Flaeche : public QWidget
{
public:
    Flaeche(bool sheet, bool griff, QWidget* parent) : QWidget(parent), m_sheet(sheet), m_griff(sheet && griff)
    {
        setObjectName(sheet ? QStringLiteral("route-sheet") : QStringLiteral("route-dialog"));
        setAttribute(Qt::WA_NoMousePropagation);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, m_griff ? 22 + 4 + 8 : 0, 0, 0);
        l->setSpacing(0);
    }
    void setInhalt(QWidget* w) { static_cast<QVBoxLayout*>(layout())->addWidget(w); }
    QColor farbe() const { return AppColorsX::colors(this).surface; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(farbe());
        const QRectF r = rect();
        if (m_sheet) {
            // Rounded top corners only.
            QPainterPath pfad;
            pfad.setFillRule(Qt::WindingFill);
            pfad.addRoundedRect(r, 28, 28);
            pfad.addRect(r.adjusted(0, 28, 0, 0));
            p.drawPath(pfad.simplified());
            if (m_griff) {
                QColor g = AppColorsX::scheme(this).onSurfaceVariant;
                g.setAlphaF(0.4f);
                p.setBrush(g);
                p.drawRoundedRect(QRectF(r.center().x() - 16, 22, 32, 4), 2, 2);
            }
        } else {
            p.drawRoundedRect(r, 28, 28);
        }
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    bool m_sheet;
    bool m_griff;
};

// The shadow under a dialog's surface.
const QList<Schatten>& dialogSchatten()
{
    static const QList<Schatten> schatten{{QColor(0, 0, 0, 50), QPointF(0, 4), 16, 0}};
    return schatten;
}

// A picture of a closed route, leaving. A dialog or sheet leaves as a picture of its
// surface (and shadow) over its barrier's one colour: a picture of the whole window
// would take megabytes of heap for a card a fraction of its size.
class Abgang : public QWidget
{
public:
    Abgang(QWidget* parent, const QRect& geo, QPixmap bild, QRect bildOrt = {}, QColor barriere = {})
        : QWidget(parent), m_bild(std::move(bild)),
          m_bildOrt(bildOrt.isValid() ? bildOrt : QRect(QPoint(), geo.size())), m_barriere(barriere)
    {
        setObjectName(QStringLiteral("route-abgang"));
        setProperty("bildGroesse", m_bild.size());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(geo);
        show();
        raise();
    }
    void setStand(double deckkraft, double versatz)
    {
        m_deckkraft = deckkraft;
        m_versatz = versatz;
        update();
    }
    void bildLoslassen()
    {
        hide();
        m_bild = QPixmap();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(m_deckkraft);
        if (!m_barriere.isValid()) {
            p.drawPixmap(QPointF(0, m_versatz), m_bild);
            return;
        }
        // On whole pixels, so the barrier and the picture meet without a seam.
        p.translate(0, qRound(m_versatz));
        for (const QRect& r : QRegion(rect()).subtracted(m_bildOrt))
            p.fillRect(r, m_barriere);
        p.drawPixmap(m_bildOrt.topLeft(), m_bild);
    }

private:
    QPixmap m_bild;
    QRect m_bildOrt;
    QColor m_barriere;
    double m_deckkraft = 1;
    double m_versatz = 0;
};

} // namespace

// The frame of one route: the page background, or the barrier with the
// dialog or sheet surface on it.
class RoutenRahmen : public QWidget
{
public:
    RoutenRahmen(Navigator* nav, QWidget* inhalt, const Route& route) : QWidget(nav), m_route(route), m_inhalt(inhalt)
    {
        setObjectName(QStringLiteral("route"));
        if (route.istSeite()) {
            auto* l = new QVBoxLayout(this);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(inhalt);
        } else {
            m_flaeche = new Flaeche(route.art == Route::Art::bottomSheet, route.griff, this);
            m_flaeche->setInhalt(inhalt);
            m_flaeche->installEventFilter(this);
        }
        setFocusPolicy(Qt::NoFocus);
    }

    const Route& route() const { return m_route; }
    QWidget* flaeche() const { return m_flaeche; }
    void setBarriere(double t)
    {
        m_barriere = t;
        update();
    }
    // The barrier as it is painted now.
    QColor barriereFarbe() const
    {
        QColor b = Thema::instanz().aktuell().dialogBarrier();
        b.setAlphaF(float(b.alphaF() * m_barriere));
        return b;
    }
    // What of the frame a picture of the surface must hold: the surface, its shadow and its
    // smoothed edges.
    QRect flaecheMitRand() const
    {
        if (!m_flaeche)
            return rect();
        QMarginsF rand = m_route.art == Route::Art::dialog ? Schatten::reichweite(dialogSchatten()) : QMarginsF();
        rand += QMarginsF(2, 2, 2, 2);
        const QMargins ganz(qCeil(rand.left()), qCeil(rand.top()), qCeil(rand.right()), qCeil(rand.bottom()));
        return m_flaeche->geometry().marginsAdded(ganz).intersected(rect());
    }

    void anordnen()
    {
        if (!m_flaeche)
            return;
        const QSize gesamt = size();
        if (m_route.art == Route::Art::dialog) {
            const int maxB = m_route.maxBreite > 0 ? m_route.maxBreite : 560;
            const int verfB = std::max(0, gesamt.width() - 2 * 40);
            const int verfH = std::max(0, gesamt.height() - 2 * 24);
            const QSize hint = m_flaeche->sizeHint();
            const int b = std::min({std::max(hint.width(), 280), maxB, verfB});
            int h = m_flaeche->hasHeightForWidth() ? m_flaeche->heightForWidth(b) : hint.height();
            h = std::min(std::max(h, m_flaeche->minimumSizeHint().height()), verfH);
            m_flaeche->setGeometry((gesamt.width() - b) / 2, (gesamt.height() - h) / 2, b, h);
        } else {
            const int maxB = m_route.maxBreite > 0 ? m_route.maxBreite : 640;
            const int b = std::min(gesamt.width(), maxB);
            const int maxH = m_route.hoeheAnteil > 0 ? int(gesamt.height() * m_route.hoeheAnteil)
                             : m_route.volleHoehe    ? gesamt.height() - 24
                                                     : gesamt.height() * 9 / 16;
            int h = m_flaeche->hasHeightForWidth() ? m_flaeche->heightForWidth(b) : m_flaeche->sizeHint().height();
            h = std::clamp(h, std::min(m_flaeche->minimumSizeHint().height(), maxH), std::max(0, maxH));
            m_flaeche->setGeometry((gesamt.width() - b) / 2, gesamt.height() - h, b, h);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_route.istSeite()) {
            p.fillRect(rect(), AppColorsX::colors(this).background);
            return;
        }
        p.fillRect(rect(), barriereFarbe());
        if (m_flaeche && m_route.art == Route::Art::dialog && m_barriere > 0.5) {
            p.setRenderHint(QPainter::Antialiasing);
            Schatten::malen(p, m_flaeche->geometry(), 28, dialogSchatten());
        }
    }
    void resizeEvent(QResizeEvent*) override { anordnen(); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_flaeche && e->type() == QEvent::LayoutRequest)
            anordnen();
        if (o == m_geparkt
            && (e->type() == QEvent::EnabledChange || e->type() == QEvent::Show || e->type() == QEvent::Hide))
            QTimer::singleShot(0, this, [this] { zurueckholen(); });
        return QWidget::eventFilter(o, e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        if (!m_route.istSeite() && m_route.barriereSchliesst && e->button() == Qt::LeftButton)
            Navigator::schliessen(this);
    }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_weiterGegeben) {
            // Came back up from the screen unheard: it goes on from the first call.
            m_ungehoert = true;
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            // The route's own way back first, so that Escape does what its close or back control does.
            if (QAbstractButton* zurueck = Tastatur::wegZurueck(this)) {
                zurueck->click();
                return;
            }
            if (!m_route.istSeite() && m_route.barriereSchliesst) {
                Navigator::schliessen(this);
                return;
            }
            // The route itself holds the focus (none of its controls): its screen
            // hears the key as it would from one of them.
            if (m_inhalt && !m_inhalt->isAncestorOf(QApplication::focusWidget())) {
                m_ungehoert = false;
                QKeyEvent kopie(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
                {
                    const QScopedValueRollback<bool> einmal(m_weiterGegeben, true);
                    QCoreApplication::sendEvent(m_inhalt, &kopie);
                }
                if (kopie.isAccepted() && !m_ungehoert)
                    return;
            }
        }
        // Enter that no control of the route took (a field's own Enter, a label) ends here:
        // it never acts on what lies beneath or around the route.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    // Tab stays inside the route and follows its reading order.
    bool focusNextPrevChild(bool vor) override { return weiter(vor); }

public:
    // Where the focus waits while the route has none on a control.
    QWidget* platz() { return m_flaeche ? m_flaeche : static_cast<QWidget*>(this); }

    // The next (or previous) stop of the route's cycle: its own controls and those
    // of the overlays that stand above the routes, in the order of the screen.
    bool weiter(bool vor)
    {
        QWidget* jetzt = QApplication::focusWidget();
        // Qt moves the focus on from a control that is disabled or hidden while it has it.
        if (jetzt && jetzt != platz() && isVisible() && isAncestorOf(jetzt)) {
            // Hidden (its part of the screen is being rebuilt): the route holds the focus
            // until the rebuild is done, then the control rebuilt in its place or the one
            // after it takes it.
            if (!jetzt->isVisible()) {
                gehen(jetzt);
                return true;
            }
            // Disabled (a field while its code is checked, an input while it sends): the
            // focus waits on the route and comes back, so the next key acts on no other control.
            if (!jetzt->isEnabled()) {
                warten(jetzt);
                return true;
            }
        }
        QWidget* anker = jetzt;
        if ((!jetzt || jetzt == platz() || jetzt == this) && m_geparkt)
            anker = m_geparkt;
        const QList<QWidget*> ziele = stopps(anker);
        qsizetype ort = ziele.indexOf(anker);
        QList<QWidget*> echte = ziele;
        echte.removeAll(nullptr);
        if (echte.isEmpty())
            return true;
        qsizetype n;
        if (ort >= 0 && anker && Tastatur::erreichbar(anker)) {
            n = echte.indexOf(anker);
            n = (n + (vor ? 1 : -1) + echte.size()) % echte.size();
        } else if (const qsizetype platzhalter = ziele.indexOf(nullptr); platzhalter >= 0) {
            // From where the control that went stood.
            n = vor ? platzhalter % echte.size() : (platzhalter - 1 + echte.size()) % echte.size();
        } else {
            n = vor ? 0 : echte.size() - 1;
        }
        QWidget* ziel = echte[n];
        if (jetzt && isAncestorOf(jetzt) && !isAncestorOf(ziel))
            m_vorUeberlage = jetzt;
        loslassen();
        fokusDorthin(ziel, vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // The focus comes back from an overlay: to the control it left, else it waits on the route.
    void zurueckAusUeberlage()
    {
        if (m_vorUeberlage && Tastatur::erreichbar(m_vorUeberlage))
            m_vorUeberlage->setFocus(Qt::OtherFocusReason);
        else
            platz()->setFocus(Qt::OtherFocusReason);
    }

    // The focus waits on the route until w can take it again.
    void parken(QWidget* w) { warten(w); }

    // Puts the focus where the member starts on the route. While it has no control to
    // start on but its way back (its content still coming), the focus rests there (else
    // on the route) and moves to the first control that shows.
    void beginnen()
    {
        QWidget* halter = nullptr;
        if (Tastatur::fokusOeffnen(this)) {
            // Where the member starts is marked but not there yet (an input enabled once
            // the content has loaded): it takes the focus on when it comes.
            QWidget* f = window()->focusWidget();
            if (Tastatur::ersterFokus(this) || !Tastatur::ersterFokusVorgesehen(this) || !f) {
                gestartet();
                return;
            }
            halter = f;
        }
        m_startOffen = true;
        QAbstractButton* zurueck = Tastatur::wegZurueck(this);
        if (!halter)
            halter = zurueck && Tastatur::erreichbar(zurueck) ? static_cast<QWidget*>(zurueck) : platz();
        if (m_vorlaeufig && m_vorlaeufig != halter)
            m_vorlaeufig->setProperty(startOffenName, false);
        m_vorlaeufig = halter;
        platz()->setProperty(startOffenName, true);
        halter->setProperty(startOffenName, true);
        halter->setFocus(Qt::OtherFocusReason);
    }
    // A rebuild left nothing in the place of the control that went: the focus waits on
    // the route, and the route begins anew once its new controls show.
    void abwarten()
    {
        m_startOffen = true;
        if (m_vorlaeufig && m_vorlaeufig != platz())
            m_vorlaeufig->setProperty(startOffenName, false);
        m_vorlaeufig = platz();
        platz()->setProperty(startOffenName, true);
        platz()->setFocus(Qt::OtherFocusReason);
    }
    // Where the focus rests until the route has a control to start on.
    QWidget* vorlaeufig() const { return m_startOffen ? m_vorlaeufig.data() : nullptr; }
    // One of the route's controls has the focus: nothing is left to wait for.
    void gestartet()
    {
        if (!m_startOffen)
            return;
        m_startOffen = false;
        platz()->setProperty(startOffenName, false);
        if (m_vorlaeufig)
            m_vorlaeufig->setProperty(startOffenName, false);
        m_vorlaeufig = nullptr;
    }
    void startNachholen()
    {
        QWidget* f = window()->focusWidget();
        if (m_startOffen && f && (f == platz() || f == m_vorlaeufig))
            beginnen();
    }

    // A control of that key took the place of one that went with the focus: it takes the focus.
    bool nachfolger(const QString& schluessel)
    {
        QWidget* w = mitSchluessel(schluessel);
        if (!w)
            return false;
        loslassen();
        fokusDorthin(w, Qt::OtherFocusReason);
        return true;
    }

    // After a control at ort (of that key) went: the control rebuilt with its key, else
    // the one after it in reading order. False when there is neither.
    bool fokusWiederfinden(const QString& schluessel, QPoint ort)
    {
        QWidget* ziel = mitSchluessel(schluessel);
        // Rebuilt disabled (once answered, or while its answer is sent): the stop after it in
        // reading order, else the one after its place; with neither the focus waits for it, and
        // for the control after its place when a later rebuild takes it.
        QWidget* neu = nullptr;
        if (!ziel && !schluessel.isEmpty())
            for (QWidget* w : findChildren<QWidget*>(schluessel))
                if (w->isVisible() && !w->isEnabled() && !w->size().isEmpty())
                    neu = w;
        if (!ziel && neu) {
            const QList<QWidget*> folge = Tastatur::lesefolge(this, neu);
            const qsizetype i = folge.indexOf(neu);
            if (i >= 0 && i + 1 < folge.size())
                ziel = folge[i + 1];
        }
        // By place: the one after it, else the last before it (it was the last), never the
        // way back, where a next Enter or Space would leave.
        if (!ziel)
            ziel = Tastatur::nachfolger(this, ort);
        if (!ziel && neu) {
            warten(neu);
            m_geparktOrt = ort;
            return true;
        }
        if (!ziel) {
            const QList<QWidget*> folge = Tastatur::lesefolge(this);
            const auto letzter = std::find_if(folge.rbegin(), folge.rend(),
                                              [](const QWidget* w) { return !Tastatur::istWegZurueck(w); });
            ziel = letzter != folge.rend() ? *letzter : nullptr;
        }
        if (!ziel || (ziel->objectName() != schluessel && Tastatur::istWegZurueck(ziel)))
            return false;
        fokusDorthin(ziel, Qt::OtherFocusReason);
        return true;
    }

private:
    // The reachable control of that key, or none.
    QWidget* mitSchluessel(const QString& schluessel) const
    {
        if (!schluessel.isEmpty())
            for (QWidget* w : findChildren<QWidget*>(schluessel))
                if (Tastatur::erreichbar(w))
                    return w;
        return nullptr;
    }

    // The focus to ziel, which comes into view in every scroll area around it; not after a
    // click, where the view stays where the member put it.
    void fokusDorthin(QWidget* ziel, Qt::FocusReason grund)
    {
        ziel->setFocus(grund);
        if (!Fokusring::perTastatur())
            return;
        for (QWidget* w = ziel->parentWidget(); w && w != this; w = w->parentWidget())
            if (auto* bereich = qobject_cast<QScrollArea*>(w))
                bereich->ensureWidgetVisible(ziel, 16, 16);
    }

    // The route's stops in focus order with the overlays' stops placed by where they
    // stand; nullptr marks where anker lies when it is no stop itself.
    QList<QWidget*> stopps(const QWidget* anker) const
    {
        QList<QWidget*> ziele;
        for (QWidget* w : Tastatur::lesefolge(this, anker)) {
            if (Tastatur::erreichbar(w))
                ziele << w;
            else if (w == anker)
                ziele << nullptr;
        }
        QWidget* fenster = window();
        const auto oben = [fenster](const QWidget* w) { return w->mapTo(fenster, QPoint(0, 0)).y(); };
        for (QWidget* ueber : Tastatur::ueberlagen(fenster)) {
            if (ueber == this || isAncestorOf(ueber) || ueber->isAncestorOf(this))
                continue;
            QList<QWidget*> gruppe;
            const qsizetype alle = ueber->findChildren<QWidget*>().size();
            qsizetype gesehen = 0;
            for (QWidget* w = ueber->nextInFocusChain(); w && w != ueber && gesehen < alle; w = w->nextInFocusChain())
                if (ueber->isAncestorOf(w)) {
                    ++gesehen;
                    if (Tastatur::erreichbar(w))
                        gruppe << w;
                }
            if (gruppe.isEmpty())
                continue;
            const int y = oben(ueber);
            qsizetype i = 0;
            while (i < ziele.size() && (!ziele[i] || oben(ziele[i]) <= y))
                ++i;
            for (QWidget* w : gruppe)
                ziele.insert(i++, w);
        }
        return ziele;
    }

    void gehen(QWidget* w)
    {
        const QString schluessel = w->objectName();
        const QPoint ort = w->mapTo(this, QPoint(w->width() / 2, w->height() / 2));
        // Where the focus only rested, the route begins again once the rebuild is done.
        const bool wartend = w == vorlaeufig();
        loslassen();
        QWidget* halter = platz();
        halter->setFocus(Qt::OtherFocusReason);
        QPointer<QWidget> h(halter);
        QTimer::singleShot(0, this, [this, h, schluessel, ort, wartend] {
            if (h && QApplication::focusWidget() == h) {
                if (wartend)
                    beginnen();
                else if (!fokusWiederfinden(schluessel, ort))
                    abwarten();
            }
        });
    }

    void warten(QWidget* w)
    {
        if (m_geparkt != w) {
            loslassen();
            m_geparkt = w;
            m_geparktSchluessel = w->objectName();
            w->installEventFilter(this);
        }
        platz()->setFocus(Qt::OtherFocusReason);
        // A rebuild puts a new control in the place of the old one in the same turn.
        QTimer::singleShot(0, this, [this] { zurueckholen(); });
    }
    void loslassen()
    {
        if (m_geparkt)
            m_geparkt->removeEventFilter(this);
        m_geparkt = nullptr;
        m_geparktSchluessel.clear();
        m_geparktOrt = QPoint(-1, -1);
    }
    void zurueckholen()
    {
        if (!m_geparktSchluessel.isEmpty() || m_geparkt) {
            QWidget* f = QApplication::focusWidget();
            if (!f || f->window() != window())
                f = window()->focusWidget();
            if (f && f != platz()) {
                loslassen();
                return;
            }
        }
        if (m_geparkt && Tastatur::erreichbar(m_geparkt)) {
            QWidget* w = m_geparkt;
            loslassen();
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!m_geparkt || !m_geparkt->isVisible()) {
            if (m_geparktOrt.x() >= 0) {
                const QString schluessel = m_geparktSchluessel;
                const QPoint ort = m_geparktOrt;
                loslassen();
                if (fokusWiederfinden(schluessel, ort))
                    return;
            } else if (nachfolger(m_geparktSchluessel)) {
                return;
            }
        }
        if (!m_geparkt)
            m_geparktSchluessel.clear();
    }

    Route m_route;
    QPointer<QWidget> m_inhalt;
    bool m_weiterGegeben = false;
    bool m_ungehoert = false;
    Flaeche* m_flaeche = nullptr;
    double m_barriere = 1;
    QPointer<QWidget> m_geparkt;      // the control whose focus waits on the route
    QString m_geparktSchluessel;      // its key, for the control that takes its place
    QPoint m_geparktOrt{-1, -1};      // where the control it stands for was, when that went
    QPointer<QWidget> m_vorUeberlage; // the route's control the member left for an overlay
    bool m_startOffen = false;        // opened with no control to start on yet
    QPointer<QWidget> m_vorlaeufig;   // where the focus rests meanwhile
};

struct Navigator::Eintrag
{
    QPointer<RoutenRahmen> rahmen;
    QPointer<QWidget> inhalt;
    QWidget* roh = nullptr; // identity only, never dereferenced
    Route route;
    std::shared_ptr<RoutenErgebnis> ergebnis;
    QPointer<QWidget> fokus; // where the focus was when a route covered this one
    bool halten = false;     // stays visible while the route above animates in
    SchlussHaken haken;
};

Navigator::Navigator(QWidget* parent) : QWidget(parent), m_snackBars(new SnackBarHost(this))
{
    setObjectName(QStringLiteral("navigator"));
    if (!g_global) {
        g_global = this;
        SnackBarHost::setGlobal(m_snackBars);
    }
    // A control that goes while it has the focus (a screen rebuilt after an answer) leaves
    // none behind: the top route takes it, so that Tab and Escape still act there.
    // A control that only went out of reach (inside a part disabled as a whole) gets it back
    // when it can take it again; one that went gives it to the control rebuilt in its place
    // (of the same key), else to the one after it, else to the route.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* jetzt) {
        if (jetzt) {
            for (const Eintrag& e : std::as_const(m_eintraege))
                if (e.rahmen && jetzt != e.rahmen->platz() && jetzt != e.rahmen->vorlaeufig()
                    && e.rahmen->isAncestorOf(jetzt))
                    e.rahmen->gestartet();
            return;
        }
        const bool hier = alt && isAncestorOf(alt);
        const bool wartend = hier && wartetAufStart(alt);
        const QString schluessel = hier ? alt->objectName() : QString();
        const QPointer<QWidget> weg(hier ? alt : nullptr);
        QPointer<RoutenRahmen> rahmen = m_eintraege.isEmpty() ? nullptr : m_eintraege.last().rahmen.data();
        QPoint ort(-1, -1);
        if (alt && rahmen && rahmen->isAncestorOf(alt))
            ort = alt->mapTo(rahmen.data(), QPoint(alt->width() / 2, alt->height() / 2));
        QTimer::singleShot(0, this, [this, schluessel, weg, rahmen, ort, wartend] {
            if (QApplication::focusWidget() || !isVisible() || !isActiveWindow() || m_eintraege.isEmpty())
                return;
            RoutenRahmen* r = m_eintraege.last().rahmen;
            if (!r)
                return;
            if (wartend && r == rahmen)
                r->beginnen();
            else if (weg && r->isAncestorOf(weg) && weg->isVisible() && !Tastatur::erreichbar(weg))
                r->parken(weg);
            else if (!(r == rahmen && ort.x() >= 0 && r->fokusWiederfinden(schluessel, ort)))
                r->abwarten();
        });
    });
}

Navigator::~Navigator()
{
    // QWidget's own destructor still moves the focus; by then this is no navigator.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    m_zerstoert = true;
    const auto eintraege = std::move(m_eintraege);
    for (const Eintrag& e : eintraege) {
        e.ergebnis->abschliessen({});
        delete e.rahmen.data();
    }
}

Navigator* Navigator::global()
{
    return g_global;
}

Navigator* Navigator::von(const QWidget* kontext)
{
    for (const QWidget* w = kontext; w; w = w->parentWidget())
        if (auto* n = qobject_cast<const Navigator*>(w))
            return const_cast<Navigator*>(n);
    return g_global;
}

Navigator::Bedingung Navigator::mitName(const QString& name)
{
    return [name](const RouteInfo& r) { return r.name == name; };
}

Navigator::Bedingung Navigator::keine()
{
    return [](const RouteInfo&) { return false; };
}

RouteInfo Navigator::info(int i) const
{
    const Eintrag& e = m_eintraege[i];
    RouteInfo r;
    r.inhalt = e.inhalt;
    r.name = e.route.name.isEmpty() && e.inhalt ? e.inhalt->objectName() : e.route.name;
    r.art = e.route.art;
    r.index = i;
    return r;
}

QList<RouteInfo> Navigator::routen() const
{
    QList<RouteInfo> r;
    for (int i = 0; i < m_eintraege.size(); ++i)
        r << info(i);
    return r;
}

QCoro::Task<> Navigator::bisObenauf(QPointer<QWidget> kontext)
{
    for (;;) {
        if (!kontext)
            co_return;
        QPointer<Navigator> nav(von(kontext));
        if (!nav)
            co_return;
        const QWidget* oben = nav->current();
        if (!oben || oben == kontext || oben->isAncestorOf(kontext) || !nav->isAncestorOf(kontext))
            co_return;
        // A guard in this frame: gone with it, it takes its connections along.
        auto geaendert = std::make_shared<GeteiltesErgebnis<bool>>();
        QObject waechter;
        auto melden = [&waechter, geaendert] {
            // Not from inside the navigator's own change.
            QTimer::singleShot(0, &waechter, [geaendert] { geaendert->beenden(true); });
        };
        connect(nav.data(), &Navigator::routesChanged, &waechter, melden);
        connect(nav.data(), &QObject::destroyed, &waechter, melden);
        GeteiltesErgebnis<bool>::Warten warten{geaendert};
        co_await warten;
    }
}

QWidget* Navigator::current() const
{
    return m_eintraege.isEmpty() ? nullptr : m_eintraege.last().inhalt.data();
}

bool Navigator::fokusWeiter(bool vor)
{
    RoutenRahmen* r = m_eintraege.isEmpty() ? nullptr : m_eintraege.last().rahmen.data();
    return r && r->weiter(vor);
}

bool Navigator::wartetAufStart(const QWidget* w)
{
    return w && w->property(startOffenName).toBool();
}

void Navigator::startAufgeben()
{
    if (RoutenRahmen* r = m_eintraege.isEmpty() ? nullptr : m_eintraege.last().rahmen.data())
        r->gestartet();
}

void Navigator::startNachholen()
{
    if (m_nachholenGeplant)
        return;
    m_nachholenGeplant = true;
    // After the layout has given what showed its place.
    QTimer::singleShot(0, this, [this] {
        m_nachholenGeplant = false;
        if (RoutenRahmen* r = m_eintraege.isEmpty() ? nullptr : m_eintraege.last().rahmen.data())
            r->startNachholen();
    });
}

void Navigator::fokusZurRoute()
{
    if (RoutenRahmen* r = m_eintraege.isEmpty() ? nullptr : m_eintraege.last().rahmen.data())
        r->zurueckAusUeberlage();
}

int Navigator::depth() const
{
    return int(m_eintraege.size());
}

QSize Navigator::sizeHint() const
{
    for (auto it = m_eintraege.crbegin(); it != m_eintraege.crend(); ++it)
        if (it->route.istSeite() && it->inhalt)
            return it->inhalt->sizeHint();
    return QWidget::sizeHint();
}

Navigator::Eintrag Navigator::neu(QWidget* route, Route art)
{
    Eintrag e;
    e.route = std::move(art);
    e.inhalt = route;
    e.roh = route;
    e.ergebnis = std::make_shared<RoutenErgebnis>();
    e.rahmen = new RoutenRahmen(this, route, e.route);
    e.rahmen->setGeometry(rect());
    connect(route, &QObject::destroyed, m_routenWaechter.get(), [this, route] { inhaltWeg(route); });
    return e;
}

std::shared_ptr<RoutenErgebnis> Navigator::oeffnen(QWidget* route, Route art)
{
    Eintrag e = neu(route, std::move(art));
    auto ergebnis = e.ergebnis;
    einsetzen(std::move(e), true);
    return ergebnis;
}

void Navigator::push(QWidget* route, Route art)
{
    einsetzen(neu(route, std::move(art)), true);
}

void Navigator::replace(QWidget* route, Route art)
{
    Eintrag e = neu(route, std::move(art));
    if (!m_eintraege.isEmpty()) {
        // The new route goes in first, so the old one never uncovers what lies below.
        const int alt = depth() - 1;
        einsetzen(std::move(e), false);
        entfernen(alt, {}, false);
    } else {
        einsetzen(std::move(e), false);
    }
}

void Navigator::pushAndRemoveUntil(QWidget* route, const Bedingung& bisHier, Route art)
{
    Eintrag e = neu(route, std::move(art));
    int behalten = depth();
    while (behalten > 0 && !bisHier(info(behalten - 1)))
        --behalten;
    einsetzen(std::move(e), true);
    while (depth() - 1 > behalten)
        entfernen(behalten, {}, false);
}

void Navigator::setRoot(QWidget* route)
{
    pushAndRemoveUntil(route, keine(), Route());
}

bool Navigator::pop(const QVariant& ergebnis)
{
    if (depth() <= 1)
        return false;
    entfernen(depth() - 1, ergebnis, true);
    return true;
}

void Navigator::popUntil(const Bedingung& bisHier)
{
    while (depth() > 1 && !bisHier(info(depth() - 1)))
        entfernen(depth() - 1, {}, depth() == 2 || bisHier(info(depth() - 2)));
}

bool Navigator::schliessen(const QWidget* innerhalb, const QVariant& ergebnis)
{
    Navigator* n = von(innerhalb);
    if (!n)
        return false;
    const int i = n->indexVon(innerhalb);
    if (i < 0 || (i == 0 && n->depth() == 1))
        return false;
    n->entfernen(i, ergebnis, i == n->depth() - 1);
    return true;
}

bool Navigator::setSchlussHaken(const QWidget* innerhalb, SchlussHaken haken)
{
    Navigator* n = von(innerhalb);
    if (!n)
        return false;
    const int i = n->indexVon(innerhalb);
    if (i < 0)
        return false;
    n->m_eintraege[i].haken = std::move(haken);
    return true;
}

int Navigator::indexVon(const QWidget* w) const
{
    for (const QWidget* x = w; x; x = x->parentWidget())
        for (int i = 0; i < m_eintraege.size(); ++i)
            if (m_eintraege[i].rahmen == x)
                return i;
    return -1;
}

void Navigator::einsetzen(Eintrag e, bool animiert)
{
    if (!m_eintraege.isEmpty()) {
        Eintrag& oben = m_eintraege.last();
        QWidget* f = QApplication::focusWidget();
        oben.fokus = (f && oben.rahmen && oben.rahmen->isAncestorOf(f)) ? f : nullptr;
    }
    RoutenRahmen* r = e.rahmen;
    const Route art = e.route;
    m_eintraege << std::move(e);
    animiert = animiert && Animation::aktiv() && isVisible() && depth() > 1;
    if (animiert && art.istSeite()) {
        for (Eintrag& x : m_eintraege)
            x.halten = x.rahmen != r && x.rahmen && x.rahmen->isVisible();
    }
    anordnen();
    r->show();
    r->raise();
    m_snackBars->raise();

    // Focus goes to where the member starts on the new route, seen at once.
    r->beginnen();

    if (animiert) {
        QPointer<RoutenRahmen> rp(r);
        QPointer<Navigator> self(this);
        if (art.istSeite()) {
            auto* eff = new Erscheinen(r);
            const double weg = art.art == Route::Art::vollbildDialog ? height() * 0.25 : height() * 0.04;
            eff->setDeckkraft(0);
            eff->setVersatz(QPointF(0, weg));
            r->setGraphicsEffect(eff);
            Animation::starten(
                r, art.art == Route::Art::vollbildDialog ? 300 : 250, QEasingCurve::OutCubic,
                [eff, weg](double t) {
                    eff->setDeckkraft(std::min(1.0, t * 1.5));
                    eff->setVersatz(QPointF(0, weg * (1 - t)));
                },
                [rp, self] {
                    if (rp)
                        rp->setGraphicsEffect(nullptr);
                    if (self) {
                        for (Eintrag& x : self->m_eintraege)
                            x.halten = false;
                        self->anordnen();
                    }
                });
        } else {
            r->setBarriere(0);
            QWidget* fl = r->flaeche();
            auto* eff = new Erscheinen(fl);
            const bool sheet = art.art == Route::Art::bottomSheet;
            r->anordnen();
            const double weg = sheet ? fl->height() : 0;
            eff->setDeckkraft(sheet ? 1 : 0);
            eff->setVersatz(QPointF(0, weg));
            fl->setGraphicsEffect(eff);
            QPointer<QWidget> flp(fl);
            Animation::starten(
                r, sheet ? 250 : 150, sheet ? QEasingCurve::OutCubic : QEasingCurve::OutQuad,
                [rp, eff, weg, sheet](double t) {
                    if (rp)
                        rp->setBarriere(t);
                    if (!sheet)
                        eff->setDeckkraft(t);
                    eff->setVersatz(QPointF(0, weg * (1 - t)));
                },
                [flp] {
                    if (flp)
                        flp->setGraphicsEffect(nullptr);
                });
        }
    }
    emit routesChanged();
}

void Navigator::entfernen(int index, const QVariant& ergebnis, bool animiert)
{
    if (index < 0 || index >= m_eintraege.size())
        return;
    Eintrag e = m_eintraege.takeAt(index);
    const bool warOben = index == m_eintraege.size();
    QPixmap bild;
    QRect bildOrt;
    QRect teil;
    QColor barriere;
    bool sheet = false;
    double weg = 0;
    if (e.rahmen) {
        if (animiert && warOben && Animation::aktiv() && e.rahmen->isVisible() && !e.rahmen->size().isEmpty()) {
            sheet = e.route.art == Route::Art::bottomSheet;
            if (e.rahmen->flaeche()) {
                teil = e.rahmen->flaecheMitRand();
                barriere = e.rahmen->barriereFarbe();
            }
            bild = e.rahmen->grab(teil.isValid() ? teil : QRect(QPoint(), e.rahmen->size()));
            bildOrt = e.rahmen->geometry();
            weg = sheet && e.rahmen->flaeche() ? e.rahmen->flaeche()->height() * 0.6 : height() * 0.03;
        }
        e.rahmen->hide();
        e.rahmen->deleteLater();
    }
    anordnen();
    if (!bild.isNull()) {
        auto* abgang = new Abgang(this, bildOrt, std::move(bild), teil, barriere);
        QPointer<Abgang> ap(abgang);
        Animation::starten(
            abgang, sheet ? 200 : 150, QEasingCurve::InQuad,
            [ap, weg](double t) {
                if (ap)
                    ap->setStand(1 - t, weg * t);
            },
            [ap] {
                if (!ap)
                    return;
                // The picture's heap goes back to the system now, not kept for later.
                ap->bildLoslassen();
                ap->deleteLater();
                Plattform::hole<Speicherrueckgabe>().zurueckgeben();
            });
    }
    if (warOben && !m_eintraege.isEmpty()) {
        const Eintrag& neuOben = m_eintraege.last();
        if (neuOben.fokus)
            neuOben.fokus->setFocus(Qt::OtherFocusReason);
        else if (neuOben.rahmen && !neuOben.rahmen->isAncestorOf(QApplication::focusWidget()))
            neuOben.rahmen->beginnen();
    }
    // The hook may look at the route; it still exists until the event loop runs.
    const QVariant wert = e.haken ? std::exchange(e.haken, {})(ergebnis) : ergebnis;
    e.ergebnis->abschliessen(wert);
    emit routesChanged();
}

void Navigator::inhaltWeg(QWidget* inhalt)
{
    if (m_zerstoert)
        return;
    for (int i = 0; i < m_eintraege.size(); ++i)
        if (m_eintraege[i].roh == inhalt) {
            // The content is half destroyed: its hook must not run.
            m_eintraege[i].haken = {};
            entfernen(i, {}, false);
            return;
        }
}

void Navigator::anordnen()
{
    int obersteSeite = -1;
    for (int i = int(m_eintraege.size()) - 1; i >= 0; --i)
        if (m_eintraege[i].route.istSeite()) {
            obersteSeite = i;
            break;
        }
    int untenAbstand = 0;
    for (int i = 0; i < m_eintraege.size(); ++i) {
        Eintrag& e = m_eintraege[i];
        if (!e.rahmen)
            continue;
        e.rahmen->setGeometry(rect());
        const bool sichtbar = i >= obersteSeite || e.halten;
        e.rahmen->setVisible(sichtbar);
        if (sichtbar)
            e.rahmen->raise();
    }
    if (!m_eintraege.isEmpty()) {
        const Eintrag& oben = m_eintraege.last();
        if (oben.route.art == Route::Art::bottomSheet && oben.rahmen && oben.rahmen->flaeche()) {
            oben.rahmen->anordnen();
            untenAbstand = oben.rahmen->flaeche()->height();
        }
    }
    m_snackBars->raise();
    m_snackBars->setUntenAbstand(untenAbstand);
}

void Navigator::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    anordnen();
}

} // namespace norvana
