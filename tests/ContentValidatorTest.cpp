// The content validator against the shipped levels and against copies of
// them with one fault planted, as an author editing the files would make it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// The build passes in the path of the real assets. Tests only read from it, and any damage is done
// to a copy.
const fs::path kSourceAssets = FF_SOURCE_ASSETS;

struct Outcome {
    // Starts at -1, a value that neither the sound result 0 nor the content error 1 can be
    // confused with.
    int exitCode = -1;
    std::string err;
};

Outcome Validate(const fs::path& assets) {
    ChildProcess validator({FF_CONTENT_VALIDATOR, assets.string()});
    Outcome out;
    // Only the error stream is collected, because the faults are reported there.
    out.exitCode = validator.Finish(nullptr, &out.err);
    return out;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // Parsing throws on a missing or malformed file, so a wrong path ends the test with an error
    // and does not plant nothing.
    return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& file, const nlohmann::json& json) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // validator opens it.
    std::ofstream(file) << json.dump(2);
}

TEST(ContentValidator, TheShippedContentIsSound) {
    const Outcome out = Validate(kSourceAssets);
    EXPECT_EQ(out.exitCode, 0) << out.err;
    // Sound content must also be silent. A warning with exit code 0 would fail here.
    EXPECT_EQ(out.err, "");
}

// One fault planted in a copy of the shipped assets, and the words that the
// single line about it must carry: the file, the level, the language.
struct Damage {
    const char* name;
    // Receives the root of the copied assets and may change, remove or overwrite anything below
    // it.
    std::function<void(const fs::path& assets)> plant;
    // All of these must occur in the error output, in any order.
    std::vector<std::string> expected;
};

// Reads the episode, lets the caller change it in memory and writes it back. The result is always
// well-formed JSON, so broken syntax has to be planted by writing the file directly.
void EditLevel(const fs::path& assets, int episode, const std::function<void(nlohmann::json&)>& edit) {
    const fs::path file = assets / "Levels" / ("Episode-" + std::to_string(episode) + ".json");
    nlohmann::json json = ReadJson(file);
    edit(json);
    WriteJson(file, json);
}

// Returns a reference into the level, so assigning to the result changes the document. Adding or
// removing answers afterwards can invalidate it.
nlohmann::json& Answer(nlohmann::json& level, const std::string& language) {
    for (auto& a : level["localizedAnswers"])
        if (a["languageCode"] == language) return a["answer"];
    // A mistyped language code must fail loudly, or the case would run on undamaged content.
    throw std::runtime_error("no answer for " + language);
}

// The code is part of the file name and so is written in lower case, unlike the upper case codes
// inside the level files.
void EditRiddles(const fs::path& assets, const std::string& code, const std::function<void(nlohmann::json&)>& edit) {
    const fs::path file = assets / "Riddles" / ("riddles-" + code + ".json");
    nlohmann::json json = ReadJson(file);
    edit(json);
    WriteJson(file, json);
}

class ContentValidatorDamage : public testing::TestWithParam<Damage> {};

