/*
 * Compares a facing direction with the line between two points by placing a marker each frame, and
 * offers a separate elevation calculation.
 */
#include "game/tools/angle_test.h"

#include <cmath>

#include "engine/math/vector3.h"

void AngleTest::FrameUpdate() {
    if (!holder || !p1 || !p2 || !deb1) return;
    const engine::Vector3 origin = p1->position();
    engine::Vector3 level = p2->position();
    // Brought to the height of p1, so that d is the horizontal distance alone.
    level.y = origin.y;
    const float d = engine::Vector3::Distance(origin, level);
    const engine::Vector3 q = origin + holder->forward() * d;
    deb1->SetPosition({q.x - origin.x, p2->position().y - origin.y, q.z - origin.z});
    p2->LookAt(*p1);
}

float AngleTest::CalculateAngle(const engine::Transform& tOrigin, const engine::Transform& target) {
    const float distance = engine::Vector3::Distance(tOrigin.position(), target.position());
    if (distance == 0) return 0;
    // The sine is height over distance: 3 up at a distance of 6 gives asin(0.5), about 0.52.
    return std::asin((target.position().y - tOrigin.position().y) / distance);
}
