// Level assets: the bytes of a Levels/Episode-N.json file read as the level
// reader reads an episode, then every level looked up by number and its
// answer prepared for the tiles in each language, as a level is loaded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "PictureRoot.h"
#include "platform/base/TextCase.h"
#include "platform/base/Utf8.h"
#include "platform/content/ResourceLoader.h"
#include "puzzle/LevelInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ff::ResourceLoader loader(fuzz::PictureRoot());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = ff::ResourceLoader::ParseJson(text, "Levels/Episode-1.json");
    if (json.IsError()) {
        FF_FUZZ_EXPECT(!json.Error().Message().empty());
        return 0;
    }
    const auto info = LevelInfo::FromJson(*json, "Levels/Episode-1.json", &loader);
    if (info.IsError()) {
        FF_FUZZ_EXPECT(!info.Error().Message().empty());
        return 0;
    }
    for (const Level& level : info->allLevels) {
        for (const auto& picture : level.allPictures) FF_FUZZ_EXPECT(picture != nullptr);
        for (const LocalizedAnswer& localized : level.localizedAnswers) {
            FF_FUZZ_EXPECT(level.AnswerFor(localized.languageCode) != nullptr);
            const std::string upper = ff::TextCase::ToUpper(localized.answer, "en_US");
            (void)ff::Utf8::Length(upper);
        }
    }
    for (int number = -1; number <= 21; ++number)
        if (const Level* level = info->FindLevel(number)) FF_FUZZ_EXPECT(level->levelNumber == std::to_string(number));
    return 0;
}
