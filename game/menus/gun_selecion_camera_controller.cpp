/*
 * Keeps the row of gun models, each hung under a turntable, and moves the camera holder along it.
 * A model is shown or hidden by switching its turntable, so selection, hiding and the special
 * offer all end in ShowTurntable. SetGun jumps to a place at once, while ChangeGun slides there
 * and hides the gun left behind only on arrival. The same component also fades a dark quad in and
 * out behind an upgrade.
 */
#include "game/menus/gun_selecion_camera_controller.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "game/core/global.h"
#include "game/menus/gun_preview.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/menus/gun_upgrade_helper.h"

namespace {
// Slow at both ends and fastest in the middle: 0.25 gives 0.03125, 0.75 gives 0.96875, and both
// branches meet at 0.5.
float QuarticInOut(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    const float u = t - 1;
    return 1 - 8 * u * u * u * u;
}
}  // namespace

void GunSelecionCameraController::Init(GunSelectionController& controller) {
    gunSelectionController = controller;
}

// Reading can create: an empty place inside the row gets a placeholder, which is then stored like
// a real model, so the next read returns the same one. Beyond the turntables only models already
// stored are returned.
GunPreview* GunSelecionCameraController::operator[](int index) {
    if (index < 0) return nullptr;
    const auto slot = static_cast<std::size_t>(index);
    if (slot < guns.size())
        if (GunPreview* model = guns[slot].Get()) return model;
    // Placeholders only for the row's own places.
    if (fakeTemplate == nullptr || slot >= rotators.size()) return nullptr;
    engine::GameObject& placeholder = engine::Instantiate(*fakeTemplate);
    auto* model = placeholder.GetComponent<GunPreview>();
    if (model == nullptr) {
        engine::LogError("[GUN CAMERA] the placeholder model has no gun preview");
        engine::Destroy(placeholder);
        return nullptr;
    }
    Attach(index, *model);
    return model;
}

void GunSelecionCameraController::Set(int index, GunPreview& model) {
    if (index < 0) return;
    const auto slot = static_cast<std::size_t>(index);
    // Grows the list to fit; places skipped over stay empty references.
    if (guns.size() <= slot) guns.resize(slot + 1);
    guns[slot] = model;
}

