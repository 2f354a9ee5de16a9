#pragma once

#include "models/account/Verwarnungen.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace norvana {

class AppLocalizations;

// The warnings tab of the profile: read-only, the formal warnings the
// association issued, with their counts. Loads when it is created.
class VerwarnungenTab : public QWidget
{
    Q_OBJECT
public:
    explicit VerwarnungenTab(QWidget* parent = nullptr);

    QCoro::Task<> _loadVerwarnungen();

    static QString _typLabel(const AppLocalizations& l, const QString& typ);
    static QColor _typColor(const QWidget* kontext, const QString& typ);
    static QString _typIcon(const QString& typ);
    static QString _formatDate(const std::optional<QString>& text);

    bool isLoading() const { return m_laedt; }
    const std::optional<QString>& fehler() const { return m_fehler; }

private:
    void aufbauen();
    QWidget* _buildStatsRow();
    QWidget* _buildWarningCard(const Verwarnung& w);
    QWidget* _buildEmptyState();

    bool m_laedt = true;
    std::optional<QString> m_fehler;
    Verwarnungen m_daten;
    quint64 m_lauf = 0;
    QScrollArea* m_scroll;
};

} // namespace norvana
