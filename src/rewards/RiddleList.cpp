/*
 * Loads and checks the riddles of one language, all or nothing. Load turns the code into a path
 * and hands the parsed asset to FromJson, which checks the frame and passes each entry to
 * ReadRiddle. The first fault stops the reading, and its text travels back through the optional
 * `error`, so a caller gets either a complete list or none. FirstFault runs the same path over
 * several languages, which makes it agree with what Load accepts.
 */
#include "rewards/RiddleList.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/TextCase.h"
#include "platform/content/ResourceLoader.h"

namespace {

using Json = nlohmann::json;

// Returns false so that a check can report and leave in one statement. The message is dropped when
// the caller passed no `error`.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// A non-empty string field, or nothing.
std::optional<std::string> Text(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return std::nullopt;
    return it->get<std::string>();
}

// Fills `out.Answers` while it is still checking, so after a failure `out` may hold some of the
// answers; FromJson then discards the whole list. `out` has to come in empty, because the search
// for duplicates looks at what it already holds.
bool ReadRiddle(const Json& entry, const std::string& where, RiddleList::Entry& out, std::string* error) {
    if (!entry.is_object()) return Fail(error, where + " is not an object");
    auto question = Text(entry, "Question");
    auto explanation = Text(entry, "Explaination");
    if (!question || !explanation)
        return Fail(error, where + " needs a non-empty \"Question\" and \"Explaination\"");
    const auto answers = entry.find("Answers");
    if (answers == entry.end() || !answers->is_array() || answers->size() != RiddleList::kAnswers)
        return Fail(error, fmt::format("{} needs \"Answers\", {} of them, the right one first", where,
                                       RiddleList::kAnswers));
    for (const Json& answer : *answers) {
        if (!answer.is_string() || answer.get_ref<const std::string&>().empty())
            return Fail(error, where + " has an answer that is not a non-empty text");
        // The comparison is exact: "Moon" and "moon" count as two different answers.
        const std::string& text = answer.get_ref<const std::string&>();
        // Two buttons showing the same text could not tell the player which is right.
        if (std::find(out.Answers.begin(), out.Answers.end(), text) != out.Answers.end())
            return Fail(error, fmt::format("{} offers \"{}\" twice", where, text));
        out.Answers.push_back(text);
    }
    out.Question = std::move(*question);
    out.Explaination = std::move(*explanation);
    return true;
}

} // namespace

std::string RiddleList::PathOf(std::string_view langCode) {
    return "Riddles/riddles-" + ff::TextCase::ToLower(langCode, "");
}

std::optional<std::vector<RiddleList::Entry>> RiddleList::Load(std::string_view langCode,
                                                               std::string* error) {
    auto& loader = ff::ResourceLoader::Instance();
    const std::string path = PathOf(langCode);
    const std::string file = path + ".json";
    const auto json = loader.LoadJson(path);
    if (!json) {
        Fail(error, fmt::format("content error: {}: {}", file, loader.LastError()));
        return std::nullopt;
    }
    return FromJson(*json, langCode, file, error);
}

std::optional<std::vector<RiddleList::Entry>> RiddleList::FromJson(const nlohmann::json& json,
                                                                   std::string_view langCode,
                                                                   std::string_view file,
                                                                   std::string* error) {
    // A root that is not an object leaves `code` empty, and the test below stops on that before it
    // uses the iterator.
    const auto code = json.is_object() ? Text(json, "languageCode") : std::nullopt;
    const auto riddles = json.is_object() ? json.find("riddles") : json.end();
    if (!code || riddles == json.end() || !riddles->is_array() || riddles->empty()) {
        Fail(error, fmt::format("content error: {}: expected an object with \"languageCode\" and a non-empty "
                                "\"riddles\" array",
                                file));
        return std::nullopt;
    }
    // Compared with case, although the path is in lower case: a file saying "de" is refused when
    // "DE" was asked for.
    if (*code != langCode) {
        Fail(error, fmt::format("content error: {}: holds the riddles of \"{}\", not of \"{}\"", file, *code,
                                langCode));
        return std::nullopt;
    }
    // Sized in advance, so each riddle is read straight into its place and keeps the file's order.
    // Messages count from 1: a fault at index 2 is reported as riddle 3.
    std::vector<Entry> out(riddles->size());
    for (std::size_t i = 0; i < riddles->size(); ++i)
        if (!ReadRiddle((*riddles)[i], fmt::format("content error: {}: riddle {}", file, i + 1), out[i],
                        error))
            return std::nullopt;
    return out;
}

// Later languages are not looked at once one has failed, so after a repair the next call may name
// another.
std::optional<std::string> RiddleList::FirstFault(const std::vector<std::string>& langCodes) {
    std::string error;
    for (const std::string& code : langCodes)
        if (!Load(code, &error)) return error;
    return std::nullopt;
}
