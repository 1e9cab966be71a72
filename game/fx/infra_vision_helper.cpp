/*
 * Runs infravision as a battery-powered mode. Click and TryTurnOnInfravision go through
 * TurnOnInfravision, which sets the shader tint and keyword, fires the sound event and switches
 * the registered objects; TurnOffInravision undoes this. While the mode is on, FrameUpdate drains
 * the timer at the Global timeline's speed and turns the mode off at zero. Two flags hold the
 * state: infravisionActive says the effect is showing, infraEnabled that TryTurnOnInfravision may
 * bring it back, and draining needs both.
 */
#include "game/fx/infra_vision_helper.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/fx/infra/infravision_manager.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/weapon.h"
#include "game/ui/tutorial/tutorial_manager.h"

static const StaticReset kReset{"InfraVisionHelper", &InfraVisionHelper::ResetForTesting};

namespace {

constexpr const char* kKeyword = "INFRA_ON";
constexpr const char* kColor = "_infraColor";
constexpr const char* kProgress = "_Progress";

// The mission asks for an organ: the power-recharger lesson may follow an empty battery.
bool MissionWantsAnOrgan() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (mission == nullptr) return false;
    const HitBoxType zone = mission->thisMission.killType;
    return zone == HitBoxType::BrainShot || zone == HitBoxType::HeartShot || zone == HitBoxType::LungShot;
}

// Switches every live registered object, in registration order. The list is
// walked by index: an object may register or leave while it is switched.
template <class Call>
void SwitchAll(Call call) {
    for (size_t i = 0; i < InfraVisionHelper::infravisionObjects.size(); ++i) {
        if (InfraMatChanger* item = InfraVisionHelper::infravisionObjects[i].Get()) call(*item);
    }
}

}  // namespace

void InfraVisionHelper::ResetForTesting() noexcept {
    instance = {};
    infravisionObjects.clear();
}

// ---- engine callbacks ----

void InfraVisionHelper::OnActivated() {
    ResetHandler::Register(*this);
    membership.Join(TimeManager::Timelines::Global, *this);
}

void InfraVisionHelper::OnDeactivated() {
    ResetHandler::Unregister(*this);
    if (!isQuiting) membership.Leave(*this);
}

void InfraVisionHelper::FrameUpdate() {
    if (!IsDraining()) return;
    // A stopped timeline costs no battery. At scale 0.5 a 0.02 s frame takes 0.01 s, so a full 10
    // s battery then shows 0.999.
    if (timeScale != 0) {
        infravisionTimer -= timeScale * engine::Time::deltaTime();
        // A maximum of 0 shows an empty bar instead of dividing by zero.
        ShowProgress(infravisionMaxTime > 0 ? infravisionTimer / infravisionMaxTime : 0.0f);
    }
    if (infravisionTimer <= 0) OnBatteryEmpty();
}

bool InfraVisionHelper::IsDraining() const {
    // Battery is spent only while zoomed in during play, so leaving the scope keeps the charge.
    if (!infravisionActive || !infraEnabled) return false;
    const Weapon* weapon = Weapon::instance.Get();
    return weapon != nullptr && weapon->zoomStatus() == ZoomStatus::Zoomed &&
           GameStatusHolder::gameStatus == GameStatus::Ingame;
}

void InfraVisionHelper::OnBatteryEmpty() {
    ShowProgress(0);
    // Turning off comes before the tutorial checks, since these may return early; it also clears
    // infravisionActive, so the next frame does not come here again.
    TurnOffInravision(true);
    if (TutorialManager::IsEventCompleted(TutorialEvent::CompletedPowerRechargerTut)) return;
    if (PlayerData::GetBountyProgress("use_power_recharger") >= 1) return;
    if (!MissionWantsAnOrgan()) return;
    TutorialManager::ChangePowerRechargerStep(PowerRechargerTutStep::ShowInfoPopup);
}

// ---- the registry ----

void InfraVisionHelper::Register(InfraMatChanger& item) {
    // Dead entries go here, outside any walk of the list.
    std::erase_if(infravisionObjects,
                  [](const RegistryEntry<InfraMatChanger>& entry) { return !entry.IsAlive(); });
    infravisionObjects.emplace_back(item);
}

// Removes the first matching entry; an object that is not listed is ignored.
void InfraVisionHelper::Unregister(InfraMatChanger& item) {
    const auto found =
        std::find_if(infravisionObjects.begin(), infravisionObjects.end(),
                     [&item](const RegistryEntry<InfraMatChanger>& entry) { return entry.Is(item); });
    if (found != infravisionObjects.end()) infravisionObjects.erase(found);
}

