#pragma once
// What the crosshair detection last measured, kept for the kill that follows.

class EnemyDetect final {
public:
    EnemyDetect() = delete;

    static inline float hitDistance = 0;  // to the enemy under the crosshair
    static inline float boundsSize = 0;   // its body's bounds volume
    static inline int IdEnemy = 0;
    static inline float lastHitDistance = 0;  // at the last kill
    static inline float lastboundsSize = 0;

    static void ResetForTesting() noexcept {
        hitDistance = boundsSize = lastHitDistance = lastboundsSize = 0;
        IdEnemy = 0;
    }
};
