#include "platform/services/PrefsStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include <unistd.h>

#include "platform/base/ErrorOr.h"
#include "platform/services/FileLocks.h"
#include "platform/services/PrefsBackup.h"
#include "platform/services/PrefsConnection.h"
#include "platform/services/PrivateFiles.h"
#include "platform/services/SqliteUri.h"

// Opening the preferences file: the checks that tell a damaged file from one
// that is locked or write-protected, keeping a damaged file aside, putting
// the backup back, and the read-only copy.

namespace ff {

namespace fs = std::filesystem;

namespace {

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
    file += std::string(suffix);
    return file;
}

// A store is damaged only when SQLite says so of its content. Every other
// failure says nothing about the file itself, and moving it aside would lose
// a good store: another program holds the lock, the disk is full (a full
// disk often comes back as an I/O error on the -shm), the file or its
// directory is write-protected or cannot be opened. The file is then read
// as it is, and left where it is.
bool IsDamage(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_ERROR: // e.g. "no such table": the file holds no store of ours
        return true;
    default:
        return false;
    }
}

// How long opening waits for another connection's lock, in all: long
// enough for another copy of the game to finish a write, short enough that
// a start never seems to hang.
constexpr auto kLockWait = std::chrono::seconds(2);

// A busy handler with one deadline for every step of an open, so the steps'
// waits do not add up.
struct LockWait {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + kLockWait;

    static int Retry(void* self, int) {
        if (std::chrono::steady_clock::now() >= static_cast<LockWait*>(self)->deadline) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return 1;
    }
};


// Why a step of opening failed, with what the recovery needs to tell a
// damaged file from a locked or write-protected one.
struct Failure {
    int code = SQLITE_OK;
    std::string why;
    int systemError = 0; // the errno behind an I/O error, when SQLite knows it
    bool foreign = false; // a database of another program's: never to be touched
};

// A step of opening: done, or why not.
using Step = ErrorOr<void, Failure>;

// Looks at the file without SQLite: given a stale -wal beside a file that is
// not a database, SQLite would rewrite and then delete the companions, losing
// what should be moved aside with it.
Step CheckHeader(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {}; // missing is fine; unreadable is SQLite's to report
    char header[16] = {};
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    static constexpr char magic[] = "SQLite format 3";
    if (got == 0 || (got == sizeof header && std::memcmp(header, magic, sizeof magic) == 0))
        return {};
    return Failure{SQLITE_NOTADB, sqlite3_errstr(SQLITE_NOTADB)};
}

Failure Fail(int code, std::string why, int systemError = 0) {
    return Failure{code, why.empty() ? std::string(sqlite3_errstr(code)) : std::move(why), systemError};
}

// The same for the connection's last error.
Failure FailOn(sqlite3* db, int code) { return Fail(code, sqlite3_errmsg(db), sqlite3_system_errno(db)); }

Step Connect(PrefsConnection& c, const std::string& name, int flags, LockWait* wait) {
    const int rc = sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, c.db ? sqlite3_errmsg(c.db) : "");
    sqlite3_extended_result_codes(c.db, 1);
    if (wait)
        sqlite3_busy_handler(c.db, LockWait::Retry, wait);
    else
        sqlite3_busy_timeout(c.db, 2000);
    return {};
}

// Opening reads nothing; only a query finds out whether this is a usable
// database. Checked before anything writes to the file.
Step CheckContent(PrefsConnection& c) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return FailOn(c.db, rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text ? text : "";
    } else {
        verdict = sqlite3_errmsg(c.db);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return Fail(rc, verdict, sqlite3_system_errno(c.db));
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        return Fail(SQLITE_CORRUPT, "database disk image is malformed: " + verdict);
    }
    return {};
}

