// Checks the game's authored levels before they ship: every episode file,
// every level's pictures against the picture manifest, and every answer
// against the letters the tiles of its language can show; and every
// language's riddles: enough of them, each with a question, four different
// answers and an explanation, all short enough for the popup. Run by the build
// on the source assets, so a content fault fails the build; also by hand:
//   content_validator ASSET_SOURCE_DIR
// Prints every fault found, one per line, and exits 1; silent and 0 when the
// content is sound.
#include <nlohmann/json.hpp>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Together these make 240 levels. CheckEpisode is called for 1 to kEpisodes only, so a further
// episode file is not looked at until this number is raised.
constexpr int kEpisodes = 12;
constexpr int kLevelsPerEpisode = 20;
// Larger than kLongest, so CheckAnswer can tell two cases apart: 13 letters can never be laid out,
// while 11 or 12 would fit the tiles but break the length rule.
constexpr int kTiles = 12; // the letter tiles a level offers, answer letters included
constexpr int kShortest = 3, kLongest = 10;
constexpr int kFirstEpisodeLongest = 5; // the first episode eases players in
// Riddles: a rotation long enough not to repeat soon, and texts that fit the
// popup in the longest language (German) without shrinking past legibility.
constexpr int kFewestRiddles = 30;
constexpr int kRiddleAnswers = 4;
// Limits in code points as Length counts them, not in bytes, so an umlaut costs one like any other
// letter.
constexpr int kLongestQuestion = 120, kLongestAnswer = 24, kLongestExplanation = 100;

// Checks append here and carry on instead of stopping, so one run reports as much as it can. main
// prints the list in the order found and takes the exit code from whether it is empty.
std::vector<std::string> faults;

void Fault(const std::string& where, const std::string& what) {
    faults.push_back("content error: " + where + ": " + what);
}

