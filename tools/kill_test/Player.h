#pragma once

#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "Ledger.h"

namespace killtest {

// Plays the game the way a player might, one decision at a time from what
// `state` says is on screen, and tells the ledger what each step may change.
// Every command runs against the run's kill deadline: once it has passed,
// nothing more is sent.
class Player {
public:
    Player(GameProcess& game, Ledger& ledger, std::mt19937_64& random, Clock::time_point deadline)
        : _game(game), _ledger(ledger), _random(random), _deadline(deadline) {}

    // One command and its answer; nothing once the deadline passed or the
    // game ended.
    std::optional<nlohmann::json> Do(const std::string& line);
    // Answers the first launch's questions when they show.
    bool AnswerFirstQuestions();
    // One step of play, then `prefs`, whose answer is committed.
    bool Step();

    // Game seconds asked for so far (waits, pauses, clock moves and the
    // frames of other commands): the furthest the game's clock can be.
    double secondsAsked() const { return _seconds; }
    bool ended() const { return _ended; }

private:
    bool Active(const std::string& path);
    bool Tap(const std::string& path);
    bool Wait(double seconds);
    int Pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(_random)); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p; }

    bool OnHome(const nlohmann::json& state);
    bool OnGame(const nlohmann::json& state);
    bool Solve(const nlohmann::json& state);
    bool OnSettings();
    bool OnLanguages();

    GameProcess& _game;
    Ledger& _ledger;
    std::mt19937_64& _random;
    Clock::time_point _deadline;
    double _seconds = 0;
    bool _ended = false;
};

} // namespace killtest
