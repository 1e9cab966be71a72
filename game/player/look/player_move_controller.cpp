/*
 * Slides the rig sideways between two limits and keeps it at terrain height. The held-button flags
 * and the gamepad axis both end in MovePlayer, which updates the transform, the step sound, the
 * slide offset and the limit flags together. SetMoveDistance has to run for a spawn point first,
 * since MovePlayer does nothing without one. BlockMoveButton reads the limit flags to disable HUD
 * buttons, and the Global timeline scales each step through timeScale.
 */
#include "game/player/look/player_move_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/sdk/dorvik_input.h"
#include "game/core/static_reset.h"
#include "game/fx/sound_manager.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/look/look_tuning.h"
#include "game/player/options.h"
#include "game/player/weapon.h"

namespace {
const StaticReset kReset{"PlayerMoveController", &PlayerMoveController::ResetForTesting};
// HUD element numbers: the two move buttons.
constexpr int kMoveLeftElement = 3;
// The element lists in MoveLeft and MoveRight repeat 3 and 4 as literals, so a renumbering has to
// reach them too.
constexpr int kMoveRightElement = 4;
}  // namespace

// --- engine callbacks ---

void PlayerMoveController::OnConstruct() {
    layer_mask = engine::LayerMask::GetMask({"Terrain"});
    ResetHandler::Register(*this);
}

void PlayerMoveController::OnRemoved() {
    ResetHandler::Unregister(*this);
}

void PlayerMoveController::OnActivated() {
    // Dropped first so that activating twice leaves one subscription.
    InputRebindWindow::onConfigurationChanged.Remove(*this, &PlayerMoveController::GetConfiguration);
    InputRebindWindow::onConfigurationChanged.Add(*this, &PlayerMoveController::GetConfiguration);
    Weapon::PostShoot.Add(*this, &PlayerMoveController::BlockMoveButton);
    Weapon::onScopeDisabled.Add(*this, &PlayerMoveController::BlockMoveButton);
    SoundManager::muteSound.Add(*this, &PlayerMoveController::Mute);
    if (auto* time = TimeManager::Instance())
        time->RegisterItem(TimeManager::Timelines::Global, *this, false);
}

void PlayerMoveController::OnDeactivated() {
    InputRebindWindow::onConfigurationChanged.Remove(*this, &PlayerMoveController::GetConfiguration);
    Weapon::PostShoot.Remove(*this, &PlayerMoveController::BlockMoveButton);
    Weapon::onScopeDisabled.Remove(*this, &PlayerMoveController::BlockMoveButton);
    SoundManager::muteSound.Remove(*this, &PlayerMoveController::Mute);
    // OnQuit sets this flag; the event subscriptions above are still removed then, but the
    // timeline is left alone.
    if (isQuiting) return;
    // Leaving never makes a time manager.
    if (auto* time = TimeManager::_instance.Get())
        time->UnregisterItem(TimeManager::Timelines::Global, *this);
}

void PlayerMoveController::FrameUpdate() {
    const GUIElementMoveBtn* element = moveBtn.Get();
    // CanChangeState gates only the axis; a held button moves the rig regardless. With both
    // active, two steps are made in one frame.
    if (Weapon::instance && element != nullptr && element->CanChangeState())
        MovePlayer(engine::DorvikInput::GetAxisRaw(moveAxis));
    if (moveLeft) {
        MovePlayer(-1);
    } else if (moveRight) {
        MovePlayer(1);
    }
}

// --- set-up ---

void PlayerMoveController::Init() {
    moveLeft = moveRight = false;
    tr = rigid = engine::Ref<engine::Transform>(transform());
    instance = engine::Ref<PlayerMoveController>(*this);
    GetConfiguration();
    // Replaces the member's initial speed of 4.
    speed = kPlayerMoveSpeed.Get();
    Mute();
}

void PlayerMoveController::GetConfiguration() {
    moveAxis = InputAxisName(Options::inputKeys.configuration.GetInputAxis(GameInputAxis::Move));
}

// Call this once the rig stands on the point and is turned: its present position becomes the zero
// of the slide offset, and its present right axis sets the limits.
void PlayerMoveController::SetMoveDistance(PlayerMove& p) {
    engine::Transform& rig = transform();
    const engine::Transform* parent = rig.parent();
    // The limits are compared with local x, so the right axis is taken into the parent's space. At
    // x = 10 with r.x = 0.8, both distances 3 and maxPosInverter 1, they become 12.4 and 7.6.
    const engine::Vector3 r =
        parent != nullptr ? parent->InverseTransformDirection(rig.right()) : rig.right();
    const float x = rig.localPosition().x;
    maxRightPos = x + (r * p.distanceRight * maxPosInverter).x;
    maxLeftPos = x - (r * p.distanceLeft * maxPosInverter).x;
    thisPlayerMoveData = engine::Ref<PlayerMove>(p);
    position = 0;
    if (MissionInitializer::isUnderwater) return;
    const engine::Vector3 at = rig.position();
    rig.SetPosition({at.x, getPointTerrainHeight(), at.z});
}

void PlayerMoveController::Mute() {
    if (auto* steps = stepsAudioSource.Get()) steps->SetMute(!Options::soundOn());
}

void PlayerMoveController::ResetToDefault() {
    moveLockCounter = 0;
    moveLeft = moveRight = false;
    MovePlayer(0);
}

// --- commands ---

void PlayerMoveController::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    // The scene binds its buttons by these strings, so renaming a method must leave them
    // unchanged.
    table.Add("MoveLeft", &PlayerMoveController::MoveLeft);
    table.Add("MoveRight", &PlayerMoveController::MoveRight);
    table.Add("MoveStop", &PlayerMoveController::MoveStop);
}