// An empty result means the fault is already recorded, so callers just return without adding their
// own. The parser's exceptions end here and become a fault with the parser's own message.
std::optional<nlohmann::json> ReadJson(const fs::path& file, const std::string& where) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fault(where, "cannot be read");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        Fault(where, std::string("is not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

// The letters a language's tiles can show besides A to Z.
const std::map<std::string, std::u32string> kAccentedCapitals = {
    {"EN", U""},       {"FR", U"ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ"}, {"DE", U"ÄÖÜ"},
    {"IT", U"ÀÈÉÌÒÙ"}, {"ES", U"ÁÉÍÑÓÚÜ"},          {"SV", U"ÅÄÖ"},
};

// ICU strings are indexed in UTF-16 units, where a character outside the basic plane takes two.
// moveIndex32 steps over such a pair as one, so the result has one element per code point and its
// size can be used as a letter count.
std::u32string CodePoints(const icu::UnicodeString& text) {
    std::u32string out;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        out.push_back(char32_t(text.char32At(i)));
    return out;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The code stays in the capitals of the language list, since it is the key for the accented
// letters, the localized answers and the first uses. The locale is there for ICU's case mapping.
struct Language {
    std::string code;
    icu::Locale locale;
};

// An empty result after a fault lets the run go on, but then every localized answer is reported as
// not offered and no riddle file is opened. Look at the language list first when such faults come
// in bulk.
std::vector<Language> ReadLanguages(const fs::path& assets) {
    const std::string where = "Localization/LanguageList.json";
    std::vector<Language> out;
    const auto json = ReadJson(assets / where, where);
    if (!json) return out;
    if (!json->is_object() || !(*json)["LanguageList"].is_array()) {
        Fault(where, "needs a \"LanguageList\" array");
        return out;
    }
    for (const auto& entry : (*json)["LanguageList"]) {
        // The list spells the field "LangaugeCode"; the game reads it so.
        if (!entry.is_object() || !entry.contains("LangaugeCode") || !entry["LangaugeCode"].is_string()) {
            Fault(where, "has an entry without a \"LangaugeCode\" string");
            continue;
        }
        // Skipped before the letters are looked up, so a language still in preparation may be
        // listed without a row in kAccentedCapitals. A missing flag counts as not available.
        if (!entry.value("isAvailable", false)) continue;
        const std::string code = entry["LangaugeCode"];
        // This guard is what lets CheckAnswer use kAccentedCapitals.at without it throwing: no
        // language leaves this function without a row there. A new language needs its row first.
        if (!kAccentedCapitals.count(code)) {
            Fault(where, "offers " + code + ", whose letters this check does not know");
            continue;
        }
        // Plain ASCII arithmetic, enough because only the codes in kAccentedCapitals get this far:
        // 'D' is 68, less 65 plus 97 gives 100, 'd'. A code with anything but A to Z in it would
        // come out garbled.
        std::string lower = code;
        for (char& c : lower)
            c = char(c - 'A' + 'a');
        out.push_back({code, icu::Locale(lower.c_str())});
    }
    return out;
}

// Only the keys are kept; what each entry holds is not checked. With an unreadable manifest the
// set is empty, and every picture under Pictures/ is then reported as well.
std::set<std::string> ReadPictureNames(const fs::path& assets) {
    const std::string where = "Pictures/manifest.json";
    std::set<std::string> out;
    const auto json = ReadJson(assets / where, where);
    if (!json) return out;
    if (!json->is_object()) {
        Fault(where, "needs an object of picture name to picture");
        return out;
    }
    for (const auto& [name, entry] : json->items())
        out.insert(name);
    return out;
}

// Where an answer was first used, so a repeat can name both levels.
using FirstUse = std::map<std::string, std::map<std::string, std::string>>; // language -> answer -> place

// The length, the letters and the repeat are judged independently, so one answer can earn up to
// three faults. Within the length check and within the letter check, only the first fault that
// applies is reported.
void CheckAnswer(const std::string& where, const Language& language, const std::string& answer, int episode,
                 FirstUse& firstUse) {
    const std::string at = where + ": " + language.code;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(answer);
    const std::u32string letters = CodePoints(text);
    const int count = int(letters.size());
    const int longest = episode == 1 ? kFirstEpisodeLongest : kLongest;
    // Too many for the tiles is tested first, as the harder limit. In episode 1 an answer of 6
    // letters fails the second test; from episode 2 on, anything from 3 to 10 passes.
    if (count > kTiles) {
        Fault(at, "answer " + Quoted(answer) + " has " + std::to_string(count) + " letters, more than the " +
                      std::to_string(kTiles) + " tiles");
    } else if (count < kShortest || count > longest) {
        Fault(at, "answer " + Quoted(answer) + " has " + std::to_string(count) + " letters; episode " +
                      std::to_string(episode) + " answers have " + std::to_string(kShortest) + " to " +
                      std::to_string(longest));
    }
    icu::UnicodeString upper = text;
    upper.toUpper(language.locale);
    const std::u32string upperLetters = CodePoints(upper);
    // Upper-casing can lengthen a word: "STRAßE" has 6 letters and becomes "STRASSE" with 7. That
    // case gets its own message, because simply retyping the answer in capitals would change how
    // many tiles it needs.
    if (upperLetters.size() != letters.size()) {
        Fault(at, "answer " + Quoted(answer) + " changes length when upper-cased");
    } else if (upperLetters != letters) {
        Fault(at, "answer " + Quoted(answer) + " is not upper case");
    } else {
        const std::u32string& accented = kAccentedCapitals.at(language.code);
        // Digits, spaces and hyphens have no case, so they pass the comparison above and are
        // caught only here: "T-REX" fails on its hyphen. An accent written as a separate combining
        // mark fails too, since the lists hold only single accented letters.
        for (char32_t c : letters)
            if (!(c >= U'A' && c <= U'Z') && accented.find(c) == std::u32string::npos) {
                Fault(at, "answer " + Quoted(answer) + " has a character that is not a " + language.code +
                              " letter tile");
                break;
            }
    }
    // emplace leaves an existing entry alone, so a third use still names the first place, not the
    // second. Answers are compared within one language only; the same word may serve in two
    // languages.
    auto [it, fresh] = firstUse[language.code].emplace(answer, where);
    if (!fresh) Fault(at, "answer " + Quoted(answer) + " is already the answer of " + it->second);
}

void CheckPictures(const std::string& where, const nlohmann::json& level,
                   const std::set<std::string>& manifest) {
    // Looking up a missing key on a const JSON value is undefined, hence the contains test. A
    // missing field becomes null, which the array test below reports like one of the wrong type.
    const auto& pictures = level.contains("allPictures") ? level["allPictures"] : nlohmann::json();
    if (!pictures.is_array() || pictures.size() != 4) {
        Fault(where, "needs \"allPictures\", an array of four pictures");
        return;
    }
    std::set<std::string> seen;
    for (const auto& picture : pictures) {
        if (!picture.is_string()) {
            Fault(where, "has a picture that is not a string");
            continue;
        }
        const std::string path = picture;
        const std::string prefix = "Pictures/";
        // rfind with position 0 can match only at the start, so this is a prefix test. Manifest
        // keys lack the prefix: "Pictures/cat.png" is looked up as "cat.png".
        if (path.rfind(prefix, 0) != 0) {
            Fault(where, "picture " + Quoted(path) + " is not under Pictures/");
        } else if (!manifest.count(path.substr(prefix.size()))) {
            Fault(where, "picture " + Quoted(path) + " has no entry in Pictures/manifest.json");
        }
        if (!seen.insert(path).second) Fault(where, "shows picture " + Quoted(path) + " twice");
    }
}

void CheckAnswers(const std::string& where, const nlohmann::json& level,
                  const std::vector<Language>& languages, int episode, FirstUse& firstUse) {
    const auto& localized = level.contains("localizedAnswers") ? level["localizedAnswers"] : nlohmann::json();
    if (!localized.is_array()) {
        Fault(where, "needs a \"localizedAnswers\" array");
        return;
    }
    // Holds the first valid answer for each offered language. Entries for other languages and
    // later duplicates are reported and left out, so the checks below see one answer per language.
    std::map<std::string, std::string> byCode;
    for (const auto& entry : localized) {
        if (!entry.is_object() || !entry.contains("languageCode") || !entry["languageCode"].is_string() ||
            !entry.contains("answer") || !entry["answer"].is_string()) {
            Fault(where, "has a localized answer without a \"languageCode\" and \"answer\" string");
            continue;
        }
        const std::string code = entry["languageCode"];
        const bool offered = std::any_of(languages.begin(), languages.end(),
                                         [&](const Language& l) { return l.code == code; });
        if (!offered) {
            Fault(where + ": " + code, "is not an offered language");
        } else if (!byCode.emplace(code, entry["answer"]).second) {
            Fault(where + ": " + code, "has more than one answer");
        }
    }
    // Goes by the offered languages, not by the entries, because only that way does a language
    // with no entry show up.
    for (const Language& language : languages) {
        const auto it = byCode.find(language.code);
        if (it == byCode.end()) {
            Fault(where + ": " + language.code, "has no answer");
            continue;
        }
        CheckAnswer(where, language, it->second, episode, firstUse);
    }
    // The level's own "answer" is what the game falls back on: the English one.
    const auto english = byCode.find("EN");
    if (!level.contains("answer") || !level["answer"].is_string()) {
        Fault(where, "needs an \"answer\" string");
    } else if (english != byCode.end() && level["answer"] != english->second) {
        Fault(where,
              "answer " + Quoted(level["answer"]) + " is not its EN answer " + Quoted(english->second));
    }
}

// Wrong header fields are reported but do not stop the check; without a level array there is
// nothing left to go through. firstUse comes from main and spans all episodes, so repeats across
// files are found.
void CheckEpisode(const fs::path& assets, int episode, const std::vector<Language>& languages,
                  const std::set<std::string>& manifest, FirstUse& firstUse) {
    const std::string file = "Levels/Episode-" + std::to_string(episode) + ".json";
    if (!fs::exists(assets / file)) {
        Fault(file, "is missing");
        return;
    }
    const auto json = ReadJson(assets / file, file);
    if (!json) return;
    if (!json->is_object()) {
        Fault(file, "needs an object with \"episodeNumber\", \"episodeName\" and \"allLevels\"");
        return;
    }
    // The integer test is needed besides the comparison, since JSON numbers compare by value and
    // 1.0 would equal 1.
    if (!json->contains("episodeNumber") || !(*json)["episodeNumber"].is_number_integer() ||
        (*json)["episodeNumber"] != episode)
        Fault(file, "needs \"episodeNumber\": " + std::to_string(episode));
    if (!json->contains("episodeName") || !(*json)["episodeName"].is_string() ||
        (*json)["episodeName"].get<std::string>().empty())
        Fault(file, "needs a non-empty \"episodeName\"");
    if (!json->contains("allLevels") || !(*json)["allLevels"].is_array()) {
        Fault(file, "needs an \"allLevels\" array");
        return;
    }
    std::set<int> numbers;
    int index = 0;
    for (const auto& level : (*json)["allLevels"]) {
        ++index;
        // Until the level's number has proved valid, its place in the list is the only reliable
        // name for it; further down it is replaced by the number.
        std::string where = file + ": level #" + std::to_string(index) + " in the list";
        if (!level.is_object()) {
            Fault(where, "is not an object");
            continue;
        }
        const auto& number = level.contains("levelNumber") ? level["levelNumber"] : nlohmann::json();
        const std::string text = number.is_string() ? number.get<std::string>() : "";
        // The number is text in the file. Two digits at most keep stoi from throwing or
        // overflowing, and barring a leading zero refuses "0" and "07". "20" passes and "21" fails
        // the comparison below. Raising kLevelsPerEpisode past 99 means raising the length limit
        // here too.
        const bool decimal = !text.empty() && text.size() <= 2 && text.front() != '0' &&
                             text.find_first_not_of("0123456789") == std::string::npos;
        if (!decimal || std::stoi(text) > kLevelsPerEpisode) {
            Fault(where, "needs a \"levelNumber\" text from \"1\" to \"" + std::to_string(kLevelsPerEpisode) +
                             "\", not " + number.dump());
        } else {
            where = file + ": level " + text;
            if (!numbers.insert(std::stoi(text)).second) Fault(where, "appears more than once");
        }
        CheckPictures(where, level, manifest);
        CheckAnswers(where, level, languages, episode, firstUse);
    }
    // A level with an invalid number was never entered in the set, so it is reported twice: once
    // at its place in the list and once here as missing.
    for (int n = 1; n <= kLevelsPerEpisode; ++n)
        if (!numbers.count(n)) Fault(file + ": level " + std::to_string(n), "is missing");
}

int Length(const std::string& utf8) {
    return int(CodePoints(icu::UnicodeString::fromUTF8(utf8)).size());
}

// An empty string counts as blank too, since the search then finds nothing.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A text field of a riddle: present, not blank, and no longer than `longest`.
std::optional<std::string> RiddleText(const std::string& where, const nlohmann::json& value, const char* what,
                                      int longest) {
    if (!value.is_string() || Blank(value.get<std::string>())) {
        Fault(where, std::string("needs a non-empty ") + what);
        return std::nullopt;
    }
    const std::string text = value;
    if (Length(text) > longest) {
        Fault(where, std::string(what) + " " + Quoted(text) + " has " + std::to_string(Length(text)) +
                         " characters; the popup fits " + std::to_string(longest));
        return std::nullopt;
    }
    return text;
}

// questions belongs to the caller and lasts for one language's file. Only questions that passed
// RiddleText enter it, and they must match exactly to count as the same.
void CheckRiddle(const std::string& where, const nlohmann::json& riddle, const Language& language,
                 std::map<std::string, std::string>& questions) {
    if (!riddle.is_object()) {
        Fault(where, "is not an object");
        return;
    }
    // Gives null for a missing field, so RiddleText and the array test report it in the same words
    // as a value of the wrong type.
    const auto field = [&](const char* name) { return riddle.contains(name) ? riddle[name] : nlohmann::json(); };
    if (auto question = RiddleText(where, field("Question"), "\"Question\"", kLongestQuestion)) {
        auto [it, fresh] = questions.emplace(*question, where);
        if (!fresh) Fault(where, "asks the same question as " + it->second);
    }
    RiddleText(where, field("Explaination"), "\"Explaination\"", kLongestExplanation);
    const nlohmann::json answers = field("Answers");
    if (!answers.is_array() || answers.size() != kRiddleAnswers) {
        Fault(where, "needs \"Answers\", an array of " + std::to_string(kRiddleAnswers) +
                         " answers with the right one first");
        return;
    }
    // Answers that differ only in case read as the same to the player.
    std::map<std::string, std::string> seen;
    for (const auto& answer : answers) {
        const auto text = RiddleText(where, answer, "answer", kLongestAnswer);
        // A faulty answer is already reported and takes no part in the search for doubles.
        if (!text) continue;
        // toUTF8String appends, so this must start empty for each answer. "Rose" and "ROSE" both
        // fold to "rose", and the fault quotes the later spelling.
        std::string folded;
        icu::UnicodeString::fromUTF8(*text).toLower(language.locale).toUTF8String(folded);
        auto [it, fresh] = seen.emplace(folded, *text);
        if (!fresh) Fault(where, "offers the answer " + Quoted(*text) + " twice");
    }
}

void CheckRiddles(const fs::path& assets, const Language& language) {
    std::string lower = language.code;
    for (char& c : lower)
        c = char(c - 'A' + 'a');
    const std::string file = "Riddles/riddles-" + lower + ".json";
    if (!fs::exists(assets / file)) {
        Fault(file, "is missing");
        return;
    }
    // The JSON reader refuses text that is not UTF-8, so every text read here is.
    const auto json = ReadJson(assets / file, file);
    if (!json) return;
    if (!json->is_object() || !json->contains("riddles") || !(*json)["riddles"].is_array()) {
        Fault(file, "needs an object with \"languageCode\" and a \"riddles\" array");
        return;
    }
    // A value that is not a string simply compares unequal, so no type test is needed. Neither
    // this fault nor too few riddles stops the riddles themselves from being checked.
    if (!json->contains("languageCode") || (*json)["languageCode"] != language.code)
        Fault(file, "needs \"languageCode\": " + Quoted(language.code));
    const auto& riddles = (*json)["riddles"];
    if (int(riddles.size()) < kFewestRiddles)
        Fault(file, "has " + std::to_string(riddles.size()) + " riddles; " + language.code + " needs at least " +
                        std::to_string(kFewestRiddles));
    std::map<std::string, std::string> questions;
    int number = 0;
    for (const auto& riddle : riddles)
        CheckRiddle(file + ": riddle " + std::to_string(++number), riddle, language, questions);
}

} // namespace

// The languages and picture names are read first because the later checks take them as given.
// Episodes run in ascending order, so a repeated answer is reported at the later level and points
// back to the earlier one. A wrong argument count exits 2, apart from the 1 that stands for
// content faults.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_validator ASSET_SOURCE_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const std::vector<Language> languages = ReadLanguages(assets);
    const std::set<std::string> manifest = ReadPictureNames(assets);
    FirstUse firstUse;
    for (int episode = 1; episode <= kEpisodes; ++episode)
        CheckEpisode(assets, episode, languages, manifest, firstUse);
    for (const Language& language : languages)
        CheckRiddles(assets, language);
    for (const std::string& fault : faults)
        std::fprintf(stderr, "%s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}
