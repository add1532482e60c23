/*
 * Writes the message to stderr and aborts without unwinding or running destructors.
 */
#include "platform/base/ProgrammingError.h"

#include <cstdio>
#include <cstdlib>

namespace ff {

void ProgrammingError(const std::string& message) {
    std::fprintf(stderr, "fourfold: internal error: %s\n", message.c_str());
    std::abort();
}

} // namespace ff
