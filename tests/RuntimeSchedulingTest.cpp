/*
 * Drives a scene frame by frame with chosen time steps and checks when routines, delayed calls and
 * events run. Small behaviours append a line to a log at each step, mostly stamped with the static
 * frame counter, and a test compares the finished log with the expected list, so both order and
 * timing count. Work set up between frames first shows its effect in a later frame, except that a
 * routine runs at once up to its first wait. The event tests at the end raise a global event that
 * outlives the scenes, to show that a freed subscriber is not called.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"

#include "platform/runtime/Event.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

using namespace ff;

namespace {

// Three of these make 0.05 s and six make 0.1 s, which is how the frame numbers in the expected
// logs are worked out.
constexpr double kFrame = 1.0 / 60;

// Hosts routines and records the frame number at each step.
class Host : public Behaviour {
    FF_COMPONENT(Host)
    std::vector<std::string> log;
    // Raised by Ping alone. Pong leaves it unchanged, so conditions that read it wait for a Ping.
    int calls = 0;
    void Ping() {
        ++calls;
        log.push_back("Ping@" + std::to_string(Time::frameCount));
    }
    void Pong() { log.push_back("Pong@" + std::to_string(Time::frameCount)); }
    // Gives the names by which Invoke, IsInvoking and CancelInvoke find a method. The table is a
    // function-local static, built once and shared by the hosts, so the returned pointer stays
    // valid. A method that is to be called with a delay needs its entry here.
    const CallTable* Callables() const override {
        static const CallTable table = CallTable::Of<Host>({{"Ping", &Host::Ping}, {"Pong", &Host::Pong}});
        return &table;
    }
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount)); }
};

// A scene with one active host. The members initialise in the order they are declared, each from
// the one before, so scene must stay first and host last. The two pointers are of no use once the
// object has been destroyed, so tests that destroy it stop reading host.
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
    // Both the failure message and, after passing through CaseName, the test's name.
    const char* what;
    // A factory and not a ready routine, because the coroutine needs the host of the rig that the
    // test has yet to build.
    std::function<Routine(Host&)> routine;
    // Frames run after the routine has started. Most cases run longer than the wait needs, so that
    // a second, unwanted resume would show in the log too.
    int frames;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, which it
// would otherwise show as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.what; }

class WaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTest, ResumesAtTheRightMoment) {
    Rig rig;
    rig.Frames(1); // frame 1: Start has run
    // The body runs up to its first wait inside this call, which is why the expected logs have
    // "begin@1" and not "begin@2".
    rig.host->StartRoutine(GetParam().routine(*rig.host));
    rig.Frames(GetParam().frames);
    EXPECT_EQ(rig.host->log, GetParam().expected) << GetParam().what;
}

// The coroutine holds the host by reference, as do the others here, so it must not resume after
// the host is gone. Started at frame 1, it waits six frames and logs at frame 7.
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
// The wait of 0.05 s is three frames of real time, so a start at frame 1 resumes at frame 4
// although the time scale is zero.
Routine RealSecondsRoutine(Host& h) {
    Time::timeScale = 0; // game time frozen, real time runs
    co_await WaitForRealSeconds(0.05);
    h.Note("real");
    Time::timeScale = 1;
}
// Run for 30 frames, which is 0.5 s of real time or ten times the wait. The log must still be
// empty, since no game time has passed.
Routine PausedGameTimeRoutine(Host& h) {
    Time::timeScale = 0;
    co_await WaitForSeconds(0.05);
    h.Note("should not run");
}
Routine ConditionRoutine(Host& h) {
    // Nothing calls Ping in this case, so calls stays 0 and the frame number alone decides: false
    // at frames 2 and 3, true at frame 4. The lambda only borrows the host, which lets it be
    // written in place.
    co_await WaitUntil([&h] { return h.calls > 0 || Time::frameCount >= 4; });
    h.Note("condition");
}
Routine Child(Host& h) {
    co_await NextFrame();
    co_await NextFrame();
    h.Note("child done");
}
// The child starts at frame 1 and waits two frames. The parent resumes in the same frame in which
// the child ends, so both lines carry the number 3, the child's first.
Routine ParentRoutine(Host& h) {
    co_await Child(h);
    h.Note("parent");
}
Routine FixedStepRoutine(Host& h) {
    co_await NextFixedStep();
    // Reads the flag at the moment of resuming. A resume from the ordinary part of the frame would
    // log "outside" and fail the comparison.
    h.Note(Time::inFixedStep ? "in fixed step" : "outside");
}
Routine EndOfFrameRoutine(Host& h) {
    co_await EndOfFrame();
    h.Note("end of frame");
}

// GoogleTest allows only letters, digits and underscores in a test name, so the phrases used as
// case names go through CaseName first.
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

// --- frame order ------------------------------------------------------------

std::vector<std::string> g_frame;

// Notes each step of the frame it takes part in.
struct FrameProbe : Behaviour {
    FF_COMPONENT(FrameProbe)
    void Start() override { g_frame.push_back("Start"); }
    void FixedUpdate() override { g_frame.push_back("FixedUpdate"); }
    void Update() override { g_frame.push_back("Update"); }
    void LateUpdate() override { g_frame.push_back("LateUpdate"); }
    void OnDisable() override { g_frame.push_back("OnDisable"); }
    void OnDestroy() override { g_frame.push_back("OnDestroy"); }
    void Called() { g_frame.push_back("delayed call"); }
    const CallTable* Callables() const override {
        // Only Called is registered, as it is the one method the test reaches by name. The
        // overridden hooks are called by the scene itself.
        static const CallTable table = CallTable::Of<FrameProbe>({{"Called", &FrameProbe::Called}});
        return &table;
    }
};

// Stands in for physics, input and drawing, so that their places in the frame show in the same log
// as the behaviour's own steps.
struct ProbeSystem : SceneSystem {
    void FixedStep(Scene&) override { g_frame.push_back("physics step"); }
    void DispatchInput(Scene&) override { g_frame.push_back("input dispatch"); }
    void Present(Scene&) override { g_frame.push_back("present"); }
};

// Takes the awaiter by value, so the coroutine keeps its own copy, and one routine serves the four
// kinds of wait. The text is kept as a bare pointer and must outlive the routine, as string
// literals do.
Routine NoteAfter(detail::WaitAwaiter wait, const char* what) {
    co_await wait;
    g_frame.push_back(what);
}

TEST(FrameOrder, EveryStepComesInItsPlace) {
    Scene scene;
    ProbeSystem system;
    scene.AddSystem(&system);
    Object* o = scene.CreateObject("probe");
    auto* probe = o->AddComponent<FrameProbe>();
    // Set up between frames, so all of it comes due in the next one.
    probe->StartRoutine(NoteAfter(EndOfFrame(), "end-of-frame routine"));
    probe->StartRoutine(NoteAfter(WaitForSeconds(0.01), "seconds routine"));
    probe->StartRoutine(NoteAfter(NextFrame(), "next-frame routine"));
    probe->StartRoutine(NoteAfter(NextFixedStep(), "fixed-step routine"));
    // Scheduled after the four routines, yet expected before the seconds and next-frame ones: the
    // place in the frame depends on the kind of wait, not on the order of these calls.
    probe->Invoke("Called", 0.01);
    // Destruction is only requested here. The object still goes through the whole next frame, and
    // OnDisable and OnDestroy come last, after the end-of-frame routine.
    scene.Destroy(o);
    // Drops whatever was noted during setup, so the comparison covers one frame only.
    g_frame.clear();
    scene.Frame(Time::fixedDeltaTime); // exactly one fixed step
    EXPECT_EQ(g_frame, (std::vector<std::string>{"Start", "FixedUpdate", "physics step", "fixed-step routine",
                                                 "input dispatch", "Update", "delayed call", "seconds routine",
                                                 "next-frame routine", "LateUpdate", "present",
                                                 "end-of-frame routine", "OnDisable", "OnDestroy"}));
    // Locals are destroyed in reverse order, so system goes before scene. Removing it first keeps
    // the scene from holding a pointer to a dead object.
    scene.RemoveSystem(&system);
}

// --- routine hosts ----------------------------------------------------------

Routine Forever(Host& h) {
    // Has no end of its own, so a routine that is no longer running must have been stopped from
    // outside.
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
    // Both routines start before any frame, so their first lines carry 0. The stopped one would
    // otherwise have added "tick@1" and onwards, while the other still finishes after its six
    // frames.
    EXPECT_EQ(rig.host->log, (std::vector<std::string>{"tick@0", "begin@0", "after 0.1 s@6"}));
}

TEST(Routines, StopWhenTheHostObjectGoesInactiveOrIsDestroyed) {
    for (bool destroy : {false, true}) {
        Rig rig;
        RoutineHandle handle = rig.host->StartRoutine(Forever(*rig.host));
        rig.Frames(2);
        if (destroy) {
            rig.scene.Destroy(rig.object);
            // Destroy takes effect during a frame, so one must run before the handle is checked.
            // Deactivating stops the routine at once and needs none.
            rig.Frames(1);
        } else
            rig.object->SetActive(false);
        EXPECT_FALSE(handle.IsRunning()) << (destroy ? "destroyed" : "deactivated");
        if (!destroy) {
            rig.Frames(2);
            rig.object->SetActive(true);
            rig.Frames(2);
            // The three entries are the tick made on starting and those of frames 1 and 2. The
            // four later frames, two inactive and two active again, add none.
            EXPECT_EQ(rig.host->log.size(), 3u) << "a stopped routine does not come back on reactivation";
        }
        EXPECT_EQ(rig.scene.runningRoutineCount(), 0u);
    }
}

TEST(Routines, AnInactiveHostStartsNone) {
    Rig rig;
    rig.object->SetActive(false);
    EXPECT_FALSE(rig.host->StartRoutine(Forever(*rig.host)).IsRunning());
    // An active host would already have "tick@0" here, so an empty log shows that not even the
    // part before the first wait ran.
    EXPECT_TRUE(rig.host->log.empty());
}

// --- what a co_await leaves to the compiler ---------------------------------

// Under GCC 12 a co_await's temporaries were seen copied bit for bit and
// destroyed twice. Whatever the compiler does with them, destroying the
// awaiters must do nothing, and a condition written in place must be one
// whose destruction does nothing; one that owns something goes by name.
template <class F>
concept WaitableCondition = requires(F&& f) { WaitUntil(std::forward<F>(f)); };

TEST(Routines, NothingAWaitLeavesToTheCompilerOwnsAnything) {
    auto owning = [held = std::make_shared<int>(1)] { return *held > 0; };
    auto borrowing = [&owning] { return owning(); };
    // A plain type stands for a temporary and the same type with & for a named variable. That is
    // the difference between this check and the one on owning passed by name.
    EXPECT_FALSE(WaitableCondition<decltype(owning)>) << "an owning condition written in place";
    EXPECT_FALSE(WaitableCondition<std::function<bool()>>) << "a std::function made in place";
    EXPECT_TRUE(WaitableCondition<decltype(owning)&>) << "an owning condition passed by name";
    EXPECT_TRUE(WaitableCondition<decltype(borrowing)>) << "a borrowing condition written in place";
    EXPECT_TRUE(WaitableCondition<bool (*)()>);

    Rig rig;
    RoutineHandle other = rig.host->StartRoutine(Forever(*rig.host));
    // These expressions stand inside decltype and are not evaluated, so no wait is made and no
    // further routine is started.
    EXPECT_TRUE(std::is_trivially_destructible_v<decltype(WaitUntil(owning))>);
    EXPECT_TRUE(std::is_trivially_destructible_v<decltype(WaitFor(other))>);
    EXPECT_TRUE(std::is_trivially_destructible_v<decltype(WaitForSeconds(1))>);
    EXPECT_TRUE(std::is_trivially_destructible_v<decltype(Forever(*rig.host).operator co_await())>);
}

// Every kind of wait under an if, with what it holds owned by the routine:
// each is released exactly once, and nothing stays parked.
Routine WaitsUnderIfs(Host& h, std::shared_ptr<int> token, RoutineHandle other, bool wait) {
    // Being a named local, the condition lives in the coroutine's frame until the routine ends or
    // is stopped. Its copy of the token is released there, together with the parameter's.
    const auto ready = [token, &h] { return *token > 0 && h.calls > 0; };
    if (wait) co_await WaitUntil(ready);
    h.Note("condition");
    if (wait) {
        co_await WaitFor(other);
        h.Note("other");
    }
    if (wait) co_await Child(h);
    if (wait) co_await WaitForSeconds(0.05);
    h.Note("done");
}

TEST(Routines, WaitsUnderIfsReleaseWhatTheyHoldOnce) {
    for (bool stopEarly : {false, true}) {
        SCOPED_TRACE(stopEarly ? "stopped while waiting" : "run to the end");
        auto token = std::make_shared<int>(1);
        {
            Rig rig;
            Object* otherObject = rig.scene.CreateObject("Other");
            Host* otherHost = otherObject->AddComponent<Host>();
            RoutineHandle other = otherHost->StartRoutine(Forever(*otherHost));
            RoutineHandle routine = rig.host->StartRoutine(WaitsUnderIfs(*rig.host, token, other, true));
            // With calls still 0 the routine stays at its first wait for these two frames. The
            // Ping that follows lets it pass on to waiting for the other routine.
            rig.Frames(2);
            rig.host->Ping();
            rig.Frames(2);
            if (stopEarly) {
                // Stops the routine in the middle of its wait for the other one, which is still
                // running, so the release has to come from tearing the routine down.
                rig.scene.Destroy(rig.object);
                rig.Frames(1);
            } else {
                // Deactivating the other host ends its endless routine, which is what lets WaitFor
                // return. The child then takes two frames and the 0.05 s three, so ten frames are
                // enough.
                otherObject->SetActive(false);
                rig.Frames(10);
                EXPECT_FALSE(routine.IsRunning());
                // Compares only the word and leaves out the "@" and frame number, since the exact
                // frame does not matter here.
                EXPECT_EQ(rig.host->log.back().substr(0, 4), "done");
            }
            // Checked while the rig still lives, so that the scene's own teardown cannot hide
            // something left behind.
            EXPECT_EQ(detail::ParkedCount(), 0u);
        }
        // Only the test's own pointer may remain. A higher count means a copy was leaked, a lower
        // one that a copy was released twice.
        EXPECT_EQ(token.use_count(), 1) << "the condition's copy of the token was released once";
    }
}

// --- delayed calls ----------------------------------------------------------

TEST(DelayedCalls, RunOnceWhenDueAndCanBeCancelled) {
    Rig rig;
    rig.host->Invoke("Ping", 0.05);
    rig.host->Invoke("Pong", 0.05);
    EXPECT_TRUE(rig.host->IsInvoking("Ping"));
    rig.host->CancelInvoke("Pong");
    EXPECT_FALSE(rig.host->IsInvoking("Pong"));
    // The call is due after 0.05 s, at frame 3. The seven frames after that would show a repeat.
    rig.Frames(10);
    EXPECT_EQ(rig.host->log, (std::vector<std::string>{"Ping@3"}));
    EXPECT_FALSE(rig.host->IsInvoking());
}

TEST(DelayedCalls, AMemberPointerNamesTheMethodItWasRegisteredUnder) {
    Rig rig;
    rig.host->Invoke(&Host::Ping, 0.05);
    rig.host->Invoke(&Host::Pong, 0.05);
    // Scheduled by member pointer and asked for by name: both lead to the same entry, through the
    // table that Callables returns.
    EXPECT_TRUE(rig.host->IsInvoking("Ping")) << "the same call as by its name";
    EXPECT_TRUE(rig.host->IsInvoking(&Host::Pong));
    rig.host->CancelInvoke(&Host::Pong);
    EXPECT_FALSE(rig.host->IsInvoking("Pong"));
    rig.Frames(10);
    EXPECT_EQ(rig.host->log, (std::vector<std::string>{"Ping@3"}));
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
    // The 0.03 s call was scheduled first but comes due at frame 2, since one frame is about 0.017
    // s and two are 0.033 s. The two calls of 0.01 s share frame 1 and keep the order in which
    // they were scheduled.
    EXPECT_EQ(rig.host->log, (std::vector<std::string>{"Ping@1", "Pong@1", "Pong@2"}));
}

// --- events -----------------------------------------------------------------

struct Listener : Trackable {
    Listener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // Points to the test's log, so that several listeners write into one list and their order can
    // be compared.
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
             // Adds b before a, so that the expected order can come only from subscribing and not
             // from the order in which the listeners were made.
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
        // Log, listeners and event are new for each case, so no subscription carries over.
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
    struct SelfRemover : Trackable {
        SelfRemover(Event<std::string>* e, std::vector<std::string>* log) : e(e), log(log) {}
        Event<std::string>* e;
        std::vector<std::string>* log;
        void On(std::string) {
            log->push_back("once");
            // Changes the list of subscribers while Invoke is going through it. The raise must
            // still reach the next listener, hence "after:x", and the second raise must find this
            // one gone, hence a single "once".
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

// --- event subscribers that go away --------------------------------------

std::vector<std::string> g_raised;
// Global, so it outlives the scenes. A subscription left over from a destroyed scene would still
// be there for the next raise to call.
Event<std::string> g_changed;

// The handlers touch nothing of their own object, so a call on a freed one
// shows in the log, and not only under a sanitizer.

// Listens while enabled, as components do.
struct Subscriber : Behaviour {
    FF_COMPONENT(Subscriber)
    void OnEnable() override { g_changed.Add(this, &Subscriber::On); }
    void OnDisable() override { g_changed.Remove(this, &Subscriber::On); }
    void On(std::string code) { g_raised.push_back("subscriber:" + code); }
};
// Subscribes when it wakes and never lets go.
struct AwakeSubscriber : Behaviour {
    // With no OnDisable to unsubscribe, it depends on the event dropping a subscriber that has
    // been freed.
    FF_COMPONENT(AwakeSubscriber)
    void Awake() override { g_changed.Add(this, &AwakeSubscriber::On); }
    void On(std::string code) { g_raised.push_back("awake subscriber:" + code); }
};
// Frees its victim at once when the event reaches it.
struct Freer : Behaviour {
    FF_COMPONENT(Freer)
    Ref<Object> victim;
    void OnEnable() override { g_changed.Add(this, &Freer::On); }
    void OnDisable() override { g_changed.Remove(this, &Freer::On); }
    void On(std::string code) {
        g_raised.push_back("freer:" + code);
        // Frees the object within the raise. A plain Destroy would wait for a later point in a
        // frame, and the victim would still be called.
        scene().DestroyImmediate(victim.get());
    }
};
// Makes a new subscriber on its way out, as a single-instance look-up in an
// OnDestroy may.
struct LateSpawner : Behaviour {
    FF_COMPONENT(LateSpawner)
    void OnDestroy() override { scene().CreateObject("late")->AddComponent<Subscriber>(); }
};

struct FreedSubscriberCase {
    // Used as the test's name without passing through CaseName, so it may hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(Scene&)> act;
    std::vector<std::string> raisedInScene; // by a raise right after act
};

void PrintTo(const FreedSubscriberCase& c, std::ostream* os) { *os << c.name; }

class EventSubscriberFreed : public ::testing::TestWithParam<FreedSubscriberCase> {};

TEST_P(EventSubscriberFreed, IsNeverCalledAgain) {
    g_raised.clear();
    {
        Scene scene;
        GetParam().act(scene);
        // The first raise comes while the scene is alive, the second after the block has destroyed
        // it. Only the first may reach anyone.
        g_changed.Invoke("FR");
        EXPECT_EQ(g_raised, GetParam().raisedInScene);
    }
    g_raised.clear();
    g_changed.Invoke("DE");
    EXPECT_TRUE(g_raised.empty()) << "a subscriber outlived its scene";
    // Catches a subscription that stayed in the list even though the raise above called no one.
    EXPECT_FALSE(g_changed.HasSubscribers());
    g_changed.Clear(); // so one broken case does not spill into the next
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, EventSubscriberFreed,
    ::testing::Values(
        FreedSubscriberCase{"DestroyedAfterSubscribingInAwake",
                            [](Scene& s) {
                                Object* o = s.CreateObject("awake");
                                o->AddComponent<AwakeSubscriber>();
                                s.Destroy(o);
                                s.Frame(kFrame);
                            },
                            {}},
        FreedSubscriberCase{"FreedByAnEarlierHandlerOfTheSameRaise",
                            [](Scene& s) {
                                // The freer is made first and so subscribes first. Its handler
                                // runs before the victim's, and "subscriber:FR" must then be
                                // missing from the log.
                                auto* freer = s.CreateObject("freer")->AddComponent<Freer>();
                                Object* victim = s.CreateObject("victim");
                                victim->AddComponent<Subscriber>();
                                freer->victim = victim;
                            },
                            {"freer:FR"}},
        FreedSubscriberCase{"CreatedWhileTheSceneLoadsAnother",
                            [](Scene& s) {
                                Scene::RegisterBuilder("EventsBefore", [](Scene& s) {
                                    s.CreateObject("spawner")->AddComponent<LateSpawner>();
                                });
                                Scene::RegisterBuilder("EventsAfter", [](Scene&) {});
                                s.LoadScene("EventsBefore");
                                // Replacing the first scene destroys the spawner, whose OnDestroy
                                // makes a new Subscriber while the old scene is being taken down.
                                // That late object must go with it, so the raise that follows
                                // reaches no one.
                                s.LoadScene("EventsAfter");
                            },
                            {}},
        FreedSubscriberCase{"CreatedWhileItsSceneIsDestroyed",
                            [](Scene& s) { s.CreateObject("spawner")->AddComponent<LateSpawner>(); },
                            {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
