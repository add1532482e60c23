/*
 * Walks the game along scripted routes in six languages and checks the texts shown at chosen
 * points. A test starts a game, builds a Language from that language's string table, riddles and
 * names, and gives the route a `look` callback. Through it Foreign visits the shown Text
 * components and asks Language::Accepts whether each can be pieced together from known patterns;
 * those that cannot are collected in one string, expected to stay empty. Matching works on decoded
 * code points, so an accented letter counts as one letter. Cases() crosses the routes with the
 * languages.
 */
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "ScriptedVideoService.h"
#include "localization/LocalizationManager.h"
#include "platform/base/Utf8.h"
#include "platform/base/XmlDocument.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/Device.h"
#include "platform/ui/Text.h"
#include "rewards/CurrencyManager.h"
#include "rewards/RiddleController.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "rewards/WheelRewardResult.h"
#include "rewards/WheelSpinnerManager.h"
#include "services/AdRequestHandler.h"
#include "services/InAppReviewManager.h"

// Every text a player can read is the current language's: it is an entry of
// that language's string table (its placeholders filled), or a number, a
// sign, a picture, a single letter, a language's own name or the language's
// own content (riddles, answers). Anything else was written somewhere in
// English and shows through in every language.
namespace {

using LevelPlayer::Tap;
using namespace GameTest;

// Turns a code such as "DE" into the "de" that ends the riddles' resource name.
std::string Lower(std::string code) {
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // can have.
    for (char& c : code)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// ASCII letters and the accented Latin ones up to U+024F, without the signs × (U+00D7) and ÷
// (U+00F7) that sit among them. isalpha is asked just below 0x80, where its argument is valid.
// Whatever is no letter here passes Accepts freely, so a language with letters beyond this range
// needs it widened.
bool IsLetter(char32_t c) {
    return (c < 0x80 && std::isalpha(int(c))) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// "<color=#EEDC33>50 coins</color>" reads as "50 coins".
std::string WithoutColourTags(std::string text) {
    // Removes each opening tag with its colour value. A tag without '>' ends the loop, as it would
    // be found again forever.
    for (std::size_t at; (at = text.find("<color=")) != std::string::npos;) {
        const auto end = text.find('>', at);
        if (end == std::string::npos) break;
        text.erase(at, end - at + 1);
    }
    // 8 is the length of "</color>".
    for (std::size_t at; (at = text.find("</color>")) != std::string::npos;)
        text.erase(at, 8);
    return text;
}

// A table entry as literal pieces with "#NAME#" placeholders between them.
struct Pattern {
    std::vector<std::u32string> pieces; // pieces.size() == holes.size() + 1
    std::vector<std::string> holes;
};

// "#COUNT# coins" becomes the pieces "" and " coins" with the hole "COUNT" between them. Colour
// tags are dropped here as they are in Accepts, so both sides are compared without them.
Pattern PatternOf(const std::string& text) {
    Pattern p;
    const std::u32string t = ff::Utf8::Decode(WithoutColourTags(text));
    std::u32string piece;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U'#') {
            std::size_t j = i + 1;
            while (j < t.size() && t[j] >= U'A' && t[j] <= U'Z') ++j;
            // A placeholder needs at least one capital and a closing '#'; otherwise, as in "#1",
            // the sign is kept as ordinary text.
            if (j < t.size() && j > i + 1 && t[j] == U'#') {
                p.pieces.push_back(piece);
                piece.clear();
                p.holes.push_back(ff::Utf8::Encode(t.substr(i + 1, j - i - 1)));
                // Now on the closing '#'; the loop's own step moves past it.
                i = j;
                continue;
            }
        }
        piece += t[i];
    }
    // Added even when empty, which keeps pieces one longer than holes; Ends relies on that to know
    // the last piece.
    p.pieces.push_back(piece);
    return p;
}

// What the player's language may show: its table's entries, and names that
// are its own (language names, riddles, the level's answer).
class Language {
public:
    explicit Language(const std::string& code) {
        const auto table = ff::ResourceLoader::Instance().LoadText(LocalizationManager::TablePath(code));
        // EXPECT and not ASSERT, which returns from its function and does not compile in a
        // constructor. A missing table is reported and read as empty.
        EXPECT_FALSE(table.IsError()) << code;
        const ff::XmlDocument doc = ff::XmlDocument::Parse(table.ValueOr(""));
        doc.Root().ForEachDescendant("string", [&](const ff::XmlElement& e) {
            if (auto text = e.Attribute("text")) _patterns.push_back(PatternOf(std::string(*text)));
            return true;
        });
        // Kept twice: as a pattern, for a name standing on its own, and in the set, for a name
        // filling a LANGUAGE placeholder.
        for (const char* name : {"English", "Français", "Deutsch", "Italiano", "Español", "Svenska"}) {
            _languageNames.insert(ff::Utf8::Decode(name));
            AddName(name);
        }
        AddName("fourfold");
        // The riddles are the language's own content.
        const auto riddles = ff::ResourceLoader::Instance().LoadText("Riddles/riddles-" + Lower(code));
        EXPECT_FALSE(riddles.IsError()) << code;
        // A missing file or list yields an empty array, so the failure above is reported without
        // an exception here.
        for (const auto& riddle : nlohmann::json::parse(riddles.ValueOr("{}")).value("riddles", nlohmann::json::array())) {
            // value() gives "" for a key the riddle lacks, and AddName passes over that.
            AddName(riddle.value("Question", ""));
            AddName(riddle.value("Explaination", ""));
            for (const auto& answer : riddle.value("Answers", nlohmann::json::array()))
                AddName(answer.get<std::string>());
        }
    }
    void AddName(const std::string& name) {
        // One literal piece and no holes. It does not go through PatternOf, so a '#' in a name
        // stays a plain sign.
        if (!name.empty()) _patterns.push_back(Pattern{{ff::Utf8::Decode(name)}, {}});
    }

