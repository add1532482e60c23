#pragma once

#include "core/LinkGuard.h"

#include <string>

// A level's answer in one language.
class LocalizedAnswer {
public:
    std::string languageCode; // compared exactly, as everywhere
    std::string answer;

    LocalizedAnswer() = default;
    // The answer is filled in afterwards.
    explicit LocalizedAnswer(std::string _languageCode);
};
