/*
 * Sums a route's horizontal leg lengths over the move points that still exist.
 */
#include "game/enemy/route.h"

#include "game/core/global_helper.h"

float Route::GetLength() const {
    float length = 0;
    const engine::Transform* previous = nullptr;
    for (const FreelanceMoveRoute& move : underwaterMovePoints) {
        const engine::Transform* point = move.movePoint.Get();
        if (!point) continue;
        if (previous) length += GlobalHelper::GetDistanceXZ(previous->position(), point->position());
        // Only a live point becomes previous, so A, gone, C measures A to C.
        previous = point;
    }
    return length;
}
