/*
 * Owns the Box2D world and runs each fixed step. Bodies and fixtures carry pointers to their
 * components as user data, and the loops here walk the world's body list to reach them. A step
 * rebuilds stale colliders, pushes objects moved by game code into their bodies, advances the
 * world, writes the poses back and then delivers the trigger events queued on the way. The pose
 * helpers at the end compose positions and rotations up the object tree for colliders and
 * rigidbodies alike.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/runtime/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Time.h"

namespace ff {

namespace {
Physics2D* g_current = nullptr;

// A trigger pair as seen by both sides: the colliders' objects, and the
// objects of the rigidbodies they belong to.
struct TriggerEvent {
    bool enter = false;
    Ref<Object> a, b;
    Ref<Object> bodyA, bodyB;
};

// Null for a collider standing on its own static body, which carries no user data.
Object* BodyObject(b2Fixture* f) {
    auto* rb = reinterpret_cast<Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
    return rb ? &rb->object() : nullptr;
}

// Box2D calls this inside the step (and while fixtures are destroyed); it
// only queues, so no game code runs while the world is locked.
class TriggerQueue : public b2ContactListener {
public:
    std::vector<TriggerEvent> events;

    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }

private:
    void Queue(b2Contact* contact, bool enter) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Contacts between two solid fixtures are left to the solver; an event needs at least one
        // trigger.
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
        if (!ca || !cb) return;
        // Held as Refs because either object may be gone by the time the event is delivered.
        events.push_back({enter, Ref<Object>(&ca->object()), Ref<Object>(&cb->object()), Ref<Object>(BodyObject(fa)),
                          Ref<Object>(BodyObject(fb))});
    }
};

// Counter-clockwise: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Deliver(const Ref<Object>& to, const Ref<Object>& other, bool enter) {
    if (!to || !other) return;
    // Collected first, since a callback may add or remove components while the loop runs.
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& c : to->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    for (auto& b : behaviours) {
        // A callback may destroy or switch off what comes after it.
        if (!b || !b->isActiveAndEnabled() || !other) continue;
        if (enter)
            b->OnTriggerEnter2D(*other);
        else
            b->OnTriggerExit2D(*other);
    }
}
} // namespace

struct Physics2D::Impl {
    b2World world{b2Vec2(0, 0)};
    b2Body* ground = nullptr;
    TriggerQueue triggers;
    std::vector<Collider2D*> stale; // kept to spare an allocation each step
};

Physics2D::Physics2D() : _impl(std::make_unique<Impl>()) {
    _impl->world.SetContactListener(&_impl->triggers);
    // The ground body gets no user data, so the loops that look for rigidbodies skip it.
    b2BodyDef def;
    def.type = b2_staticBody;
    _impl->ground = _impl->world.CreateBody(&def);
    _previous = g_current;
    g_current = this;
}

Physics2D::~Physics2D() {
    // Components that outlive the world forget their bodies; the world frees them.
    _impl->world.SetContactListener(nullptr);
    // This has to run while the bodies still exist: a rigidbody reads its last angular velocity
    // from its body as it forgets it.
    for (b2Body* body = _impl->world.GetBodyList(); body; body = body->GetNext()) {
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) rb->Forget();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer)) c->Forget();
    }
    if (g_current == this) g_current = _previous;
}

Physics2D* Physics2D::Current() { return g_current; }

b2World& Physics2D::world() { return _impl->world; }
b2Body& Physics2D::ground() { return *_impl->ground; }
int Physics2D::bodyCount() const { return _impl->world.GetBodyCount(); }

// The order matters. Shapes and moved objects must be current before the world steps, and
// callbacks come last so that they see the new poses and may change the world, which is locked
// during the step.
void Physics2D::FixedStep(Scene&) {
    b2World& w = _impl->world;
    RefreshStaleColliders();
    for (b2Body* body = w.GetBodyList(); body; body = body->GetNext())
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) rb->PushMovedTransform();
    w.Step(static_cast<float>(Time::fixedDeltaTime), velocityIterations, positionIterations);
    for (b2Body* body = w.GetBodyList(); body; body = body->GetNext())
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) rb->PullTransform();
    DeliverTriggerEvents();
}

// Gathers first and refreshes afterwards, because Refresh destroys and creates the very fixtures
// and bodies being walked. Rebuilding a trigger ends its contacts, so a lasting overlap can show
// up as an exit followed by an enter.
void Physics2D::RefreshStaleColliders() {
    auto& stale = _impl->stale;
    stale.clear();
    for (b2Body* body = _impl->world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer); c && c->Stale()) stale.push_back(c);
    for (Collider2D* c : stale) c->Refresh();
}

void Physics2D::DeliverTriggerEvents() {
    // Callbacks may switch colliders off, which queues their exits: those are
    // delivered too, a bounded number of rounds.
    for (int round = 0; round < 4 && !_impl->triggers.events.empty(); ++round) {
        // Taken out of the queue before delivery, because callbacks can add events to it. Whatever
        // is left after the last round waits for the next step.
        auto events = std::move(_impl->triggers.events);
        _impl->triggers.events.clear();
        for (auto& e : events) {
            Deliver(e.a, e.b, e.enter);
            // A trigger on a child of a rigidbody's object tells both the child and that object.
            // When the two are the same object it is told once.
            if (e.bodyA && e.bodyA != e.a.get()) Deliver(e.bodyA, e.b, e.enter);
            Deliver(e.b, e.a, e.enter);
            if (e.bodyB && e.bodyB != e.b.get()) Deliver(e.bodyB, e.a, e.enter);
        }
    }
}

Vec2 PhysicsPose::Apply(Vec2 local) const { return position + Rotate(local, angle); }

PhysicsPose Physics2D::WorldPose(const Object& object) { return PoseIn(object, nullptr); }

// Starts from the object's own pose and wraps it in each parent's in turn. A child at (10, 0)
// under a parent at (100, 0) turned 90 degrees ends up at (100, 10), with 90 added to its angle.
// If the given ancestor is not above the object, the walk reaches the root and the result is the
// world pose.
PhysicsPose Physics2D::PoseIn(const Object& object, const Object* ancestor) {
    if (&object == ancestor) return {};
    PhysicsPose pose{object.rect.anchoredPosition, object.rect.localRotation};
    for (const Object* q = object.parent(); q && q != ancestor; q = q->parent()) {
        pose.position = q->rect.anchoredPosition + Rotate(pose.position, q->rect.localRotation);
        pose.angle += q->rect.localRotation;
    }
    return pose;
}

} // namespace ff
