/*
 * Exercises the preferences store and its backups from outside, through real files, forked
 * processes, captured stderr and, for root, private mounts. Tables of cases drive the
 * parameterised tests: a row's function writes, damages or replaces something, and one shared body
 * opens the store and checks the result. Tests on files close one store before opening the next,
 * since the reopened store and the bytes on disk are the evidence. The helper classes take a lock,
 * a write protection or a small disk in their constructor and give it back in their destructor, so
 * their scope decides when the obstacle is gone.
 */
#include "platform/services/PrefsStore.h"
#include "platform/services/PrefsBackup.h"

#include "TempDir.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace ff {
namespace {

namespace fs = std::filesystem;

// The store, or null with `error` saying why it could not be opened.
std::unique_ptr<PrefsStore> Opened(ErrorOr<std::unique_ptr<PrefsStore>> opened, std::string& error) {
    if (opened.IsError()) {
        error = std::move(opened).Error().Message();
        return nullptr;
    }
    // Cleared on success so that a message from an earlier call cannot be taken for this one's.
    error.clear();
    return std::move(opened).Value();
}

// One row of the typed read table: `write` acts on an empty in-memory store, then the key is read
// both as a number and as text. At most one of the two reads can find a value; the other must give
// its default.
struct TypedReadCase {
    const char* name;
    const char* key;
    // The key is passed in so that the functions need no captures. The EmptyKey row ignores it and
    // writes with a default-constructed string_view, whose data pointer is null, while the read
    // uses "": both must name the same entry.
    std::function<void(PrefsStore&, const char* key)> write;
    int expectedInt;          // read with default -1
    std::string expectedText; // read with default "absent"
    bool present;

    // googletest finds this by argument-dependent lookup and prints the row's name in a failure,
    // instead of the raw bytes of the struct.
    friend void PrintTo(const TypedReadCase& c, std::ostream* os) { *os << c.name; }
};

class PrefsStoreTypedRead : public testing::TestWithParam<TypedReadCase> {};

// No row writes -1 or "absent", so getting a default back means that there is no value of that
// type. HasKey then tells a value of the other type from a missing key: after SetString("k",
// "42"), GetInt gives -1 while HasKey is true.
TEST_P(PrefsStoreTypedRead, ReadsOnlyTheTypeThatWasWritten) {
    const auto& c = GetParam();
    auto store = PrefsStore::OpenInMemory();
    ASSERT_TRUE(store);
    c.write(*store, c.key);
    EXPECT_EQ(store->GetInt(c.key, -1), c.expectedInt);
    EXPECT_EQ(store->GetString(c.key, "absent"), c.expectedText);
    EXPECT_EQ(store->HasKey(c.key), c.present);
}

// The rows cover the edges of each type. TextWithNul passes the length 3 explicitly, since
// building the text from a plain C string would stop at the NUL and store just "a".
// EmptyTextIsAValue expects "" and not "absent", so empty text counts as present.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreTypedRead,
    testing::Values(
        TypedReadCase{"IntIsNotText", "k", [](PrefsStore& s, const char* k) { s.SetInt(k, 7); }, 7, "absent",
                      true},
        TypedReadCase{"TextIsNotInt", "k", [](PrefsStore& s, const char* k) { s.SetString(k, "seven"); }, -1,
                      "seven", true},
        TypedReadCase{"NumericTextStaysText", "k", [](PrefsStore& s, const char* k) { s.SetString(k, "42"); },
                      -1, "42", true},
        TypedReadCase{"EmptyTextIsAValue", "k",
                      [](PrefsStore& s, const char* k) { s.SetString(k, std::string_view{}); }, -1, "", true},
        TypedReadCase{"TextWithNul", "k",
                      [](PrefsStore& s, const char* k) { s.SetString(k, std::string_view("a\0b", 3)); }, -1,
                      std::string("a\0b", 3), true},
        TypedReadCase{"IntMin", "k", [](PrefsStore& s, const char* k) { s.SetInt(k, INT_MIN); }, INT_MIN,
                      "absent", true},
        TypedReadCase{"IntMax", "k", [](PrefsStore& s, const char* k) { s.SetInt(k, INT_MAX); }, INT_MAX,
                      "absent", true},
        TypedReadCase{"LastWriteDecidesType", "k",
                      [](PrefsStore& s, const char* k) {
                          s.SetInt(k, 5);
                          // The second write replaces the number rather than standing beside it:
                          // the number 5 is no longer readable, so GetInt falls back to -1.
                          s.SetString(k, "five");
                      },
                      -1, "five", true},
        TypedReadCase{"EmptyKey", "", [](PrefsStore& s, const char*) { s.SetInt(std::string_view{}, 3); }, 3,
                      "absent", true},
        TypedReadCase{"NeverWritten", "k", [](PrefsStore&, const char*) {}, -1, "absent", false},
        TypedReadCase{"Deleted", "k",
                      [](PrefsStore& s, const char* k) {
                          s.SetInt(k, 9);
                          s.DeleteKey(k);
                      },
                      -1, "absent", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStore, DeleteAllLeavesNothing) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("a", 1);
    store->SetString("b", "x");
    // Deleting a key that was never written must leave the other entries alone, which the check of
    // "a" on the next line shows.
    store->DeleteKey("missing");
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->All().empty());
}

