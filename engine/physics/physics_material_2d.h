#pragma once
// Surface settings of 2D colliders, shared between colliders by pointer.
// Only the bounce is simulated: contacts keep the tangential velocity.

namespace engine {

struct PhysicsMaterial2D {
    // 0 stops the approach along the contact normal, 1 reflects it whole. Of
    // two touching colliders the bouncier one decides.
    float bounciness = 0;
};

}  // namespace engine
