#pragma once

#include "models/termine/Termin.h"
#include "widgets/termine/TerminAnsicht.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QHBoxLayout;

namespace norvana {

class Chip;
class IconKnopf;
class KalenderListe;
class KalenderSteuerung;
class TerminKarte;
class TerminService;

// The dialog asking why the appointment should move; beiGrund gets the trimmed reason.
QCoro::Task<> terminVerschiebungAnfragen(QWidget* kontext, Termin termin, std::function<void(QString)> beiGrund);

// The member's appointments page of the dashboard: the list (upcoming or
// past) with the header and filter chips; from 760 wide the detail of the
// chosen appointment beside it, from 1100 also its map. Polls on its own and
// carries the member's replies.
class MemberCalendarView : public QWidget
{
    Q_OBJECT
public:
    // Answers the reply itself when it belongs to an ergotherapy request (true: nothing more to send).
    using ErgoHaken = std::function<QCoro::Task<bool>(QWidget* kontext, Termin termin, bool ja)>;

    static constexpr int zweiSpaltenAb = 760;
    static constexpr int dreiSpaltenAb = 1100;

    // service: default the program's appointment client.
    explicit MemberCalendarView(QString mitgliedernummer, QWidget* parent = nullptr, TerminService* service = nullptr);
    ~MemberCalendarView() override;

    KalenderSteuerung* zustand() const { return m_zustand; }
    // 1, 2 or 3 by the width last laid out.
    int spalten() const { return m_spalten; }
    int listenBreite() const;
    TerminAktionen _aktionen();
    // The calendar's controller asks it, with this page as the screen it opens over.
    void setErgoHaken(ErgoHaken haken);
    void aktualisieren();

    void _oeffnen(const Termin& termin);
    void _respondToTermin(Termin termin, QString response, std::optional<QString> reason = std::nullopt);
    // Tells how a reply went in a snack bar.
    void _beantwortet(const QString& response, bool erfolg, const QString& meldung);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void _grundFragen(const Termin& termin);
    void anordnen();
    void kopfBauen();
    QWidget* leerBauen();

    QString m_nummer;
    QPointer<TerminService> m_service;
    KalenderSteuerung* m_zustand;
    int m_spalten = 0;

    QHBoxLayout* m_reihe;
    QWidget* m_listenSpalte;
    QLabel* m_datum;
    Chip* m_kommend;
    Chip* m_vergangen;
    IconKnopf* m_neu;
    QStackedWidget* m_listenStapel;
    QWidget* m_laden;
    QWidget* m_leer;
    QLabel* m_leerText;
    QLabel* m_leerUnter;
    KalenderListe* m_liste;
    QWidget* m_trenner1;
    QWidget* m_pane;
    QLabel* m_hinweis;
    TerminAnsicht* m_ansicht = nullptr;
    QPointer<TerminKarte> m_paneKarte;
    QWidget* m_trenner2;
    QWidget* m_kartenSpalte;
    QPointer<TerminKarte> m_spaltenKarte;
};

} // namespace norvana
