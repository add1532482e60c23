/*
 * Checks the values a game fetches from a remote file and what depends on them: the cached
 * settings, the update prompt and the review prompt. A test sets the file, the earlier prefs and
 * the host options before it makes the Game, then waits for the fetch to answer. The prefs serve
 * as the cache: they give the values until the fetch is done, and are written again from its
 * result. For the review prompt a count of started levels, also kept in the prefs, is set against
 * the fetched or cached level number.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "core/GameVersion.h"
#include "platform/runtime/Scene.h"
#include "platform/services/Device.h"
#include "platform/services/StoreReviewService.h"
#include "puzzle/GamePlay.h"
#include "services/GameManagerOrvane.h"
#include "services/InAppReviewManager.h"
#include "services/RemoteConfigValues.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// What took a tap at the centre of `path`; empty when nothing did.
std::string HitBy(Game& game, const std::string& path) {
    auto tap = game.driver().Tap(path);
    // A failed tap is recorded but does not stop the function, which then returns what the output
    // holds. Callers that look for a path that must be absent depend on this check, since an empty
    // result would satisfy them.
    EXPECT_TRUE(tap.ok()) << tap.error;
    return tap.output["hit"].is_string() ? tap.output["hit"].get<std::string>() : std::string();
}

// Counts line ends, so text after the last newline does not count as a line.
int Lines(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

// The values a launch starts from when an earlier one cached others.
void CachedFromEarlierRun(ff::PrefsStore& prefs) {
    // These differ from the defaults of 8, false and false, so a test can tell a cached value from
    // one that fell back. The flags are stored as 0 or 1. The time gap is not cached here, and
    // starts at 60.
    prefs.SetInt(RemoteConfigValues::_askForReviewAfterLevel, 20);
    prefs.SetInt(RemoteConfigValues::_AppUpdateCompulsory, 1);
    prefs.SetInt(RemoteConfigValues::_showBannerAd, 1);
}

// Builds the complete object that the state is compared with, so a missing or additional key fails
// too. The keys are those the game itself uses, and "UpdateCompulsary" must keep its spelling. The
// two flags stand side by side and are easily swapped in a call.
Json Remote(int askAt, bool compulsory, bool banner, int gap, const std::string& latest) {
    return {{"AskReviewAtLevel", askAt},
            {"UpdateCompulsary", compulsory},
            {"ShowBannerAd", banner},
            {"InterstitialAdTimeGap", gap},
            {"CurrentAppVersion", GameVersion::kText},
            {"LatestAppVersion", latest}};
}

struct FileCase {
    const char* what;
    std::optional<std::string> file;      // remote-config.json in the data directory; none: no file
    Json remote;                          // the values in force once the fetch completed
    std::vector<std::string> stderrNames; // what the one line on stderr names; empty: no line
};
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.what;
}

class RemoteValuesFile : public testing::TestWithParam<FileCase> {};

TEST_P(RemoteValuesFile, SetsTheValuesInForceAndCachesThem) {
    const FileCase& c = GetParam();
    auto dir = std::make_shared<ff::TempDir>("remote");
    if (c.file) dir->Write("remote-config.json", *c.file);
    testing::internal::CaptureStderr();
    // Held in an optional so the test can end this game itself and launch another one on the same
    // directory.
    std::optional<Game> game;
    game.emplace(GameOptions{.earlierRun = CachedFromEarlierRun, .dataDir = dir});
    // Read straight after construction, while the fetch has not answered: 20 and both flags come
    // from the prefs, 60 and the installed version from the defaults.
    EXPECT_EQ(game->state()["remote"], Remote(20, true, true, 60, GameVersion::kText))
        << "the cache, before the fetch";
    game->driver().Wait(0.1); // the fetch answers in a frame or two, and shows nothing to wait on
    const std::string err = testing::internal::GetCapturedStderr();

    const Json remote = game->state()["remote"];
    EXPECT_EQ(remote, c.remote);
    // One line at most, even when it has to name both the file and the key.
    EXPECT_EQ(Lines(err), c.stderrNames.empty() ? 0 : 1) << err;
    for (const auto& name : c.stderrNames)
        EXPECT_NE(err.find(name), std::string::npos) << err;
    // The next launch starts from what is cached now.
    EXPECT_EQ(game->prefs().GetInt(RemoteConfigValues::_askForReviewAfterLevel),
              remote["AskReviewAtLevel"].get<int>());
    EXPECT_EQ(game->prefs().GetInt(RemoteConfigValues::_AppUpdateCompulsory),
              remote["UpdateCompulsary"].get<bool>() ? 1 : 0);
    EXPECT_EQ(game->prefs().GetInt(RemoteConfigValues::_showBannerAd),
              remote["ShowBannerAd"].get<bool>() ? 1 : 0);
    // The first game has to be gone before the next one opens the same directory. The next one
    // sets no prefs of its own and is read without waiting, so the number it reports comes from
    // the cache and not from a second fetch.
    game.reset();
    Game next({.dataDir = dir});
    EXPECT_EQ(next.state()["remote"]["AskReviewAtLevel"], remote["AskReviewAtLevel"]);
}

const std::string kFile = "remote-config.json";

// Without a file the cached values stay. With one, a key it lacks takes its default, not the
// cached value: the review level goes from 20 to 8. A bad entry costs just its own key, so a
// numeric flag falls back while the 9 beside it holds. 4294967304 is 2^32 + 8, and cutting it to
// 32 bits would give 8, the same as the default; the line on stderr is what tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValuesFile,
    testing::Values(
        FileCase{"no file keeps the cached values",
                 std::nullopt,
                 Remote(20, true, true, 60, GameVersion::kText),
                 {}},
        FileCase{"every value",
                 R"({"AskReviewAtLevel": 12, "LatestAppVersion": ")" + std::string(GameVersion::kText) +
                     R"(", "UpdateCompulsary": false, "ShowBannerAd": true, "InterstitialAdTimeGap": 90})",
                 Remote(12, false, true, 90, GameVersion::kText),
                 {}},
        FileCase{"keys it does not hold take their defaults",
                 R"({"ShowBannerAd": true, "Unknown": 3})",
                 Remote(8, false, true, 60, GameVersion::kText),
                 {}},
        FileCase{"malformed JSON gives every default",
                 R"({"AskReviewAtLevel": 12,)",
                 Remote(8, false, false, 60, GameVersion::kText),
                 {kFile}},
        FileCase{"a list instead of an object gives every default",
                 "[12, true]",
                 Remote(8, false, false, 60, GameVersion::kText),
                 {kFile}},
        FileCase{"a count in words takes its default",
                 R"({"AskReviewAtLevel": "twelve", "ShowBannerAd": true})",
                 Remote(8, false, true, 60, GameVersion::kText),
                 {kFile, "AskReviewAtLevel"}},
        FileCase{"a count with a fraction takes its default",
                 R"({"InterstitialAdTimeGap": 12.5})",
                 Remote(8, false, false, 60, GameVersion::kText),
                 {kFile, "InterstitialAdTimeGap"}},
        FileCase{"a count past the int range takes its default",
                 R"({"AskReviewAtLevel": 4294967304})",
                 Remote(8, false, false, 60, GameVersion::kText),
                 {kFile, "AskReviewAtLevel"}},
        FileCase{"a flag as a number takes its default",
                 R"({"UpdateCompulsary": 1, "AskReviewAtLevel": 9})",
                 Remote(9, false, false, 60, GameVersion::kText),
                 {kFile, "UpdateCompulsary"}},
        FileCase{"a version as a number is the installed one",
                 R"({"LatestAppVersion": 2})",
                 Remote(8, false, false, 60, GameVersion::kText),
                 {kFile, "LatestAppVersion"}}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

struct VersionCase {
    const char* what;
    std::string latest;
    bool compulsory;
    bool prompt;
};
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.what;
}

class UpdatePrompt : public testing::TestWithParam<VersionCase> {};

// The values come from a file named at launch, as --remote-config names it.
TEST_P(UpdatePrompt, OpensWhenThePublishedVersionDiffersAsText) {
    const VersionCase& c = GetParam();
    // Declared before the Game, so the directory outlives the run that reads from it.
    ff::TempDir elsewhere("remote-file");
    const auto file = elsewhere.Write(
        "values.json", Json{{"LatestAppVersion", c.latest}, {"UpdateCompulsary", c.compulsory}}.dump());
    Game game({.launch = Launch{[&](ff::HostOptions& o) { o.remoteConfigFile = file; }}});
    game.driver().Wait(1);
    // Makes sure the file has been read before the prompt is judged; without this, a missing
    // prompt could just mean that nothing was fetched.
    ASSERT_EQ(game.state()["remote"]["LatestAppVersion"], c.latest);
    ASSERT_EQ(Active(game, "UpdatePanel"), c.prompt);
    if (!c.prompt) return;
    // A compulsory update offers no way to close the prompt, so the button is there just for the
    // optional one.
    EXPECT_EQ(Active(game, "UpdatePanel/card/buttons/UpdatePanelCloseButton"), !c.compulsory);
    // The tap is aimed at the play button's place, and what took it must not lie under HomeScreen.
    EXPECT_EQ(HitBy(game, "HomeScreen/btnPlay").find("HomeScreen"), std::string::npos)
        << "the prompt covers the game";
    game.driver().Wait(0.3); // the prompt takes taps already; its card settles

    ASSERT_TRUE(Tap(game, "UpdatePanel/card/buttons/btnUpdate"));
    EXPECT_EQ(game.host().device().lastOpenedUrl(), "market://details?id=com.fourfold.game");
    game.driver().Wait(0.3); // long enough for a close that must not come
    EXPECT_TRUE(Active(game, "UpdatePanel")) << "the store does not close the prompt";
    // The compulsory case ends here, since it has no close button to go on with.
    if (c.compulsory) return;
    ASSERT_TRUE(Tap(game, "UpdatePanel/card/buttons/UpdatePanelCloseButton"));
    EXPECT_FALSE(Active(game, "UpdatePanel"));
    // The play button may still be covered while the prompt goes away, so the test waits until it
    // takes taps again.
    ASSERT_TRUE(WaitForTappable(game, "HomeScreen/btnPlay"));
    EXPECT_TRUE(Tap(game, "HomeScreen/btnPlay"));
}

// Comparing as text knows no newer or older: "0.8.9" opens the prompt as "1.0.0" does, and so do
// "0.9" and an empty version. The compulsory flag alone opens nothing, as the second case shows.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdatePrompt,
    testing::Values(VersionCase{"the installed version", GameVersion::kText, false, false},
                    VersionCase{"the installed version and compulsory", GameVersion::kText, true, false},
                    VersionCase{"a newer version", "1.0.0", false, true},
                    VersionCase{"a newer version and compulsory", "1.0.0", true, true},
                    VersionCase{"an older version", "0.8.9", false, true},
                    VersionCase{"the same version written shorter", "0.9", false, true},
                    VersionCase{"an empty version", "", false, true}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// The prompt covers every screen: the back key belongs to it, never to the
// screen beneath, which would open a question nobody can see.
TEST(UpdatePrompt, TheBackKeyIsNotNowOrNothingAndNeverReachesTheScreenBeneath) {
    // Each round makes its own file and Game, so nothing of the first prompt is left for the
    // second.
    for (const bool compulsory : {false, true}) {
        SCOPED_TRACE(compulsory ? "compulsory" : "not compulsory");
        ff::TempDir elsewhere("remote-file");
        const auto file = elsewhere.Write(
            "values.json", Json{{"LatestAppVersion", "1.0.0"}, {"UpdateCompulsary", compulsory}}.dump());
        Game game({.launch = Launch{[&](ff::HostOptions& o) { o.remoteConfigFile = file; }}});
        game.driver().Wait(1);
        ASSERT_TRUE(Active(game, "UpdatePanel"));
        game.driver().KeyBack();
        game.driver().Wait(0.5); // the optional prompt closes; the compulsory one must not
        EXPECT_EQ(game.state()["screenStack"], Json::array({"HomeScreen"})) << "no quit question beneath";
        // The same key press closes the optional prompt and leaves the compulsory one open; in
        // neither case does it reach HomeScreen.
        EXPECT_EQ(Active(game, "UpdatePanel"), compulsory);
        // The compulsory prompt is still up and would take the next press as well, so the rest
        // applies to the optional one alone.
        if (compulsory) continue;
        game.driver().KeyBack();
        ASSERT_TRUE(WaitForScreen(game, "QuitGame"));
        EXPECT_EQ(game.state()["screenStack"], Json::array({"HomeScreen", "QuitGame"}))
            << "with the prompt gone the back key asks about leaving again";
    }
}

TEST(RemoteValues, ASecondComponentInTheSameLaunchDoesNothing) {
    auto dir = std::make_shared<ff::TempDir>("remote");
    dir->Write("remote-config.json", R"({"AskReviewAtLevel": 12})");
    Game game({.dataDir = dir});
    game.driver().Wait(0.1); // the first fetch answers
    // Both new values would show if they were read: the review level would be 30 instead of 12,
    // and version 5.0 would open the update prompt.
    dir->Write("remote-config.json", R"({"AskReviewAtLevel": 30, "LatestAppVersion": "5.0"})");
    // Added to the running scene, as a scene loaded later would bring it. The scene's object owns
    // the component, so the pointer is good while the game lives.
    auto* second = game.host().scene().CreateObject("LaterScene")->AddComponent<RemoteConfigValues>();
    game.driver().Wait(0.1); // long enough for a second read that must not come
    EXPECT_FALSE(second->readValues());
    EXPECT_EQ(game.state()["remote"]["AskReviewAtLevel"], 12);
    EXPECT_FALSE(Active(game, "UpdatePanel"));
}

// --- The review prompt -------------------------------------------------------

struct ReviewCase {
    const char* what;
    int count;                // levels started before the one being loaded
    std::optional<int> askAt; // the remote "AskReviewAtLevel"; none: the default
    bool reviewedBefore;      // a review flow has run in an earlier launch
    bool offline;
    bool asked;
};
void PrintTo(const ReviewCase& c, std::ostream* os) {
    *os << c.what;
}

class ReviewPrompt : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewPrompt, AsksAtTheConfiguredAndEveryEighthCountOnlyOnline) {
    const ReviewCase& c = GetParam();
    auto dir = std::make_shared<ff::TempDir>("review");
    // Without a file the default of 8 applies. Writing that 8 into a file would test something
    // else.
    if (c.askAt) dir->Write("remote-config.json", Json{{"AskReviewAtLevel", *c.askAt}}.dump());
    Game game({.earlierRun =
                   [&](ff::PrefsStore& prefs) {
                       // With the tutorial marked as done, its overlay is not there to take the
                       // taps further down.
                       prefs.SetInt(GamePlay::kHelpShownKey, 1);
                       // The saved level is 4 in all cases, while the count varies. This keeps
                       // apart the level to load and the number of levels started, and the
                       // question depends on the second.
                       prefs.SetInt(LevelKey(), 4);
                       prefs.SetInt(GameManagerOrvane::_totalGamePlayPrefs, c.count);
                       if (c.reviewedBefore) prefs.SetInt(InAppReviewManager::kHasAskedBeforeKey, 1);
                   },
               .dataDir = dir,
               .launch = Launch{[&](ff::HostOptions& o) { o.offline = c.offline; }}});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    // A fixed time, not a state: by then a question that is asked is up and
    // covers the game, and one that is not up has not been asked.
    game.driver().Wait(0.7);
    // Loading the level has already raised the count. With 8 stored the question is decided on 8,
    // and the prefs then read 9.
    ASSERT_EQ(game.prefs().GetInt(GameManagerOrvane::_totalGamePlayPrefs), c.count + 1);
    ASSERT_EQ(Active(game, "ReviewDialog"), c.asked);
    if (!c.asked) return;
    EXPECT_EQ(HitBy(game, TilePath(0)).find("GameScreen"), std::string::npos) << "the dialog covers the game";
    game.driver().Wait(0.3); // the dialog takes taps already; its card settles
    // Stars are numbered from 0, so the five are star-0 to star-4.
    const auto star = [&](int i) { return game.text("ReviewDialog/card/stars/star-" + std::to_string(i) + "/icon"); };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(star(i), "☆") << "unlit: an outline";
    // The fourth star, a rating in the middle: stars 0 to 3 must be filled and star 4 must stay an
    // outline.
    ASSERT_TRUE(Tap(game, "ReviewDialog/card/stars/star-3"));
    // Lit and unlit read apart without their colours: filled and outlined.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(star(i), i <= 3 ? "★" : "☆") << i;
    // Colours are compared with each other and not with fixed values, so a new palette does not
    // break the test.
    EXPECT_EQ(game.driver().Dump("ReviewDialog/card/stars/star-3/icon").output["color"],
              game.driver().Dump("ReviewDialog/card/stars/star-0/icon").output["color"])
        << "the stars up to the one tapped light up";
    EXPECT_NE(game.driver().Dump("ReviewDialog/card/stars/star-4/icon").output["color"],
              game.driver().Dump("ReviewDialog/card/stars/star-3/icon").output["color"]);
    // The tap on a star is the whole answer: the dialog then closes without another button.
    WaitForClosed(game, "ReviewDialog");
    EXPECT_FALSE(Active(game, "ReviewDialog"));
    EXPECT_EQ(game.prefs().GetInt(InAppReviewManager::kHasAskedBeforeKey), 1);
    // A tile takes the tap again, so nothing invisible is left lying over the board.
    EXPECT_TRUE(Tap(game, TilePath(0)));
}

// At the configured count the question comes even after an earlier review: 8 by default, 20 or 3
// from the file. At the later eighth counts, 16 and 24, it comes just when no review flow has run
// before. With 20 configured, count 8 asks nothing. Offline neither kind asks, and a count of 0 is
// no multiple that matters.
INSTANTIATE_TEST_SUITE_P(
    Table, ReviewPrompt,
    testing::Values(ReviewCase{"no level started yet", 0, std::nullopt, false, false, false},
                    ReviewCase{"count 7", 7, std::nullopt, false, false, false},
                    ReviewCase{"the default count 8", 8, std::nullopt, false, false, true},
                    ReviewCase{"the default count 8 offline", 8, std::nullopt, false, true, false},
                    ReviewCase{"count 8 after a review", 8, std::nullopt, true, false, true},
                    ReviewCase{"count 12", 12, std::nullopt, false, false, false},
                    ReviewCase{"count 15", 15, std::nullopt, false, false, false},
                    ReviewCase{"count 16", 16, std::nullopt, false, false, true},
                    ReviewCase{"count 16 offline", 16, std::nullopt, false, true, false},
                    ReviewCase{"count 16 after a review", 16, std::nullopt, true, false, false},
                    ReviewCase{"count 17", 17, std::nullopt, false, false, false},
                    ReviewCase{"count 23", 23, std::nullopt, false, false, false},
                    ReviewCase{"count 24", 24, std::nullopt, false, false, true},
                    ReviewCase{"the remote count 20 after a review", 20, 20, true, false, true},
                    ReviewCase{"count 8 when the remote count is 20", 8, 20, false, false, false},
                    ReviewCase{"the remote count 3", 3, 3, false, false, true}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// "Not now", or the back key, which is the dialog's own while it asks: the
// level beneath stays open either way.
TEST(ReviewPrompt, NotNowOrTheBackKeyEndsTheFlowAsARatingDoes) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "not now");
        Game game({.earlierRun = [](ff::PrefsStore& prefs) {
            prefs.SetInt(GamePlay::kHelpShownKey, 1);
            // Equals the default review level, so the first level that opens brings up the dialog.
            prefs.SetInt(GameManagerOrvane::_totalGamePlayPrefs, 8);
        }});
        ASSERT_TRUE(OpenGame(game));
        ASSERT_TRUE(Active(game, "ReviewDialog"));
        if (backKey)
            game.driver().KeyBack();
        else
            ASSERT_TRUE(Tap(game, "ReviewDialog/card/btnNotNow"));
        WaitForClosed(game, "ReviewDialog");
        EXPECT_FALSE(Active(game, "ReviewDialog"));
        // Had the back key gone on to the level, another screen would be on the stack or
        // GameScreen would be gone.
        EXPECT_EQ(game.state()["screenStack"], Json::array({"GameScreen"}));
        EXPECT_EQ(game.prefs().GetInt(InAppReviewManager::kHasAskedBeforeKey), 1)
            << "the store does not say whether the player rated";
    }
}

// A store that refuses every request, counting them.
class RefusingStore : public ff::StoreReviewService {
public:
    int requests = 0;
    // Answers from inside the call, with an error code and no review info, so the game has dealt
    // with the failure by the time the request returns.
    void RequestReviewFlow(RequestDone done) override {
        ++requests;
        done({-100, nullptr});
    }
    // Refuses as well, so no flow can succeed through this store even if one were launched.
    void LaunchReviewFlow(const ff::ReviewInfo&, LaunchDone done) override { done(-100); }
};

// Puts a store in place of the scene's dialog for as long as it lives.
struct StoreInPlace {
    // Keeps no ownership: the service holds a plain pointer, so the store must outlive this
    // object. The destructor clears the pointer, and no later game can call a store that is gone.
    explicit StoreInPlace(ff::StoreReviewService& store) { ff::StoreReviewService::SetCurrent(&store); }
    ~StoreInPlace() { ff::StoreReviewService::SetCurrent(nullptr); }
};

TEST(ReviewPrompt, AFailedFlowMovesTheAskOnButAsksNoMoreInTheSameLaunch) {
    // Outside the block, so it outlives both the StoreInPlace that points to it and the game that
    // calls it.
    RefusingStore store;
    {
        Game game({.earlierRun = [](ff::PrefsStore& prefs) {
            prefs.SetInt(GamePlay::kHelpShownKey, 1);
            prefs.SetInt(LevelKey(), 4);
            // The second multiple of the default 8, with no review before it, so the first level
            // asks.
            prefs.SetInt(GameManagerOrvane::_totalGamePlayPrefs, 16);
        }});
        // Made after the Game, so nothing the launch sets up can overwrite it, and before
        // OpenGame, which loads the level that asks. It is also destroyed before the Game.
        StoreInPlace inPlace(store);
        ASSERT_TRUE(OpenGame(game));
        EXPECT_EQ(store.requests, 1);
        // The failed flow at count 16 moves the review level to 16 + 1 = 17, in the running values
        // and in the cache.
        EXPECT_EQ(game.state()["remote"]["AskReviewAtLevel"], 17);
        EXPECT_EQ(game.prefs().GetInt(RemoteConfigValues::_askForReviewAfterLevel), 17);
        // A refused request does not count as having asked, so the key stays absent, unlike after
        // a rating or "Not now".
        EXPECT_FALSE(game.prefs().HasKey(InAppReviewManager::kHasAskedBeforeKey));

        // Solving the level and going on loads the next one at count 17, exactly the moved review
        // level. The request count must still stay at 1.
        ASSERT_TRUE(SpellAnswer(game));
        ASSERT_TRUE(Continue(game));
        ASSERT_EQ(game.prefs().GetInt(GameManagerOrvane::_totalGamePlayPrefs), 18) << "count 17 was loaded";
        EXPECT_EQ(store.requests, 1) << "one automatic flow per launch";
    }
    // The next launch asks at the moved count.
    auto dir = std::make_shared<ff::TempDir>("review");
    // The prefs written here repeat what the first game left behind. The directory holds no
    // remote-config.json, so the cached 17 stands; a file without the key would put the default 8
    // back and nothing would be asked at 17. The refusing store is out of place by now, so the
    // scene's own dialog opens.
    Game next({.earlierRun =
                   [](ff::PrefsStore& prefs) {
                       prefs.SetInt(GamePlay::kHelpShownKey, 1);
                       prefs.SetInt(RemoteConfigValues::_askForReviewAfterLevel, 17);
                       prefs.SetInt(GameManagerOrvane::_totalGamePlayPrefs, 17);
                   },
               .dataDir = dir});
    ASSERT_TRUE(OpenGame(next));
    EXPECT_TRUE(Active(next, "ReviewDialog"));
}

} // namespace
