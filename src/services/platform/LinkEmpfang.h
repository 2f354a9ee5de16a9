#pragma once

#include <QList>
#include <QObject>
#include <QString>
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

    // The stream of a process that is not the one instance: the command line's links only.
    static std::unique_ptr<LinkEmpfang> standard();

    // One instance per user and name: the first start gets a stream that also
    // delivers the links of later starts; a later start hands its links to the
    // first over a local socket and gets none (it then ends). An empty name is
    // the program's.
    static std::unique_ptr<LinkEmpfang> alsEinzigeInstanz(const QList<QUrl>& startLinks, QString name = {});

    // The links among the command line's arguments (the own scheme and https).
    static QList<QUrl> ausArgumenten(const QStringList& argumente);

signals:
    void eingegangen(const QUrl& link);
};

} // namespace norvana
