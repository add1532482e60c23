// Riddles: the bytes of a Riddles/riddles-xx.json file read as the riddle
// popup reads a language's riddles.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "platform/content/ResourceLoader.h"
#include "rewards/RiddleList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = ff::ResourceLoader::ParseJson(text, "Riddles/riddles-en.json");
    if (json.IsError()) return 0;
    // The file's own language, so its riddles are read, and one it is not.
    std::string own = "EN";
    if (json->is_object() && json->contains("languageCode") && (*json)["languageCode"].is_string())
        own = (*json)["languageCode"].get<std::string>();
    for (const std::string& code : {own, std::string("SV")}) {
        const auto riddles = RiddleList::FromJson(*json, code, "Riddles/riddles.json");
        if (riddles.IsError()) {
            FF_FUZZ_EXPECT(!riddles.Error().Message().empty());
            continue;
        }
        FF_FUZZ_EXPECT(!riddles->empty());
        for (const auto& riddle : *riddles) {
            FF_FUZZ_EXPECT(!riddle.Question.empty() && !riddle.Explaination.empty());
            FF_FUZZ_EXPECT(riddle.Answers.size() == std::size_t(RiddleList::kAnswers));
            for (const auto& answer : riddle.Answers)
                FF_FUZZ_EXPECT(std::count(riddle.Answers.begin(), riddle.Answers.end(), answer) == 1);
        }
    }
    return 0;
}
