#pragma once

#include "services/anfrage/AnfrageSteuerung.h"
#include "toolkit/Route.h"
#include "widgets/aufgaben/AufgabeFarben.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace norvana {

class AufgabeKnopf;
class Navigator;

// The frame shared by the request screens of the three kinds: head pill and
// close icon, the scrolling view, the error line and the buttons below it.
// A kind gives the view key, the views and its texts; the state lives in the
// controller.
class AnfrageScreen : public QWidget
{
    Q_OBJECT
public:
    ~AnfrageScreen() override;

    AnfrageSteuerung& steuerung() const { return *m_s; }
    const MitgliedAufgabe& aufgabe() const { return m_s->aufgabe(); }
    QString ansichtSchluessel() const { return m_ansicht; }

    // Pops with the result: true when an answer brought a task.
    void _schliessen();

protected:
    // Takes the controller over; it counts as open while the screen lives.
    AnfrageScreen(AnfrageSteuerung* steuerung, QString praefix, QString kopf, QWidget* parent = nullptr);

    // Pushes the screen onto n. Every end of its route (its own close, a pop
    // from outside, the back action, a route that removes it) runs the close
    // step, so the caller always hears whether the task changed.
    static QCoro::Task<std::optional<bool>> zeigen(Navigator* n, AnfrageScreen* screen, Route route);

    // Builds the view again from the controller's state.
    void aktualisieren();

    virtual QString _schluessel() const = 0;
    virtual QList<QWidget*> _inhalt(const QString& schluessel) = 0;
    virtual QList<QWidget*> _knoepfe(const QString& schluessel) = 0;
    // The question's number (none for none) and text.
    virtual std::optional<int> _frageNummer(const QString& code) const = 0;
    virtual QString _frageText(const QString& code) const = 0;
    virtual QString _frageNrText(int nummer) const;
    // The child the request is for, if any.
    virtual QWidget* _kindBand() const { return nullptr; }
    virtual bool _frageOffen() const = 0;
    // After every answer that was not stale the kind sets its local flags;
    // true when they changed, so that the view is built again.
    virtual bool _nachAntwort(const QString&, const AufgabeEingaben&) { return false; }
    // Just before an answer is posted.
    virtual void _vorAntwort(const QString&) {}
    // After every answer, whatever came of it, once the view is rebuilt.
    virtual void _beantwortet(const QString&, AnfrageSteuerung::Ergebnis) {}

    QCoro::Task<> _antworten(QString schritt, AufgabeEingaben felder);

    // Building blocks of the views.
    QWidget* _titel(const QString& text, bool mitte = false) const;
    QWidget* _abzeichen(const QString& icon, bool gruen, bool mitte = false) const;
    QWidget* _abzeichenIn(const QString& icon, AufgabeTon vorne, AufgabeTon hinten, bool mitte = false) const;
    QWidget* _satz(const QString& text, bool fett = false, const QString& key = {}) const;
    QWidget* _frage(const QString& code) const;
    // The labels are the ergotherapy screen's unless given.
    QWidget* _jaNein(const QString& code, const QString& jaKey, const QString& neinKey, const QString& ja = {},
                     const QString& nein = {});
    // Check-box rows with their quiet line; gewaehlt is the set, kept in option
    // order. erklaerungen: one per option, or none at all.
    QList<QWidget*> _kaestchen(const QString& code, const QList<std::pair<QString, QString>>& optionen,
                               QStringList& gewaehlt, const QString& leise, const QStringList& erklaerungen = {});
    // The button's key is the prefix, the code and "-" + ende.
    AufgabeKnopf* _kaestchenKnopf(const QString& code, const QString& feld, const QString& label,
                                  const QList<std::pair<QString, QString>>& optionen, const QStringList& gewaehlt,
                                  const QString& ende = QStringLiteral("weiter"));
    QWidget* _schliessenKnopf();

    QString praefix() const { return m_praefix; }
    void setSchliessenTipp(const QString& tipp);

    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void faerben();
    // The close step: the request is no longer open; gives the screen's result.
    bool schliessenSchritt();

    AnfrageSteuerung* m_s;
    QString m_praefix;
    QString m_kopf;
    QString m_ansicht;
    QWidget* m_spalte = nullptr;
    QWidget* m_kopfZeile = nullptr;
    QToolButton* m_zu = nullptr;
    QScrollArea* m_liste = nullptr;
    QLabel* m_fehler = nullptr;
    QWidget* m_knoepfe = nullptr;
    bool m_geschlossen = false;
};

} // namespace norvana
