/*
 * A rectangular collider given by its full width and height, which it also reports as its measures
 * for noticing changes.
 */
#pragma once

#include "platform/physics/LinkGuard.h"

#include "platform/physics/Collider2D.h"

namespace ff {

class BoxCollider2D : public Collider2D {
    FF_COMPONENT(BoxCollider2D)
public:
    Vec2 size{100, 100}; // reference units

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 centre, float angle) const override;
    Vec2 ShapeSize() const override { return size; }
};

} // namespace ff
