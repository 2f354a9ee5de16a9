#include "widgets/chat/ChatNachrichtenListe.h"
#include "toolkit/Fokusring.h"

#include "models/chat/ChatZeile.h"
#include "services/chat/ChatNachrichtenModell.h"
#include "widgets/chat/ChatBlasenDelegate.h"

#include <QKeyEvent>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace norvana {

namespace {

// A wheel notch moves three of these.
constexpr int listenSchritt = 20;

} // namespace

ChatNachrichtenListe::ChatNachrichtenListe(const ChatBlasenDelegate* delegate, QWidget* parent)
    : QListView(parent), m_d(delegate)
{
    setFocusPolicy(Qt::NoFocus);
}

void ChatNachrichtenListe::setModel(QAbstractItemModel* modell)
{
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QListView::setModel(modell);
    if (modell) {
        connect(modell, &QAbstractItemModel::rowsRemoved, this, &ChatNachrichtenListe::_entfernt);
        for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(modell, signal, this, &ChatNachrichtenListe::stoppPruefen);
        connect(modell, &QAbstractItemModel::modelReset, this, &ChatNachrichtenListe::stoppPruefen);
        connect(modell, &QAbstractItemModel::dataChanged, this, &ChatNachrichtenListe::stoppPruefen);
    }
    stoppPruefen();
}

int ChatNachrichtenListe::anhaenge(int zeile) const
{
    const auto* m = qobject_cast<const ChatNachrichtenModell*>(model());
    const ChatZeile* z = m ? m->zeile(zeile) : nullptr;
    return z ? int(z->attachments.size()) : 0;
}

int ChatNachrichtenListe::naechsteHandelbare(int zeile, int schritt) const
{
    const int anzahl = model() ? model()->rowCount(rootIndex()) : 0;
    for (int r = zeile; r >= 0 && r < anzahl; r += schritt)
        if (handelbar(r))
            return r;
    return -1;
}

void ChatNachrichtenListe::stoppPruefen()
{
    const int anzahl = model() ? model()->rowCount(rootIndex()) : 0;
    const QModelIndex aktuell = currentIndex();
    const int zeile =
        aktuell.isValid() && handelbar(aktuell.row()) ? aktuell.row() : naechsteHandelbare(anzahl - 1, -1);
    if (zeile < 0) {
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QString());
        return;
    }
    // By Tab only: a click on a row leaves the focus in the input the member types in.
    setFocusPolicy(Qt::TabFocus);
    const int anhang = zeile == aktuell.row() ? std::clamp(m_anhang, 0, anhaenge(zeile) - 1) : 0;
    if (zeile == aktuell.row())
        m_anhang = anhang;
    const QModelIndex i = model()->index(zeile, 0, rootIndex());
    QString name = i.data(Qt::AccessibleTextRole).toString();
    if (const auto* m = qobject_cast<const ChatNachrichtenModell*>(model()))
        if (const ChatZeile* z = m->zeile(zeile))
            name += QLatin1Char(' ') + z->attachments[anhang].dateiname;
    setAccessibleName(name.trimmed());
}

void ChatNachrichtenListe::currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher)
{
    QListView::currentChanged(aktuell, vorher);
    m_anhang = 0;
    stoppPruefen();
    viewport()->update();
}

void ChatNachrichtenListe::anhangSetzen(int zeile, int anhang)
{
    const QModelIndex i = model()->index(zeile, 0, rootIndex());
    if (i != currentIndex())
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    m_anhang = anhang;
    stoppPruefen();
    // The attachment in view, also in a message taller than the list.
    scrollTo(i);
    const QRect teil = fokusTeil().translated(-viewport()->geometry().topLeft());
    QScrollBar* b = verticalScrollBar();
    if (teil.bottom() > viewport()->height())
        b->setValue(b->value() + teil.bottom() - viewport()->height() + ChatBlasenDelegate::abstand);
    else if (teil.top() < 0)
        b->setValue(b->value() + teil.top() - ChatBlasenDelegate::abstand);
    viewport()->update();
}

