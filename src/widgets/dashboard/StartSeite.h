#pragma once

#include "models/account/BeitragStand.h"
#include "services/verifizierung/VerifizierungFortschritt.h"
#include "models/termine/WetterAntwort.h"

#include <QDateTime>
#include <QList>
#include <QScrollArea>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;

// What the start page shows; the dashboard fills it from its state on every rebuild.
struct StartDaten
{
    QString name;
    QString mitgliedernummer;
    QString status;
    QString gruss;
    bool beitragBezahlt = false;
    int beitragJahr = 0;
    std::optional<VerifizierungFortschritt> verifizierung;
    int daysRemaining = 30;
    std::optional<QDateTime> frist;
    std::function<void()> zurVerifizierung;
    std::optional<BeitragStand> beitrag;
    std::function<void()> beitragZahlen;
    std::function<void()> beitragDetails;
    // Built by the dashboard; the page takes them over. None: not shown.
    QWidget* checkinBereich = nullptr;
    QWidget* aufgabeKarte = nullptr;
    // None: the weather card shows its loading state.
    std::optional<WetterAntwort> wetter;
};

// The segments of the verification progress: done, the current one, open.
class StartFortschritt : public QWidget
{
    Q_OBJECT
public:
    StartFortschritt(int gesamt, int erledigt, QWidget* parent = nullptr);

    // The colour of each segment, in order.
    QList<QColor> segmentFarben() const;

    QSize sizeHint() const override { return {200, 8}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_gesamt;
    int m_erledigt;
};

// Page 0 of the dashboard: greeting, status pills, the verification card for
// a member not yet verified, the fee card while a fee is open. It holds no
// state: every action calls back into the dashboard.
class StartSeite : public QScrollArea
{
    Q_OBJECT
public:
    explicit StartSeite(StartDaten daten, QWidget* parent = nullptr);

    // The greeting for the local hour of the current time.
    static QString _getGreeting(const QObject* kontext = nullptr);
    static QString grussFuer(int stunde, const AppLocalizations& texte);
    // The first word of the trimmed name, without commas.
    static QString vornameAus(const QString& name);
    static QString grussZeile(const QString& gruss, const QString& name, const QString& status);
    static QString stufenName(const AppLocalizations& texte, int stufe);
    // The date in the locale's pattern for an ICU skeleton ("MMMMEEEEd", "yMd", "yMMMMd").
    static QString datumText(const QDate& datum, const QString& locale, const char16_t* skelett);

private:
    QWidget* pillen(const StartDaten& d, const AppLocalizations& t);
    QWidget* verifizierungKarte(const StartDaten& d, const AppLocalizations& t);
    QWidget* beitragKarte(const StartDaten& d, const AppLocalizations& t);
    QWidget* beitragPille(const StartDaten& d, const AppLocalizations& t);

    StartDaten m_daten;
};

} // namespace norvana
