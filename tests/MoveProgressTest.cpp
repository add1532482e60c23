/*
 * Plays the move of a player's progress from one data directory to another, first through the
 * MoveProgress popup of a running game, then through the program's --export and --import options.
 * The main scenarios fill a preferences store, write a progress file from it, import that file
 * elsewhere and compare the two by way of Moved() and Shown(). An import that would lower
 * something needs consent, given in the popup's confirm panel or with --allow-lower, and a file
 * that cannot be used must leave the store as it was. The popup tests use one fixed path under
 * HOME, which Home redirects.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CaseName.h"
#include "ChildProcess.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "flow/ProgressFile.h"
#include "localization/LocalizationManager.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/WallClock.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelComplete.h"
#include "rewards/CoinFlyController.h"
#include "rewards/CurrencyManager.h"
#include "rewards/RiddleController.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "services/InAppReviewManager.h"

namespace {

using LevelPlayer::Tap;
using nlohmann::json;
using namespace GameTest;

std::string NowCode() { return ff::DateTimeCode::ToText(ff::DateTimeCode::Encode(ff::WallClock::Now())); }

// A player some way into the game: three languages played, coins, two
// switches off, French chosen, the rewards moved on. The daily table was
// shown today, so nothing covers the home screen.
void SeasonedPlayer(ff::PrefsStore& prefs) {
    prefs.SetInt(GameTest::EpisodeKey(), 3);
    prefs.SetInt(GameTest::LevelKey(), 7);
    prefs.SetInt(GameTest::EpisodeKey("FR"), 2);
    prefs.SetInt(GameTest::LevelKey("FR"), 1);
    prefs.SetInt(GameTest::EpisodeKey("DE"), 1);
    prefs.SetInt(GameTest::LevelKey("DE"), 12);
    prefs.SetInt(CurrencyManager::kBalanceKey, 345);
    prefs.SetString(LocalizationManager::kPrefsKey, "FR");
    prefs.SetInt("isSoundEnabled", 1);
    prefs.SetInt("isNotificationEnabled", 1);
    prefs.SetInt(GamePlay::kHelpShownKey, 1);
    prefs.SetInt(LevelComplete::_AdRequestPanelShownPrefs, 1);
    prefs.SetInt(InAppReviewManager::kHasAskedBeforeKey, 1);
    prefs.SetInt(RiddleController::kAskedKey, 4);
    prefs.SetInt("totaldaystilltoday", 3);
    prefs.SetString("lastOpenedDate", NowCode());
    prefs.SetInt(ThreeHoursGiftManager::_isVeryFirstGame, 1);
    // Ten minutes of the gift's three-hour wait are used up; the import test looks for the
    // remaining 10200 seconds.
    prefs.SetInt(ThreeHoursGiftManager::_timeSpendAfterGiftClaimed, 600);
    prefs.SetString(ThreeHoursGiftManager::LastRewardedTime, NowCode());
}

// Where the game puts the file: a home directory of the test's own.
struct Home {
    // Declared before env, whose initialiser reads its path. Destruction runs the other way round,
    // so HOME is put back before the directory is removed.
    ff::TempDir dir{"home"};
    ff::ScopedEnv env{"HOME", dir.path().string()};
    std::filesystem::path file() const { return dir.path() / ProgressFile::kFileName; }
};

// The assertions make this return void, and a failed one leaves just this helper: the calling test
// runs on, so later failures there may be follow-ups.
void OpenMoveProgress(Game& game) {
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    ASSERT_TRUE(WaitForTappable(game, "Settings/card/btnMoveProgress"));
    ASSERT_TRUE(Tap(game, "Settings/card/btnMoveProgress"));
    ASSERT_TRUE(WaitForScreen(game, "MoveProgress"));
    ASSERT_EQ(game.state()["screenStack"].back(), "MoveProgress");
}

// button is a path below the card, so the confirm panel's buttons are reached as
// "confirmPanel/btnImportAnyway".
void Press(Game& game, const std::string& button) {
    ASSERT_TRUE(Tap(game, "MoveProgress/card/" + button));
    ASSERT_TRUE(WaitForInput(game));
}

// What the player sees of the progress: coins, language, position, switches.
json Shown(Game& game) {
    // One snapshot for all fields; "progress" covers the current language alone, which is why
    // Moved() reads the others.
    json state = game.state();
    return {{"coins", state["coins"]}, {"language", state["language"]}, {"progress", state["progress"]},
            {"sound", state["sound"]}, {"music", state["music"]}, {"notifications", state["notifications"]}};
}

// Every key that moves, as stored, and what the game reads of the progress of each language.
// The keys are spelt out here on purpose: what moves is the file on disk, so
// a key renamed in the game must show here as a key that no longer moves.
json Moved(ff::PrefsStore& prefs) {
    json all = prefs.AllAsJson();
    json out = json::object();
    // Keys that are absent are left out rather than set to null, so a key present on one side
    // alone makes the comparison fail.
    for (const char* key : {"coinBalance", "coinsInFlight", "currentLangCode", "isSoundEnabled", "isMusicEnabled",
                            "isNotificationEnabled", "HelpShown", "adsreqpanelshown", "hasIARShownBefore",
                            "riddlesAsked", "totaldaystilltoday", "lastOpenedDate", "veryfirstgametrackgift"})
        if (all.contains(key)) out[key] = all[key];
    // Added under the language code as a pair of episode and level, for example "FR": [2, 1].
    for (const auto& [code, at] : ProgressFile::StoredProgress(prefs)) out[code] = {at.episode, at.level};
    return out;
}

TEST(MoveProgress, ExportedInTheGameComesBackWholeOnAnotherMachine) {
    Home home;
    json shown, moved;
    {
        Game game({.earlierRun = SeasonedPlayer});
        game.driver().Wait(1.5);
        OpenMoveProgress(game);
        EXPECT_EQ(game.text("MoveProgress/card/pathBand/txtFilePath"), home.file().string())
            << "the popup says where the file goes";
        Press(game, "btnExport");
        EXPECT_NE(game.text("MoveProgress/card/txtStatus").find(home.file().string()), std::string::npos);
        shown = Shown(game);
        moved = Moved(game.prefs());
    }
    ASSERT_TRUE(std::filesystem::exists(home.file()));
    struct stat info {};
    ASSERT_EQ(stat(home.file().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the player's alone";
    EXPECT_EQ(shown["language"], "FR");
    EXPECT_EQ(shown["coins"], 345);

    // A fresh data directory: a new player, who answered the first questions.
    auto fresh = std::make_shared<ff::TempDir>("fresh");
    {
        // The directory is held by a shared pointer and handed to two games in turn, so the second
        // starts from what the first one's import stored.
        Game game({.dataDir = fresh});
        game.driver().Wait(1.5);
        OpenMoveProgress(game);
        Press(game, "btnImport");
        EXPECT_EQ(game.driver().Dump("MoveProgress/card/confirmPanel").output["active"], false)
            << "a new player loses nothing";
        EXPECT_EQ(Shown(game), shown) << "at once, without a restart";
        EXPECT_EQ(Moved(game.prefs()), moved);
        EXPECT_EQ(game.text("MoveProgress/card/txtTitle"), "Transférer la progression") << "in the file's language";
        // Bounded to between 10140 and 10201: three hours are 10800 seconds, 600 were used up, and
        // the rest may shrink by the seconds the test itself takes.
        const double left = game.state()["gift"]["secondsLeft"];
        EXPECT_LT(left, 10800 - 600 + 1);
        EXPECT_GT(left, 10800 - 600 - 60) << "the gift's wait moved with it";
    }
    Game again({.dataDir = fresh});
    again.driver().Wait(1.5);
    EXPECT_EQ(Shown(again), shown) << "and it stays after a restart";
    // Episode 2, level 1 in French: 20 levels for the first episode plus 1.
    EXPECT_EQ(again.text("HomeScreen/progressContent/levelBadge/txtLevel"), "21");
    // Each language has its own position: English's shows once it is chosen.
    ASSERT_TRUE(Tap(again, "HomeScreen/header/btnSettings"));
    ASSERT_TRUE(WaitForTappable(again, "Settings/card/btnSelectLanguage"));
    ASSERT_TRUE(Tap(again, "Settings/card/btnSelectLanguage"));
    ASSERT_TRUE(WaitForTappable(again, "btn-English"));
    ASSERT_TRUE(Tap(again, "btn-English"));
    // Positions set by SeasonedPlayer for languages that were not current at the time of the
    // export, so the file carries more than what the screen showed.
    EXPECT_EQ(again.state()["progress"], json({{"episode", 3}, {"level", 7}}));
    ASSERT_TRUE(WaitForTappable(again, "btn-Deutsch"));
    ASSERT_TRUE(Tap(again, "btn-Deutsch"));
    EXPECT_EQ(again.state()["progress"], json({{"episode", 1}, {"level", 12}}));
}

TEST(MoveProgress, AFileBehindTheGameAsksFirstAndListsWhatWouldGoDown) {
    Home home;
    {
        Game behind({.earlierRun = [](ff::PrefsStore& prefs) {
            prefs.SetInt(GameTest::EpisodeKey(), 1);
            prefs.SetInt(GameTest::LevelKey(), 5);
            prefs.SetInt(CurrencyManager::kBalanceKey, 40);
            prefs.SetString("lastOpenedDate", NowCode());
        }});
        ASSERT_FALSE(ProgressFile::Write(behind.prefs(), home.file()).IsError());
    }
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        prefs.SetInt(GameTest::EpisodeKey(), 2);
        prefs.SetInt(GameTest::LevelKey(), 10);
        prefs.SetInt(GameTest::EpisodeKey("SV"), 1);
        prefs.SetInt(GameTest::LevelKey("SV"), 3);
        prefs.SetInt(CurrencyManager::kBalanceKey, 500);
        prefs.SetString("lastOpenedDate", NowCode());
    }});
    game.driver().Wait(1.5);
    const json before = Moved(game.prefs());
    OpenMoveProgress(game);
    Press(game, "btnImport");
    ASSERT_EQ(game.driver().Dump("MoveProgress/card/confirmPanel").output["activeInHierarchy"], true);
    // English falls from episode 2, level 10 (20 + 10 = 30) to episode 1, level 5. Swedish is
    // missing from the file and counts as level 1 there. Lowered positions come first, then the
    // coins.
    EXPECT_EQ(game.text("confirmPanel/txtLosses"), "English: level 30 → 5\nSvenska: level 3 → 1\nCoins: 500 → 40");
    Press(game, "confirmPanel/btnCancelImport");
    EXPECT_EQ(Moved(game.prefs()), before) << "cancelled: nothing changed";
    EXPECT_EQ(game.state()["coins"], 500);

    Press(game, "btnImport");
    Press(game, "confirmPanel/btnImportAnyway");
    EXPECT_EQ(game.state()["coins"], 40);
    EXPECT_EQ(game.state()["progress"], json({{"episode", 1}, {"level", 5}}));
    EXPECT_FALSE(game.prefs().HasKey(GameTest::LevelKey("SV"))) << "a language the file lacks starts again";
    game.driver().Wait(1.2);
    EXPECT_EQ(game.text("HomeScreen/progressContent/levelBadge/txtLevel"), "5") << "the home screen follows";
}

TEST(MoveProgress, TheGameSaysWhyAFileCannotBeImported) {
    Home home;
    Game game;
    game.driver().Wait(1.5);
    OpenMoveProgress(game);
    Press(game, "btnImport");
    EXPECT_EQ(game.text("MoveProgress/card/txtStatus"),
              "There is no file at " + home.file().string() + ". Put the exported file there, then tap Import.");
    // Valid JSON with the wrong "format", so the file is turned down for what it says it is and
    // not for its syntax.
    home.dir.Write(ProgressFile::kFileName, R"({"format":"someone-else","version":1})");
    Press(game, "btnImport");
    EXPECT_EQ(game.text("MoveProgress/card/txtStatus"),
              home.file().string() + " is not a fourfold progress file. Nothing was changed.");
    EXPECT_EQ(game.state()["coins"], 100);
    // Closed and opened again, because the popup can be left in two ways and each must end on the
    // home screen.
    ASSERT_TRUE(Tap(game, "MoveProgress/card/btnClose"));
    ASSERT_TRUE(WaitForScreen(game, "HomeScreen"));
    EXPECT_EQ(game.state()["screenStack"].back(), "HomeScreen");

    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    ASSERT_TRUE(WaitForTappable(game, "Settings/card/btnMoveProgress"));
    ASSERT_TRUE(Tap(game, "Settings/card/btnMoveProgress"));
    game.driver().Wait(0.4);
    ASSERT_TRUE(game.driver().Run("key back").ok());
    game.driver().Wait(0.5);
    EXPECT_EQ(game.state()["screenStack"].back(), "HomeScreen") << "the back key closes it too";
}

TEST(MoveProgress, CoinsOfThisRunStillFlyingLandBeforeTheImportReplacesThem) {
    Home home;
    {
        Game other({.earlierRun = [](ff::PrefsStore& prefs) {
            prefs.SetInt(CurrencyManager::kBalanceKey, 500);
            prefs.SetString("lastOpenedDate", NowCode());
        }});
        ASSERT_FALSE(ProgressFile::Write(other.prefs(), home.file()).IsError());
    }
    Game game;
    game.driver().Wait(1.5);
    OpenMoveProgress(game);
    // Has to start after the popup is open and right before the import, so that the coins are
    // still in the air when the button is pressed.
    CoinFlyController::GetInstance()->FlyRubies(nullptr, 30, 1.0f);
    Press(game, "btnImport");
    // Neither 130 nor 500: the 30 coins have not landed and the file has not been applied.
    EXPECT_EQ(game.state()["coins"], 100) << "the import waits for the flight";
    game.driver().Wait(2);
    // 500 and not 530: the 30 were added to the old balance of 100 and then replaced along with
    // it.
    EXPECT_EQ(game.state()["coins"], 500) << "the flight's coins went to the progress the file replaced";
    // No coins may stay owed, or they could be paid on top of the imported balance.
    EXPECT_FALSE(game.prefs().HasKey(CoinFlyController::kOwedKey));
    EXPECT_NE(game.text("MoveProgress/card/txtStatus").find("is now in the game"), std::string::npos);
}

// --- The command line ---

struct Outcome {
    int code = -1;
    std::string out, err;
};

Outcome Fourfold(std::vector<std::string> args) {
    args.insert(args.begin(), FF_BINARY);
    ff::ChildProcess child(args);
    Outcome run;
    run.code = child.Finish(&run.out, &run.err);
    return run;
}

// The store closes when this function returns, before a child process opens the same prefs.db; the
// shared pointer keeps the directory alive for the caller. fill may be empty.
std::shared_ptr<ff::TempDir> DataDir(const std::function<void(ff::PrefsStore&)>& fill) {
    auto dir = std::make_shared<ff::TempDir>("data");
    auto prefs = ff::PrefsStore::Open(dir->path() / "prefs.db").Value();
    Game::ConsentGiven(*prefs);
    if (fill) fill(*prefs);
    return dir;
}

TEST(MoveProgressCommandLine, ExportThenImportOnAFreshDirectoryGivesTheSameGame) {
    auto from = DataDir(SeasonedPlayer);
    ff::TempDir files("files");
    const std::string file = (files.path() / "carried.json").string();
    const Outcome exported = Fourfold({"--data-dir", from->path().string(), "--export", file});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    const json written = json::parse(ff::TempDir::Read(file));
    EXPECT_EQ(written["format"], "fourfold-progress");
    EXPECT_EQ(written["version"], 1);
    EXPECT_EQ(written["game"], "0.9.0");

    auto to = std::make_shared<ff::TempDir>("to");
    // "new" does not exist yet: the import has to make the data directory itself.
    const Outcome imported = Fourfold({"--data-dir", (to->path() / "new").string(), "--import", file});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // Opened after both runs have ended, so these read what the child processes left on disk.
    auto source = ff::PrefsStore::Open(from->path() / "prefs.db").Value();
    auto target = ff::PrefsStore::Open(to->path() / "new" / "prefs.db").Value();
    EXPECT_EQ(Moved(*target), Moved(*source));
    // DataDir gave the source its consent, so an import that copied the whole store would fail
    // here.
    EXPECT_FALSE(target->HasKey("isPrivacyPolicyAccepted")) << "the consent is asked on each machine";
}

TEST(MoveProgressCommandLine, AnImportThatLowersProgressIsRefusedUnlessAllowed) {
    // Level 2 with neither episode nor coins stored, so the file stands for episode 1 and the
    // starting 100 coins.
    auto behind = DataDir([](ff::PrefsStore& prefs) { prefs.SetInt(GameTest::LevelKey(), 2); });
    ff::TempDir files("files");
    const std::string file = (files.path() / "behind.json").string();
    ASSERT_EQ(Fourfold({"--data-dir", behind->path().string(), "--export", file}).code, 0);

    auto ahead = DataDir([](ff::PrefsStore& prefs) {
        // An episode without a level reads as its first: three episodes of 20 and 1 make the 61 in
        // the message.
        prefs.SetInt(GameTest::EpisodeKey("IT"), 4);
        prefs.SetInt(CurrencyManager::kBalanceKey, 900);
    });
    const std::string dir = ahead->path().string();
    const Outcome refused = Fourfold({"--data-dir", dir, "--import", file});
    // 6 marks an import refused because it would lower progress; a file that cannot be used ends
    // with 5.
    EXPECT_EQ(refused.code, 6);
    // English is not in the message, since it would rise from level 1 to 2.
    EXPECT_EQ(refused.err, "fourfold: " + file +
                               " was not imported: it would lower IT from level 61 to 1 and the coins from 900 to "
                               "100; give --allow-lower to import it all the same\n");
    EXPECT_EQ(ff::PrefsStore::Open(ahead->path() / "prefs.db").Value()->GetInt(CurrencyManager::kBalanceKey), 900);

    const Outcome allowed = Fourfold({"--data-dir", dir, "--import", file, "--allow-lower"});
    EXPECT_EQ(allowed.code, 0) << allowed.err;
    auto prefs = ff::PrefsStore::Open(ahead->path() / "prefs.db").Value();
    EXPECT_FALSE(prefs->HasKey(CurrencyManager::kBalanceKey)) << "the file's new player has the starting coins";
    EXPECT_EQ(prefs->GetInt(GameTest::LevelKey()), 2);
    EXPECT_FALSE(prefs->HasKey(GameTest::EpisodeKey("IT")));
}

// A valid file changed one way: what a damaged, foreign or future file looks like.
struct BadFile {
    std::string description;
    // Gets a valid export as its own copy and returns the text to write, which need not be JSON at
    // all.
    std::function<std::string(json)> make;
    std::string why; // found in the error line
};

json::json_pointer P(const std::string& path) { return json::json_pointer(path); }

// file is taken by value, so the caller's JSON stays intact. A pointer to a member that does not
// exist creates it, which is how a new language gets into "progress".
std::string With(json file, const json::json_pointer& at, json value) {
    file[at] = std::move(value);
    return file.dump();
}

std::string Without(json file, const std::string& key) {
    file.erase(key);
    return file.dump();
}

// The test looks for each fragment inside the error line, so a row names the field at fault or the
// reason. "coins past an int" is one more than the largest 32-bit int, 2147483647. In "a path for
// a language" the "~1" is JSON Pointer's escape for "/", so the key added is "../x".
const std::vector<BadFile> kBadFiles = {
    {"empty", [](json) { return std::string(); }, "it is empty"},
    {"cut short", [](json f) { auto t = f.dump(2); return t.substr(0, t.size() / 2); }, "it ends too early"},
    {"not JSON", [](json) { return std::string("coins=1000000"); }, "not valid JSON"},
    {"a JSON list", [](json) { return std::string("[1,2,3]"); }, "not a fourfold progress file"},
    {"another program's", [](json f) { return With(f, P("/format"), "otherapp-save"); },
     "not a fourfold progress file (\"format\" is \"otherapp-save\")"},
    {"without a format", [](json f) { return Without(f, "format"); }, "not a fourfold progress file"},
    {"from a newer game", [](json f) { return With(f, P("/version"), 2); }, "newer game"},
    {"a version in words", [](json f) { return With(f, P("/version"), "1"); }, "\"version\""},
    {"version zero", [](json f) { return With(f, P("/version"), 0); }, "\"version\""},
    {"no export time", [](json f) { return With(f, P("/exported"), "yesterday"); }, "\"exported\""},
    {"coins below zero", [](json f) { return With(f, P("/coins"), -5); }, "\"coins\" is -5"},
    {"coins in words", [](json f) { return With(f, P("/coins"), "lots"); }, "\"coins\""},
    {"coins with a fraction", [](json f) { return With(f, P("/coins"), 12.5); }, "\"coins\""},
    {"coins past an int", [](json f) { return With(f, P("/coins"), 2147483648LL); }, "\"coins\""},
    {"no coins", [](json f) { return Without(f, "coins"); }, "lacks \"coins\""},
    {"episode past the last", [](json f) { return With(f, P("/progress/EN/episode"), 13); },
     "\"progress.EN.episode\" is 13"},
    {"level zero", [](json f) { return With(f, P("/progress/EN/level"), 0); }, "\"progress.EN.level\""},
    {"a level missing", [](json f) {
         f["progress"]["EN"].erase("level");
         return f.dump();
     }, "lacks \"progress.EN.level\""},
    {"a path for a language", [](json f) { return With(f, P("/progress/..~1x"), json{{"episode", 1}, {"level", 1}}); },
     "not a language code"},
    {"progress as a list", [](json f) { return With(f, P("/progress"), json::array()); }, "\"progress\""},
    {"a language in lower case", [](json f) { return With(f, P("/language"), "fr"); }, "\"language\""},
    {"a switch as a number", [](json f) { return With(f, P("/sound"), 1); }, "\"sound\" is 1"},
    {"day zero", [](json f) { return With(f, P("/dailyDay"), 0); }, "\"dailyDay\""},
    {"a gift wait past three hours", [](json f) { return With(f, P("/giftSecondsPassed"), 99999); },
     "\"giftSecondsPassed\""},
    {"a date in words", [](json f) { return With(f, P("/dailyLastOpened"), "2025-05-14"); },
     "\"dailyLastOpened\""},
};

class BadProgressFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadProgressFile, ChangesNothingAndSaysWhyInOneLineNamingTheFile) {
    auto data = DataDir(SeasonedPlayer);
    // The whole store, not just the keys that move: a refused file must change none of it.
    const json before = ff::PrefsStore::Open(data->path() / "prefs.db").Value()->AllAsJson();
    // An export of the seasoned player, so apart from the row's change the file is one that would
    // import.
    const json valid = json::parse(ProgressFile::Export(*ff::PrefsStore::Open(data->path() / "prefs.db").Value()));
    ff::TempDir files("files");
    const auto file = files.Write("progress.json", GetParam().make(valid));

    // --allow-lower too: it allows going back, never a bad file.
    const Outcome run = Fourfold({"--data-dir", data->path().string(), "--import", file.string(), "--allow-lower"});
    EXPECT_EQ(run.code, 5);
    // rfind from position 0 can match at the start alone, so 0 means the line begins with this
    // text.
    EXPECT_EQ(run.err.rfind("fourfold: cannot import " + file.string() + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(GetParam().why), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(ff::PrefsStore::Open(data->path() / "prefs.db").Value()->AllAsJson(), before);
}

// Descriptions hold spaces and apostrophes, which test names may not, so CaseName turns them into
// valid ones.
INSTANTIATE_TEST_SUITE_P(Table, BadProgressFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return ff::CaseName(info.param.description); });

TEST(MoveProgressCommandLine, FilesThatAreNotThereOrCannotBeWrittenSayWhy) {
    auto data = DataDir(SeasonedPlayer);
    ff::TempDir files("files");
    const std::string missing = (files.path() / "nowhere.json").string();
    const Outcome notThere = Fourfold({"--data-dir", data->path().string(), "--import", missing});
    EXPECT_EQ(notThere.code, 5);
    EXPECT_EQ(notThere.err, "fourfold: cannot import " + missing + ": there is no such file; nothing was changed\n");

    // The directory is missing, not just the file, so the file cannot be created.
    const std::string noDir = (files.path() / "no-such-dir" / "p.json").string();
    const Outcome unwritable = Fourfold({"--data-dir", data->path().string(), "--export", noDir});
    EXPECT_EQ(unwritable.code, 5);
    EXPECT_EQ(unwritable.err.rfind("fourfold: cannot export to " + noDir + ": ", 0), 0u) << unwritable.err;

    // Reuses the path that was shown to be missing as the export's target, so the last check
    // proves that a failed export leaves no file behind.
    const Outcome nothing = Fourfold({"--data-dir", (files.path() / "empty").string(), "--export", missing});
    EXPECT_EQ(nothing.code, 5);
    EXPECT_NE(nothing.err.find("holds no saved game"), std::string::npos) << nothing.err;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
