/*
 * Builds the circular fixture of a collider; the angle is unused because turning a circle about
 * its centre changes nothing.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/Physics2D.h"

namespace ff {

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 centre, float) const {
    b2CircleShape shape;
    shape.m_p.Set(centre.x, centre.y);
    // A radius of 50 gives 0.5 metres; zero or less gives 0.0001.
    shape.m_radius = std::max(radius, 0.01f) / Physics2D::kUnitsPerMetre;
    def.shape = &shape;
    return body.CreateFixture(&def);
}

} // namespace ff
