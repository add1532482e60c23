#pragma once

#include <cctype>
#include <string>
#include <string_view>

// A test name made of a case's description ("a routine waiting on another"
// becomes "ARoutineWaitingOnAnother"), so the list of tests says which case
// broke.
inline std::string CaseName(std::string_view what) {
    std::string name;
    bool wordStart = true;
    for (const char ch : what) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
        wordStart = false;
    }
    return name;
}
