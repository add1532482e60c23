/*
 * Turns the exception being handled into one line on stderr, rethrowing it locally to learn its
 * type and message.
 */
#include "platform/base/CaughtError.h"

#include <cstdio>
#include <exception>
#include <string>

namespace ff {

void LogCaught(std::string_view whatFailed, std::string_view instead) noexcept {
    std::string why = "an exception that is not a std::exception";
    if (const std::exception_ptr caught = std::current_exception()) {
        try {
            std::rethrow_exception(caught);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
            // Of no standard type: `why` says so.
        }
    }
    // A string_view need not end in a null byte, so its size is passed as the precision.
    std::fprintf(stderr, "fourfold: %.*s failed (%s); %.*s\n", int(whatFailed.size()), whatFailed.data(), why.c_str(),
                 int(instead.size()), instead.data());
}

} // namespace ff