// Writes in the order b, a, c and expects a, b, c, so the list follows the keys and not the order
// of writing. "3" is stored as text and must not turn into a number on the way out.
TEST(PrefsStore, AllListsEntriesByKeyWithTheirTypes) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("b", 2);
    store->SetString("a", "x");
    store->SetString("c", "3");

    using V = PrefsStore::Value;
    const std::vector<std::pair<std::string, V>> expected = {{"a", V("x")}, {"b", V(2)}, {"c", V("3")}};
    EXPECT_EQ(store->All(), expected);

    const nlohmann::json json = store->AllAsJson();
    EXPECT_EQ(json, (nlohmann::json{{"a", "x"}, {"b", 2}, {"c", "3"}}));
    // Checked apart from the comparison above because nlohmann compares numbers by value: a
    // floating-point 2.0 would equal the integer 2 there.
    EXPECT_TRUE(json["b"].is_number_integer());
    EXPECT_TRUE(json["c"].is_string());
    // A default-constructed nlohmann value is null, so an empty store has to produce an empty
    // object explicitly.
    EXPECT_TRUE(PrefsStore::OpenInMemory()->AllAsJson().is_object());
}

TEST(PrefsStore, ReopenedFileKeepsValuesAndTypes) {
    TempDir dir("prefs");
    // Neither "nested" nor "dirs" exists yet, so Open has to create the parent directories itself.
    const fs::path file = dir.path() / "nested" / "dirs" / "prefs.db";
    {
        std::string error;
        auto store = Opened(PrefsStore::Open(file), error);
        ASSERT_TRUE(store) << error;
        store->SetInt("level", 12);
        store->SetString("name", "42");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = PrefsStore::Open(file).Value();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("level"), 12);
    EXPECT_EQ(store->GetString("name"), "42");
    // "42" was saved as text and must still be text after the round trip through the file,
    // although it looks like a number.
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_FALSE(store->HasKey("gone"));
}

TEST(PrefsStore, CommittedWriteSurvivesKill) {
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    // The writing happens in a child because SIGKILL cannot be caught: no destructor runs and
    // nothing is flushed on the way out. What the parent then finds was therefore already handed
    // to the system when SetInt returned.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = PrefsStore::Open(file).Value();
        // _exit skips the exit handlers and stream buffers inherited from the test process. Status
        // 1 means the store did not open, and 2 that the signal did not end the child.
        if (!store) _exit(1);
        store->SetInt("k", 42);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If the child ended by itself instead of by the signal, the store was not tested under a
    // kill, and its exit status says how far it came.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = PrefsStore::Open(file).Value();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("k"), 42);
}

// A batch killed before it ends leaves none of its writes, one that ended
// leaves all of them; the writes before it stay.
TEST(PrefsStore, KilledBatchLeavesNoneOfItsWrites) {
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = PrefsStore::Open(file).Value();
        if (!store) _exit(1);
        store->SetInt("before", 1);
        {
            // The batch that completes: `inner` is destroyed first, at the closing brace, then
            // `done`. Both writes must be on disk once the block is left, before the second batch
            // starts.
            PrefsStore::Batch done(store.get());
            store->SetInt("done-a", 2);
            PrefsStore::Batch inner(store.get()); // nested: ends with the outer one
            store->SetString("done-b", "3");
        }
        PrefsStore::Batch cut(store.get());
        // Overwrites a value that is already committed. As `cut` is still open when the signal
        // arrives, the parent must read the earlier 1 and not 10, and must not find the key "cut"
        // at all.
        store->SetInt("before", 10);
        store->SetInt("cut", 4);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    auto store = PrefsStore::Open(file).Value();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_EQ(store->GetInt("done-a"), 2);
    EXPECT_EQ(store->GetString("done-b"), "3");
    EXPECT_FALSE(store->HasKey("cut"));
}

// The observer hears each commit once: a batch is one.
TEST(PrefsStore, CommitObserverHearsABatchOnce) {
    auto store = PrefsStore::OpenInMemory();
    int commits = 0;
    store->SetCommitObserver([&] { ++commits; });
    store->SetInt("a", 1);
    {
        PrefsStore::Batch batch(store.get());
        store->SetInt("b", 2);
        store->DeleteKey("a");
        // Inside the batch the count still stands at 1, from the write of "a". The write and the
        // deletion are reported together when the batch ends, which brings it to 2.
        EXPECT_EQ(commits, 1);
    }
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_FALSE(store->HasKey("a"));
}

