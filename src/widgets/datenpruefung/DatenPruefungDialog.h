#pragma once

#include "models/datenpruefung/DatenPruefung.h"
#include "services/datenpruefung/DatenPruefungSteuerung.h"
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

// The data check in one dialog ("daten-pruefung-fenster"): the start view,
// the step in its three forms (question, input, code) and the summary, as
// its state (DatenPruefungSteuerung) says. Every text comes from the server
// and shows as plain text.
class DatenPruefungDialog final : public NachfrageRahmen
{
    Q_OBJECT
public:
    using Ansicht = DatenPruefungSteuerung::Ansicht;

    explicit DatenPruefungDialog(DatenPruefungAnfrage anfrage, QWidget* parent = nullptr);
    ~DatenPruefungDialog() override;

    DatenPruefungSteuerung& state() const { return *m_s; }
    Ansicht ansicht() const { return m_s->ansicht(); }
    bool sendet() const { return m_s->sendet(); }
    int warten() const { return m_s->warten(); }
    const DatenPruefungAnfrage& anfrage() const { return m_s->anfrage(); }

    void _los();
    QCoro::Task<> _antworten(bool ja);
    void _nein();
    void _zurueck();
    void _andere();
    QCoro::Task<> _codePruefen();
    QCoro::Task<> _codeErneut();
    void _zu(DatenPruefungEnde ende);

private:
    void _neuBauen(bool neueSeite);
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

    DatenPruefungSteuerung* m_s;

    struct Teile;
    Teile* m_teile;
};

} // namespace norvana
