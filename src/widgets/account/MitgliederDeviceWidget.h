#pragma once

#include "models/account/Geraet.h"
#include "models/Sitzung.h"
#include "utils/FarbRolle.h"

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

    MitgliederDeviceWidget(std::vector<Sitzung> sessions, std::vector<Geraet> devices, bool isLoading,
                           Widerruf onRevokeSession, QWidget* parent = nullptr);

    // New lists or a new loading state from the dialog.
    void setzen(std::vector<Sitzung> sessions, std::vector<Geraet> devices, bool isLoading);

    const std::vector<Sitzung>& sessions() const { return m_sessions; }
    const std::vector<Geraet>& devices() const { return m_devices; }
    bool isLoading() const { return m_isLoading; }

    // Active when fewer than 30 whole minutes have passed (a time ahead counts).
    static bool _isRecentlyActive(const QString& text);
    // "dd.MM.yyyy HH:mm"; a text that is no date-time unchanged.
    static QString _formatDateTime(const QString& text);
    // The text scale as written: a number as a percentage, anything else unchanged.
    static QString _schriftText(const QString& textScale);

private:
    void aktualisieren();
    QWidget* _buildSectionHeader(const QString& icon, const QString& titel, const QString& chip,
                                 const QString& name);
    QWidget* _buildEmptyCard(const QString& text, const QString& name);
    QWidget* _buildDeviceCard(const Geraet& device);
    QWidget* _buildBadge(const QString& text, FarbRolle farbe, const QString& name);
    void _buildInfoRow(QGridLayout* zeilen, const QString& emoji, const QString& label, const QString& wert);
    QWidget* _buildSecurityBadge(const QString& text, bool gut, const QString& name);
    QWidget* _buildSessionCard(const Sitzung& session);

    std::vector<Sitzung> m_sessions;
    std::vector<Geraet> m_devices;
    bool m_isLoading;
    Widerruf m_onRevokeSession;

    QStackedWidget* m_seiten;
    QWidget* m_ladeSeite;
    QScrollArea* m_rolle;
};

} // namespace norvana
