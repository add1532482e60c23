#pragma once
// The browser build's library (libc++ 13) has std::from_chars for integers
// only. Included first in every source of the browser build (and nowhere
// else): the overload for double, with from_chars' own grammar (no leading
// blank or '+', no hexadecimal without being asked) over strtod, which
// reads the same numbers in the "C" locale a browser build always has.
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const from_chars_result invalid{first, errc::invalid_argument};
    if (first == last || *first == '+' || isspace(static_cast<unsigned char>(*first))) return invalid;
    const string text(first, last);
    const char* p = text.c_str();
    if (*p == '-') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // from_chars reads the "0" and stops before the x.
        value = text[0] == '-' ? -0.0 : 0.0;
        return {first + (p - text.c_str()) + 1, errc()};
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod(text.c_str(), &end);
    if (end == text.c_str()) return invalid;
    const from_chars_result result{first + (end - text.c_str()), errno == ERANGE ? errc::result_out_of_range : errc()};
    if (result.ec == errc()) value = parsed;
    return result;
}
} // namespace std
