#include "widgets/dashboard/TicketListe.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "services/tickets/AnliegenBereiche.h"
#include "utils/AppColors.h"
#include "utils/AppColorsX.h"
#include "utils/FarbRolle.h"
#include "services/tickets/TicketRegeln.h"
#include "widgets/anliegen/AnliegenTexte.h"
#include "widgets/dashboard/TicketsSeite.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>

namespace norvana {

namespace {

constexpr int kTicketInnenW = 16;
constexpr int kTicketInnenS = 12;
constexpr int kTicketIcon = 14;
const QColor kTicketUebersetzt = QColor::fromRgba(0xFF607D8B);

QColor ticketMitAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QFont ticketBetreffSchrift() { return Typo::schrift(TextStil{16, QFont::Medium}); }
QFont ticketStatusSchrift() { return Typo::schrift(TextStil{12, QFont::Medium}); }
QFont ticketNachrichtSchrift() { return Typo::schrift(TextStil{14}); }
QFont ticketFussSchrift() { return Typo::schrift(TextStil{12}); }
QFont ticketPrioSchrift() { return Typo::schrift(TextStil{11}); }
QFont ticketKopfSchrift() { return Typo::schrift(TextStil{13, QFont::Bold}); }

QFont ticketKreiseSchrift()
{
    QFont f = QGuiApplication::font();
    f.setPointSizeF(11);
    f.setWeight(QFont::Weight(600));
    return f;
}

// The width a label gives one line of text (which rounds unlike horizontalAdvance).
int ticketZeilenBreite(const QFontMetrics& fm, const QString& text)
{
    return fm.boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft | Qt::TextSingleLine, text).width();
}

QString ticketSchluessel(qint64 id)
{
    return QStringLiteral("ticket-karte-%1").arg(id);
}

// Mirrors a rectangle of a left-to-right layout for right to left.
QRect ticketGespiegelt(const QRect& r, int breite, Qt::LayoutDirection richtung)
{
    if (richtung != Qt::RightToLeft || r.isNull())
        return r;
    return QRect(breite - r.x() - r.width(), r.y(), r.width(), r.height());
}

} // namespace

TicketListenModell::TicketListenModell(bool tippbar, QObject* parent) : QAbstractListModel(parent), m_tippbar(tippbar)
{
}

void TicketListenModell::setEintraege(QList<TicketEintrag> eintraege)
{
    beginResetModel();
    m_eintraege = std::move(eintraege);
    endResetModel();
}

int TicketListenModell::zeileVon(qint64 ticketId) const
{
    for (int i = 0; i < m_eintraege.size(); ++i)
        if (m_eintraege[i].ticket && m_eintraege[i].ticket->id == ticketId)
            return i;
    return -1;
}

int TicketListenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_eintraege.size());
}