// Takes charge of the created object: without a gun preview it is destroyed, otherwise it replaces
// and destroys the model or placeholder in its place.
void GunSelecionCameraController::SetGunTemplate(int index, engine::GameObject& created) {
    if (index < 0) return;
    auto* model = created.GetComponent<GunPreview>();
    if (model == nullptr) {
        engine::LogError("[GUN CAMERA] gun model " + std::to_string(index + 1) + " has no gun preview");
        engine::Destroy(created);
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    if (slot < guns.size())
        if (GunPreview* old = guns[slot].Get(); old != nullptr && old != model)
            engine::Destroy(old->gameObject());
    Attach(index, *model);
    model->UseMenuMat();
}

void GunSelecionCameraController::Attach(int index, GunPreview& model) {
    const auto slot = static_cast<std::size_t>(index);
    // Places count from 0 and model numbers from 1; GunPreview subtracts the 1 again to find its
    // gun group.
    model.gunID = index + 1;
    GunSelectionRotation* turntable = slot < rotators.size() ? rotators[slot].Get() : nullptr;
    if (turntable != nullptr) {
        model.SetRotator(*turntable);
        // Being a child of the turntable makes the model turn and disappear with it. Without a
        // turntable the model is only listed and keeps its parent.
        model.transform().SetParent(&turntable->transform(), false);
        model.transform().SetLocalPosition({0, 0, 0});
        model.transform().SetLocalEulerAngles({0, 0, 0});
    }
    Set(index, model);
}

// x is a position along the row, not an index; with a step of 10, for example, 30 selects gun 3.
void GunSelecionCameraController::SetGun(int x, bool hideWeapon) {
    HideAll();
    if (auto* holder = cameraHolder.Get()) holder->SetLocalPosition({static_cast<float>(x), 0, 0});
    // Both are set alike because a jump leaves no previous gun to hide.
    lastSelectedGun = currentSelectedGun = x / kStep;
    ShowTurntable(currentSelectedGun, true);
    if (hideWeapon) HideGun(currentSelectedGun);
}

void GunSelecionCameraController::ChangeGun(int x) {
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    currentSelectedGun = x / kStep;
    // Shown before the camera starts, so the new gun is already there when it slides into view;
    // the old one stays visible during the move.
    ShowTurntable(currentSelectedGun, true);
    if (move) StopRoutine(move);
    move = StartRoutine(MoveCamera(static_cast<float>(x)));
}

engine::Routine GunSelecionCameraController::MoveCamera(float targetX) {
    engine::Ref<engine::Transform> holder = cameraHolder;
    const float startX = holder ? holder->localPosition().x : targetX;
    for (float elapsed = 0; elapsed < kMoveSeconds; elapsed += engine::Time::deltaTime()) {
        // The holder is checked every frame, since it may go while the routine is suspended.
        if (holder)
            holder->SetLocalPosition(
                {startX + (targetX - startX) * QuarticInOut(elapsed / kMoveSeconds), 0, 0});
        co_await engine::NextFrame{};
    }
    // The loop ends once the time is up, usually between two frames, so the exact target still has
    // to be written.
    if (holder) holder->SetLocalPosition({targetX, 0, 0});
    // Choosing the gun already selected must not hide it.
    if (lastSelectedGun != currentSelectedGun) HideGun(lastSelectedGun);
    lastSelectedGun = currentSelectedGun;
    Global::DecreaseAnimationCounter();
}

void GunSelecionCameraController::HideGun(int id) {
    // The special offer's gun stays visible whatever is selected; HideAll comes through here too,
    // so it is spared there as well.
    if (id == specialOfferGunId) return;
    ShowTurntable(id, false);
}

void GunSelecionCameraController::HideAll() {
    for (std::size_t id = 0; id < rotators.size(); ++id)
        if (rotators[id]) HideGun(static_cast<int>(id));
}

void GunSelecionCameraController::EnableSpecialOfferGun(int no) {
    // Set before anything else can hide the gun. A negative number matches no place in the row, so
    // it ends the exception without showing a gun.
    specialOfferGunId = no;
    ShowTurntable(no, true);
    if (no >= 0 && static_cast<std::size_t>(no) < rotators.size())
        if (GunSelectionRotation* turntable = rotators[static_cast<std::size_t>(no)].Get())
            turntable->FastResetRotation();
}

void GunSelecionCameraController::ShowTurntable(int id, bool shown) {
    // Out-of-range ids are ignored here, so callers can pass one on unchecked.
    if (id < 0 || static_cast<std::size_t>(id) >= rotators.size()) return;
    if (GunSelectionRotation* turntable = rotators[static_cast<std::size_t>(id)].Get())
        turntable->gameObject().SetActive(shown);
}

void GunSelecionCameraController::BlurInBG(engine::Renderer& renderer) {
    StartRoutine(BlurInBGC(renderer));
}

void GunSelecionCameraController::BlurOutBG(engine::Renderer& renderer) {
    StartRoutine(BlurOutBGC(renderer));
}

// Returns the routine for the caller to start, as GunPreview does on the row. The renderer comes
// as a Ref by value, so the fade keeps its own reference across frames.
engine::Routine GunSelecionCameraController::BlurInBGC(engine::Ref<engine::Renderer> renderer) {
    return Blur(std::move(renderer), true);
}

engine::Routine GunSelecionCameraController::BlurOutBGC(engine::Ref<engine::Renderer> renderer) {
    return Blur(std::move(renderer), false);
}

// The fade ends on the frame its clock reaches the end, without a last
// write: the colour never quite reaches its target.
engine::Routine GunSelecionCameraController::Blur(engine::Ref<engine::Renderer> renderer, bool in) {
    // A finished fade-out leaves the quad disabled, so it is turned on before either fade.
    if (engine::Renderer* quad = renderer.Get()) quad->SetEnabled(true);
    constexpr float peak = GunUpgradeHelper::blendAlpha;
    for (float t = 0; t < 1;) {
        engine::Renderer* quad = renderer.Get();
        if (quad == nullptr) co_return;
        // Halfway through, both directions give half of peak; fading in starts at 0 and fading out
        // at peak.
        const float alpha = engine::Mathf::Clamp01(in ? t * peak : peak - t * peak);
        if (const std::shared_ptr<engine::Material> material = quad->material())
            material->SetColor("_Color", {0, 0, 0, alpha});
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime() / kBlurSeconds;
    }
    // Disabling the quad after a fade-out also removes the last bit of darkness the fade leaves;
    // after a fade-in it stays on.
    if (engine::Renderer* quad = renderer.Get(); quad != nullptr && !in) quad->SetEnabled(false);
}
