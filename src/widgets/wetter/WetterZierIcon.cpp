#include "widgets/wetter/WetterZierIcon.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace norvana {

namespace {

class WetterZierZugang final : public QAccessibleWidget
{
public:
    explicit WetterZierZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* wetterZierFabrik(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("norvana::WetterZierIcon") && objekt && objekt->isWidgetType())
        return new WetterZierZugang(static_cast<QWidget*>(objekt));
    return nullptr;
}

} // namespace

WetterZierIcon::WetterZierIcon(const QString& name, double groesse, FarbRolle farbe, QWidget* parent)
    : Icon(name, groesse, farbe, parent)
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(wetterZierFabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

} // namespace norvana
