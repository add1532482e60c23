/*
 * Checks the 2D physics through the scene's own frames: components are put on objects, frames are
 * run, and the resulting spin, rotation and trigger callbacks are compared with values worked out
 * by hand. A shared fixture joins a physics world to a scene and can run either for a time or for
 * a number of fixed steps. Steps matter more than frames here, because bodies move and triggers
 * fire only when a step is taken.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

using namespace ff;

namespace {

// Shorter than the fixed step of 0.02 seconds, so some frames take no step and none needs to take
// two.
constexpr double kFrame = 1.0 / 60;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Notes "object event other" for every trigger callback it hears.
struct TriggerLog : Behaviour {
    FF_COMPONENT(TriggerLog)
    std::vector<std::string>* log = nullptr;
    // The log has to be set before the first step is run, since it is used here without a check.
    void OnTriggerEnter2D(Object& other) override { log->push_back(object().name + " enter " + other.name); }
    void OnTriggerExit2D(Object& other) override { log->push_back(object().name + " exit " + other.name); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { scene.AddSystem(&physics); }

    void Run(double seconds) {
        // Rounded to whole frames: 10 seconds are 600, even if the division comes out slightly
        // below that.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) scene.Frame(kFrame);
    }
    // Runs frames until exactly `steps` more fixed steps have been taken.
    void RunSteps(int steps) {
        // Counted from the present fixedTime, since that is shared and need not be zero. The small
        // amount taken off keeps a rounding error in the sum from costing an extra step.
        const double until = Time::fixedTime + steps * Time::fixedDeltaTime - 1e-9;
        while (Time::fixedTime < until) scene.Frame(kFrame);
    }

    Physics2D physics; // made before the scene and outliving it, as the game host does
    Scene scene;
};

// Solid disc of density 1 kg/m² and radius r metres: I = ½·ρ·π·r⁴.
float DiscInertia(float radiusUnits) {
    // The radius enters with its fourth power, so a disc twice as wide has 16 times the inertia.
    const float r = radiusUnits / Physics2D::kUnitsPerMetre;
    return 0.5f * std::numbers::pi_v<float> * r * r * r * r;
}

struct TorqueCase {
    const char* name;
    float radius;
    RigidbodyType2D type;
    ForceMode2D mode;
    bool colliderFirst;
    float expectedAfterOneStep; // deg/s per unit of torque, over 1/inertia
};

class TorqueTest : public PhysicsTest, public ::testing::WithParamInterface<TorqueCase> {};

// Gives a disc one push, takes one step and compares the spin with torque / inertia, turned into
// degrees.
TEST_P(TorqueTest, AngularVelocityIsTorqueOverInertiaInDegrees) {
    const TorqueCase& c = GetParam();
    Object* disc = scene.CreateObject("disc");
    CircleCollider2D* collider = nullptr;
    // The collider is added on one side of the body or the other, as the inertia must come out the
    // same in both orders.
    if (c.colliderFirst) collider = disc->AddComponent<CircleCollider2D>();
    auto* body = disc->AddComponent<Rigidbody2D>();
    if (!c.colliderFirst) collider = disc->AddComponent<CircleCollider2D>();
    // Changed after both components are in place, so the body has to take up the new radius before
    // the torque acts on it.
    collider->radius = c.radius;
    body->SetBodyType(c.type);

    const float torque = 0.5f;
    body->AddTorque(torque, c.mode);
    RunSteps(1);

    const float expected = c.expectedAfterOneStep * torque / DiscInertia(c.radius) * kDegreesPerRadian;
    // The second term keeps the tolerance above zero in the kinematic case, where the expected
    // spin is 0.
    EXPECT_NEAR(body->angularVelocity(), expected, std::abs(expected) * 1e-4f + 1e-4f);
    // The step turned the object by what the body turned.
    EXPECT_NEAR(disc->rect.localRotation, expected * Time::fixedDeltaTime, std::abs(expected) * 1e-3f + 1e-4f);
}

// An impulse gives its full effect at once, factor 1; a force acts for the length of the step,
// factor 0.02. The kinematic body must not turn at all.
INSTANTIATE_TEST_SUITE_P(
    Discs, TorqueTest,
    ::testing::Values(
        TorqueCase{"SmallDiscImpulse", 50, RigidbodyType2D::Dynamic, ForceMode2D::Impulse, false, 1},
        TorqueCase{"LargeDiscImpulse", 100, RigidbodyType2D::Dynamic, ForceMode2D::Impulse, false, 1},
        TorqueCase{"ColliderAddedBeforeTheBody", 100, RigidbodyType2D::Dynamic, ForceMode2D::Impulse, true, 1},
        TorqueCase{"ForceActsForOneStep", 100, RigidbodyType2D::Dynamic, ForceMode2D::Force, false, 0.02f},
        TorqueCase{"KinematicIgnoresTorque", 100, RigidbodyType2D::Kinematic, ForceMode2D::Impulse, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AngularDragBringsASpinToRest) {
    Object* disc = scene.CreateObject("disc");
    auto* body = disc->AddComponent<Rigidbody2D>();
    disc->AddComponent<CircleCollider2D>()->radius = 100;
    body->SetAngularDrag(2);
    body->SetAngularVelocity(720);

    Run(10);
    EXPECT_LT(std::abs(body->angularVelocity()), 0.5f);
    // Each step keeps 1/(1 + 0.02·2) of the spin: 720·0.02/0.04 degrees in all.
    const float rest = disc->rect.localRotation;
    EXPECT_NEAR(rest, 360.0f, 5.0f);
    // A further second must add nothing, which shows that the disc has really stopped and is not
    // just slow.
    Run(1);
    EXPECT_NEAR(disc->rect.localRotation, rest, 1e-4f);
}

// Turns a wheel with eight segments past a fixed pointer and checks who hears of each contact, and
// in which order. Segments are 45° apart and touch the pointer for roughly 10° to either side of
// the top, so one has left before the next arrives.
TEST_F(PhysicsTest, EverySegmentLeavesThePointerOncePerTurn) {
    std::vector<std::string> pointerLog, wheelLog, segmentLog;
    Object* wheel = scene.CreateObject("wheel");
    wheel->rect.localRotation = 22.5f; // no segment under the pointer at the start
    // The wheel has no collider of its own; what it hears comes from the segments attached to its
    // body.
    wheel->AddComponent<TriggerLog>()->log = &wheelLog;
    auto* body = wheel->AddComponent<Rigidbody2D>();
    body->SetPinned(true);
    for (int k = 0; k < 8; ++k) {
        Object* segment = wheel->CreateChild("seg-" + std::to_string(k));
        const float a = k * 45.0f * std::numbers::pi_v<float> / 180.0f;
        segment->rect.anchoredPosition = {300 * std::cos(a), 300 * std::sin(a)};
        segment->AddComponent<CircleCollider2D>()->radius = 40;
        // Only one segment keeps a log, so it shows that a segment hears of its own contact and
        // not of the others'.
        if (k == 0) segment->AddComponent<TriggerLog>()->log = &segmentLog;
    }
    Object* pointer = scene.CreateObject("pointer");
    pointer->rect.anchoredPosition = {0, 300};
    pointer->AddComponent<TriggerLog>()->log = &pointerLog;
    auto* trigger = pointer->AddComponent<BoxCollider2D>();
    trigger->size = {20, 20};
    trigger->isTrigger = true;

    body->SetAngularVelocity(180);
    // 180° per second over 0.02 seconds is 3.6° a step, and 100 steps make 360°.
    RunSteps(100); // exactly one turn

    // Counter-clockwise from 22.5°: segment 1 reaches the top first, then 0, 7, 6 …
    std::vector<std::string> expected;
    for (int k : {1, 0, 7, 6, 5, 4, 3, 2}) {
        expected.push_back("pointer enter seg-" + std::to_string(k));
        expected.push_back("pointer exit seg-" + std::to_string(k));
    }
    EXPECT_EQ(pointerLog, expected);
    EXPECT_EQ(segmentLog, (std::vector<std::string>{"seg-0 enter pointer", "seg-0 exit pointer"}));
    // The wheel's own object hears of each of its segments.
    EXPECT_EQ(std::count(wheelLog.begin(), wheelLog.end(), "wheel exit pointer"), 8);
    // The angle goes on counting past a full turn: 22.5 + 360, not back to 22.5.
    EXPECT_NEAR(wheel->rect.localRotation, 382.5f, 0.1f);
    EXPECT_EQ(wheel->rect.anchoredPosition, (Vec2{0, 0}));
}

// Zone and disc lie on the same spot and never move, so each entry in the log comes from switching
// the collider.
TEST_F(PhysicsTest, ColliderSwitchedOffInsideATriggerReportsItsExit) {
    std::vector<std::string> log;
    Object* zone = scene.CreateObject("zone");
    zone->AddComponent<TriggerLog>()->log = &log;
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    Object* disc = scene.CreateObject("disc");
    disc->AddComponent<Rigidbody2D>();
    auto* collider = disc->AddComponent<CircleCollider2D>();

    RunSteps(1);
    collider->SetEnabled(false);
    // Two steps, so an exit reported again on the second one would show up as an extra entry.
    RunSteps(2);
    collider->SetEnabled(true);
    RunSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter disc", "zone exit disc", "zone enter disc"}));
}

// Ten steps at 90° per second bring the wheel to 18°. After the reset one more step must give
// 1.8°; a body that kept its own angle would give 19.8°. The spin itself survives the reset.
TEST_F(PhysicsTest, RotationSetByTheGameIsCarriedIntoTheBody) {
    Object* wheel = scene.CreateObject("wheel");
    auto* body = wheel->AddComponent<Rigidbody2D>();
    wheel->AddComponent<CircleCollider2D>();
    body->SetPinned(true);
    body->SetAngularVelocity(90);
    RunSteps(10);
    wheel->rect.localRotation = 0; // the game resets the wheel
    RunSteps(1);
    EXPECT_NEAR(wheel->rect.localRotation, 90 * Time::fixedDeltaTime, 1e-3);
    EXPECT_NEAR(body->rotation(), 90 * Time::fixedDeltaTime, 1e-3);
}

// Takes the physics world away while its components live on. The fixture is not used, because
// there the world outlives the scene.
TEST(PhysicsLifetimeTest, ComponentsOutliveTheWorld) {
    Scene scene;
    auto physics = std::make_unique<Physics2D>();
    scene.AddSystem(physics.get());
    Object* wheel = scene.CreateObject("wheel");
    auto* body = wheel->AddComponent<Rigidbody2D>();
    wheel->AddComponent<CircleCollider2D>();
    body->SetAngularVelocity(90);
    // The scene has to let go of the system before it is destroyed, or the frame below would call
    // into freed memory.
    scene.RemoveSystem(physics.get());
    physics.reset();

    // The spin stays readable without a world, while the mass reads as 0.
    EXPECT_FLOAT_EQ(body->angularVelocity(), 90);
    EXPECT_EQ(body->mass(), 0);
    scene.Frame(kFrame);
    // Destroying the object last checks that its components can also be taken down with no world
    // left.
    scene.Destroy(wheel);
}

} // namespace
