#pragma once

#include "widgets/Tastflaeche.h"

#include <QWidget>

class QLabel;

namespace norvana {

class Icon;

// One row of a one-of-several choice in the appointment sheets: a radio mark,
// an optional icon, a bold label and an optional hint. Screen readers hear it
// as a radio button with its state; its group (AuswahlGruppe) as a grouping.
class AuswahlZeile : public Tastflaeche
{
    Q_OBJECT
public:
    // icon may be empty (no icon).
    AuswahlZeile(const QString& key, const QString& icon, QWidget* parent = nullptr);

    void setzen(const QString& label, const QString& hinweis = {});
    void setGewaehlt(bool gewaehlt);
    bool gewaehlt() const { return m_gewaehlt; }

private:
    Icon* m_marke;
    QLabel* m_label;
    QLabel* m_hinweis;
    bool m_gewaehlt = false;
};

// The column that holds the rows of one choice.
class AuswahlGruppe : public QWidget
{
    Q_OBJECT
public:
    explicit AuswahlGruppe(QWidget* parent = nullptr);
};

} // namespace norvana
