#include "toolkit/ZeilenListe.h"
#include "toolkit/Fokusring.h"

#include "toolkit/Thema.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace norvana {

ZeilenListe::ZeilenListe(QWidget* parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    // Long lists are laid out in steps, so the first rows show without waiting for all.
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
}

QModelIndex ZeilenListe::zeileMit(const QString& schluessel) const
{
    if (!model())
        return {};
    const int n = model()->rowCount(rootIndex());
    for (int i = 0; i < n; ++i) {
        const QModelIndex index = model()->index(i, 0, rootIndex());
        if (index.data(ZeilenRolle::schluessel).toString() == schluessel)
            return index;
    }
    return {};
}

void ZeilenListe::setHoeheNachInhalt(bool ja)
{
    m_nachInhalt = ja;
    setVerticalScrollBarPolicy(ja ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    QSizePolicy politik = sizePolicy();
    politik.setHeightForWidth(ja);
    setSizePolicy(politik);
    m_inhaltHoehe = -1;
    updateGeometry();
}

void ZeilenListe::setModel(QAbstractItemModel* modell)
{
    for (const QMetaObject::Connection& v : std::as_const(m_modellVerbindungen))
        disconnect(v);
    m_modellVerbindungen.clear();
    QListView::setModel(modell);
    if (!modell)
        return;
    m_modellVerbindungen = {
        connect(modell, &QAbstractItemModel::modelReset, this, &ZeilenListe::inhaltGeaendert),
        connect(modell, &QAbstractItemModel::layoutChanged, this, &ZeilenListe::inhaltGeaendert),
        connect(modell, &QAbstractItemModel::rowsInserted, this, &ZeilenListe::inhaltGeaendert),
        connect(modell, &QAbstractItemModel::rowsRemoved, this, &ZeilenListe::inhaltGeaendert),
        connect(modell, &QAbstractItemModel::dataChanged, this, &ZeilenListe::inhaltGeaendert),
    };
}

void ZeilenListe::doItemsLayout()
{
    QListView::doItemsLayout();
    // A row's height changed (the delegate forgot it): the page lays the list out anew.
    inhaltGeaendert();
}

void ZeilenListe::inhaltGeaendert()
{
    if (!m_nachInhalt)
        return;
    if (!isVisible()) {
        // Not laid out yet: its width now is none it will be shown at, so its rows are not
        // measured for it; the layout asks for the height once it knows the width.
        m_inhaltHoehe = -1;
        updateGeometry();
        return;
    }
    const int h = heightForWidth(width());
    if (h == m_inhaltHoehe)
        return;
    m_inhaltHoehe = h;
    updateGeometry();
}

int ZeilenListe::heightForWidth(int breite) const
{
    // What the list keeps around its viewport (frame, margins) stays the same at any width.
    const QMargins raender = viewportMargins();
    const int rahmenBreite = 2 * frameWidth() + raender.left() + raender.right();
    const int rahmenHoehe = 2 * frameWidth() + raender.top() + raender.bottom();
    if (!m_nachInhalt || !model() || !itemDelegate())
        return rahmenHoehe;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // No view in the option: the delegate measures for this width, not the viewport's.
    option.widget = nullptr;
    option.rect = QRect(0, 0, std::max(1, breite - rahmenBreite), 0);
    int summe = 0;
    const int n = model()->rowCount(rootIndex());
    for (int i = 0; i < n; ++i) {
        const QModelIndex index = model()->index(i, 0, rootIndex());
        if (!isRowHidden(i))
            summe += itemDelegateForIndex(index)->sizeHint(option, index).height() + 2 * spacing();
    }
    return summe + rahmenHoehe;
}

QSize ZeilenListe::sizeHint() const
{
    if (!m_nachInhalt)
        return QListView::sizeHint();
    return {QListView::sizeHint().width(), heightForWidth(width())};
}

QSize ZeilenListe::minimumSizeHint() const
{
    if (!m_nachInhalt)
        return QListView::minimumSizeHint();
    return {QListView::minimumSizeHint().width(), heightForWidth(width())};
}

void ZeilenListe::mousePressEvent(QMouseEvent* e)
{
    QListView::mousePressEvent(e);
    const QModelIndex index = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && index.isValid() && (index.flags() & Qt::ItemIsEnabled)) {
        m_gedrueckt = index;
        viewport()->update(visualRect(index));
    }
}

