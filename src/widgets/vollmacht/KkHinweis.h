#pragma once

#include "utils/FarbRolle.h"

#include <QWidget>

class QLabel;

namespace norvana {

class Icon;

// A hint box of the power-of-attorney wizard: an icon and a text on the
// colour at 10 % with a border at 50 %; the information colour by default.
class KkHinweis : public QWidget
{
    Q_OBJECT
public:
    KkHinweis(const QString& icon, const QString& text, FarbRolle farbe = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FarbRolle m_farbe;
    Icon* m_icon;
    QLabel* m_text;
};

} // namespace norvana
