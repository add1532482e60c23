/*
 * Plays the game with random moves sent as text commands, and tells the ledger what each may
 * change. Step makes one move: it reads the state, acts on the screen on top, then reads the
 * stored values and commits them, which settles the ledger. Commands reach the process through Do,
 * whose empty result travels up as false and ends the step early. The steps noted so far then stay
 * open in the ledger, where they can explain what a later check finds.
 */
#include "Player.h"

#include <vector>

namespace killtest {

using nlohmann::json;

namespace {

// The last entry is the screen on top. An empty stack gives "", which Step handles with its final
// branch, the back key.
std::string TopOf(const json& state) {
    const json& stack = state["screenStack"];
    return stack.is_array() && !stack.empty() ? stack.back().get<std::string>() : "";
}

std::string TilePath(std::size_t k) {
    return "inputPanel/tileCell-" + std::to_string(k) + "/tile-" + std::to_string(k);
}
std::string SlotPath(std::size_t i) { return "answerPanel/btn-char-" + std::to_string(i); }

// The answer's letters one by one, as the tiles show them (UTF-8 sequences).
std::vector<std::string> Letters(const std::string& word) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < word.size();) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // The lead byte tells the length: 0x61 is one byte, 0xC3 starts two, 0xE2 three and 0xF0
        // four, so the bytes 61 C3 A9 give two letters.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

std::optional<json> Player::Do(const std::string& line) {
    if (_ended || Clock::now() >= _deadline) return std::nullopt;
    // A command's own frames: taps two, keys one, typing one a letter.
    _seconds += 0.1;
    if (!_game.Send(line)) {
        _ended = true;
        return std::nullopt;
    }
    auto answer = _game.ReadLine(_deadline);
    if (!answer) {
        // Only a game that stopped sets _ended; a passed deadline does not, so the two can be told
        // apart.
        if (!_game.timedOut()) _ended = true;
        return std::nullopt;
    }
    // A line that is not JSON answers nothing the player can go by.
    json parsed = json::parse(*answer, nullptr, false);
    // The empty object still counts as an answer: Tap and Wait succeed on it, and Active reads it
    // as false.
    return parsed.is_discarded() ? json::object() : parsed;
}

// Time passes in the game by command, not by sleeping here. Do adds its own 0.1, so Wait(1) counts
// 1.1 seconds.
bool Player::Wait(double seconds) {
    _seconds += seconds;
    return Do("wait " + std::to_string(seconds)).has_value();
}

// False also covers a game that gave no answer; if it has ended, the caller's next command fails.
bool Player::Active(const std::string& path) {
    const auto dump = Do("dump " + path);
    return dump && dump->value("activeInHierarchy", false);
}

bool Player::Tap(const std::string& path) { return Do("tap " + path).has_value(); }

bool Player::AnswerFirstQuestions() {
    if (!Wait(1)) return false;
    if (Active("PrivacyPolicyPanel")) {
        // Noted before the tap, as in the moves below: a kill during the command may find the
        // change already stored.
        _ledger.Sent(Step::Navigate);
        if (!Tap("btnAccept") || !Wait(0.5)) return false;
    }
    if (Active("AgeAskerPanel")) {
        _ledger.Sent(Step::Navigate);
        if (!Do("set AgeSlider " + std::to_string(5 + Pick(50))) || !Tap("StartButton") || !Wait(0.5)) return false;
    }
    return true;
}

// Inside this class `Step::` still names the enum, because lookup of a name before `::` passes
// over functions.
bool Player::Step() {
    const auto state = Do("state");
    if (!state) return false;
    // Must come before the move, so that the values shown become its baseline. Unlike Commit, this
    // leaves steps noted earlier open.
    _ledger.CommitShown(*state);
    const std::string top = TopOf(*state);
    bool ok = true;
    if ((*state)["ads"].value("showing", false)) {
        ok = Wait(2);
    } else if (top == "HomeScreen") {
        ok = OnHome(*state);
    } else if (top == "GameScreen") {
        ok = OnGame(*state);
    } else if (top == "LevelComplete") {
        if (Chance(0.4) && Active("LevelComplete/rewardProgress/rewardTrack/ClaimButton")) {
            // One tap is noted as two kinds, so the ledger allows up to 110 coins: 10 for a riddle
            // and 100 for the wheel.
            _ledger.Sent(Step::Riddle);
            _ledger.Sent(Step::Wheel);
            ok = Tap("ClaimButton") && Wait(1);
        } else {
            _ledger.Sent(Step::Navigate);
            ok = Wait(0.3) && Tap("LevelComplete/btnContinue") && Wait(0.5);
        }
    } else if (top == "RiddlePopup") {
        _ledger.Sent(Step::Riddle);
        const std::string option = std::to_string(Pick(4));
        ok = Tap("RiddlePopup/card/options/optionCell-" + option + "/option-" + option) &&
             Wait(1) && Do("key back") && Wait(0.5);
    } else if (top == "WheelPopup") {
        // Noted ahead of all three branches, since a spin already turning may still pay during the
        // first.
        _ledger.Sent(Step::Wheel);
        if ((*state)["wheel"].value("spinning", false))
            ok = Wait(2);
        else if (Chance(0.7) && Active("WheelPopup/card/btnSpin"))
            ok = Tap("WheelPopup/card/btnSpin") && Wait(8);
        else
            ok = Tap("WheelPopup/card/btnClose") && Wait(0.5);
    } else if (top == "Settings") {
        ok = OnSettings();
    } else if (top == "SelectLanguage") {
        ok = OnLanguages();
    } else if (top == "Shop" || top == "GetMoreCoins") {
        if (Chance(0.6) && Active(top + "/card/btnWatchVideo")) {
            _ledger.Sent(Step::Video);
            ok = Tap(top + "/card/btnWatchVideo") && Wait(7);
        } else {
            _ledger.Sent(Step::Navigate);
            ok = Tap(top + "/card/btnClose") && Wait(0.5);
        }
    } else if (top == "RevealCharacterPopup" || top == "RemoveLettersPopup") {
        if (Chance(0.7)) {
            // The price lowers the least sum the ledger accepts: with 200 coins committed and 50
            // spent, 150 is still no loss.
            _ledger.Sent(Step::Hint, top == "RevealCharacterPopup" ? 50 : 100);
            ok = Tap(top + "/card/btnYes") && Wait(1);
        } else {
            _ledger.Sent(Step::Navigate);
            ok = Tap(top + "/card/btnClose") && Wait(0.5);
        }
    } else if (top == "QuitGame") {
        ok = Tap("QuitGame/card/btnNo") && Wait(0.5);
    } else if (top == "AdStartsShowingPanel" || top == "TimerAdPanel" || top == "CommonPopup") {
        _ledger.Sent(Step::Navigate);
        ok = Tap(top + "/card/btnClose") && Wait(0.5);
    } else {
        _ledger.Sent(Step::Navigate);
        ok = Do("key back") && Wait(0.5);
    }
    if (!ok) return false;
    // Reached only when the whole move was answered. Commit replaces the baseline and clears the
    // open steps, so the next move starts with no allowance left over.
    const auto prefs = Do("prefs");
    if (!prefs) return false;
    _ledger.Commit((*prefs)["values"]);
    return true;
}

bool Player::OnHome(const json& state) {
    // Panels over the home screen that the screen stack does not list.
    if (Active("DailyRewardTable/card")) {
        _ledger.Sent(Step::Daily);
        const int day = state["daily"].value("day", 1);
        if (!Tap("DailyRewardTable/card/days/day-" + std::to_string(day)) || !Wait(3)) return false;
        // Doubling is noted as a step of its own, which raises the allowance from 300 coins to
        // 600.
        if (Chance(0.4) && Active("DailyRewardTable/card/WinObject/Claimx2Button")) {
            _ledger.Sent(Step::Video);
            if (!Tap("Claimx2Button") || !Wait(7)) return false;
        }
        // A table that is already gone counts as success. So does an Active without an answer, but
        // Step then stops at its `prefs`.
        return !Active("DailyRewardTable/card/btnClose") || (Tap("DailyRewardTable/card/btnClose") && Wait(0.5));
    }
    if (Active("ReviewDialog/card/btnNotNow")) return Tap("ReviewDialog/card/btnNotNow") && Wait(0.3);
    if (Active("UpdatePanel/card/buttons/UpdatePanelCloseButton"))
        return Tap("UpdatePanelCloseButton") && Wait(0.3);
    // The values 0 to 3 pick one errand each; the rest go to the play button, so playing is the
    // most common move.
    switch (Pick(10)) {
    case 0:
        _ledger.Sent(Step::Navigate);
        return Tap("HomeScreen/header/btnSettings") && Wait(0.6);
    case 1:
        _ledger.Sent(Step::Navigate);
        return Tap("HomeScreen/header/btnShop") && Wait(0.6);
    case 2:
        _ledger.Sent(Step::Wheel);
        // A cooldown of 12 waits 12.5 seconds and leaves the spin itself to a later move.
        if (state["wheel"].value("cooldown", 0.0) > 0) {
            // The wheel's cooldown runs in game time: let it pass.
            return Wait(state["wheel"].value("cooldown", 0.0) + 0.5);
        }
        return Tap("spinnerEntry/SpinnerButton") && Wait(0.8);
    case 3:
        _ledger.Sent(Step::Gift);
        // Time is noted with Gift because the branch below may pause the game, and the ledger ties
        // the pause moment and the session counts to Time.
        _ledger.Sent(Step::Time);
        if (!state["gift"].value("ready", false)) {
            // The same three hours as the 10800 seconds of the pause, which Do does not count.
            _seconds += 3 * 3600;
            return Do("pause 10800").has_value() && Wait(0.5);
        }
        return Tap("giftEntry/btnGift") && Wait(3);
    default:
        _ledger.Sent(Step::Navigate);
        return Tap("HomeScreen/btnPlay") && Wait(1);
    }
}

bool Player::OnGame(const json& state) {
    const int choice = Pick(10);
    if (choice == 0) {
        _ledger.Sent(Step::Navigate);
        return Do("key back") && Wait(0.6);
    }
    // During the walk-through, choices 1 and 2 fall through to Solve, so the hint buttons are left
    // alone until helpStep is 0.
    if (choice == 1 && state.value("helpStep", 0) == 0) {
        _ledger.Sent(Step::Navigate);
        return Tap("GameScreen/btnRevealLetter") && Wait(0.6);
    }
    if (choice == 2 && state.value("helpStep", 0) == 0) {
        _ledger.Sent(Step::Navigate);
        return Tap("GameScreen/btnRemoveLetters") && Wait(0.6);
    }
    return Solve(state);
}

bool Player::Solve(const json& state) {
    if (!state["answer"].is_string()) return Wait(0.5);
    const auto letters = Letters(state["answer"].get<std::string>());
    // Noted once, before the first tap, and it allows one level and 10 coins.
    _ledger.Sent(Step::Solve);
    if (state.value("helpStep", 0) == 1) {
        // The first level's walk-through: a tile, then its slot, then the word.
        if (!Tap(TilePath(0)) || !Tap(SlotPath(0))) return false;
    }
    // Read afresh, because the walk-through's taps may have changed the slots since `state` was
    // taken.
    auto now = Do("state");
    if (!now) return false;
    json slots = (*now)["slots"];
    // Wrong letters go back to their tiles first.
    for (std::size_t i = 0; i < slots.size() && i < letters.size(); ++i)
        if (!slots[i].get<std::string>().empty() && slots[i].get<std::string>() != letters[i])
            if (!Tap(SlotPath(i))) return false;
    // Read again, because letters sent back above change both the slots and the tiles.
    now = Do("state");
    if (!now) return false;
    slots = (*now)["slots"];
    json tiles = (*now)["tiles"];
    // `tiles` is a snapshot that the taps below do not update, so used tiles are marked here. For
    // A, L, L with tiles L, A, L, the slots take tiles 1, 0 and 2; without the marks, tile 0 would
    // be tapped twice.
    std::vector<bool> used(tiles.size());
    for (std::size_t i = 0; i < slots.size() && i < letters.size(); ++i) {
        // A slot still filled within the word already holds its right letter.
        if (!slots[i].get<std::string>().empty()) continue;
        for (std::size_t k = 0; k < tiles.size(); ++k) {
            if (used[k] || tiles[k].get<std::string>() != letters[i]) continue;
            used[k] = true;
            if (!Tap(TilePath(k))) return false;
            break;
        }
    }
    return Wait(2.5);
}

bool Player::OnSettings() {
    static const char* const rows[][2] = {{"soundRow/btnSound", "isSoundEnabled"},
                                          {"musicRow/btnMusic", "isMusicEnabled"},
                                          {"notificationRow/btnNotification", "isNotificationEnabled"}};
    // 0 to 2 flip the switch in that row, 3 and 4 open the languages, and 5 closes the panel.
    const int choice = Pick(6);
    if (choice < 3) {
        // The key lets the ledger accept a change of this one switch; another that moved would be
        // reported.
        _ledger.Sent(Step::Switch, 0, rows[choice][1]);
        return Tap(std::string("Settings/card/") + rows[choice][0]) && Wait(0.3);
    }
    _ledger.Sent(Step::Navigate);
    if (choice < 5) return Tap("Settings/card/btnSelectLanguage") && Wait(0.6);
    return Tap("Settings/card/btnClose") && Wait(0.5);
}

bool Player::OnLanguages() {
    if (Chance(0.3)) {
        _ledger.Sent(Step::Navigate);
        return Tap("SelectLanguage/card/btnClose") && Wait(0.5);
    }
    const auto list = Do("dump SelectLanguage/card/languageSelectionContent");
    if (!list) return false;
    const json children = (*list)["children"];
    if (!children.is_array() || children.empty()) return Wait(0.3);
    // Noted only once there is a language to tap, so a failed or empty list adds no allowance.
    _ledger.Sent(Step::Language);
    const std::string name = children[std::size_t(Pick(int(children.size())))].get<std::string>();
    return Tap("languageSelectionContent/" + name) && Wait(0.6);
}

} // namespace killtest
