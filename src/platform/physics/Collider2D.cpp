/*
 * Ties a component's shape to one Box2D fixture. Attach builds the fixture, on a rigidbody's body
 * or on a static body of its own, and Detach removes it again. Attach also records the values it
 * built from, so Stale can compare them with the present ones and Refresh can rebuild. The fixture
 * pointer marks whether the collider is in the world, and a collider on a rigidbody is also listed
 * there, so both sides must change together.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/runtime/Object.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

// Only the settings are copied. The fixture and body stay with the original, and the copy gets its
// own when it is enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other), isTrigger(other.isTrigger), offset(other.offset), density(other.density) {}

Collider2D::~Collider2D() { Detach(); }

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }

void Collider2D::Refresh() {
    Detach();
    if (isActiveAndEnabled()) Attach();
}

Rigidbody2D* Collider2D::FindBody() const {
    // A rigidbody without a live body is passed over, and the search goes on to the next one up.
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->_body) return rb;
    return nullptr;
}

Collider2D::Built Collider2D::Current(const Rigidbody2D* rb) const {
    // A collider of its own stands at its world pose; one on a body sits
    // at its pose in the body's frame.
    const PhysicsPose pose = rb ? Physics2D::PoseIn(object(), &rb->object()) : Physics2D::WorldPose(object());
    return {isTrigger, offset, density, ShapeSize(), pose.position, pose.angle};
}

bool Collider2D::Stale() const {
    if (!_fixture) return false;
    // Compared with the same body the shape was built on, so a collider moving along with its
    // rigidbody is not stale.
    const Built now = Current(_rigidbody);
    return now.isTrigger != _built.isTrigger || now.offset != _built.offset || now.density != _built.density ||
           now.size != _built.size || now.position != _built.position || now.angle != _built.angle;
}

void Collider2D::Attach() {
    if (_fixture) return;
    Physics2D* physics = Physics2D::Current();
    if (!physics) return;
    Rigidbody2D* rb = FindBody();
    _built = Current(rb);
    b2Body* body = nullptr;
    PhysicsPose pose; // of this object in the body's frame
    if (rb) {
        body = rb->_body;
        // On a rigidbody the fixture itself carries the pose. On an own body the body carries it,
        // and pose stays zero so that it is not applied twice.
        pose = {_built.position, _built.angle};
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(_built.position.x / Physics2D::kUnitsPerMetre, _built.position.y / Physics2D::kUnitsPerMetre);
        def.angle = _built.angle * std::numbers::pi_v<float> / 180.0f;
        _ownBody = physics->world().CreateBody(&def);
        body = _ownBody;
    }
    b2FixtureDef def;
    def.density = std::max(density, 0.0f);
    def.isSensor = isTrigger;
    // Trigger events and the world's teardown find their way back to the collider through this
    // pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // With a pose at (100, 0) turned 90 degrees, an offset of (50, 0) lands at (100, 50), so (1,
    // 0.5) in metres.
    const Vec2 centre = pose.Apply(offset) / Physics2D::kUnitsPerMetre;
    _fixture = CreateFixture(*body, def, centre, pose.angle * std::numbers::pi_v<float> / 180.0f);
    _physics = physics;
    if (rb) {
        _rigidbody = rb;
        rb->_colliders.push_back(this);
    }
}

void Collider2D::Detach() {
    if (_fixture && _physics) {
        if (_rigidbody) {
            if (_rigidbody->_body) _rigidbody->_body->DestroyFixture(_fixture);
            std::erase(_rigidbody->_colliders, this);
        } else if (_ownBody) {
            // Destroying the body frees its fixture too.
            _physics->world().DestroyBody(_ownBody);
        }
    }
    Forget();
}

// Drops the pointers without touching Box2D, so the world can also call it while it is being torn
// down.
void Collider2D::Forget() {
    _physics = nullptr;
    _rigidbody = nullptr;
    _ownBody = nullptr;
    _fixture = nullptr;
}

} // namespace ff