void ZeilenListe::mouseReleaseEvent(QMouseEvent* e)
{
    const QPersistentModelIndex war = m_gedrueckt;
    m_gedrueckt = QPersistentModelIndex();
    QListView::mouseReleaseEvent(e);
    if (!war.isValid())
        return;
    viewport()->update(visualRect(war));
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()) == war)
        emit gewaehlt(war);
}

void ZeilenListe::keyPressEvent(QKeyEvent* e)
{
    const QModelIndex index = currentIndex();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && index.isValid()
        && (index.flags() & Qt::ItemIsEnabled)) {
        emit gewaehlt(index);
        return;
    }
    QListView::keyPressEvent(e);
}

void ZeilenListe::wheelEvent(QWheelEvent* e)
{
    // A list as tall as its rows has nothing to scroll: the page around it takes the wheel.
    if (m_nachInhalt) {
        e->ignore();
        return;
    }
    QListView::wheelEvent(e);
}

void ZeilenListe::leaveEvent(QEvent* e)
{
    QListView::leaveEvent(e);
    viewport()->update();
}

ZeilenDelegate::ZeilenDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
    // Colours are read when painting; fonts and text sizes change the heights.
    connect(&Thema::instanz(), &Thema::geaendert, this, &ZeilenDelegate::vergessen);
}

int ZeilenDelegate::zeilenBreite(const QStyleOptionViewItem& option)
{
    // Rows span the viewport, so heights are worked out for its width.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

QSize ZeilenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int breite = zeilenBreite(option);
    const QString schluessel = index.data(ZeilenRolle::schluessel).toString();
    if (schluessel.isEmpty())
        return {breite, hoehe(index, breite)};
    // The view's own width, or another one a layout around the list asks about.
    auto& hoehen = qobject_cast<const QAbstractItemView*>(option.widget) ? m_hoehen : m_andereBreite;
    for (const auto* kennt : {&m_hoehen, &m_andereBreite}) {
        auto it = kennt->constFind(schluessel);
        if (it != kennt->cend() && it->first == breite)
            return {breite, it->second};
    }
    const int h = hoehe(index, breite);
    hoehen.insert(schluessel, {breite, h});
    return {breite, h};
}

void ZeilenDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Zustand z;
    z.ueber = option.state & QStyle::State_MouseOver;
    z.fokus = (option.state & QStyle::State_HasFocus) && Fokusring::sichtbar(option.widget);
    z.aktiv = index.flags() & Qt::ItemIsEnabled;
    z.richtung = option.direction;
    if (auto* liste = qobject_cast<const ZeilenListe*>(option.widget))
        z.gedrueckt = liste->gedrueckt() == index;
    // A row whose height changed without the list laying out again (its data came in through
    // another list) leaves the next row where it was: lay out once more after this paint.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget); view && !m_neuAnordnen) {
        const QRect naechste = view->visualRect(index.sibling(index.row() + 1, 0));
        if (naechste.isValid() && naechste.top() != option.rect.bottom() + 1) {
            m_neuAnordnen = true;
            auto* self = const_cast<ZeilenDelegate*>(this);
            QMetaObject::invokeMethod(
                self,
                [self] {
                    self->m_neuAnordnen = false;
                    emit self->sizeHintChanged(QModelIndex());
                },
                Qt::QueuedConnection);
        }
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    malen(*p, QRect(option.rect.topLeft(), QSize(zeilenBreite(option), option.rect.height())), index, z);
    p->restore();
}

