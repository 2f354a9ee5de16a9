#pragma once

// The entry of the module norvana_krypto (VersiegelnMitOpenssl.cpp): plain C, so that the
// program and the module share no more than these lines.
extern "C" {
// AES-256-GCM without additional data. aus takes laenge + 16 bytes: the cipher text, then
// the tag. 1 when sealed.
int norvana_krypto_versiegeln(const unsigned char* schluessel32, const unsigned char* nonce, int nonceLaenge,
                              const unsigned char* klartext, int laenge, unsigned char* aus);
}

namespace norvana {
using KryptoVersiegeln = decltype(&norvana_krypto_versiegeln);
}
