#include "toolkit/Navigator.h"

namespace norvana {

namespace {
QPointer<Navigator> g_global;
}

Navigator::Navigator(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("navigator"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    if (!g_global)
        g_global = this;
}

Navigator::~Navigator() = default;

Navigator* Navigator::global()
{
    return g_global;
}

void Navigator::push(QWidget* route)
{
    m_stack->addWidget(route);
    m_stack->setCurrentWidget(route);
    emit routesChanged();
}

void Navigator::replace(QWidget* route)
{
    QWidget* alt = current();
    m_stack->addWidget(route);
    m_stack->setCurrentWidget(route);
    if (alt) {
        m_stack->removeWidget(alt);
        alt->deleteLater();
    }
    emit routesChanged();
}

void Navigator::setRoot(QWidget* route)
{
    while (m_stack->count() > 0) {
        QWidget* w = m_stack->widget(0);
        m_stack->removeWidget(w);
        w->deleteLater();
    }
    push(route);
}

void Navigator::pop()
{
    if (m_stack->count() <= 1)
        return;
    QWidget* alt = current();
    m_stack->removeWidget(alt);
    alt->deleteLater();
    m_stack->setCurrentIndex(m_stack->count() - 1);
    emit routesChanged();
}

QWidget* Navigator::current() const
{
    return m_stack->count() ? m_stack->widget(m_stack->count() - 1) : nullptr;
}

int Navigator::depth() const
{
    return m_stack->count();
}

} // namespace norvana
