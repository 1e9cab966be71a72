/*
 * Runs the in-game interface root. While active it listens for QTE, language, reset and Global
 * timeline events, and these switch the HUD, refresh the objective text or set `timeScale`. The
 * stun flash runs on that scale, whereas the boss blend uses plain frame time. The static entry
 * points go through `instance`, which is set on activation or by Init, and do nothing without it.
 * Scene references are checked before use, so a missing widget skips its own step rather than
 * stopping the rest.
 */
#include "game/player/gui_controller.h"

#include <utility>

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "game/core/static_reset.h"
#include "game/data/lang_change_handler.h"
#include "game/mission/mission_initializer.h"
#include "game/player/camera_holder.h"
#include "game/player/hud/curtain_resize.h"
#include "game/player/hud/game_gui_button.h"
#include "game/player/weapon.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/popup_helper.h"

static const StaticReset kReset{"GUIController", &GUIController::ResetForTesting};

namespace {
constexpr float kBossFadeSeconds = 0.5f;
constexpr float kBossHandOverAlpha = 0.6f;
constexpr float kContinueDelay = 0.2f;
}  // namespace

// --- life cycle ---

void GUIController::OnActivated() {
    instance = this;
    LangChangeHandler::Register(*this);
    ResetHandler::Register(*this);
    QTEManager::onQTEStarted.Add(*this, &GUIController::QTEStarted);
    QTEManager::onQTEEnded.Add(*this, &GUIController::QTEEnded);
    // From here on the Global timeline drives StopTime, StartTime and SetTime, and through them
    // the speed of the stun flash.
    if (auto* time = TimeManager::Instance())
        time->RegisterItem(TimeManager::Timelines::Global, *this, false);
}

void GUIController::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
    ResetHandler::Unregister(*this);
    QTEManager::onQTEEnded.Remove(*this, &GUIController::QTEEnded);
    QTEManager::onQTEStarted.Remove(*this, &GUIController::QTEStarted);
    // On quitting, the time manager is left alone; the handlers above are still removed.
    if (isQuiting) return;
    // Leaving never makes a time manager.
    if (auto* time = TimeManager::_instance.Get())
        time->UnregisterItem(TimeManager::Timelines::Global, *this);
}

void GUIController::OnRemoved() {
    // Clears the reference only if it still points here, so removing an old interface does not cut
    // off a newer one that has taken over.
    if (instance.Get() == this) instance.Reset();
}

void GUIController::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // StartRoutine and Invoke look these methods up by name, so the strings here must match the
    // ones used in StartStunGrenadeAnim and ContinueButton.
    table.Add("StunGrenadeAnim", &GUIController::StunGrenadeAnim);
    table.Add("ContinueButtonClick", &GUIController::ContinueButtonClick);
}

void GUIController::ResetToDefault() {
    if (engine::Camera* camera = CameraHolder::guiCamera.Get()) camera->SetEnabled(true);
}

// --- switching ---

void GUIController::SetObjectiveLabelActive(bool active) {
    if (StringLabel* label = objectiveText.Get()) label->gameObject().SetActive(active);
}

void GUIController::UpdateObjectiveText() {
    GUIController* gui = instance.Get();
    StringLabel* label = gui != nullptr ? gui->objectiveText.Get() : nullptr;
    if (label == nullptr) return;
    // Without objective data the label keeps its old text, but the curtain is still fitted again.
    if (const auto text = MissionInitializer::GetMissionObjectiveData()) label->UpdateTextAndSize(*text);
    CurtainResize::UpdateText();
}

void GUIController::EnableGameGUI() {
    if (engine::GameObject* hud = gameGUI.Get()) hud->SetActive(true);
    SetObjectiveLabelActive(true);
    UpdateObjectiveText();
}

void GUIController::DisableGameGUI() {
    if (engine::GameObject* hud = gameGUI.Get()) hud->SetActive(false);
    SetObjectiveLabelActive(false);
}

void GUIController::EnablePostGame() {
    // The root must be active in the hierarchy, or the post-game page under it would stay
    // invisible after being switched on.
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    if (engine::GameObject* hud = gameGUI.Get()) hud->SetActive(false);
    if (engine::GameObject* post = postGameGUI.Get()) post->SetActive(true);
    SetObjectiveLabelActive(false);
}

void GUIController::QTEStarted() {
    // Hides the HUD, then leaves the scope and blur, so that nothing from aiming lies over the
    // QTE. The weapon may be missing; the boost buttons are reset either way.
    DisableGameGUI();
    Weapon* weapon = Weapon::instance.Get();
    if (weapon != nullptr) {
        weapon->DeactivateScope();
        weapon->DisableBlur();
    }
    for (const auto* button : {&powerRechargerButton, &crystalBulletButton, &stunGrenadeButton}) {
        if (GameGUIButton* boost = button->Get()) boost->ResetToDefault();
    }
    if (weapon != nullptr) weapon->StopAllStopableRoutines();
}

