#pragma once

#include "models/account/Verwarnungen.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace norvana {

class AppLocalizations;
class ProfilSteuerung;

// The warnings tab of the profile: read-only, the formal warnings the
// association issued, with their counts. Loads when it is created.
class VerwarnungenTab : public QWidget
{
    Q_OBJECT
public:
    // Shows the warnings of the profile's controller; without one it makes its own.
    explicit VerwarnungenTab(QWidget* parent = nullptr);
    explicit VerwarnungenTab(ProfilSteuerung* steuerung, QWidget* parent = nullptr);

    QCoro::Task<> _loadVerwarnungen();

    static QString _typLabel(const AppLocalizations& l, const QString& typ);
    static QColor _typColor(const QWidget* kontext, const QString& typ);
    static QString _typIcon(const QString& typ);
    static QString _formatDate(const std::optional<QString>& text);

    bool isLoading() const;
    std::optional<QString> fehler() const;

private:
    void aufbauen();
    QWidget* _buildStatsRow();
    QWidget* _buildWarningCard(const Verwarnung& w);
    QWidget* _buildEmptyState();

    const Verwarnungen& daten() const;

    ProfilSteuerung* m_steuerung;
    QScrollArea* m_scroll;
};

} // namespace norvana
