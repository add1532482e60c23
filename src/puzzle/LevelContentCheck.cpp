#include "puzzle/LevelContentCheck.h"

#include <fmt/format.h>

#include "platform/base/Utf8.h"
#include "platform/content/ResourceLoader.h"
#include "puzzle/LevelInfo.h"

namespace {

std::string AssetName(const ff::Sprite& sprite) {
    const auto relative = sprite.path().lexically_relative(ff::ResourceLoader::Instance().Root());
    return (relative.empty() ? sprite.path() : relative).generic_string();
}

std::optional<std::string> CheckLevel(const Level& level, const std::string& file, int number,
                                      const LevelContentCheck::Rules& rules) {
    const std::string where = fmt::format("content error: {}: level {}", file, number);
    if (level.allPictures.size() < 4)
        return fmt::format("{} has {} pictures; four are shown", where, level.allPictures.size());
    for (std::size_t i = 0; i < 4; ++i)
        if (std::string why = level.allPictures[i]->CheckHeader(); !why.empty())
            return fmt::format("content error: {}: {}; it is picture {} of level {} in {}",
                               AssetName(*level.allPictures[i]), why, i + 1, number, file);
    for (const std::string& code : rules.languageCodes) {
        const LocalizedAnswer* localized = level.AnswerFor(code);
        if (!localized) return fmt::format("{} has no answer for \"{}\"", where, code);
        const std::size_t letters = ff::Utf8::Length(localized->answer);
        if (letters == 0 || letters > std::size_t(rules.tileCount))
            return fmt::format("{}: the \"{}\" answer \"{}\" has {} letters; the tiles hold 1 to {}", where, code,
                               localized->answer, letters, rules.tileCount);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LevelContentCheck::FirstFault(const Rules& rules) {
    for (int episode = 1; episode <= rules.totalEpisodes; ++episode) {
        std::string error;
        const auto info = LevelInfo::Load(episode, &error);
        if (!info) return error;
        const std::string file = LevelInfo::PathOf(episode) + ".json";
        if (info->episodeNumber != episode)
            return fmt::format("content error: {}: says it is episode {}", file, info->episodeNumber);
        for (int number = 1; number <= rules.levelsPerEpisode; ++number) {
            const Level* level = info->FindLevel(number);
            if (!level) return fmt::format("content error: {}: level {} is missing", file, number);
            if (auto fault = CheckLevel(*level, file, number, rules)) return fault;
        }
    }
    return std::nullopt;
}