// A database that holds tables besides the game's own is another program's
// file (a link or a mistake put it here): the game neither writes to it nor
// moves it.
Step CheckOwnTables(PrefsConnection& c) {
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(c.db,
                                "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs' "
                                "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name",
                                -1, &list, nullptr);
    if (rc != SQLITE_OK) return FailOn(c.db, rc);
    std::string names;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", name ? name : "");
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE) return FailOn(c.db, rc);
    if (names.empty()) return {};
    Failure failure = Fail(SQLITE_ERROR, "it holds tables that are not the game's (" + names + ")");
    failure.foreign = true;
    return failure;
}

// The first commit of a run syncs the log's header, which may wait on the
// disk for a while. Rewriting the header's own value on a connection of its
// own starts this run's log beside the start, so the game's first change
// does not wait for the disk (unless it comes before the log is started).
void StartLog(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, int(std::chrono::milliseconds(kLockWait).count()));
        // Should this fail, the game's first change starts the log itself.
        sqlite3_exec(db, "BEGIN IMMEDIATE; PRAGMA user_version = 1; COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// The table and the statements. Taking the write lock once here finds out
// at start whether writes can happen, instead of at the first one.
Step Prepare(PrefsConnection& c) {
    // WAL with synchronous=NORMAL: a commit is in the log before the call
    // returns, so a killed process loses nothing; only power loss could.
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=NORMAL;"
                        "BEGIN IMMEDIATE;"
                        // No declared type on value: it keeps what was bound (INTEGER or TEXT).
                        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                        "COMMIT;";
    int rc = sqlite3_exec(c.db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailOn(c.db, rc);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&c.get, "SELECT value FROM prefs WHERE key = ?1"},
        {&c.set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&c.has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&c.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&c.removeAll, "DELETE FROM prefs"},
        {&c.all, "SELECT key, value FROM prefs ORDER BY key"},
    };
    for (const auto& [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, sqlite3_errmsg(c.db));
    }
    return {};
}

// Leaves `c` usable for reading and writing the file, or returns why not
// (the caller then drops it).
Step TryOpen(PrefsConnection& c, const std::string& file, LockWait& wait) {
    FF_TRY(CheckHeader(file));
    FF_TRY(Connect(c, file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, &wait));
    // SQLite quietly opens a write-protected file for reading only.
    if (sqlite3_db_readonly(c.db, "main") == 1) return Fail(SQLITE_READONLY, "");
    FF_TRY(CheckContent(c));
    FF_TRY(CheckOwnTables(c));
    FF_TRY(Prepare(c));
    sqlite3_busy_timeout(c.db, 2000);
    return {};
}

