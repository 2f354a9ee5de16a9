#include "widgets/eastern/SeasonalBackground.h"

#include "toolkit/Thema.h"
#include "utils/Uhr.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>

namespace norvana {

EasterSzene::EasterSzene(Brightness brightness, QWidget* parent) : QWidget(parent), m_maler(brightness)
{
    setObjectName(QStringLiteral("oster-szene"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    setFocusPolicy(Qt::NoFocus);
}

void EasterSzene::setMaler(const EasterBackgroundPainter& maler)
{
    const bool neu = maler.shouldRepaint(m_maler);
    m_maler = maler;
    if (neu)
        update();
}

void EasterSzene::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_maler.paint(p, size());
}

SeasonalBackground::SeasonalBackground(QWidget* child, bool behindChild)
    : QObject(child), m_child(child), m_behindChild(behindChild)
{
    child->installEventFilter(this);
    connect(&Thema::instanz(), &Thema::geaendert, this, &SeasonalBackground::aktualisieren);
    aktualisieren();
}

bool SeasonalBackground::isEasterSeason()
{
    return Uhr::jetzt().toLocalTime().date().month() == 4;
}

void SeasonalBackground::aktualisieren()
{
    if (!m_child)
        return;
    if (!isEasterSeason()) {
        delete m_szene.data();
        return;
    }
    const Brightness hell = Thema::instanz().brightness();
    if (m_szene) {
        m_szene->setMaler(EasterBackgroundPainter(hell));
        return;
    }
    m_szene = new EasterSzene(hell, m_child);
    m_szene->setGeometry(m_child->rect());
    stapeln();
    m_szene->show();
}

void SeasonalBackground::stapeln()
{
    if (!m_szene)
        return;
    if (m_behindChild)
        m_szene->lower();
    else
        m_szene->raise();
}

bool SeasonalBackground::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == m_child && m_szene) {
        if (e->type() == QEvent::Resize)
            m_szene->setGeometry(m_child->rect());
        // A control added later lies over the scene until it is lifted again.
        else if (e->type() == QEvent::ChildAdded && !m_behindChild
                 && static_cast<QChildEvent*>(e)->child() != m_szene.data())
            stapeln();
    }
    return QObject::eventFilter(objekt, e);
}

} // namespace norvana
