/*
 * Turns the stored progress into JSON text and back into changes for the store. Export writes one
 * position per language and one entry for each row of Fields(); Parse checks such a text and
 * collects the changes without touching the store. Read checks the file itself before handing its
 * text to Parse, Losses compares parsed contents with the store, and Apply is the one step that
 * changes the store. The table serves both directions, so ExportField and ImportField have to stay
 * mirror images for each Kind.
 */
#include "flow/ProgressFile.h"

#include <climits>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GameVersion.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/HomeDirectory.h"
#include "platform/services/WallClock.h"

using nlohmann::json;

namespace {

// The language code is appended to both prefixes, so EN gives currentEpisode_EN and
// currentLevel_EN.
constexpr const char* kEpisodePrefix = "currentEpisode_";
constexpr const char* kLevelPrefix = "currentLevel_";
constexpr const char* kBalanceKey = "coinBalance";
constexpr const char* kInFlightKey = "coinsInFlight";
// The balance assumed when none is stored. StoredCoins and Losses must both use it, or a deleted
// balance would compare wrongly.
constexpr int kNewPlayerCoins = 100;

// How a stored value is kept, and so how it reads and writes in the file.
enum class Kind {
    Number,   // an int within [min, max]
    Flag,     // 1 is true, anything else false
    Switch,   // reversed: 0 is on, anything else off
    Presence, // true when the key exists at all
    Moment,   // a date-time code text
    Language, // a language code text
};

struct Field {
    const char* name; // in the file
    const char* key;  // in the store
    Kind kind;
    // The limits matter for Kind::Number alone; other kinds leave them at 0 and are checked by
    // their own rules.
    int min = 0;
    int max = 0;
};

// Every key that moves, besides each language's position. The store's own
// defaults apply to a key the file gives as null: it is deleted.
const std::vector<Field>& Fields() {
    // Built on the first call and shared afterwards. Its order is the order of these entries in
    // the exported text, and it decides which of several bad fields Parse reports. A row added
    // here becomes required in every file read, because ImportField refuses a file that lacks it.
    static const std::vector<Field> fields = {
        {"language", "currentLangCode", Kind::Language},
        {"coins", kBalanceKey, Kind::Number, 0, INT_MAX},
        {"coinsInFlight", kInFlightKey, Kind::Number, 0, INT_MAX},
        {"sound", "isSoundEnabled", Kind::Switch},
        {"music", "isMusicEnabled", Kind::Switch},
        {"notifications", "isNotificationEnabled", Kind::Switch},
        {"tutorialShown", "HelpShown", Kind::Presence},
        {"videoNoticeShown", "adsreqpanelshown", Kind::Flag},
        {"reviewGiven", "hasIARShownBefore", Kind::Flag},
        // -1 comes before the first riddle; past the list's end it starts over.
        {"riddlesAsked", "riddlesAsked", Kind::Number, -1, INT_MAX},
        // 7 is stored after the sixth day's table: the next one is day 1.
        {"dailyDay", "totaldaystilltoday", Kind::Number, 1, 7},
        {"dailyLastOpened", "lastOpenedDate", Kind::Moment},
        {"giftLastLeft", "last3hoursgiftclaimedtime", Kind::Moment},
        {"giftSecondsPassed", "timeafter3hoursgiftclaimed", Kind::Number, 0, 3 * 3600},
        {"giftCounting", "veryfirstgametrackgift", Kind::Flag},
    };
    return fields;
}

// The text must both convert to a code and decode to a real moment; a code that converts but does
// not decode is refused.
bool IsMoment(std::string_view text) {
    const auto code = ff::DateTimeCode::FromText(text);
    return code && ff::DateTimeCode::Decode(*code).has_value();
}

std::optional<int> StoredInt(const ff::PrefsStore& prefs, const char* key) {
    if (!prefs.HasKey(key)) return std::nullopt;
    // Read twice with different defaults: a value that is not an int gives
    // each default back, so they differ.
    const int a = prefs.GetInt(key, 0);
    const int b = prefs.GetInt(key, 1);
    // A stored 7 gives 7 and 7 and is returned; a stored text gives 0 and 1 and counts as nothing
    // stored.
    if (a != b) return std::nullopt;
    return a;
}

std::optional<std::string> StoredText(const ff::PrefsStore& prefs, const char* key) {
    if (!prefs.HasKey(key)) return std::nullopt;
    // The same double read as in StoredInt. A stored text "a" is not mistaken for the first
    // default, since the second read gives "a" as well.
    const std::string a = prefs.GetString(key, "a");
    if (a != prefs.GetString(key, "b")) return std::nullopt;
    return a;
}

// A field's value in the file: what the game reads from the store, or null
// where it would read nothing (absent, or a value it treats as absent).
json ExportField(const ff::PrefsStore& prefs, const Field& field) {
    switch (field.kind) {
    case Kind::Presence:
        // Always true or false, never null, which is why ImportField accepts no null for this
        // kind.
        return prefs.HasKey(field.key);
    case Kind::Flag:
    case Kind::Switch: {
        // A value that is not a number reads as never stored.
        const auto stored = StoredInt(prefs, field.key);
        if (!stored) return nullptr;
        // The stored number is reduced to a yes or no: a Flag of 5 exports as false and comes back
        // as 0, a Switch of 2 exports as false and comes back as 1.
        return field.kind == Kind::Flag ? *stored == 1 : *stored == 0;
    }
    case Kind::Number: {
        const auto stored = StoredInt(prefs, field.key);
        // An out-of-range number becomes null instead of being clamped, because ImportField would
        // refuse it and with it the whole file. A stored dailyDay of 9 is exported as null, and
        // importing that deletes the key.
        if (!stored || *stored < field.min || *stored > field.max) return nullptr;
        return *stored;
    }
    case Kind::Moment: {
        const auto stored = StoredText(prefs, field.key);
        if (!stored || !IsMoment(*stored)) return nullptr;
        return *stored;
    }
    case Kind::Language: {
        const auto stored = StoredText(prefs, field.key);
        if (!stored || !ProgressFile::IsLanguageCode(*stored)) return nullptr;
        return *stored;
    }
    }
    return nullptr;
}

std::string Shown(const json& value) {
    std::string text = value.dump();
    // Keeps messages short whatever the file holds: 41 characters or more become the first 37 and
    // three dots, 40 in all.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A whole number within [min, max], or why not.
ff::ErrorOr<int> CheckNumber(const json& value, const std::string& name, long long min, long long max) {
    const std::string range = " is " + Shown(value) + ", not a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max);
    // The JSON type decides, not the value: 3.0 is held as a floating-point number and is refused,
    // as is the text "3".
    if (!value.is_number_integer()) return ff::Error("\"" + name + "\"" + range);
    // Must come before the conversion to a signed number. 18446744073709551615 would turn into -1
    // there and pass for riddlesAsked, whose minimum is -1. The cast of max relies on max not
    // being negative.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(max))
        return ff::Error("\"" + name + "\"" + range);
    const long long number = value.get<long long>();
    if (number < min || number > max) return ff::Error("\"" + name + "\"" + range);
    return int(number);
}

// The change a field of the file makes to the store, or why the field is wrong.
ff::ErrorOr<void> ImportField(const json& file, const Field& field, std::vector<ff::PrefsStore::Change>& changes) {
    const std::string name = field.name;
    // A missing field is an error while null is a valid value, so a truncated or hand-edited file
    // cannot silently delete a key. The check also has to precede the lookup, as a const json
    // object must not be indexed with a key it lacks.
    if (!file.contains(name)) return ff::Error("it lacks \"" + name + "\"");
    const json& value = file[name];
    if (value.is_null() && field.kind != Kind::Presence) {
        // A change without a value deletes the key, the counterpart of the null that ExportField
        // writes.
        changes.emplace_back(field.key, std::nullopt);
        return {};
    }
    switch (field.kind) {
    case Kind::Presence:
    case Kind::Flag:
    case Kind::Switch: {
        if (!value.is_boolean()) return ff::Error("\"" + name + "\" is " + Shown(value) + ", not true or false");
        const bool on = value.get<bool>();
        if (field.kind == Kind::Presence) {
            // Only the key's existence counts for this kind, so true stores a 1 as a placeholder
            // and false deletes the key; storing 0 would still read as true.
            changes.emplace_back(field.key, on ? std::optional<ff::PrefsStore::Value>(1) : std::nullopt);
        } else {
            // Inverts the comparison in ExportField: true is stored as 1 for a Flag but as 0 for a
            // Switch.
            const int stored = field.kind == Kind::Flag ? (on ? 1 : 0) : (on ? 0 : 1);
            changes.emplace_back(field.key, ff::PrefsStore::Value(stored));
        }
        return {};
    }
    case Kind::Number: {
        FF_TRY_ASSIGN(const int number, CheckNumber(value, name, field.min, field.max));
        changes.emplace_back(field.key, ff::PrefsStore::Value(number));
        return {};
    }
    case Kind::Moment:
        if (!value.is_string() || !IsMoment(value.get<std::string>()))
            return ff::Error("\"" + name + "\" is " + Shown(value) + ", not a stored moment");
        changes.emplace_back(field.key, ff::PrefsStore::Value(value.get<std::string>()));
        return {};
    case Kind::Language:
        if (!value.is_string() || !ProgressFile::IsLanguageCode(value.get<std::string>()))
            return ff::Error("\"" + name + "\" is " + Shown(value) + ", not a language code");
        changes.emplace_back(field.key, ff::PrefsStore::Value(value.get<std::string>()));
        return {};
    }
    return {};
}

// Leaves contents empty, so a result never carries both a problem and something to apply.
ProgressFile::ReadResult Failed(ProgressFile::Problem problem, std::string why) {
    ProgressFile::ReadResult out;
    out.problem = problem;
    out.why = std::move(why);
    return out;
}

} // namespace

// Two or three capital ASCII letters: EN passes, en and ENGL do not. Keys of the store and codes
// of the file go through the same test, so each position Apply writes is found again by
// StoredProgress.
bool ProgressFile::IsLanguageCode(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

std::map<std::string, ProgressFile::Position> ProgressFile::StoredProgress(const ff::PrefsStore& prefs) {
    // A set, because a language usually has both keys and should count once. One key alone is
    // enough to list it; the other part then reads as 1.
    std::set<std::string> codes;
    for (const auto& [key, value] : prefs.All())
        for (const std::string prefix : {kEpisodePrefix, kLevelPrefix})
            if (key.rfind(prefix, 0) == 0 && IsLanguageCode(std::string_view(key).substr(prefix.size())))
                codes.insert(key.substr(prefix.size()));
    // As the screen controller reads it: a value outside the game reads as 1.
    const auto read = [&](const std::string& key, int last) {
        const int value = prefs.GetInt(key, 1);
        return value >= 1 && value <= last ? value : 1;
    };
    std::map<std::string, Position> out;
    for (const auto& code : codes)
        out[code] = {read(kEpisodePrefix + code, kEpisodes), read(kLevelPrefix + code, kLevelsPerEpisode)};
    return out;
}

long long ProgressFile::StoredCoins(const ff::PrefsStore& prefs) {
    // A balance that is absent or negative counts as the new player's 100, and a negative amount
    // in flight as 0. The sum is taken as long long since two ints near INT_MAX would overflow an
    // int.
    const int balance = prefs.GetInt(kBalanceKey, kNewPlayerCoins);
    const int inFlight = prefs.GetInt(kInFlightKey, 0);
    return static_cast<long long>(balance >= 0 ? balance : kNewPlayerCoins) + (inFlight > 0 ? inFlight : 0);
}

std::string ProgressFile::Export(const ff::PrefsStore& prefs) {
    // In the order written here, so a person reading the file sees what it is first.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["format"] = kFormat;
    out["version"] = kVersion;
    out["exported"] = ff::DateTimeCode::Format(ff::WallClock::Now());
    out["game"] = GameVersion::kText;
    nlohmann::ordered_json progress = nlohmann::ordered_json::object();
    for (const auto& [code, position] : StoredProgress(prefs))
        progress[code] = {{"episode", position.episode}, {"level", position.level}};
    out["progress"] = std::move(progress);
    // Unset fields are written too, as null, because the import insists on finding each name.
    for (const Field& field : Fields()) out[field.name] = ExportField(prefs, field);
    return out.dump(2) + "\n";
}

ff::ErrorOr<void> ProgressFile::Write(const ff::PrefsStore& prefs, const std::filesystem::path& file) {
    return ff::AtomicFile::Write(file, Export(prefs), 0600);
}

ProgressFile::ReadResult ProgressFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // The non-throwing status call is used, so a missing file ends in a result and not in an
    // exception.
    if (!std::filesystem::exists(status)) return Failed(Problem::Missing, "there is no such file");
    if (std::filesystem::is_directory(status)) return Failed(Problem::Unreadable, "it is a directory");
    const auto size = std::filesystem::file_size(file, ec);
    // Checked before reading, so that a file known to be huge is not loaded into memory. Exactly
    // kMaxBytes, 1048576 bytes, still passes.
    if (!ec && size > kMaxBytes) return Failed(Problem::Foreign, "it is far too large to be a progress file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failed(Problem::Unreadable, std::string("it cannot be read (") + std::strerror(errno) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file does not end here: the failed insertion marks the text stream, not the input,
    // and Parse then reports the file as empty.
    if (in.bad()) return Failed(Problem::Unreadable, "it cannot be read");
    return Parse(text.str());
}

ProgressFile::ReadResult ProgressFile::Parse(std::string_view text) {
    json file;
    try {
        file = json::parse(text);
    } catch (const json::parse_error& e) {
        // Text of nothing but whitespace gets its own message in place of a byte position.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Failed(Problem::Damaged, "it is empty");
        return Failed(Problem::Damaged, "it is not valid JSON (byte " + std::to_string(e.byte) +
                                            (e.byte >= text.size() ? ": it ends too early" : "") + ")");
    }
    if (!file.is_object() || !file.contains("format"))
        return Failed(Problem::Foreign, "it is not a fourfold progress file (no \"format\")");
    // A format of another type, such as a number, simply compares unequal and is reported as
    // foreign too.
    if (file["format"] != kFormat)
        return Failed(Problem::Foreign, "it is not a fourfold progress file (\"format\" is " + Shown(file["format"]) + ")");
    const json& version = file.value("version", json());
    // Whole numbers above zero parse as unsigned, below it as signed.
    if (!version.is_number_unsigned() || version.get<unsigned long long>() < 1)
        return Failed(Problem::Damaged, "\"version\" is " + Shown(version) + ", not a whole number from 1");
    // Decided before the remaining fields are looked at, since a newer format may have changed
    // them: version 2 is reported as Newer even where this reader would find fields missing.
    // Version 0 has already failed above as damaged.
    if (version.get<unsigned long long>() > static_cast<unsigned long long>(kVersion))
        return Failed(Problem::Newer, "it was written by a newer game (format version " + version.dump() +
                                          "; this game reads version " + std::to_string(kVersion) + ")");
    // The game version and the export time are only checked for form; neither goes into Contents.
    if (!file.contains("game") || !file["game"].is_string())
        return Failed(Problem::Damaged, "\"game\" is missing or not a version text");
    if (!file.contains("exported") || !file["exported"].is_string() ||
        !ff::DateTimeCode::Parse(file["exported"].get<std::string>()))
        return Failed(Problem::Damaged, "\"exported\" is missing or not a time YYYY-MM-DDTHH:MM:SS");

    // Filled step by step but handed out only at the end, so an error in a late field discards
    // what was gathered before it.
    Contents contents;
    if (!file.contains("progress") || !file["progress"].is_object())
        return Failed(Problem::Damaged, "\"progress\" is missing or not an object of languages");
    for (const auto& [code, position] : file["progress"].items()) {
        if (!IsLanguageCode(code))
            return Failed(Problem::Damaged, "\"progress\" has \"" + code + "\", not a language code");
        if (!position.is_object())
            return Failed(Problem::Damaged, "\"progress\"." + code + " is not {\"episode\", \"level\"}");
        // The loop below writes through the pointers held in the tuples, so both parts of this
        // position are replaced before it is stored.
        Position at;
        for (auto [name, last, out] : {std::tuple{"episode", kEpisodes, &at.episode},
                                       std::tuple{"level", kLevelsPerEpisode, &at.level}}) {
            const std::string field = "progress." + code + "." + name;
            if (!position.contains(name)) return Failed(Problem::Damaged, "it lacks \"" + field + "\"");
            auto number = CheckNumber(position[name], field, 1, last);
            if (number.IsError()) return Failed(Problem::Damaged, std::move(number).Error().Message());
            *out = *number;
        }
        contents.progress[code] = at;
    }
    for (const Field& field : Fields())
        if (auto imported = ImportField(file, field, contents.values); imported.IsError())
            return Failed(Problem::Damaged, std::move(imported).Error().Message());
    ReadResult out;
    out.contents = std::move(contents);
    return out;
}

std::vector<ProgressFile::Loss> ProgressFile::Losses(const ff::PrefsStore& prefs, const Contents& contents) {
    std::vector<Loss> losses;
    for (const auto& [code, here] : StoredProgress(prefs)) {
        const auto there = contents.progress.find(code);
        // A language the file lacks is compared as level 1, because Apply will delete its keys.
        // Languages found only in the file cannot be losses and are not visited.
        const int to = there == contents.progress.end() ? 1 : there->second.Overall();
        if (to < here.Overall()) losses.push_back({code, here.Overall(), to});
    }
    // The file's coins as the game would read them once stored.
    long long coins = kNewPlayerCoins;
    long long inFlight = 0;
    for (const auto& [key, value] : contents.values) {
        // Null for a deletion, in which case the coins fall back to 100 and the coins in flight to
        // 0. With coins null and 30 in flight the file is worth 130, so a store holding 200
        // reports a loss from 200 to 130.
        const int* number = value ? std::get_if<int>(&*value) : nullptr;
        if (key == kBalanceKey) coins = number ? *number : kNewPlayerCoins;
        if (key == kInFlightKey) inFlight = number ? *number : 0;
    }
    const long long here = StoredCoins(prefs);
    // The totals are compared at full width and cut to INT_MAX only for the report, whose fields
    // are ints.
    if (coins + inFlight < here)
        losses.push_back({"", int(std::min<long long>(here, INT_MAX)), int(std::min<long long>(coins + inFlight, INT_MAX))});
    return losses;
}

ff::ErrorOr<void> ProgressFile::Apply(ff::PrefsStore& prefs, const Contents& contents) {
    // A copy, because the language positions are added to it and the caller's contents stay as
    // they were.
    std::vector<ff::PrefsStore::Change> changes = contents.values;
    for (const auto& [code, here] : StoredProgress(prefs))
        if (!contents.progress.count(code)) {
            // Both keys go, as either one left behind would keep the language in StoredProgress.
            changes.emplace_back(kEpisodePrefix + code, std::nullopt);
            changes.emplace_back(kLevelPrefix + code, std::nullopt);
        }
    for (const auto& [code, position] : contents.progress) {
        changes.emplace_back(kEpisodePrefix + code, ff::PrefsStore::Value(position.episode));
        changes.emplace_back(kLevelPrefix + code, ff::PrefsStore::Value(position.level));
    }
    // Everything goes over in a single call, so positions and coins are not written in separate
    // steps.
    return prefs.ApplyAll(changes);
}

std::filesystem::path ProgressFile::DefaultFile() {
    std::filesystem::path dir = ff::HomeDirectory::Path();
    if (dir.empty()) dir = ff::DataDirectory::Path();
    return dir / kFileName;
}