// The file's contents copied into memory, read without writing anything,
// so the player's progress shows while changes stay in this run.
Step OpenCopy(PrefsConnection& c, const fs::path& file, LockWait& wait) {
    PrefsConnection source;
    Step opened = Connect(source, SqliteFileUri(file, "mode=ro"),
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, &wait);
    if (!opened.IsError()) opened = CheckContent(source);
    if (opened.IsError() && (opened.Error().code & 0xff) != SQLITE_BUSY &&
        (opened.Error().code & 0xff) != SQLITE_LOCKED) {
        // A WAL database needs its -shm beside it, which a read-only
        // directory cannot hold; unchanging, the file reads without one.
        PrefsConnection still;
        Step again = Connect(still, SqliteFileUri(file, "mode=ro&immutable=1"),
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, &wait);
        if (!again.IsError()) again = CheckContent(still);
        if (again.IsError()) return opened;
        std::swap(source.db, still.db);
        opened = {};
    }
    if (opened.IsError()) return opened;
    FF_TRY(Connect(c, ":memory:", SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_backup* copy = sqlite3_backup_init(c.db, "main", source.db, "main");
    if (!copy) return Fail(sqlite3_errcode(c.db), sqlite3_errmsg(c.db));
    const int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) return Fail(rc, "");
    return Prepare(c);
}

// "r--r--r--", as ls shows it.
std::string ModeText(fs::perms p) {
    const unsigned bits = unsigned(p) & 0777u;
    std::string text;
    for (int i = 8; i >= 0; --i) text += (bits >> i & 1u) ? "rwx"[(8 - i) % 3] : '-';
    return text;
}

// Why the store cannot be written, for the player: who holds the lock, or
// which permission is missing.
std::string WhyNotWritable(const fs::path& file, const Failure& failure) {
    const int code = failure.code & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // In WAL mode the write lock is byte 120 of the -shm file; otherwise
        // the locks sit in the database file itself.
        auto holder = FileLocks::HolderOf(WithSuffix(file, "-shm"), 120, 120);
        if (!holder && !fs::exists(WithSuffix(file, "-shm"))) holder = FileLocks::HolderOf(file);
        if (!holder) return "is locked by another process";
        return fmt::format("is locked by another process ({}pid {})",
                           holder->name.empty() ? "" : holder->name + ", ", holder->pid);
    }
    std::error_code ec;
    if (::access(file.c_str(), W_OK) != 0) {
        const int denied = errno;
        // On a read-only file system no mode would help.
        if (denied == EROFS) return fmt::format("cannot be written ({})", std::strerror(denied));
        const auto status = fs::status(file, ec);
        return fmt::format("cannot be written ({}; the file's mode is {})", std::strerror(denied),
                           ModeText(status.permissions()));
    }
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(dir.c_str(), W_OK) != 0) {
        const std::string why = std::strerror(errno);
        const auto status = fs::status(dir, ec);
        return fmt::format("cannot be written: its directory {} is not writable ({}; its mode is {})", dir.string(),
                           why, ModeText(status.permissions()));
    }
    if (failure.systemError == ENOSPC || (failure.code & 0xff) == SQLITE_FULL)
        return fmt::format("cannot be written: the disk is full ({})", failure.why);
    return fmt::format("cannot be written ({})", failure.why);
}

// Renames the file (and its WAL companions) out of the way, keeping all of
// them; returns the new name.
ErrorOr<fs::path> MoveAside(const fs::path& file) {
    const std::string stem = ".damaged-" + LocalStamp();
    fs::path aside = WithSuffix(file, stem);
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = WithSuffix(file, fmt::format("{}-{}", stem, n));
    fs::rename(file, aside, ec);
    if (ec) return Error(fmt::format("could not move it aside to {}: {}", aside.string(), ec.message()));
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        // A stale log left beside a fresh database could be replayed into it.
        if (ec) fs::remove_all(from, ec);
    }
    return aside;
}

uint32_t BigEndian32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

struct LogState {
    std::string damage; // SQLite cannot use it as this store's log
    bool cutOff = false; // its last write was cut off: SQLite keeps what came before
};

// Shorter than a header, a log is unused: SQLite treats it as empty.
LogState ReadLogState(const fs::path& wal, uintmax_t size) {
    if (size < 32) return {};
    unsigned char header[32] = {};
    std::FILE* f = std::fopen(wal.c_str(), "rb");
    if (!f) return {}; // unreadable is SQLite's to report
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    const uint32_t magic = BigEndian32(header);
    if (got != sizeof header || (magic != 0x377f0682 && magic != 0x377f0683))
        return {"it is not a write-ahead log"};
    // Each write appends whole frames: a page and its 24-byte header.
    const uint32_t pageSize = BigEndian32(header + 8);
    return {{}, pageSize >= 512 && (size - 32) % (pageSize + 24) != 0};
}

