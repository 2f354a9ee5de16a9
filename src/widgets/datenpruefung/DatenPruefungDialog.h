#pragma once

#include "models/datenpruefung/DatenPruefung.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QCoroTask>
#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace norvana {

class Knopf;
class Zeitgeber;

// How the data-check dialog closed.
enum class DatenPruefungEnde { fertig, spaeter, vorbei };

// The data check in one dialog ("daten-pruefung-fenster"): the start view,
// the step in its three forms (question, input, code) and the summary. Every
// text comes from the server and shows as plain text. Replies change the
// dialog in one place (_nach); the later button works even while a request
// is in flight, and that request's reply is then dropped.
class DatenPruefungDialog final : public NachfrageRahmen
{
    Q_OBJECT
public:
    enum class Ansicht { start, frage, eingabe, code, fertig };

    explicit DatenPruefungDialog(DatenPruefungAnfrage anfrage, QWidget* parent = nullptr);
    ~DatenPruefungDialog() override;

    Ansicht ansicht() const { return m_ansicht; }
    bool sendet() const { return m_sendet; }
    int warten() const { return m_warten; }
    const DatenPruefungAnfrage& anfrage() const { return m_a; }

    void _los();
    QCoro::Task<> _antworten(bool ja);
    void _nein();
    void _zurueck();
    void _andere();
    QCoro::Task<> _codePruefen();
    QCoro::Task<> _codeErneut();
    void _zu(DatenPruefungEnde ende);

private:
    void _nach(const DatenPruefungErgebnis& ergebnis, bool code = false);
    static Ansicht _ansichtFuer(const std::optional<DatenPruefungSchritt>& schritt);
    void _felderFuellen(const std::optional<DatenPruefungSchritt>& schritt);
    DatenPruefungWert _neuerWert() const;
    void _uhrStellen(qint64 sekunden);
    void _listeFallsNoetig();
    void _nachOben();
    void _tick();

    // The views: _bauen builds the current view anew, _auffrischen brings
    // the shown controls up to the state without rebuilding them (so typing
    // and focus survive the countdown and the busy state).
    void _bauen();
    void _auffrischen();
    void _anfangTeil(QVBoxLayout* l);
    void _frageTeil(QVBoxLayout* l);
    void _antwortTeil(QVBoxLayout* l);
    void _eingabeTeil(QVBoxLayout* l);
    void _codeTeil(QVBoxLayout* l);
    void _fertigTeil(QVBoxLayout* l);
    QWidget* _textFeld(const DatenPruefungEingabe* eingabe);
    QWidget* _wahlFeld(const DatenPruefungEingabe& eingabe);
    QWidget* _listenFeld(const DatenPruefungEingabe& eingabe);
    QWidget* _adressFelder(const DatenPruefungEingabe& eingabe);
    QWidget* _titel(const QString& icon, const QString& text, const QString& key);
    QWidget* _fortschritt(const DatenPruefungSchritt& schritt);
    QWidget* _kasten(const QString& wert, const DatenPruefungSchritt& schritt);
    Knopf* _vollKnopf(const QString& key, const QString& text, bool arbeitend);
    QWidget* _meldungZeile(const QString& key, const QString& text);
    QWidget* _unten(QWidget* zurueck);
    QLabel* _leise(const QString& text);
    QLabel* _absatz(const QString& text);
    QLabel* _legende(const QString& text);
    Qt::LayoutDirection _wertRichtung(const QString& wert) const;
    QString _text(const char* key) const;
    const DatenPruefungEingabe* _eingabe() const;
    void _wahlSetzen(const QString& wert);
    void _listeFiltern();

    DatenPruefungAnfrage m_a;
    Ansicht m_ansicht = Ansicht::start;
    bool m_sendet = false;
    std::optional<QString> m_meldung;
    QString m_wertFeld;
    QList<QString> m_felderReihe;
    QHash<QString, QString> m_felder;
    std::optional<QString> m_wahl;
    QString m_suche;
    QString m_codeFeld;
    std::optional<QList<DatenPruefungWahl>> m_liste;
    bool m_listeLaedt = false;
    int m_warten = 0;
    Zeitgeber* m_uhr = nullptr;
    // Set once the dialog closes: a reply that arrives after the member chose
    // later, or after the dialog went away, changes nothing.
    bool m_zu = false;

    struct Teile;
    Teile* m_teile;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::DatenPruefungEnde)
