#pragma once

#include "models/Geraet.h"
#include "models/Sitzung.h"

#include <QCoroTask>
#include <QWidget>
#include <vector>

namespace norvana {

class MitgliederDeviceWidget;

// The member's profile dialog. So far it holds the devices and sessions
// view: it loads both lists when created and ends a session after asking.
class MitgliedProfileDialog : public QWidget
{
    Q_OBJECT
public:
    explicit MitgliedProfileDialog(QWidget* parent = nullptr);

    // Opens it as a dialog on kontext's navigator.
    static MitgliedProfileDialog* zeigen(QWidget* kontext);

    const std::vector<Sitzung>& mySessions() const { return _mySessions; }
    const std::vector<Geraet>& myDevices() const { return _myDevices; }
    qint64 totalSessions() const { return _totalSessions; }
    bool isLoadingSessions() const { return _isLoadingSessions; }
    MitgliederDeviceWidget* geraeteAnsicht() const { return m_geraete; }

    // Sessions, then devices; only the newest of overlapping loads is kept.
    QCoro::Task<> _loadMySessions();
    // Asks, ends the session on the server, tells how it went and reloads.
    QCoro::Task<> _confirmRevokeMySession(qint64 sessionId);

    QSize sizeHint() const override;
    // Its size comes from the window, not from its content.
    bool hasHeightForWidth() const override { return false; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void retranslate();

    std::vector<Sitzung> _mySessions;
    std::vector<Geraet> _myDevices;
    qint64 _totalSessions = 0;
    bool _isLoadingSessions = true;
    quint64 m_ladeLauf = 0;

    class IconKnopf* m_schliessen;
    MitgliederDeviceWidget* m_geraete;
};

} // namespace norvana
