#pragma once

#include "models/tickets/Ticket.h"
#include "models/tickets/TicketAttachment.h"
#include "models/tickets/TicketComment.h"
#include "models/tickets/TicketTranslation.h"
#include "widgets/tickets/TicketAntwortFeld.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace norvana {

class AppLocalizations;
class IconKnopf;
class MitgliedSitzung;
class TicketService;

// One of the member's tickets in full, as a full-window dialog: the title bar
// in the status colour and four tabs (chronology, comments, documents,
// details) that also change by swiping. Comments can be answered, files
// uploaded and opened. Keys: "ticket-tabs", "ticket-antwort", "ticket-senden",
// "ticket-anhaengen", "ticket-hochladen", "ticket-neu-laden".
class MemberTicketDetailsDialog : public QWidget
{
    Q_OBJECT
public:
    enum Tab { chronologie, kommentare, dokumente, details };

    // Each request takes the member number from the session.
    MemberTicketDetailsDialog(Ticket ticket, MitgliedSitzung* sitzung, QWidget* parent = nullptr);

    const Ticket& ticket() const { return m_ticket; }
    int tab() const;
    void setTab(int tab);
    bool laedt() const { return m_laedt; }
    bool sendet() const { return m_sendet; }
    bool ladeFehler() const { return m_ladeFehler; }
    const QList<TicketComment>& kommentarListe() const { return m_kommentare; }
    const QList<TicketAttachment>& anhangListe() const { return m_anhaenge; }

    // The relative time of moment, seen at jetzt.
    static QString _formatDate(const QDateTime& moment, const QDateTime& jetzt, const AppLocalizations& texte);
    // Material symbol and colour of an attachment's file type, and its type text (PDF, SCAN).
    static QString dateiSymbol(const QString& name);
    static QColor dateiFarbe(const QString& name);
    static QString dateiArtText(const QString& name);
    // Only these are handed to the file viewer; anything else is offered for saving.
    static bool darfAnzeigen(const QString& name);

    QCoro::Task<> _loadComments();
    QCoro::Task<> _submitComment();
    QCoro::Task<> _pickAndUploadFile();
    QCoro::Task<> oeffnen(TicketAttachment anhang);

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* _buildKopf();
    QWidget* _buildCommentsTab();
    QWidget* _buildDokumenteTab();
    QWidget* _buildDetailsTab();
    QWidget* _buildCommentBubble(const TicketComment& k, const AppLocalizations& t);
    QWidget* _buildInfoRow(const QString& icon, const QString& label, const QString& wert);
    QWidget* _leer(const QString& icon, const QString& titel, const QString& unter);
    QWidget* _ladeFehlerZeile(const AppLocalizations& t);
    void aktualisieren();
    void kommentareZeigen();
    void dokumenteZeigen();
    void detailsZeigen();
    void kopfZeigen();
    void tabsBeschriften();
    void blasenBreite();
    void ansEnde(int verzoegerungMs);
    void meldung(const QString& text, bool gefahr);

    QString mitgliedernummer() const;

    Ticket m_ticket;
    QPointer<MitgliedSitzung> m_sitzung;
    TicketService* m_dienst;

    QWidget* m_kopf = nullptr;
    QLabel* m_titel = nullptr;
    QLabel* m_status = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_seiten = nullptr;
    QScrollArea* m_kommentarRolle = nullptr;
    QWidget* m_kommentarInhalt = nullptr;
    TicketAntwortFeld* m_antwort = nullptr;
    IconKnopf* m_senden = nullptr;
    QWidget* m_sendeRing = nullptr;
    QLabel* m_dokumenteKopf = nullptr;
    QWidget* m_dokumenteInhalt = nullptr;
    QWidget* m_detailsInhalt = nullptr;
    QList<QWidget*> m_blasen;

    QList<TicketComment> m_kommentare;
    QList<TicketAttachment> m_anhaenge;
    std::optional<TicketTranslation> m_uebersetzung;
    bool m_laedt = true;
    bool m_ladeFehler = false;
    bool m_sendet = false;
    bool m_originalZeigen = false;
    QSet<qint64> m_originale;

    QPoint m_wischStart;
    bool m_wischt = false;
};

// Opens the page as a full-window dialog over kontext's navigator and
// completes when it has closed; the page gives no value, so the answer is no.
QCoro::Task<bool> showTicketDetailsDialog(QWidget* kontext, Ticket ticket, MitgliedSitzung* sitzung);

} // namespace norvana
