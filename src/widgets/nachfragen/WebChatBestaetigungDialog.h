#pragma once

#include "services/webchat/WebChatAnfrage.h"
#include "services/webchat/WebChatErgebnis.h"

#include <QCoroTask>
#include <QList>
#include <optional>

#include "widgets/nachfragen/NachfrageRahmen.h"

class QLabel;

namespace norvana {

class Fortschrittsring;
class IconKnopf;
class Knopf;
class WebChatBestaetigung;

// Asks whether the member is writing in the web site's chat right now and
// which of the three numbers it shows; then shows how the board took the
// answer. After a failed answer the member can pick again. Keys
// "webchat-schliessen", "webchat-zahl-<n>", "webchat-nein", "webchat-fertig".
class WebChatBestaetigungDialog : public NachfrageRahmen
{
    Q_OBJECT
public:
    // dienst: default the program's one.
    explicit WebChatBestaetigungDialog(WebChatAnfrage anfrage, WebChatBestaetigung* dienst = nullptr,
                                       QWidget* parent = nullptr);

    bool sendet() const { return m_sendet; }
    std::optional<WebChatErgebnis> ergebnis() const { return m_ergebnis; }

    QCoro::Task<> antworten(std::optional<int> zahl);

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    bool endgueltig() const;

    WebChatAnfrage m_anfrage;
    WebChatBestaetigung* m_dienst;
    bool m_sendet = false;
    std::optional<WebChatErgebnis> m_ergebnis;

    QLabel* m_titel;
    IconKnopf* m_schliessen;
    QWidget* m_frage;
    QLabel* m_frageText;
    QLabel* m_frageZahl;
    QList<Knopf*> m_zahlen;
    Knopf* m_nein;
    Fortschrittsring* m_ring;
    QLabel* m_fehler;
    QWidget* m_ende;
    QLabel* m_endeText;
    Knopf* m_fertig;
};

// Looks for an open confirmation (sofort: skips the 30 s throttle) and shows
// it over kontext; completes when the dialog has closed.
QCoro::Task<> webChatBestaetigungPruefen(QWidget* kontext, bool sofort);

} // namespace norvana
