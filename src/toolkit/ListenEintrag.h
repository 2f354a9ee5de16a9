#pragma once

#include "toolkit/Tippziel.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace norvana {

class Icon;

// A Material list tile: optional leading icon or widget, a title, an
// optional subtitle, an optional trailing widget; clickable with hover and
// press layers (click, Enter or Space emit geklickt).
class ListenEintrag : public QWidget
{
    Q_OBJECT
public:
    explicit ListenEintrag(const QString& titel = {}, const QString& untertitel = {}, QWidget* parent = nullptr);

    void setTitel(const QString& titel);
    void setUntertitel(const QString& untertitel);
    void setIconName(const QString& name);
    void setFuehrend(QWidget* w);
    void setAbschluss(QWidget* w);
    // A chevron at the end (pointing along the reading direction).
    void setPfeil(bool ja);
    void setKlickbar(bool ja);
    void setAusgewaehlt(bool ja);

    QLabel* titelLabel() const { return m_titel; }
    QLabel* untertitelLabel() const { return m_untertitel; }

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void erneuern();
    QHBoxLayout* m_layout;
    QWidget* m_fuehrend = nullptr;
    QWidget* m_abschluss = nullptr;
    Icon* m_pfeil = nullptr;
    // Read by its title and subtitle unless named otherwise.
    void benennen();
    QLabel* m_titel;
    QLabel* m_untertitel;
    QString m_textName;
    Tippziel m_tippen{true};
    bool m_ausgewaehlt = false;
};

} // namespace norvana
