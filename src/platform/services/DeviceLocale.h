#pragma once

#include "platform/services/LinkGuard.h"

#include <string>
#include <string_view>

namespace ff {

// The language the device is set to, read from the environment as POSIX
// does (LC_ALL, then LC_MESSAGES, then LANG).
class DeviceLocale {
public:
    // ICU-style id such as "sv_SE": encoding and @modifier dropped, '-'
    // read as '_'; "C", "POSIX" or nothing set give "en_US".
    static std::string Current();

    // The language's English name ("es_ES" gives "Spanish"); an unknown
    // language comes back as its code.
    static std::string EnglishLanguageName(std::string_view localeId);
    // The device's language name: the override when one is set, otherwise
    // the English name of Current().
    static std::string EnglishLanguageName();
    // For --language-name; an empty name removes the override.
    static void SetOverrideLanguageName(std::string name);
};

} // namespace ff
