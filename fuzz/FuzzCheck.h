#pragma once

// What the targets share: a failed expectation stops the run as a crash, so
// libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

#define FF_FUZZ_EXPECT(condition)                                                              \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition);    \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
