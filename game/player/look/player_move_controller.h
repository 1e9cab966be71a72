#pragma once
// The player's sideways movement: at each spawn point the rig slides only
// along its own right axis, within the point's limits, following the terrain
// height. The HUD's move buttons and the gamepad's move axis drive it; the
// HUD dims the button whose limit is reached.

#include <cstdint>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/core/event_delegate.h"
#include "game/core/reset_handler.h"
#include "game/core/time_manager.h"
#include "game/player/hud/gui_element_move_btn.h"
#include "game/player/look/player_move.h"

class PlayerMoveController final : public engine::Component, public ITime, public IReset {
public:
    static constexpr float kTerrainRayRaise = 50;    // units above the rig the terrain ray starts
    static constexpr float kTerrainRayLength = 300;  // units
    static constexpr float kStepSoundThreshold = 0.01f;

public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }
    void FrameUpdate() override;

public:  // set-up
    void Init();
    void GetConfiguration();
    void SetMoveDistance(PlayerMove& p);
    void Mute();
    void ResetToDefault() override;

public:  // commands: the move buttons and the lock
    // The move commands, by name, for the HUD's move buttons the scene binds.
    void DeclareMethods(engine::MethodTable& table) const override;
    void MoveLeft();
    void MoveRight();
    void MoveStop();
    void MoveEnded();
    void MovePlayer(float delta);
    void BlockMoveButton();
    void DisableMove() noexcept { ++moveLockCounter; }
    void EnableMove() noexcept { --moveLockCounter; }

public:  // the Global timeline
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // queries
    [[nodiscard]] bool IsMoving() const noexcept { return moveLeft || moveRight; }
    [[nodiscard]] float currentPosition() const noexcept { return position; }
    void SetCurrentPosition(float value);  // clamped to the spawn point's range

public:  // the controller of the running mission
    static inline engine::Ref<PlayerMoveController> instance;
    static void ResetForTesting() noexcept { instance = {}; }

public:  // settings and scene links
    engine::Ref<engine::Transform> tr, rigid;
    float speed = 4;  // units per second at full input
    float maxPosInverter = 1;
    float moveDir = 1;
    engine::Ref<engine::AudioSource> stepsAudioSource;
    engine::Ref<GUIElementMoveBtn> moveBtn;
    int layer_mask = 0;

public:                                     // state
    float maxLeftPos = 0, maxRightPos = 0;  // local x in the parent's space
    engine::Ref<PlayerMove> thisPlayerMoveData;
    EventExtensions::EventDelegate<float> onPlayerMove;
    engine::Vector3 trParent;
    bool moveLeft = false, moveRight = false;
    bool maxLeft = false, maxRight = false;
    float timeScale = 1;
    std::int16_t moveLockCounter = 0;
    bool isQuiting = false;
    std::string moveAxis;

private:
    [[nodiscard]] float getPointTerrainHeight() const;
    [[nodiscard]] float LocalX(engine::Vector3 world) const;
    void UpdateStepLoop(float delta);

    float position = 0;  // slide offset from the spawn point
};
