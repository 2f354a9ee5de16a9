#pragma once

#include "models/account/AustrittAntwort.h"
#include "models/account/AustrittStand.h"
#include "models/account/MitgliedProfil.h"
#include "models/account/MitgliedschaftFortschritt.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;

namespace norvana {

class ProfilSteuerung;

class AppLocalizations;

// The membership tab of the profile: the membership card, the role and
// payment tiles, the milestones of the membership, and below them the exit
// area. Loads the profile, the membership progress and the exit state at
// the same time whenever it (re)loads.
class MitgliedschaftTab : public QWidget
{
    Q_OBJECT
public:
    using Uhr = std::function<QDateTime()>;
    // Without a controller of the profile it makes its own.
    MitgliedschaftTab(QString mitgliedernummer, Uhr clock, QWidget* parent = nullptr,
                      ProfilSteuerung* steuerung = nullptr);

    QCoro::Task<> _loadProfile();

    // ---- exit actions ------------------------------------------------------
    QCoro::Task<> _erklaeren(QString art);
    QCoro::Task<> _zuruecknehmen();
    QCoro::Task<> _antwortZeigen(AustrittAntwort antwort);

    // ---- pure rules ----------------------------------------------------------
    static QString _formatDate(const QString& text);
    static QString _statusLabel(const AppLocalizations& l, const std::optional<QString>& status);
    static QColor _aufDunkel(const std::optional<QString>& status);
    static QString _roleLabel(const AppLocalizations& l, const std::optional<QString>& role);
    static QString _mitgliedsartLabel(const AppLocalizations& l, const std::optional<QString>& art);
    static QString _zahlungsmethodeLabel(const AppLocalizations& l, const std::optional<QString>& methode);

    struct Raster
    {
        int kachelSpalten = 1;
        bool nebeneinander = false;
        double linkeBreite = 0; // side by side only
    };
    // From the width the tab's content has.
    static Raster _raster(double breite, bool mitWeg);

    struct WegSchritt
    {
        QString icon;
        QString titel;
        QString datum;
        bool hervorgehoben = false;
    };
    // The dated milestones, in order; empty: no timeline.
    QList<WegSchritt> wegSchritte() const;

    bool isLoading() const;
    bool beschaeftigt() const;
    const std::optional<AustrittStand>& austritt() const;
    std::optional<QString> fehler() const;
    // The status text and colour the card shows now.
    QString statusText() const;
    QColor statusFarbe() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();
    void rasterPruefen();
    QWidget* _ausweis();
    QWidget* _kachel(const QString& key, const QString& icon, const QColor& farbe, const QString& label,
                     const QString& wert, bool gedaempft);
    QWidget* _weg(const QList<WegSchritt>& schritte);
    QWidget* _mitAustritt(QWidget* inhalt);
    std::optional<QString> status() const;

    QString m_mitgliedernummer;
    Uhr m_clock;
    const MitgliedProfil& profil() const;
    const MitgliedschaftFortschritt& fortschritt() const;

    ProfilSteuerung* m_steuerung;

    QScrollArea* m_scroll;
    QWidget* m_inhalt = nullptr;
    Raster m_gebaut;
};

} // namespace norvana
