#pragma once

#include "platform/physics/LinkGuard.h"

#include <memory>

#include "platform/base/Math.h"
#include "platform/runtime/Scene.h"

class b2Body;
class b2World;

namespace ff {

class Object;

// Where an object sits for physics: its anchored position and rotation
// composed up the tree (anchors, pivots and scale play no part), in
// reference units and degrees counter-clockwise.
struct PhysicsPose {
    Vec2 position;
    float angle = 0;

    // A point given in this pose's frame, in the frame the pose is in.
    Vec2 Apply(Vec2 local) const;
};

// The 2D physics world (no gravity), stepped at the fixed rate in the fixed
// step slot. Rigidbody2D and collider components make their bodies in the
// newest live Physics2D when they are enabled, so make it before the scene
// is loaded. After each step the bodies' poses are written back to their
// objects and the trigger enter/exit events the step queued are delivered to
// the behaviours of both colliders' objects (and of their rigidbodies'
// objects when those differ), never from inside the physics callback.
class Physics2D : public SceneSystem {
public:
    static constexpr float kUnitsPerMetre = 100;

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    static Physics2D* Current();

    void FixedStep(Scene& scene) override;

    int velocityIterations = 8;
    int positionIterations = 3;
    // Bodies in the world, the ground body included.
    int bodyCount() const;

    static PhysicsPose WorldPose(const Object& object);
    // The pose in the frame of an ancestor (its own position and rotation
    // excluded); the world pose when the ancestor is null.
    static PhysicsPose PoseIn(const Object& object, const Object* ancestor);

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;

    b2World& world();
    // A static body at the origin that pinned bodies are jointed to.
    b2Body& ground();
    void RefreshStaleColliders();
    void DeliverTriggerEvents();

    std::unique_ptr<Impl> _impl;
    Physics2D* _previous = nullptr;
};

} // namespace ff
