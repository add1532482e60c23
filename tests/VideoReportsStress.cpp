// Rewarded videos shown one after another, the video service's two reports
// (closed, rewarded) raised from worker threads in every order and timing:
// the same frame, frames apart, twice, not at all, while the game is paused,
// or racing the frames on a thread of their own. Each video watched to the
// end pays once, its reward reported before the close or within the game's
// wait for a late one; one closed early never pays, nor one whose reward
// came only after that wait.
//
// In ctest it runs a few dozen shows, every pattern at least twice. The long
// form is the same program with a count:
//     build/tests/video_reports_stress --shows=1000
// and it prints its figures on the last line.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "ScriptedVideoService.h"
#include "services/AdManager.h"
#include "services/AdRequestHandler.h"

namespace {

using Report = ScriptedVideoService::Report;

int g_shows = 48;

enum class Step {
    Rewarded,
    Closed,
    Frame,     // one frame passes (raced: the worker waits a little)
    TenFrames, // ten frames pass
    PastWait,  // the game's wait for a late reward runs out
    Pause,     // the game goes to the background: no frames until Resume
    Resume,
    Both, // rewarded and closed on two threads at once
};

enum class Pays { Yes, No };

// How the reports reach the game: raised on a worker between two frames (the
// main thread waits for it), or from a worker that runs while frames do.
enum class Delivery { BetweenFrames, RacingFrames };

struct Pattern {
    const char* what;
    std::vector<Step> steps;
    Pays pays;
    Delivery delivery;
};

const std::vector<Pattern>& Patterns() {
    using enum Step;
    static const std::vector<Pattern> patterns = {
        {"rewarded then closed in one frame", {Rewarded, Closed}, Pays::Yes, Delivery::BetweenFrames},
        {"closed then rewarded in one frame", {Closed, Rewarded}, Pays::Yes, Delivery::BetweenFrames},
        {"closed early without a reward", {Closed}, Pays::No, Delivery::BetweenFrames},
        {"rewarded twice then closed", {Rewarded, Rewarded, Closed}, Pays::Yes, Delivery::BetweenFrames},
        {"rewarded then closed twice", {Rewarded, Closed, Frame, Closed}, Pays::Yes, Delivery::BetweenFrames},
        {"rewarded and closed ten frames apart",
         {Rewarded, TenFrames, Closed},
         Pays::Yes,
         Delivery::BetweenFrames},
        {"rewarded a frame after the close", {Closed, Frame, Rewarded}, Pays::Yes, Delivery::BetweenFrames},
        {"rewarded ten frames after the close", {Closed, TenFrames, Rewarded}, Pays::Yes, Delivery::BetweenFrames},
        {"rewarded after the wait for it", {Closed, PastWait, Rewarded}, Pays::No, Delivery::BetweenFrames},
        {"rewarded and closed on two threads at once", {Both}, Pays::Yes, Delivery::BetweenFrames},
        {"both while paused", {Pause, Rewarded, Closed, Resume}, Pays::Yes, Delivery::BetweenFrames},
        {"rewarded, then closed while paused",
         {Rewarded, Frame, Pause, Closed, Resume},
         Pays::Yes,
         Delivery::BetweenFrames},
        {"closed early while paused", {Pause, Closed, Resume}, Pays::No, Delivery::BetweenFrames},
        {"closed, then rewarded while paused",
         {Closed, Frame, Pause, Rewarded, Resume},
         Pays::Yes,
         Delivery::BetweenFrames},
        {"a long silence, then both",
         {TenFrames, TenFrames, TenFrames, Rewarded, Closed},
         Pays::Yes,
         Delivery::BetweenFrames},
        {"both, and both again after the outcome",
         {Rewarded, Closed, TenFrames, Rewarded, Closed},
         Pays::Yes,
         Delivery::BetweenFrames},
        {"raced: rewarded then closed", {Rewarded, Closed}, Pays::Yes, Delivery::RacingFrames},
        {"raced: rewarded, a pause, closed", {Rewarded, Frame, Closed}, Pays::Yes, Delivery::RacingFrames},
        {"raced: rewarded twice then closed",
         {Rewarded, Rewarded, Closed},
         Pays::Yes,
         Delivery::RacingFrames},
        {"raced: closed early", {Closed}, Pays::No, Delivery::RacingFrames},
        {"raced: closed twice early", {Closed, Closed}, Pays::No, Delivery::RacingFrames},
        // The frame that reads the close may or may not have the reward yet;
        // either way the reward comes within the wait for it.
        {"raced: closed then rewarded", {Closed, Rewarded}, Pays::Yes, Delivery::RacingFrames},
        {"raced: on two threads at once", {Both}, Pays::Yes, Delivery::RacingFrames},
    };
    return patterns;
}

// The two roads to a video: the screens' (the wallet pays 50 coins when told
// of a whole video) and a feature's own callback.
enum class Road { Event, Callback };

struct Figures {
    int shows = 0;
    int paid = 0;
    int expected = 0; // shows whose video was watched to the end
    int doublePays = 0;
    int lostPays = 0;
    int wrongPays = 0; // paid for a video closed early, or rewarded only after the wait
};

class Stress {
public:
    Stress() : _game() {
        _game.driver().Wait(3); // the service starts and has a video
        AdManager::OnRewardedFinishedEvent.Add(&Stress::Hear);
        heard = 0;
    }
    ~Stress() { AdManager::OnRewardedFinishedEvent.Remove(&Stress::Hear); }

