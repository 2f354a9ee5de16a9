#pragma once

#include "TestServer.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana::test {

// The appointment list and the check-in endpoint of the local test server as
// the check-in tests script them: what the list says, what a state read
// gives, how code requests are answered; every check-in request is noted.
class CheckinSkript
{
public:
    explicit CheckinSkript(TestServer& server);

    // An appointment of the list; teilnehmer none for the member's own.
    static Json termin(qint64 id, std::optional<qint64> teilnehmer, const QString& phase, const QDateTime& beginn,
                       const QString& titel = QStringLiteral("Jobcenter Mitte"));
    static Json stand(const QString& phase, const QDateTime& checkinAm = {}, const QString& begleiter = {});

    QList<Json> termine;
    bool listeErfolg = true;
    // By appointment key ("42-null"); absent: the reply has no "checkin".
    QMap<QString, Json> staende;
    // By appointment key: the status code requests get instead of a code
    // (0: the server never answers).
    QMap<QString, int> codeStatus;
    int gueltigSekunden = 90;
    // "lesen 42-null", "code checkin 42-null", "liste": in the order they came.
    QStringList protokoll;
    int codes = 0;

    int anzahl(const QString& eintrag) const { return int(protokoll.count(eintrag)); }

private:
    TestServer::Antwort checkin(const TestServer::Anfrage& anfrage);
};

} // namespace norvana::test
