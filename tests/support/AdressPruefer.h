#pragma once

// NORVANA_ADRESSPRUEFER: 1 where AddressSanitizer instruments this build. gcc says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define NORVANA_ADRESSPRUEFER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NORVANA_ADRESSPRUEFER 1
#endif
#endif
#ifndef NORVANA_ADRESSPRUEFER
#define NORVANA_ADRESSPRUEFER 0
#endif
