// The preferences files damaged on disk, as a crash, a full disk, a sync tool
// or a careless hand leaves them, and what the next start of the built game
// makes of them: the last good progress and one line saying what happened.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "CaseName.h"
#include "DamagedFiles.h"
#include "GameTestHelpers.h"
#include "platform/services/PrefsBackup.h"
#include "rewards/CurrencyManager.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// When the backup in these tests was taken, as its file's time says.
constexpr std::time_t kBackupTime = 1747166400; // 2025-05-13, some time of day in any zone

enum class Backup { None, Sound, Damaged };

struct PrefsCase {
    std::string what;
    std::string file;              // "prefs.db", "prefs.db-wal", "prefs.db-shm" or "prefs.db.backup"
    std::optional<Damage> damage = {}; // none: the files as a killed game left them
    Backup backup = Backup::Sound; // beside the store before the start
    bool log = false;              // a log holds level 6 and 900 coins beyond the file's level 5 and 777
    int level = 5, coins = 777;    // what the game starts with
    std::vector<std::string> err = {}; // what its one line says, in order; none: nothing on stderr
    bool keptAside = false;        // the damaged file is kept under a new name

    friend void PrintTo(const PrefsCase& c, std::ostream* os) { *os << c.what; }
};

const std::string kRestored = "restored the backup of " + PrefsBackup::TimeText(kBackupTime);

// The data directory of a player at level 5 of episode 3 with 777 coins.
void Prepare(const TempDir& dir, const PrefsCase& c) {
    const fs::path db = dir.path() / "prefs.db";
    WriteProgress(db, 5, 777);
    if (c.backup != Backup::None) {
        ASSERT_FALSE(PrefsBackup::Take(db).IsError());
        const fs::path backup = PrefsBackup::PathFor(db);
        const utimbuf times{kBackupTime, kBackupTime};
        ::utime(backup.c_str(), &times);
        if (c.backup == Backup::Damaged) PlantDamage(backup, Damage::Garbage);
    }
    if (c.log) {
        // A game killed after two more saves: the file as it was, and a log
        // with the saves beside it.
        TempDir running("running");
        fs::copy_file(db, running.path() / "prefs.db");
        auto store = PrefsStore::Open(running.path() / "prefs.db").Value();
        ASSERT_TRUE(store);
        store->SetInt(CurrencyManager::kBalanceKey, 900);
        store->SetInt(GameTest::LevelKey(), 6);
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
            fs::copy_file(running.path() / name, dir.path() / name, fs::copy_options::overwrite_existing);
    }
}

std::vector<fs::path> KeptAside(const fs::path& dir, const std::string& file) {
    std::vector<fs::path> out;
    const std::regex name(std::regex_replace(file, std::regex(R"(\.)"), R"(\.)") + R"(\.damaged-\d{8}-\d{6})");
    for (const auto& entry : fs::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path());
    return out;
}

class DamagedPreferences : public testing::TestWithParam<PrefsCase> {};

TEST_P(DamagedPreferences, StartWithTheLastGoodProgressAndSaySo) {
    const PrefsCase& c = GetParam();
    if (c.damage == Damage::Unreadable && geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir dir("damaged-prefs");
    Prepare(dir, c);
    const fs::path target = dir.path() / c.file;
    if (c.damage) PlantDamage(target, *c.damage, R"({"channels": [], "scheduled": [], "displayed": []})");
    const bool wasThere = fs::exists(fs::symlink_status(target));
    const std::uintmax_t size = wasThere && fs::is_regular_file(target) ? fs::file_size(target) : 0;

    const GameRun run = RunGame(dir.path(), FF_TEST_ASSETS);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.state.is_object()) << run.out;
    EXPECT_EQ(run.state["progress"]["level"], c.level) << run.err;
    EXPECT_EQ(run.state["coins"], c.coins) << run.err;
    if (c.err.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.ErrLines(), 1) << run.err;
        std::size_t at = 0;
        for (const std::string& part : c.err) {
            at = run.err.find(part, at);
            EXPECT_NE(at, std::string::npos) << "\"" << part << "\" in " << run.err;
        }
    }

    const auto aside = KeptAside(dir.path(), c.file);
    if (c.keptAside) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::is_regular_file(aside[0]) ? fs::file_size(aside[0]) : 0, size) << "kept as it was";
    } else {
        EXPECT_TRUE(aside.empty());
    }
    // Whatever the start found, the store it left is sound and holds what was shown.
    if (c.damage == Damage::Unreadable) return; // left to the player to mend
    auto store = PrefsStore::Open(dir.path() / "prefs.db").Value();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->openedSound());
    EXPECT_EQ(store->GetInt(GameTest::LevelKey(), 1), c.level);
}

