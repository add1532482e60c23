#pragma once

#include "core/LinkGuard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/ErrorOr.h"

// The riddles of one language, authored as a JSON asset at
// "Riddles/riddles-" + the language code in lower case:
//   {"languageCode": "DE",
//    "riddles": [{"Question": "…", "Answers": ["right", "wrong", "wrong", "wrong"],
//                 "Explaination": "…"}, …]}
// The file's order is the order of the rotation.
class RiddleList {
public:
    static constexpr int kAnswers = 4;

    struct Entry {
        std::string Question;
        std::vector<std::string> Answers; // kAnswers, the right one first
        std::string Explaination;
    };

    static std::string PathOf(std::string_view langCode);
    // An error when the file is missing or any riddle in it could not be
    // asked (no question, not four different answers, no explanation),
    // saying which as one content-error line.
    static ff::ErrorOr<std::vector<Entry>> Load(std::string_view langCode);
    static ff::ErrorOr<std::vector<Entry>> FromJson(const nlohmann::json& json, std::string_view langCode,
                                                    std::string_view file);

    // Fails with the error line of the first language of `langCodes` whose
    // riddles cannot be loaded.
    static ff::ErrorOr<void> FirstFault(const std::vector<std::string>& langCodes);
};