bool ChatNachrichtenListe::schreiten(int richtung)
{
    const QModelIndex aktuell = currentIndex();
    if (!aktuell.isValid() || !handelbar(aktuell.row())) {
        const int r = naechsteHandelbare(model() ? model()->rowCount(rootIndex()) - 1 : -1, -1);
        if (r < 0)
            return false;
        anhangSetzen(r, 0);
        return true;
    }
    const int zeile = aktuell.row();
    const int anhang = m_anhang + richtung;
    if (anhang >= 0 && anhang < anhaenge(zeile)) {
        anhangSetzen(zeile, anhang);
        return true;
    }
    const int r = naechsteHandelbare(zeile + richtung, richtung);
    if (r < 0)
        return false;
    anhangSetzen(r, richtung > 0 ? 0 : anhaenge(r) - 1);
    return true;
}

QRect ChatNachrichtenListe::fokusTeil() const
{
    const QModelIndex aktuell = currentIndex();
    if (!aktuell.isValid() || m_anhang >= anhaenge(aktuell.row()))
        return {};
    const QRect zeile = visualRect(aktuell);
    const QRect teil = m_d->anhangFlaeche(aktuell.row(), zeile.width(), m_anhang);
    return teil.isNull() ? QRect() : teil.translated(zeile.topLeft() + viewport()->geometry().topLeft());
}

void ChatNachrichtenListe::keyPressEvent(QKeyEvent* e)
{
    const QModelIndex aktuell = currentIndex();
    const bool ohne = !(e->modifiers() & ~Qt::KeypadModifier);
    const int vor = isRightToLeft() ? -1 : 1;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Taken here, so that Enter never reaches a dialog's default button.
        if (!ohne)
            break;
        if (aktuell.isValid() && m_anhang < anhaenge(aktuell.row()) && m_oeffnen)
            m_oeffnen(aktuell.row(), m_anhang);
        e->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (!ohne)
            break;
        const int richtung = e->key() == Qt::Key_Down    ? 1
                             : e->key() == Qt::Key_Up    ? -1
                             : e->key() == Qt::Key_Right ? vor
                                                         : -vor;
        schreiten(richtung);
        e->accept();
        return;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        if (!ohne)
            break;
        const bool anfang = e->key() == Qt::Key_Home;
        const int anzahl = model() ? model()->rowCount(rootIndex()) : 0;
        const int r = anfang ? naechsteHandelbare(0, 1) : naechsteHandelbare(anzahl - 1, -1);
        if (r >= 0)
            anhangSetzen(r, anfang ? 0 : anhaenge(r) - 1);
        e->accept();
        return;
    }
    default:
        break;
    }
    QListView::keyPressEvent(e);
}

bool ChatNachrichtenListe::gelegt() const
{
    return model() && m_breite >= 0 && m_hoehe.size() == model()->rowCount(rootIndex());
}

int ChatNachrichtenListe::zeileBei(int y) const
{
    // The last row starting at or above y; rows of no height before it are passed over.
    const auto it = std::upper_bound(m_oben.cbegin(), m_oben.cend(), y);
    return int(it - m_oben.cbegin()) - 1;
}

int ChatNachrichtenListe::hoeheVon(const QStyleOptionViewItem& o, int zeile) const
{
    // The rows' width, which may already leave room for the scroll bar still to show.
    if (itemDelegate() == m_d && m_breite >= 0)
        return m_d->hoehe(zeile, m_breite);
    return itemDelegate()->sizeHint(o, model()->index(zeile, 0, rootIndex())).height();
}

int ChatNachrichtenListe::schmaleBreite() const
{
    // Qt shows the bar once the event loop runs and then narrows the viewport by its width. Not for
    // bars over the content, nor where the bar is there already or never comes.
    const QScrollBar* b = verticalScrollBar();
    const int breite = viewport()->width();
    if (itemDelegate() != m_d || verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded || b->isVisibleTo(this)
        || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, b))
        return breite;
    const int schmal = breite - b->sizeHint().width();
    return schmal > 0 ? schmal : breite;
}

void ChatNachrichtenListe::summen(int ab)
{
    m_oben.resize(m_hoehe.size() + 1);
    ab = std::clamp(ab, 0, int(m_hoehe.size()));
    // Plain pointers: this runs over every row below a corrected one, at every such frame.
    int* oben = m_oben.data();
    const int* hoehe = m_hoehe.constData();
    for (qsizetype r = ab, n = m_hoehe.size(); r < n; ++r)
        oben[r + 1] = oben[r] + hoehe[r];
}