// A -wal or -shm in a state SQLite cannot use is kept aside before the
// store opens, so the main file is read as it was instead of failing to
// open or losing the companion to SQLite's clean-up. The -shm is only an
// index SQLite rebuilds from the log on the first open, so its contents
// never matter; a log with a foreign header would be thrown away. Nothing
// is touched while another process uses the store.
void KeepDamagedCompanions(const fs::path& file) {
    std::error_code ec;
    struct Found {
        fs::path companion;
        std::string why;
        bool cutOff = false;
    };
    std::vector<Found> found;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        const auto status = fs::symlink_status(companion, ec);
        if (!fs::exists(status)) continue;
        Found f{companion, {}, false};
        if (fs::is_directory(status))
            f.why = "it is a directory";
        else if (!fs::is_regular_file(status))
            f.why = "it is not a file";
        else if (std::string_view(suffix) == "-wal") {
            const LogState log = ReadLogState(companion, fs::file_size(companion, ec));
            f.cutOff = log.cutOff;
            f.why = log.damage;
        }
        if (f.cutOff || !f.why.empty()) found.push_back(std::move(f));
    }
    // Asked only when there is something to say: the kernel's lock table can
    // be slow to read while other programs lock files.
    if (found.empty() || FileLocks::HolderOf(WithSuffix(file, "-shm")) || FileLocks::HolderOf(file)) return;
    for (const auto& [companion, why, cutOff] : found) {
        if (cutOff)
            fmt::print(stderr, "fourfold: {} ends in a write that was cut off; what was saved before it is kept\n",
                       companion.string());
        if (why.empty()) continue;
        fs::path aside = WithSuffix(companion, ".damaged-" + LocalStamp());
        fs::rename(companion, aside, ec);
        if (ec) {
            fmt::print(stderr, "fourfold: {} is damaged ({}) and could not be moved aside: {}\n", companion.string(),
                       why, ec.message());
            continue;
        }
        fmt::print(stderr, "fourfold: {} was damaged ({}); {} is read as it was, the damaged file is kept as {}\n",
                   companion.string(), why, file.filename().string(), aside.filename().string());
    }
}

// Damage SQLite would not report: a directory where the file belongs, or,
// when there is a backup to put back, a file that is gone or empty (SQLite
// would start a new store in its place). Nothing when none is seen: this is
// what the look found, not a failure of the look.
std::optional<std::string> DamageBeforeOpening(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (fs::is_directory(status)) return "it is a directory";
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status)) return "it is not a file";
    if (!fs::exists(PrefsBackup::PathFor(file), ec)) return std::nullopt;
    if (!fs::exists(status)) return "it is missing";
    if (fs::is_regular_file(status) && fs::file_size(file, ec) == 0 && !ec) return "it is empty";
    return std::nullopt;
}

// The store at `file` after it was found damaged (`why`): the damaged file is
// kept aside and the backup, when it is sound, put in its place; else a
// fresh store. One line on stderr says which. An error when no store can be
// opened there.
template <typename Connect>
auto Recover(const fs::path& file, const std::string& why, Connect connect)
    -> ErrorOr<typename std::invoke_result_t<Connect, std::string>::ValueType> {
    std::error_code ec;
    const bool missing = !fs::exists(fs::symlink_status(file, ec));
    std::string kept;
    if (!missing) {
        ErrorOr<fs::path> aside = MoveAside(file);
        if (aside.IsError())
            return Error(fmt::format("{} could not be read ({}) and {}", file.string(), why, aside.Error().Message()));
        kept = aside->filename().string();
    }
    const std::string what = missing ? "was missing" : fmt::format("was damaged ({})", why);
    const std::string keptText = missing ? "" : ", the damaged file is kept as " + kept;
    const fs::path backup = PrefsBackup::PathFor(file);
    const auto sound = PrefsBackup::Check(backup);
    std::string afresh;
    if (const auto* taken = std::get_if<PrefsBackup::Sound>(&sound)) {
        if (auto restored = PrefsBackup::RestoreTo(backup, file); restored.IsError()) {
            afresh = fmt::format("the backup could not be put back ({})", restored.Error().Message());
        } else if (auto impl = connect(file.string()); !impl.IsError()) {
            fmt::print(stderr, "fourfold: {} {}; restored the backup of {}{}\n", file.string(), what,
                       PrefsBackup::TimeText(taken->takenAt), keptText);
            return std::move(impl).Value();
        } else {
            afresh = fmt::format("the backup could not be opened ({})", impl.Error().why);
            fs::remove(file, ec); // a copy: the backup itself stays
        }
    } else {
        const auto& notSound = std::get<std::string>(sound);
        afresh = notSound == "there is none" ? "there is no backup"
                                             : fmt::format("its backup is damaged too ({})", notSound);
    }
    auto impl = connect(file.string());
    if (impl.IsError()) return Error(fmt::format("could not open {}: {}", file.string(), impl.Error().why));
    fmt::print(stderr, "fourfold: {} {}; {}, so progress starts afresh{}\n", file.string(), what, afresh, keptText);
    return std::move(impl).Value();
}

} // namespace

