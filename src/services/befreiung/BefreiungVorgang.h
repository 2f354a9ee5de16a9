#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/befreiung/BefreiungAntrag.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "services/api/ApiErgebnis.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class ApiAufgaben;
class ApiBefreiung;
class ApiService;
class AppLocalizations;

// What the parts of an exemption application share: the current task, the one
// send that moves it, the error line and whether the screen has closed.
class BefreiungVorgang : public QObject
{
    Q_OBJECT
public:
    // Makes the request and yields its answer.
    using Aufruf = std::function<QCoro::Task<ApiErgebnis<BefreiungRueckmeldung>>()>;
    // A view's own error text for a failed answer, from the kind of failure and
    // the server's code (empty when it sent none); none for the general one.
    using FehlerText =
        std::function<std::optional<QString>(const AppLocalizations&, ApiFehlerArt art, const QString& code)>;

    struct Ergebnis
    {
        bool ok = false;
        // The server's code of a refusal; empty when it sent none.
        QString fehler;
        // The answer as read; none when it did not read.
        std::optional<BefreiungRueckmeldung> antwort;
    };

    BefreiungVorgang(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent = nullptr);

    ApiAufgaben& aufgabenApi() const { return *m_api; }
    ApiBefreiung& befreiungApi() const { return *m_befr; }

    const MitgliedAufgabe& aufgabe() const { return m_a; }
    // The payload of the current task; none for a task without one.
    const BefreiungAntrag* b() const { return m_a.befreiung ? &*m_a.befreiung : nullptr; }
    // The payload's year, else the current year.
    QString jahr() const;
    QString kasseKurz() const;
    // A task read again; the local views stay as they are.
    void aufgabeSetzen(MitgliedAufgabe aufgabe);

    bool aufgabeGeaendert() const { return m_aufgabeGeaendert; }
    bool sendet() const { return m_sendet; }
    void setSendet(bool an);
    const std::optional<QString>& fehlerAnzeige() const { return m_fehlerAnzeige; }
    void setFehlerAnzeige(std::optional<QString> text);
    // Without telling the view: the caller does once it changed the rest.
    void fehlerVormerken(std::optional<QString> text) { m_fehlerAnzeige = std::move(text); }
    void fehlerLoeschen() { m_fehlerAnzeige.reset(); }

    // The screen has closed: nothing more is shown.
    void beenden();
    bool beendet() const { return m_beendet; }

    // Every answer that moves the task goes through here.
    QCoro::Task<Ergebnis> senden(Aufruf aufruf, FehlerText fehlerText = {});
    // The answer of a form step ("befreiung_schritt").
    QCoro::Task<bool> schritt(QString schritt, Json daten, FehlerText fehlerText = {});
    // Fetches the task again and takes it when it reads; changes nothing else.
    QCoro::Task<> neuLaden();

    const AppLocalizations& texte() const;
    // Tells the view.
    void melden();

signals:
    // After every change of the state.
    void geaendert();
    // A post moved the task on: the parts drop their local views, before geaendert().
    void aufgabeGenommen();
    // The screen has closed.
    void geschlossen();

private:
    ApiAufgaben* m_api;
    ApiBefreiung* m_befr;
    MitgliedAufgabe m_a;
    bool m_aufgabeGeaendert = false;
    bool m_sendet = false;
    bool m_beendet = false;
    std::optional<QString> m_fehlerAnzeige;
};

} // namespace norvana
