#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// A short-lived check-in or check-out code the server issued.
struct CheckinCode
{
    QString art;  // "checkin" or "checkout"
    QString qr;   // as sent; begins with "NORVANA-CI:"
    QString code; // six ASCII digits
    QDateTime ablauf;
    int gueltigSekunden = 0;

    // Expiry counts on our clock from jetzt (when the request went out), not
    // from the server's expiry time.
    static std::optional<CheckinCode> ausJson(const Json& antwort, const QString& art, const QDateTime& jetzt);

    bool abgelaufenUm(const QDateTime& jetzt) const;
    qint64 restSekunden(const QDateTime& jetzt) const;
    // "123 456" for six characters; anything else unchanged.
    QString ziffernGruppiert() const;
};

} // namespace norvana
