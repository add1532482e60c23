#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace killtest {

// What a step sent to the game may change before its answer is read.
// Quit: the game was asked to quit, and saved what it keeps for the next start.
enum class Step { Launch, Solve, Hint, Daily, Wheel, Gift, Riddle, Language, Switch, Video, Navigate, Time, Quit };

// The values the game has shown as stored, and the steps sent since, which
// are all that may explain a value found different after a kill.
class Ledger {
public:
    // A `prefs` answer: every stored value, as the game read it back. It
    // becomes what must survive, and the steps so far are settled.
    void Commit(const nlohmann::json& values);
    // A `state` answer: the coins, the progress, the switches and the
    // language it shows are what the store holds, so they count as
    // committed too, over those of the last `prefs` (keys not stored yet,
    // whose defaults the game shows, are left to `prefs`).
    void CommitShown(const nlohmann::json& state);
    // A step sent but not yet settled by a `prefs` answer. `coins` is the
    // most it may spend; `key` the switch it may flip.
    void Sent(Step step, int coins = 0, const std::string& key = {});

    // What a finding is: a value the player would miss, coins paid beyond
    // what the steps could earn, or a value that moved as no step explains.
    enum class Kind { Lost, DoublePaid, Unexplained };
    struct Finding {
        std::string key;
        std::string why;
        Kind kind = Kind::Lost;
    };
    // Compares what a fresh start of the game reads (a `prefs` answer) with
    // what was committed. `checked` counts the committed values compared.
    std::vector<Finding> Check(const nlohmann::json& values, int& checked) const;

    // How many steps of each kind were sent in all, for the report.
    std::string Tally() const;

private:
    bool SentAny(std::initializer_list<Step> steps) const;

    nlohmann::json _committed = nlohmann::json::object();
    std::set<Step> _steps;
    int _solves = 0;
    int _spend = 0;
    long long _earn = 0; // the most the steps sent could have paid
    std::set<std::string> _flippable;
    std::map<Step, int> _tally;
};

} // namespace killtest
