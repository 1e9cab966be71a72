#pragma once
// A test scene's player placement: four counters with minus and plus
// buttons, "RESTART" putting the player on the spawn point the first counter
// names, and an orbit camera around a target (idle unless a scene sets one).
// The counters are class-wide and outlive scene loads.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/player/look/player_spawn_helper.h"

class SpawnerTest final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;
    void LateFrameUpdate() override;
    void DrawImmediateGui() override;

public:  // commands
    // Folds the angle once into (−360, 360], then clamps it to [min, max].
    [[nodiscard]] static float ClampAngle(float angle, float min, float max) noexcept;
    // Removes the current enemy and places the player at spawn point `pNr`.
    static void Restart();

    static void ResetForTesting() noexcept;

public:  // settings, in the scene record's order
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> spawnController;  // not read
    engine::Ref<PlayerSpawnHelper> playerSpawner;
    engine::Ref<engine::Transform> target;  // not read
    float distance = 10;
    float xSpeed = 250;
    float ySpeed = 250;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float zoomSpeed = 120;  // not read
    float x = 0;
    float y = 10;

public:  // class-wide state
    static inline engine::Ref<engine::GameObject> actualDino;
    static inline engine::Ref<engine::Transform> camTarget;
    static inline int width = 0;
    static inline int height = 0;
    static inline engine::Ref<SpawnerTest> instance;
    static inline int enemyNR = 2;
    static inline int spawnGNr = 0;
    static inline int sNr = 0;
    static inline int pNr = 0;

private:
    // A value button with its minus and plus below it; `fastStep` adds 4 more
    // while left shift is held.
    static void Counter(const char* label, int& value, float xFraction, bool fastStep);
    // The spawn point index stays on the spawner's points: past either end
    // "RESTART" would place the player nowhere.
    static void ClampSpawnIndex() noexcept;
};
