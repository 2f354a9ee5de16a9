#pragma once

#include "widgets/Tastflaeche.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace norvana {

class Icon;

// A full-width choice row: a radio mark and the label; the chosen row has a
// checked mark, a bolder label, a stronger border and a brighter fill.
class WizardWahlZeile : public Tastflaeche
{
    Q_OBJECT
public:
    WizardWahlZeile(const QString& wert, const QString& label, QWidget* parent = nullptr);

    QString wert() const { return m_wert; }
    bool gewaehlt() const { return m_gewaehlt; }
    void setGewaehlt(bool ja);
    QString label() const;
    // An icon between the radio mark and the label.
    void setIcon(const QString& name);

private:
    QString m_wert;
    bool m_gewaehlt = false;
    Icon* m_marke;
    QLabel* m_label;
};

// A drop-down with its label above, and its help or error text under it.
class WizardAuswahlFeld : public QWidget
{
    Q_OBJECT
public:
    WizardAuswahlFeld(const QString& label, const QString& icon, QWidget* parent = nullptr);

    QComboBox* box() const { return m_box; }
    void setHilfe(const QString& hilfe);
    // An empty text shows the help again.
    void setFehler(const QString& fehler);
    QString fehler() const { return m_fehler; }
    // Items are cut with an ellipsis where the field is too narrow.
    void setElidieren(bool ja);

private:
    void unten();

    QComboBox* m_box;
    QLabel* m_unten;
    QString m_hilfe;
    QString m_fehler;
};

// An information box: an icon and a text, dimmed when nothing can be chosen yet.
class WizardHinweisBox : public QWidget
{
    Q_OBJECT
public:
    WizardHinweisBox(const QString& icon, const QString& text, bool gedimmt, QWidget* parent = nullptr);

    bool gedimmt() const { return m_gedimmt; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_gedimmt;
    QLabel* m_text;
};

} // namespace norvana