ChatNachrichtenListe::Halt ChatNachrichtenListe::halt() const
{
    const QScrollBar* b = verticalScrollBar();
    Halt h;
    h.amEnde = b->value() >= b->maximum() - 4;
    if (!m_hoehe.isEmpty() && m_oben.size() == m_hoehe.size() + 1) {
        h.zeile = std::clamp(zeileBei(b->value()), 0, int(m_hoehe.size()) - 1);
        h.versatz = b->value() - m_oben[h.zeile];
    }
    return h;
}

void ChatNachrichtenListe::zurueck(const Halt& h)
{
    QScrollBar* b = verticalScrollBar();
    if (h.amEnde)
        b->setValue(b->maximum());
    else if (h.zeile >= 0 && h.zeile < m_hoehe.size())
        b->setValue(m_oben[h.zeile] + h.versatz);
}

void ChatNachrichtenListe::doItemsLayout()
{
    // A hidden list is laid out when it shows, at the width it has then.
    if (!model() || !isVisible()) {
        m_hoehe.clear();
        m_oben = {0};
        m_breite = -1;
        QAbstractItemView::doItemsLayout();
        return;
    }
    // Heights of another width or of other rows say nothing about the rows now.
    const bool gleich = gelegt();
    Halt h = halt();
    if (!gleich)
        h.zeile = -1;
    // Rows that do not fit in view bring the scroll bar, which then narrows the viewport: laid out
    // for that width at once, the rows of a conversation are laid out once, not twice.
    m_breite = schmaleBreite();
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    const int n = model()->rowCount(rootIndex());
    m_hoehe.resize(n);
    for (int r = 0; r < n; ++r)
        m_hoehe[r] = hoeheVon(o, r);
    summen(0);
    if (m_breite != viewport()->width() && gesamtHoehe() <= viewport()->height()) {
        // They fit: no bar comes.
        m_breite = viewport()->width();
        for (int r = 0; r < n; ++r)
            m_hoehe[r] = hoeheVon(o, r);
        summen(0);
    }
    QAbstractItemView::doItemsLayout();
    zurueck(h);
    inSicht();
}

void ChatNachrichtenListe::reset()
{
    QListView::reset();
    m_hoehe.clear();
    m_oben = {0};
    m_breite = -1;
    // At once, so that no frame shows the list empty; this also drops the layout the reset asked for.
    if (model() && isVisible())
        doItemsLayout();
}

void ChatNachrichtenListe::showEvent(QShowEvent* e)
{
    QListView::showEvent(e);
    if (!gelegt())
        doItemsLayout();
}

void ChatNachrichtenListe::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex() || m_breite < 0 || m_hoehe.size() + (end - start + 1) != model()->rowCount(rootIndex())) {
        scheduleDelayedItemsLayout();
        return;
    }
    const Halt h = halt();
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    m_hoehe.insert(start, end - start + 1, 0);
    // The row after the new ones may lose its day title.
    for (int r = start; r <= end + 1 && r < m_hoehe.size(); ++r)
        m_hoehe[r] = hoeheVon(o, r);
    summen(start);
    updateGeometries();
    zurueck(h);
    viewport()->update();
    inSicht();
}

void ChatNachrichtenListe::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // QListView's own bookkeeping of these rows is not kept.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void ChatNachrichtenListe::_entfernt(const QModelIndex& parent, int start, int end)
{
    if (parent != rootIndex())
        return;
    if (m_breite < 0 || m_hoehe.size() - (end - start + 1) != model()->rowCount(rootIndex())) {
        scheduleDelayedItemsLayout();
        return;
    }
    const Halt h = halt();
    m_hoehe.remove(start, end - start + 1);
    summen(start);
    updateGeometries();
    zurueck(h.zeile > end ? Halt{h.zeile - (end - start + 1), h.versatz, h.amEnde} : Halt{-1, 0, h.amEnde});
    viewport()->update();
    inSicht();
}

void ChatNachrichtenListe::dataChanged(const QModelIndex& von, const QModelIndex& bis, const QList<int>& rollen)
{
    QAbstractItemView::dataChanged(von, bis, rollen);
    if (!gelegt() || von.parent() != rootIndex())
        return;
    const Halt h = halt();
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    int erste = -1;
    for (int r = std::max(0, von.row()); r <= bis.row() && r < m_hoehe.size(); ++r) {
        const int neu = hoeheVon(o, r);
        if (neu != m_hoehe[r]) {
            m_hoehe[r] = neu;
            if (erste < 0)
                erste = r;
        }
    }
    if (erste < 0)
        return;
    summen(erste);
    updateGeometries();
    zurueck(h);
    viewport()->update();
    inSicht();
}

