#pragma once

#include "platform/physics/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/base/Math.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace ff {

class Physics2D;
class Rigidbody2D;

// A shape in the physics world while enabled: part of the nearest enabled
// Rigidbody2D on its object or above, else fixed in place on a static body of
// its own. A trigger only reports overlaps (OnTriggerEnter2D/Exit2D); it
// pushes nothing. Changed fields, or an object moved against its body, take
// effect before the next physics step (or at once with Refresh).
class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset;        // reference units, in the object's frame
    float density = 1;  // kilograms per square metre

    Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
    bool inWorld() const { return _fixture != nullptr; }
    // Rebuilds the shape from the fields now.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Adds this collider's shape, centred at `centre` (metres, in the body's
    // frame) and turned by `angle` (radians), to the body with the given
    // fixture settings.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 centre, float angle) const = 0;
    // The shape's own measures (reference units), to notice changes.
    virtual Vec2 ShapeSize() const = 0;

private:
    friend class Rigidbody2D;
    friend class Physics2D;

    // What the shape in the world was built from.
    struct Built {
        bool isTrigger = false;
        Vec2 offset;
        float density = 0;
        Vec2 size;
        Vec2 position;
        float angle = 0;
    };

    Rigidbody2D* FindBody() const;
    Built Current(const Rigidbody2D* rb) const;
    bool Stale() const;
    void Attach();
    void Detach();
    void Forget();

    Physics2D* _physics = nullptr;
    Rigidbody2D* _rigidbody = nullptr;
    b2Body* _ownBody = nullptr; // the static body of a collider without a rigidbody
    b2Fixture* _fixture = nullptr;
    Built _built;
};

} // namespace ff
