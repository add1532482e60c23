/*
 * A round collider given by its radius, reported in both components of ShapeSize so that a change
 * to it is noticed.
 */
#pragma once

#include "platform/physics/LinkGuard.h"

#include "platform/physics/Collider2D.h"

namespace ff {

class CircleCollider2D : public Collider2D {
    FF_COMPONENT(CircleCollider2D)
public:
    float radius = 50; // reference units

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 centre, float angle) const override;
    Vec2 ShapeSize() const override { return {radius, radius}; }
};

} // namespace ff
