// The language list: the bytes of Localization/LanguageList.json read as the
// language screen reads the languages it offers.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "PictureRoot.h"
#include "localization/LocalizationInfo.h"
#include "platform/content/ResourceLoader.h"

// Input that is no JSON is passed over, a rejected list must say why, and an accepted one must
// have languages, each with a flag and a code of its own.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool rooted = [] {
        ff::ResourceLoader::Instance().SetRoot(fuzz::PictureRoot());
        return true;
    }();
    (void)rooted;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = ff::ResourceLoader::ParseJson(text, "Localization/LanguageList.json");
    if (json.IsError()) return 0;
    const auto info = LocalizationInfo::FromJson(*json, "Localization/LanguageList");
    if (info.IsError()) {
        FF_FUZZ_EXPECT(!info.Error().Message().empty());
        return 0;
    }
    FF_FUZZ_EXPECT(!info->LanguageList.empty());
    std::set<std::string> codes;
    for (const auto& language : info->LanguageList) {
        FF_FUZZ_EXPECT(!language.LangaugeCode.empty() && language.imgFlag);
        // The insert's second is false for a code already seen, so "en" listed twice aborts the
        // run. The macro evaluates its condition exactly once in every build, so the insert may
        // stand inside it.
        FF_FUZZ_EXPECT(codes.insert(language.LangaugeCode).second);
    }
    return 0;
}