void ChatNachrichtenListe::inSicht()
{
    if (m_dabei || !m_d->schaetzt() || !gelegt())
        return;
    m_dabei = true;
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    // A corrected row may bring further rows with estimates into view.
    for (int runde = 0; runde < 8; ++runde) {
        const Halt h = halt();
        const int oben = verticalOffset();
        const int unten = oben + viewport()->height();
        int erste = -1;
        for (int r = std::max(0, zeileBei(oben)); r < m_hoehe.size() && m_oben[r] < unten; ++r) {
            m_d->vermessen(r, m_breite);
            const int neu = hoeheVon(o, r);
            if (neu != m_hoehe[r]) {
                m_hoehe[r] = neu;
                if (erste < 0)
                    erste = r;
            }
        }
        if (erste < 0)
            break;
        summen(erste);
        updateGeometries();
        zurueck(h);
        viewport()->update();
    }
    m_dabei = false;
}

QRect ChatNachrichtenListe::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0 || index.row() >= m_hoehe.size()
        || m_oben.size() != m_hoehe.size() + 1)
        return {};
    return QRect(-horizontalOffset(), m_oben[index.row()] - verticalOffset(), m_breite, m_hoehe[index.row()]);
}

QModelIndex ChatNachrichtenListe::indexAt(const QPoint& punkt) const
{
    if (!model() || m_oben.size() != m_hoehe.size() + 1)
        return {};
    const int y = punkt.y() + verticalOffset();
    if (punkt.x() < 0 || punkt.x() >= m_breite || y < 0 || y >= gesamtHoehe())
        return {};
    const int r = zeileBei(y);
    if (r < 0 || r >= m_hoehe.size())
        return {};
    return model()->index(r, 0, rootIndex());
}

void ChatNachrichtenListe::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const QRect r = visualRect(index);
    if (r.isNull())
        return;
    const int h = viewport()->height();
    int weg = 0;
    switch (hint) {
    case PositionAtTop:
        weg = r.top();
        break;
    case PositionAtBottom:
        weg = r.bottom() + 1 - h;
        break;
    case PositionAtCenter:
        weg = r.center().y() - h / 2;
        break;
    case EnsureVisible:
        if (r.top() < 0 || r.height() > h)
            weg = r.top();
        else if (r.bottom() >= h)
            weg = r.bottom() + 1 - h;
        break;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() + weg);
}

void ChatNachrichtenListe::setzeDeckend(bool deckend)
{
    if (viewport()->testAttribute(Qt::WA_OpaquePaintEvent) == deckend)
        return;
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, deckend);
    viewport()->update();
}

void ChatNachrichtenListe::hintergrundMalen(QPainter& p, const QPoint& ort) const
{
    // As Qt paints a styled background, in the list's own coordinates.
    QStyleOption o;
    o.initFrom(this);
    o.rect = rect();
    p.save();
    p.translate(-(viewport()->pos() + ort));
    style()->drawPrimitive(QStyle::PE_Widget, &o, &p, this);
    p.restore();
}

QColor ChatNachrichtenListe::grundFarbe() const
{
    // The style's background at three places of the viewport; a plain colour is the same at all.
    const QRect r = viewport()->rect();
    QColor farbe;
    for (const QPoint& ort : {r.topLeft(), r.center(), r.bottomRight()}) {
        QImage punkt(1, 1, QImage::Format_ARGB32_Premultiplied);
        punkt.fill(Qt::transparent);
        {
            QPainter p(&punkt);
            hintergrundMalen(p, ort);
        }
        const QColor hier = punkt.pixelColor(0, 0);
        if (hier.alpha() != 255 || (farbe.isValid() && hier != farbe))
            return {};
        farbe = hier;
    }
    return farbe;
}