// ---- commands ----

void InfraVisionHelper::SetInfravisionTimer(float seconds) {
    InfraVisionHelper* helper = instance.Get();
    if (helper == nullptr) return;
    // Setting both values makes the given seconds the new full charge.
    helper->infravisionTimer = helper->infravisionMaxTime = seconds;
    helper->ShowProgress(1);
}

void InfraVisionHelper::ResetInfravision() {
    InfraVisionHelper* helper = instance.Get();
    if (helper == nullptr) return;
    SoundManager::PlayInfravisionRecharge();
    // Refills to the existing maximum, so a half-used 10 s battery returns to 10.
    SetInfravisionTimer(helper->infravisionMaxTime);
}

bool InfraVisionHelper::IsFull() {
    const InfraVisionHelper* helper = instance.Get();
    // Exact comparison works because a refill writes the same number to both, and draining then
    // lowers one of them.
    return helper != nullptr && helper->infravisionTimer == helper->infravisionMaxTime;
}

bool InfraVisionHelper::TurnOnInfravision() {
    InfraVisionHelper* helper = instance.Get();
    if (helper == nullptr) return false;
    const GameGUI* hud = GameGUI::instance.Get();
    // Refused without an active scope or any charge left; Click and TryTurnOnInfravision store the
    // result in infraEnabled.
    if (hud == nullptr || !hud->isScopeActive) return false;
    if (helper->infravisionTimer <= 0) return false;
    if (TutorialManager::infravisionStep == InfravisionTutStep::TurnOnInfravision) {
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::InfravisionTutorialDone);
    }
    helper->infravisionActive = true;
    helper->SetTint(1);
    engine::Shader::EnableKeyword(kKeyword);
    InfravisionManager::StartInfravisionEvent.Fire();
    SwitchAll([](InfraMatChanger& item) { item.InfraOn(); });
    return true;
}

void InfraVisionHelper::TryTurnOnInfravision() {
    InfraVisionHelper* helper = instance.Get();
    // A refusal clears infraEnabled, so further calls do nothing until the flag is set again, as
    // by a successful click.
    if (helper != nullptr && helper->infraEnabled) helper->infraEnabled = TurnOnInfravision();
}

void InfraVisionHelper::TurnOffInravision(bool disableInfraState) {
    InfraVisionHelper* helper = instance.Get();
    if (helper == nullptr) return;
    // Passing false keeps infraEnabled, which lets TryTurnOnInfravision restore the mode later.
    if (disableInfraState) helper->infraEnabled = false;
    helper->infravisionActive = false;
    helper->SetTint(0);
    engine::Shader::DisableKeyword(kKeyword);
    SwitchAll([](InfraMatChanger& item) { item.InfraOff(); });
    InfravisionManager::EndInfravisionEvent.Fire();
}

void InfraVisionHelper::DeclareMethods(engine::MethodTable& table) const {
    table.Add("Click", &InfraVisionHelper::ClickButton);
}

void InfraVisionHelper::Click() {
    InfraVisionHelper* helper = instance.Get();
    if (helper == nullptr) return;
    if (helper->infravisionActive) {
        // A click while the mode is on also clears infraEnabled, so TryTurnOnInfravision will not
        // bring it back.
        TurnOffInravision(true);
    } else {
        helper->infraEnabled = TurnOnInfravision();
    }
}

// ---- the Global timeline ----

void InfraVisionHelper::StopTime(TimeManager::Timelines /*from*/) {
    // FrameUpdate skips the drain at 0, while infravision itself stays on.
    timeScale = 0;
}

void InfraVisionHelper::StartTime(TimeManager::Timelines /*from*/, float scale) {
    timeScale = scale;
}

void InfraVisionHelper::SetTime(TimeManager::Timelines /*from*/, float scale) {
    timeScale = scale;
}

// ---- private ----

void InfraVisionHelper::ShowProgress(float fraction) {
    engine::Renderer* indicator = progressRenderer.Get();
    if (indicator == nullptr) return;
    if (const std::shared_ptr<engine::Material> material = indicator->material())
        material->SetFloat(kProgress, fraction);
}

void InfraVisionHelper::SetTint(float alpha) {
    // Only the alpha is replaced, 1 when infravision turns on and 0 when it turns off, with the
    // other channels kept.
    infra.a = alpha;
    engine::Shader::SetGlobalColor(kColor, infra);
}
