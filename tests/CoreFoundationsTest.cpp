/*
 * Runs small hand-built scenes through singleton look-up, the input gate, the screen helpers and
 * the shuffle. Time passes only when a test calls Scene::Frame, so cooldowns and closing
 * animations are measured in simulated frames, not on a wall clock. The gate and screen tests
 * build a Rig, which wires up the dispatcher, gate, controller and two closed screens; the
 * singleton tests use a bare Scene. Destruction is deferred, so tests that destroy something run a
 * frame before they look for the result.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/UIController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/base/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/ui/UiInputDispatcher.h"

using namespace ff;

namespace {

// Rig::Seconds counts 60 frames to the second, so the two must change together.
constexpr double kFrame = 1.0 / 60;

// A scene with the controller, the gate and its dispatcher, and two screens:
// one plain, one with a closing animation.
struct Rig {
    Scene scene;
    AnimationSystem animation;
    UIController* ui;
    InputManager* gate;
    UiInputDispatcher* dispatcher;
    Object* plain;
    Object* animated;

    // The touch flag is static and outlives a scene, so it is opened here in case an earlier test
    // ended during a cooldown.
    Rig() {
        scene.AddSystem(&animation);
        InputManager::isTouchAvailable = true;
        Object* events = scene.CreateObject("EventSystem");
        dispatcher = events->AddComponent<UiInputDispatcher>();
        gate = events->AddComponent<InputManager>();
        gate->eventSystem = dispatcher;
        ui = scene.CreateObject("UIController")->AddComponent<UIController>();
        Object* canvas = scene.CreateObject("Canvas");
        plain = canvas->CreateChild("Shop");
        animated = canvas->CreateChild("QuitGame");
        // Only this screen gets an animator, which is what makes Deactivate close it late instead
        // of at once.
        AddPopupAnimator(*animated);
        plain->SetActive(false);
        animated->SetActive(false);
    }
    // Rounds to whole frames: 0.25 s is 15 frames, 0.1 s is 6. The added half keeps a product just
    // under a whole number from losing a frame in the cast.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) scene.Frame(kFrame);
    }
};

// Each singleton test has a component type of its own, so no test looks up a type that another one
// has created.
struct Probe : Singleton<Probe> {
    FF_COMPONENT(Probe)
};
struct Unique : Singleton<Unique> {
    FF_COMPONENT(Unique)
    int value = 0;
};
// Clears the list in Update and notes how many children it still has.
struct Clearer : Behaviour {
    FF_COMPONENT(Clearer)
    std::size_t seen = 99;
    // Counts right after clearing, within the same Update. The starting 99 is neither 2 nor 0, so
    // an Update that never ran cannot pass for a result.
    void Update() override {
        UIExtentions::ClearAllChild(scene().Find("List"));
        seen = scene().Find("List")->childCount();
    }
};

TEST(Singleton, CreatesAControllerObjectWhenNoneExistsAndKeepsIt) {
    Scene scene;
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name, "Controller");
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
}

// The value 1 marks the first instance, so the last check tells the survivor from a fresh one. B
// goes only when the frame ends.
TEST(Singleton, ASecondInstanceDestroysItsOwnObject) {
    Scene scene;
    Object* a = scene.CreateObject("A");
    Unique* first = a->AddComponent<Unique>();
    first->value = 1;
    Object* b = scene.CreateObject("B");
    b->AddComponent<Unique>();
    scene.Frame(kFrame);
    EXPECT_EQ(scene.Find("B"), nullptr);
    EXPECT_EQ(Unique::Instance(), first);
    EXPECT_EQ(Unique::Instance()->value, 1);
}

struct Looked : Singleton<Looked> {
    FF_COMPONENT(Looked)
};

TEST(Singleton, ExistingFindsTheInstanceButNeverCreatesOne) {
    Scene scene;
    EXPECT_EQ(Looked::Existing(), nullptr);
    EXPECT_EQ(scene.Find("Controller"), nullptr) << "a read-only look-up adds nothing to the scene";
    Object* screen = scene.CreateObject("Screen");
    screen->SetActive(false); // closed: found, though it never woke to register
    Looked* closed = screen->AddComponent<Looked>();
    EXPECT_EQ(Looked::Existing(), closed);
    EXPECT_EQ(Looked::Instance(), closed);
}

struct ClosedScreen : Singleton<ClosedScreen> {
    FF_COMPONENT(ClosedScreen)
};

// Destroy only marks the screen. Until the frame runs, Instance must return the marked one, or the
// scene would hold two for a while.
TEST(Singleton, AnInstanceMarkedForDestructionIsStillTheOneUntilTheFrameEnds) {
    Scene scene;
    Object* screen = scene.CreateObject("Screen");
    screen->SetActive(false); // closed, so it never woke to register itself
    ClosedScreen* closed = screen->AddComponent<ClosedScreen>();
    scene.Destroy(screen);
    EXPECT_EQ(ClosedScreen::Instance(), closed);
    EXPECT_EQ(scene.Find("Controller"), nullptr) << "no second instance";
    scene.Frame(kFrame);
    ClosedScreen* next = ClosedScreen::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->object().name, "Controller") << "once it is gone, a new one is made";
}

// The second request comes 0.1 s in and is refused; at 0.3 s the 0.25 s cooldown is over. The
// refused tap must not lengthen it, or the gate would still be shut then.
TEST(InputGate, LetsOneRequestThroughPerCooldown) {
    Rig rig;
    rig.scene.Frame(kFrame);
    EXPECT_TRUE(rig.gate->canInput(0.25f, true));
    EXPECT_FALSE(rig.dispatcher->enabled()) << "UI input is off during the cooldown";
    rig.Seconds(0.1);
    EXPECT_FALSE(rig.gate->canInput(0.25f, true)) << "a second tap within 0.25 s does nothing";
    rig.Seconds(0.2);
    EXPECT_TRUE(InputManager::isTouchAvailable) << "the gate opens 0.25 s after the first request";
    EXPECT_TRUE(rig.dispatcher->enabled());
    EXPECT_TRUE(rig.gate->canInput(0.25f, true));
}

// The first call would re-open at 0.2 s, the second moves that to 0.3 s. The checks at 0.25 s and
// 0.35 s fall on either side of the new time, and the first of them fails if the old re-open still
// fires.
TEST(InputGate, ANewCooldownReplacesThePendingReopen) {
    Rig rig;
    rig.scene.Frame(kFrame);
    rig.gate->DisableTouchForDelay(0.2f);
    rig.Seconds(0.1);
    rig.gate->DisableTouchForDelay(0.2f); // re-opens 0.2 s from now, not 0.1 s
    rig.Seconds(0.15);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    rig.Seconds(0.1);
    EXPECT_TRUE(InputManager::isTouchAvailable);
    rig.gate->DisableTouch();
    rig.Seconds(1);
    EXPECT_FALSE(InputManager::isTouchAvailable) << "DisableTouch holds until EnableTouch";
    rig.gate->EnableTouch();
    EXPECT_TRUE(rig.dispatcher->enabled());
}

// Opening Shop again raises it among its siblings but leaves its place in the stack, so the screen
// drawn on top and the one Peek names can differ.
TEST(ScreenHelpers, ActivateRaisesAndPushesOnce) {
    Rig rig;
    UIExtentions::Activate(rig.plain);
    UIExtentions::Activate(rig.animated);
    UIExtentions::Activate(rig.plain);
    EXPECT_EQ(rig.ui->screenStack, (std::vector<std::string>{"Shop", "QuitGame"}));
    EXPECT_EQ(rig.plain->siblingIndex(), 1) << "the last opened is drawn on top";
    EXPECT_EQ(rig.ui->Peek(), "QuitGame");
}

// Shop leaves from under QuitGame, so closing is by name and not by popping the top. The animated
// screen keeps its stack entry until it is hidden, somewhere between 0.25 s and 0.35 s after the
// call.
TEST(ScreenHelpers, DeactivateClosesAtOnceOrAfterTheClosingAnimation) {
    Rig rig;
    rig.scene.Frame(kFrame);
    UIExtentions::Activate(rig.plain);
    UIExtentions::Activate(rig.animated);
    UIExtentions::Deactivate(rig.plain);
    EXPECT_FALSE(rig.plain->activeSelf());
    EXPECT_EQ(rig.ui->screenStack, (std::vector<std::string>{"QuitGame"}));

    UIExtentions::Deactivate(rig.animated);
    rig.Seconds(0.25);
    EXPECT_TRUE(rig.animated->activeSelf()) << "still visible while it closes";
    EXPECT_EQ(rig.ui->Peek(), "QuitGame");
    rig.Seconds(0.1);
    EXPECT_FALSE(rig.animated->activeSelf());
    EXPECT_TRUE(rig.ui->screenStack.empty());
    EXPECT_EQ(rig.ui->Peek(), "");
}

TEST(ScreenHelpers, ClearAllChildTakesEffectAtTheEndOfTheFrame) {
    Rig rig;
    Object* list = rig.scene.CreateObject("List");
    UIExtentions::ClearAllChild(list); // nothing to clear
    list->CreateChild("a");
    list->CreateChild("b");
    Clearer* clearer = rig.scene.CreateObject("Clearer")->AddComponent<Clearer>();
    rig.scene.Frame(kFrame);
    EXPECT_EQ(clearer->seen, 2u) << "children still count until the frame ends";
    EXPECT_EQ(list->childCount(), 0u);
}

TEST(Shuffle, ShortListsStayAndTwoElementsSwapHalfTheTime) {
    std::vector<int> empty, one{7};
    UIExtentions::Shuffle(empty);
    UIExtentions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    // A fixed seed makes the count the same on each run, so this cannot fail now and then by
    // chance.
    Random::Seed(20261223);
    const int trials = 4000;
    int swapped = 0;
    for (int i = 0; i < trials; ++i) {
        std::vector<char> pair{'a', 'b'};
        UIExtentions::Shuffle(pair);
        swapped += pair[0] == 'b';
    }
    // Binomial(4000, 0.5): the standard deviation is about 32, so ±200 is very wide.
    EXPECT_NEAR(swapped, trials / 2, 200);
}

// F and O occur twice, so comparing the sorted lists also catches a shuffle that drops or repeats
// a duplicate.
TEST(Shuffle, KeepsEveryElement) {
    std::vector<char> letters{'F', 'O', 'U', 'R', 'F', 'O', 'L', 'D', 'X', 'Q'};
    auto sorted = letters;
    UIExtentions::Shuffle(letters);
    std::sort(letters.begin(), letters.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(letters, sorted);
}

} // namespace
