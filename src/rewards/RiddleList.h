#pragma once

#include "core/LinkGuard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    // Null when the file is missing or any riddle in it could not be asked
    // (no question, not four different answers, no explanation); `error`
    // then says which, as one content-error line.
    static std::optional<std::vector<Entry>> Load(std::string_view langCode, std::string* error = nullptr);
    static std::optional<std::vector<Entry>> FromJson(const nlohmann::json& json, std::string_view langCode,
                                                      std::string_view file, std::string* error = nullptr);

    // The first language of `langCodes` whose riddles cannot be loaded, as
    // its error line; nothing when all of them can.
    [[nodiscard]] static std::optional<std::string> FirstFault(const std::vector<std::string>& langCodes);
};