void GUIController::QTEEnded() {
    EnableGameGUI();
}

// --- effects ---

void GUIController::StartStunGrenadeAnim() {
    StartRoutine("StunGrenadeAnim");
}

// A stopped GUI clock delays the flash; a slowed one stretches it.
engine::Routine GUIController::StunGrenadeAnim() {
    while (timeScale == 0) co_await engine::NextFrame{};
    engine::MeshRenderer* flash = flashBG.Get();
    if (flash != nullptr) flash->SetEnabled(true);
    // `t` runs from 0 to 1 and is the position on the flash curve. At scale 1 the flash lasts a
    // second and at 0.5 two seconds; if the scale drops to 0 part-way, the flash holds its current
    // brightness.
    for (float t = 0; t < 1; t += timeScale * engine::Time::deltaTime()) {
        if (auto material = flash != nullptr ? flash->material() : nullptr)
            material->SetColor({1, 1, 1, stunFlashCurve.Evaluate(t)});
        co_await engine::NextFrame{};
    }
    if (flash != nullptr) flash->SetEnabled(false);
}

void GUIController::BossFadeIn(std::function<void()> onEnded) {
    // The routine belongs to the current interface; without one nothing starts and `onEnded` is
    // not called.
    if (GUIController* gui = instance.Get()) gui->StartRoutine(gui->BossFadeInC(std::move(onEnded)));
}

engine::Routine GUIController::BossFadeInC(std::function<void()> onEnded) {
    float time = kBossFadeSeconds;
    bool handedOver = false;
    if (engine::Renderer* blend = guiBlend.Get()) blend->gameObject().SetActive(true);
    while (time > 0) {
        // The remaining time gives the opacity: with 0.4 s left it is 0.4 / 0.5 = 0.8.
        const float alpha = time / kBossFadeSeconds;
        SetBlendAlpha(alpha);
        // The flag keeps `onEnded` from running again on later frames, which are also below the
        // threshold. With 0.28 s left alpha is 0.56, already under 0.6, so the callback runs while
        // the blend still covers part of the picture.
        if (alpha < kBossHandOverAlpha && !handedOver) {
            handedOver = true;
            if (onEnded) onEnded();
        }
        time -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // Looked up again because the renderer may have gone during the frames the routine waited.
    if (engine::Renderer* blend = guiBlend.Get()) blend->gameObject().SetActive(false);
}

void GUIController::SetBlendAlpha(float alpha) {
    engine::Renderer* blend = guiBlend.Get();
    if (blend == nullptr) return;
    auto material = blend->material();
    if (material == nullptr) return;
    // Reads the colour first so that only the opacity changes and the blend keeps its tint.
    engine::Color colour = material->color();
    colour.a = alpha;
    material->SetColor(colour);
}

void GUIController::QuickFadeOut() {
    GUIController* gui = instance.Get();
    if (gui == nullptr) return;
    gui->SetBlendAlpha(0);
    if (engine::Renderer* blend = gui->guiBlend.Get()) blend->gameObject().SetActive(false);
}

void GUIController::BossInstantBlendOn() {
    GUIController* gui = instance.Get();
    if (gui == nullptr) return;
    if (engine::Renderer* blend = gui->guiBlend.Get()) blend->gameObject().SetActive(true);
    gui->SetBlendAlpha(1);
}

// --- the small pause ---

void GUIController::ContinueButton() {
    // The delay goes through the method table, so ContinueButtonClick must stay declared there
    // under this name.
    Invoke("ContinueButtonClick", kContinueDelay);
}

void GUIController::ContinueButtonClick() {
    if (engine::GameObject* pause = miniPause.Get()) pause->SetActive(false);
    PopupHelper::FadeOut();
}

void GUIController::ClosePopup(bool fadeOut, std::string_view animationName, bool forceClose) {
    PopupHelper::ClosePopup(fadeOut, animationName, forceClose);
}

void GUIController::FadeIn() {
    PopupHelper::FadeIn();
}

void GUIController::FadeOut() {
    PopupHelper::FadeOut();
}

// --- the GUI's own clock ---

void GUIController::StopTime(TimeManager::Timelines /*from*/) {
    // The calling timeline is ignored in all three clock methods; whichever one calls sets the
    // same scale.
    timeScale = 0;
}

void GUIController::StartTime(TimeManager::Timelines /*from*/, float time) {
    timeScale = time;
}

void GUIController::SetTime(TimeManager::Timelines /*from*/, float time) {
    timeScale = time;
}
