#pragma once

#include <QObject>
#include <QUrl>
#include <memory>

namespace norvana {

// Links that the system hands to the app: of the app's own scheme
// ("norvana-mitglied:") and https links of the association.
class LinkEmpfang : public QObject
{
    Q_OBJECT
public:
    ~LinkEmpfang() override = default;

    // Starts delivering, the links the app was started with first.
    virtual void starten() = 0;

    static std::unique_ptr<LinkEmpfang> standard();

signals:
    void eingegangen(const QUrl& link);
};

} // namespace norvana
