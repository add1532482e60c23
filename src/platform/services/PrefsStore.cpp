#include "platform/services/PrefsStore.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace ff {

namespace fs = std::filesystem;

namespace {

// Leaves a cached statement ready for its next use.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void BindText(int index, std::string_view text) {
        // An empty view may have a null data pointer, which SQLite would store as NULL.
        sqlite3_bind_text(_stmt, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
    }
    sqlite3_stmt* get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt;
};

std::optional<PrefsStore::Value> ReadValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefsStore::Value(int(v));
    }
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return PrefsStore::Value(std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, column))));
    }
    default:
        return std::nullopt;
    }
}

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

// Errors that say nothing about the file itself: moving it aside would lose
// a good store (another running copy of the game holds the lock, the disk is
// full, the file is write-protected).
bool IsEnvironmental(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* s : {get, set, has, remove, removeAll, all})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    void ReportWriteFailure(std::string_view what) const {
        fmt::print(stderr, "fourfold: could not save preference \"{}\" ({})\n", what, sqlite3_errmsg(db));
    }
};

struct Failure {
    int code = SQLITE_OK;
    std::string why;
};

// Looks at the file without SQLite: given a stale -wal beside a file that is
// not a database, SQLite would rewrite and then delete the companions, losing
// what should be moved aside with it.
std::optional<Failure> CheckHeader(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt; // missing is fine; unreadable is SQLite's to report
    char header[16] = {};
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    static constexpr char magic[] = "SQLite format 3";
    if (got == 0 || (got == sizeof header && std::memcmp(header, magic, sizeof magic) == 0))
        return std::nullopt;
    return Failure{SQLITE_NOTADB, sqlite3_errstr(SQLITE_NOTADB)};
}

// Leaves `c` usable, or returns why not (the caller then drops it).
std::optional<Failure> TryOpen(Connection& c, const std::string& file) {
    auto fail = [](int code, std::string why) {
        return Failure{code, why.empty() ? std::string(sqlite3_errstr(code)) : std::move(why)};
    };

    if (file != ":memory:")
        if (auto bad = CheckHeader(file)) return bad;

    int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, c.db ? sqlite3_errmsg(c.db) : "");
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, 2000);

    // Opening reads nothing; only a query finds out whether this is a usable
    // database. Checked before anything writes to the file.
    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(c.db));
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            verdict = text ? text : "";
        } else {
            verdict = sqlite3_errmsg(c.db);
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail(rc, verdict);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            return fail(SQLITE_CORRUPT, "database disk image is malformed: " + verdict);
        }
    }

    // WAL with synchronous=NORMAL: a commit is in the log before the call
    // returns, so a killed process loses nothing; only power loss could.
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=NORMAL;"
                        // No declared type on value: it keeps what was bound (INTEGER or TEXT).
                        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);";
    rc = sqlite3_exec(c.db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(c.db));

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
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(c.db));
    }
    return std::nullopt;
}

// Renames the file (and its WAL companions) out of the way; returns the new
// name, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string stem = ".corrupt-" + LocalStamp();
    fs::path aside = WithSuffix(file, stem);
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = WithSuffix(file, fmt::format("{}-{}", stem, n));
    fs::rename(file, aside, ec);
    if (ec) {
        error = fmt::format("could not move it aside to {}: {}", aside.string(), ec.message());
        return {};
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        // A stale log left beside a fresh database could be replayed into it.
        if (ec) fs::remove(from, ec);
    }
    return aside;
}

} // namespace