    // Shows one video through `road`, reports it as `pattern` says, and
    // returns how many times it was paid.
    int Show(const Pattern& pattern, Road road) {
        // The minute between two videos is waited out here rather than with
        // 3,600 frames a show.
        AdRequestHandler::LastRewardedAdViewedTime = AdRequestHandler::kCooldownSeconds + 1;
        const int coinsBefore = _game.state()["coins"].get<int>();
        const int heardBefore = heard;
        _callbacks.clear();
        const int showsBefore = _service.shows;
        if (road == Road::Event) {
            AdManager::Instance()->ShowRewarded();
            _game.driver().Wait(0.1);
        } else {
            AdRequestHandler::GetInstance()->PlayRewardAd(
                [this](RewardCallbackData d) { _callbacks.push_back(d); });
        }
        EXPECT_EQ(_service.shows, showsBefore + 1) << pattern.what;

        if (pattern.delivery == Delivery::BetweenFrames)
            Deliver(pattern.steps);
        else
            Race(pattern.steps);
        // The outcome (a close alone only after the wait for a late reward),
        // and the event's 0.1 s after it.
        _game.driver().Wait(AdRequestHandler::kLateRewardGraceSeconds + 0.25);

        if (road == Road::Event) {
            const int coins = _game.state()["coins"].get<int>() - coinsBefore;
            EXPECT_EQ(coins % 50, 0) << pattern.what;
            EXPECT_EQ(coins / 50, heard - heardBefore) << pattern.what << ": paid as announced";
            return coins / 50;
        }
        EXPECT_LE(_callbacks.size(), 1u) << pattern.what << ": one outcome a show";
        int earned = 0;
        for (RewardCallbackData d : _callbacks)
            earned += d == RewardCallbackData::Earned;
        return earned;
    }

private:
    static void Hear(bool isCompleted) { heard += isCompleted; }
    static inline int heard = 0;

    void Raise(Step step) {
        switch (step) {
        case Step::Rewarded:
            _service.RaiseOnThreads({Report::Rewarded}, false);
            break;
        case Step::Closed:
            _service.RaiseOnThreads({Report::Closed}, false);
            break;
        case Step::Both:
            _service.RaiseOnThreads({Report::Rewarded, Report::Closed}, true);
            break;
        default:
            break;
        }
    }

    void Deliver(const std::vector<Step>& steps) {
        for (Step step : steps) {
            switch (step) {
            case Step::Frame:
                _game.driver().Frames(1);
                break;
            case Step::TenFrames:
                _game.driver().Frames(10);
                break;
            case Step::PastWait:
                _game.driver().Wait(AdRequestHandler::kLateRewardGraceSeconds + 0.05);
                break;
            case Step::Pause:
                _game.host().scene().SendApplicationPause(true);
                break;
            case Step::Resume:
                _game.host().scene().SendApplicationPause(false);
                break;
            default:
                Raise(step);
                break;
            }
        }
        _game.driver().Frames(1);
    }

    // The reports come from a worker of their own while frames run.
    void Race(const std::vector<Step>& steps) {
        std::atomic<bool> done = false;
        std::thread worker([&] {
            for (Step step : steps) {
                if (step == Step::Frame || step == Step::TenFrames)
                    std::this_thread::sleep_for(std::chrono::microseconds(step == Step::Frame ? 200 : 2000));
                else if (step == Step::Both)
                    _service.RaiseOnThreads({Report::Rewarded, Report::Closed}, true);
                else
                    _service.RaiseOnThreads({step == Step::Rewarded ? Report::Rewarded : Report::Closed},
                                            false);
            }
            done = true;
        });
        // The frames take the real time that passed, as a running game's do:
        // headless frames of a sixtieth each would run through the game's
        // wait for a late reward in a millisecond, long before a loaded
        // machine has started the worker's next thread.
        auto last = std::chrono::steady_clock::now();
        while (!done) {
            const auto now = std::chrono::steady_clock::now();
            _game.host().Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        worker.join();
        _game.driver().Frames(1);
    }

    Game _game;
    ScriptedVideoService _service;
    std::vector<RewardCallbackData> _callbacks;
};

TEST(VideoReports, EachVideoWatchedToTheEndPaysOnceAndNoneClosedEarly) {
    Stress stress;
    Figures f;
    std::mt19937 random(20251026);
    const auto& patterns = Patterns();
    for (int i = 0; i < g_shows; ++i) {
        // Every pattern in turn, each time on a road picked at random.
        const Pattern& pattern = patterns[std::size_t(i) % patterns.size()];
        const Road road = random() % 2 ? Road::Event : Road::Callback;
        const int paid = stress.Show(pattern, road);
        ++f.shows;
        f.paid += paid;
        switch (pattern.pays) {
        case Pays::Yes:
            ++f.expected;
            f.lostPays += paid == 0;
            break;
        case Pays::No:
            f.wrongPays += paid > 0;
            break;
        }
        f.doublePays += paid > 1;
        EXPECT_LE(paid, 1) << "show " << i << ": " << pattern.what;
        EXPECT_EQ(paid, pattern.pays == Pays::Yes ? 1 : 0) << "show " << i << ": " << pattern.what;
    }
    EXPECT_EQ(f.paid, f.expected);
    std::printf("video reports: shows %d, paid %d, expected %d, double pays %d, lost pays %d, "
                "paid for a video closed early %d\n",
                f.shows, f.paid, f.expected, f.doublePays, f.lostPays, f.wrongPays);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shows=", 8) == 0) {
            g_shows = std::atoi(argv[i] + 8);
        } else {
            std::fprintf(stderr, "usage: %s [--shows=N] [gtest options]\n", argv[0]);
            return 2;
        }
    }
    if (g_shows < 1) {
        std::fprintf(stderr, "--shows must be a positive count\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
