#pragma once

#include "models/termine/UnterwegsStand.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

class AppLocalizations;
class Icon;

// The companion's live status on the way to the member: how they travel and
// how long it takes, the arrival and the meeting. Green while on time, amber
// when late.
class UnterwegsBand : public QWidget
{
    Q_OBJECT
public:
    explicit UnterwegsBand(const UnterwegsStand& stand, QWidget* parent = nullptr);

    // The first line while the arrival time is known.
    static QString kopf(const AppLocalizations& t, const UnterwegsStand& stand);
    // The first line without an arrival time; the minutes never drop below 1.
    static QString text(const AppLocalizations& t, const UnterwegsStand& stand);
    static std::optional<QString> treffen(const AppLocalizations& t, const UnterwegsStand& stand);
    static std::optional<QString> ankunft(const AppLocalizations& t, const UnterwegsStand& stand);
    // The leading icon's Material name by the way of travel.
    static QString artIcon(const std::optional<QString>& art);

    bool verspaetet() const;
    QString ersteZeile() const;
    QColor hintergrund() const;
    QColor vordergrund() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    UnterwegsStand m_stand;
    QLabel* m_erste = nullptr;
};

} // namespace norvana