// A way to spoil the store's file. `damage` gets the directory as well, so that a row can also
// leave companion files beside the main one.
struct DamagedFileCase {
    const char* name;
    // Leaves a damaged store at `file`.
    std::function<void(const TempDir&, const fs::path& file)> damage;

    friend void PrintTo(const DamagedFileCase& c, std::ostream* os) { *os << c.name; }
};

class PrefsStoreDamagedFile : public testing::TestWithParam<DamagedFileCase> {};

// Records the damaged bytes, opens the store with stderr captured, and checks three things: the
// old bytes survive under a new name, one line tells the player about it, and the store that takes
// their place works and keeps what it is given.
TEST_P(PrefsStoreDamagedFile, IsMovedAsideAndAFreshStoreOpens) {
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    GetParam().damage(dir, file);
    // Read before opening, because Open moves the file away from this name.
    const std::string original = TempDir::Read(file);
    // A -wal or -shm file belongs to its database by name, so each must move along and keep its
    // suffix after the new name.
    std::map<std::string, std::string> companions;
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(file.string() + suffix)) companions[suffix] = TempDir::Read(file.string() + suffix);

    testing::internal::CaptureStderr();
    std::string error;
    auto store = Opened(PrefsStore::Open(file), error);
    // The capture ends before the assertion below, so a failed open does not leave stderr
    // redirected for the rest of the run.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store) << error;

    // The pattern must match the whole name, so companions are not counted:
    // prefs.db.damaged-12345678-123456 matches, the same name with -wal at its end does not.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (std::regex_match(entry.path().filename().string(),
                             std::regex(R"(prefs\.db\.damaged-\d{8}-\d{6})")))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDir::Read(aside[0]), original);
    for (const auto& [suffix, bytes] : companions)
        EXPECT_EQ(TempDir::Read(aside[0].string() + suffix), bytes);

    // No backup beside it: the player is told that progress starts afresh and where the file went.
    const std::string head = "fourfold: " + file.string() + " was damaged (";
    const std::string tail = "; there is no backup, so progress starts afresh, the damaged file is kept as " +
                             aside[0].filename().string() + "\n";
    // rfind with position 0 tests for a prefix. The reason between the opening bracket and the
    // tail is left open, as it differs with the kind of damage.
    EXPECT_EQ(log.rfind(head, 0), 0u) << log;
    EXPECT_TRUE(log.ends_with(tail)) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);

    EXPECT_FALSE(store->HasKey("k"));
    store->SetInt("k", 5);
    // Closes the fresh store before the file is opened again, so the 5 read below comes from the
    // disk and not from this object.
    store.reset();
    EXPECT_EQ(PrefsStore::Open(file).Value()->GetInt("k"), 5);
}

// The rows go from plain garbage to damage that is harder to notice: a file that is no database,
// one with stale companions beside it, and a real store with one spoiled page.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreDamagedFile,
    testing::Values(DamagedFileCase{"GarbageBytes",
                                    [](const TempDir& dir, const fs::path& file) {
                                        dir.Write(file.filename(),
                                                  std::string(5000, '\x5a') + "not a database");
                                    }},
                    DamagedFileCase{"GarbageWithLeftoverLog",
                                    [](const TempDir& dir, const fs::path& file) {
                                        dir.Write(file.filename(), "just some text\n");
                                        dir.Write(file.filename().string() + "-wal", "stale log");
                                        dir.Write(file.filename().string() + "-shm", "stale index");
                                    }},
                    DamagedFileCase{"DamagedTablePage",
                                    [](const TempDir&, const fs::path& file) {
                                        {
                                            // Closed at the end of its block, so that the store no
                                            // longer has the file open when its bytes are
                                            // overwritten. The fifty entries give the table some
                                            // content to lose.
                                            auto store = PrefsStore::Open(file).Value();
                                            for (int i = 0; i < 50; ++i)
                                                store->SetString("key" + std::to_string(i), "value");
                                        }
                                        // The header stays valid, so opening alone would not notice.
                                        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                                        // Skips the first 4096 bytes, one page at SQLite's usual
                                        // size, which hold the file header and the schema. The
                                        // stream is opened with `in` as well as `out`, because
                                        // `out` alone would truncate the file.
                                        f.seekp(4096);
                                        const std::string junk(4096, '\xff');
                                        f.write(junk.data(), std::streamsize(junk.size()));
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The backup is taken while the game goes on saving: it holds at least what
// was saved before it began, opens as a store of its own, and a second
// backup replaces the first whole.
TEST(PrefsStore, ABackupTakenWhileTheStoreSavesIsASoundCopy) {
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    auto store = PrefsStore::Open(file).Value();
    ASSERT_TRUE(store);
    // StartBackup copies from a store that opened sound, so without this the rest of the test
    // would have no backup to look at.
    ASSERT_TRUE(store->openedSound());
    for (int i = 0; i < 100; ++i) store->SetInt("before" + std::to_string(i), i);
    store->StartBackup();
    // These writes compete with the running copy. How many of them reach it depends on timing, so
    // the checks on the copy name just the hundred "before" entries.
    for (int i = 0; i < 300; ++i) store->SetString("during" + std::to_string(i), std::string(200, 'x'));
    store.reset(); // waits for the copy

    const fs::path backup = PrefsBackup::PathFor(file);
    ASSERT_TRUE(std::holds_alternative<PrefsBackup::Sound>(PrefsBackup::Check(backup)));
    // Restored into a directory of its own, so that the copy has to open without the original or
    // its companions nearby.
    TempDir other("prefs");
    ASSERT_FALSE(PrefsBackup::RestoreTo(backup, other.path() / "prefs.db").IsError());
    auto copy = PrefsStore::Open(other.path() / "prefs.db").Value();
    ASSERT_TRUE(copy);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(copy->GetInt("before" + std::to_string(i), -1), i);
    copy.reset();

    // A game killed while copying left its temporary file; one that runs still is copying.
    dir.Write("prefs.db.backup.tmp-999999999", "left by a killed game");
    dir.Write("prefs.db.backup.tmp-" + std::to_string(getppid()), "being written");
    ASSERT_FALSE(PrefsBackup::Take(file).IsError()) << "a second backup replaces the first";
    // The file with the living process's id is taken away by the test, so that the listing below
    // can demand exactly two names.
    fs::remove(dir.path() / ("prefs.db.backup.tmp-" + std::to_string(getppid())));
    // 100 "before" and 300 "during" entries make 400. The store opened here is a temporary and is
    // closed at the end of the statement, before the directory is listed.
    EXPECT_EQ(PrefsStore::Open(file).Value()->All().size(), 400u);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"prefs.db", "prefs.db.backup"})) << "no temporary file is left";
}

