/*
 * Checks that values read back later have kept what was known to be stored. Commit takes a
 * snapshot and opens a new window; Sent then notes each step, the coins it may cost and the key it
 * may flip. Check compares later values with the snapshot and accepts just the differences its
 * rules allow for those steps. CommitShown moves single keys of the snapshot forward without
 * opening a new window.
 */
#include "Ledger.h"

#include <cstdint>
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

// Counts and once-ever flags: a later value is never smaller.
bool NeverLower(const std::string& key) {
    static const std::set<std::string> keys{
        "totalGamesPlayedPrefs", "sessionCount", "totalgamesforreview", "HelpShown", "adsreqpanelshown",
        "isPrivacyPolicyAccepted", "ageaskedwithusers", "veryfirstgametrackgift", "hasIARShownBefore",
        "riddlesAsked"};
    return keys.count(key) > 0 || StartsWith(key, "sessionOfDay_");
}

bool IsSwitch(const std::string& key) {
    return key == "isSoundEnabled" || key == "isMusicEnabled" || key == "isNotificationEnabled";
}

std::string Text(const json& value) { return value.is_null() ? "absent" : value.dump(); }

} // namespace

// _tally is left alone, so it counts steps across commits while the rest starts again.
void Ledger::Commit(const json& values) {
    _committed = values;
    _steps.clear();
    _solves = 0;
    _spend = 0;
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

// `coins` is the most the step can cost, as Check uses the sum as an upper bound.
void Ledger::Sent(Step step, int coins, const std::string& key) {
    _steps.insert(step);
    ++_tally[step];
    if (step == Step::Solve) ++_solves;
    _spend += coins;
    if (!key.empty()) _flippable.insert(key);
}

std::string Ledger::Tally() const {
    // Indexed by the numeric value of Step, so the order here must follow the enum.
    static const char* const names[] = {"launches", "solves", "hints", "daily", "wheel", "gift",
                                        "riddle", "language", "switch", "video", "navigation", "time"};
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
    auto lost = [&](const std::string& key, const std::string& why) { found.push_back({key, why}); };
    // Absent and null both come back as null, so one test below covers both.
    const auto after = [&](const std::string& key) { return values.contains(key) ? values[key] : json(); };

    // Coins, as one sum: a flight paid at the start moves coins from one key
    // to the other.
    if (_committed.contains("coinBalance") || _committed.contains("coinsInFlight")) {
        // With 300 in the balance and 50 in flight committed, and 30 spendable, a later sum of 320
        // passes and 319 is reported. Gains are not reported.
        ++checked;
        const long long before = CoinsOf(_committed), now = CoinsOf(values);
        if (!values.contains("coinBalance"))
            lost("coinBalance", "committed " + std::to_string(before) + ", now absent");
        else if (now < before - _spend)
            lost("coinBalance", "committed " + std::to_string(before) + " coins (balance and in flight), now " +
                                    std::to_string(now) + ", and at most " + std::to_string(_spend) +
                                    " could have been spent since");
    }

    // Only committed keys are walked, so a new key is not reported. The first rule that fits a key
    // settles it, which makes the order of the tests matter.
    for (const auto& [key, was] : _committed.items()) {
        if (key == "coinBalance" || key == "coinsInFlight") continue;
        ++checked;
        const json now = after(key);
        // Progress per language: only levels solved since can move it, and
        // only forwards.
        if (StartsWith(key, "currentLevel_") || StartsWith(key, "currentEpisode_")) {
            if (StartsWith(key, "currentEpisode_")) continue; // checked with its level below
            const std::string language = key.substr(std::string("currentLevel_").size());
            const auto overall = [&](const json& v) -> std::optional<long long> {
                auto level = IntOf(v, "currentLevel_" + language);
                if (!level) return std::nullopt;
                // A missing episode counts as 1. Episode 3, level 5 gives 5 + 20 * 2 = 45, and
                // with two solves since, 45 to 47 pass. A single number keeps the move from level
                // 20 to level 1 of the next episode from looking like a fall.
                return *level + 20 * (IntOf(v, "currentEpisode_" + language).value_or(1) - 1);
            };
            const auto before = overall(_committed), later = overall(values);
            if (!later)
                lost(key, "progress in " + language + " committed, now absent");
            else if (before && (*later < *before || *later > *before + _solves))
                lost(key, "progress in " + language + " committed at level " + std::to_string(*before) +
                              ", now " + std::to_string(*later) + " after " + std::to_string(_solves) +
                              " level(s) solved since");
            continue;
        }
        if (now.is_null()) {
            // The only values the game removes: the last pause's moment,
            // when a session begins.
            if (key == "lastPauseTime" && SentAny({Step::Launch, Step::Time})) continue;
            lost(key, "committed " + Text(was) + ", now absent");
            continue;
        }
        if (now == was) continue;
        if (IsSwitch(key)) {
            if (!_flippable.count(key)) lost(key, "committed " + Text(was) + ", now " + Text(now) + " unflipped");
            continue;
        }
        if (key == "currentLangCode") {
            if (!SentAny({Step::Language})) lost(key, "committed " + Text(was) + ", now " + Text(now));
            continue;
        }
        // A rise also needs some step since the commit: 7 to 8 with none sent is reported.
        if (NeverLower(key)) {
            if (!was.is_number_integer() || !now.is_number_integer() || now.get<long long>() < was.get<long long>())
                lost(key, "committed " + Text(was) + ", now " + Text(now) + " (never lower)");
            else if (_steps.empty())
                lost(key, "committed " + Text(was) + ", now " + Text(now) + " with nothing sent since");
            continue;
        }
        // This has to come before the moment test, which would let a later date through.
        if (key == "firstOpenDate" || key == "isusersagebelowthirteen") {
            lost(key, "committed " + Text(was) + ", now " + Text(now) + " (set once)");
            continue;
        }
        // A moment may move forward with no step sent, because this branch ends before the last
        // rule, but it must stay readable as a moment.
        if (const auto beforeTicks = TicksOf(was)) {
            const auto laterTicks = TicksOf(now);
            if (!laterTicks || *laterTicks < *beforeTicks)
                lost(key, "committed moment " + Text(was) + ", now " + Text(now) + " (earlier)");
            continue;
        }
        // Anything else may have moved on only by a step sent since.
        if (_steps.empty()) lost(key, "committed " + Text(was) + ", now " + Text(now) + " with nothing sent since");
    }
    return found;
}

} // namespace killtest
