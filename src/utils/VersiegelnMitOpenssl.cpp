// Built as the module norvana_krypto: libcrypto (4.7 MB, about 21,000 relocations) loads with
// the first sealed upload, not at start-up; Qt's TLS loads it by itself with the first connection.
#include "utils/VersiegelnEingang.h"

#include <openssl/evp.h>

#include <memory>

// Exported from the module; a plain function where the program links it in.
#ifdef NORVANA_MODULE_DIREKT
#define NORVANA_KRYPTO_EINGANG extern "C"
#else
#define NORVANA_KRYPTO_EINGANG extern "C" [[gnu::visibility("default")]]
#endif

NORVANA_KRYPTO_EINGANG int norvana_krypto_versiegeln(const unsigned char* schluessel32, const unsigned char* nonce,
                                                     int nonceLaenge, const unsigned char* klartext, int laenge,
                                                     unsigned char* aus)
{
    constexpr int kTagBytes = 16;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0;
    int rest = 0;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceLaenge, nullptr) == 1
                    && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, schluessel32, nonce) == 1
                    && EVP_EncryptUpdate(ctx.get(), aus, &n, klartext, laenge) == 1
                    && EVP_EncryptFinal_ex(ctx.get(), aus + n, &rest) == 1 && n + rest == laenge
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, aus + laenge) == 1;
    return ok ? 1 : 0;
}