// One thing that may happen between two starts of the game. `between` gets the path of the store
// and derives the backup's path from it where it needs that.
struct BackupAgainCase {
    const char* what;
    std::function<void(const fs::path& db)> between; // what happens between the two starts
    bool copied;                                      // whether the second start takes a new backup
};
void PrintTo(const BackupAgainCase& c, std::ostream* os) { *os << c.what; }

class PrefsBackupAgain : public testing::TestWithParam<BackupAgainCase> {};

// Each start backs the store up, unless the backup beside it already holds
// every entry the store holds: a start that finds the store as the last one
// left it copies nothing (the backup stays the same file), and any change,
// or a backup that is not sound or not the owner's alone, is copied again.
TEST_P(PrefsBackupAgain, IsTakenOnlyWhenTheStoreIsNotWhatItHolds) {
    const auto& c = GetParam();
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db", backup = PrefsBackup::PathFor(file);
    // Stands for one run of the game. A failed ASSERT inside a lambda leaves the lambda and not
    // the test, so the test would go on and fail in the later checks.
    const auto start = [&] {
        auto store = PrefsStore::Open(file).Value();
        ASSERT_TRUE(store->openedSound());
        store->StartBackup();
    }; // the store waits for its backup as it goes
    {
        auto store = PrefsStore::Open(file).Value();
        store->SetInt("coins", 777);
        store->SetString("name", "ann");
        store->SetInt("level", 5);
    }
    start();
    ASSERT_TRUE(fs::exists(backup));
    c.between(file);
    // Taken after `between`, not before: the row that damages the backup changes its modification
    // time itself, and that must not count as a new copy.
    struct stat first {};
    // False in the row that removes the backup; any backup found afterwards then counts as new.
    const bool had = ::stat(backup.c_str(), &first) == 0;
    start();
    struct stat second {};
    ASSERT_EQ(::stat(backup.c_str(), &second), 0);
    // A new copy is another file (renamed over the old one).
    const bool replaced = !had || second.st_ino != first.st_ino || second.st_mtim.tv_sec != first.st_mtim.tv_sec ||
                          second.st_mtim.tv_nsec != first.st_mtim.tv_nsec;
    // The inode alone would not do to tell the files apart, since a file system may reuse the
    // number of a file it has just freed. The modification time, down to nanoseconds, is compared
    // as well.
    EXPECT_EQ(replaced, c.copied) << c.what;
    // Also holds for the row that set the backup to 0644, because the new copy is made for the
    // owner alone.
    EXPECT_EQ(second.st_mode & 0777, 0600u);

    // Either way the backup puts back what the store holds now.
    TempDir other("prefs");
    ASSERT_FALSE(PrefsBackup::RestoreTo(backup, other.path() / "prefs.db").IsError());
    EXPECT_EQ(PrefsStore::Open(other.path() / "prefs.db").Value()->All(), PrefsStore::Open(file).Value()->All())
        << c.what;
}

