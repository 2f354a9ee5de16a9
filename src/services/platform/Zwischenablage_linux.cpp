#include "services/platform/Zwischenablage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace norvana {

namespace {

class QtZwischenablage final : public Zwischenablage
{
public:
    QtZwischenablage()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            m_ablage = QGuiApplication::clipboard();
        if (m_ablage)
            connect(m_ablage, &QClipboard::changed, this, [this](QClipboard::Mode modus) {
                if (modus == QClipboard::Clipboard)
                    emit geaendert();
            });
    }

    QString text() const override { return m_ablage ? m_ablage->text(QClipboard::Clipboard) : QString(); }
    void setzeText(const QString& text) override
    {
        if (m_ablage)
            m_ablage->setText(text, QClipboard::Clipboard);
    }
    bool eigen() const override { return m_ablage && m_ablage->ownsClipboard(); }

private:
    QPointer<QClipboard> m_ablage;
};

} // namespace

std::unique_ptr<Zwischenablage> Zwischenablage::standard()
{
    return std::make_unique<QtZwischenablage>();
}

} // namespace norvana
