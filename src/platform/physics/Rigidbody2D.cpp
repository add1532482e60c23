/*
 * Gives an enabled component a Box2D body and keeps the body and the object's rect in agreement.
 * The settings live in fields as well as in the body, so setters work without a body and
 * CreateBody applies what they stored. Around each step PushMovedTransform takes over moves made
 * by game code and PullTransform writes the simulated pose back; the synced position and rotation
 * are what tell the two apart. Creating or destroying the body also moves colliders between it and
 * bodies of their own. Angles are degrees outside and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"
#include "platform/runtime/Object.h"
#include "platform/physics/Physics2D.h"

namespace ff {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

b2Vec2 ToMetres(Vec2 units) { return {units.x / Physics2D::kUnitsPerMetre, units.y / Physics2D::kUnitsPerMetre}; }

// Enabled colliders on the object and below, not looking into inactive branches.
void CollectLiveColliders(Object& o, std::vector<Collider2D*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto* c : o.GetComponents<Collider2D>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    for (auto& child : o.children()) CollectLiveColliders(*child, out);
}
} // namespace

// Takes the live spin from the other's body if it has one, as the stored field may lag behind. The
// copy has no body until it is enabled.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other), _type(other._type), _pinned(other._pinned), _angularVelocity(other.angularVelocity()),
      _angularDrag(other._angularDrag) {}

Rigidbody2D::~Rigidbody2D() { DestroyBody(Reattach::No); }

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(Reattach::Yes); }

void Rigidbody2D::CreateBody() {
    if (_body) return;
    Physics2D* physics = Physics2D::Current();
    // Without a world the component stays bodyless, and nothing here tries again until it is next
    // enabled.
    if (!physics) return;
    const PhysicsPose pose = Physics2D::WorldPose(object());
    b2BodyDef def;
    def.type = ToBox2D(_type);
    def.position = ToMetres(pose.position);
    def.angle = pose.angle * kRadians;
    def.angularVelocity = _angularVelocity * kRadians;
    def.angularDamping = _angularDrag;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = physics->world().CreateBody(&def);
    _physics = physics;
    _syncedPosition = object().rect.anchoredPosition;
    _syncedRotation = object().rect.localRotation;
    if (_pinned) Pin();
    // Colliders enabled before this body (earlier on the object, or while it
    // was off) were fixed in place on their own; they move onto it now.
    std::vector<Collider2D*> colliders;
    CollectLiveColliders(object(), colliders);
    for (Collider2D* c : colliders)
        if (c->FindBody() == this && c->_rigidbody != this) {
            c->Detach();
            c->Attach();
        }
}

void Rigidbody2D::DestroyBody(Reattach reattach) {
    if (!_body) return;
    // A copy, because Detach erases each collider from _colliders.
    const std::vector<Collider2D*> colliders = _colliders;
    for (Collider2D* c : colliders) c->Detach();
    // Box2D destroys a body's joints along with it, so the pin has to go first while its pointer
    // is valid.
    Unpin();
    Physics2D* physics = _physics;
    b2Body* body = _body;
    // Before the body is destroyed, since Forget reads its velocity. With _body null, the Attach
    // calls below also pass over this rigidbody and find one further up or make a static body.
    Forget();
    physics->world().DestroyBody(body);
    // Colliders that stay on go back to standing on their own; when the
    // whole object is going away they are about to be switched off anyway.
    if (reattach == Reattach::Yes && object().activeInHierarchy() && !object().destroyPending())
        for (Collider2D* c : colliders)
            if (c->isActiveAndEnabled()) c->Attach();
}

void Rigidbody2D::Forget() {
    if (_body) _angularVelocity = _body->GetAngularVelocity() * kDegrees; // kept for a body made later
    _physics = nullptr;
    _body = nullptr;
    _pin = nullptr;
    _colliders.clear();
}

// Joins the body to the ground with a hinge at its present position: it can still turn but not
// travel.
void Rigidbody2D::Pin() {
    if (_pin || !_body) return;
    b2RevoluteJointDef def;
    def.Initialize(&_physics->ground(), _body, _body->GetPosition());
    _pin = _physics->world().CreateJoint(&def);
}

void Rigidbody2D::Unpin() {
    if (_pin && _physics) _physics->world().DestroyJoint(_pin);
    _pin = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _type = type;
    if (_body) _body->SetType(ToBox2D(type));
}

void Rigidbody2D::SetPinned(bool pinned) {
    _pinned = pinned;
    if (pinned)
        Pin();
    else
        Unpin();
}

float Rigidbody2D::angularVelocity() const { return _body ? _body->GetAngularVelocity() * kDegrees : _angularVelocity; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) _body->SetAngularVelocity(degreesPerSecond * kRadians);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_body) _body->SetAngularDamping(_angularDrag);
}

// Not wrapped to one turn: a body that has spun twice reads about 720 degrees.
float Rigidbody2D::rotation() const {
    return _body ? _body->GetAngle() * kDegrees : Physics2D::WorldPose(object()).angle;
}

void Rigidbody2D::SetRotation(float degrees) {
    const Object* parent = object().parent();
    const float parentAngle = parent ? Physics2D::WorldPose(*parent).angle : 0.0f;
    // The rect holds the angle relative to the parent: 90 degrees under a parent at 30 stores 60.
    object().rect.localRotation = degrees - parentAngle;
    if (!_body) return;
    _body->SetTransform(_body->GetPosition(), degrees * kRadians);
    // Marks the new angle as known, so the next step does not take it for a move. The position is
    // not marked, so a pending move is still pushed.
    _syncedRotation = object().rect.localRotation;
}

float Rigidbody2D::mass() const { return _body ? _body->GetMass() : 0.0f; }

// Box2D gives the inertia about the body's origin; taking off mass times the squared distance to
// the centre of mass leaves that about the centre. With 1.5 at the origin, mass 2 and a distance
// of 0.5, the result is 1.5 - 2 * 0.25 = 1.
float Rigidbody2D::inertia() const {
    if (!_body) return 0;
    const b2Vec2 c = _body->GetLocalCenter();
    return _body->GetInertia() - _body->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body) return;
    // An impulse divides by the inertia: the shapes must be current first.
    for (Collider2D* c : std::vector(_colliders))
        if (c->Stale()) c->Refresh();
    if (mode == ForceMode2D::Impulse)
        _body->ApplyAngularImpulse(torque, true);
    else
        _body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const { return _body && !_body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

// Only a change to the object's own rect since the last sync counts as a move, so an untouched
// body keeps its exact simulated pose.
void Rigidbody2D::PushMovedTransform() {
    const RectTransform& rect = object().rect;
    if (!_body || (rect.localRotation == _syncedRotation && rect.anchoredPosition == _syncedPosition)) return;
    const PhysicsPose pose = Physics2D::WorldPose(object());
    _body->SetTransform(ToMetres(pose.position), pose.angle * kRadians);
    _syncedPosition = rect.anchoredPosition;
    _syncedRotation = rect.localRotation;
    // The old joint is anchored where the body used to be and would pull it back, so it is made
    // anew at the new place.
    if (_pin) {
        Unpin();
        Pin();
    }
}

void Rigidbody2D::PullTransform() {
    // The solver does not move static bodies, so there is nothing to write back.
    if (!_body || _type == RigidbodyType2D::Static) return;
    const Object* parent = object().parent();
    const PhysicsPose frame = parent ? Physics2D::WorldPose(*parent) : PhysicsPose{};
    RectTransform& rect = object().rect;
    rect.localRotation = _body->GetAngle() * kDegrees - frame.angle;
    // A pinned object keeps its position exactly, so small solver errors at the joint never reach
    // the rect.
    if (!_pinned) {
        const b2Vec2 p = _body->GetPosition();
        const Vec2 world{p.x * Physics2D::kUnitsPerMetre, p.y * Physics2D::kUnitsPerMetre};
        // Undoes the parent's pose. With the parent at (100, 0) turned 90 degrees and the body at
        // (100, 50), the difference (0, 50) turned back by 90 gives (50, 0).
        const PhysicsPose back{{0, 0}, -frame.angle};
        rect.anchoredPosition = back.Apply(world - frame.position);
    }
    // Recorded so that the next PushMovedTransform does not mistake these writes for a move by
    // game code.
    _syncedPosition = rect.anchoredPosition;
    _syncedRotation = rect.localRotation;
}

} // namespace ff
