#include "utils/Versiegeln.h"

#include "utils/Fehler.h"
#include "utils/VersiegelnEingang.h"
#include "utils/Zusatzmodul.h"

#include <limits>

namespace norvana {

namespace {

constexpr int kVersiegelnTag = 16;

const unsigned char* bytes(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

} // namespace

QByteArray detail::aesGcmVersiegelnMit(const QString& modul, const QByteArray& klartext, const QByteArray& schluessel,
                                       const QByteArray& nonce)
{
    if (schluessel.size() != 32 || nonce.isEmpty() || nonce.size() > 64
        || klartext.size() > std::numeric_limits<int>::max() - kVersiegelnTag)
        throw Fehler(QStringLiteral("AES-GCM: a key of 32 bytes and a nonce are needed"));
#ifdef NORVANA_MODULE_DIREKT
    Q_UNUSED(modul);
    const KryptoVersiegeln versiegeln = &norvana_krypto_versiegeln;
#else
    QString grund;
    const auto versiegeln =
        reinterpret_cast<KryptoVersiegeln>(Zusatzmodul::funktion(modul, "norvana_krypto_versiegeln", &grund));
    if (!versiegeln)
        throw Fehler(QStringLiteral("AES-GCM: ") + grund);
#endif
    QByteArray aus(klartext.size() + kVersiegelnTag, Qt::Uninitialized);
    if (versiegeln(bytes(schluessel), bytes(nonce), int(nonce.size()), bytes(klartext), int(klartext.size()),
                   reinterpret_cast<unsigned char*>(aus.data()))
        != 1)
        throw Fehler(QStringLiteral("AES-GCM encryption failed"));
    return aus;
}

QByteArray aesGcmVersiegeln(const QByteArray& klartext, const QByteArray& schluessel, const QByteArray& nonce)
{
    return detail::aesGcmVersiegelnMit(QStringLiteral("norvana_krypto"), klartext, schluessel, nonce);
}

} // namespace norvana
