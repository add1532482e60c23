/*
 * Builds the rectangular fixture of a box collider from its full size in reference units.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/Physics2D.h"

namespace ff {

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 centre, float angle) const {
    // Box2D wants a box wider than twice its skin.
    const float minHalf = 2 * b2_linearSlop;
    // Box2D takes half extents: a width of 100 gives 100 / 2 / 100 = 0.5 metres. Zero or negative
    // sizes become minHalf.
    const float hx = std::max(size.x / 2 / Physics2D::kUnitsPerMetre, minHalf);
    const float hy = std::max(size.y / 2 / Physics2D::kUnitsPerMetre, minHalf);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, b2Vec2(centre.x, centre.y), angle);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

} // namespace ff