TEST_P(ContentValidatorDamage, NamesFileLevelAndLanguage) {
    TempDir dir("validator");
    // The copy is new for each case, so one fault never meets another and the shipped files stay
    // as they are.
    fs::copy(kSourceAssets, dir.path(), fs::copy_options::recursive);
    GetParam().plant(dir.path());

    const Outcome out = Validate(dir.path());
    // A fault in the content gives 1, not the 2 that the game's own command line uses for misuse.
    EXPECT_EQ(out.exitCode, 1);
    for (const std::string& word : GetParam().expected) EXPECT_NE(out.err.find(word), std::string::npos) << out.err;
    // rfind with position 0 can only match at the very beginning, so this tests that the output
    // starts with the prefix.
    EXPECT_EQ(out.err.rfind("content error: ", 0), 0u) << out.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentValidatorDamage,
    testing::Values(
        Damage{"MissingEpisode", [](const fs::path& a) { fs::remove(a / "Levels/Episode-7.json"); },
               {"Levels/Episode-7.json"}},
        Damage{"GermanSharpS",
               [](const fs::path& a) {
                   // Array positions count from 0 and reports from 1, so index 6 has to be
                   // reported as level 7. The same shift applies to the cases below.
                   EditLevel(a, 3, [](nlohmann::json& e) { Answer(e["allLevels"][6], "DE") = "STRAßE"; });
               },
               {"Levels/Episode-3.json", "level 7", "DE", "STRAßE"}},
        Damage{"LowerCase",
               [](const fs::path& a) {
                   EditLevel(a, 2, [](nlohmann::json& e) { Answer(e["allLevels"][0], "FR") = "maison"; });
               },
               {"Levels/Episode-2.json", "level 1", "FR"}},
        Damage{"TwoWords",
               [](const fs::path& a) {
                   EditLevel(a, 4, [](nlohmann::json& e) { Answer(e["allLevels"][2], "ES") = "DOS PALABRAS"; });
               },
               {"Levels/Episode-4.json", "level 3", "ES"}},
        Damage{"LongerThanTheTiles",
               [](const fs::path& a) {
                   // Fourteen plain capitals, so nothing but the length is wrong with the word.
                   EditLevel(a, 12, [](nlohmann::json& e) { Answer(e["allLevels"][4], "SV") = "ABCDEFGHIJKLMN"; });
               },
               {"Levels/Episode-12.json", "level 5", "SV"}},
        Damage{"LanguageMissing",
               [](const fs::path& a) {
                   EditLevel(a, 5, [](nlohmann::json& e) {
                       // Taken by reference, as erasing from a copy would leave the document
                       // whole.
                       auto& answers = e["allLevels"][9]["localizedAnswers"];
                       for (auto it = answers.begin(); it != answers.end(); ++it)
                           if ((*it)["languageCode"] == "IT") {
                               answers.erase(it);
                               // Leaving the loop is necessary, because the erase has made the
                               // iterator invalid.
                               break;
                           }
                   });
               },
               {"Levels/Episode-5.json", "level 10", "IT"}},
        Damage{"PictureNotInTheManifest",
               [](const fs::path& a) {
                   EditLevel(a, 6, [](nlohmann::json& e) { e["allLevels"][1]["allPictures"][2] = "Pictures/no-such"; });
               },
               {"Levels/Episode-6.json", "level 2", "no-such"}},
        Damage{"LeadingZeroLevelNumber",
               [](const fs::path& a) {
                   // The entry at index 7 is the eighth, so the number is right in value and only
                   // its spelling is at fault.
                   EditLevel(a, 8, [](nlohmann::json& e) { e["allLevels"][7]["levelNumber"] = "08"; });
               },
               {"Levels/Episode-8.json", "08"}},
        Damage{"RepeatedAnswer",
               [](const fs::path& a) {
                   EditLevel(a, 9, [](nlohmann::json& e) {
                       Answer(e["allLevels"][3], "EN") = Answer(e["allLevels"][2], "EN");
                       // The level's own answer field is copied along with the English one, so the
                       // two still agree and the repetition is the only fault.
                       e["allLevels"][3]["answer"] = e["allLevels"][2]["answer"];
                   });
               },
               {"Levels/Episode-9.json", "level 4", "EN"}},
        Damage{"BrokenJson",
               [](const fs::path& a) { std::ofstream(a / "Levels/Episode-10.json") << "{\"episodeNumber\": 10,"; },
               {"Levels/Episode-10.json"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second table for the same test body. Its different prefix keeps the generated test names
// apart.
INSTANTIATE_TEST_SUITE_P(
    Riddles, ContentValidatorDamage,
    testing::Values(
        Damage{"RiddleFileMissing", [](const fs::path& a) { fs::remove(a / "Riddles/riddles-it.json"); },
               {"Riddles/riddles-it.json", "missing"}},
        Damage{"TooFewRiddles",
               [](const fs::path& a) {
                   EditRiddles(a, "sv", [](nlohmann::json& r) {
                       auto& list = r["riddles"];
                       // Keeps the entries 0 to 28, which makes 29 riddles, one fewer than the 30
                       // required.
                       list.erase(list.begin() + 29, list.end());
                   });
               },
               {"Riddles/riddles-sv.json", "29 riddles", "30"}},
        Damage{"ThreeAnswers",
               [](const fs::path& a) {
                   EditRiddles(a, "fr", [](nlohmann::json& r) { r["riddles"][4]["Answers"].erase(3); });
               },
               {"Riddles/riddles-fr.json", "riddle 5", "Answers"}},
        Damage{"BlankAnswer",
               [](const fs::path& a) {
                   // Two spaces rather than an empty text, so a check for length alone would miss
                   // it.
                   EditRiddles(a, "de", [](nlohmann::json& r) { r["riddles"][0]["Answers"][2] = "  "; });
               },
               {"Riddles/riddles-de.json", "riddle 1", "answer"}},
        Damage{"AnswersThatDifferOnlyInCase",
               [](const fs::path& a) {
                   EditRiddles(a, "es", [](nlohmann::json& r) {
                       auto& answers = r["riddles"][6]["Answers"];
                       // This relies on the shipped riddle 7 already having the same words in
                       // another case. If that riddle is rewritten, this text has to follow.
                       answers[3] = "EL AGUJERO";
                   });
               },
               {"Riddles/riddles-es.json", "riddle 7", "EL AGUJERO", "twice"}},
        Damage{"QuestionTooLongForThePopup",
               [](const fs::path& a) {
                   EditRiddles(a, "de", [](nlohmann::json& r) {
                       // 30 + 1 + 100 + 1 makes 132 characters, 12 over the limit of 120 that the
                       // message has to name.
                       r["riddles"][2]["Question"] = std::string(30, 'x') + " " + std::string(100, 'y') + "?";
                   });
               },
               {"Riddles/riddles-de.json", "riddle 3", "Question", "120"}},
        Damage{"AnswerTooLongForItsButton",
               [](const fs::path& a) {
                   EditRiddles(a, "en", [](nlohmann::json& r) {
                       // The expected word is the last one of the answer, so the report must quote
                       // the text to its end.
                       r["riddles"][9]["Answers"][0] = "A very long answer that overflows";
                   });
               },
               {"Riddles/riddles-en.json", "riddle 10", "overflows"}},
        Damage{"NoExplanation",
               [](const fs::path& a) {
                   // The key is spelled as it is in the data. Erasing a key that is not there does
                   // nothing, so any other spelling would plant no fault.
                   EditRiddles(a, "it", [](nlohmann::json& r) { r["riddles"][11].erase("Explaination"); });
               },
               {"Riddles/riddles-it.json", "riddle 12", "Explaination"}},
        Damage{"TheSameQuestionTwice",
               [](const fs::path& a) {
                   EditRiddles(a, "en", [](nlohmann::json& r) {
                       // The report must name both places: index 20 as riddle 21, where the repeat
                       // is, and index 3 as riddle 4, which had the question first.
                       r["riddles"][20]["Question"] = r["riddles"][3]["Question"];
                   });
               },
               {"Riddles/riddles-en.json", "riddle 21", "riddle 4"}},
        Damage{"AnotherLanguagesFile",
               [](const fs::path& a) { fs::copy_file(a / "Riddles/riddles-en.json", a / "Riddles/riddles-sv.json",
                                                     fs::copy_options::overwrite_existing); },
               {"Riddles/riddles-sv.json", "languageCode", "SV"}},
        Damage{"NotUtf8",
               [](const fs::path& a) {
                   // Handled as raw bytes, because the JSON library refuses to write out text that
                   // is not valid UTF-8.
                   const fs::path file = a / "Riddles/riddles-fr.json";
                   std::string text;
                   {
                       std::ifstream in(file, std::ios::binary);
                       text.assign(std::istreambuf_iterator<char>(in), {});
                   }
                   const std::size_t at = text.find("peigne");
                   // Six bytes replace six, with only the "i" changed, so the rest of the file
                   // keeps its place. If the word were not found, replace would throw and the case
                   // would fail visibly.
                   text.replace(at, 6, std::string("pe") + char(0xFF) + "gne"); // a byte no UTF-8 text has
                   std::ofstream(file, std::ios::binary) << text;
               },
               {"Riddles/riddles-fr.json", "UTF-8"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ff