const std::string kMain = "prefs.db", kLog = "prefs.db-wal", kIndex = "prefs.db-shm", kBackupFile = "prefs.db.backup";

INSTANTIATE_TEST_SUITE_P(
    MainFile, DamagedPreferences,
    testing::Values(
        PrefsCase{"a first start has nothing to restore", kMain, Damage::Missing, Backup::None, false, 1, 100},
        PrefsCase{"a lost file comes back from its backup", kMain, Damage::Missing, Backup::Sound, false, 5, 777,
                  {"prefs.db was missing; " + kRestored + "\n"}},
        PrefsCase{"an empty file is put aside and restored", kMain, Damage::Empty, Backup::Sound, false, 5, 777,
                  {"prefs.db was damaged (it is empty); " + kRestored + ", the damaged file is kept as prefs.db.damaged-"},
                  true},
        PrefsCase{"a truncated file is put aside and restored", kMain, Damage::Truncated, Backup::Sound, false, 5,
                  777, {"prefs.db was damaged (", kRestored}, true},
        PrefsCase{"garbage is put aside and restored", kMain, Damage::Garbage, Backup::Sound, false, 5, 777,
                  {"prefs.db was damaged (file is not a database); " + kRestored}, true},
        PrefsCase{"a JSON text in its place is restored", kMain, Damage::WrongType, Backup::Sound, false, 5, 777,
                  {"(file is not a database); " + kRestored}, true},
        PrefsCase{"a huge file is put aside and restored", kMain, Damage::Huge, Backup::Sound, false, 5, 777,
                  {"(file is not a database); " + kRestored}, true},
        PrefsCase{"a directory in its place is put aside and restored", kMain, Damage::Directory, Backup::Sound,
                  false, 5, 777, {"(it is a directory); " + kRestored}, true},
        // Not damage but a permission: the file stays as it is, and the run keeps nothing.
        PrefsCase{"an unreadable file is left alone and named", kMain, Damage::Unreadable, Backup::Sound, false, 1,
                  100, {"preferences will not be kept: could not open ", "Permission denied"}},
        PrefsCase{"damage without a backup starts afresh saying so", kMain, Damage::Garbage, Backup::None, false, 1,
                  100,
                  {"prefs.db was damaged (file is not a database); there is no backup, so progress starts afresh, "
                   "the damaged file is kept as prefs.db.damaged-"},
                  true},
        PrefsCase{"damage with a damaged backup starts afresh saying so", kMain, Damage::Truncated, Backup::Damaged,
                  false, 1, 100,
                  {"its backup is damaged too (file is not a database), so progress starts afresh, the damaged file "
                   "is kept as prefs.db.damaged-"},
                  true},
        PrefsCase{"a damaged backup beside a sound file changes nothing", kMain, std::nullopt, Backup::Damaged,
                  false, 5, 777}),
    [](const auto& info) { return CaseName(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    LogAndIndex, DamagedPreferences,
    testing::Values(
        PrefsCase{"the log's saves count", kLog, std::nullopt, Backup::Sound, true, 6, 900},
        PrefsCase{"a lost log leaves the file's progress", kLog, Damage::Missing, Backup::Sound, true, 5, 777},
        PrefsCase{"an empty log leaves the file's progress", kLog, Damage::Empty, Backup::Sound, true, 5, 777},
        PrefsCase{"a garbage log is kept aside and the file read", kLog, Damage::Garbage, Backup::Sound, true, 5,
                  777,
                  {"prefs.db-wal was damaged (it is not a write-ahead log); prefs.db is read as it was, the damaged "
                   "file is kept as prefs.db-wal.damaged-"},
                  true},
        PrefsCase{"a JSON text as the log is kept aside", kLog, Damage::WrongType, Backup::Sound, true, 5, 777,
                  {"(it is not a write-ahead log)"}, true},
        PrefsCase{"a huge log is kept aside", kLog, Damage::Huge, Backup::Sound, true, 5, 777,
                  {"(it is not a write-ahead log)"}, true},
        PrefsCase{"a directory as the log is kept aside", kLog, Damage::Directory, Backup::Sound, true, 5, 777,
                  {"prefs.db-wal was damaged (it is a directory)"}, true},
        PrefsCase{"a garbage index is rebuilt from the log", kIndex, Damage::Garbage, Backup::Sound, true, 6, 900},
        PrefsCase{"a huge index is rebuilt from the log", kIndex, Damage::Huge, Backup::Sound, true, 6, 900},
        PrefsCase{"a lost index is rebuilt from the log", kIndex, Damage::Missing, Backup::Sound, true, 6, 900},
        PrefsCase{"a directory as the index is kept aside", kIndex, Damage::Directory, Backup::Sound, true, 6, 900,
                  {"prefs.db-shm was damaged (it is a directory); prefs.db is read as it was"}, true},
        PrefsCase{"a directory as the backup is named and the game goes on", kBackupFile, Damage::Directory,
                  Backup::Sound, false, 5, 777, {"could not back up", "the last backup is kept"}}),
    [](const auto& info) { return CaseName(info.param.what); });

// A log cut off in its last write: what SQLite keeps of it depends on where
// the cut fell, but never less than the file held, and the player is told.
TEST(DamagedPreferences, ACutOffLogKeepsWhatCameBeforeTheCut) {
    TempDir dir("damaged-prefs");
    Prepare(dir, PrefsCase{"", kLog, std::nullopt, Backup::Sound, true});
    PlantDamage(dir.path() / kLog, Damage::Truncated);
    const GameRun run = RunGame(dir.path(), FF_TEST_ASSETS);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(run.state["progress"]["level"].get<int>(), 5);
    EXPECT_GE(run.state["coins"].get<int>(), 777);
    EXPECT_EQ(run.err, "fourfold: " + (dir.path() / kLog).string() +
                           " ends in a write that was cut off; what was saved before it is kept\n");
}

// The backup a sound start leaves: only the owner reads it, and it opens as
// the store it copied, with no log or index of its own.
TEST(PreferencesBackup, ASoundStartLeavesACopyOnlyTheOwnerReads) {
    TempDir dir("backup");
    WriteProgress(dir.path() / "prefs.db", 5, 777);
    const GameRun run = RunGame(dir.path(), FF_TEST_ASSETS, "wait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const fs::path backup = PrefsBackup::PathFor(dir.path() / "prefs.db");
    struct stat info {};
    ASSERT_EQ(::stat(backup.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(std::holds_alternative<PrefsBackup::Sound>(PrefsBackup::Check(backup)));
    for (const char* companion : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(backup.string() + companion)) << companion;

    // Put back by hand, it is the player's store.
    TempDir other("restored");
    ASSERT_FALSE(PrefsBackup::RestoreTo(backup, other.path() / "prefs.db").IsError());
    auto store = PrefsStore::Open(other.path() / "prefs.db").Value();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt(GameTest::LevelKey()), 5);
    EXPECT_EQ(store->GetInt(CurrencyManager::kBalanceKey), 777);
}

// A restored store is the player's from then on: what the run saves stays,
// and the next start is sound and takes a new backup.
TEST(PreferencesBackup, TheRunAfterARestoreSavesAndTheNextStartIsSound) {
    TempDir dir("backup");
    Prepare(dir, PrefsCase{"", kMain});
    PlantDamage(dir.path() / kMain, Damage::Garbage);
    const GameRun restored = RunGame(dir.path(), FF_TEST_ASSETS, "wait 1\ntap btnPlay\nwait 1\nstate\nquit\n");
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(restored.ErrLines(), 1) << restored.err;
    EXPECT_EQ(restored.state["screenStack"], nlohmann::json::array({"GameScreen"}));

    const GameRun next = RunGame(dir.path(), FF_TEST_ASSETS);
    EXPECT_EQ(next.err, "");
    EXPECT_EQ(next.state["progress"]["level"], 5);
    auto backup = PrefsBackup::Check(PrefsBackup::PathFor(dir.path() / kMain));
    ASSERT_TRUE(std::holds_alternative<PrefsBackup::Sound>(backup));
    EXPECT_NE(std::get<PrefsBackup::Sound>(backup).takenAt, kBackupTime) << "the next start took a new one";
}

} // namespace
} // namespace ff
