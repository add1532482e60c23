#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

using namespace ff;

namespace {

constexpr double kFrame = 1.0 / 60;

// Hosts routines and records the frame number at each step.
class Host : public Behaviour {
    FF_COMPONENT(Host)
    std::vector<std::string> log;
    int calls = 0;
    void Ping() {
        ++calls;
        log.push_back("Ping@" + std::to_string(Time::frameCount));
    }
    void Pong() { log.push_back("Pong@" + std::to_string(Time::frameCount)); }
    const CallTable* Callables() const override {
        static const CallTable table = CallTable::Of<Host>({{"Ping", &Host::Ping}, {"Pong", &Host::Pong}});
        return &table;
    }
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount)); }
};

struct Rig {
    Scene scene;
    Object* object = scene.CreateObject("Host");
    Host* host = object->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
};

// --- waits ------------------------------------------------------------------

struct WaitCase {
    const char* what;
    std::function<Routine(Host&)> routine;
    int frames;
    std::vector<std::string> expected;
};

class WaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTest, ResumesAtTheRightMoment) {
    Rig rig;
    rig.Frames(1); // frame 1: Start has run
    rig.host->StartRoutine(GetParam().routine(*rig.host));
    rig.Frames(GetParam().frames);
    EXPECT_EQ(rig.host->log, GetParam().expected) << GetParam().what;
}

Routine SecondsRoutine(Host& h) {
    h.Note("begin");
    co_await WaitForSeconds(0.1); // 6 frames of 1/60 s
    h.Note("after 0.1 s");
}
Routine NextFrameRoutine(Host& h) {
    h.Note("begin");
    co_await NextFrame();
    h.Note("next");
    co_await NextFrame();
    h.Note("next");
}
Routine RealSecondsRoutine(Host& h) {
    Time::timeScale = 0; // game time frozen, real time runs
    co_await WaitForRealSeconds(0.05);
    h.Note("real");
    Time::timeScale = 1;
}
Routine PausedGameTimeRoutine(Host& h) {
    Time::timeScale = 0;
    co_await WaitForSeconds(0.05);
    h.Note("should not run");
}
Routine ConditionRoutine(Host& h) {
    co_await WaitUntil([&h] { return h.calls > 0 || Time::frameCount >= 4; });
    h.Note("condition");
}
Routine Child(Host& h) {
    co_await NextFrame();
    co_await NextFrame();
    h.Note("child done");
}
Routine ParentRoutine(Host& h) {
    co_await Child(h);
    h.Note("parent");
}
Routine FixedStepRoutine(Host& h) {
    co_await NextFixedStep();
    h.Note(Time::inFixedStep ? "in fixed step" : "outside");
}
Routine EndOfFrameRoutine(Host& h) {
    co_await EndOfFrame();
    h.Note("end of frame");
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, WaitTest,
    ::testing::Values(WaitCase{"game seconds", SecondsRoutine, 8, {"begin@1", "after 0.1 s@7"}},
                      WaitCase{"next frame", NextFrameRoutine, 3, {"begin@1", "next@2", "next@3"}},
                      WaitCase{"real seconds run while game time is paused", RealSecondsRoutine, 5, {"real@4"}},
                      WaitCase{"game seconds wait while game time is paused", PausedGameTimeRoutine, 30, {}},
                      WaitCase{"condition tested each frame", ConditionRoutine, 6, {"condition@4"}},
                      WaitCase{"another routine", ParentRoutine, 4, {"child done@3", "parent@3"}},
                      WaitCase{"next fixed step", FixedStepRoutine, 2, {"in fixed step@2"}},
                      WaitCase{"end of the next frame when started between frames", EndOfFrameRoutine, 1, {"end of frame@2"}}),
    [](const auto& info) { return CaseName(info.param.what); });

// --- routine hosts ----------------------------------------------------------

Routine Forever(Host& h) {
    for (;;) {
        h.Note("tick");
        co_await NextFrame();
    }
}

TEST(Routines, StopByNameStopsOnlyThatName) {
    Rig rig;
    rig.host->StartRoutine(Forever(*rig.host), "EnableTouchAfterDelay");
    rig.host->StartRoutine(SecondsRoutine(*rig.host), "Other");
    rig.host->StopRoutine("EnableTouchAfterDelay");
    rig.Frames(8);
    EXPECT_EQ(rig.host->log, (std::vector<std::string>{"tick@0", "begin@0", "after 0.1 s@6"}));
}

