/*
 * Checks the text size setting by driving a whole game: taps go in through the driver, and results
 * are read back from the game's state, its stored preferences and a measurement of the drawn
 * texts. The tests of the setting itself imitate restarts by building one Game after another on a
 * shared data directory. The parameterised tests walk to a screen of kScreens with Reach and then
 * measure it: Misfits looks for texts that leave their box or cover one another, MeanGrowingSize
 * gives a figure to compare between sizes. Screens need time to open, so waits stand between the
 * taps and before a measurement.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/TextSizeSetting.h"
#include "platform/render/TextOverflowCheck.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextScale.h"
#include "rewards/CurrencyManager.h"
#include "scene/Style.h"

namespace {

using namespace LevelPlayer;
using namespace GameTest;

// Captures the size by value, as the lambda can run after this function's parameter is gone.
Launch AtTextSize(ff::TextSize size) {
    return Launch{[size](ff::HostOptions& o) { o.textSize = size; }};
}

// The setting's own name ("normal", "large", "largest"), the same in every language, unlike the
// label SizeName reads.
std::string TextSizeOf(Game& game) { return game.state()["textSize"].get<std::string>(); }

// Expects the home screen to be on top; its header holds the button.
void OpenSettings(Game& game) {
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    ASSERT_TRUE(WaitForScreen(game, "Settings"));
}

// Taps the text size button once the input gate has let go of the tap before.
void NextTextSize(Game& game) {
    ASSERT_TRUE(WaitForTappable(game, "Settings/card/textSizeRow/btnTextSize"));
    ASSERT_TRUE(Tap(game, "Settings/card/textSizeRow/btnTextSize"));
    // Lets the switch take effect before the caller reads the state or measures.
    game.driver().Wait(0.1);
}

// The label as the player reads it, so it is translated: "Largest" in English is "Am größten" in
// German.
std::string SizeName(Game& game) { return game.text("Settings/card/textSizeRow/btnTextSize/face/label"); }

// The sizes and the overlap checks below all come from this one measurement, made for the
// application's own screen size.
std::vector<ff::DrawnText> DrawnTexts(Game& game) {
    return ff::MeasureDrawnTexts(game.host().scene(), ff::Application::screenWidth, ff::Application::screenHeight);
}

// The pixel size a shown object's text is drawn at; 0 when it is not drawn.
int DrawnSize(Game& game, const std::string& path) {
    // A path that matches several objects gives 0 just as a missing one does. Two undrawn texts
    // would therefore compare as equal, which is why callers check for a size above 0 where that
    // matters.
    const auto matches = game.driver().Matches(path, true);
    if (matches.size() != 1) return 0;
    // Found by object and not by path, so the size belongs to the very object that was matched.
    for (const ff::DrawnText& t : DrawnTexts(game))
        if (t.object == matches[0]) return t.sizePx;
    return 0;
}

// --- the setting ----------------------------------------------------------

TEST(TextSize, TheButtonStepsThroughTheSizesAndTheChoiceIsKeptForTheNextStart) {
    // Held here as well as handed to the games, so the directory outlives each block; TempDir
    // deletes it when its last owner goes.
    auto dir = std::make_shared<ff::TempDir>("text-size");
    {
        // Each block ends by destroying its game, so the next one starts from what was stored, as
        // after a real restart.
        Game game({.earlierRun = TutorialDone, .dataDir = dir});
        EXPECT_EQ(TextSizeOf(game), "normal") << "a new player starts at the normal size";
        OpenSettings(game);
        EXPECT_EQ(SizeName(game), "Normal");
        NextTextSize(game);
        EXPECT_EQ(TextSizeOf(game), "large");
        EXPECT_EQ(SizeName(game), "Large");
        // Read while the game still runs, so a store made only on quitting would fail here.
        EXPECT_EQ(game.prefs().GetString(TextSizeSetting::kPrefsKey), "large")
            << "stored at the moment it changes";
        NextTextSize(game);
        EXPECT_EQ(SizeName(game), "Largest");
        EXPECT_EQ(game.state()["screenStack"].back(), "Settings") << "the switch leaves the settings open";
    }
    {
        // Nothing is prepared this time: "largest" can come only from what the first game left in
        // the directory.
        Game game({.language = "German", .dataDir = dir});
        EXPECT_EQ(TextSizeOf(game), "largest");
        OpenSettings(game);
        EXPECT_EQ(SizeName(game), "Am größten") << "the name in the language of the game";
        NextTextSize(game);
        // The third step of the cycle: normal, large, largest, normal.
        EXPECT_EQ(TextSizeOf(game), "normal") << "after the largest comes normal again";
        EXPECT_EQ(SizeName(game), "Normal");
    }
    // A third start shows that the step back to normal was stored too, and did not just leave
    // "largest" behind.
    Game game({.dataDir = dir});
    EXPECT_EQ(TextSizeOf(game), "normal");
}

// Stored and launched sizes differ on purpose, "large" against "largest", so each check can tell
// which of the two it sees.
TEST(TextSize, TheLaunchOptionAppliesForThatLaunchWithoutStoringIt) {
    auto dir = std::make_shared<ff::TempDir>("text-size");
    {
        // Started and closed at once, just to leave "large" in the shared directory.
        Game game({.earlierRun =
                       [](ff::PrefsStore& prefs) { prefs.SetString(TextSizeSetting::kPrefsKey, "large"); },
                   .dataDir = dir});
    }
    {
        Game game({.dataDir = dir, .launch = AtTextSize(ff::TextSize::Largest)});
        EXPECT_EQ(TextSizeOf(game), "largest");
        // The option is in force, yet the stored choice must be untouched.
        EXPECT_EQ(game.prefs().GetString(TextSizeSetting::kPrefsKey), "large");
        OpenSettings(game);
        EXPECT_EQ(SizeName(game), "Largest") << "the button shows the size in force";
    }
    Game game({.dataDir = dir});
    EXPECT_EQ(TextSizeOf(game), "large") << "the stored choice is back once the option is gone";
}

// The description serves as the printed value and, through CaseName, as the test's name, so it has
// to differ from case to case. The store is a function because one case writes a number where the
// others write text.
struct StoredCase {
    const char* what;
    std::function<void(ff::PrefsStore&)> store;
};
// GoogleTest finds this by the argument's type; without it a failing case would be printed as raw
// bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.what; }

class TextSizeStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(TextSizeStored, AValueThatIsNotASizeReadsAsNormalAndTheNextTapStoresACleanOne) {
    // The bad value goes in on top of a finished tutorial. GetParam() is static, so the lambda can
    // call it without capturing anything.
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        TutorialDone(prefs);
        GetParam().store(prefs);
    }});
    EXPECT_EQ(TextSizeOf(game), "normal");
    OpenSettings(game);
    EXPECT_EQ(SizeName(game), "Normal");
    NextTextSize(game);
    // One step on from normal is large, and storing it replaces the bad value, even where that was
    // a number.
    EXPECT_EQ(game.prefs().GetString(TextSizeSetting::kPrefsKey), "large");
}

// Between them these show that a stored name must match exactly: "LARGE" and " large" are not read
// as "large".
INSTANTIATE_TEST_SUITE_P(
    BadValues, TextSizeStored,
    ::testing::Values(
        StoredCase{"an unknown name",
                   [](ff::PrefsStore& p) { p.SetString(TextSizeSetting::kPrefsKey, "huge"); }},
        StoredCase{"a name in capitals",
                   [](ff::PrefsStore& p) { p.SetString(TextSizeSetting::kPrefsKey, "LARGE"); }},
        StoredCase{"a name with a space",
                   [](ff::PrefsStore& p) { p.SetString(TextSizeSetting::kPrefsKey, " large"); }},
        StoredCase{"an empty text", [](ff::PrefsStore& p) { p.SetString(TextSizeSetting::kPrefsKey, ""); }},
        StoredCase{"a number", [](ff::PrefsStore& p) { p.SetInt(TextSizeSetting::kPrefsKey, 2); }}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// --- what a switch changes --------------------------------------------------

TEST(TextSize, ASwitchRedrawsTheOpenPopupTheScreenBelowAndAPopupNotYetShown) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    // The tile is measured at the normal size first, then the game screen is left again; the last
    // check returns to the same tile.
    const int tileBefore = DrawnSize(game, TilePath(0) + "/txtChar");
    ASSERT_TRUE(Tap(game, "GameScreen/header/btnBack"));
    OpenSettings(game);
    const int titleBefore = DrawnSize(game, "Settings/card/txtTitle");
    const int rowBefore = DrawnSize(game, "Settings/card/soundRow/txtTitle");
    // 0 means not drawn, and then any size at all would pass as "larger" below.
    ASSERT_GT(titleBefore, 0);
    ASSERT_GT(rowBefore, 0);

    // Two steps, from normal through large to largest.
    NextTextSize(game);
    NextTextSize(game);
    ASSERT_EQ(TextSizeOf(game), "largest");
    EXPECT_EQ(game.state()["screenStack"].back(), "Settings");
    // Measured without closing the settings, so the open popup has to redraw itself.
    EXPECT_GT(DrawnSize(game, "Settings/card/txtTitle"), titleBefore) << "the open popup, at once";
    EXPECT_GT(DrawnSize(game, "Settings/card/soundRow/txtTitle"), rowBefore);

    // The last tap on the size button may still hold the input gate.
    ASSERT_TRUE(WaitForTappable(game, "Settings/card/btnClose"));
    ASSERT_TRUE(Tap(game, "Settings/card/btnClose"));
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnShop"));
    game.driver().Wait(1);
    // Measuring the shop before the switch would have shown it already, so the style's heading
    // size stands in for the earlier measurement.
    EXPECT_GT(DrawnSize(game, "Shop/card/txtTitle"), int(Style::kHeadingSize))
        << "a popup shown for the first time after the switch is drawn at the new size";
    ASSERT_TRUE(Tap(game, "Shop/card/btnClose"));
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    EXPECT_EQ(DrawnSize(game, TilePath(0) + "/txtChar"), tileBefore) << "the letter tiles keep their size";
}

// --- every screen fits at the largest size ---------------------------------

// The screen (the child of the root canvas) an object is part of.
std::string ScreenOf(const ff::Object* object) {
    // "Canvas/Settings/card/txtTitle" gives "Canvas/Settings": the first slash is at 6, the next
    // at 15, and the first 15 characters are kept. A path with fewer than two slashes comes back
    // whole; with none, first + 1 wraps round to 0.
    const std::string path = object->path();
    const auto first = path.find('/');
    return path.substr(0, path.find('/', first + 1));
}

// With a from x 0 to 100, a b starting at 99 does not count, as 99 + 1 < 100 is false; one
// starting at 98 does, if the other sides overlap too.
bool Intersect(const ff::Rect& a, const ff::Rect& b) {
    // A pixel of slack on each side: blocks are measured, rects rounded.
    return a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
}

// Every text drawn larger than its rect, and every two texts of one screen
// that are drawn over each other; empty when all is well.
std::string Misfits(Game& game) {
    // One measurement serves both checks, so they speak of the same frame.
    const std::vector<ff::DrawnText> texts = DrawnTexts(game);
    std::string out;
    for (const ff::DrawnText& t : texts)
        if (t.Overflows())
            out += "\n  " + t.object->path() + " \"" + t.text + "\": " + std::to_string(int(t.drawn.x)) + "x" +
                   std::to_string(int(t.drawn.y)) + " in " + std::to_string(int(t.box.x)) + "x" +
                   std::to_string(int(t.box.y));
    // j starts after i, so a pair is reported once. Texts of different screens are left out, since
    // a popup lies over the screen below it.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (ScreenOf(texts[i].object) == ScreenOf(texts[j].object) &&
                Intersect(texts[i].drawnRect, texts[j].drawnRect))
                out += "\n  " + texts[i].object->path() + " \"" + texts[i].text + "\" over " +
                       texts[j].object->path() + " \"" + texts[j].text + "\"";
    // Returned as text so that comparing it with "" prints all the misfits of a screen in one
    // failure.
    return out;
}

// One screen and the way to it from a fresh start. The name in `screen` also becomes the test's
// name, so it has to be unique, while `top` may repeat: the tutorial and the game screen share
// one.
struct ScreenCase {
    const char* screen;
    const char* top; // the screen stack's top once it is open
    // Object paths tapped in order; the word "back" stands for the back key.
    std::vector<std::string> taps;
    // A case that passes nullptr starts without this preparation and so meets the tutorial.
    std::function<void(ff::PrefsStore&)> earlierRun = TutorialDone;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen; }

class TextSizeFits : public ::testing::TestWithParam<ScreenCase> {};

// Opens the case's screen the way a player does.
void Reach(Game& game, const ScreenCase& c) {
    game.driver().Wait(1.5);
    for (const std::string& tap : c.taps) {
        if (tap == "back")
            game.driver().KeyBack();
        else
            ASSERT_TRUE(Tap(game, tap)) << tap;
        // The next path may belong to a screen that this tap is still opening.
        game.driver().Wait(1);
    }
    // Keeps a case from passing on the strength of a screen it never left.
    ASSERT_EQ(game.state()["screenStack"].back(), std::string(c.top));
}

TEST_P(TextSizeFits, NoTextOverflowsItsBoxOrAnotherInGermanAtTheLargestSize) {
    Game game({.language = "German",
               .earlierRun = GetParam().earlierRun,
               .launch = AtTextSize(ff::TextSize::Largest)});
    // A failed ASSERT ends just the function it stands in; without this wrapper the test would go
    // on to measure the wrong screen.
    ASSERT_NO_FATAL_FAILURE(Reach(game, GetParam()));
    EXPECT_EQ(Misfits(game), "");
}

// With a balance of 0, "yes" to the reveal question leads to GetMoreCoins.
void NoCoins(ff::PrefsStore& prefs) {
    TutorialDone(prefs);
    prefs.SetInt(CurrencyManager::kBalanceKey, 0);
}

// Shared by two suites, so a screen added here is checked for fit and for growth alike.
const std::vector<ScreenCase> kScreens = {ScreenCase{"the home screen", "HomeScreen", {}},
                      ScreenCase{"the settings", "Settings", {"HomeScreen/header/btnSettings"}},
                      ScreenCase{"the language screen", "SelectLanguage",
                                 {"HomeScreen/header/btnSettings", "Settings/card/btnSelectLanguage"}},
                      ScreenCase{"moving the progress", "MoveProgress",
                                 {"HomeScreen/header/btnSettings", "Settings/card/btnMoveProgress"}},
                      ScreenCase{"the shop", "Shop", {"HomeScreen/header/btnShop"}},
                      ScreenCase{"the quit question", "QuitGame", {"back"}},
                      ScreenCase{"the episodes", "EpisodeScreen", {"HomeScreen/btnEpisodes"}},
                      ScreenCase{"an episode's levels", "LevelScreen",
                                 {"HomeScreen/btnEpisodes", "episodeScroll/episode-1"}},
                      ScreenCase{"the game screen", "GameScreen", {"HomeScreen/btnPlay"}},
                      ScreenCase{"the tutorial", "GameScreen", {"HomeScreen/btnPlay"}, nullptr},
                      ScreenCase{"the reveal question", "RevealCharacterPopup",
                                 {"HomeScreen/btnPlay", "GameScreen/btnRevealLetter"}},
                      ScreenCase{"the remove question", "RemoveLettersPopup",
                                 {"HomeScreen/btnPlay", "GameScreen/btnRemoveLetters"}},
                      ScreenCase{"need more coins", "GetMoreCoins",
                                 {"HomeScreen/btnPlay", "GameScreen/btnRevealLetter", "RevealCharacterPopup/card/btnYes"}, NoCoins}};

INSTANTIATE_TEST_SUITE_P(Screens, TextSizeFits, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return ff::CaseName(info.param.screen); });

// How large the texts of the screen on top that grow with the text size are
// drawn, on average, in pixels.
float MeanGrowingSize(Game& game, const std::string& top) {
    // Averages the drawn sizes: texts at 30 and 42 px give 36.
    float sum = 0;
    int count = 0;
    for (const ff::DrawnText& t : DrawnTexts(game)) {
        const auto* text = t.object->GetComponent<ff::Text>();
        // Texts that keep their size would pull the mean towards its old value and hide a step.
        // The prefix gives `top` the form ScreenOf returns.
        if (!text || !text->growsWithTextSize || ScreenOf(t.object) != "Canvas/" + top) continue;
        sum += float(t.sizePx);
        ++count;
    }
    // No growing text gives 0, avoiding a division by zero; the caller treats 0 as a failure.
    return count ? sum / float(count) : 0;
}

class TextSizeSteps : public ::testing::TestWithParam<ScreenCase> {};

// Each size up draws the screen's texts visibly larger, on every screen:
// every step, and the largest size against the normal one by most of its
// factor (1.4).
TEST_P(TextSizeSteps, EachSizeUpDrawsTheScreensTextsVisiblyLarger) {
    // 0 means not measured yet, so the first round compares with nothing.
    float previous = 0, normal = 0;
    // The order matters: each size is compared with the one before, and normal must be known by
    // the time largest is reached.
    for (const ff::TextSize size : {ff::TextSize::Normal, ff::TextSize::Large, ff::TextSize::Largest}) {
        Game game({.earlierRun = GetParam().earlierRun, .launch = AtTextSize(size)});
        ASSERT_NO_FATAL_FAILURE(Reach(game, GetParam()));
        const float mean = MeanGrowingSize(game, GetParam().top);
        ASSERT_GT(mean, 0);
        if (previous > 0) {
            // After a mean of 30 px the next size must reach 31.5.
            EXPECT_GE(mean, previous * 1.05f) << ff::TextScale::Name(size) << ": " << mean << " px after " << previous;
        }
        if (size == ff::TextSize::Normal) normal = mean;
        // Two steps of 1.05 come to just 1.1025, so the whole way gets a check of its own: from 30
        // px to at least 37.2, where the full factor would give 42.
        if (size == ff::TextSize::Largest) {
            EXPECT_GE(mean, normal * 1.24f) << "largest: " << mean << " px, normal " << normal;
        }
        previous = mean;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextSizeSteps, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return ff::CaseName(info.param.screen); });

// The labels of one list are drawn at one size: when one has to be set
// smaller to fit, so are the others, in every language and at every size.
TEST(TextSizeLists, TheSettingsLabelsOfEachListAreDrawnAtOneSize) {
    // Paths below "Settings/card/". Labels are compared within their own list, so two lists may
    // differ in size.
    const std::vector<std::vector<std::string>> lists = {
        {"soundRow/txtTitle", "musicRow/txtTitle", "notificationRow/txtTitle", "themeRow/txtTitle",
         "textSizeRow/txtTitle"},
        {"btnSelectLanguage/face/label", "btnMoveProgress/face/label"},
        {"btnPrivacyPolicy/face/label", "btnSupport/face/label"},
        {"themeRow/btnTheme/face/label", "textSizeRow/btnTextSize/face/label"},
    };
    for (const char* language : {"English", "French", "German", "Italian", "Spanish", "Swedish"})
        for (const ff::TextSize size : {ff::TextSize::Normal, ff::TextSize::Largest}) {
            // Names the language and size in a failure, as one test runs through twelve games.
            SCOPED_TRACE(std::string(language) + " " + std::string(ff::TextScale::Name(size)));
            Game game({.language = language, .earlierRun = TutorialDone, .launch = AtTextSize(size)});
            OpenSettings(game);
            for (const auto& list : lists) {
                // The first label is the measure for its list. It must be above 0, or a list of
                // undrawn labels would agree on 0.
                const int first = DrawnSize(game, "Settings/card/" + list.front());
                EXPECT_GT(first, 0) << list.front();
                for (const std::string& label : list)
                    EXPECT_EQ(DrawnSize(game, "Settings/card/" + label), first) << label << " beside " << list.front();
            }
        }
}

// Separate from the kScreens cases because this screen is reached by playing a level, which a list
// of taps does not express.
TEST(TextSizeFitsLevelComplete, NoTextOverflowsItsBoxOrAnotherInGermanAtTheLargestSize) {
    // No earlier run is given, so the tutorial is there for PlayTutorial to play.
    Game game({.language = "German", .launch = AtTextSize(ff::TextSize::Largest)});
    game.driver().Wait(1.5);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    ASSERT_TRUE(PlayTutorial(game));
    game.driver().Wait(4);
    ASSERT_EQ(game.state()["screenStack"].back(), "LevelComplete");
    EXPECT_EQ(Misfits(game), "");
}

} // namespace
