#pragma once

#include "platform/services/LinkGuard.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <variant>

#include "platform/base/ErrorOr.h"

namespace ff {

// A copy of the preferences file beside it ("prefs.db.backup"), taken while
// the game runs and put back when the file itself is found damaged. Only
// the owner may read it (0600), as the file holds the same as the store.
class PrefsBackup {
public:
    static std::filesystem::path PathFor(const std::filesystem::path& dbFile);

    // Copies the store at `dbFile` through SQLite's online backup, so a
    // running game's own connection may go on writing meanwhile, and
    // replaces the old backup only once the new one is complete and on the
    // disk.
    static ErrorOr<void> Take(const std::filesystem::path& dbFile);
    // The same, unless the backup beside the file already is a sound copy,
    // only the owner's, that holds every entry the store holds and no other:
    // a start that finds the store as the last one left it copies nothing.
    static ErrorOr<void> Refresh(const std::filesystem::path& dbFile);

    struct Sound {
        std::time_t takenAt; // when the backup was written
    };
    // Whether `backup` is a store that can be put back: a database that
    // passes SQLite's quick check and holds the preferences table. Why not,
    // otherwise ("there is none" when it is missing).
    static std::variant<Sound, std::string> Check(const std::filesystem::path& backup);

    // Writes a copy of `backup` to `dbFile`, which must not exist, through a
    // temporary file renamed into place.
    static ErrorOr<void> RestoreTo(const std::filesystem::path& backup, const std::filesystem::path& dbFile);

    // "2026-12-23 22:14:05", in local time.
    static std::string TimeText(std::time_t moment);
};

} // namespace ff