ErrorOr<std::unique_ptr<PrefsStore>> PrefsStore::Open(const fs::path& dbFile) {
    LockWait wait;
    auto connect = [&](const std::string& file) -> ErrorOr<std::unique_ptr<Impl>, Failure> {
        // Made here first, so it is the player's alone; SQLite gives its
        // -wal and -shm the database's own mode. An empty file is a new
        // store. When it cannot be made, opening says why.
        std::error_code missing;
        if (!fs::exists(file, missing)) PrivateFiles::Touch(file);
        auto impl = std::make_unique<Impl>();
        FF_TRY(TryOpen(*impl, file, wait));
        return impl;
    };
    try {
        std::error_code ec;
        if (dbFile.has_parent_path()) FF_TRY(PrivateFiles::MakeDirectory(dbFile.parent_path()));
        // Only the game's own file: a link could lead anywhere.
        if (fs::is_symlink(fs::symlink_status(dbFile, ec)))
            return Error(fmt::format("{} is a link, which the game does not follow; it was left as it is",
                                     dbFile.string()));
        KeepDamagedCompanions(dbFile);
        std::optional<std::string> damage = DamageBeforeOpening(dbFile);
        std::unique_ptr<Impl> impl;
        bool readOnly = false;
        if (!damage) {
            auto connected = connect(dbFile.string());
            if (!connected.IsError()) {
                impl = std::move(connected).Value();
            } else {
                const Failure& failure = connected.Error();
                const bool present = fs::exists(dbFile, ec);
                if (failure.foreign)
                    return Error(fmt::format("{} was left as it is: {}", dbFile.string(), failure.why));
                if (present && !IsDamage(failure.code)) {
                    const std::string why = WhyNotWritable(dbFile, failure);
                    impl = std::make_unique<Impl>();
                    if (auto copied = OpenCopy(*impl, dbFile, wait); copied.IsError())
                        return Error(fmt::format("could not open {}: it {} and could not be read ({})",
                                                 dbFile.string(), why, copied.Error().why));
                    readOnly = true;
                    fmt::print(stderr,
                               "fourfold: preferences file {} {}; your progress is shown, but changes will not be "
                               "kept\n",
                               dbFile.string(), why);
                } else if (!present) {
                    return Error(fmt::format("could not open {}: {}", dbFile.string(), failure.why));
                } else {
                    damage = failure.why;
                }
            }
        }
        if (damage) {
            FF_TRY_ASSIGN(impl, Recover(dbFile, *damage, connect));
        }
        auto store = std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), dbFile));
        store->_readOnly = readOnly;
        store->_openedSound = !readOnly && !damage;
        if (!readOnly) store->_impl->logStart = std::thread(StartLog, dbFile);
        return store;
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

ErrorOr<std::unique_ptr<PrefsStore>> PrefsStore::OpenReadOnly(const fs::path& dbFile) {
    try {
        LockWait wait;
        auto impl = std::make_unique<Impl>();
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(dbFile, ec)))
            return Error(fmt::format("{} is a link, which the game does not follow", dbFile.string()));
        if (auto copied = OpenCopy(*impl, dbFile, wait); copied.IsError())
            return Error(fmt::format("could not read {}: {}", dbFile.string(), copied.Error().why));
        auto store = std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), dbFile));
        store->_readOnly = true;
        return store;
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    if (Connect(*impl, ":memory:", SQLITE_OPEN_READWRITE, nullptr).IsError() || Prepare(*impl).IsError())
        return nullptr;
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), {}));
}

} // namespace ff
