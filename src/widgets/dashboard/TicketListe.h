#pragma once

#include "models/tickets/AnliegenKette.h"
#include "models/tickets/Ticket.h"
#include "toolkit/ZeilenListe.h"

#include <QAbstractListModel>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QRect>
#include <QSet>
#include <optional>

namespace norvana {

class AnliegenSchritteService;

// One entry of the ticket list: a section heading or a ticket.
struct TicketEintrag
{
    std::optional<Ticket> ticket;
    QString ueberschrift;
    bool sieSindDran = false;
};

// The tickets page's rows: headings and tickets in list order.
class TicketListenModell : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Rolle : int { ueberschrift = ZeilenRolle::schluessel + 1 };

    // tippbar: ticket rows take a tap (the details).
    explicit TicketListenModell(bool tippbar, QObject* parent = nullptr);

    void setEintraege(QList<TicketEintrag> eintraege);
    const TicketEintrag& eintrag(int zeile) const { return m_eintraege.at(zeile); }
    // The row of that ticket, or -1.
    int zeileVon(qint64 ticketId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<TicketEintrag> m_eintraege;
    bool m_tippbar;
};

// Paints a ticket card (subject, status chip, step circles, message, date,
// priority, staff member) or a section heading. A ticket's step chain is
// asked for when its row is first painted, so only tickets in view cost a
// request; the row grows when the chain arrives.
class TicketZeilenDelegate : public ZeilenDelegate
{
    Q_OBJECT
public:
    static constexpr int abstand = 12;

    // Where everything of one row goes for a width, relative to the row.
    struct Lage
    {
        int hoehe = 0;
        QRect karte;
        QRect ueberschrift;
        QRect betreff;
        QRect uebersetzt;
        QRect status;
        QList<QRect> punkte;
        QRect kreiseZahl;
        QRect nachricht;
        QRect kalender;
        QRect datum;
        QRect prioritaet;
        QRect person;
        QRect admin;
        QString statusText;
        QColor statusFarbe;
        QString prioritaetText;
        QColor prioritaetFarbe;
        QString datumText;
        std::optional<AnliegenKette> kette;
    };

    // dienst: default the program's chain service (taken when first needed).
    explicit TicketZeilenDelegate(TicketListenModell* modell, AnliegenSchritteService* dienst = nullptr,
                                  QObject* parent = nullptr);

    Lage lage(int zeile, int breite) const;
    // Tickets whose chain was asked for by painting.
    const QSet<qint64>& gefragt() const { return m_gefragt; }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    int hoehe(const QModelIndex& index, int breite) const override;
    void malen(QPainter& p, const QRect& r, const QModelIndex& index, const Zustand& z) const override;

private:
    AnliegenSchritteService& dienst() const;
    void ketteAnfragen(const Ticket& ticket) const;
    QCoro::Task<> ketteLaden(qint64 ticketId, std::optional<qint64> kategorieId);

    TicketListenModell* m_modell;
    mutable AnliegenSchritteService* m_dienst;
    mutable QSet<qint64> m_gefragt;
};

} // namespace norvana