// What counts is the content and not whether something was written: setting "coins" to 777 again
// copies nothing, while "level" going from the number 5 to the text "5" is a change. The rows on
// the backup itself leave the store alone and still expect a new copy.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsBackupAgain,
    testing::Values(
        BackupAgainCase{"nothing changed", [](const fs::path&) {}, false},
        BackupAgainCase{"opened and closed without a write", [](const fs::path& db) { ASSERT_FALSE(PrefsStore::Open(db).IsError()); },
                        false},
        BackupAgainCase{"a value changed", [](const fs::path& db) { PrefsStore::Open(db).Value()->SetInt("coins", 778); },
                        true},
        BackupAgainCase{"a value written again as it was",
                        [](const fs::path& db) { PrefsStore::Open(db).Value()->SetInt("coins", 777); }, false},
        BackupAgainCase{"a number stored as text",
                        [](const fs::path& db) { PrefsStore::Open(db).Value()->SetString("level", "5"); }, true},
        BackupAgainCase{"a key added", [](const fs::path& db) { PrefsStore::Open(db).Value()->SetInt("hints", 0); }, true},
        BackupAgainCase{"a key removed", [](const fs::path& db) { PrefsStore::Open(db).Value()->DeleteKey("name"); }, true},
        BackupAgainCase{"the backup readable by others",
                        [](const fs::path& db) { ::chmod(PrefsBackup::PathFor(db).c_str(), 0644); }, true},
        BackupAgainCase{"the backup damaged",
                        [](const fs::path& db) {
                            std::fstream f(PrefsBackup::PathFor(db), std::ios::in | std::ios::out | std::ios::binary);
                            // SQLite's file header takes the first 100 bytes, so it stays valid
                            // and the damage falls on the page content right after it.
                            f.seekp(100);
                            f.write("damage", 6);
                        },
                        true},
        BackupAgainCase{"the backup gone", [](const fs::path& db) { fs::remove(PrefsBackup::PathFor(db)); }, true}),
    [](const auto& info) {
        // googletest allows only letters, digits and underscores in a test name, so "a key added"
        // becomes "akeyadded". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// A store opened damaged, read-only or in memory keeps the backup it has:
// the next sound start takes one.
TEST(PrefsStore, OnlyASoundStoreReplacesItsBackup) {
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    dir.Write("prefs.db", "not a database at all, just some words");
    // Opening the damaged file writes a message that another test checks; here it is caught and
    // dropped to keep the output quiet.
    testing::internal::CaptureStderr();
    auto store = PrefsStore::Open(file).Value();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store);
    // The store works, but it began empty in place of a damaged file. Were it to count as sound,
    // its backup could replace the last good copy of the player's progress with nothing.
    EXPECT_FALSE(store->openedSound());
    store->StartBackup();
    store.reset();
    EXPECT_FALSE(fs::exists(PrefsBackup::PathFor(file)));
    PrefsStore::OpenInMemory()->StartBackup(); // nothing to copy, and nothing happens
}

// --- a file that can be read but not written -------------------------------

void WriteValues(const fs::path& file) {
    auto store = PrefsStore::Open(file).Value();
    ASSERT_TRUE(store);
    store->SetInt("level", 7);
    store->SetString("lang", "FR");
}

// Checks what a read-only store shows and that it leaves the file as it was.
void ExpectReadOnlyCopy(std::unique_ptr<PrefsStore> store, const std::string& error) {
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_EQ(store->GetString("lang"), "FR");
    store->SetInt("level", 8);
    EXPECT_EQ(store->GetInt("level"), 8) << "the run sees its own changes";
}

