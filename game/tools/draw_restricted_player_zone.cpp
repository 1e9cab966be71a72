/*
 * Draws the zone in a local space centred on the player's band, borrowing the shared gizmo colour
 * and matrix and putting both back afterwards.
 */
#include "game/tools/draw_restricted_player_zone.h"

#include "engine/graphics/gizmos.h"
#include "engine/math/matrix4x4.h"

void DrawRestrictedPlayerZone::Reset() {
    playerMove = GetComponent<PlayerMove>();
    targetTr = transform();
}

void DrawRestrictedPlayerZone::OnDrawGizmos() const {
    if (!playerMove) return;
    const engine::Color savedColor = engine::Gizmos::color;
    const engine::Matrix4x4 savedMatrix = engine::Gizmos::matrix;
    engine::Gizmos::color = engine::Color::blue();

    const float width = playerMove->distanceLeft + playerMove->distanceRight;
    const float half = width * 0.5f;
    // Centres the band: 2 to the left and 6 to the right give a width of 8 and a shift of 2 to the
    // right.
    const engine::Vector3 centre =
        transform().position() + transform().right() * (half - playerMove->distanceLeft);
    engine::Gizmos::matrix =
        engine::Matrix4x4::TRS(centre, transform().localRotation(), engine::Vector3::one());
    // Moved forward by half its depth, so the box starts at the band instead of straddling it.
    engine::Gizmos::DrawWireCube({0, 0, minimalDistance * 0.5f}, {width, 2, minimalDistance});
    engine::Gizmos::DrawWireSphere({half, 0, 0}, minimalDistance);
    engine::Gizmos::DrawWireSphere({-half, 0, 0}, minimalDistance);

    engine::Gizmos::matrix = savedMatrix;
    engine::Gizmos::color = savedColor;
}
