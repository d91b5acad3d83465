#pragma once
// STACKSLICE_ADDRESS_SANITIZER is 1 in builds under AddressSanitizer (GCC and
// Clang spell the test differently), 0 otherwise: code that keeps its own
// memory or skips teardown steps aside there, so the sanitizer sees every
// block and leak detection sees the whole run.

#if defined(__SANITIZE_ADDRESS__)
#define STACKSLICE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STACKSLICE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef STACKSLICE_ADDRESS_SANITIZER
#define STACKSLICE_ADDRESS_SANITIZER 0
#endif
