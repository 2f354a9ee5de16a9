#pragma once

#include "models/termine/AnreiseLink.h"
#include "utils/FarbRolle.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace norvana {

// The building blocks of the travel question and prepared-route dialogs.

// Right to left for "ar", "fa", "he" and "ur".
Qt::LayoutDirection anreiseRichtung(const QString& sprache);
// The icon of an option word.
QString anreiseWahlSinnbild(const QString& wort);

// _Kopf: the title filling the row and a close button that closes the dialog.
QWidget* anreiseKopf(QWidget* eltern, const QString& titel);
// _Zeile: an icon of 20 and its text (extra bold when fett), a gap of 8 below.
QWidget* anreiseZeile(QWidget* eltern, const QString& icon, const QString& text, bool fett = false,
                      FarbRolle farbe = {}, const QString& name = {});
// _leise: secondary, 13, a small gap below.
QLabel* anreiseLeise(QWidget* eltern, const QString& text, const QString& name = {});
// _schrittKopf: a gap of 14, the label, the title.
void anreiseSchrittKopf(QVBoxLayout* l, QWidget* eltern, const std::optional<QString>& label,
                        const std::optional<QString>& titel);

struct AnreiseTerminDaten
{
    QString titel;
    std::optional<QDateTime> start;
    std::optional<QString> datum;
    QString ort;
    std::optional<QString> kind;
    std::optional<QString> kindLabel;
    std::optional<QString> begleitung;
};
// _TerminKasten: the appointment in a rounded box on the card background.
QWidget* anreiseTerminKasten(QWidget* eltern, const AnreiseTerminDaten& d);

// A block on a rounded, filled background (a border when given).
class AnreiseFlaeche : public QWidget
{
    Q_OBJECT
public:
    AnreiseFlaeche(FarbRolle fuellung, FarbRolle rand, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FarbRolle m_fuellung;
    FarbRolle m_rand;
    double m_radius;
};

// _WahlKnopf: one option, at least 52 high: icon, label, and a spinner while
// busy or a check mark when selected. Announced as a button, checked when
// selected; without an action it is disabled.
class AnreiseWahlKnopf : public QAbstractButton
{
    Q_OBJECT
public:
    AnreiseWahlKnopf(const AnreiseWahl& wahl, bool gewaehlt, bool beschaeftigt, std::function<void()> aktion,
                     QWidget* parent = nullptr);

    bool beschaeftigt() const { return m_beschaeftigt; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {}
    void changeEvent(QEvent* e) override;

private:
    void faerben();
    class Icon* m_icon;
    QLabel* m_text;
    class Icon* m_haken = nullptr;
    bool m_beschaeftigt;
};

} // namespace norvana