TEST(Routines, StopWhenTheHostObjectGoesInactiveOrIsDestroyed) {
    for (bool destroy : {false, true}) {
        Rig rig;
        RoutineHandle handle = rig.host->StartRoutine(Forever(*rig.host));
        rig.Frames(2);
        if (destroy) {
            rig.scene.Destroy(rig.object);
            rig.Frames(1);
        } else
            rig.object->SetActive(false);
        EXPECT_FALSE(handle.IsRunning()) << (destroy ? "destroyed" : "deactivated");
        if (!destroy) {
            rig.Frames(2);
            rig.object->SetActive(true);
            rig.Frames(2);
            EXPECT_EQ(rig.host->log.size(), 3u) << "a stopped routine does not come back on reactivation";
        }
        EXPECT_EQ(rig.scene.runningRoutineCount(), 0u);
    }
}

TEST(Routines, AnInactiveHostStartsNone) {
    Rig rig;
    rig.object->SetActive(false);
    EXPECT_FALSE(rig.host->StartRoutine(Forever(*rig.host)).IsRunning());
    EXPECT_TRUE(rig.host->log.empty());
}

// --- delayed calls ----------------------------------------------------------

TEST(DelayedCalls, RunOnceWhenDueAndCanBeCancelled) {
    Rig rig;
    rig.host->Invoke("Ping", 0.05);
    rig.host->Invoke("Pong", 0.05);
    EXPECT_TRUE(rig.host->IsInvoking("Ping"));
    rig.host->CancelInvoke("Pong");
    EXPECT_FALSE(rig.host->IsInvoking("Pong"));
    rig.Frames(10);
    EXPECT_EQ(rig.host->log, (std::vector<std::string>{"Ping@3"}));
    EXPECT_FALSE(rig.host->IsInvoking());
}

TEST(DelayedCalls, SurviveDeactivationAndDieWithTheBehaviour) {
    Rig rig;
    rig.host->Invoke("Ping", 0.05);
    rig.object->SetActive(false);
    rig.Frames(5);
    EXPECT_EQ(rig.host->calls, 1) << "inactive objects still get their delayed calls";

    Object* other = rig.scene.CreateObject("Other");
    Host* doomed = other->AddComponent<Host>();
    doomed->Invoke("Ping", 0.05);
    rig.scene.Destroy(other);
    rig.Frames(5);
    EXPECT_EQ(rig.host->calls, 1);
}

TEST(DelayedCalls, OrderedByDueTimeThenByScheduling) {
    Rig rig;
    rig.host->Invoke("Pong", 0.03);
    rig.host->Invoke("Ping", 0.01);
    rig.host->Invoke("Pong", 0.01);
    rig.Frames(3);
    EXPECT_EQ(rig.host->log, (std::vector<std::string>{"Ping@1", "Pong@1", "Pong@2"}));
}

// --- events -----------------------------------------------------------------

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(std::string code) { log->push_back(name + ":" + code); }
};

TEST(Events, SubscriptionRules) {
    struct Case {
        const char* what;
        std::function<void(Event<std::string>&, Listener&, Listener&)> subscribe;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"called in subscription order",
         [](auto& e, auto& a, auto& b) {
             e.Add(&b, &Listener::On);
             e.Add(&a, &Listener::On);
         },
         {"b:FR", "a:FR"}},
        {"subscribed twice is called twice",
         [](auto& e, auto& a, auto&) {
             e.Add(&a, &Listener::On);
             e.Add(&a, &Listener::On);
         },
         {"a:FR", "a:FR"}},
        {"one removal removes one subscription",
         [](auto& e, auto& a, auto&) {
             e.Add(&a, &Listener::On);
             e.Add(&a, &Listener::On);
             e.Remove(&a, &Listener::On);
         },
         {"a:FR"}},
        {"removing what was never added changes nothing",
         [](auto& e, auto& a, auto& b) {
             e.Add(&a, &Listener::On);
             e.Remove(&b, &Listener::On);
         },
         {"a:FR"}},
    };
    for (auto& c : cases) {
        std::vector<std::string> log;
        Listener a{&log, "a"}, b{&log, "b"};
        Event<std::string> event;
        c.subscribe(event, a, b);
        event.Invoke("FR");
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST(Events, AHandlerMayUnsubscribeDuringARaise) {
    std::vector<std::string> log;
    Event<std::string> event;
    struct SelfRemover {
        Event<std::string>* e;
        std::vector<std::string>* log;
        void On(std::string) {
            log->push_back("once");
            e->Remove(this, &SelfRemover::On);
        }
    } remover{&event, &log};
    Listener after{&log, "after"};
    event.Add(&remover, &SelfRemover::On);
    event.Add(&after, &Listener::On);
    event.Invoke("x");
    event.Invoke("y");
    EXPECT_EQ(log, (std::vector<std::string>{"once", "after:x", "after:y"}));
}

} // namespace
