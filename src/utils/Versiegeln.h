#pragma once

#include <QByteArray>
#include <QString>

namespace norvana {

// AES-256-GCM without additional data: the cipher text followed by the 16-byte tag. Sealed in
// the module norvana_krypto (linked in where there are no modules); throws Fehler when the
// module cannot be loaded or the sealing fails, and never hands the plain text back.
QByteArray aesGcmVersiegeln(const QByteArray& klartext, const QByteArray& schluessel, const QByteArray& nonce);

namespace detail {
// The same through the named module: a test names one that is not there.
QByteArray aesGcmVersiegelnMit(const QString& modul, const QByteArray& klartext, const QByteArray& schluessel,
                               const QByteArray& nonce);
} // namespace detail

} // namespace norvana
