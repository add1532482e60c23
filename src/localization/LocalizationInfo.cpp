/*
 * Turns the language list asset into Langauge records, all or nothing. Load fetches the JSON and
 * passes it to FromJson, which checks the outer shape and then has ReadLanguage validate and fill
 * one record per entry. The first fault ends the work: its message goes to the caller's error
 * string and no partial list is returned. Flag pictures are loaded along the way, so the resource
 * loader must be usable even when FromJson is called directly.
 */
#include "localization/LocalizationInfo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

#include "platform/content/ResourceLoader.h"

namespace {

// Returns false so that a check can report and leave in one return statement. A null error pointer
// just drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads one entry of LanguageList; false (with `error` set) when a field is
// missing or of the wrong type.
bool ReadLanguage(const nlohmann::json& entry, std::size_t index, std::string_view path, Langauge& out,
                  std::string* error) {
    if (!entry.is_object())
        return Fail(error, fmt::format("content error: {}: LanguageList[{}] is not an object", path, index));
    // Takes the JSON type test as a member pointer, so one check covers both a missing field and a
    // wrong type, and the message can name the type wanted.
    auto field = [&](const char* name, bool (nlohmann::json::*isType)() const noexcept,
                     const char* typeName) {
        const auto it = entry.find(name);
        if (it == entry.end() || !((*it).*isType)())
            return Fail(error, fmt::format("content error: {}: LanguageList[{}] needs \"{}\" as a {}", path,
                                           index, name, typeName));
        return true;
    };
    if (!field("LanguageName", &nlohmann::json::is_string, "string")) return false;
    if (!field("LangaugeCode", &nlohmann::json::is_string, "string")) return false;
    if (!field("imgFlag", &nlohmann::json::is_string, "string")) return false;
    if (!field("isAvailable", &nlohmann::json::is_boolean, "boolean")) return false;

    // These reads rely on the checks above: get throws on a wrong type, and indexing a const
    // object by a key it lacks is undefined.
    out.LanguageName = entry["LanguageName"].get<std::string>();
    out.LangaugeCode = entry["LangaugeCode"].get<std::string>();
    out.isAvailable = entry["isAvailable"].get<bool>();
    if (out.LangaugeCode.empty())
        return Fail(error, fmt::format("content error: {}: LanguageList[{}] has an empty \"LangaugeCode\"",
                                       path, index));

    // The picture comes last, once the code is known to be non-empty, so that the message can name
    // the language it belongs to.
    const auto flag = entry["imgFlag"].get<std::string>();
    out.imgFlag = ff::ResourceLoader::Instance().LoadSprite(flag);
    if (!out.imgFlag)
        return Fail(error, fmt::format("content error: {}: flag picture \"{}\" of \"{}\" not found", path,
                                       flag, out.LangaugeCode));
    return true;
}

} // namespace

std::optional<LocalizationInfo> LocalizationInfo::Load(std::string_view path, std::string* error) {
    auto& loader = ff::ResourceLoader::Instance();
    const auto json = loader.LoadJson(path);
    if (!json) {
        // LastError is read straight after the failed load, before another loader call could
        // replace it.
        Fail(error, fmt::format("content error: {}: {}", path, loader.LastError()));
        return std::nullopt;
    }
    return FromJson(*json, path, error);
}

std::optional<LocalizationInfo> LocalizationInfo::FromJson(const nlohmann::json& json, std::string_view path,
                                                           std::string* error) {
    const auto list = json.is_object() ? json.find("LanguageList") : json.end();
    // The order of the tests matters: the iterator is dereferenced only after the key is known to
    // exist. An empty array is refused as well, so a returned list holds at least one language.
    if (!json.is_object() || list == json.end() || !list->is_array() || list->empty()) {
        Fail(error,
             fmt::format("content error: {}: expected an object with a non-empty \"LanguageList\" array",
                         path));
        return std::nullopt;
    }
    LocalizationInfo info;
    std::set<std::string> codes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Langauge language;
        // The index counts from 0, so a fault in the second entry is reported as LanguageList[1].
        if (!ReadLanguage((*list)[i], i, path, language, error)) return std::nullopt;
        // Insert reports false for a code already in the set. Codes are compared exactly, and
        // languages marked unavailable count too. This has to come before the move below, which
        // gives the code away.
        if (!codes.insert(language.LangaugeCode).second) {
            Fail(error, fmt::format("content error: {}: language code \"{}\" is listed twice", path,
                                    language.LangaugeCode));
            return std::nullopt;
        }
        info.LanguageList.push_back(std::move(language));
    }
    return info;
}