void ZeilenDelegate::vergessen()
{
    m_hoehen.clear();
    m_andereBreite.clear();
    // Any index: the view lays out every row again.
    emit sizeHintChanged(QModelIndex());
}

void ZeilenDelegate::zeileVergessen(const QModelIndex& index)
{
    const QString schluessel = index.data(ZeilenRolle::schluessel).toString();
    m_hoehen.remove(schluessel);
    m_andereBreite.remove(schluessel);
    emit sizeHintChanged(index);
}

int ZeilenDelegate::gemessen(const QModelIndex& index) const
{
    auto it = m_hoehen.constFind(index.data(ZeilenRolle::schluessel).toString());
    return it == m_hoehen.cend() ? -1 : it->second;
}

void ZeilenDelegate::spaeterVergessen(const QModelIndex& index) const
{
    auto* self = const_cast<ZeilenDelegate*>(this);
    QMetaObject::invokeMethod(
        self,
        [self, zeile = QPersistentModelIndex(index)] {
            if (zeile.isValid())
                self->zeileVergessen(zeile);
        },
        Qt::QueuedConnection);
}

void ZeilenDelegate::karte(QPainter& p, const QRectF& r, double radius, const QColor& fuellung, const QColor& rand,
                           double randBreite, const Zustand& z, bool tippbar)
{
    QPainterPath pfad;
    pfad.addRoundedRect(r, radius, radius);
    p.fillPath(pfad, fuellung);
    const double schicht = !tippbar ? 0 : z.gedrueckt ? 0.14 : z.ueber ? 0.07 : 0;
    if (schicht > 0 && z.aktiv) {
        QColor c = fuellung.alpha() > 0 && fuellung.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
        c.setAlphaF(float(schicht));
        p.fillPath(pfad, c);
    }
    if (randBreite > 0 && rand.isValid()) {
        p.setPen(QPen(rand, randBreite));
        p.setBrush(Qt::NoBrush);
        const double h = randBreite / 2;
        p.drawRoundedRect(r.adjusted(h, h, -h, -h), std::max(0.0, radius - h), std::max(0.0, radius - h));
    }
    if (tippbar && z.fokus)
        Fokusring::malen(p, r, radius, nullptr);
}

QSize ZeilenDelegate::chipGroesse(const QFont& f, const QString& text, int waagrecht, int senkrecht)
{
    const QFontMetrics fm(f);
    return {fm.horizontalAdvance(text) + 2 * waagrecht + 2, fm.height() + 2 * senkrecht};
}

void ZeilenDelegate::chip(QPainter& p, const QRect& r, const QFont& f, const QString& text, const QColor& textFarbe,
                          const QColor& fuellung, double radius, std::optional<QColor> rand, int waagrecht,
                          int senkrecht)
{
    QRectF flaeche(r);
    if (rand) {
        flaeche.adjust(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(*rand, 1));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(fuellung);
    p.drawRoundedRect(flaeche, radius, radius);
    p.setPen(textFarbe);
    p.setFont(f);
    const QRect innen = r.adjusted(waagrecht, senkrecht, -waagrecht, -senkrecht);
    p.drawText(innen, Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(f).elidedText(text, Qt::ElideRight, innen.width()));
}

int ZeilenDelegate::textHoehe(const QFont& f, const QString& text, int breite)
{
    const QFontMetrics fm(f);
    if (text.isEmpty())
        return fm.height();
    return fm.boundingRect(QRect(0, 0, std::max(1, breite), INT_MAX / 2), Qt::TextWordWrap, text).height();
}

void ZeilenDelegate::text(QPainter& p, const QRect& r, const QFont& f, const QColor& farbe, const QString& text,
                          int ausrichtung)
{
    p.setFont(f);
    p.setPen(farbe);
    p.drawText(r, ausrichtung | Qt::TextWordWrap, text);
}

} // namespace norvana
