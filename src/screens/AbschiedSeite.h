#pragma once

#include "models/account/AustrittStand.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;

namespace norvana {

class Knopf;

// What a former member sees instead of the dashboard: goodbye, the end date,
// until when the data stay available and whether a copy can be had. It is
// always shown in place of every other screen and has no way back.
class AbschiedSeite : public QWidget
{
    Q_OBJECT
public:
    explicit AbschiedSeite(AustrittStand stand, QWidget* parent = nullptr);

    // The page for the farewell case of a sign-in reply
    // (AustrittStand::ausAnmeldung); nullptr without one.
    static std::unique_ptr<AbschiedSeite> ausStand(std::optional<AustrittStand> stand);

    const AustrittStand& stand() const { return m_stand; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();

    AustrittStand m_stand;
    QLabel* m_titel;
    QLabel* m_ende;
    Knopf* m_daten = nullptr;
    QLabel* m_datenText = nullptr;
    QLabel* m_bis = nullptr;
};

} // namespace norvana
