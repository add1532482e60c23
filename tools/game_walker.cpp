// Walks the headless game the way a player would, for runs under memory
// checkers: a tour of every screen and popup, and a play-through of the
// levels with the hints, the level-complete screen, the riddles and the
// bonus claims met on the way. The game is driven through `--script -`: each
// command is written, its one-line answer read, and the next one chosen from
// what `state` says, so the answers come from the game itself.
//
//   game_walker [--episodes N] [--no-tour] [--no-home-wheel] [--data-dir DIR]
//               [--riddles FILE] [--shots DIR] -- COMMAND [ARGS...]
//
// COMMAND is the game (or a checker followed by the game); the walker adds
// `--headless --script - --seed 7 --language-name English --data-dir DIR
// --clock …` and, for the launch that shows the prompts, `--remote-config`.
// HOME is DIR-home, so what the game writes there stays beside the walk.
// The tour is two launches in DIR (made afresh): the first from the two
// questions through every screen to the levels, the second a day later for
// the daily table and the prompts; --no-tour plays the levels alone, and
// --no-home-wheel leaves out the home screen's wheel button, whose first
// cooldown is 54,000 frames (the level-complete screen's wheel stays).
// Exit 0 when every step did what a player expects and every launch of the
// game exited 0; 1 with the step that went wrong on stderr otherwise; 2 for
// a bad command line.
// The last line on stdout sums the run up as JSON.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kill_test/GameProcess.h"

namespace {

using Json = nlohmann::json;

struct WalkFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    int episodes = 12;
    bool tour = true;
    bool homeWheel = true;
    std::string dataDir = "/tmp/fourfold-walk";
    std::string riddles;
    std::string shots;
    std::vector<std::string> command;
};

// What the whole walk saw, over every launch.
struct Tally {
    int launches = 0;
    int commands = 0;
    int levels = 0;
    int hints = 0;
    int riddles = 0;
    int spins = 0;
    int videos = 0;
    int claims = 0;
    std::set<std::string> screens;
    std::set<std::string> shots;
};