struct PrefsStore::Impl : Connection {};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl, fs::path path)
    : _impl(std::move(impl)), _path(std::move(path)) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dbFile, std::string* error) {
    auto failed = [&](std::string why) -> std::unique_ptr<PrefsStore> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    Failure failure;
    auto connect = [&failure](const std::string& file) -> std::unique_ptr<Impl> {
        auto impl = std::make_unique<Impl>();
        if (auto why = TryOpen(*impl, file)) {
            failure = std::move(*why);
            return nullptr;
        }
        return impl;
    };
    try {
        std::error_code ec;
        if (dbFile.has_parent_path()) fs::create_directories(dbFile.parent_path(), ec);
        if (ec)
            return failed(
                fmt::format("could not create {}: {}", dbFile.parent_path().string(), ec.message()));

        auto impl = connect(dbFile.string());
        if (!impl) {
            const bool present = fs::exists(dbFile, ec);
            if (!present || IsEnvironmental(failure.code))
                return failed(fmt::format("could not open {}: {}", dbFile.string(), failure.why));
            std::string moveError;
            const fs::path aside = MoveAside(dbFile, moveError);
            if (aside.empty())
                return failed(
                    fmt::format("{} could not be read ({}) and {}", dbFile.string(), failure.why, moveError));
            fmt::print(
                stderr,
                "fourfold: preferences file {} could not be read ({}); moved it aside to {} and started "
                "fresh\n",
                dbFile.string(), failure.why, aside.string());
            impl = connect(dbFile.string());
            if (!impl) return failed(fmt::format("could not open {}: {}", dbFile.string(), failure.why));
        }
        if (error) error->clear();
        return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), dbFile));
    } catch (const std::exception& e) {
        return failed(e.what());
    }
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    if (TryOpen(*impl, ":memory:")) return nullptr;
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), {}));
}

namespace {
std::atomic<PrefsStore*> g_current{nullptr};
}

PrefsStore* PrefsStore::Current() {
    if (PrefsStore* store = g_current.load()) return store;
    static const std::unique_ptr<PrefsStore> standIn = OpenInMemory();
    return standIn.get();
}

void PrefsStore::SetCurrent(PrefsStore* store) {
    g_current.store(store);
}

PrefsStore* PlayerPrefs() {
    return PrefsStore::Current();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    StatementUse use(_impl->get);
    use.BindText(1, key);
    if (sqlite3_step(_impl->get) != SQLITE_ROW) return defaultValue;
    const auto value = ReadValue(_impl->get, 0);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use(_impl->get);
    use.BindText(1, key);
    if (sqlite3_step(_impl->get) == SQLITE_ROW) {
        auto value = ReadValue(_impl->get, 0);
        if (value && std::holds_alternative<std::string>(*value))
            return std::get<std::string>(std::move(*value));
    }
    return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    StatementUse use(_impl->set);
    use.BindText(1, key);
    sqlite3_bind_int64(_impl->set, 2, value);
    if (sqlite3_step(_impl->set) != SQLITE_DONE) _impl->ReportWriteFailure(key);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    StatementUse use(_impl->set);
    use.BindText(1, key);
    use.BindText(2, value);
    if (sqlite3_step(_impl->set) != SQLITE_DONE) _impl->ReportWriteFailure(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    StatementUse use(_impl->has);
    use.BindText(1, key);
    return sqlite3_step(_impl->has) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    StatementUse use(_impl->remove);
    use.BindText(1, key);
    if (sqlite3_step(_impl->remove) != SQLITE_DONE) _impl->ReportWriteFailure(key);
}

void PrefsStore::DeleteAll() {
    StatementUse use(_impl->removeAll);
    if (sqlite3_step(_impl->removeAll) != SQLITE_DONE) _impl->ReportWriteFailure("delete all");
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::All() const {
    std::vector<std::pair<std::string, Value>> out;
    StatementUse use(_impl->all);
    while (sqlite3_step(_impl->all) == SQLITE_ROW) {
        auto value = ReadValue(_impl->all, 1);
        if (!value) continue;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(_impl->all, 0));
        out.emplace_back(std::string(key ? key : "", size_t(sqlite3_column_bytes(_impl->all, 0))),
                         std::move(*value));
    }
    return out;
}

nlohmann::json PrefsStore::AllAsJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (auto& entry : All())
        std::visit([&](auto& v) { out[entry.first] = std::move(v); }, entry.second);
    return out;
}

} // namespace ff
