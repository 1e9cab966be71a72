/*
 * Holds what the steps of a QTE sequence share: their setup and reset, the completion callback,
 * and the aiming that keeps marker, hero and camera rig on one target. Init wipes the state of the
 * last run, the setters fill it in, and StartPart launches the derived class's Iterate. FollowStep
 * then resolves the target once and passes the same world point to each aiming helper.
 */
#include "game/sequences/basic_qte_part.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/core/time_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_world.h"
#include "game/ui/tutorial/tutorial_manager.h"

void BasicQTEPart::Init(QTEConfiguration& config) {
    // The reset also clears target and enemyController, so their setters have to be called after
    // Init.
    ResetToDefault();
    qteConfig = &config;
}

void BasicQTEPart::SetTarget(engine::Transform* node) {
    target = node;
}

void BasicQTEPart::SetEnemyControler(NavPointEnemyController* enemy) {
    enemyController = enemy;
}

void BasicQTEPart::CheckTutorial() {
    qteTutActive = TutorialManager::IsQTETutActive();
}

void BasicQTEPart::StartPart(std::function<void()> onEnd) {
    // Stored before the routine starts, so that the callback is in place however soon the part
    // ends.
    onPartEnd = std::move(onEnd);
    StartRoutine(Iterate());
}

void BasicQTEPart::ResetToDefault() {
    timer = 0;
    onPartEnd = nullptr;
    aimFollow = false;
    target = nullptr;
    enemyController = nullptr;
    qteTutActive = false;
    // Stops a running Iterate, which would otherwise go on advancing the timer just set to 0.
    StopAllRoutines();
}

float BasicQTEPart::Tick() {
    return TimeManager::Instance()->GetDeltaTime(TimeManager::Timelines::Global);
}

engine::Transform* BasicQTEPart::ResolveTarget() const {
    if (engine::Transform* node = target.Get()) return node;
    const QTEManager* manager = QTEManager::instance.Get();
    return manager ? manager->targetFocusPoint.Get() : nullptr;
}

void BasicQTEPart::CallPartEnd() {
    // A copy: the callback may Init this part again, which clears onPartEnd.
    const std::function<void()> callback = onPartEnd;
    if (callback) callback();
}

engine::Vector3 BasicQTEPart::GuiPointOf(const engine::Camera* camera, engine::Vector3 world) {
    const engine::Camera* gui = CameraHolder::guiCamera.Get();
    if (!camera || !gui) return engine::Vector3::zero();
    const engine::Vector3 u = gui->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    // Depth is dropped, so the marker stays on the GUI plane at z = 0.
    return {u.x, u.y, 0};
}

void BasicQTEPart::MoveAimMarker(QTEGui* gui, const engine::Camera* camera, engine::Vector3 world,
                                 float damp) {
    // Repeats the camera checks of GuiPointOf, whose zero result would otherwise send the marker
    // to the origin.
    if (!gui || !camera || !CameraHolder::guiCamera) return;
    gui->UpdateAimPosition(GuiPointOf(camera, world), damp);
}

void BasicQTEPart::TurnBody(HeroAim* hero, engine::Vector3 world) {
    QTEWorld::RotatePlayer(QTEWorld::PlayerRotation(), world, 0.5f);
    QTEWorld::AimHero(hero, world);
}

void BasicQTEPart::TurnRig(QTECamera* rig, engine::Vector3 world) {
    if (!rig) return;
    const engine::Camera* envi = rig->qteEnviCam.Get();
    const engine::Vector3 from = envi ? envi->transform().position() : rig->GetPosition();
    const engine::Vector3 to = world - from;
    // A zero-length direction has no look rotation, so the rig keeps the one it has.
    if (to.sqrMagnitude() <= 0) return;
    rig->Follow(engine::Quaternion::LookRotation(to));
}

void BasicQTEPart::LookAt(engine::Transform& node, engine::Vector3 point, engine::Quaternion start, float t) {
    const engine::Vector3 to = point - node.position();
    if (to.sqrMagnitude() <= 0) return;
    // Blends from the fixed start rotation, not the node's current one, so t is the overall
    // progress: 0.5 is halfway, however many frames it took.
    node.SetRotation(engine::Quaternion::Lerp(start, engine::Quaternion::LookRotation(to), t));
}

void BasicQTEPart::FollowStep(QTEGui* gui, QTECamera* rig, HeroAim* hero) {
    // qteConfig survives ResetToDefault, so a part that has been reset is stopped here by
    // aimFollow.
    if (!aimFollow || !qteConfig) return;
    const engine::Transform* node = ResolveTarget();
    if (!node) return;
    const engine::Vector3 world = node->position();
    // Without a rig there is no camera, so the marker and TurnRig are skipped while the hero still
    // turns.
    MoveAimMarker(gui, rig ? rig->qteEnviCam.Get() : nullptr, world, qteConfig->aimFollowDamp);
    TurnBody(hero, world);
    TurnRig(rig, world);
}
