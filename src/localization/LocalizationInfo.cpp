/*
 * Reads the list of languages from a JSON file and checks it before anyone uses it. Load fetches
 * the file and hands it to FromJson, which turns the entries into Langauge values one by one
 * through ReadLanguage, in file order. The first problem ends the whole load with an error that
 * names the path, so a caller gets a complete list or none.
 */
#include "localization/LocalizationInfo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

#include "platform/content/ResourceLoader.h"

namespace {

using ff::Error;

// Reads one entry of LanguageList; an error when a field is missing or of
// the wrong type.
ff::ErrorOr<Langauge> ReadLanguage(const nlohmann::json& entry, std::size_t index, std::string_view path) {
    if (!entry.is_object())
        return Error(fmt::format("content error: {}: LanguageList[{}] is not an object", path, index));
    // Checks one field by name, with the type test passed as a pointer to a member function of the
    // JSON value. The end test comes first because an iterator at the end must not be
    // dereferenced.
    auto field = [&](const char* name, bool (nlohmann::json::*isType)() const noexcept,
                     const char* typeName) -> ff::ErrorOr<void> {
        const auto it = entry.find(name);
        if (it == entry.end() || !((*it).*isType)())
            return Error(fmt::format("content error: {}: LanguageList[{}] needs \"{}\" as a {}", path, index, name,
                                     typeName));
        return {};
    };
    FF_TRY(field("LanguageName", &nlohmann::json::is_string, "string"));
    FF_TRY(field("LangaugeCode", &nlohmann::json::is_string, "string"));
    FF_TRY(field("imgFlag", &nlohmann::json::is_string, "string"));
    FF_TRY(field("isAvailable", &nlohmann::json::is_boolean, "boolean"));

    // The fields are read only after the checks: indexing a const object with a missing key is
    // undefined in this library, and get throws on a wrong type.
    Langauge out;
    out.LanguageName = entry["LanguageName"].get<std::string>();
    out.LangaugeCode = entry["LangaugeCode"].get<std::string>();
    out.isAvailable = entry["isAvailable"].get<bool>();
    if (out.LangaugeCode.empty())
        return Error(fmt::format("content error: {}: LanguageList[{}] has an empty \"LangaugeCode\"", path, index));

    const auto flag = entry["imgFlag"].get<std::string>();
    // The flag is loaded even when isAvailable is false, so a language not yet on offer still
    // needs its picture.
    auto sprite = ff::ResourceLoader::Instance().LoadSprite(flag);
    if (sprite.IsError())
        return Error(fmt::format("content error: {}: flag picture \"{}\" of \"{}\" not found", path, flag,
                                 out.LangaugeCode));
    out.imgFlag = std::move(sprite).Value();
    return out;
}

} // namespace

ff::ErrorOr<LocalizationInfo> LocalizationInfo::Load(std::string_view path) {
    auto& loader = ff::ResourceLoader::Instance();
    const auto json = loader.LoadJson(path);
    if (json.IsError()) return Error(fmt::format("content error: {}: {}", path, json.Error().Message()));
    return FromJson(*json, path);
}

ff::ErrorOr<LocalizationInfo> LocalizationInfo::FromJson(const nlohmann::json& json, std::string_view path) {
    const auto list = json.is_object() ? json.find("LanguageList") : json.end();
    // The object test comes first, so the iterator is looked at only when it came from a real
    // search. An empty list is refused as well.
    if (!json.is_object() || list == json.end() || !list->is_array() || list->empty())
        return Error(fmt::format("content error: {}: expected an object with a non-empty \"LanguageList\" array",
                                 path));
    LocalizationInfo info;
    std::set<std::string> codes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        FF_TRY_ASSIGN(Langauge language, ReadLanguage((*list)[i], i, path));
        // insert reports false when the code is already in the set. The comparison is exact, so
        // "EN" and "en" count as two codes. The set keeps its own copy, which lets the language be
        // moved into the list afterwards.
        if (!codes.insert(language.LangaugeCode).second)
            return Error(fmt::format("content error: {}: language code \"{}\" is listed twice", path,
                                     language.LangaugeCode));
        info.LanguageList.push_back(std::move(language));
    }
    return info;
}
