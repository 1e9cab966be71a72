/*
 * Runs a pooled hit cloud from Show until it goes back to its pool. Show sets the timer, the start
 * position and the text; FrameUpdate then turns, scales and lifts the label and counts the timer
 * down. ReturnInstant ends the showing, called either by the expired timer or by the PostGame
 * event, to which the cloud is subscribed while active.
 */
#include "game/shot/resolver/hit_info_cloud.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/core/constants.h"
#include "game/mission/game_controller.h"
#include "game/player/camera_holder.h"
#include "game/shot/resolver/as_bullet_hiter.h"
#include "game/shot/resolver/game_template_holder.h"

std::string_view HitInfoCloud::TextIdOf(HitBoxType type) noexcept {
    switch (type) {
        case HitBoxType::HeadShot:
            return "hit_cloud_headshot";
        case HitBoxType::BrainShot:
            return "hit_cloud_brainshot";
        case HitBoxType::HeartShot:
            return "hit_cloud_heartshot";
        case HitBoxType::LungShot:
            return "hit_cloud_lungshot";
        case HitBoxType::Any:
        case HitBoxType::BodyShot:
            break;
    }
    // Any shares the body text, so each value has a text id.
    return "hit_cloud_bodyshot";
}

void HitInfoCloud::FindParts() {
    tr = &transform();
    cam = CameraHolder::GetFPSCam();
}

void HitInfoCloud::Show(const engine::Transform& hitTr, const HitBox& hitBox) {
    Show(hitTr.position(), hitBox.type, hitBox.bonusGold);
}

void HitInfoCloud::Show(engine::Vector3 position, HitBoxType type, int bonusGold) {
    // Show can come before the first frame, when OnFirstFrame has not yet found the camera and
    // transform.
    if (!cam) FindParts();
    timer = kShowTime;
    gameObject().SetActive(true);
    hitPos = position + engine::Vector3{0, kStartHeight, 0};
    y = 0;
    // Values above 5 have no name in the HitBoxes list. This return and the next skip only the
    // text: timer and position are already set, so the cloud still runs out.
    if (static_cast<int>(type) > 5) return;
    StringIconLabel* text = label.Get();
    if (!text) return;
    if (type == HitBoxType::Any || type == HitBoxType::BodyShot) {
        text->RefreshWithIcon(TextIdOf(type));
        engine::Log("[HitInfoCloud] " + gameObject().name() + ": \"" + std::string(TextIdOf(type)) + "\"");
    } else {
        text->RefreshWithIcon(TextIdOf(type),
                              {std::string(Constants::greenTextColorHash), std::to_string(bonusGold)});
        engine::Log("[HitInfoCloud] " + gameObject().name() + ": \"" + std::string(TextIdOf(type)) +
                    "\" with a bonus of " + std::to_string(bonusGold) + " gold");
    }
}

void HitInfoCloud::FrameUpdate() {
    engine::Transform* self = tr.Get();
    if (!self) return;
    if (const engine::Camera* view = cam.Get()) {
        const engine::Vector3 eye = view->transform().position();
        self->LookAt(eye);
        const float d = (self->position() - eye).magnitude();
        // Growing with distance cancels the shrinking of perspective, and the field of view does
        // the same for zoom. At 60 degrees and distance 10 the scale is about 5.8, at distance 20
        // about 11.5.
        const float scale = 2 * d * std::tan(view->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 0.5f;
        self->SetLocalScale(engine::Vector3::one() * scale);
    }
    // Starting 2 units above the hit and rising 2 units per second for 3 seconds, the cloud ends
    // about 8 units above it.
    hitPos.y += kRiseSpeed * engine::Time::deltaTime();
    self->SetPosition(hitPos);
    // Tested before the countdown, so the frame in which the timer reaches zero is still shown and
    // the return follows in the next one.
    if (timer <= 0) {
        ReturnInstant();
        return;
    }
    timer -= engine::Time::deltaTime();
}

void HitInfoCloud::ReturnInstant() {
    if (GameTemplateHolder* holder = GameTemplateHolder::instance.Get()) {
        holder->ReturHitCloudInstant(*this);
    } else {
        gameObject().SetActive(false);
    }
}

void HitInfoCloud::OnActivated() {
    // Removing first keeps a repeated activation from subscribing twice, which would return the
    // cloud twice.
    GameController::PostGame.Remove(*this, &HitInfoCloud::ReturnInstant);
    GameController::PostGame.Add(*this, &HitInfoCloud::ReturnInstant);
}

void HitInfoCloud::OnDeactivated() {
    GameController::PostGame.Remove(*this, &HitInfoCloud::ReturnInstant);
}

void HitInfoCloud::OnRemoved() {
    GameController::PostGame.Remove(*this, &HitInfoCloud::ReturnInstant);
}

void HitInfoCloud::UpdateIconPosOnScreen() {
    engine::Transform* self = tr.Get();
    if (!self) return;
    // The point goes from the world to the screen through the mission camera, then back to a world
    // point through the interface camera. A missing camera gives zero at its step.
    const engine::Vector3 world = GetUICamPos(hitPos);
    self->SetPosition({world.x, world.y + y, kScreenDepth});
}

engine::Vector3 HitInfoCloud::GetUICamPos(engine::Vector3 globalPos) const {
    const engine::Camera* gui = CameraHolder::guiCamera.Get();
    return gui ? gui->ScreenToWorldPoint(GetCamTargetScreenPos(globalPos)) : engine::Vector3::zero();
}

engine::Vector3 HitInfoCloud::GetCamTargetScreenPos(engine::Vector3 globalPos) const {
    const engine::Camera* view = cam.Get();
    return view ? view->WorldToScreenPoint(globalPos) : engine::Vector3::zero();
}
