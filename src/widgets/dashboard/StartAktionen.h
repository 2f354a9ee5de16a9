#pragma once

#include <QWidget>
#include <functional>

namespace norvana {

// The bar at the bottom of the dashboard: tasks, signature requests, extras
// and the association information. Tiles with something waiting change
// colour and carry a count badge; the information tile carries a dot while an
// update is available. Stateless: the dashboard builds it anew.
class StartAktionen : public QWidget
{
    Q_OBJECT
public:
    StartAktionen(int aufgabenZaehler, std::function<void()> aufgaben, int offeneSignaturen, bool updateVerfuegbar,
                  std::function<void()> signaturen, std::function<void()> extras, std::function<void()> info,
                  QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace norvana
