#pragma once

#include "platform/physics/LinkGuard.h"

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/base/Math.h"

class b2Body;
class b2Joint;

namespace ff {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: a torque over the next step. Impulse: an instant change of angular
// velocity of torque / inertia.
enum class ForceMode2D { Force, Impulse };

// A body in the 2D physics world, made when the component is enabled and
// removed when it is disabled. Its colliders are the enabled Collider2D
// components on its object and below. Mass and inertia come from them
// (density per square metre, 100 reference units to the metre). After each
// step the body's rotation (and, unless pinned, position) is written to the
// object's rect; a rect moved by the game is carried back before the next.
class Rigidbody2D : public Behaviour {
    FF_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);
    // Pinned in place by a joint to the ground: it can only turn about its
    // own position (how the prize wheel spins).
    bool pinned() const { return _pinned; }
    void SetPinned(bool pinned);

    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Damping of the spin: the fraction of angular velocity lost per second, roughly.
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Degrees, counter-clockwise, in the world.
    float rotation() const;
    void SetRotation(float degrees);

    // Kilograms and kg·m² about the centre of mass; 0 without a body.
    float mass() const;
    float inertia() const;

    // Only dynamic bodies in the world respond.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class Physics2D;
    enum class Reattach { No, Yes };

    void CreateBody();
    void DestroyBody(Reattach reattach);
    void Pin();
    void Unpin();
    void PushMovedTransform();
    void PullTransform();
    void Forget();

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    bool _pinned = false;
    float _angularVelocity = 0; // kept while there is no body
    float _angularDrag = 0;
    Physics2D* _physics = nullptr;
    b2Body* _body = nullptr;
    b2Joint* _pin = nullptr;
    std::vector<Collider2D*> _colliders;
    // What this body last wrote to (or read from) the rect.
    Vec2 _syncedPosition;
    float _syncedRotation = 0;
};

} // namespace ff
