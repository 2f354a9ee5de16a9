#pragma once

#include "models/signatur/SignaturAnfrage.h"
#include "services/signatur/SignaturPdfQuelle.h"

#include <QCoroTask>
#include <QMetaType>
#include <QList>
#include <QObject>
#include <optional>

namespace norvana {

class ApiService;
class SignaturVorgang;

// The member's signature requests as the list shows them: loading, the
// requests in the server's order, a failed load with the server's words, and
// the wanted request that opens by itself once after the first load.
class SignaturAnfragen : public QObject
{
    Q_OBJECT
public:
    // What opens by itself: the request, and whether its reading rule is met already.
    struct Oeffnen
    {
        SignaturAnfrage anfrage;
        bool gelesen;
    };

    SignaturAnfragen(ApiService* api, std::optional<qint64> gewuenscht, bool schonGelesen, QObject* parent = nullptr);

    bool laedt() const { return m_laedt; }
    // The last load failed: a notice with pull to retry, not "nothing to sign".
    bool fehlgeschlagen() const { return m_fehlgeschlagen; }
    const std::optional<QString>& fehlerText() const { return m_fehlerText; }
    const QList<SignaturAnfrage>& anfragen() const { return m_anfragen; }
    std::optional<qint64> gewuenscht() const { return m_gewuenscht; }
    bool schonGelesen() const { return m_schonGelesen; }
    // A request of this id was signed or declined: the list closes when it was the wanted one.
    bool istGewuenscht(const std::optional<qint64>& id) const { return m_gewuenscht && id == m_gewuenscht; }

    QCoro::Task<> laden();

    // Signing one request, for its screen to take over.
    SignaturVorgang* vorgang(qint64 id, std::optional<qint64> seitenZuLesen) const;
    SignaturPdfQuelle pdfQuelle(qint64 id) const { return SignaturPdfQuelle(m_api, id); }

signals:
    void geaendert();
    // After the first load, when the wanted request is there and open.
    void oeffnen(const norvana::SignaturAnfragen::Oeffnen& was);

private:
    ApiService* m_api;
    std::optional<qint64> m_gewuenscht;
    bool m_schonGelesen;
    bool m_laedt = false;
    bool m_gesucht = false;
    bool m_fehlgeschlagen = false;
    std::optional<QString> m_fehlerText;
    QList<SignaturAnfrage> m_anfragen;
};

} // namespace norvana
Q_DECLARE_METATYPE(norvana::SignaturAnfragen::Oeffnen)
