#include "Ledger.h"

#include <cstdint>
#include <map>
#include <optional>

namespace killtest {

namespace {

using nlohmann::json;

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// An absent key and a value of another type both give nothing, so each caller decides what that
// means.
std::optional<long long> IntOf(const json& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<long long>();
}

// A stored moment: the decimal text of a 64-bit value whose low 62 bits
// count 100 ns ticks; nothing when the text is not one.
std::optional<std::int64_t> TicksOf(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if (text.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        // stoll throws on text without a number and on overflow, which the catch turns into
        // nothing. It stops quietly at trailing characters, so "12ab" is turned away by comparing
        // `used` with the length.
        const long long raw = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        // The mask drops the top two bits, so 4611686018427387909, which is 2^62 + 5, gives 5 and
        // moments compare by ticks alone.
        return std::int64_t(std::uint64_t(raw) & ((std::uint64_t(1) << 62) - 1));
    } catch (...) {
        return std::nullopt;
    }
}

// Coins the player owns: the balance and what was still flying to it.
long long CoinsOf(const json& values) {
    return IntOf(values, "coinBalance").value_or(100) + IntOf(values, "coinsInFlight").value_or(0);
}

bool IsSwitch(const std::string& key) {
    return key == "isSoundEnabled" || key == "isMusicEnabled" || key == "isNotificationEnabled";
}

// How a stored value may move, and which steps can move it (or make it
// appear). A key the table does not know may not change at all.
enum class Moves {
    Counter, // never lower
    Once,    // set once, never changed after
    Moment,  // a moment that never goes back
    Day,     // the daily table's day: one on, or round to 2
    Any,
};
struct Rule {
    Moves moves;
    std::set<Step> by;     // steps that may change it
    std::set<Step> made{}; // steps that may make it where it was absent, besides those
};

std::optional<Rule> RuleFor(const std::string& key) {
    using S = Step;
    static const std::map<std::string, Rule> rules{
        {"HelpShown", {Moves::Counter, {S::Solve, S::Navigate}}},
        {"adsreqpanelshown", {Moves::Counter, {S::Navigate}}},
        {"isPrivacyPolicyAccepted", {Moves::Counter, {S::Navigate}}},
        {"ageaskedwithusers", {Moves::Counter, {S::Navigate}}},
        {"isusersagebelowthirteen", {Moves::Once, {S::Navigate}}},
        {"is_child_directed", {Moves::Once, {S::Navigate}}},
        {"firstOpenDate", {Moves::Once, {S::Launch}}},
        {"hasIARShownBefore", {Moves::Counter, {S::Solve, S::Navigate}}},
        {"riddlesAsked", {Moves::Counter, {S::Riddle, S::Navigate}}},
        {"totalGamesPlayedPrefs", {Moves::Counter, {S::Navigate, S::Solve}}},
        {"totalgamesforreview", {Moves::Counter, {S::Launch}}},
        {"playerstotalreturns", {Moves::Counter, {S::Launch}}},
        {"sessionCount", {Moves::Counter, {S::Launch, S::Time}}},
        {"lastAccessedDate", {Moves::Moment, {S::Launch, S::Time, S::Quit}}},
        {"lastPauseTime", {Moves::Moment, {S::Launch, S::Time, S::Quit}}},
        {"lastOpenedDate", {Moves::Moment, {S::Launch, S::Daily}}},
        {"totaldaystilltoday", {Moves::Day, {S::Launch}}},
        // When the gift's wait was last left: made at a start, moved on by a
        // pause or a quit (or a claimed gift), never by a start.
        {"last3hoursgiftclaimedtime", {Moves::Moment, {S::Gift, S::Time, S::Quit}, {S::Launch}}},
        {"timeafter3hoursgiftclaimed", {Moves::Any, {S::Gift, S::Time, S::Quit}, {S::Launch}}},
        {"veryfirstgametrackgift", {Moves::Counter, {S::Launch, S::Gift, S::Time, S::Quit}}},
        // What the remote values say, stored at each start.
        {"AskReviewAtLevel", {Moves::Any, {S::Launch}}},
        {"UpdateCompulsary", {Moves::Any, {S::Launch}}},
        {"LatestAppVersion", {Moves::Any, {S::Launch}}},
        {"ShowBannerAd", {Moves::Any, {S::Launch}}},
        {"InterstitialAdTimeGap", {Moves::Any, {S::Launch}}},
        {"currentLangCode", {Moves::Any, {S::Language, S::Launch}}},
    };
    if (const auto it = rules.find(key); it != rules.end()) return it->second;
    if (StartsWith(key, "sessionOfDay_")) return Rule{Moves::Counter, {S::Launch, S::Time}};
    return std::nullopt;
}

// The most coins one step can pay: a level's reward, the daily table's last
// day, a video that doubles it, the wheel's best prize, the gift, a riddle.
long long MostEarned(Step step) {
    switch (step) {
    case Step::Solve: return 10;
    case Step::Daily: return 300;
    case Step::Video: return 300;
    case Step::Wheel: return 100;
    case Step::Gift: return 15;
    case Step::Riddle: return 10;
    default: return 0;
    }
}

std::string Text(const json& value) { return value.is_null() ? "absent" : value.dump(); }

} // namespace

void Ledger::Commit(const json& values) {
    _committed = values;
    _steps.clear();
    _solves = 0;
    _spend = 0;
    _earn = 0;
    _flippable.clear();
}

// Only keys already in the snapshot move and null fields are passed over, so Check never demands a
// key that was not committed. The steps and spend noted so far stay. Fields read with [] must
// exist in `state`, though they may be null.
void Ledger::CommitShown(const json& state) {
    const auto shown = [&](const std::string& key, const json& value) {
        if (_committed.contains(key) && !value.is_null()) _committed[key] = value;
    };
    shown("coinBalance", state["coins"]);
    const std::string language = state.value("language", "");
    if (state["progress"].is_object() && !language.empty()) {
        shown("currentEpisode_" + language, state["progress"]["episode"]);
        shown("currentLevel_" + language, state["progress"]["level"]);
    }
    // The switches are stored the other way round: 0 is on.
    for (const auto& [field, key] : {std::pair{"sound", "isSoundEnabled"}, std::pair{"music", "isMusicEnabled"},
                                     std::pair{"notifications", "isNotificationEnabled"}})
        if (state[field].is_boolean()) shown(key, state[field].get<bool>() ? 0 : 1);
    if (_committed.contains("currentLangCode")) shown("currentLangCode", language);
}

void Ledger::Sent(Step step, int coins, const std::string& key) {
    _steps.insert(step);
    ++_tally[step];
    if (step == Step::Solve) ++_solves;
    _spend += coins;
    _earn += MostEarned(step);
    if (!key.empty()) _flippable.insert(key);
}

std::string Ledger::Tally() const {
    static const char* const names[] = {"launches", "solves", "hints", "daily", "wheel", "gift",
                                        "riddle", "language", "switch", "video", "navigation", "time", "quit"};
    std::string out;
    for (const auto& [step, count] : _tally)
        out += (out.empty() ? "" : ", ") + std::to_string(count) + " " + names[int(step)];
    return out;
}

bool Ledger::SentAny(std::initializer_list<Step> steps) const {
    for (const Step s : steps)
        if (_steps.count(s)) return true;
    return false;
}

std::vector<Ledger::Finding> Ledger::Check(const json& values, int& checked) const {
    std::vector<Finding> found;
    auto lost = [&](const std::string& key, const std::string& why) { found.push_back({key, why, Kind::Lost}); };
    auto unexplained = [&](const std::string& key, const std::string& why) {
        found.push_back({key, why, Kind::Unexplained});
    };
    const auto after = [&](const std::string& key) { return values.contains(key) ? values[key] : json(); };

    // Progress per language, as an overall level number.
    const auto overall = [](const json& v, const std::string& language) -> std::optional<long long> {
        auto level = IntOf(v, "currentLevel_" + language);
        if (!level) return std::nullopt;
        return *level + 20 * (IntOf(v, "currentEpisode_" + language).value_or(1) - 1);
    };
    long long gained = 0;
    std::set<std::string> languages;
    for (const json* v : {&_committed, &values})
        for (const auto& [key, value] : v->items())
            if (StartsWith(key, "currentLevel_")) languages.insert(key.substr(std::string("currentLevel_").size()));
    for (const std::string& language : languages) {
        const std::string key = "currentLevel_" + language;
        const auto before = overall(_committed, language), later = overall(values, language);
        if (!before && !later) continue;
        ++checked;
        if (before && !later) {
            lost(key, "progress in " + language + " committed, now absent");
        } else if (!before) {
            // A language played for the first time since starts at its first levels.
            if (!SentAny({Step::Language, Step::Launch}) || *later > 1 + _solves)
                unexplained(key, "progress in " + language + " appeared at level " + std::to_string(*later));
            else
                gained += *later - 1;
        } else if (*later < *before || *later > *before + _solves) {
            lost(key, "progress in " + language + " committed at level " + std::to_string(*before) + ", now " +
                          std::to_string(*later) + " after " + std::to_string(_solves) + " level(s) solved since");
        } else {
            gained += *later - *before;
        }
    }

    // Coins, as one sum: a flight paid at the start moves coins from one key
    // to the other. Each level gained brings its 10; no more can have come
    // than the steps sent could pay.
    if (_committed.contains("coinBalance") || _committed.contains("coinsInFlight") ||
        values.contains("coinBalance")) {
        ++checked;
        const long long before = CoinsOf(_committed), now = CoinsOf(values);
        const long long least = before - _spend + 10 * gained, most = before + _earn;
        if (_committed.contains("coinBalance") && !values.contains("coinBalance"))
            lost("coinBalance", "committed " + std::to_string(before) + ", now absent");
        else if (now < least)
            lost("coinBalance", "committed " + std::to_string(before) + " coins (balance and in flight), now " +
                                    std::to_string(now) + "; with " + std::to_string(gained) +
                                    " level(s) gained and at most " + std::to_string(_spend) +
                                    " spent since, at least " + std::to_string(least));
        else if (now > most)
            found.push_back({"coinBalance",
                             "committed " + std::to_string(before) + " coins, now " + std::to_string(now) +
                                 ", but the steps sent since could pay at most " + std::to_string(_earn),
                             Kind::DoublePaid});
    }

    std::set<std::string> keys;
    for (const json* v : {&_committed, &values})
        for (const auto& [key, value] : v->items()) keys.insert(key);
    for (const std::string& key : keys) {
        if (key == "coinBalance" || key == "coinsInFlight" || StartsWith(key, "currentLevel_") ||
            StartsWith(key, "currentEpisode_"))
            continue;
        const json was = _committed.contains(key) ? _committed[key] : json();
        const json now = after(key);
        if (!was.is_null()) ++checked;
        if (now == was) continue;
        const std::string change = "committed " + Text(was) + ", now " + Text(now);
        if (IsSwitch(key)) {
            if (!_flippable.count(key) && !(was.is_null() && SentAny({Step::Launch})))
                unexplained(key, change + " unflipped");
            continue;
        }
        const auto rule = RuleFor(key);
        if (!rule) {
            unexplained(key, change + ", which no step changes");
            continue;
        }
        bool moverSent = false;
        for (const Step s : rule->by) moverSent = moverSent || _steps.count(s) > 0;
        if (was.is_null())
            for (const Step s : rule->made) moverSent = moverSent || _steps.count(s) > 0;
        if (now.is_null()) {
            // The only value the game removes: the last pause's moment, when a session begins.
            if (key == "lastPauseTime" && moverSent) continue;
            lost(key, change);
            continue;
        }
        if (!moverSent) {
            unexplained(key, change + " with no step sent since that changes it");
            continue;
        }
        if (was.is_null()) continue; // made by a step that makes it
        switch (rule->moves) {
        case Moves::Counter:
            if (!was.is_number_integer() || !now.is_number_integer() || now.get<long long>() < was.get<long long>())
                lost(key, change + " (never lower)");
            break;
        case Moves::Once: lost(key, change + " (set once)"); break;
        case Moves::Moment: {
            const auto beforeTicks = TicksOf(was), laterTicks = TicksOf(now);
            if (beforeTicks && (!laterTicks || *laterTicks < *beforeTicks))
                lost(key, "committed moment " + Text(was) + ", now " + Text(now) + " (earlier)");
            break;
        }
        case Moves::Day:
            if (!was.is_number_integer() || !now.is_number_integer() ||
                (now.get<long long>() != was.get<long long>() + 1 && now.get<long long>() != 2))
                unexplained(key, change + " (the table's day moves one on, or round to 2)");
            break;
        case Moves::Any: break;
        }
    }
    return found;
}

} // namespace killtest