    // Whether all of `text` is made of entries and names, with nothing but
    // numbers, signs and single letters between them.
    bool Accepts(const std::string& text) const {
        // front() needs a text that is not empty; Foreign skips empty ones before asking.
        if (text.front() == '/') return true; // a file's path
        const std::u32string t = ff::Utf8::Decode(WithoutColourTags(text));
        // Belongs to this one text: for a position, whether everything from there to the end is
        // accounted for.
        std::map<std::size_t, bool> memo;
        return From(t, 0, memo);
    }

private:
    // False just between two letters, so an entry "On" cannot account for the start of "Only".
    static bool Boundary(const std::u32string& t, std::size_t at) {
        return at == 0 || at == t.size() || !IsLetter(t[at - 1]) || !IsLetter(t[at]);
    }

    // Tries to account for the text from i on: by a pattern, by skipping a sign or digit, or by
    // skipping a lone letter. For "Level 12" with the entry "Level", the pattern ends at 5, the
    // space and digits are skipped, and the end at 8 is reached. "Level up" fails at the "u" if no
    // entry covers "up".
    bool From(const std::u32string& t, std::size_t i, std::map<std::size_t, bool>& memo) const {
        if (i == t.size()) return true;
        if (auto it = memo.find(i); it != memo.end()) return it->second;
        // Entered before the search, as an empty table entry matches without moving on and would
        // come back to this position endlessly.
        memo[i] = false;
        bool ok = false;
        if (Boundary(t, i))
            for (const Pattern& p : _patterns) {
                // A placeholder can end in several places, so each end is tried until one lets the
                // rest succeed.
                for (std::size_t end : Ends(p, 0, t, i))
                    if (Boundary(t, end) && From(t, end, memo)) {
                        ok = true;
                        break;
                    }
                if (ok) break;
            }
        if (!ok && !IsLetter(t[i])) ok = From(t, i + 1, memo);
        // A letter on its own: a tile, the logo's letters, "v" before the version.
        if (!ok && IsLetter(t[i]) && Boundary(t, i) && (i + 1 == t.size() || !IsLetter(t[i + 1])))
            ok = From(t, i + 1, memo);
        // Remembered also when false, so that different ways to the same position do not repeat
        // the search.
        return memo[i] = ok;
    }

