#pragma once

#include "StandinHilfen.h"

#include <QHash>

namespace norvana::standin {

class StandinServer;

// The member's signature requests ("/api/member/signatur_manage.php" and the
// PDFs under "/api/member/signatur_pdf.php"): a few demo requests in every
// state, plus the member's power-of-attorney form once that has been made;
// signing that one signs the power of attorney. The SMS code is always kCode;
// the stand-in's log shows where it went.
class SignaturEndpunkte
{
public:
    static inline const QString kCode = QStringLiteral("123456");

    explicit SignaturEndpunkte(StandinServer& server);

    // The last "signieren" or "ablehnen" body (for tests).
    const Json& letzterKoerper() const { return m_letzter; }

private:
    Antwort verwalten(const Anfrage& anfrage);
    Antwort pdf(const Anfrage& anfrage);
    // The member's list: the demo requests, and the member's power of attorney once made.
    Json liste(const QString& mitglied) const;

    StandinServer& m_server;
    QHash<qint64, QString> m_status; // changed states, by request id
    Json m_letzter;
};

} // namespace norvana::standin
