#include "services/platform/Zwischenablage.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QUrl>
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
    QByteArray bildPng() const override
    {
        const QMimeData* daten = m_ablage ? m_ablage->mimeData(QClipboard::Clipboard) : nullptr;
        if (!daten)
            return {};
        if (daten->hasFormat(QStringLiteral("image/png")))
            return daten->data(QStringLiteral("image/png"));
        if (!daten->hasImage())
            return {};
        const QImage bild = qvariant_cast<QImage>(daten->imageData());
        QByteArray png;
        QBuffer puffer(&png);
        if (bild.isNull() || !puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "PNG"))
            return {};
        return png;
    }
    QStringList dateiPfade() const override
    {
        const QMimeData* daten = m_ablage ? m_ablage->mimeData(QClipboard::Clipboard) : nullptr;
        QStringList pfade;
        if (daten && daten->hasUrls())
            for (const QUrl& url : daten->urls())
                if (url.isLocalFile())
                    pfade << url.toLocalFile();
        return pfade;
    }

private:
    QPointer<QClipboard> m_ablage;
};

} // namespace

std::unique_ptr<Zwischenablage> Zwischenablage::standard()
{
    return std::make_unique<QtZwischenablage>();
}

} // namespace norvana
