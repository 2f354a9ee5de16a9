#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace norvana::test {

// Certificates made at test time; never part of a shipped build.
class TestZertifikate
{
public:
    struct Kette
    {
        QSslCertificate ca;
        QSslCertificate server; // SAN DNS:localhost, IP:127.0.0.1, signed by ca
        QSslKey serverKey;
    };

    // The authority the test client trusts.
    static const Kette& test();
    // A second authority for the same names, as an intercepting proxy would present; must be refused.
    static const Kette& abfaenger();
    // Deviant server certificates; each must be refused. The first three are signed by test()'s authority.
    static const Kette& abgelaufen();     // expired a day ago
    static const Kette& nurLocalhost();   // DNS:localhost only: wrong name for 127.0.0.1
    static const Kette& andererName();    // DNS:mitglieder.example.org only
    static const Kette& selbstSigniert(); // the server certificate signs itself (ca == server)
    static const Kette& falscherName();   // the same as andererName()

    // Writes ca.pem, server.pem and server.key (mode 0600) into ordner.
    static bool schreibePem(const QString& ordner, const Kette& kette = test());
};

} // namespace norvana::test
