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

    // Writes ca.pem, server.pem and server.key (mode 0600) into ordner.
    static bool schreibePem(const QString& ordner, const Kette& kette = test());
};

} // namespace norvana::test
