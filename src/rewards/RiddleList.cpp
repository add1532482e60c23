/*
 * Turns one language's riddle asset into checked entries, or into an error describing the first
 * fault met. Load derives the path from the language code and hands the parsed JSON to FromJson,
 * which checks the outer object and passes each riddle to ReadRiddle. Faults travel back as
 * ErrorOr values, and a list is returned only when every riddle in it passed. No state is kept
 * between calls.
 */
#include "rewards/RiddleList.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/TextCase.h"
#include "platform/content/ResourceLoader.h"

namespace {

using Json = nlohmann::json;

// A non-empty string field, or nothing.
std::optional<std::string> Text(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return std::nullopt;
    return it->get<std::string>();
}

// `where` already carries the content-error prefix, the file and the riddle's number, so each
// message here only adds what is wrong.
ff::ErrorOr<RiddleList::Entry> ReadRiddle(const Json& entry, const std::string& where) {
    using ff::Error;
    if (!entry.is_object()) return Error(where + " is not an object");
    auto question = Text(entry, "Question");
    auto explanation = Text(entry, "Explaination");
    if (!question || !explanation)
        return Error(where + " needs a non-empty \"Question\" and \"Explaination\"");
    const auto answers = entry.find("Answers");
    if (answers == entry.end() || !answers->is_array() || answers->size() != RiddleList::kAnswers)
        return Error(fmt::format("{} needs \"Answers\", {} of them, the right one first", where,
                                 RiddleList::kAnswers));
    RiddleList::Entry out;
    for (const Json& answer : *answers) {
        // The type test must come first: get_ref throws when the value is not a string.
        if (!answer.is_string() || answer.get_ref<const std::string&>().empty())
            return Error(where + " has an answer that is not a non-empty text");
        const std::string& text = answer.get_ref<const std::string&>();
        // Two buttons showing the same text could not tell the player which is right.
        if (std::find(out.Answers.begin(), out.Answers.end(), text) != out.Answers.end())
            return Error(fmt::format("{} offers \"{}\" twice", where, text));
        // File order is kept, so the right answer stays at index 0, where
        // RiddleController::ShowRiddle expects it.
        out.Answers.push_back(text);
    }
    out.Question = std::move(*question);
    out.Explaination = std::move(*explanation);
    return out;
}

} // namespace

std::string RiddleList::PathOf(std::string_view langCode) {
    // "DE" gives "Riddles/riddles-de". The extension is left off; Load adds it only for its
    // messages.
    return "Riddles/riddles-" + ff::TextCase::ToLower(langCode, "");
}

ff::ErrorOr<std::vector<RiddleList::Entry>> RiddleList::Load(std::string_view langCode) {
    auto& loader = ff::ResourceLoader::Instance();
    const std::string path = PathOf(langCode);
    const std::string file = path + ".json";
    const auto json = loader.LoadJson(path);
    if (json.IsError()) return ff::Error(fmt::format("content error: {}: {}", file, json.Error().Message()));
    return FromJson(*json, langCode, file);
}

ff::ErrorOr<std::vector<RiddleList::Entry>> RiddleList::FromJson(const nlohmann::json& json,
                                                                 std::string_view langCode, std::string_view file) {
    const auto code = json.is_object() ? Text(json, "languageCode") : std::nullopt;
    const auto riddles = json.is_object() ? json.find("riddles") : json.end();
    if (!code || riddles == json.end() || !riddles->is_array() || riddles->empty())
        return ff::Error(fmt::format("content error: {}: expected an object with \"languageCode\" and a non-empty "
                                     "\"riddles\" array",
                                     file));
    // The comparison is case-sensitive although the path is lowered: asked for "DE", a file that
    // says "de" is refused.
    if (*code != langCode)
        return ff::Error(fmt::format("content error: {}: holds the riddles of \"{}\", not of \"{}\"", file,
                                     *code, langCode));
    std::vector<Entry> out;
    out.reserve(riddles->size());
    for (std::size_t i = 0; i < riddles->size(); ++i) {
        // Riddles are numbered from 1 in messages, so a fault at index 0 reads "riddle 1". One bad
        // riddle rejects the whole file.
        FF_TRY_ASSIGN(Entry entry, ReadRiddle((*riddles)[i], fmt::format("content error: {}: riddle {}", file, i + 1)));
        out.push_back(std::move(entry));
    }
    return out;
}

ff::ErrorOr<void> RiddleList::FirstFault(const std::vector<std::string>& langCodes) {
    // The loaded entries are dropped, as only the error matters; an empty list of codes succeeds.
    for (const std::string& code : langCodes) FF_TRY(Load(code));
    return {};
}
