#pragma once

#include <QObject>
#include <QPointF>

class QAbstractScrollArea;

namespace norvana {

// Pull to refresh on a scroll area: dragging down past the top by
// schwelle pixels and letting go asks for a reload. The release that ends
// such a pull is no tap on what lies under it.
class ZiehenZumNeuladen : public QObject
{
    Q_OBJECT
public:
    static constexpr int schwelle = 64;

    explicit ZiehenZumNeuladen(QAbstractScrollArea* flaeche);

signals:
    void neuladen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAbstractScrollArea* m_flaeche;
    // Kept apart from the scroll area: the viewport's own teardown sends events through the
    // filter while the scroll area is already being destroyed.
    QObject* m_viewport;
    bool m_aktiv = false;
    bool m_gezogen = false;
    QPointF m_start;
};

} // namespace norvana