void PlayerMoveController::MoveLeft() {
    // The flag dates from the last completed MovePlayer; a press towards a limit already reached
    // is ignored.
    if (maxLeft) return;
    moveLeft = true;
    moveRight = false;
    GameGUI::DisableGUIElements({0, 1, 2, 3, 7, 9});
}

void PlayerMoveController::MoveRight() {
    if (maxRight) return;
    moveRight = true;
    moveLeft = false;
    GameGUI::DisableGUIElements({0, 1, 2, 4, 7, 9});
}

void PlayerMoveController::MoveStop() {
    moveLeft = moveRight = false;
    MovePlayer(0);
    GameGUI::EnableGUIElements();
    // Has to follow the enabling call, so that a button whose limit is still reached ends up
    // disabled.
    BlockMoveButton();
}

void PlayerMoveController::MoveEnded() {
    if (auto* steps = stepsAudioSource.Get()) steps->Pause();
}

void PlayerMoveController::MovePlayer(float delta) {
    // A lock counter below 0 (more EnableMove than DisableMove) allows sliding.
    if (moveLockCounter > 0 || !thisPlayerMoveData || delta == 0) return;
    // Fires before the limits are applied, so listeners also hear a push against a limit.
    if (onPlayerMove) onPlayerMove.Fire(delta);
    engine::Transform& rig = transform();
    // At speed 2.5, delta -1, a frame of 0.02 seconds and time scale 1, the step is -0.05 units.
    const float step = speed * delta * engine::Time::deltaTime() * timeScale;
    const engine::Vector3 candidate = rig.position() + rig.right() * step * moveDir;
    const float unclampedX = LocalX(candidate);
    // std::clamp requires that maxLeftPos is not greater than maxRightPos.
    const float clampedX = std::clamp(unclampedX, maxLeftPos, maxRightPos);
    if (const engine::Transform* parent = rig.parent()) {
        engine::Vector3 local = parent->InverseTransformPoint(candidate);
        local.x = clampedX;
        trParent = parent->TransformPoint(local);
    } else {
        trParent = {clampedX, candidate.y, candidate.z};
    }
    // trParent must be set by now, because underwater getPointTerrainHeight returns its y.
    rig.SetPosition({trParent.x, getPointTerrainHeight(), trParent.z});
    UpdateStepLoop(delta);
    SetCurrentPosition(position + step);
    // Tested on the unclamped x, and equality counts as reached. With a right limit of 13, a step
    // to 13.05 stops at 13 and sets maxRight; a step back to 12.95 clears it.
    maxLeft = unclampedX <= maxLeftPos;
    maxRight = unclampedX >= maxRightPos;
    if (!maxLeft && !maxRight) SoundManager::PlayWalk();
}

void PlayerMoveController::BlockMoveButton() {
    if (maxRight) GameGUI::DisableGUIElement(kMoveRightElement);
    if (maxLeft) GameGUI::DisableGUIElement(kMoveLeftElement);
}

// --- the Global timeline ---

void PlayerMoveController::StopTime(TimeManager::Timelines /*from*/) {
    if (auto* steps = stepsAudioSource.Get(); steps != nullptr && steps->isPlaying()) steps->Pause();
    // Clears the button flags, so SetTime does not restart the step sound until a button is
    // pressed again.
    MoveStop();
    timeScale = 0;
}

void PlayerMoveController::StartTime(TimeManager::Timelines from, float time) {
    SetTime(from, time);
}

void PlayerMoveController::SetTime(TimeManager::Timelines /*from*/, float time) {
    timeScale = time;
    auto* steps = stepsAudioSource.Get();
    if (time > 0 && steps != nullptr && !steps->isPlaying() && IsMoving()) steps->Play();
}

void PlayerMoveController::SetCurrentPosition(float value) {
    const PlayerMove* point = thisPlayerMoveData.Get();
    // With both distances 3, a value of 3.2 is kept as 3; without a spawn point there is no range
    // and the value is taken as it is.
    position = point != nullptr ? std::clamp(value, -point->distanceLeft, point->distanceRight) : value;
}

// --- private ---

float PlayerMoveController::getPointTerrainHeight() const {
    if (MissionInitializer::isUnderwater) return trParent.y;
    engine::RaycastHit hit;
    // Starting 50 units up and 300 long, the ray finds terrain from 50 units above the rig to 250
    // below it. If it hits none, the height is 0.
    const engine::Vector3 from = transform().position() + engine::Vector3::up() * kTerrainRayRaise;
    if (engine::Physics::Raycast(from, -engine::Vector3::up(), hit, kTerrainRayLength, layer_mask))
        return hit.point.y;
    return 0;
}

float PlayerMoveController::LocalX(engine::Vector3 world) const {
    const engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent->InverseTransformPoint(world).x : world.x;
}

void PlayerMoveController::UpdateStepLoop(float delta) {
    auto* steps = stepsAudioSource.Get();
    if (steps == nullptr) return;
    if (std::fabs(delta) > kStepSoundThreshold) {
        if (!steps->isPlaying()) steps->UnPause();
        // Slower movement lowers the pitch: an input of 0.5 gives 0.8, 0.2 is raised to 0.6, and
        // full input is capped at 1.
        steps->SetPitch(std::clamp(std::fabs(delta) + 0.3f, 0.6f, 1.0f));
    } else if (steps->isPlaying()) {
        steps->Pause();
    }
}
