#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ChildProcess.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "app/ExitCode.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Headless(const fs::path& data) {
    return {FF_BINARY, "--headless", "--data-dir", data.string(), "--assets", FF_TEST_ASSETS, "--language-name",
            "English", "--script", "-"};
}

// Every name in the directory with what it holds (for a link, where it
// leads). Left out: what a running game writes on workers in its own time,
// the backup it takes as it starts and the reminders' schedule.
std::map<std::string, std::string> Contents(const fs::path& dir, bool runningGamesOwn = false) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename();
        if (runningGamesOwn && (name.starts_with("prefs.db.backup") || name.starts_with("notifications.json")))
            continue;
        out[name] = fs::is_symlink(entry.symlink_status()) ? "link to " + fs::read_symlink(entry.path()).string()
                                                           : ff::TempDir::Read(entry.path());
    }
    return out;
}

std::size_t Lines(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

// Two copies of the game on one saved game would each write over what the
// other saved: the second one stops at once, names the first, and leaves
// every file as it was. An export may read the progress meanwhile; an
// import may not write it.
TEST(DataDirectoryLock, ASecondCopyStopsNamingTheFirstAndChangesNothing) {
    ff::TempDir data("held");
    ff::ChildProcess first(Headless(data.path()));
    ASSERT_TRUE(first.started());
    first.Write("wait 1\nstate\n");
    ASSERT_TRUE(first.ReadLine()); // wait
    ASSERT_TRUE(first.ReadLine()); // state: the first copy plays
    const auto before = Contents(data.path(), true);

    ff::ChildProcess second(Headless(data.path()));
    second.Write("wait 1\nstate\nquit\n");
    std::string out, err;
    EXPECT_EQ(second.Finish(&out, &err), ff::ExitCode::kDataDirectoryHeld) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(Lines(err), 1u) << err;
    EXPECT_NE(err.find("the data directory " + data.path().string() + " is in use by process "), std::string::npos)
        << err;
    EXPECT_NE(err.find("(fourfold)"), std::string::npos) << err;

    const fs::path exported = data.path().parent_path() / (data.path().filename().string() + "-progress.json");
    ff::ChildProcess exporter({FF_BINARY, "--data-dir", data.path().string(), "--export", exported.string()});
    EXPECT_EQ(exporter.Finish(&out, &err), ff::ExitCode::kSuccess) << err;
    EXPECT_TRUE(fs::exists(exported));
    ff::ChildProcess importer({FF_BINARY, "--data-dir", data.path().string(), "--import", exported.string()});
    EXPECT_EQ(importer.Finish(&out, &err), ff::ExitCode::kDataDirectoryHeld) << err;
    EXPECT_NE(err.find("nothing was changed"), std::string::npos) << err;
    fs::remove(exported);

    const auto after = Contents(data.path(), true);
    for (const auto& [name, held] : after)
        EXPECT_TRUE(before.count(name) && before.at(name) == held) << name << " was made or changed";
    for (const auto& [name, held] : before) EXPECT_TRUE(after.count(name)) << name << " was removed";
    first.Write("quit\n");
    EXPECT_EQ(first.Finish(), 0);
    ff::ChildProcess later(Headless(data.path()));
    later.Write("quit\n");
    EXPECT_EQ(later.Finish(&out, &err), 0) << "the lock ends with the process: " << err;
}

// The lock file names the copy that holds it, whatever an earlier copy
// (with a longer process number, or an older game with more to say) left in it.
TEST(DataDirectoryLock, TheFileNamesTheCopyThatHoldsIt) {
    for (const std::string left : {"", "7\n", "4194304\n", "4194304 left by an earlier game\n"}) {
        ff::TempDir data("held");
        if (!left.empty()) data.Write("lock", left);
        ff::ChildProcess game(Headless(data.path()));
        ASSERT_TRUE(game.started());
        game.Write("wait 1\nstate\n");
        ASSERT_TRUE(game.ReadLine());
        EXPECT_EQ(ff::TempDir::Read(data.path() / "lock"), std::to_string(game.pid()) + "\n") << left;
        game.Write("quit\n");
        EXPECT_EQ(game.Finish(), 0);
    }
}

struct NotPrivateCase {
    const char* description;
    unsigned mode;
    bool otherOwner; // needs root to hand the directory to another user
    const char* says;
    const char* fix;
    friend void PrintTo(const NotPrivateCase& c, std::ostream* os) { *os << c.description; }
};

class DataDirectoryNotPrivate : public ::testing::TestWithParam<NotPrivateCase> {};

// In a directory others may write, anyone could have put links there for
// the game to write through: the game keeps nothing there, says why in one
// line with the command that mends it, and touches nothing.
TEST_P(DataDirectoryNotPrivate, IsRefusedWithTheCommandThatMendsIt) {
    const auto& c = GetParam();
    if (c.otherOwner && geteuid() != 0) GTEST_SKIP() << "only root can hand a directory to another user";
    ff::TempDir scratch("foreign");
    ff::TempDir elsewhere("elsewhere");
    const fs::path data = scratch.path() / "shared";
    fs::create_directory(data);
    const fs::path victim = elsewhere.Write("victim.txt", "keep me\n");
    fs::create_symlink(victim, data / "analytics.jsonl");
    fs::create_symlink(victim, data / "notifications.json.tmp-1");
    fs::create_symlink(victim, data / "prefs.db");
    ASSERT_EQ(::chmod(data.c_str(), c.mode), 0);
    if (c.otherOwner) {
        ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
    }
    const auto before = Contents(data);

    for (const bool exporting : {false, true}) {
        std::vector<std::string> args = Headless(data);
        if (exporting) args = {FF_BINARY, "--data-dir", data.string(), "--export", (scratch.path() / "out").string()};
        ff::ChildProcess game(args);
        game.Write("wait 1\ntap btnPlay\nwait 1\nquit\n");
        std::string out, err;
        EXPECT_EQ(game.Finish(&out, &err), ff::ExitCode::kDataDirectoryNotPrivate) << err;
        EXPECT_EQ(Lines(err), 1u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find(c.fix + std::string(" '") + data.string() + "'"), std::string::npos) << err;
    }
    EXPECT_TRUE(Contents(data) == before) << "a file in the directory was made or changed";
    EXPECT_EQ(ff::TempDir::Read(victim), "keep me\n");
    EXPECT_FALSE(fs::exists(scratch.path() / "out"));
    if (c.otherOwner) {
        EXPECT_EQ(::chown(data.c_str(), geteuid(), getegid()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataDirectoryNotPrivate,
    ::testing::Values(
        NotPrivateCase{"writable by everyone", 0777, false, "can be written by other users (its mode is 777)",
                       "chmod 700"},
        NotPrivateCase{"writable by the group", 0770, false, "can be written by other users (its mode is 770)",
                       "chmod 700"},
        NotPrivateCase{"another users", 0700, true, "belongs to another user", "chmod 700"}),
    [](const auto& info) { return ff::CaseName(info.param.description); });

struct XdgCase {
    const char* description;
    std::optional<std::string> xdgDataHome; // relative to the scratch directory when it starts with '@'
    const char* savedUnder;                 // relative to the scratch directory
    friend void PrintTo(const XdgCase& c, std::ostream* os) { *os << c.description; }
};

class DefaultDataDirectory : public ::testing::TestWithParam<XdgCase> {};

// Without --data-dir the save goes to $XDG_DATA_HOME/fourfold when that is
// an absolute path; an empty or relative value is ignored, as the XDG rule
// says, for ~/.local/share/fourfold. Every directory made on the way is
// the player's alone, whatever the umask.
TEST_P(DefaultDataDirectory, FollowsTheXdgRule) {
    const auto& c = GetParam();
    ff::TempDir scratch("xdg");
    fs::create_directories(scratch.path() / "home");
    fs::create_directories(scratch.path() / "work");
    std::optional<std::string> xdg = c.xdgDataHome;
    if (xdg && xdg->starts_with("@")) *xdg = (scratch.path() / xdg->substr(1)).string();
    const mode_t oldMask = ::umask(0);
    std::string out, err;
    int exit = -1;
    {
        ff::ScopedEnv env({{"HOME", (scratch.path() / "home").string()}, {"XDG_DATA_HOME", xdg}});
        ff::ChildProcess game({FF_BINARY, "--headless", "--assets", FF_TEST_ASSETS, "--script", "-"},
                              (scratch.path() / "work").string());
        game.Write("wait 1\nquit\n");
        exit = game.Finish(&out, &err);
    }
    ::umask(oldMask);
    EXPECT_EQ(exit, 0) << err;
    const fs::path saved = scratch.path() / c.savedUnder / "fourfold";
    EXPECT_TRUE(fs::exists(saved / "prefs.db")) << saved;
    EXPECT_TRUE(fs::is_empty(scratch.path() / "work")) << "nothing is kept under the working directory";
    for (fs::path dir = saved; dir != scratch.path() && dir != scratch.path() / "home"; dir = dir.parent_path()) {
        struct stat info {};
        ASSERT_EQ(::stat(dir.c_str(), &info), 0) << dir;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << dir << " was made with mode " << std::oct << (info.st_mode & 0777);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultDataDirectory,
    ::testing::Values(XdgCase{"unset", std::nullopt, "home/.local/share"},
                      XdgCase{"empty", std::string(), "home/.local/share"},
                      XdgCase{"relative", std::string("data/games"), "home/.local/share"},
                      XdgCase{"absolute", std::string("@xdg/data"), "xdg/data"}),
    [](const auto& info) { return ff::CaseName(info.param.description); });

} // namespace
