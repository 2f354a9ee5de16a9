#pragma once

#include "models/tickets/AnliegenKette.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

class QBoxLayout;

namespace norvana {

class AnliegenFrageKarte;
class AnliegenFrageService;
class AnliegenSchritteService;

// The first tab of the ticket details: the question card on top, then the
// step chain with the service hours, or the simple way new, in progress,
// done when the ticket has no chain. Loads afresh each time it is made.
class AnliegenChronologie : public QWidget
{
    Q_OBJECT
public:
    // dienst, frageDienst: default the program's services.
    AnliegenChronologie(qint64 ticketId, std::optional<qint64> kategorieId, QString status, QDateTime erstellt,
                        std::optional<QDateTime> geschlossen, AnliegenSchritteService* dienst = nullptr,
                        AnliegenFrageService* frageDienst = nullptr, QWidget* parent = nullptr);

    bool laedt() const { return m_laedt; }
    const std::optional<AnliegenKette>& kette() const { return m_kette; }
    // Pull to refresh (F5 on the desktop).
    QCoro::Task<> _laden();

private:
    void _aufbauen();
    void _kopf(QBoxLayout* l);
    void _schrittZeile(QBoxLayout* l, const AnliegenSchritt& s, bool letzter);
    void _dienstzeit(QBoxLayout* l);
    void _einfacherWeg(QBoxLayout* l);
    void _hinweis(QBoxLayout* l, const QString& icon, const QString& text);

    qint64 m_ticketId;
    std::optional<qint64> m_kategorieId;
    QString m_status;
    QDateTime m_erstellt;
    std::optional<QDateTime> m_geschlossen;
    AnliegenSchritteService* m_dienst;
    std::optional<AnliegenKette> m_kette;
    bool m_laedt = true;
    QPointer<AnliegenFrageKarte> m_karte;
    QWidget* m_inhalt = nullptr;
};

} // namespace norvana
