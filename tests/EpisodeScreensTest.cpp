/*
 * Drives the whole game headless and checks what a player sees of the home card, the episode list
 * and the level list. A test starts a Game, usually with a stored progress, opens a list with
 * OpenEpisodes and reads its rows back through the automation driver. LookOf and PicturesShown
 * turn a row's dump into a state and four picture names, while PicturesOf takes the expected names
 * from the level data. Rows exist only once a list has been built, so the waits have to come
 * before the lookups.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/EpisodeContent.h"
#include "flow/EpisodeScreen.h"
#include "flow/LevelScreen.h"
#include "flow/UIController.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "puzzle/LevelInfo.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// Gives an object only when exactly one active match is left. Null therefore means none or
// several, and a path must be specific enough to name a single object.
ff::Object* Find(Game& game, const std::string& path) {
    auto matches = game.driver().Matches(path, false);
    std::erase_if(matches, [](ff::Object* o) { return !o->activeInHierarchy(); });
    return matches.size() == 1 ? matches.front() : nullptr;
}

// The picture names of a level, as the automation dump shows them.
std::vector<std::string> PicturesOf(int episode, int level) {
    std::vector<std::string> names;
    const auto info = LevelInfo::Load(episode).ValueOr(nullptr);
    for (int i = 0; i < 4; ++i) {
        const auto& file = info->FindLevel(level)->allPictures[std::size_t(i)]->path();
        // The dump names a picture by its path below the resource root, without extension and with
        // forward slashes, so the file's path is brought into that form before comparing.
        names.push_back(file.lexically_relative(ff::ResourceLoader::Instance().Root()).replace_extension().generic_string());
    }
    return names;
}

std::vector<std::string> PicturesShown(Game& game, const std::string& item) {
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        auto dump = game.driver().Dump(item + "/pictureFrame-" + std::to_string(i));
        // A frame without a sprite name gives an empty string, so the result keeps four entries
        // and each index still stands for its own frame.
        names.push_back(dump.output["sprite"].is_string() ? dump.output["sprite"].get<std::string>() : "");
    }
    return names;
}

// Done is told by the check mark, Current by the right arrow, and Locked by the lock together with
// the dimmed, unresponsive item.
enum class Look { Done, Current, Locked };

// What an item shows: its opacity, its button, its sign and its lock.
Look LookOf(Game& game, const std::string& item) {
    ff::Object* o = Find(game, item);
    if (!o) return Look::Locked;
    const auto dump = game.driver().Dump(item).output;
    // Locked items are see-through by the opacity the theme gives them.
    const bool locked = dump["alpha"].is_number() &&
                        std::abs(dump["alpha"].get<double>() - EpisodeContent::lockedOpacity) < 1e-3 &&
                        dump["interactable"] == false && Find(game, item + "/imgLock") &&
                        !Find(game, item + "/imgSign");
    // All the signs of a lock must agree. An item that has only some of them falls through to the
    // expectations for an open item, which then report the part that does not fit.
    if (locked) return Look::Locked;
    ff::Object* sign = Find(game, item + "/imgSign");
    EXPECT_EQ(dump["alpha"], 1.0) << item;
    EXPECT_EQ(dump["interactable"], true) << item;
    EXPECT_TRUE(sign && !Find(game, item + "/imgLock")) << item;
    const auto& sprite = sign->GetComponent<ff::Image>()->sprite;
    EXPECT_TRUE(sprite == EpisodeScreen::Instance()->imgCheckMark || sprite == EpisodeScreen::Instance()->imgRightArrow);
    return sprite == EpisodeScreen::Instance()->imgCheckMark ? Look::Done : Look::Current;
}

// The ASSERT needs a void function and ends only this helper when it fails; the calling test
// carries on after it.
void OpenEpisodes(Game& game) {
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnEpisodes"));
    game.driver().Wait(1.5); // the list is built one item per physics step after 0.4 s
}

// A finger drag over the screen, in drawable pixels, over a few frames.
void Drag(Game& game, ff::Vec2 from, ff::Vec2 to) {
    // Each event gets a frame of its own, so the game sees press, movement and release one after
    // the other: twelve frames for a whole drag.
    ff::Input::QueuePointer({ff::PointerPhase::Down, from, 0});
    game.driver().Frames(1);
    for (int step = 1; step <= 10; ++step) {
        // From y 500 to 1500 each step moves 100: the first lands on 600 and the tenth on 1500
        // exactly, so the release adds no movement.
        ff::Input::QueuePointer({ff::PointerPhase::Move, from + (to - from) * (float(step) / 10), 0});
        game.driver().Frames(1);
    }
    ff::Input::QueuePointer({ff::PointerPhase::Up, to, 0});
    game.driver().Frames(1);
}

// The mouse wheel (and a touchpad's swipe) scrolls a list as a drag does:
// down the list towards the player, back up, and never past either end.
TEST(EpisodeList, ScrollsWithTheMouseWheelWithinItsEnds) {
    Game game;
    OpenEpisodes(game);
    // Looks the list up again at each call, so every reading is the position after the latest
    // frame. The value grows as the list moves on to later episodes.
    const auto top = [&] {
        return game.driver().Matches("episodeList/episodeScroll", true).front()->rect.anchoredPosition.y;
    };
    const float start = top();
    ASSERT_TRUE(game.driver().Scroll("EpisodeScreen/episodeList", 2).ok());
    game.driver().Frames(1);
    const float down = top();
    EXPECT_GT(down, start + 100) << "the list moved up: later episodes come into view";
    // One step back after two forward has to end between the opening position and the lowest one
    // reached so far.
    ASSERT_TRUE(game.driver().Scroll("EpisodeScreen/episodeList", -1).ok());
    game.driver().Frames(1);
    EXPECT_LT(top(), down);
    EXPECT_GT(top(), start);
    ASSERT_TRUE(game.driver().Scroll("EpisodeScreen/episodeList", -30).ok());
    game.driver().Frames(1);
    const float first = top();
    // Not an equality, because the list opens on the progress episode's row, which may lie a
    // little past the list's upper end.
    EXPECT_LE(first, start);
    ASSERT_TRUE(game.driver().Scroll("EpisodeScreen/episodeList", -5).ok());
    game.driver().Frames(1);
    EXPECT_FLOAT_EQ(top(), first) << "not past the first episode";
    // Far more than twelve rows need, so the list runs into its end. The further scroll is then
    // compared with the position reached, and the test needs no figure for the end itself.
    ASSERT_TRUE(game.driver().Scroll("EpisodeScreen/episodeList", 300).ok());
    game.driver().Frames(1);
    const float end = top();
    ASSERT_TRUE(game.driver().Scroll("EpisodeScreen/episodeList", 5).ok());
    game.driver().Frames(1);
    EXPECT_FLOAT_EQ(top(), end) << "not past the last episode";
}

// The lists show their pictures small: drawing the episode list keeps none
// of the full pictures decoded (each is 256 by 256, the thumbnails 80 units).
TEST(EpisodeList, DrawsItsPicturesWithoutKeepingThemDecodedInFull) {
    Game game({.earlierRun = Returning({.episode = 3, .level = 5})});
    ff::TempDir shots("episode-list");
    game.driver().Wait(1);
    // The home card shows the player's level in full; once drawn, its
    // pictures too keep no pixels beside the renderer's copy.
    ASSERT_TRUE(game.driver().Screenshot((shots.path() / "home.png").string()).ok());
    OpenEpisodes(game);
    // Taking the picture makes the list draw; the decoded state checked below is the one left
    // after that drawing.
    ASSERT_TRUE(game.driver().Screenshot((shots.path() / "list.png").string()).ok());
    const auto decoded = [](int episode, int level) {
        std::vector<bool> out;
        const auto info = LevelInfo::Load(episode).ValueOr(nullptr);
        for (const auto& sprite : info->FindLevel(level)->allPictures) out.push_back(sprite->IsDecoded());
        return out;
    };
    EXPECT_EQ(decoded(3, 5), std::vector<bool>(4, false));
    for (int e = 1; e <= 3; ++e) {
        // Shows first that the row really carries these pictures; otherwise "not decoded" could
        // just mean that they were never used.
        ASSERT_EQ(PicturesShown(game, "episodeScroll/episode-" + std::to_string(e)), PicturesOf(e, 1));
        EXPECT_EQ(decoded(e, 1), std::vector<bool>(4, false)) << "episode " << e;
    }
}

TEST(HomeCard, ShowsTheProgressLevelsNumberAndPictures) {
    Game game({.earlierRun = Returning({.episode = 3, .level = 5})});
    game.driver().Wait(1);
    // The badge counts through all episodes at 20 levels each: (3 - 1) * 20 + 5 = 45.
    EXPECT_EQ(game.text("progressContent/levelBadge/txtLevel"), "45");
    EXPECT_EQ(PicturesShown(game, "progressContent"), PicturesOf(3, 5));
}

// A stored position the game cannot have reads as never stored.
TEST(HomeCard, AStoredPositionOutsideTheGameReadsAsAbsent) {
    struct Case {
        const char* what;
        int episode, level;
        int wantEpisode, wantLevel;
        const char* card;
    };
    // Multiplying an episode this large by 20 levels would overflow an int, so the extremes check
    // that the range is tested before any such arithmetic.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // Episode and level are judged separately, and only the one out of range falls back to 1.
    // Episode 13 with level 3 becomes 1 and 3, card 3; episode 12 with level 21 becomes 12 and 1,
    // card 11 * 20 + 1 = 221.
    const Case cases[] = {
        {"episode past the int range's end", kMax, 1, 1, 1, "1"},
        {"episode 0 and a negative level", 0, -5, 1, 1, "1"},
        {"an episode after the last", 13, 3, 1, 3, "3"},
        {"a level after the last", 12, 21, 12, 1, "221"},
        {"the very lowest int", kMin, 20, 1, 20, "20"},
        {"the last level of the last episode is fine", 12, 20, 12, 20, "240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game({.earlierRun = Returning({.episode = c.episode, .level = c.level})});
        game.driver().Wait(1);
        EXPECT_EQ(game.state()["progress"], (Json{{"episode", c.wantEpisode}, {"level", c.wantLevel}}));
        EXPECT_EQ(game.text("progressContent/levelBadge/txtLevel"), c.card);
    }
}

TEST(EpisodeList, ShowsEachEpisodeLockedDoneOrCurrent) {
    Game game({.earlierRun = Returning({.episode = 3, .level = 5})});
    OpenEpisodes(game);
    ASSERT_FALSE(Find(game, "EpisodeScreen/txtLoading")) << "the loading label goes once the list is built";
    for (int e = 1; e <= 12; ++e) {
        const std::string item = "episodeScroll/episode-" + std::to_string(e);
        SCOPED_TRACE(item);
        // With the progress in episode 3, episodes 1 and 2 are done, 3 is current and 4 to 12 are
        // locked.
        EXPECT_EQ(LookOf(game, item), e < 3 ? Look::Done : e == 3 ? Look::Current : Look::Locked);
        EXPECT_EQ(game.text(item + "/txtEpisodeName"), "Episode " + std::to_string(e));
        EXPECT_EQ(PicturesShown(game, item), PicturesOf(e, 1)) << "an episode shows its first level";
    }
    // A locked episode cannot be opened.
    EXPECT_FALSE(Tap(game, "episodeScroll/episode-4"));
    // The refused tap must also leave the episode list on top of the stack.
    EXPECT_EQ(game.state()["screenStack"].back(), "EpisodeScreen");
}

// The list opens on the progress episode's row: 220 units a row, 30 above the first.
TEST(EpisodeList, OpensAtTheProgressEpisode) {
    // The rows ask for 30, 470 and 2450 units; where the list cannot scroll that far, its maximum
    // is expected instead.
    for (int episode : {1, 3, 12}) {
        SCOPED_TRACE("progress in episode " + std::to_string(episode));
        Game game({.earlierRun = Returning({.episode = episode, .level = 2})});
        OpenEpisodes(game);
        EpisodeScreen* screen = EpisodeScreen::Instance();
        // 470 is what episode 3 asks for. A maximum above it makes sure that case checks the row
        // formula and not merely the cap.
        ASSERT_GT(screen->maxAllowedScroll, 220 * 2 + 30) << "twelve rows are longer than the view";
        EXPECT_EQ(screen->episodeScroll->rect.anchoredPosition.y,
                  float(std::min(220 * (episode - 1) + 30, screen->maxAllowedScroll)));
    }
}

TEST(EpisodeList, ShorterThanItsViewSitsAtTheTop) {
    Game game({.earlierRun = Returning({.episode = 2, .level = 1})});
    game.driver().Wait(1);
    // Has to be set after the scene is up and before the screen opens, because the rows are built
    // on opening.
    UIController::Instance()->totalEpisodes = 2;
    OpenEpisodes(game);
    EpisodeScreen* screen = EpisodeScreen::Instance();
    EXPECT_LT(screen->maxAllowedScroll, 0);
    // Episode 2 asks for 220 * 1 + 30 = 250, which is far beyond a negative maximum.
    screen->SetScrollPosition();
    EXPECT_EQ(screen->episodeScroll->rect.anchoredPosition.y, float(screen->maxAllowedScroll))
        << "the two bounds one after the other: the (negative) maximum wins";
    game.driver().Frames(1);
    const ff::Rect view = ff::ScreenRectOf(*Find(game, "EpisodeScreen/episodeList"));
    const ff::Rect first = ff::ScreenRectOf(*Find(game, "episodeScroll/episode-1"));
    // Measured between the two rectangles on screen, since the anchored position is negative here
    // and does not show where the row ends up.
    EXPECT_NEAR(first.y - view.y, 30, 1) << "the first row sits at the top of the view";
}

TEST(EpisodeList, LeftWhileBuildingIsBuiltAfreshNextTime) {
    Game game({.earlierRun = Returning({.episode = 2, .level = 1})});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnEpisodes"));
    // Building begins after 0.4 s and adds one item per physics step, so half a second lands in
    // the middle of it.
    game.driver().Wait(0.5); // some items made, not all
    game.driver().KeyBack();
    ASSERT_TRUE(WaitForScreen(game, "HomeScreen"));
    EXPECT_EQ(game.state()["screenStack"], (Json{"HomeScreen"}));
    ASSERT_TRUE(Tap(game, "HomeScreen/btnEpisodes"));
    game.driver().Wait(1.5);
    std::vector<std::string> items;
    // Items on their way out can still be among the children, so they are skipped. Comparing the
    // whole list of names then catches leftovers, doubles and a wrong order alike.
    for (const auto& child : EpisodeScreen::Instance()->episodeScroll->children())
        if (!child->destroyPending()) items.push_back(child->name);
    std::vector<std::string> want;
    for (int e = 1; e <= 12; ++e) want.push_back("episode-" + std::to_string(e));
    EXPECT_EQ(items, want);
    EXPECT_FALSE(Find(game, "EpisodeScreen/txtLoading"));
    EXPECT_EQ(LookOf(game, "episodeScroll/episode-1"), Look::Done);
}

TEST(LevelList, ShowsEachLevelsStateAndOpensAtTheProgressLevel) {
    struct Case {
        const char* what;
        int progressEpisode, progressLevel, open;
    };
    // The three cases cover a list with all three states, one with every level done, and one with
    // 19 done and the last current, where nothing is locked.
    for (const Case c : {Case{"the progress episode", 3, 5, 3}, Case{"an episode done", 3, 5, 2},
                         Case{"the last level of the progress episode", 3, 20, 3}}) {
        SCOPED_TRACE(c.what);
        Game game({.earlierRun = Returning({.episode = c.progressEpisode, .level = c.progressLevel})});
        OpenEpisodes(game);
        // The list opens on row 3 at 470 units, which leaves the row of episode 2 above the view,
        // where a tap cannot reach it.
        if (c.open < c.progressEpisode) Drag(game, {540, 500}, {540, 1500}); // back up the list
        ASSERT_TRUE(Tap(game, "episodeScroll/episode-" + std::to_string(c.open)));
        ASSERT_TRUE(WaitForScreen(game, "LevelScreen"));
        EXPECT_EQ(game.state()["screenStack"].back(), "LevelScreen");
        for (int n = 1; n <= 20; ++n) {
            const std::string item = "levelContentScroll/Level-" + std::to_string(n);
            const bool done = c.open < c.progressEpisode || n < c.progressLevel;
            EXPECT_EQ(LookOf(game, item), done ? Look::Done : n == c.progressLevel ? Look::Current : Look::Locked)
                << item;
            EXPECT_EQ(game.text(item + "/txtLevel"), "Level " + std::to_string(n));
            EXPECT_EQ(PicturesShown(game, item), PicturesOf(c.open, n));
        }
        LevelScreen* screen = UIController::Instance()->levelScreen->GetComponent<LevelScreen>();
        // Level 5 asks for 175 * 4 + 20 = 720, so that case must stay below the cap to check the
        // formula.
        ASSERT_GT(screen->maxAllowedScroll, 720);
        // A finished episode has no current level and opens at its end. Level 20 asks for 175 * 19
        // + 20 = 3345 and gets the maximum if that is smaller.
        const int want = c.open < c.progressEpisode ? screen->maxAllowedScroll
                                                    : std::min(175 * (c.progressLevel - 1) + 20, screen->maxAllowedScroll);
        EXPECT_EQ(screen->levelContentScroll->rect.anchoredPosition.y, float(want));
    }
}

TEST(LevelList, ChoosingAnEarlierLevelPlaysItAndLeavesTheProgress) {
    Game game({.earlierRun = Returning({.episode = 4, .level = 3})});
    OpenEpisodes(game);
    Drag(game, {540, 500}, {540, 1500}); // back up the list
    ASSERT_TRUE(Tap(game, "episodeScroll/episode-2"));
    game.driver().Wait(0.5);
    // Scrolled to its end; a drag brings level 7 into view.
    Drag(game, {540, 500}, {540, 1500});
    ASSERT_TRUE(WaitForTappable(game, "levelContentScroll/Level-7"));
    ASSERT_TRUE(Tap(game, "levelContentScroll/Level-7"));
    // The result is not checked here, as the expectation on the stack right below reports a screen
    // that never came.
    WaitForStack(game, Json{"GameScreen"});
    const auto state = game.state();
    EXPECT_EQ(state["screenStack"], (Json{"GameScreen"}));
    // Overall counts through the episodes: (2 - 1) * 20 + 7 = 27, the number the header shows too.
    EXPECT_EQ(state["position"], (Json{{"episode", 2}, {"level", 7}, {"overall", 27}}));
    EXPECT_EQ(state["progress"], (Json{{"episode", 4}, {"level", 3}}));
    // The English answer, because the fixture starts in English unless a test names another
    // language.
    EXPECT_EQ(state["answer"], LevelInfo::Load(2).Value()->FindLevel(7)->AnswerFor("EN")->answer);
    EXPECT_EQ(game.text("GameScreen/header/txtLevel"), "27");

    // Solving it moves on to level 8 and leaves the progress where it was.
    ASSERT_TRUE(SpellAnswer(game));
    EXPECT_EQ(game.state()["position"], (Json{{"episode", 2}, {"level", 8}, {"overall", 28}}));
    // The stored preferences are read as well, since they are what a later launch would start
    // from.
    EXPECT_EQ(game.prefs().GetInt(EpisodeKey()), 4);
    EXPECT_EQ(game.prefs().GetInt(LevelKey()), 3);
}

} // namespace
