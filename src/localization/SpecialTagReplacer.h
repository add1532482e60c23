#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <utility>

// A placeholder in a localized text and what it is replaced with, e.g.
// {"#COINS#", "250"}.
struct SpecialTagReplacer {
    std::string specialTag;
    std::string replaceValue;

    SpecialTagReplacer(std::string specialTag, std::string replaceValue)
        : specialTag(std::move(specialTag)), replaceValue(std::move(replaceValue)) {}
};
