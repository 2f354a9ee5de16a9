#pragma once

#include "models/datenpruefung/DatenPruefung.h"
#include "services/datenpruefung/DatenPruefungService.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace norvana {

class Zeitgeber;

// How the data check ended.
enum class DatenPruefungEnde { fertig, spaeter, vorbei };

// The data check without its view: the request and its current step, which
// of the step's forms shows (question, input, code) or the start or the
// summary, the member's entries, the request in flight, the resend countdown
// and the loaded choice list. Replies change the state in one place (_nach);
// the later action works even while a request is in flight, and that
// request's reply is then dropped.
class DatenPruefungSteuerung : public QObject
{
    Q_OBJECT
public:
    enum class Ansicht { start, frage, eingabe, code, fertig };

    explicit DatenPruefungSteuerung(DatenPruefungAnfrage anfrage, QObject* parent = nullptr);
    ~DatenPruefungSteuerung() override;

    const DatenPruefungAnfrage& anfrage() const { return m_a; }
    Ansicht ansicht() const { return m_ansicht; }
    bool sendet() const { return m_sendet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int warten() const { return m_warten; }
    bool zu() const { return m_zu; }
    // The entries of the input form.
    const QString& wertFeld() const { return m_wertFeld; }
    QString feld(const QString& name) const { return m_felder.value(name); }
    const std::optional<QString>& wahl() const { return m_wahl; }
    const QString& suche() const { return m_suche; }
    const QString& codeFeld() const { return m_codeFeld; }
    const std::optional<QList<DatenPruefungWahl>>& liste() const { return m_liste; }
    bool listeLaedt() const { return m_listeLaedt; }
    const DatenPruefungEingabe* eingabe() const;
    // One of the request's texts, by its key in the reply; text() is empty where eintrag() is none.
    std::optional<QString> eintrag(const char* key) const;
    QString text(const char* key) const;

    void setWertFeld(const QString& t) { m_wertFeld = t; }
    void setFeld(const QString& name, const QString& t) { m_felder.insert(name, t); }
    void setSuche(const QString& t) { m_suche = t; }
    // A chosen entry; none while a request runs.
    void setWahl(const QString& wert);
    // A sixth digit checks the code at once.
    void setCodeFeld(const QString& t);

    void _los();
    QCoro::Task<> _antworten(bool ja);
    void _nein();
    void _zurueck();
    void _andere();
    QCoro::Task<> _codePruefen();
    QCoro::Task<> _codeErneut();
    void _zu(DatenPruefungEnde ende);

    static Ansicht _ansichtFuer(const std::optional<DatenPruefungSchritt>& schritt);

signals:
    // The view is another one (or its content changed): build it anew. neueSeite:
    // a new step or the summary, shown from the top; otherwise the reading position stays.
    void neuBauen(bool neueSeite);
    // The same view with other busy state, message or choice.
    void geaendert();
    // The resend countdown went on by a second.
    void getickt();
    // Once: the data check is over.
    void geschlossen(DatenPruefungEnde ende);

private:
    void _nach(const DatenPruefungErgebnis& ergebnis, bool code = false);
    void _felderFuellen(const std::optional<DatenPruefungSchritt>& schritt);
    DatenPruefungWert _neuerWert() const;
    void _uhrStellen(qint64 sekunden);
    void _tick();
    void _listeFallsNoetig();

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
    // Set once the check ends: a reply that arrives after the member chose
    // later changes nothing.
    bool m_zu = false;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::DatenPruefungEnde)
Q_DECLARE_METATYPE(norvana::DatenPruefungSteuerung::Ansicht)
