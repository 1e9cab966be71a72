/*
 * Drives a health bar sprite: its size and facing, its fill and its divider marks. SetHP and the
 * QTE calls turn a fraction into currentPercent through Shown, and WriteFill hands it to the
 * sprite's material. Showing and hiding switch the whole game object along with barEnabled, which
 * also gates the resizing in PhysicsStep. Setup has to fill the divider list before SetDividers
 * can find marks, unless the template already supplies them.
 */
#include "game/player/hud/hp_bar.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_manager.h"

namespace {
constexpr float kNearestSizeDistance = 20;
constexpr float kDegToRad = 0.017453292f;
constexpr float kTwoDividersX = 0.10000382f;
constexpr float kFillSpeed = 2;  // the QTE fill takes 0.5 s

// Searches depth first and returns the first match, so a mark may sit at any depth; the root's own
// name is not tested.
engine::Transform* FindBelow(const engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.Children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

// --- life cycle ---

void HPBar::OnConstruct() {
    tr = engine::Ref<engine::Transform>(transform());
    // PhysicsStep scales from this stored value rather than from the current scale, so the factor
    // does not pile up from step to step.
    barStartScale = transform().localScale();
}

void HPBar::OnDeactivated() {
    fillRoutine = {};
    StopAllRoutines();
}

// Nearer than 20 units the bar keeps its world size at 20 and grows on
// screen; beyond, it keeps a fixed share of the view's height.
void HPBar::PhysicsStep() {
    if (!barEnabled || !canResize) return;
    const engine::Camera* camera = CameraHolder::GetFPSCam();
    if (camera == nullptr) return;
    const engine::Vector3 eye = camera->transform().position();
    transform().LookAt(eye);
    // The distance is held at 20 or more, and h is the height of the camera's view at that
    // distance. With a 60 degree field of view and an enemy 10 units away, d is 20 and h is 2 * 20
    // * tan(30°), about 23.1.
    const float d = std::max(kNearestSizeDistance, engine::Vector3::Distance(transform().position(), eye));
    const float h = 2 * d * std::tan(camera->fieldOfView * 0.5f * kDegToRad);
    transform().SetLocalScale(barStartScale * (h * multiplier));
}

// --- showing ---

void HPBar::ShowBar() {
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    if (QTEManager::IsActive() || (progress != nullptr && progress->waitingForLevelEnd)) {
        HideInstant();
        return;
    }
    // A bar already on screen keeps its current fill.
    if (barEnabled) return;
    barEnabled = true;
    gameObject().SetActive(true);
    // Unlike Shown, this raises a stored 0 to minProgress, so a bar shown before any health is set
    // has a sliver of fill. SetHP writes its own value right afterwards.
    currentPercent = std::clamp(currentPercent, minProgress, 1.0f);
    WriteFill(currentPercent);
}

void HPBar::HideBar() {
    barEnabled = false;
    gameObject().SetActive(false);
}

void HPBar::HideInstant() {
    HideBar();
}

void HPBar::SetHP(float fraction) {
    if (fraction < 0) {
        HideInstant();
        return;
    }
    if (!barEnabled) ShowBar();
    // ShowBar may have refused because of a QTE or the mission's end. The fraction is stored all
    // the same, so the bar has it when it is next shown.
    currentPercent = Shown(fraction);
    WriteFill(currentPercent);
}

void HPBar::SetDividers(int numberOfDividiers) {
    const int count = std::clamp(numberOfDividiers, 0, 2);
    // Gives null for a slot the list does not have as well as for an empty reference, so a short
    // list is no error.
    const auto mark = [this](size_t i) { return i < dividers.size() ? dividers[i].Get() : nullptr; };
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* divider = mark(static_cast<size_t>(i))) divider->SetActive(true);
    }
    const auto placeAt = [&](size_t i, float x) {
        if (engine::GameObject* divider = mark(i)) {
            engine::Vector3 p = divider->transform().localPosition();
            p.x = x;
            divider->transform().SetLocalPosition(p);
        }
    };
    if (count == 1) placeAt(0, 0);
    if (count == 2) {
        placeAt(0, kTwoDividersX);
        placeAt(1, -kTwoDividersX);
    }
    // Hides the marks left over from a larger count; the loop covers the whole list, even if it
    // holds more than two.
    for (size_t i = static_cast<size_t>(count); i < dividers.size(); ++i) {
        if (engine::GameObject* divider = dividers[i].Get()) divider->SetActive(false);
    }
    shownDividers = count;
}

// --- the QTE panel ---

void HPBar::EnableHPBarOnQTE(float percent) {
    barEnabled = true;
    gameObject().SetActive(true);
    currentPercent = Shown(percent);
    // A fill still running would overwrite the value written below on its next frame.
    StopRoutine(fillRoutine);
    fillRoutine = {};
    WriteFill(currentPercent);
}

void HPBar::SetHPWithAnim(float value) {
    StopRoutine(fillRoutine);
    // Negative values become 0 here, so they empty the bar, whereas SetHP would hide it.
    fillRoutine = FillRoutine(std::max(value, 0.0f));
    if (gameObject().activeInHierarchy()) fillRoutine = StartRoutine(fillRoutine);
}

// Eases from the fraction shown before the call to the new one.
engine::Routine HPBar::FillRoutine(float value) {
    const float from = currentPercent;
    // The target is stored at once, so Fill() already reports the new value while the sprite is
    // still easing towards it.
    currentPercent = Shown(value);
    for (float t = 0; t < 1; t += kFillSpeed * engine::Time::deltaTime()) {
        WriteFill(from + (currentPercent - from) * t);
        co_await engine::NextFrame{};
    }
    // The loop ends as soon as t reaches 1 without drawing that step, so this write lands the fill
    // exactly on the target.
    WriteFill(currentPercent);
}

void HPBar::Setup() {
    engine::Transform* one = FindBelow(transform(), "Divider1");
    engine::Transform* two = FindBelow(transform(), "Divider2");
    // Replaces whatever list was there with two empty slots. A mark that is not found leaves its
    // slot empty, and SetDividers skips it.
    dividers.assign(2, {});
    if (one != nullptr) dividers[0] = engine::Ref<engine::GameObject>(one->gameObject());
    if (two != nullptr) dividers[1] = engine::Ref<engine::GameObject>(two->gameObject());
}

// --- the fill ---

float HPBar::Shown(float value) const noexcept {
    // Keeps a barely living enemy visible: with minProgress 0.04, 0.01 shows as 0.04 and 1.3 as 1,
    // while 0 or less stays 0.
    return value > 0 ? std::clamp(value, minProgress, 1.0f) : 0.0f;
}

void HPBar::WriteFill(float value) {
    engine::SpriteRenderer* sprite = barRenderer.Get();
    if (sprite == nullptr) return;
    if (auto material = sprite->material()) material->SetFloat("_Fill", value);
}
