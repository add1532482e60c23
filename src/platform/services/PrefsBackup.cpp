#include "platform/services/PrefsBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/services/SqliteUri.h"
#include "platform/services/TemporaryFiles.h"

namespace ff {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = 0600;

// One connection, closed with its statements.
class Database {
public:
    Database() = default;
    ~Database() { sqlite3_close_v2(_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    ErrorOr<void> Open(const std::string& name, int flags) {
        if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) != SQLITE_OK)
            return Error(_db ? sqlite3_errmsg(_db) : "out of memory");
        sqlite3_busy_timeout(_db, 2000);
        return {};
    }
    // The first column of the first row, or why the statement failed.
    ErrorOr<std::string> Scalar(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr) != SQLITE_OK) return Error(sqlite3_errmsg(_db));
        const int rc = sqlite3_step(stmt);
        ErrorOr<std::string> out = Error(sqlite3_errmsg(_db));
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out = std::string(text ? text : "");
        } else if (rc == SQLITE_DONE) {
            out = std::string();
        }
        sqlite3_finalize(stmt);
        return out;
    }
    ErrorOr<void> Exec(const char* sql) {
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
        return Error(sqlite3_errmsg(_db));
    }
    sqlite3* get() const { return _db; }
    ErrorOr<void> Close() {
        const int rc = sqlite3_close(_db);
        if (rc != SQLITE_OK) return Error(sqlite3_errstr(rc));
        _db = nullptr;
        return {};
    }

private:
    sqlite3* _db = nullptr;
};

Error Errno(const std::string& what) {
    return Error(what + ": " + std::strerror(errno));
}

ErrorOr<void> Flush(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Errno("cannot open " + file.string());
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) {
        errno = error;
        return Errno("cannot flush " + file.string());
    }
    return {};
}

// The rename is on the disk only once the directory is.
void FlushDirectory(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

ErrorOr<void> Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        FlushDirectory(to);
        return {};
    }
    Error why = Errno("cannot replace " + to.string());
    ::unlink(from.c_str());
    return why;
}

// The temporary copy goes when a step of the copy fails.
ErrorOr<void> CopyInto(Database& source, Database& copy, const fs::path& temporary) {
    FF_TRY(copy.Open(temporary.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW));
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (!backup) return Error(sqlite3_errmsg(copy.get()));
    int rc = SQLITE_OK;
    // The game's connection may hold a lock for the moment of a write.
    for (int attempt = 0; attempt < 200; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return Error(sqlite3_errstr(rc));
    // The copy carries the source's WAL mark; as a plain rollback file it
    // reads without a -shm beside it, read-only or immutable.
    FF_TRY(copy.Exec("PRAGMA journal_mode=DELETE"));
    FF_TRY(copy.Close());
    return Flush(temporary);
}

ErrorOr<void> Copy(const fs::path& from, const fs::path& dbFile) {
    Database source, copy;
    FF_TRY(source.Open(SqliteFileUri(from, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW));
    TemporaryFiles::RemoveOrphaned(dbFile);
    // Made here, only the owner's, before SQLite fills it.
    FF_TRY_ASSIGN(const TemporaryFiles::Created created, TemporaryFiles::Create(dbFile, kOwnerOnly));
    ::close(created.fd);
    const fs::path& temporary = created.path;
    if (auto copied = CopyInto(source, copy, temporary); copied.IsError()) {
        (void)copy.Close(); // the copy's own failure is the one to tell
        ::unlink(temporary.c_str());
        ::unlink((temporary.string() + "-journal").c_str());
        return copied;
    }
    return Rename(temporary, dbFile);
}

// Every entry of a store, in key order, each as its type and bytes; nothing
// when it cannot be read.
std::optional<std::vector<std::string>> Entries(Database& db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, typeof(value), CAST(value AS BLOB) FROM prefs ORDER BY key", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::vector<std::string> out;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string entry;
        for (int column = 0; column < 3; ++column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            // Each part led by its length, so no two different entries read alike.
            entry += std::to_string(size) + ':';
            if (bytes) entry.append(bytes, std::size_t(size));
        }
        out.push_back(std::move(entry));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

// Whether the backup is sound, the owner's alone, and holds what the store holds.
bool HoldsTheSame(const fs::path& backup, const fs::path& dbFile) {
    struct stat info {};
    if (::lstat(backup.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 0777) != kOwnerOnly)
        return false;
    {
        Database store, copy;
        if (store.Open(SqliteFileUri(dbFile, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW)
                .IsError() ||
            copy.Open(SqliteFileUri(backup, "mode=ro&immutable=1"),
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW)
                .IsError())
            return false;
        const auto now = Entries(store), kept = Entries(copy);
        if (!now || !kept || *now != *kept) return false;
    }
    // The same entries: worth keeping only when the whole file is sound.
    return std::holds_alternative<PrefsBackup::Sound>(PrefsBackup::Check(backup));
}

} // namespace

fs::path PrefsBackup::PathFor(const fs::path& dbFile) {
    fs::path out = dbFile;
    out += ".backup";
    return out;
}

ErrorOr<void> PrefsBackup::Take(const fs::path& dbFile) {
    try {
        return Copy(dbFile, PathFor(dbFile));
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

ErrorOr<void> PrefsBackup::Refresh(const fs::path& dbFile) {
    try {
        if (HoldsTheSame(PathFor(dbFile), dbFile)) return {};
        return Copy(dbFile, PathFor(dbFile));
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

std::variant<PrefsBackup::Sound, std::string> PrefsBackup::Check(const fs::path& backup) {
    using Result = std::variant<Sound, std::string>;
    struct stat info {};
    if (::stat(backup.c_str(), &info) != 0)
        return Result(std::in_place_index<1>, errno == ENOENT ? "there is none" : std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Result(std::in_place_index<1>, "it is not a file");
    // SQLite takes an empty file for an empty store, which holds nothing to restore.
    if (info.st_size == 0) return Result(std::in_place_index<1>, "it is empty");
    char header[16] = {};
    if (std::FILE* f = std::fopen(backup.c_str(), "rb")) {
        const size_t got = std::fread(header, 1, sizeof header, f);
        std::fclose(f);
        if (got != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
            return Result(std::in_place_index<1>, sqlite3_errstr(SQLITE_NOTADB));
    } else {
        return Result(std::in_place_index<1>, std::strerror(errno));
    }
    Database db;
    // Nothing else writes the backup: read as it stands, without locks or a -shm.
    if (auto opened = db.Open(SqliteFileUri(backup, "mode=ro&immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        opened.IsError())
        return Result(std::in_place_index<1>, opened.Error().Message());
    auto verdict = db.Scalar("PRAGMA quick_check");
    if (verdict.IsError()) return Result(std::in_place_index<1>, verdict.Error().Message());
    if (*verdict != "ok") return Result(std::in_place_index<1>, "database disk image is malformed: " + *verdict);
    auto rows = db.Scalar("SELECT count(*) FROM prefs");
    if (rows.IsError()) return Result(std::in_place_index<1>, rows.Error().Message());
    return Sound{info.st_mtime};
}

ErrorOr<void> PrefsBackup::RestoreTo(const fs::path& backup, const fs::path& dbFile) {
    try {
        return Copy(backup, dbFile);
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

std::string PrefsBackup::TimeText(std::time_t moment) {
    std::tm tm{};
    localtime_r(&moment, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

} // namespace ff
