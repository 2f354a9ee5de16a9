#pragma once

#include "utils/FarbRolle.h"
#include "utils/Json.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace norvana {

// The member's registered devices and active sign-in sessions, as the
// profile dialog loaded them. Only shows: ending a session goes back to the
// dialog through the revoke callback, which confirms and reloads.
class MitgliederDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    using Widerruf = std::function<void(qint64 sessionId)>;

    MitgliederDeviceWidget(std::vector<Json> sessions, std::vector<Json> devices, bool isLoading,
                           Widerruf onRevokeSession, QWidget* parent = nullptr);

    // New lists or a new loading state from the dialog.
    void setzen(std::vector<Json> sessions, std::vector<Json> devices, bool isLoading);

    const std::vector<Json>& sessions() const { return m_sessions; }
    const std::vector<Json>& devices() const { return m_devices; }
    bool isLoading() const { return m_isLoading; }

    // Active when fewer than 30 whole minutes have passed (a time ahead counts).
    static bool _isRecentlyActive(const QString& text);
    // "dd.MM.yyyy HH:mm"; a text that is no date-time unchanged.
    static QString _formatDateTime(const QString& text);
    static QString _schriftText(const Json& textScale);
    static QString _parseDeviceName(const QString& text);
    // The id a session is ended by; none when it cannot be read.
    static std::optional<qint64> sessionId(const Json& session);

private:
    void aktualisieren();
    QWidget* _buildSectionHeader(const QString& icon, const QString& titel, const QString& chip,
                                 const QString& name);
    QWidget* _buildEmptyCard(const QString& text, const QString& name);
    QWidget* _buildDeviceCard(const Json& device);
    QWidget* _buildBadge(const QString& text, FarbRolle farbe, const QString& name);
    void _buildInfoRow(QGridLayout* zeilen, const QString& emoji, const QString& label, const QString& wert);
    QWidget* _buildSecurityBadge(const QString& text, bool gut, const QString& name);
    QWidget* _buildSessionCard(const Json& session);

    std::vector<Json> m_sessions;
    std::vector<Json> m_devices;
    bool m_isLoading;
    Widerruf m_onRevokeSession;

    QStackedWidget* m_seiten;
    QWidget* m_ladeSeite;
    QScrollArea* m_rolle;
};

} // namespace norvana
