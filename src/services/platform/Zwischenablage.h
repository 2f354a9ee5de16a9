#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace norvana {

// The system clipboard (its text).
class Zwischenablage : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<Zwischenablage> standard();

    // Read only while eigen() is true: a foreign clipboard is none of the app's business.
    virtual QString text() const = 0;
    virtual void setzeText(const QString& text) = 0;
    // The clipboard holds what this process put there.
    virtual bool eigen() const = 0;
    // Read only when the member pastes: a picture as PNG bytes (empty when
    // there is none) and the local files on the clipboard, in their order.
    virtual QByteArray bildPng() const { return {}; }
    virtual QStringList dateiPfade() const { return {}; }

signals:
    // Any change, by this process or by another application.
    void geaendert();
};

} // namespace norvana
