#include "widgets/calls/AnrufKarte.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/calls/AnrufRueckweg.h"
#include "services/calls/VoiceCallService.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "widgets/calls/AnrufOverlay.h"
#include "widgets/calls/AnrufTeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace norvana {

namespace {

// 0xFF2E7D32 mixed 86 % towards black, at 82 % opacity.
QColor kartenFarbe()
{
    QColor c(qRound(0x2E * 0.14), qRound(0x7D * 0.14), qRound(0x32 * 0.14));
    c.setAlphaF(0.82);
    return c;
}

} // namespace

AnrufKarte::AnrufKarte(AnrufOverlay& overlay, Navigator* navigator)
    : QWidget(navigator), m_overlay(overlay), m_navigator(navigator), m_navigatorObjekt(navigator)
{
    setObjectName(QStringLiteral("anruf-karte"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::OpenHandCursor);
    // Above every route: its buttons are stops of the top route's Tab cycle.
    Tastatur::alsUeberlage(this);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(18, 0, 12, 0);
    reihe->setSpacing(12);
    m_symbol = new Icon(QStringLiteral("call_made"), 24, QColor(Qt::white), this);
    m_symbol->setObjectName(QStringLiteral("anruf-karte-symbol"));
    reihe->addWidget(m_symbol);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addStretch(1);
    m_titel = Typo::textZeile(this, {15, QFont::DemiBold, QColor(Qt::white)}, "anruf-karte-titel");
    texte->addWidget(m_titel);
    m_hinweis = Typo::textZeile(this, {12, QFont::Normal, QColor(255, 255, 255, 190)}, "anruf-karte-hinweis");
    m_hinweis->setText(QStringLiteral("Tippen für den Anruf"));
    texte->addWidget(m_hinweis);
    texte->addStretch(1);
    reihe->addLayout(texte, 1);
    m_oeffnen = new IconKnopf(QStringLiteral("open_in_full"), QStringLiteral("Zurück zum Anruf"), this);
    m_oeffnen->setObjectName(QStringLiteral("anruf-karte-oeffnen"));
    m_oeffnen->setAccessibleName(AppLocalizations::get(this).anrufZurueck());
    m_oeffnen->setAufLeiste(true);
    connect(m_oeffnen, &QAbstractButton::clicked, this, [] { Dienste::hole<AnrufRueckweg>().zurueck(); });
    reihe->addWidget(m_oeffnen);
    m_auflegen = new Rundknopf(QStringLiteral("call_end"), 44, 22, QColor(0xFFC62828), this);
    m_auflegen->setObjectName(QStringLiteral("anruf-karte-auflegen"));
    m_auflegen->setToolTip(QStringLiteral("Auflegen"));
    m_auflegen->setAccessibleName(AppLocalizations::get(this).hangUp());
    connect(m_auflegen, &QAbstractButton::clicked, this, [this] {
        if (VoiceCallService* d = m_overlay.dienst())
            d->endCall();
    });
    reihe->addWidget(m_auflegen);

    navigator->installEventFilter(this);
    connect(navigator, &Navigator::routesChanged, this, [this] {
        obenHalten();
        hintergrundAuffrischen();
    });
}

void AnrufKarte::zustand(CallState state)
{
    const bool laeuft = state == CallState::inCall;
    m_symbol->setName(laeuft ? QStringLiteral("call") : QStringLiteral("call_made"));
    m_titel->setText(laeuft ? QStringLiteral("Anruf läuft") : QStringLiteral("Wird verbunden …"));
    const bool zurueck = Dienste::hole<AnrufRueckweg>().vorhanden();
    m_hinweis->setVisible(zurueck);
    m_oeffnen->setVisible(zurueck);
}

void AnrufKarte::anordnen()
{
    QWidget* fenster = parentWidget();
    if (!fenster)
        return;
    const int breite = AnrufOverlay::breiteFuer(fenster->width());
    QPoint ort = m_overlay.ort().value_or(m_overlay.standardOrt());
    if (m_overlay.ort()) {
        // A smaller window keeps a dragged card inside.
        ort.setX(std::clamp(ort.x(), AnrufOverlay::rand,
                            std::max(AnrufOverlay::rand, fenster->width() - breite - AnrufOverlay::rand)));
        ort.setY(std::clamp(ort.y(), AnrufOverlay::rand,
                            std::max(AnrufOverlay::rand, fenster->height() - AnrufOverlay::hoehe - AnrufOverlay::rand)));
    }
    setGeometry(ort.x(), ort.y(), breite, AnrufOverlay::hoehe);
    if (isVisible())
        hintergrundAuffrischen();
}

void AnrufKarte::obenHalten()
{
    raise();
}

void AnrufKarte::hintergrundAuffrischen()
{
    if (!m_navigator || size().isEmpty())
        return;
    QPixmap bild(size());
    bild.fill(QColor(0x1A, 0x1A, 0x1A));
    {
        QPainter p(&bild);
        for (QObject* o : m_navigator->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == this || !w->isVisible() || w->isWindow())
                continue;
            const QRect teil = geometry().intersected(w->geometry());
            if (teil.isEmpty())
                continue;
            w->render(&p, teil.topLeft() - pos(), QRegion(teil.translated(-w->pos())),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    // Blur by grabbing small and drawing large again.
    const QSize klein = (size() / 10).expandedTo(QSize(1, 1));
    const QImage unscharf = bild.toImage()
                                .scaled(klein, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_hintergrund = QPixmap::fromImage(unscharf);
    update();
}

void AnrufKarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    p.save();
    p.setClipPath(pfad);
    if (!m_hintergrund.isNull())
        p.drawPixmap(0, 0, m_hintergrund);
    p.fillPath(pfad, kartenFarbe());
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 56), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfad);
}

void AnrufKarte::mousePressEvent(QMouseEvent* e)
{
    m_griff = e->globalPosition().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void AnrufKarte::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const QPoint jetzt = e->globalPosition().toPoint();
    const QPoint delta = jetzt - m_griff;
    m_griff = jetzt;
    m_overlay.verschieben(delta);
}

void AnrufKarte::mouseReleaseEvent(QMouseEvent*)
{
    setCursor(Qt::OpenHandCursor);
}

bool AnrufKarte::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Compared as a plain object: the filter also sees the navigator while it is being destroyed.
    if (objekt == m_navigatorObjekt) {
        if (ereignis->type() == QEvent::Resize) {
            anordnen();
        } else if (ereignis->type() == QEvent::ChildAdded) {
            // A route frame added later goes above; put the card back on top.
            QPointer<AnrufKarte> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->obenHalten();
            });
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void AnrufKarte::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    hintergrundAuffrischen();
}

} // namespace norvana
