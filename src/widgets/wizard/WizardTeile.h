#pragma once

#include "utils/FarbRolle.h"
#include "widgets/Tastflaeche.h"

#include <QWidget>

class QLabel;

namespace norvana {

// A round badge with one icon that grows into place (from start to full size,
// ease-out-back) while it fades in.
class WizardAbzeichen : public QWidget
{
    Q_OBJECT
public:
    WizardAbzeichen(const QString& icon, int durchmesser, FarbRolle grund, FarbRolle rand, FarbRolle iconFarbe,
                    QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    // Runs once: grows from start (0..1) over wachsenMs, fades in over blendenMs.
    void eintreten(double start, int wachsenMs, int blendenMs);
    double groesse() const { return m_groesse; }
    double deckkraft() const { return m_deckkraft; }

    QSize sizeHint() const override { return {m_durchmesser, m_durchmesser}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    int m_durchmesser;
    FarbRolle m_grund;
    FarbRolle m_rand;
    FarbRolle m_iconFarbe;
    double m_groesse = 1;
    double m_deckkraft = 1;
};

// The card that opens the anonymous chat with the board on top of the wizard.
class WizardChatKarte : public Tastflaeche
{
    Q_OBJECT
public:
    explicit WizardChatKarte(const QString& key, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    QLabel* m_titel;
    QLabel* m_unter;
};

// The wide way back to the start at the foot of the public pages: its text and
// icon in the given colour on the base colour, so it reads on the gradient.
Tastflaeche* wizardStartKnopf(const QString& key, const QString& text, const QColor& vorne, QWidget* parent);

} // namespace norvana
