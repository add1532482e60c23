#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "rewards/CurrencyManager.h"

namespace {

namespace fs = std::filesystem;

struct UmaskCase {
    const char* description;
    mode_t umask;
    friend void PrintTo(const UmaskCase& c, std::ostream* os) { *os << c.description; }
};

unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : _old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(_old); }

private:
    mode_t _old;
};

class SavedGameModes : public ::testing::TestWithParam<UmaskCase> {};

// Whatever the umask, the saved game is the player's alone: the directory the
// game makes is 0700, every file it makes there 0600, the store's log and
// shared-memory files included.
TEST_P(SavedGameModes, DirectoryAndEveryFileAreTheOwnersAlone) {
    auto scratch = std::make_shared<ff::TempDir>("private");
    const fs::path saved = scratch->path() / "saved" / "fourfold";
    std::map<std::string, unsigned> modes;
    unsigned dirMode = 0, parentMode = 0;
    {
        ScopedUmask mask(GetParam().umask);
        Game game({.launch = Launch{[&](ff::HostOptions& o) { o.dataDir = saved; }}});
        // A level started writes the event log, a frame the reminders' file,
        // the coins the store.
        game.driver().Wait(1);
        ASSERT_TRUE(game.driver().Tap("btnPlay").ok());
        game.driver().Wait(1);
        game.prefs().SetInt(CurrencyManager::kBalanceKey, 140);
        game.driver().Wait(0.5);
        dirMode = ModeOf(saved);
        parentMode = ModeOf(saved.parent_path());
        // While the game runs, the store's -wal and -shm are there too. A
        // worker's temporary file may be renamed into place between the
        // listing and its look-up: one gone by then has no mode to check.
        for (const auto& entry : fs::directory_iterator(saved))
            if (const unsigned mode = ModeOf(entry.path()); mode != 0xFFFFu) modes[entry.path().filename()] = mode;
    }
    // The reminders' file is written on a worker, at the latest as the game ends.
    for (const auto& entry : fs::directory_iterator(saved)) modes[entry.path().filename()] = ModeOf(entry.path());
    EXPECT_EQ(dirMode, 0700u);
    EXPECT_EQ(parentMode, 0700u) << "a directory made on the way";
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "notifications.json", "analytics.jsonl"})
        EXPECT_TRUE(modes.count(name)) << name << " was not made";
    for (const auto& [name, mode] : modes) EXPECT_EQ(mode, 0600u) << name << " has mode " << std::oct << mode;
}

INSTANTIATE_TEST_SUITE_P(Table, SavedGameModes,
                         ::testing::Values(UmaskCase{"umask 000 lets every bit through", 0},
                                           UmaskCase{"umask 022 the usual", 022},
                                           UmaskCase{"umask 277 takes the owner's write bit", 0277}),
                         [](const auto& info) { return ff::CaseName(info.param.description); });

// A directory the player made and chose a mode for keeps it, and so does a
// store they brought: the game changes only what it makes.
TEST(SavedGameChosenModes, WhatThePlayerMadeKeepsItsMode) {
    auto dir = std::make_shared<ff::TempDir>("chosen");
    fs::permissions(dir->path(), fs::perms(0750));
    {
        auto store = ff::PrefsStore::Open(dir->path() / "prefs.db").Value();
        ASSERT_TRUE(store);
        store->SetInt(CurrencyManager::kBalanceKey, 120);
    }
    fs::permissions(dir->path() / "prefs.db", fs::perms(0640));
    {
        Game game({.dataDir = dir});
        game.driver().Wait(0.5);
        EXPECT_EQ(game.state()["coins"], 120);
    }
    EXPECT_EQ(ModeOf(dir->path()), 0750u);
    EXPECT_EQ(ModeOf(dir->path() / "prefs.db"), 0640u);
}

struct LinkCase {
    const char* description;
    bool toAFile; // else dangling
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.description; }
};

class LinkInTheDataDirectory : public ::testing::TestWithParam<LinkCase> {};

// The game writes only files of its own: a link where its event log
// belongs is not followed, whether it leads somewhere or nowhere, and the
// game plays on with one line saying the events are not kept.
TEST_P(LinkInTheDataDirectory, IsNotFollowedAndCostsOneLine) {
    auto dir = std::make_shared<ff::TempDir>("links");
    ff::TempDir elsewhere("elsewhere");
    const fs::path target = elsewhere.path() / "someone-elses.txt";
    if (GetParam().toAFile) elsewhere.Write("someone-elses.txt", "theirs\n");
    fs::create_symlink(target, dir->path() / "analytics.jsonl");
    testing::internal::CaptureStderr();
    {
        Game game({.dataDir = dir});
        game.driver().Wait(1);
        ASSERT_TRUE(game.driver().Tap("btnPlay").ok());
        game.driver().Wait(1);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("analytics.jsonl cannot be written"), std::string::npos) << log;
    if (GetParam().toAFile)
        EXPECT_EQ(ff::TempDir::Read(target), "theirs\n");
    else
        EXPECT_FALSE(fs::exists(target)) << "nothing was made where the link leads";
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir->path() / "analytics.jsonl")));
}

INSTANTIATE_TEST_SUITE_P(Table, LinkInTheDataDirectory,
                         ::testing::Values(LinkCase{"a link to another file", true},
                                           LinkCase{"a dangling link", false}),
                         [](const auto& info) { return ff::CaseName(info.param.description); });

} // namespace