    // Every end of a match of the pattern's pieces from `piece` on, at `i`.
    std::vector<std::size_t> Ends(const Pattern& p, std::size_t piece, const std::u32string& t,
                                  std::size_t i) const {
        // Matches one literal piece, then calls itself for the rest after each filling the
        // placeholder could have.
        const std::u32string& lit = p.pieces[piece];
        if (t.compare(i, lit.size(), lit) != 0 || i + lit.size() > t.size()) return {};
        const std::size_t after = i + lit.size();
        // The last piece has no hole after it, so its end is the end of the match.
        if (piece == p.holes.size()) return {after};
        std::vector<std::size_t> ends;
        // A placeholder holds a number, a file's path or an address, or a language's name.
        for (std::size_t stop = after + 1; stop <= t.size(); ++stop) {
            const std::u32string filling = t.substr(after, stop - after);
            // For "#COUNT# coins" against "50 coins", the filling "5" fails on what follows, and
            // "50" fits and ends the match at 8. An untranslated word as a filling contains
            // letters and is refused.
            const bool fits = p.holes[piece] == "FILE" || p.holes[piece] == "URL" ||
                              std::none_of(filling.begin(), filling.end(), IsLetter) ||
                              (p.holes[piece] == "LANGUAGE" && _languageNames.count(filling));
            if (!fits) continue;
            for (std::size_t end : Ends(p, piece + 1, t, stop))
                ends.push_back(end);
        }
        return ends;
    }

