#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/ErrorOr.h"

namespace ff {

// The player's preferences: a small key/value store in an SQLite file. Every
// write is committed at once and survives the process being killed. Values
// are typed: a value read as the wrong type (or an integer outside 32 bits)
// reads as absent, so the caller's default comes back. One store is used
// from one thread at a time.
class PrefsStore {
public:
    using Value = std::variant<int, std::string>;

    // Creates missing directories. A file that cannot be read as a store is
    // kept aside as "<file>.damaged-YYYYMMDD-HHMMSS" (with its -wal/-shm),
    // and the backup beside it (PrefsBackup) takes its place, or a fresh
    // store when there is no sound backup; one line on stderr says which.
    // So does a file that is gone or empty while a backup is there. A -wal
    // or -shm that SQLite cannot use is kept aside before opening, so the
    // file itself opens with what it holds. A file that
    // can be read but not written (write-protected, or locked by another
    // process for longer than two seconds) is read into a store that keeps
    // changes for this run only (readOnly()), with one line on stderr saying
    // why. Null only when no store can be had at all (e.g. no file and a
    // directory that is not writable): the error then says why.
    static ErrorOr<std::unique_ptr<PrefsStore>> Open(const std::filesystem::path& dbFile);
    static std::unique_ptr<PrefsStore> OpenInMemory();
    // The file's values read into a store whose changes last only as long
    // as it does (readOnly()): nothing in the directory is written, moved or
    // mended, so another process may be using the file meanwhile. An error
    // when it cannot be read.
    static ErrorOr<std::unique_ptr<PrefsStore>> OpenReadOnly(const std::filesystem::path& dbFile);

    // The store game code reads and writes. Until one is set, a process-wide
    // in-memory store stands in, so this is never null.
    static PrefsStore* Current();
    // Does not take ownership; pass nullptr before destroying the store.
    static void SetCurrent(PrefsStore* store);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Sets every key given a value and deletes every key given none, in one
    // transaction: all of it is kept, or (on failure) none.
    using Change = std::pair<std::string, std::optional<Value>>;
    ErrorOr<void> ApplyAll(const std::vector<Change>& changes);

    // Writes that belong together, such as coins moved from one key to
    // another, while one lives: they are committed together when the last
    // one ends, so a killed process leaves all of them or none.
    class Batch {
    public:
        explicit Batch(PrefsStore* store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefsStore* _store;
    };

    // Called after each commit, with what a kill from then on would leave
    // stored: how tests look at every moment a kill could come.
    void SetCommitObserver(std::function<void()> observer) { _committed = std::move(observer); }

    // Every readable entry, by key; values of neither type are left out.
    std::vector<std::pair<std::string, Value>> All() const;
    // The same as an object: ints as numbers, strings as strings.
    nlohmann::json AllAsJson() const;

    // Empty for an in-memory store.
    const std::filesystem::path& path() const { return _path; }
    // The file could not be written: its values were read, and changes last
    // only as long as this store.
    bool readOnly() const { return _readOnly; }
    // Opened as it was, neither damaged nor read-only.
    bool openedSound() const { return _openedSound; }

    // Replaces the backup beside the file with a copy of the store, on a
    // worker, so nothing waits for it; a store that was not opened sound
    // keeps the backup it has, and so does one the backup already holds
    // entry for entry (PrefsBackup::Refresh). The store waits for the copy
    // when destroyed.
    void StartBackup();

private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl, std::filesystem::path path);

    void Committed();

    std::unique_ptr<Impl> _impl;
    std::filesystem::path _path;
    bool _readOnly = false;
    int _batchDepth = 0;
    std::function<void()> _committed;
    bool _openedSound = false;
};

// Shorthand for PrefsStore::Current().
PrefsStore* PlayerPrefs();

} // namespace ff
