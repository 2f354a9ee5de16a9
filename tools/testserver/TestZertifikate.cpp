#include "TestZertifikate.h"

#include <QDir>
#include <QFile>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace norvana::test {

namespace {

using Schluessel = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Zertifikat = std::unique_ptr<X509, decltype(&X509_free)>;

constexpr long Tag = 24L * 60 * 60;

void pruefe(bool ok, const char* schritt)
{
    if (!ok)
        qFatal("TestZertifikate: %s failed", schritt);
}

Schluessel neuerSchluessel()
{
    Schluessel k(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    pruefe(k != nullptr, "EVP_EC_gen");
    return k;
}

void setzeName(X509_NAME* name, const char* cn)
{
    auto text = [](const char* s) { return reinterpret_cast<const unsigned char*>(s); };
    pruefe(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, text("NORVANA Test"), -1, -1, 0) == 1, "name O");
    pruefe(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, text(cn), -1, -1, 0) == 1, "name CN");
}

void erweitere(X509* cert, X509* aussteller, int nid, const char* wert)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, aussteller, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, wert);
    pruefe(ext != nullptr, wert);
    pruefe(X509_add_ext(cert, ext, -1) == 1, "X509_add_ext");
    X509_EXTENSION_free(ext);
}

// What a server certificate differs in from a good one.
struct Abweichung
{
    const char* namen = "DNS:localhost,IP:127.0.0.1";
    long abTagen = -1;
    long bisTagen = 30;
    bool selbstSigniert = false;
};

