/*
 * Reads and writes typed key/value preferences through one SQLite connection and its cached
 * prepared statements. A read binds the key, steps once and takes the row as an int or a string,
 * or gives back the caller's default. A single write first waits for the thread that starts the
 * log, then steps its statement and ends in Committed(), which does nothing while a Batch is open.
 * ApplyAll runs a transaction of its own and returns its error rather than printing it.
 */
#include "platform/services/PrefsStore.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fmt/format.h>

#include <climits>
#include <cstdio>
#include <thread>

#include "platform/base/Browser.h"
#include "platform/services/PrefsBackup.h"
#include "platform/services/PrefsConnection.h"

namespace ff {

namespace fs = std::filesystem;

namespace {

// Leaves a cached statement ready for its next use.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : _stmt(stmt) {}
    // A SELECT that stopped at its row keeps its read transaction open until the reset. Clearing
    // the bindings drops the pointers to the caller's text, which a reset alone leaves in place.
    ~StatementUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // SQLITE_STATIC means the bytes are not copied, so the text must outlive this use of the
    // statement.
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
        // The text is fetched before its byte count, since fetching it may convert the value and
        // change the count.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return PrefsStore::Value(std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, column))));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl, fs::path path)
    : _impl(std::move(impl)), _path(std::move(path)) {}

// Defined here, where Impl is complete, as unique_ptr needs. Impl joins its threads before its
// base closes the connection.
PrefsStore::~PrefsStore() = default;

void PrefsStore::StartBackup() {
    // The thread stays joinable even after it has finished, so a second call does nothing;
    // assigning over a joinable thread would end the process.
    if (!_openedSound || _impl->backup.joinable()) return;
    _impl->backup = std::thread([file = _path] {
        if (auto taken = PrefsBackup::Refresh(file); taken.IsError())
            fmt::print(stderr, "fourfold: could not back up {} ({}); the last backup is kept\n", file.string(),
                       taken.Error().Message());
    });
}

namespace {
std::atomic<PrefsStore*> g_current{nullptr};
}

PrefsStore* PrefsStore::Current() {
    if (PrefsStore* store = g_current.load()) return store;
    // Made on the first call that finds no store set, and kept until exit. What is written to it
    // is not carried over to a store set later.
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
    _impl->AwaitLog();
    StatementUse use(_impl->set);
    use.BindText(1, key);
    sqlite3_bind_int64(_impl->set, 2, value);
    if (sqlite3_step(_impl->set) != SQLITE_DONE) _impl->ReportWriteFailure(key);
    Committed();
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    _impl->AwaitLog();
    StatementUse use(_impl->set);
    use.BindText(1, key);
    use.BindText(2, value);
    if (sqlite3_step(_impl->set) != SQLITE_DONE) _impl->ReportWriteFailure(key);
    Committed();
}

bool PrefsStore::HasKey(std::string_view key) const {
    StatementUse use(_impl->has);
    use.BindText(1, key);
    return sqlite3_step(_impl->has) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    _impl->AwaitLog();
    StatementUse use(_impl->remove);
    use.BindText(1, key);
    if (sqlite3_step(_impl->remove) != SQLITE_DONE) _impl->ReportWriteFailure(key);
    Committed();
}

void PrefsStore::DeleteAll() {
    _impl->AwaitLog();
    StatementUse use(_impl->removeAll);
    if (sqlite3_step(_impl->removeAll) != SQLITE_DONE) _impl->ReportWriteFailure("delete all");
    Committed();
}

// In a batch of two SetInt calls both return early at depth 1; the Batch destructor then lowers
// the depth to 0 and calls this again, so the observer runs once.
void PrefsStore::Committed() {
    if (_batchDepth > 0) return;
    browser::PersistData();
    if (_committed) _committed();
}

PrefsStore::Batch::Batch(PrefsStore* store) : _store(store) {
    // Only the outermost batch begins a transaction: it finds depth 0 and leaves 1, while a nested
    // one finds 1 and leaves 2.
    if (!_store || _store->_batchDepth++ > 0) return;
    _store->_impl->AwaitLog();
    // On failure each write goes on committing alone, as without a batch.
    if (sqlite3_exec(_store->_impl->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        _store->_impl->ReportWriteFailure("a batch");
}

PrefsStore::Batch::~Batch() {
    if (!_store || --_store->_batchDepth > 0) return;
    sqlite3* db = _store->_impl->db;
    // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; no
    // transaction is open then, and a COMMIT would only fail.
    if (!sqlite3_get_autocommit(db) && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        _store->_impl->ReportWriteFailure("a batch");
        // A failed COMMIT may leave the transaction open, and later writes would then pile up in
        // it uncommitted.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    _store->Committed();
}

ErrorOr<void> PrefsStore::ApplyAll(const std::vector<Change>& changes) {
    if (_readOnly) return Error("the preferences file cannot be written in this run");
    _impl->AwaitLog();
    sqlite3* db = _impl->db;
    // SQLite does not nest transactions: inside an open Batch this fails, and returning without a
    // rollback leaves the batch's own writes alone.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Error(fmt::format("could not begin writing ({})", sqlite3_errmsg(db)));
    // Each statement is reset before the next, and before a rollback.
    const auto write = [&](const std::string& key, const std::optional<Value>& value) {
        sqlite3_stmt* statement = value ? _impl->set : _impl->remove;
        StatementUse use(statement);
        use.BindText(1, key);
        if (value) {
            if (const int* number = std::get_if<int>(&*value))
                sqlite3_bind_int64(statement, 2, *number);
            else
                use.BindText(2, std::get<std::string>(*value));
        }
        return sqlite3_step(statement) == SQLITE_DONE;
    };
    for (const auto& [key, value] : changes) {
        if (write(key, value)) continue;
        // The message is built first, as the rollback replaces the connection's error text.
        Error why(fmt::format("could not save \"{}\" ({})", key, sqlite3_errmsg(db)));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return why;
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Error why(fmt::format("could not commit ({})", sqlite3_errmsg(db)));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return why;
    }
    return {};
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
    // Starts as an object so that an empty store gives an empty object and not null. The strings
    // are moved out of the copy All() returns, not out of the store.
    nlohmann::json out = nlohmann::json::object();
    for (auto& entry : All())
        std::visit([&](auto& v) { out[entry.first] = std::move(v); }, entry.second);
    return out;
}

} // namespace ff