QVariant TicketListenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_eintraege.size())
        return {};
    const TicketEintrag& e = m_eintraege[index.row()];
    switch (role) {
    case ZeilenRolle::schluessel:
        if (e.ticket)
            return ticketSchluessel(e.ticket->id);
        return e.sieSindDran ? QStringLiteral("anliegen-ueberschrift-dran") : QStringLiteral("anliegen-ueberschrift");
    case ueberschrift:
        return !e.ticket;
    case Qt::DisplayRole:
        return e.ticket ? e.ticket->subject : e.ueberschrift;
    case Qt::AccessibleTextRole: {
        if (!e.ticket)
            return e.ueberschrift;
        const AppLocalizations& t = AppLocalizations::get();
        return QStringList{e.ticket->subject, ticketStatusText(e.ticket->status, t),
                           TicketsSeite::_formatTicketDate(e.ticket->createdAt),
                           ticketPrioritaetText(e.ticket->priority, t)}
            .join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

Qt::ItemFlags TicketListenModell::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_eintraege.size() || !m_eintraege[index.row()].ticket || !m_tippbar)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

TicketZeilenDelegate::TicketZeilenDelegate(TicketListenModell* modell, AnliegenSchritteService* dienst,
                                           QObject* parent)
    : ZeilenDelegate(parent), m_modell(modell), m_dienst(dienst)
{
    connect(modell, &QAbstractItemModel::modelReset, this, [this] { vergessen(); });
}

AnliegenSchritteService& TicketZeilenDelegate::dienst() const
{
    if (!m_dienst)
        m_dienst = &Dienste::hole<AnliegenSchritteService>();
    return *m_dienst;
}

TicketZeilenDelegate::Lage TicketZeilenDelegate::lage(int zeile, int breite) const
{
    Lage l;
    const TicketEintrag& e = m_modell->eintrag(zeile);
    if (!e.ticket) {
        const QFont f = ticketKopfSchrift();
        const int h = textHoehe(f, e.ueberschrift, breite - 4);
        l.ueberschrift = QRect(2, 4, breite - 4, h);
        l.hoehe = 4 + h + 8;
        return l;
    }
    const Ticket& ticket = *e.ticket;
    const AppLocalizations& t = AppLocalizations::get();
    const int innen = std::max(1, breite - 2 * kTicketInnenW);
    int y = kTicketInnenS;

    // Subject, translation mark, status.
    l.statusText = ticketStatusText(ticket.status, t);
    l.statusFarbe = ticketStatusFarbe(ticket.status);
    const QSize chip = chipGroesse(ticketStatusSchrift(), l.statusText, 10, 4);
    const int iconBreite = ticket.subjectIsTranslated ? kTicketIcon : 0;
    const int betreffBreite = std::max(1, innen - iconBreite - 8 - chip.width());
    const int betreffHoehe = textHoehe(ticketBetreffSchrift(), ticket.subject, betreffBreite);
    const int kopf = std::max({betreffHoehe, chip.height(), iconBreite});
    l.betreff = QRect(kTicketInnenW, y + (kopf - betreffHoehe) / 2, betreffBreite, betreffHoehe);
    if (iconBreite)
        l.uebersetzt = QRect(kTicketInnenW + betreffBreite, y + (kopf - kTicketIcon) / 2, kTicketIcon, kTicketIcon);
    l.status = QRect(kTicketInnenW + innen - chip.width(), y + (kopf - chip.height()) / 2, chip.width(), chip.height());
    y += kopf;

    // Step circles: 8 above, none without steps.
    l.kette = dienst().ausSpeicher(ticket.id);
    if (l.kette && !l.kette->schritte.empty()) {
        y += 8;
        const QFontMetrics fm(ticketKreiseSchrift());
        const QString zahl = QStringLiteral("%1/%2").arg(l.kette->voll()).arg(l.kette->schritte.size());
        int hoch = fm.height();
        for (const AnliegenSchritt& s : l.kette->schritte)
            hoch = std::max(hoch, int(std::ceil(10.0 + (s.nr == l.kette->jetzt ? 2 : 0))));
        int x = kTicketInnenW;
        for (const AnliegenSchritt& s : l.kette->schritte) {
            const int d = s.nr == l.kette->jetzt ? 12 : 10;
            l.punkte << QRect(x, y + (hoch - d) / 2, d, d);
            x += d + 4;
        }
        x += 2;
        l.kreiseZahl = QRect(x, y + (hoch - fm.height()) / 2, ticketZeilenBreite(fm, zahl), fm.height());
        y += hoch;
    }
    y += 8;

    // The message.
    const int nachricht = ticket.message.isEmpty() ? 0 : textHoehe(ticketNachrichtSchrift(), ticket.message, innen);
    l.nachricht = QRect(kTicketInnenW, y, innen, nachricht);
    y += nachricht + 12;

    // Date, priority, staff member.
    l.datumText = TicketsSeite::_formatTicketDate(ticket.createdAt);
    l.prioritaetText = ticketPrioritaetText(ticket.priority, t);
    l.prioritaetFarbe = ticketPrioritaetFarbe(ticket.priority);
    const QFontMetrics fuss(ticketFussSchrift());
    const QSize prio = chipGroesse(ticketPrioSchrift(), l.prioritaetText, 8, 2);
    const int zeile2 = std::max({kTicketIcon, fuss.height(), prio.height()});
    int x = kTicketInnenW;
    l.kalender = QRect(x, y + (zeile2 - kTicketIcon) / 2, kTicketIcon, kTicketIcon);
    x += kTicketIcon + 4;
    const int datumBreite = ticketZeilenBreite(fuss, l.datumText);
    l.datum = QRect(x, y + (zeile2 - fuss.height()) / 2, datumBreite, fuss.height());
    x += datumBreite + 16;
    l.prioritaet = QRect(x, y + (zeile2 - prio.height()) / 2, prio.width(), prio.height());
    x += prio.width();
    if (ticket.adminName) {
        x += 16;
        l.person = QRect(x, y + (zeile2 - kTicketIcon) / 2, kTicketIcon, kTicketIcon);
        x += kTicketIcon + 4;
        const int rest = std::max(0, kTicketInnenW + innen - x);
        l.admin = QRect(x, y + (zeile2 - fuss.height()) / 2,
                        std::min(rest, ticketZeilenBreite(fuss, *ticket.adminName) + 1), fuss.height());
    }
    y += zeile2 + kTicketInnenS;
    l.karte = QRect(0, 0, breite, y);
    l.hoehe = y + abstand;
    return l;
}

int TicketZeilenDelegate::hoehe(const QModelIndex& index, int breite) const
{
    return lage(index.row(), breite).hoehe;
}

void TicketZeilenDelegate::malen(QPainter& p, const QRect& r, const QModelIndex& index, const Zustand& z) const
{
    const TicketEintrag& e = m_modell->eintrag(index.row());
    const Lage l = lage(index.row(), r.width());
    auto an = [&](const QRect& teil) { return ticketGespiegelt(teil, r.width(), z.richtung).translated(r.topLeft()); };
    p.setLayoutDirection(z.richtung);
    if (!e.ticket) {
        text(p, an(l.ueberschrift), ticketKopfSchrift(),
             e.sieSindDran ? FarbRolle(&AppColors::warning).farbe() : FarbRolle(&AppColors::textSecondary).farbe(),
             e.ueberschrift);
        return;
    }
    const Ticket& ticket = *e.ticket;
    if (!l.kette && !m_gefragt.contains(ticket.id))
        ketteAnfragen(ticket);
    // The chain may have come in through another list's request since this row was measured.
    if (const int alt = gemessen(index); alt >= 0 && alt != l.hoehe)
        spaeterVergessen(index);

    const bool dran = anliegenSieSindDran(ticket.status);
    karte(p, QRectF(an(l.karte)), 12, FarbRolle(&AppColors::surface).farbe(),
          dran ? FarbRolle(&AppColors::warningBorder).farbe() : QColor(), dran ? 1 : 0, z,
          index.flags() & Qt::ItemIsEnabled);

    text(p, an(l.betreff), ticketBetreffSchrift(), FarbRolle(&AppColors::textPrimary).farbe(), ticket.subject);
    if (!l.uebersetzt.isNull())
        MaterialIcons::malen(p, QRectF(an(l.uebersetzt)), QStringLiteral("translate"), kTicketUebersetzt, z.richtung);
    chip(p, an(l.status), ticketStatusSchrift(), l.statusText, l.statusFarbe, ticketMitAlpha(l.statusFarbe, 30), 12,
         l.statusFarbe, 10, 4);

    if (!l.punkte.isEmpty()) {
        const AppColors& c = AppColorsX::colors();
        for (int i = 0; i < l.punkte.size() && i < int(l.kette->schritte.size()); ++i) {
            const AnliegenSchritt& s = l.kette->schritte[size_t(i)];
            const bool jetzt = s.nr == l.kette->jetzt;
            const QColor farbe = QColor::fromRgba(s.farbe);
            QColor fuellung;
            QColor rand;
            double randBreite = 0;
            if (s.erreicht) {
                fuellung = s.zeitBekannt ? farbe : ticketMitAlpha(farbe, 150);
            } else {
                rand = jetzt ? farbe : c.border;
                randBreite = jetzt ? 2 : 1;
            }
            const QRectF kreis = QRectF(an(l.punkte[i])).adjusted(randBreite / 2, randBreite / 2, -randBreite / 2,
                                                                   -randBreite / 2);
            p.setPen(randBreite > 0 ? QPen(rand, randBreite) : Qt::NoPen);
            p.setBrush(fuellung.isValid() ? QBrush(fuellung) : Qt::NoBrush);
            p.drawEllipse(kreis);
        }
        p.setFont(ticketKreiseSchrift());
        p.setPen(c.textHint);
        p.drawText(an(l.kreiseZahl), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QStringLiteral("%1/%2").arg(l.kette->voll()).arg(l.kette->schritte.size()));
    }

    if (!l.nachricht.isEmpty())
        text(p, an(l.nachricht), ticketNachrichtSchrift(), FarbRolle(&AppColors::textSecondary).farbe(), ticket.message);

    const QColor hinweis = FarbRolle(&AppColors::textHint).farbe();
    MaterialIcons::malen(p, QRectF(an(l.kalender)), QStringLiteral("calendar_today"), hinweis, z.richtung);
    text(p, an(l.datum), ticketFussSchrift(), hinweis, l.datumText, Qt::AlignLeft | Qt::AlignVCenter);
    chip(p, an(l.prioritaet), ticketPrioSchrift(), l.prioritaetText, l.prioritaetFarbe,
         ticketMitAlpha(l.prioritaetFarbe, 30), 8, std::nullopt, 8, 2);
    if (ticket.adminName) {
        MaterialIcons::malen(p, QRectF(an(l.person)), QStringLiteral("person"), hinweis, z.richtung);
        p.setFont(ticketFussSchrift());
        p.setPen(hinweis);
        p.drawText(an(l.admin), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(ticketFussSchrift()).elidedText(*ticket.adminName, Qt::ElideRight, l.admin.width()));
    }
}

bool TicketZeilenDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return ZeilenDelegate::helpEvent(event, view, option, index);
    const TicketEintrag& e = m_modell->eintrag(index.row());
    const Lage l = lage(index.row(), option.rect.width());
    const QRect mark = ticketGespiegelt(l.uebersetzt, option.rect.width(), option.direction).translated(option.rect.topLeft());
    if (e.ticket && e.ticket->subjectIsTranslated && mark.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), e.ticket->originalSubject.value_or(QString()), view, mark);
        return true;
    }
    QToolTip::hideText();
    return true;
}

void TicketZeilenDelegate::ketteAnfragen(const Ticket& ticket) const
{
    m_gefragt.insert(ticket.id);
    const_cast<TicketZeilenDelegate*>(this)->ketteLaden(ticket.id, ticket.categoryId);
}

QCoro::Task<> TicketZeilenDelegate::ketteLaden(qint64 ticketId, std::optional<qint64> kategorieId)
{
    QPointer<TicketZeilenDelegate> self(this);
    auto t = dienst().kette(ticketId, kategorieId);
    std::optional<AnliegenKette> kette = co_await t;
    if (!self)
        co_return;
    // Kept by the service even without steps; only a chain with steps changes the row.
    if (!kette || kette->schritte.empty())
        co_return;
    const int zeile = m_modell->zeileVon(ticketId);
    if (zeile >= 0)
        zeileVergessen(m_modell->index(zeile));
}

} // namespace norvana
