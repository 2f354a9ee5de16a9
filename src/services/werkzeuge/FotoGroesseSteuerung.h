#pragma once

#include "utils/werkzeuge/FotoBearbeiten.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace norvana {

class Zeitgeber;

// The state of the save panel: size in percent or pixels, format, quality,
// and the estimate of the result, computed in the background 350 ms after
// the last change. Only the newest estimate lands, and none once the panel
// has closed. The field texts are held here; text the panel puts into a
// field itself is not a change by the member.
class FotoGroesseSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr int taktMs = 350;

    FotoGroesseSteuerung(FotoGroesse start, FotoFormat originalFormat, std::optional<FotoMasse> originalMasse,
                         qint64 originalGroesse, QObject* parent = nullptr);
    ~FotoGroesseSteuerung() override;

    // Waits for the edited picture; until then no estimate runs.
    QCoro::Task<> bildAbwarten(QCoro::Task<QByteArray> bild);

    bool inProzent() const { return m_inProzent; }
    FotoFormat format() const { return m_format; }
    int qualitaet() const { return m_qualitaet; }
    const QString& prozentText() const { return m_prozent; }
    const QString& breiteText() const { return m_breite; }
    const QString& hoeheText() const { return m_hoehe; }
    const std::optional<FotoMasse>& masse() const { return m_masse; }
    const std::optional<FotoErgebnis>& ergebnis() const { return m_ergebnis; }
    bool rechnet() const { return m_rechnet; }
    int lauf() const { return m_lauf; }
    FotoFormat originalFormat() const { return m_originalFormat; }
    const std::optional<FotoMasse>& originalMasse() const { return m_originalMasse; }
    qint64 originalGroesse() const { return m_originalGroesse; }

    // The inputs as save settings.
    FotoGroesse einstellung() const;
    // The target of the current settings; none while the picture's size is unknown.
    std::optional<FotoMasse> ziel() const;

    // The member's changes.
    void modusWaehlen(bool inProzent);
    void prozentGeaendert(const QString& text);
    void breiteGeaendert(const QString& text);
    void hoeheGeaendert(const QString& text);
    void formatWaehlen(FotoFormat f);
    // While dragging: the value only; on release the estimate.
    void qualitaetZiehen(int wert);
    void qualitaetLosgelassen();

    // The panel closes: no timer, no result lands any more.
    void schliessen();

signals:
    void geaendert();

private:
    void pixelAusBreite(int breite);
    void rechnen();
    QCoro::Task<> schaetzen();

    const FotoGroesse m_start;
    const FotoFormat m_originalFormat;
    const std::optional<FotoMasse> m_originalMasse;
    const qint64 m_originalGroesse;
    bool m_inProzent;
    FotoFormat m_format;
    int m_qualitaet;
    QString m_prozent;
    QString m_breite;
    QString m_hoehe;
    std::optional<QByteArray> m_bytes;
    std::optional<FotoMasse> m_masse;
    std::optional<FotoErgebnis> m_ergebnis;
    bool m_rechnet = true;
    Zeitgeber* m_takt;
    int m_lauf = 0;
    bool m_offen = true;
};

} // namespace norvana