    std::vector<Pattern> _patterns;
    // Decoded like the texts, so a filling can be looked up directly.
    std::set<std::u32string> _languageNames;
};

struct Route {
    const char* name;
    // May be null, for a route that starts with nothing prepared.
    std::function<void(ff::PrefsStore&)> earlierRun;
    bool firstLaunch = false;
    // Walks the screens; calls `look` wherever the texts should be read.
    std::function<void(Game&, const std::function<void(const std::string&)>& look)> walk;
};

// The name sets the device's language; the code picks the table and riddles and is what the game
// must report.
struct Case {
    std::string language; // the device's language, in English
    std::string code;
    Route route;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.code << " " << c.route.name; }

class TextSource : public ::testing::TestWithParam<Case> {};

// Every shown text of the scene that the language does not account for,
// each named once, where it was first seen.
std::string Foreign(Game& game, Language& language, const std::string& where, std::set<std::string>& seen) {
    // The answer changes with the level, so it is read at each look. It stays accepted afterwards,
    // which is why the language is not const here.
    if (game.state()["answer"].is_string()) language.AddName(game.state()["answer"].get<std::string>());
    std::string out;
    for (const ff::Text* text : game.host().scene().FindObjectsOfType<ff::Text>(false)) {
        // Leaves out what the player cannot see: texts under an inactive parent, disabled ones and
        // empty ones.
        if (!text->object().activeInHierarchy() || !text->enabled() || text->text.empty()) continue;
        const std::string shown = text->object().path() + " \"" + text->text + "\"";
        // A text is entered in `seen` just when it is refused, by path and wording, so one that
        // stays on screen over several looks is reported once.
        if (!language.Accepts(text->text) && seen.insert(shown).second) out += "\n  " + where + ": " + shown;
    }
    return out;
}

TEST_P(TextSource, EveryShownTextComesFromTheLanguagesTable) {
    const Case& c = GetParam();
    Game game({.language = c.language,
               .earlierRun = c.route.earlierRun,
               .dataDir = c.route.firstLaunch ? Game::FirstLaunch() : nullptr});
    Language language(c.code);
    // Stops here if the game runs in another language, as comparing it with this table would
    // report nearly everything.
    ASSERT_EQ(game.state()["language"], c.code);
    std::set<std::string> seen;
    std::string foreign;
    // Adds to `foreign` and `seen` across the whole walk, so one run lists the texts of all its
    // screens.
    const auto look = [&](const std::string& where) { foreign += Foreign(game, language, where, seen); };
    c.route.walk(game, look);
    EXPECT_EQ(foreign, "");
}

// A date in 2020, long enough ago for a wait of hours or a day counted from it to be over.
std::string LongAgo() { return ff::DateTimeCode::ToText(ff::DateTimeCode::Encode({2020, 1, 1, 10, 0, 0, 0})); }

// A missed tap is reported without ending the walk, so the screens after it are still tried.
void Step(Game& game, const std::string& tap, double wait = 1) {
    if (tap == "back")
        game.driver().KeyBack();
    else
        EXPECT_TRUE(Tap(game, tap)) << tap;
    game.driver().Wait(wait);
}

// Reads a screen twice: as it stands, and while a video watched 12.4 s ago
// keeps the next one cooling down, so its countdown texts are read too.
void LookAlsoWhileVideosCoolDown(Game& game, const std::function<void(const std::string&)>& look,
                                 const std::string& where) {
    look(where);
    AdRequestHandler::LastRewardedAdViewedTime = 12.4f;
    // One frame for the texts to take up the changed time.
    game.driver().Frames(1);
    look(where + " after a video");
    // Static, so it outlives this game: the value left here is the one later steps start from.
    AdRequestHandler::LastRewardedAdViewedTime = 61;
}

// Each walk is one ordered script. A step starts on the screen the step before it left open, so
// inserting or removing one means checking those that follow.
const Route kRoutes[] = {
    {"first launch and the first level", nullptr, true,
     [](Game& game, const auto& look) {
         game.driver().Wait(1);
         look("the consent");
         Step(game, "btnAccept");
         look("the age question");
         // Read again after this, as answering may change the texts.
         game.driver().Run("set AgeSlider 30");
         look("the age question, answered");
         Step(game, "StartButton");
         look("the language screen");
         Step(game, "back");
         look("the home screen");
         // Must come before the privacy button is tapped: with no opener the game shows a popup in
         // place of a browser, and that popup's text is wanted.
         game.host().device().SetUrlOpening(ff::UrlOpening::NoOpener);
         Step(game, "HomeScreen/header/btnSettings");
         Step(game, "Settings/card/btnPrivacyPolicy");
         look("no browser");
         Step(game, "CommonPopup/card/btnClose");
         // With the popup closed, this leaves the settings, so that the play button can be
         // reached.
         Step(game, "back");
         Step(game, "HomeScreen/btnPlay");
         look("the tutorial");
         EXPECT_TRUE(LevelPlayer::PlayTutorial(game));
         game.driver().Wait(4);
         look("the level complete");
     }},
    {"menus", TutorialDone, false,
     [](Game& game, const auto& look) {
         game.driver().Wait(1.5);
         look("the home screen");
         Step(game, "HomeScreen/header/btnSettings");
         look("the settings");
         Step(game, "Settings/card/btnSelectLanguage");
         look("the language screen");
         Step(game, "back");
         // Back from the language screen leads home and not to the settings, so they are opened
         // afresh.
         Step(game, "HomeScreen/header/btnSettings");
         Step(game, "Settings/card/btnMoveProgress");
         look("moving the progress");
         Step(game, "back");
         Step(game, "HomeScreen/header/btnShop");
         LookAlsoWhileVideosCoolDown(game, look, "the shop");
         Step(game, "back");
         // The first back closed the shop; this one, on the home screen, brings up the quit
         // question.
         Step(game, "back");
         look("the quit question");
         Step(game, "QuitGame/card/btnNo");
         Step(game, "HomeScreen/btnEpisodes");
         look("the episodes");
         Step(game, "episodeScroll/episode-1");
         look("an episode's levels");
         Step(game, "back");
         // Two steps back: from the levels to the episodes, then home.
         Step(game, "back");
         Step(game, "HomeScreen/btnPlay");
         look("the game screen");
         Step(game, "GameScreen/btnRevealLetter");
         look("the reveal question");
         Step(game, "back");
         Step(game, "GameScreen/btnRemoveLetters");
         look("the remove question");
     }},
    {"rewards", [](ff::PrefsStore& prefs) {
         TutorialDone(prefs);
         // The gift was waited for in an earlier run.
         prefs.SetInt(ThreeHoursGiftManager::_isVeryFirstGame, 1);
         // 10860 seconds, one minute more than three hours, so the gift is ready when the walk
         // asks for it.
         prefs.SetInt(ThreeHoursGiftManager::_timeSpendAfterGiftClaimed, 3 * 3600 + 60);
         prefs.SetString(ThreeHoursGiftManager::LastRewardedTime, LongAgo());
     }, false,
     [](Game& game, const auto& look) {
         game.driver().Wait(1.5);
         ScriptedVideoService videos; // reports nothing until the test says
         WheelSpinnerManager::GetInstance()->ShowSpinner();
         game.driver().Frames(2);
         look("the wheel");
         game.driver().Tap("btnSpin");
         // Bounded at 720 frames, so a wheel that never stops ends in a failed check and not in a
         // hang.
         for (int f = 0; f < 60 * 12 && game.state()["wheel"]["spinning"] == true; ++f)
             game.driver().Frames(1);
         game.driver().Wait(1);
         look("the wheel's result");
         // The spin may land on either kind of result. Turning rubies into "try again" and
         // everything else into rubies makes the second SpinStopped show the other kind, whichever
         // came first.
         for (WheelSpinnerReward& reward : WheelRewardResult::GetInstance()->AllRewards)
             reward.TypeOfReward = reward.TypeOfReward == Rewards::Ruby ? Rewards::TryAgain : Rewards::Ruby;
         WheelRewardResult::GetInstance()->SpinStopped();
         game.driver().Frames(1);
         look("the wheel's other result");
         Step(game, "btnClose");
         RiddleController::GetInstance()->ShowRiddle();
         game.driver().Wait(0.5);
         look("a riddle");
         Step(game, "back");
         // Confirms that the stored times above did make the gift ready; otherwise its text would
         // go unread.
         EXPECT_EQ(game.state()["gift"]["ready"], true);
         look("the gift, ready");
         InAppReviewManager::GetInstance()->AskReviewManually();
         game.driver().Wait(1);
         look("the rating dialog");
     }},
    {"the daily table", [](ff::PrefsStore& prefs) {
         TutorialDone(prefs);
         // Makes this start the first in a long while, which opens the daily table without a tap.
         prefs.SetString("lastOpenedDate", LongAgo());
     }, false,
     [](Game& game, const auto& look) {
         game.driver().Wait(1.5);
         look("the daily table");
         Step(game, "DailyRewardTable/card/days/day-1");
         look("the daily reward won");
         Step(game, "DailyRewardTable/card/WinObject/Claimx2Button");
         look("the daily reward, no video to double it");
     }},
    {"need more coins", [](ff::PrefsStore& prefs) {
         TutorialDone(prefs);
         // Nothing to pay with, so "yes" to the reveal question leads to the popup this route is
         // about.
         prefs.SetInt(CurrencyManager::kBalanceKey, 0);
     }, false,
     [](Game& game, const auto& look) {
         game.driver().Wait(1.5);
         Step(game, "HomeScreen/btnPlay");
         Step(game, "GameScreen/btnRevealLetter");
         Step(game, "RevealCharacterPopup/card/btnYes");
         LookAlsoWhileVideosCoolDown(game, look, "need more coins");
         // The cool-down time was set again just before; this frame lets the popup take it up
         // before its video button is tapped.
         game.driver().Frames(1);
         Step(game, "GetMoreCoins/card/btnWatchVideo");
         look("the video");
     }},
};

// Six languages by five routes, thirty cases. The route is copied into each case.
std::vector<Case> Cases() {
    const std::pair<const char*, const char*> languages[] = {{"English", "EN"}, {"French", "FR"},
                                                             {"German", "DE"},  {"Italian", "IT"},
                                                             {"Spanish", "ES"}, {"Swedish", "SV"}};
    std::vector<Case> cases;
    for (const auto& [name, code] : languages)
        for (const Route& route : kRoutes)
            cases.push_back({name, code, route});
    return cases;
}

// Code and route name together keep the test names unique, which GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Screens, TextSource, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return ff::CaseName(info.param.code + " " + info.param.route.name);
});

} // namespace
