/*
 * Recomputes the four points around the marker from its current transform, on construction and
 * again on each update.
 */
#include "game/enemy/quad_spawn.h"

#include <cmath>

#include "engine/core/transform.h"

void QuadSpawn::OnConstruct() {
    PlaceMoveAreas();
}

void QuadSpawn::UpdateMoveAreas() {
    PlaceMoveAreas();
    // Neighbouring points lie d * sqrt(2) apart, so circles of half that gap just touch: 3 gives
    // 2.12.
    areaRadius = distanceFromCenter / std::sqrt(2.0f);
}

void QuadSpawn::PlaceMoveAreas() {
    const engine::Transform& tr = transform();
    const engine::Vector3 p = tr.position();
    const engine::Vector3 forward = tr.forward();
    // Left-handed: forward x up points to the left.
    const engine::Vector3 left = engine::Vector3::Cross(forward.normalized(), tr.up().normalized());
    const float d = distanceFromCenter;
    moveAreas = {p + forward * d, p + left * d, p - forward * d, p - left * d};
}
