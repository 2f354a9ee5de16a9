#pragma once

#include "models/termine/WetterAntwort.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace norvana {

class AppLocalizations;

// One column of the hour or day strip: label, icon, main and second text and
// the rain probability, centred and scaled down to fit its width.
class WetterSpalte : public QWidget
{
    Q_OBJECT
public:
    WetterSpalte(QString label, QString icon, QColor iconFarbe, QString haupt, std::optional<QString> zweit,
                 std::optional<int> regen, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    const QString& icon() const { return m_icon; }
    QColor iconFarbe() const { return m_iconFarbe; }
    const QString& haupt() const { return m_haupt; }
    const std::optional<QString>& zweit() const { return m_zweit; }
    const std::optional<int>& regen() const { return m_regen; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    QString m_icon;
    QColor m_iconFarbe;
    QString m_haupt;
    std::optional<QString> m_zweit;
    std::optional<int> m_regen;
};

// The weather card of the start page over one answer (none while loading):
// the weather now, a sentence, details, an hour strip, the next days and at
// most two official warnings. It keeps no state; every build reads the clock,
// and the wide form starts at 520 logical pixels of content width.
class WetterKarte : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kBreitAb = 520;

    explicit WetterKarte(std::optional<WetterAntwort> antwort, QWidget* parent = nullptr);

    // The content width the body is laid out for; crossing 520 rebuilds it.
    void breiteSetzen(double inhaltsBreite);
    bool breit() const { return m_breit; }

    // The weather icon and colour of a code; days always take the day column.
    static QString icon(std::optional<int> code, bool tag);
    static QColor farbe(std::optional<int> code, bool tag, bool tagesSpalte);
    // The end of a warning: the time today, else the weekday and the time.
    static QString bisText(const QDateTime& bis, const QDateTime& jetzt, const QString& locale);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void bauen();
    QWidget* lageBauen(const WetterLage& lage, const QDateTime& jetzt, const AppLocalizations& t);
    QWidget* warnbandBauen(const WetterWarnung& w, const QDateTime& jetzt, const AppLocalizations& t);

    std::optional<WetterAntwort> m_antwort;
    bool m_breit = false;
    QLabel* m_titel;
    QLabel* m_stand;
    QWidget* m_halter;
    QVBoxLayout* m_halterLayout;
    QWidget* m_koerper = nullptr;
};

} // namespace norvana