void ChatNachrichtenListe::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const bool deckend = viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
    if (deckend)
        hintergrundMalen(p, QPoint());
    if (!model() || !gelegt())
        return;
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    // Tells the delegate the plain colour its rows lie on, if they do.
    if (deckend)
        if (const QColor grund = grundFarbe(); grund.isValid())
            o.backgroundBrush = grund;
    const QStyle::State grund = o.state;
    const int oben = e->rect().top() + verticalOffset();
    const int unten = e->rect().bottom() + 1 + verticalOffset();
    for (int r = std::max(0, zeileBei(oben)); r < m_hoehe.size() && m_oben[r] < unten; ++r) {
        if (m_hoehe[r] == 0)
            continue;
        const QModelIndex index = model()->index(r, 0, rootIndex());
        o.rect = visualRect(index);
        o.state = grund;
        const bool ring = index == currentIndex() && Fokusring::sichtbar(this);
        if (ring)
            o.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&p, o, index);
        // The ring around the attachment the keys act on, over the row as it was painted.
        if (ring && itemDelegate() == m_d)
            m_d->anhangRingMalen(p, o.rect, r, m_anhang, this);
    }
}

void ChatNachrichtenListe::resizeEvent(QResizeEvent* e)
{
    const Halt h = halt();
    QAbstractItemView::resizeEvent(e);
    if (!model() || !isVisible())
        return;
    if (viewport()->width() != m_breite) {
        doItemsLayout();
        return;
    }
    zurueck(h);
    inSicht();
}

void ChatNachrichtenListe::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
    inSicht();
}

void ChatNachrichtenListe::updateGeometries()
{
    QScrollBar* b = verticalScrollBar();
    const int h = viewport()->height();
    b->setSingleStep(listenSchritt);
    b->setPageStep(h);
    b->setRange(0, std::max(0, gesamtHoehe() - h));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

int ChatNachrichtenListe::horizontalOffset() const
{
    return 0;
}

int ChatNachrichtenListe::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QModelIndex ChatNachrichtenListe::moveCursor(CursorAction aktion, Qt::KeyboardModifiers)
{
    // The keys walk only through the rows they can act on; the rest is read.
    if (!model())
        return {};
    const int anzahl = model()->rowCount(rootIndex());
    const QModelIndex aktuell = currentIndex();
    int zeile = -1;
    if (!aktuell.isValid() || !handelbar(aktuell.row())) {
        // The newest first, where the list stands.
        zeile = naechsteHandelbare(anzahl - 1, -1);
    } else {
        switch (aktion) {
        case MoveUp:
        case MovePrevious:
        case MovePageUp:
            zeile = naechsteHandelbare(aktuell.row() - 1, -1);
            break;
        case MoveDown:
        case MoveNext:
        case MovePageDown:
            zeile = naechsteHandelbare(aktuell.row() + 1, 1);
            break;
        case MoveHome:
            zeile = naechsteHandelbare(0, 1);
            break;
        case MoveEnd:
            zeile = naechsteHandelbare(anzahl - 1, -1);
            break;
        default:
            break;
        }
        if (zeile < 0)
            return aktuell;
    }
    return zeile < 0 ? QModelIndex() : model()->index(zeile, 0, rootIndex());
}

void ChatNachrichtenListe::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags befehl)
{
    if (!selectionModel() || !gelegt())
        return;
    const QRect r = rect.normalized();
    const int von = zeileBei(r.top() + verticalOffset());
    const int bis = zeileBei(r.bottom() + verticalOffset());
    QItemSelection auswahl;
    if (von >= 0 && von < m_hoehe.size())
        auswahl.select(model()->index(von, 0, rootIndex()),
                       model()->index(std::clamp(bis, von, int(m_hoehe.size()) - 1), 0, rootIndex()));
    selectionModel()->select(auswahl, befehl);
}

QRegion ChatNachrichtenListe::visualRegionForSelection(const QItemSelection& auswahl) const
{
    QRegion gebiet;
    for (const QItemSelectionRange& bereich : auswahl)
        for (int r = bereich.top(); r <= bereich.bottom(); ++r)
            gebiet += visualRect(model()->index(r, 0, rootIndex()));
    return gebiet;
}

void ChatNachrichtenListe::verticalScrollbarAction(int aktion)
{
    QAbstractItemView::verticalScrollbarAction(aktion);
}

void ChatNachrichtenListe::horizontalScrollbarAction(int aktion)
{
    QAbstractItemView::horizontalScrollbarAction(aktion);
}

QSize ChatNachrichtenListe::viewportSizeHint() const
{
    return QSize(m_breite < 0 ? viewport()->width() : m_breite, gesamtHoehe());
}

} // namespace norvana
