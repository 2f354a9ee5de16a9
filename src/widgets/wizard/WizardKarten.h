#pragma once

#include "utils/FarbRolle.h"
#include "widgets/Tastflaeche.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace norvana {

class Icon;

// An option card of the registration: a radio mark, the option's icon, its
// title and (when given) a body. The chosen card has a filled mark, a bolder
// title, a brighter fill and a 2-px border.
class WizardOptionKarte : public Tastflaeche
{
    Q_OBJECT
public:
    WizardOptionKarte(const QString& wert, const QString& icon, const QString& titel, const QString& text,
                      QWidget* parent = nullptr);

    QString wert() const { return m_wert; }
    bool gewaehlt() const { return m_gewaehlt; }
    void setGewaehlt(bool ja);
    QString titel() const;

    // Makes the cards one choice: a tap marks its card and reports its value.
    static void alsGruppe(const QList<WizardOptionKarte*>& karten, QObject* kontext,
                          std::function<void(const QString&)> waehlen);

private:
    QString m_wert;
    bool m_gewaehlt = false;
    Icon* m_marke;
    QLabel* m_titel;
};

// A coloured box with an icon, an optional bold title and a text: filled with
// the colour at 18 % and bordered at 55 %.
class WizardFarbBox : public QWidget
{
    Q_OBJECT
public:
    WizardFarbBox(const QString& icon, FarbRolle farbe, const QString& titel, const QString& text,
                  QWidget* parent = nullptr);

    QString titel() const;
    QString text() const;
    QString icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    FarbRolle m_farbe;
    QLabel* m_titel;
    QLabel* m_text;
};

} // namespace norvana
