#pragma once

#include "services/update/UpdateInfo.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

class Fortschrittsbalken;
class Karte;
class Knopf;

// Offers a newer version with its change text; "Jetzt aktualisieren"
// downloads it with a progress bar and hands over to the installer. A forced
// update has no "Später" (and its opener lets no barrier close it).
class UpdateDialog : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateDialog(UpdateInfo info, QWidget* parent = nullptr);

    // Opens it as a dialog on kontext's navigator.
    static UpdateDialog* zeigen(QWidget* kontext, UpdateInfo info);
    // While one is open, that one is returned and no second opens.
    // The dashboard's check: an unattended install when automatic updates
    // are on, else (or when that fails) the dialog. Completes once the
    // dialog is open, without waiting for it to close.
    static QCoro::Task<> checkAndShowUpdateDialog(QPointer<QWidget> kontext);
    // The 8 s notice that an update installs in the background.
    static void updateHinweisZeigen(const QString& version, QWidget* context = nullptr);

    static constexpr int hinweisMs = 8000;

    const UpdateInfo& info() const { return m_info; }
    bool laedt() const { return m_laedt; }
    double fortschritt() const { return m_fortschritt; }
    std::optional<QString> fehlerText() const { return m_fehler; }
    // Where the download's progress reports go while it runs.
    void setFortschritt(double anteil);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    QCoro::Task<> _downloadAndInstall();
    void retranslate();
    void aktualisieren();

    UpdateInfo m_info;
    bool m_laedt = false;
    double m_fortschritt = 0.0;
    std::optional<QString> m_fehler;

    QLabel* m_titel;
    QLabel* m_neu;
    QLabel* m_aktuell;
    QLabel* m_aenderungenTitel;
    Karte* m_aenderungenBox;
    QLabel* m_aenderungen;
    QWidget* m_fortschrittBlock;
    Fortschrittsbalken* m_balken;
    QLabel* m_fortschrittText;
    QLabel* m_neustart;
    Karte* m_fehlerBox;
    QLabel* m_fehlerLabel;
    Knopf* m_spaeter;
    Knopf* m_jetzt;
    Knopf* m_laeuft;
    QLabel* m_laeuftText;
    QWidget* m_inhalt;
};

} // namespace norvana
