#pragma once

#include <QObject>
#include <QString>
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

signals:
    // Any change, by this process or by another application.
    void geaendert();
};

} // namespace norvana
