#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"

#include <QCoroTask>
#include <QDateTime>
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace norvana {

class ApiService;
class KkVollmachtAutosave;

// The power-of-attorney wizard without its view: the working answers, the
// page shown (a step and a part), where it opens, what comes next and before,
// when the main button may be pressed, and the autosave. The view shows this
// state, reports what the member did and closes when asked.
class KkVollmachtSteuerung : public QObject
{
    Q_OBJECT
public:
    using UhrFn = std::function<QDateTime()>;
    // The footer's warning line.
    enum class Hinweis { keiner, nichtGespeichert, fehler };
    // The main button's label and key by step.
    enum class Hauptknopf { weiter, verstanden, erstellen, gelesen, unterschreiben };
    // A step's own action in place of the built-in one (signing comes from the view): true to go on.
    using Aktion = std::function<QCoro::Task<bool>()>;
    // Error snack bars the view shows.
    enum class Meldung { fehler, erstelltFehler };
    // One PDF load of a version.
    enum class PdfStand { laedt, da, fehlt };

    KkVollmachtSteuerung(ApiService* api, KkVollmachtAnfrage anfrage, UhrFn uhr, QObject* parent = nullptr);
    // Hands the autosave over: what is unsaved still goes out.
    ~KkVollmachtSteuerung() override;

    QDateTime jetzt() const { return m_uhr(); }
    const KkVollmachtAnfrage& anfrage() const { return m_a; }
    KkStelle start() const { return m_start; }
    KkStelle stelle() const { return {m_schritt, m_teil}; }
    KkSchritt schritt() const { return m_schritt; }
    int teil() const { return m_teil; }
    const KkAntworten& antworten() const { return m_w; }
    const QList<KkSchritt>& schritte() const { return m_schritte; }
    bool beschaeftigt() const { return m_beschaeftigt; }
    bool gestoppt() const { return m_gestoppt; }
    Hinweis hinweis() const { return m_hinweis; }
    bool zurZusammenfassung() const { return m_zurZusammenfassung; }
    void setZurZusammenfassung(bool ja);
    KkVollmachtAutosave* autosave() const { return m_autosave; }

    // Derived values of the page.
    std::optional<QString> bisWert() const { return m_w.bisWert(jetzt()); }
    std::optional<KkDatumFehler> beginnFehler() const { return m_w.beginnFehler(jetzt()); }
    std::optional<KkDatumFehler> endeFehler() const { return m_w.endeFehler(jetzt()); }
    // The first open point of the working answers.
    KkStelle stelleJetzt() const;
    // (position of the step in the list + 1) / number of steps.
    double fortschritt() const;
    // Only on the form steps, and not on the very first page.
    bool zurueckSichtbar() const;
    // The step's condition (without the busy flag).
    bool weiterErlaubt() const;
    // The button: the condition and not busy.
    bool weiterAktiv() const { return weiterErlaubt() && !m_beschaeftigt; }
    Hauptknopf hauptknopf() const;
    bool letzterTeil() const { return m_teil >= kkLetzterTeil(m_schritt); }

    // Replaces the built-in action of a later step; signing has none of its own.
    void setzeAktion(KkSchritt schritt, Aktion aktion);

    // The reading step: the version shown, the pages of the reading version
    // and the furthest page reached in it, and one load per version.
    QString ansicht() const { return m_ansicht; }
    void setAnsicht(const QString& fassung);
    // There is a reading copy to compare with the German form.
    bool vergleichMoeglich() const { return m_a.lesefassung() == QLatin1String("leseexemplar"); }
    std::optional<int> seitenzahl() const { return m_seitenzahl; }
    int weitesteSeite() const { return m_weitesteSeite; }
    // The load remembered for a version, else a new one.
    void pdfFuer(const QString& fassung);
    PdfStand pdfStand(const QString& fassung) const;
    QByteArray pdf(const QString& fassung) const;
    // Forgets the load of a version and requests it again.
    void pdfNochmal(const QString& fassung);
    // The viewer's reports: only the reading version counts.
    void dokumentGeoeffnet(const QString& fassung, int seiten);
    void seiteGezeigt(const QString& fassung, int seite);

    // The summary's main button: saves what is pending, then has the form made.
    QCoro::Task<bool> abschliessen();
    // The reading step's main button: reports the pages read.
    QCoro::Task<bool> gelesen();

    // A choice (card, date): applied and saved at once.
    void waehle(const std::function<void(KkAntworten&)>& aenderung);
    // A text field changed: saved 800 ms after the last keystroke.
    void korrekturGetippt(const QString& text);
    void telefonGetippt(const QString& text);
    void gehe(KkSchritt schritt, int teil = 0);
    void naechster();
    // The back button: false when the page should close instead (leaving for later).
    bool zurueck();
    // The main button.
    QCoro::Task<> weiter();
    // Cancels the typing timer and saves when anything is unsaved: true when
    // a save was started (its end is the autosave's schleifeFertig).
    bool spaeter();
    // Before the refusal dialog opens.
    void tippenAbbrechen();
    // The member declined: nothing more is saved.
    void abgelehnt();
    QCoro::Task<bool> sichernVorWeiter();
    // A server action of a later step runs (pages disable their buttons).
    void setBeschaeftigt(bool ja);

signals:
    void geaendert();
    void meldung(norvana::KkVollmachtSteuerung::Meldung m);

private:
    struct PdfLadung
    {
        int nummer = 0;
        bool fertig = false;
        std::optional<QByteArray> bytes;
    };

    void gesichert(const KkVollmachtAnfrage& a);
    void lesenVorbereiten();
    QCoro::Task<> pdfLaden(QString fassung, int nummer);

    KkVollmachtAnfrage m_a;
    UhrFn m_uhr;
    KkAntworten m_w;
    KkStelle m_start;
    KkSchritt m_schritt;
    int m_teil;
    QList<KkSchritt> m_schritte;
    bool m_zurZusammenfassung = false;
    bool m_beschaeftigt = false;
    bool m_gestoppt = false;
    Hinweis m_hinweis = Hinweis::keiner;
    QMap<KkSchritt, Aktion> m_aktionen;
    QPointer<KkVollmachtAutosave> m_autosave;
    QPointer<ApiService> m_api;
    QString m_ansicht;
    std::optional<int> m_seitenzahl;
    int m_weitesteSeite = 1;
    QMap<QString, PdfLadung> m_pdf;
    int m_pdfNummer = 0;
};

} // namespace norvana
