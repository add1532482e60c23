#pragma once

#include "core/LinkGuard.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OverallLevel.h"
#include "platform/services/PrefsStore.h"

// The player's progress in a file of its own, to carry the game to another
// machine: the furthest level of every language, the coins (with those still
// in flight), the three switches, the language chosen, and where the rewards
// stand (daily day and date, the gift's time, the riddle rotation, the
// one-time notice, the tutorial, a review given). What belongs to the machine
// or the install stays where it is: sessions and counts of use, the consent
// and age answers (asked again on each machine), the cached remote values,
// the event log and the reminders.
//
// The file is JSON, versioned, and checked whole before anything is changed:
// a file that is damaged, foreign, from a newer game, or holds a value the
// game could not have stored changes nothing.
class ProgressFile {
public:
    static constexpr const char* kFormat = "fourfold-progress";
    static constexpr int kVersion = 1;
    // The name the game gives the file in the player's home directory.
    static constexpr const char* kFileName = "fourfold-progress.json";
    // The game's episodes and levels per episode: a position outside them
    // cannot be played.
    static constexpr int kEpisodes = 12;
    static constexpr int kLevelsPerEpisode = ::kLevelsPerEpisode;
    // A progress file is a few hundred bytes; anything this large is not one.
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;

    struct Position {
        int episode = 1;
        int level = 1;
        int Overall() const { return OverallLevel(episode, level, kLevelsPerEpisode); }
    };

    // A file's contents, checked: every language's position, and every other
    // moved key with the value to store, or none for a key to delete.
    struct Contents {
        std::map<std::string, Position> progress;
        std::vector<ff::PrefsStore::Change> values;
    };

    enum class Problem { None, Missing, Unreadable, Damaged, Foreign, Newer };
    struct ReadResult {
        std::optional<Contents> contents;
        Problem problem = Problem::None;
        std::string why; // for a person, naming the field at fault
    };

    // Something an import would take down: a language's overall level, or
    // the coins (balance and coins in flight together).
    struct Loss {
        std::string language; // empty for the coins
        int from = 0;
        int to = 0;
    };

    // The store's progress as the file's text.
    static std::string Export(const ff::PrefsStore& prefs);
    // Writes it whole (temporary file, flushed, renamed), readable by the
    // player alone.
    static ff::ErrorOr<void> Write(const ff::PrefsStore& prefs, const std::filesystem::path& file);

    static ReadResult Read(const std::filesystem::path& file);
    static ReadResult Parse(std::string_view text);

    // What importing `contents` would lower, in the store's language order.
    static std::vector<Loss> Losses(const ff::PrefsStore& prefs, const Contents& contents);
    // Stores the contents in one transaction: the store then holds exactly
    // the file's progress (a language the file lacks goes back to its start).
    static ff::ErrorOr<void> Apply(ff::PrefsStore& prefs, const Contents& contents);

    // Where the game puts and looks for the file: the player's home
    // directory, else the data directory.
    static std::filesystem::path DefaultFile();

    // Progress as the game reads it from the store, by language code.
    static std::map<std::string, Position> StoredProgress(const ff::PrefsStore& prefs);
    static long long StoredCoins(const ff::PrefsStore& prefs);
    static bool IsLanguageCode(std::string_view code);
};
