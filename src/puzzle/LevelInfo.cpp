/*
 * Turns an episode's JSON asset into a LevelInfo, checking the type of each field before reading
 * it. Load fetches the JSON and hands it to FromJson, which checks the episode's own fields and
 * then has ReadLevel fill the levels one by one. The first fault ends the reading and comes back
 * as a single line saying where it lies, so a caller gets either a whole episode or none.
 * FindLevel searches the finished levels.
 */
#include "puzzle/LevelInfo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

#include "platform/content/ResourceLoader.h"

namespace {

using Json = nlohmann::json;

using ff::Error;

// The number must already be known to be a JSON integer. Unsigned values are tested on their own
// because a huge one read as int64_t would wrap: 18446744073709551615 would become -1 and pass as
// in range.
bool IsInt(const Json& number) {
    if (number.is_number_unsigned()) return number.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    const int64_t value = number.get<int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Null both when the name is missing and when its value has another type, so callers need one test
// for either. The pointer leads into the object and lasts only as long as it does.
const Json* Field(const Json& object, const char* name, bool (Json::*isType)() const noexcept) {
    const auto it = object.find(name);
    return it != object.end() && ((*it).*isType)() ? &*it : nullptr;
}

// Appends the answers in file order and does not look for a language code given twice.
ff::ErrorOr<void> ReadAnswers(const Json& list, const std::string& where, Level& level) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const Json* code = entry.is_object() ? Field(entry, "languageCode", &Json::is_string) : nullptr;
        const Json* answer = entry.is_object() ? Field(entry, "answer", &Json::is_string) : nullptr;
        if (!code || !answer)
            return Error(fmt::format("{}: localizedAnswers[{}] needs \"languageCode\" and \"answer\" strings", where,
                                     i));
        LocalizedAnswer localized(code->get<std::string>());
        localized.answer = answer->get<std::string>();
        level.localizedAnswers.push_back(std::move(localized));
    }
    return {};
}

ff::ErrorOr<void> ReadPictures(const Json& list, const std::string& where, Level& level, ff::ResourceLoader& loader) {
    // Cleared so that the pictures match the list index by index, whatever the Level held before.
    level.allPictures.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            return Error(fmt::format("{}: allPictures[{}] is not a picture name", where, i));
        const std::string name = list[i].get<std::string>();
        auto sprite = loader.LoadSprite(name);
        if (sprite.IsError())
            return Error(fmt::format("{}: picture \"{}\" is not there ({})", where, name, sprite.Error().Message()));
        level.allPictures.push_back(std::move(sprite).Value());
    }
    return {};
}

ff::ErrorOr<void> ReadLevel(const Json& entry, std::size_t index, std::string_view file, Level& level,
                            ff::ResourceLoader& loader) {
    // Until the level's number is known, faults name its place in the array, counted from 0; after
    // that they name the level by its number.
    std::string where = fmt::format("content error: {}: allLevels[{}]", file, index);
    if (!entry.is_object()) return Error(where + " is not an object");
    // The number is kept as text, so an unquoted 1 in the JSON is refused.
    const Json* number = Field(entry, "levelNumber", &Json::is_string);
    if (!number) return Error(where + " needs \"levelNumber\" as a string");
    level.levelNumber = number->get<std::string>();
    where = fmt::format("content error: {}: level {}", file, level.levelNumber);
    const Json* pictures = Field(entry, "allPictures", &Json::is_array);
    const Json* answer = Field(entry, "answer", &Json::is_string);
    const Json* answers = Field(entry, "localizedAnswers", &Json::is_array);
    if (!pictures || !answer || !answers)
        return Error(where + " needs \"allPictures\" and \"localizedAnswers\" arrays and an \"answer\" string");
    // Required here, though LevelReader overwrites it with the answer in the player's language.
    level.answer = answer->get<std::string>();
    // Answers come first, so a level with faults in both its answers and its pictures reports the
    // answer.
    FF_TRY(ReadAnswers(*answers, where, level));
    return ReadPictures(*pictures, where, level, loader);
}

} // namespace

std::string LevelInfo::PathOf(int episodeNumber) { return "Levels/Episode-" + std::to_string(episodeNumber); }

ff::ErrorOr<std::shared_ptr<LevelInfo>> LevelInfo::Load(int episodeNumber, ff::ResourceLoader* from) {
    auto& loader = from ? *from : ff::ResourceLoader::Instance();
    const std::string path = PathOf(episodeNumber);
    const std::string file = path + ".json";
    const auto json = loader.LoadJson(path);
    if (json.IsError()) return Error(fmt::format("content error: {}: {}", file, json.Error().Message()));
    FF_TRY_ASSIGN(LevelInfo info, FromJson(*json, file, &loader));
    // Shared, so that LevelReader can hand out a level that keeps its whole episode alive.
    return std::make_shared<LevelInfo>(std::move(info));
}

ff::ErrorOr<LevelInfo> LevelInfo::FromJson(const nlohmann::json& json, std::string_view file,
                                           ff::ResourceLoader* from) {
    auto& loader = from ? *from : ff::ResourceLoader::Instance();
    const Json* number = json.is_object() ? Field(json, "episodeNumber", &Json::is_number_integer) : nullptr;
    // Read as an int, a number past the int range would wrap round to
    // another episode's and pass as it.
    if (number && !IsInt(*number)) number = nullptr;
    const Json* name = json.is_object() ? Field(json, "episodeName", &Json::is_string) : nullptr;
    const Json* levels = json.is_object() ? Field(json, "allLevels", &Json::is_array) : nullptr;
    if (!number || !name || !levels)
        return Error(fmt::format("content error: {}: expected an object with \"episodeNumber\", \"episodeName\" "
                                 "and an \"allLevels\" array",
                                 file));
    LevelInfo info;
    info.episodeNumber = number->get<int>();
    info.episodeName = name->get<std::string>();
    // Sized once up front so each level is filled in place; an empty array gives an episode
    // without levels, not an error.
    info.allLevels.resize(levels->size());
    for (std::size_t i = 0; i < levels->size(); ++i)
        FF_TRY(ReadLevel((*levels)[i], i, file, info.allLevels[i], loader));
    return info;
}

Level* LevelInfo::FindLevel(int number) {
    // Casting const away is sound because this overload runs only on a LevelInfo that is not
    // const.
    return const_cast<Level*>(static_cast<const LevelInfo*>(this)->FindLevel(number));
}

const Level* LevelInfo::FindLevel(int number) const {
    // Comparing as text means a levelNumber that is no number just never matches.
    const std::string wanted = std::to_string(number);
    for (const Level& level : allLevels)
        if (level.levelNumber == wanted) return &level;
    return nullptr;
}
