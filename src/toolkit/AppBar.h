#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace norvana {

class IconKnopf;

// The app bar of a screen: the app-bar colours of the theme, an optional
// back button (closes the route it is on), a centred title and action buttons.
class AppBar : public QWidget
{
    Q_OBJECT
public:
    explicit AppBar(const QString& titel = {}, QWidget* parent = nullptr);

    void setTitel(const QString& titel);
    QLabel* titelLabel() const { return m_titel; }
    // Shows the back arrow; a click emits zurueck and closes the route,
    // unless the route's Zurueckwache refuses.
    IconKnopf* setZurueck(bool ja, const QString& tooltip = {});
    IconKnopf* addAktion(const QString& icon, const QString& tooltip, const QString& schluessel = {});

    QSize sizeHint() const override { return {360, 64}; }
    QSize minimumSizeHint() const override { return {120, 64}; }

signals:
    void zurueck();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    void anordnen();
    IconKnopf* m_zurueck = nullptr;
    QLabel* m_titel;
    QList<IconKnopf*> m_aktionen;
};

} // namespace norvana
