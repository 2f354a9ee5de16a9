#pragma once

#include "models/KkVollmachtAnfrage.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace norvana {

class ApiService;
class Fortschrittsbalken;
class IconKnopf;
class Knopf;
class KkVollmachtSteuerung;

// The full-page wizard in which the member answers the board's request for a
// power of attorney towards the health insurer. The state lives in
// KkVollmachtSteuerung; this page shows it: the app bar with close, title,
// decline and progress, the page of the current step and part
// ("kkva-seite-<step>-<part>"), and the footer with the warning line, the main
// button and the back button. A plain back request leaves for later.
class KkVollmachtAnfrageScreen : public QWidget
{
    Q_OBJECT
public:
    using UhrFn = std::function<QDateTime()>;

    KkVollmachtAnfrageScreen(ApiService* api, KkVollmachtAnfrage anfrage, UhrFn uhr, QWidget* parent = nullptr);
    ~KkVollmachtAnfrageScreen() override;

    // Pushes the wizard as a page over kontext: true after signing, false after
    // declining, none when left for later.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, ApiService* api, KkVollmachtAnfrage anfrage,
                                                    UhrFn uhr);

    KkVollmachtSteuerung& steuerung() const { return *m_s; }
    void aktualisieren();

    // The close button and every refused back request.
    void _spaeter();
    // An error snack bar of the pages: 4 s in the error colour.
    void _fehler(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QCoro::Task<> _ablehnen();
    QWidget* seiteBauen();
    QString seitenText() const;

    ApiService* m_api;
    KkVollmachtSteuerung* m_s;
    QWidget* m_leiste;
    IconKnopf* m_schliessen;
    QLabel* m_titel;
    QPushButton* m_ablehnen;
    Fortschrittsbalken* m_fortschritt;
    QScrollArea* m_rolle;
    QPointer<QWidget> m_seite;
    QString m_seitenSchluessel;
    QLabel* m_nichtGespeichert;
    Knopf* m_haupt;
    QWidget* m_hauptRing;
    Knopf* m_zurueck;
    bool m_geschlossen = false;
};

} // namespace norvana