// The UTF-8 characters of a word, one string each.
std::vector<std::string> Characters(const std::string& word) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < word.size();) {
        const unsigned char lead = static_cast<unsigned char>(word[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}

// One launch, driven step by step; every step that does not do what a
// player expects ends the walk with what was asked and what came back.
class Walk {
public:
    Walk(const Options& options, Tally& tally, std::vector<std::string> extra)
        : _options(options), _tally(tally) {
        std::vector<std::string> args = options.command;
        for (const char* a : {"--headless", "--script", "-", "--seed", "7", "--language-name", "English"}) args.emplace_back(a);
        args.emplace_back("--data-dir");
        args.push_back(options.dataDir);
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string program = args.front();
        args.erase(args.begin());
        // Its standard error is the walker's, so a checker's report stays in view.
        _game.emplace(program, args, std::filesystem::path());
        if (!_game->started()) throw WalkFailed("cannot start " + program);
        ++_tally.launches;
        if (!options.riddles.empty()) {
            std::ifstream in(options.riddles);
            _riddles = Json::parse(in, nullptr, false);
        }
    }

    Json Send(const std::string& line) {
        ++_tally.commands;
        auto answer = Answer(line);
        if (!answer) throw WalkFailed("the game ended at `" + line + "`");
        return *answer;
    }
    void Wait(double seconds) { Send("wait " + std::to_string(seconds)); }
    Json State() {
        Json state = Send("state");
        for (const auto& screen : state["screenStack"]) _tally.screens.insert(screen.get<std::string>());
        return state;
    }
    // The popup or screen on top: the popups that keep out of the screen
    // stack first, topmost first.
    std::string Top() {
        for (const char* overlay : {"ReviewDialog", "UpdatePanel", "WheelPopup", "DailyRewardTable"})
            if (Shows(std::string("/Canvas/") + overlay)) {
                _tally.screens.insert(overlay);
                return overlay;
            }
        const Json stack = State()["screenStack"];
        return stack.empty() ? "" : stack.back().get<std::string>();
    }
    bool Shows(const std::string& path) {
        const Json dump = Send("dump " + path);
        return dump.value("activeInHierarchy", false);
    }
    std::string Text(const std::string& path) {
        const Json dump = Send("dump " + path);
        return dump["text"].is_string() ? dump["text"].get<std::string>() : "";
    }
    // A tap that must reach a button.
    void Tap(const std::string& path) {
        const Json answer = Send("tap " + path);
        if (answer["hit"].is_null()) throw WalkFailed("`tap " + path + "` reached no button");
    }
    void Back() { Send("key back"); }
    // Lets time pass, a second at a time, until the button takes taps.
    void WaitForButton(const std::string& path) {
        for (int i = 0; i < 75 && Send("dump " + path)["interactable"] != true; ++i) Wait(1);
    }
    void Expect(const std::string& screen, const std::string& step) {
        const std::string top = Top();
        if (top != screen) throw WalkFailed(step + ": expected " + screen + " on top, found " + top);
    }
    // The first sight of each screen is drawn and saved, so the renderer
    // takes part in the walk too.
    void Shot(const std::string& name) {
        if (_options.shots.empty() || !_tally.shots.insert(name).second) return;
        Send("screenshot " + _options.shots + "/" + name + ".png");
    }
    int Coins() { return State()["coins"].get<int>(); }
    // The back key until `screen` is on top.
    void BackTo(const std::string& screen) {
        for (int i = 0; i < 6 && Top() != screen; ++i) {
            Back();
            Wait(0.5);
        }
        Expect(screen, "back to " + screen);
    }
    // Closes the script and waits: the exit code, or 128 + the signal.
    int Finish() {
        const int code = _game->Wait();
        return code < 0 ? 128 - code : code;
    }

    // The first launch's two questions, then the language screen it opens.
    void AnswerFirstQuestions() {
        Wait(1);
        if (!Shows("AgeAskerPanelParent/PrivacyPolicyPanel")) throw WalkFailed("no privacy question at the first launch");
        _tally.screens.insert("PrivacyPolicyPanel");
        Shot("privacy");
        Tap("btnAccept");
        Wait(0.5);
        Send("set AgeSlider 30");
        _tally.screens.insert("AgeAskerPanel");
        Shot("age");
        Tap("StartButton");
        Wait(0.5);
        Expect("SelectLanguage", "the language screen after the questions");
        Back();
        Wait(1);
    }

    // A rewarded video watched to the end: its countdown, the check mark,
    // and the second after which it closes and pays.
    void WatchVideo() {
        if (!Shows("RewardedVideoCanvas/videoScreen")) throw WalkFailed("no video on screen");
        ++_tally.videos;
        _tally.screens.insert("RewardedVideo");
        Shot("video");
        Wait(6.5);
        if (Shows("RewardedVideoCanvas/videoScreen")) throw WalkFailed("the video did not close itself");
    }

    // Whatever popup sits over the game is dealt with as a player would:
    // the notice read, a riddle answered, the wheel spun, a prompt put off.
    bool HandlePopup() {
        const std::string top = Top();
        if (top == "AdStartsShowingPanel") {
            Shot("notice");
            Tap("AdStartsShowingPanel/card/btnOk");
        } else if (top == "ReviewDialog") {
            Shot("review");
            Tap("ReviewDialog/card/btnNotNow");
        } else if (top == "UpdatePanel") {
            Shot("update");
            Tap("UpdatePanel/card/buttons/UpdatePanelCloseButton");
        } else if (top == "RiddlePopup") {
            AnswerRiddle();
        } else if (top == "WheelPopup") {
            SpinWheel(false);
        } else if (top == "TimerAdPanel") {
            Tap("TimerAdPanel/card/btnOk");
        } else {
            return false;
        }
        Wait(0.4);
        return true;
    }

    void AnswerRiddle() {
        ++_tally.riddles;
        Wait(0.4);
        Shot("riddle");
        // Every other riddle answered wrong: both the green and the red road.
        int pick = 0;
        if (_tally.riddles % 2 == 1 && _riddles.is_object()) {
            const std::string question = Text("RiddlePopup/card/QuestionText");
            for (const auto& riddle : _riddles["riddles"])
                if (riddle.value("Question", "") == question)
                    for (int k = 0; k < 4; ++k)
                        if (Text("RiddlePopup/card/options/optionCell-" + std::to_string(k) + "/option-" +
                                 std::to_string(k) + "/OptionText") == riddle["Answers"][0].get<std::string>())
                            pick = k;
        }
        Tap("RiddlePopup/card/options/optionCell-" + std::to_string(pick) + "/option-" + std::to_string(pick));
        Wait(1.5);
        Tap("RiddlePopup/card/btnClose");
    }

    // Spins the open wheel to rest and takes its prize; with a video at hand,
    // once the spin-again road too.
    void SpinWheel(bool spinAgain) {
        Wait(0.5);
        Shot("wheel");
        Tap("WheelPopup/card/btnSpin");
        ++_tally.spins;
        for (int i = 0; i < 40 && State()["wheel"]["spinning"] == true; ++i) Wait(0.5);
        Wait(1);
        if (!Shows("WheelPopup/card/WinPanel")) throw WalkFailed("the wheel stopped without its prize panel");
        Shot("wheel-prize");
        if (spinAgain && Shows("WheelPopup/card/WinPanel/btnSpinAgain") && State()["ads"]["available"] == true) {
            Tap("WheelPopup/card/WinPanel/btnSpinAgain");
            Wait(0.2);
            WatchVideo();
            Wait(0.5);
            if (Shows("WheelPopup/card/btnSpin")) {
                Tap("WheelPopup/card/btnSpin");
                ++_tally.spins;
                for (int i = 0; i < 40 && State()["wheel"]["spinning"] == true; ++i) Wait(0.5);
                Wait(1);
            }
        }
        Tap("WheelPopup/card/btnClose");
    }

    // Spells the level on the game screen with its own tiles; the very first
    // level goes through its tutorial (a tile, the slot it went to, the word).
    void SolveLevel() {
        Json state = State();
        if (state["helpStep"] != 0) {
            Tap("inputPanel/tileCell-0/tile-0");
            Tap("answerPanel/btn-char-0");
            state = State();
        }
        // Letters already in place (a hint) stay; the rest are spelled.
        const auto letters = Characters(state["answer"].get<std::string>());
        const Json slots = state["slots"];
        std::vector<bool> used(state["tiles"].size());
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (i < slots.size() && slots[i] == letters[i]) continue;
            if (i < slots.size() && slots[i] != "") throw WalkFailed("a wrong letter in slot " + std::to_string(i));
            int pick = -1;
            for (std::size_t k = 0; k < used.size() && pick < 0; ++k)
                if (!used[k] && state["tiles"][k] == letters[i]) pick = int(k);
            if (pick < 0) throw WalkFailed("no tile left for " + letters[i] + " of " + state["answer"].dump());
            used[std::size_t(pick)] = true;
            Tap("inputPanel/tileCell-" + std::to_string(pick) + "/tile-" + std::to_string(pick));
        }
        Expect("LevelComplete", "after spelling " + state["answer"].dump());
        ++_tally.levels;
    }

    // The level-complete screen: the bonus claimed when it is ready, then on
    // to the next level and past whatever comes up on the way there.
    void CompleteLevel() {
        Wait(1.2);
        if (Shows("LevelComplete/rewardProgress/rewardTrack/ClaimButton")) {
            Shot("level-complete-claim");
            Tap("LevelComplete/rewardProgress/rewardTrack/ClaimButton");
            ++_tally.claims;
            Wait(0.6);
            for (int popups = 0; popups < 4 && HandlePopup(); ++popups) {
            }
        }
        Tap("LevelComplete/btnContinue");
        Wait(0.5);
        for (int popups = 0; popups < 4 && HandlePopup(); ++popups) {
        }
    }

    // Plays from the current level on, `count` levels, with both hints on
    // the way while the coins last.
    void PlayLevels(int count, bool hints) {
        for (int played = 0; played < count; ++played) {
            for (int popups = 0; popups < 4 && HandlePopup(); ++popups) {
            }
            Expect("GameScreen", "level " + std::to_string(_tally.levels + 1));
            const Json state = State();
            const int overall = state["position"]["overall"].get<int>();
            if (hints && overall % 5 == 3 && Coins() >= 150) {
                Tap("GameScreen/btnRevealLetter");
                Wait(0.4);
                Tap("RevealCharacterPopup/card/btnYes");
                Wait(0.8);
                Tap("GameScreen/btnRemoveLetters");
                Wait(0.4);
                Tap("RemoveLettersPopup/card/btnYes");
                Wait(0.8);
                _tally.hints += 2;
            }
            SolveLevel();
            if (overall == 240) return;
            CompleteLevel();
        }
    }

private:
    const Options& _options;
    Tally& _tally;
    // One command's answer; nothing when the game ended.
    std::optional<Json> Answer(const std::string& line) {
        if (!_game->Send(line)) return std::nullopt;
        const auto answer = _game->ReadLine(killtest::Clock::time_point::max());
        if (!answer || answer->empty()) return std::nullopt;
        auto json = Json::parse(*answer, nullptr, false);
        if (json.is_discarded()) throw WalkFailed("not JSON after `" + line + "`: " + *answer);
        return json;
    }

    std::optional<killtest::GameProcess> _game;
    Json _riddles;
};

// The first launch: the questions, every screen off the home screen, the
// hints and "Need more coins?" with its video, the wheel and the gift from
// the home screen, the quit question, then the levels.
void FirstLaunch(const Options& o, Tally& tally) {
    Walk w(o, tally, {"--clock", "2025-05-14T12:00:00"});
    w.AnswerFirstQuestions();
    if (o.tour) {
        w.Expect("HomeScreen", "home after the questions");
        w.Shot("home");
        w.Tap("HomeScreen/header/btnSettings");
        w.Wait(0.5);
        w.Expect("Settings", "settings");
        w.Shot("settings");
        for (const char* row : {"soundRow/btnSound", "musicRow/btnMusic", "notificationRow/btnNotification"}) {
            for (int twice = 0; twice < 2; ++twice) {
                w.Tap(row);
                w.Wait(0.3);
            }
        }
        w.Tap("Settings/card/btnSelectLanguage");
        w.Wait(0.5);
        w.Expect("SelectLanguage", "the language screen");
        w.Shot("language");
        w.Tap("btn-Deutsch");
        w.Wait(0.3);
        w.Tap("btn-English");
        w.Wait(0.3);
        w.Tap("SelectLanguage/card/btnClose");
        w.Wait(0.5);
        // The progress exported and imported again (the file goes to $HOME,
        // which the walker points beside the data directory).
        if (w.Top() != "Settings") {
            w.Tap("HomeScreen/header/btnSettings");
            w.Wait(0.5);
        }
        w.Tap("Settings/card/btnMoveProgress");
        w.Wait(0.4);
        w.Expect("MoveProgress", "moving the progress");
        w.Shot("move-progress");
        w.Tap("MoveProgress/card/btnExport");
        w.Wait(0.4);
        w.Tap("MoveProgress/card/btnImport");
        w.Wait(0.4);
        if (w.Shows("MoveProgress/card/confirmPanel")) {
            w.Tap("btnImportAnyway");
            w.Wait(0.4);
        }
        w.Shot("move-progress-done");
        w.BackTo("HomeScreen");
        w.Tap("HomeScreen/header/btnShop");
        w.Wait(0.5);
        w.Expect("Shop", "the shop");
        w.Shot("shop");
        w.Wait(3); // the video service starts and gets its first video
        w.Tap("Shop/card/btnWatchVideo");
        w.Wait(0.2);
        w.WatchVideo();
        w.Wait(1);
        w.Shot("shop-countdown");
        w.Tap("Shop/card/btnClose");
        w.Wait(0.5);
        w.Tap("HomeScreen/btnEpisodes");
        w.Wait(1.5);
        w.Expect("EpisodeScreen", "the episodes");
        w.Shot("episodes");
        w.Tap("episodeScroll/episode-1");
        w.Wait(1);
        w.Expect("LevelScreen", "an episode's levels");
        w.Shot("levels");
        w.Tap("LevelScreen/levelContentRoot/levelContentScroll/Level-1");
        w.Wait(1);
        w.Expect("GameScreen", "a level from the level list");
        w.Shot("game");
        w.BackTo("HomeScreen"); // the tutorial's overlay covers the header's back button
        w.Back();
        w.Wait(0.5);
        w.Expect("QuitGame", "the quit question");
        w.Shot("quit");
        w.Tap("QuitGame/card/btnNo");
        w.Wait(0.5);
        // The home screen's wheel after its cooldown, and the three-hour gift.
        w.Send("pause 10800");
        w.Wait(1);
        if (o.homeWheel) {
            w.Wait(903);
            w.Shot("home-ready");
            w.Tap("HomeScreen/spinnerEntry/SpinnerButton");
            w.Wait(0.5);
            w.Expect("WheelPopup", "the wheel from home");
            w.SpinWheel(true);
            w.Wait(0.5);
        }
        w.Tap("giftEntry/btnGift");
        ++tally.claims;
        w.Wait(3);
        // The first level through its tutorial, then the hints of the second
        // until the coins run out and "Need more coins?" offers a video.
        w.Tap("HomeScreen/btnPlay");
        w.Wait(1);
    } else {
        w.Tap("HomeScreen/btnPlay");
        w.Wait(1);
    }
    w.PlayLevels(1, false);
    if (o.tour) {
        w.Expect("GameScreen", "the second level");
        w.Tap("GameScreen/btnRemoveLetters");
        w.Wait(0.4);
        w.Expect("RemoveLettersPopup", "the remove-letters question");
        w.Shot("remove-letters");
        w.Tap("RemoveLettersPopup/card/btnYes");
        w.Wait(1);
        ++tally.hints;
        // Letters bought until the coins run short; a level the letters
        // finish counts as solved and the next one goes on.
        for (int round = 0; round < 40; ++round) {
            const std::string top = w.Top();
            if (top == "GetMoreCoins") break;
            if (top == "LevelComplete") {
                ++tally.levels;
                w.CompleteLevel();
                continue;
            }
            w.Expect("GameScreen", "buying letters");
            w.Tap("GameScreen/btnRevealLetter");
            w.Wait(0.4);
            if (w.Top() == "GetMoreCoins") break;
            w.Tap("RevealCharacterPopup/card/btnYes");
            w.Wait(0.8);
            ++tally.hints;
        }
        w.Expect("GetMoreCoins", "\"Need more coins?\" once the coins run out");
        w.Shot("need-more-coins");
        w.WaitForButton("GetMoreCoins/card/btnWatchVideo"); // two videos are a minute apart
        w.Tap("GetMoreCoins/card/btnWatchVideo");
        w.Wait(0.2);
        w.WatchVideo();
        w.Wait(1);
        w.BackTo("GameScreen");
    }
    const int left = o.episodes * 20 - tally.levels;
    if (left > 0) w.PlayLevels(left, true);
    w.Back();
    w.Wait(0.5);
    const int code = w.Finish();
    if (code != 0) throw WalkFailed("the first launch exited with " + std::to_string(code));
}

// A later day: the daily table and its win panel with the doubling video,
// and, from the remote values, the update prompt and the rating dialog.
void NextDayLaunch(const Options& o, Tally& tally, const std::string& remoteConfig) {
    Walk w(o, tally, {"--clock", "2025-05-16T10:00:00", "--remote-config", remoteConfig});
    w.Wait(4);
    for (int i = 0; i < 4 && (w.Top() == "UpdatePanel" || w.Top() == "ReviewDialog"); ++i) w.HandlePopup();
    w.Expect("DailyRewardTable", "the daily table on a new day");
    w.Shot("daily");
    const Json state = w.State();
    const int day = state["daily"]["day"].get<int>();
    w.Tap("DailyRewardTable/card/days/day-" + std::to_string(day));
    ++tally.claims;
    w.Wait(1.5);
    w.Shot("daily-win");
    if (w.Shows("DailyRewardTable/card/WinObject/Claimx2Button")) {
        w.Wait(2);
        w.Tap("DailyRewardTable/card/WinObject/Claimx2Button");
        w.Wait(0.2);
        w.WatchVideo();
        w.Wait(2);
    }
    w.Tap("DailyRewardTable/card/btnClose");
    w.Wait(0.6);
    w.Expect("HomeScreen", "home after the daily table");
    // Levels started again until the rating dialog asks.
    w.Tap("HomeScreen/btnEpisodes");
    w.Wait(1.5);
    for (int i = 0; i < 10 && !tally.screens.count("ReviewDialog"); ++i) {
        w.Tap("episodeScroll/episode-1");
        w.Wait(1);
        w.Tap("LevelScreen/levelContentRoot/levelContentScroll/Level-" + std::to_string(i + 1));
        w.Wait(1);
        w.State();
        for (int popups = 0; popups < 4 && w.HandlePopup(); ++popups) {
        }
        w.Back();
        w.Wait(0.5);
        w.Back();
        w.Wait(0.5);
    }
    w.Back();
    w.Wait(0.5);
    w.Back();
    w.Wait(0.5);
    w.Expect("QuitGame", "the quit question");
    w.Send("tap QuitGame/card/btnYes");
    const int code = w.Finish();
    if (code != 0) throw WalkFailed("the second launch exited with " + std::to_string(code));
}

int Usage(const std::string& why) {
    std::cerr << "game_walker: " << why
              << "\nusage: game_walker [--episodes N] [--no-tour] [--no-home-wheel] [--data-dir DIR] [--riddles FILE] "
                 "[--shots DIR] "
                 "-- COMMAND [ARGS...]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw WalkFailed(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--") {
                ++i;
                break;
            } else if (a == "--episodes") {
                o.episodes = std::stoi(value());
                if (o.episodes < 1 || o.episodes > 12) return Usage("--episodes takes 1 … 12");
            } else if (a == "--no-tour") {
                o.tour = false;
            } else if (a == "--no-home-wheel") {
                o.homeWheel = false;
            } else if (a == "--data-dir") {
                o.dataDir = value();
            } else if (a == "--riddles") {
                o.riddles = value();
            } else if (a == "--shots") {
                o.shots = value();
            } else {
                return Usage("unknown option " + a);
            }
        } catch (const std::exception& e) {
            return Usage(std::string("bad ") + a + ": " + e.what());
        }
    }
    for (; i < argc; ++i) o.command.emplace_back(argv[i]);
    if (o.command.empty()) return Usage("no game command after --");
    signal(SIGPIPE, SIG_IGN);

    std::error_code ec;
    std::filesystem::remove_all(o.dataDir, ec);
    std::filesystem::create_directories(o.dataDir);
    if (!o.shots.empty()) std::filesystem::create_directories(o.shots);
    const std::string home = o.dataDir + "-home";
    std::filesystem::remove_all(home, ec);
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    const std::string remoteConfig = o.dataDir + "-remote.json";
    std::ofstream(remoteConfig) << R"({"LatestAppVersion": "0.9.1", "UpdateCompulsary": false, "AskReviewAtLevel": 3})";

    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    try {
        FirstLaunch(o, tally);
        if (o.tour) NextDayLaunch(o, tally, remoteConfig);
    } catch (const std::exception& e) {
        std::cerr << "game_walker: " << e.what() << "\n";
        status = 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Json summary{{"ok", status == 0},     {"launches", tally.launches}, {"commands", tally.commands},
                 {"levels", tally.levels}, {"hints", tally.hints},       {"riddles", tally.riddles},
                 {"spins", tally.spins},   {"videos", tally.videos},     {"claims", tally.claims},
                 {"screens", tally.screens}, {"screenshots", tally.shots.size()}, {"seconds", seconds}};
    std::cout << summary.dump() << std::endl;
    return status;
}
