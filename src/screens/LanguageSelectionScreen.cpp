#include "screens/LanguageSelectionScreen.h"
#include "services/LanguageService.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvana {

LanguageSelectionScreen::LanguageSelectionScreen(std::function<void()> onChosen, bool, QWidget* parent)
    : QWidget(parent), m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("sprachwahl"));
    auto* layout = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Sprache / Language"), this);
    titel->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(titel);
    for (const auto& [code, name] : {std::pair{"de", "Deutsch"}, std::pair{"en", "English"}}) {
        auto* knopf = new QPushButton(QString::fromUtf8(name), this);
        knopf->setObjectName(QStringLiteral("sprache-") + QLatin1String(code));
        connect(knopf, &QPushButton::clicked, this, [this, c = QString::fromLatin1(code)] { waehlen(c); });
        layout->addWidget(knopf);
    }
    layout->addStretch();
}

QCoro::Task<> LanguageSelectionScreen::waehlen(QString code)
{
    QPointer<LanguageSelectionScreen> self(this);
    co_await LanguageService::instance().setLanguage(code);
    if (self && m_onChosen)
        m_onChosen();
}

} // namespace norvana
