#include "screens/WelcomeScreen.h"
#include "services/LanguageService.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

WelcomeScreen::WelcomeScreen(QWidget* parent) : QWidget(parent), m_titel(new QLabel(this))
{
    setObjectName(QStringLiteral("welcome"));
    m_titel->setObjectName(QStringLiteral("welcome-titel"));
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titel);
    retranslate();
}

void WelcomeScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

void WelcomeScreen::retranslate()
{
    m_titel->setText(LanguageService::instance().code() == QLatin1String("de") ? QStringLiteral("Willkommen")
                                                                               : QStringLiteral("Welcome"));
}

} // namespace norvana