// aussteller == nullptr makes a self-signed authority.
Zertifikat baue(EVP_PKEY* schluessel, const char* cn, X509* aussteller, EVP_PKEY* ausstellerSchluessel,
                const Abweichung& abweichung = {})
{
    Zertifikat cert(X509_new(), &X509_free);
    X509* c = cert.get();
    pruefe(X509_set_version(c, X509_VERSION_3) == 1, "version");

    BIGNUM* seriennummer = BN_new();
    pruefe(BN_rand(seriennummer, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
    pruefe(BN_to_ASN1_INTEGER(seriennummer, X509_get_serialNumber(c)) != nullptr, "serial");
    BN_free(seriennummer);

    // A day back so that clock skew between test steps never makes it "not yet valid".
    pruefe(X509_gmtime_adj(X509_getm_notBefore(c), abweichung.abTagen * Tag) != nullptr, "notBefore");
    pruefe(X509_gmtime_adj(X509_getm_notAfter(c), abweichung.bisTagen * Tag) != nullptr, "notAfter");
    pruefe(X509_set_pubkey(c, schluessel) == 1, "pubkey");
    setzeName(X509_get_subject_name(c), cn);

    const bool istCa = aussteller == nullptr && !abweichung.selbstSigniert;
    X509* signierer = aussteller ? aussteller : c;
    pruefe(X509_set_issuer_name(c, X509_get_subject_name(signierer)) == 1, "issuer");

    erweitere(c, signierer, NID_subject_key_identifier, "hash");
    if (istCa) {
        erweitere(c, signierer, NID_basic_constraints, "critical,CA:TRUE");
        erweitere(c, signierer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        erweitere(c, signierer, NID_authority_key_identifier, "keyid:always");
        erweitere(c, signierer, NID_basic_constraints, "critical,CA:FALSE");
        erweitere(c, signierer, NID_key_usage, "critical,digitalSignature");
        erweitere(c, signierer, NID_ext_key_usage, "serverAuth");
        erweitere(c, signierer, NID_subject_alt_name, abweichung.namen);
    }
    pruefe(X509_sign(c, aussteller ? ausstellerSchluessel : schluessel, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

template<typename Schreiber>
QByteArray alsPem(Schreiber schreibe)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    pruefe(schreibe(bio.get()) == 1, "PEM_write");
    char* daten = nullptr;
    const long laenge = BIO_get_mem_data(bio.get(), &daten);
    return QByteArray(daten, laenge);
}

QSslCertificate qt(X509* cert)
{
    return QSslCertificate(alsPem([cert](BIO* b) { return PEM_write_bio_X509(b, cert); }), QSsl::Pem);
}

QSslKey qt(EVP_PKEY* k)
{
    const QByteArray pem = alsPem([k](BIO* b) {
        return PEM_write_bio_PrivateKey_traditional(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    });
    return QSslKey(pem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
}

struct Wurzel
{
    Schluessel schluessel{nullptr, &EVP_PKEY_free};
    Zertifikat cert{nullptr, &X509_free};
};

Wurzel macheWurzel(const char* caName)
{
    Wurzel w;
    w.schluessel = neuerSchluessel();
    w.cert = baue(w.schluessel.get(), caName, nullptr, nullptr);
    return w;
}

TestZertifikate::Kette macheKette(const Wurzel& wurzel, const char* serverName, const Abweichung& abweichung = {})
{
    Schluessel serverSchluessel = neuerSchluessel();
    Zertifikat server = abweichung.selbstSigniert
                            ? baue(serverSchluessel.get(), serverName, nullptr, nullptr, abweichung)
                            : baue(serverSchluessel.get(), serverName, wurzel.cert.get(), wurzel.schluessel.get(), abweichung);

    TestZertifikate::Kette kette{abweichung.selbstSigniert ? qt(server.get()) : qt(wurzel.cert.get()), qt(server.get()),
                                 qt(serverSchluessel.get())};
    pruefe(!kette.ca.isNull() && !kette.server.isNull() && !kette.serverKey.isNull(), "Qt import");
    return kette;
}

TestZertifikate::Kette macheKette(const char* caName, const char* serverName)
{
    return macheKette(macheWurzel(caName), serverName);
}

// The trusted test authority, with its key, so that it can sign the deviant certificates too.
const Wurzel& testWurzel()
{
    static const Wurzel w = macheWurzel("NORVANA Test CA");
    return w;
}

bool schreibe(const QString& pfad, const QByteArray& inhalt, QFile::Permissions rechte)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return datei.setPermissions(rechte) && datei.write(inhalt) == inhalt.size();
}

} // namespace

const TestZertifikate::Kette& TestZertifikate::test()
{
    static const Kette kette = macheKette(testWurzel(), "localhost");
    return kette;
}

const TestZertifikate::Kette& TestZertifikate::abgelaufen()
{
    static const Kette kette = macheKette(testWurzel(), "localhost", Abweichung{.abTagen = -30, .bisTagen = -1});
    return kette;
}

const TestZertifikate::Kette& TestZertifikate::nurLocalhost()
{
    static const Kette kette = macheKette(testWurzel(), "localhost", Abweichung{.namen = "DNS:localhost"});
    return kette;
}

const TestZertifikate::Kette& TestZertifikate::falscherName()
{
    return andererName();
}

const TestZertifikate::Kette& TestZertifikate::andererName()
{
    static const Kette kette =
        macheKette(testWurzel(), "mitglieder.example.org", Abweichung{.namen = "DNS:mitglieder.example.org"});
    return kette;
}

const TestZertifikate::Kette& TestZertifikate::selbstSigniert()
{
    static const Kette kette = macheKette(testWurzel(), "localhost", Abweichung{.selbstSigniert = true});
    return kette;
}

const TestZertifikate::Kette& TestZertifikate::abfaenger()
{
    static const Kette kette = macheKette("Interceptor CA", "localhost");
    return kette;
}

bool TestZertifikate::schreibePem(const QString& ordner, const Kette& kette)
{
    const QDir dir(ordner);
    if (!dir.exists() && !QDir().mkpath(ordner))
        return false;
    const auto oeffentlich = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    return schreibe(dir.filePath(QStringLiteral("ca.pem")), kette.ca.toPem(), oeffentlich)
        && schreibe(dir.filePath(QStringLiteral("server.pem")), kette.server.toPem(), oeffentlich)
        && schreibe(dir.filePath(QStringLiteral("server.key")), kette.serverKey.toPem(),
                    QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace norvana::test