// Holds what the read-only messages share: one line, a given start and a fixed ending. It uses
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string OneLineStartingWith(const std::string& log, const std::string& head) {
    EXPECT_EQ(log.rfind(head, 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(log.ends_with("; your progress is shown, but changes will not be kept\n")) << log;
    return log;
}

// Another program holds the write lock (as an open transaction in the
// sqlite3 shell would) until the test lets it go.
class LockHolder {
public:
    // Returns once the child has reported whether it holds the lock, so the caller needs no sleep.
    // The child sends its answer through `ready`; `release` carries no data, and closing it is the
    // sign to let go. Any failure on the way leaves locked() false.
    explicit LockHolder(const fs::path& file) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(ready[0]);
            // The child must drop its own copy of the writing end, or its read below would never
            // see the end of the pipe and the destructor would wait for ever.
            close(release[1]);
            sqlite3* db = nullptr;
            // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
            // first statement. The connection is left open on purpose, as the lock lasts as long
            // as the transaction.
            const bool locked = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char answer = locked ? '1' : '0';
            if (write(ready[1], &answer, 1) != 1) _exit(1);
            char ignored;
            // Blocks until the parent closes its end, when read returns 0. Leaving the process
            // then closes the database file and drops the lock.
            while (read(release[0], &ignored, 1) > 0) {}
            _exit(0);
        }
        // With the parent's copy closed, a child that dies without answering makes the read below
        // return 0 instead of blocking.
        close(ready[1]);
        close(release[0]);
        _release = release[1];
        char answer = 0;
        _locked = _pid > 0 && read(ready[0], &answer, 1) == 1 && answer == '1';
        close(ready[0]);
    }
    ~LockHolder() {
        // The pipe is closed before the wait, since the child exits only after that; the other way
        // round both would wait for each other. After the wait the lock is certainly gone.
        if (_release >= 0) close(_release);
        if (_pid > 0) waitpid(_pid, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return _locked; }
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
    int _release = -1;
    bool _locked = false;
};

TEST(PrefsStore, LockedFileIsReadAfterAWaitNamingTheHolder) {
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    WriteValues(file);
    {
        LockHolder holder(file);
        ASSERT_TRUE(holder.locked());
        testing::internal::CaptureStderr();
        std::string error;
        auto store = Opened(PrefsStore::Open(file), error);
        const std::string log = testing::internal::GetCapturedStderr();
        OneLineStartingWith(log, "fourfold: preferences file " + file.string() + " is locked by another process (");
        // The holder is a separate process, so its id differs from the test's own and the message
        // has to find out who really has the lock.
        EXPECT_NE(log.find("pid " + std::to_string(holder.pid()) + ")"), std::string::npos) << log;
        ExpectReadOnlyCopy(std::move(store), error);
    }
    // Opened after the holder's scope has ended. Level is 7 again although the read-only run had
    // set it to 8.
    auto store = PrefsStore::Open(file).Value();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->readOnly()) << "the lock is gone";
    EXPECT_EQ(store->GetInt("level"), 7) << "nothing of the locked run was kept";
}

// Makes the file or its directory unwritable for this process: by its
// permissions, or for root (whom permissions do not stop) by a read-only
// bind mount in a mount namespace of the test's own.
class WriteProtection {
public:
    // `directory` picks the mode for the permission route: 0555 keeps a directory searchable, so
    // the file inside can still be reached but nothing can be created beside it, while 0444 is
    // enough for a file. The caller must check ok(), and why() gives the reason for skipping.
    WriteProtection(const fs::path& target, bool directory) : _target(target) {
        if (geteuid() != 0) {
            _mode = fs::status(target).permissions();
            fs::permissions(target, directory ? fs::perms(0555) : fs::perms(0444));
            _ok = true;
            return;
        }
        // Static, so the process leaves its mount namespace once for all objects of this class.
        // Making every mount private afterwards keeps the mounts made here from spreading back to
        // the rest of the system.
        static const bool ownNamespace =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace) {
            _why = std::string("no mount namespace for a read-only mount: ") + std::strerror(errno);
            return;
        }
        // Two calls are needed: Linux ignores the read-only flag when a bind mount is first made,
        // so it is applied by a remount.
        _mounted = mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
        _ok = _mounted &&
              mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        if (!_ok) _why = std::string("no read-only bind mount: ") + std::strerror(errno);
    }
    ~WriteProtection() {
        // Depends on _mounted and not on _ok, so that a bind mount whose remount failed is taken
        // away too.
        if (_mounted) umount2(_target.c_str(), 0);
        if (_mode) fs::permissions(_target, *_mode);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool ok() const { return _ok; }
    bool byMount() const { return _mounted; }
    const std::string& why() const { return _why; }

private:
    fs::path _target;
    // Set just when permissions were changed; it holds the mode to put back. With a mount it stays
    // empty and the destructor leaves the mode alone.
    std::optional<fs::perms> _mode;
    bool _mounted = false;
    bool _ok = false;
    std::string _why;
};

struct UnwritableCase {
    const char* name;
    bool directory; // the directory is protected, not the file
    const char* says; // when protected by permissions; a read-only mount is named as such

    friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class PrefsStoreUnwritable : public testing::TestWithParam<UnwritableCase> {};

// The same body serves both kinds of protection and, in each, both ways of applying it. The
// expected words of the system come from the system itself, so the test does not have to know
// which error to expect.
TEST_P(PrefsStoreUnwritable, IsReadAndSaysWhichPermissionIsMissing) {
    const UnwritableCase& c = GetParam();
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    WriteValues(file);
    const std::string before = TempDir::Read(file);
    const fs::path target = c.directory ? dir.path() : file;
    {
        WriteProtection protection(target, c.directory);
        // Skipping returns from the test, and the destructor still undoes whatever part of the
        // protection was applied.
        if (!protection.ok()) GTEST_SKIP() << protection.why();
        // Proves that the protection really works for this user, and sets errno for the next line:
        // permission denied with file modes, read-only file system with a mount.
        ASSERT_NE(access(target.c_str(), W_OK), 0);
        const std::string denied = std::strerror(errno);

        testing::internal::CaptureStderr();
        std::string error;
        auto store = Opened(PrefsStore::Open(file), error);
        const std::string log = testing::internal::GetCapturedStderr();
        OneLineStartingWith(log, "fourfold: preferences file " + file.string() + " cannot be written");
        if (!protection.byMount()) {
            EXPECT_NE(log.find(c.says), std::string::npos) << log;
        }
        EXPECT_NE(log.find(denied), std::string::npos) << log;
        ExpectReadOnlyCopy(std::move(store), error);
    }
    // Compared once the store is closed and the protection lifted, so a late write on closing
    // would show as well.
    EXPECT_EQ(TempDir::Read(file), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreUnwritable,
                         testing::Values(UnwritableCase{"ReadOnlyFile", false, "the file's mode is"},
                                         UnwritableCase{"ReadOnlyDirectory", true, "its directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the environment, not the file ------------------------------------------

// A small file system of the test's own (root only), filled to the last
// byte on request: how a full disk looks to the store.
class SmallDisk {
public:
    // Creates the directory in either case, but mounts just for root. The mount is a tmpfs of one
    // megabyte, small enough to fill at once, in a namespace of the process's own so that it is
    // not seen outside.
    explicit SmallDisk(const fs::path& where) : _where(where) {
        fs::create_directories(where);
        if (geteuid() != 0) {
            _why = "only root can mount a small file system to fill";
            return;
        }
        static const bool ownNamespace =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace) {
            _why = std::string("no mount namespace for a small file system: ") + std::strerror(errno);
            return;
        }
        _mounted = mount("tmpfs", where.c_str(), "tmpfs", 0, "size=1m,mode=0700") == 0;
        if (!_mounted) _why = std::string("no tmpfs mount: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        // MNT_DETACH takes the mount out of the tree even if some file on it is still open.
        if (_mounted) umount2(_where.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return _mounted; }
    const std::string& why() const { return _why; }

    // Writes a filler until the disk takes no more.
    void Fill() {
        const int fd = ::open((_where / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        // Whole blocks first, for speed; single bytes then use up whatever room is too small for a
        // block. The check of errno makes sure that the loop ended for lack of space and not for
        // another error.
        while (::write(fd, block.data(), block.size()) > 0) {}
        while (::write(fd, block.data(), 1) > 0) {}
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    void Free() { fs::remove(_where / "filler"); }

private:
    fs::path _where;
    bool _mounted = false;
    std::string _why;
};

// A full disk says nothing about the store: the game shows the progress
// as it is, keeps the file where it is, and once there is room again the
// store opens as it was, not from an older backup.
TEST(PrefsStore, AFullDiskLeavesASoundStoreWhereItIs) {
    TempDir dir("prefs");
    // Declared after `dir` and so destroyed before it: the mount is gone by the time the directory
    // around it is dealt with.
    SmallDisk disk(dir.path() / "disk");
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    const fs::path file = dir.path() / "disk" / "prefs.db";
    WriteValues(file);
    ASSERT_FALSE(PrefsBackup::Take(file).IsError()) << "an older backup beside it, as a game leaves one";
    {
        auto store = PrefsStore::Open(file).Value();
        store->SetInt("level", 7);
    }
    // Both files are read before the disk is filled, to show later that neither the store nor its
    // backup was touched.
    const std::string before = TempDir::Read(file), backup = TempDir::Read(PrefsBackup::PathFor(file));
    disk.Fill();

    testing::internal::CaptureStderr();
    std::string error;
    auto store = Opened(PrefsStore::Open(file), error);
    const std::string log = testing::internal::GetCapturedStderr();
    OneLineStartingWith(log, "fourfold: preferences file " + file.string() + " cannot be written: the disk is full");
    ExpectReadOnlyCopy(std::move(store), error);
    // SQLite's empty -wal and -shm may be there; nothing was moved aside or replaced.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_EQ(TempDir::Read(file), before);
    EXPECT_EQ(TempDir::Read(PrefsBackup::PathFor(file)), backup);

    disk.Free();
    testing::internal::CaptureStderr();
    auto again = PrefsStore::Open(file).Value();
    // An empty stderr means that the store was opened the ordinary way, since a damaged file would
    // have been reported there.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no restore, no word";
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->openedSound());
    EXPECT_EQ(again->GetInt("level"), 7);
}

// Something at the store's path that the game did not make. `says` is the part of the error that
// must name the reason.
struct NotTheGamesCase {
    const char* name;
    std::function<void(const fs::path& dir)> make; // puts something at dir/prefs.db
    const char* says;

    friend void PrintTo(const NotTheGamesCase& c, std::ostream* os) { *os << c.name; }
};

// Another program's SQLite file, or a link, where the store belongs: the
// game neither writes to it nor moves it, and runs without keeping
// anything there.
class PrefsStoreNotTheGames : public testing::TestWithParam<NotTheGamesCase> {};

// Makes a sound SQLite file through the library directly, not through the store. Its table name,
// accounts, is what the refusal is expected to quote.
void MakeForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE accounts (name TEXT, balance INTEGER); INSERT INTO accounts VALUES "
                               "('ann', 12); PRAGMA user_version = 42;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Takes a picture of the directory before and after a refused open and demands that they are
// equal. An extra name, such as a -wal file or a moved copy, would fail it just as changed bytes
// would.
TEST_P(PrefsStoreNotTheGames, IsLeftAsItIs) {
    const auto& c = GetParam();
    TempDir dir("prefs");
    MakeForeignDatabase(dir.path() / "elsewhere.db");
    c.make(dir.path());
    const fs::path file = dir.path() / "prefs.db";
    // Every name in the directory, and what each holds (a link, what it leads to).
    const auto contents = [&] {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            out[entry.path().filename()] = fs::is_symlink(entry.symlink_status())
                                               ? "link to " + fs::read_symlink(entry.path()).string()
                                               : TempDir::Read(entry.path());
        return out;
    };
    const auto before = contents();

    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Opened(PrefsStore::Open(file), error));
    // The refusal reaches the caller in the returned error alone, in one line, and is not printed
    // as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(contents() == before) << "nothing written, made or moved aside";
}

// The dangling link is the sharpest row, as a check that follows links would take the path for
// free. Opening through it could create nowhere.db, which the comparison of the directory would
// show.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreNotTheGames,
    testing::Values(
        NotTheGamesCase{"AnotherProgramsDatabase",
                        [](const fs::path& dir) { fs::copy_file(dir / "elsewhere.db", dir / "prefs.db"); },
                        "holds tables that are not the game's (\"accounts\")"},
        NotTheGamesCase{"ALinkToAnotherProgramsDatabase",
                        [](const fs::path& dir) { fs::create_symlink(dir / "elsewhere.db", dir / "prefs.db"); },
                        "is a link"},
        NotTheGamesCase{"ADanglingLink",
                        [](const fs::path& dir) { fs::create_symlink(dir / "nowhere.db", dir / "prefs.db"); },
                        "is a link"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a killed copy left while it wrote a temporary file is removed with
// all its companions; a living one's, and names that are not temporaries
// of this file, stay.
TEST(PrefsStore, TheCleanUpOfAKilledCopyTakesItsCompanions) {
    TempDir dir("prefs");
    const fs::path file = dir.path() / "prefs.db";
    WriteValues(file);
    // As in the backup test above, the first id can belong to no process, while the test's parent
    // is running.
    const std::string dead = "999999999", living = std::to_string(getppid());
    // The names a killed copy may leave: the temporary file, its journal, the same with a further
    // suffix of sixteen hexadecimal digits, and the journal of that one.
    const std::vector<std::string> removed = {
        "prefs.db.backup.tmp-" + dead, "prefs.db.backup.tmp-" + dead + "-journal",
        "prefs.db.backup.tmp-" + dead + "-00ff00ff00ff00ff", "prefs.db.backup.tmp-" + dead + "-00ff00ff00ff00ff-journal"};
    // The first two have the right form but a living owner. The others have the dead id yet break
    // the form: a letter after the number, a letter after "-journal", and a suffix that is not
    // hexadecimal.
    const std::vector<std::string> kept = {"prefs.db.backup.tmp-" + living + "-journal",
                                           "prefs.db.backup.tmp-" + living + "-00ff00ff00ff00ff",
                                           "prefs.db.backup.tmp-" + dead + "x", "prefs.db.backup.tmp-" + dead + "-journalx",
                                           "prefs.db.backup.tmp-" + dead + "-NOTHEX"};
    for (const auto& name : removed) dir.Write(name, "left by a killed game");
    for (const auto& name : kept) dir.Write(name, "not for the clean-up");
    // Taking a backup is what runs the clean-up, so it comes after the files are in place.
    ASSERT_FALSE(PrefsBackup::Take(file).IsError());
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
}

TEST(PrefsStore, OpenReportsWhyWhenNoStoreCanBeMade) {
    TempDir dir("prefs");
    // A plain file stands where the parent directory would have to be, so the directory cannot be
    // made whatever rights the process has; this works for root too.
    dir.Write("blocker", "a file where a directory should be");
    std::string error;
    EXPECT_FALSE(Opened(PrefsStore::Open(dir.path() / "blocker" / "prefs.db"), error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST(PrefsStore, CurrentFallsBackToAStandInStore) {
    PrefsStore* standIn = PrefsStore::Current();
    ASSERT_NE(standIn, nullptr);
    auto store = PrefsStore::OpenInMemory();
    PrefsStore::SetCurrent(store.get());
    EXPECT_EQ(PlayerPrefs(), store.get());
    // SetCurrent was given a bare pointer and `store` still owns the object. It has to be unset
    // before the test ends, or later callers would be handed a destroyed store.
    PrefsStore::SetCurrent(nullptr);
    EXPECT_EQ(PlayerPrefs(), standIn);
}

} // namespace
} // namespace ff
