#pragma once

#include "TestServer.h"
#include "utils/Json.h"

#include <QHash>
#include <QPointer>

class QSslSocket;

namespace norvana::test {

// The registration's contact assistant on the local test server: replies by
// action, consumed in order (the last repeats), and replies the test holds
// back and lets go when it wants.
class AssistentSkript
{
public:
    static constexpr const char* pfad = "/api/anmeldung_kontakt/assistent.php";

    struct Plan
    {
        int status = 200;
        QByteArray body;
        bool halten = false;
        bool auflegen = false;
    };

    explicit AssistentSkript(TestServer& server);
    // Lets go of every reply still held.
    ~AssistentSkript();

    void plane(const QString& action, QList<Plan> folge) { m_plan.insert(action, std::move(folge)); }
    // The request bodies, of one action or of all.
    QList<Json> anfragen(const QString& action = {}) const;
    int zahl(const QString& action) const { return int(anfragen(action).size()); }
    int gehalten() const { return int(m_gehalten.size()); }
    void freigeben(int i = 0);

    // A channel as the assistant sends it ("email" with alex@example.org, "telefon" with +49 170 1234567).
    static Json kanal(const char* name, bool bestaetigt, bool eingabe = true, qint64 warten = 0,
                      const char* meldung = nullptr);
    // A state over these channels: "bestaetigt" when all are.
    static Json kontakt(const Json& kanaele, bool rtl = false);
    // A successful reply with that state and any further keys (which may override "success").
    static QByteArray mit(const Json& kontakt, const Json& extra = Json::object());
    static QByteArray http(int status, const QByteArray& body);

private:
    TestServer& m_server;
    QHash<QString, QList<Plan>> m_plan;
    QList<QPointer<QSslSocket>> m_gehalten;
    QList<QByteArray> m_gehaltenBody;
};

} // namespace norvana::test
