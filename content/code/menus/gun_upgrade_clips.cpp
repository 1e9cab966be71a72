#include "content/code/menus/gun_upgrade_clips.h"

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/math/animation_curve.h"
#include "game/menus/gun_preview.h"
#include "game/menus/upgrade_anim.h"

namespace content {
namespace {

constexpr float kLift = 0.08f;  // how far a clip raises the model, scene units

// The normal upgrade: the stats window and the stat slides start while the
// gun is raised; the end event hands the page its end once the gun is back.
// The menu's bars slide out for the show and back before the end.
constexpr ClipEvent kUpgradeEvents[] = {
    {0.0f, "SetAnimStartPositions"}, {0.0f, "SetGunNormalPos"}, {0.0f, "GunUpgradeHidePanes"},
    {0.2f, "ShowStatsWindow"},       {0.9f, "AnimStats"},       {1.3f, "GunUpgradeShowPanes"},
    {1.7f, "ResetToAnimStartState"}, {1.8f, "UpgradeAnimEnded"}};
// The scope upgrade: the old scope goes, the new one comes in with its effect.
constexpr ClipEvent kScopeEvents[] = {
    {0.0f, "SetAnimStartPositions"}, {0.0f, "SetGunNormalPos"},       {0.0f, "GunUpgradeHidePanes"},
    {0.2f, "ShowStatsWindow"},       {1.0f, "TurnParticleOn"},        {1.4f, "AnimStats"},
    {1.9f, "GunUpgradeShowPanes"},   {2.3f, "ResetToAnimStartState"}, {2.4f, "UpgradeAnimEnded"}};
constexpr ClipEvent kEndEvents[] = {{0.5f, "ResetToAnimStartState"}};
constexpr ClipEvent kScope4Events[] = {
    {0.0f, "SetAnimStartPositions"}, {0.5f, "TurnParticleOn"}, {1.0f, "ResetToAnimStartState"}};

constexpr ClipRow kModelClips[] = {{"UpgradeAnim", 1.8f, kUpgradeEvents},
                                   {"ScopeUpgradeAnim", 2.4f, kScopeEvents},
                                   {"GunUpgradeEnd", 0.5f, kEndEvents},
                                   {"MenuAnimWeaponScope4", 1.0f, kScope4Events}};

constexpr ClipEvent kStatEvents[] = {{0.2f, "ChangeStats"}};
constexpr ClipRow kStatClip{"GunStatsSlide", 0.4f, kStatEvents};

constexpr ClipEvent kPanelEvents[] = {
    {0.2f, "SwitchLeftColumnStats"}, {0.3f, "SwitchMidColumnStats"}, {0.4f, "SwitchRightColumnStats"}};
constexpr ClipRow kPanelClip{"SliderStatsRight", 0.6f, kPanelEvents};

}  // namespace

std::span<const ClipRow> GunModelUpgradeClips() {
    return kModelClips;
}

const ClipRow& GunStatsSlideClip() {
    return kStatClip;
}

const ClipRow& SliderStatsRightClip() {
    return kPanelClip;
}

void AddClips(engine::Animation& player, std::span<const ClipRow> rows) {
    for (const ClipRow& row : rows) {
        auto clip = std::make_shared<engine::AnimationClip>(std::string(row.name), row.length);
        engine::AnimationCurve lift = engine::AnimationCurve::EaseInOut(0, 0, row.length / 2, kLift);
        lift.AddKey(row.length, 0);
        clip->SetCurve("Model", engine::TransformProperty::LocalPositionY, std::move(lift));
        for (const ClipEvent& event : row.events) clip->AddEvent(event.time, std::string(event.function));
        player.AddClip(std::move(clip), std::string(row.name));
    }
}

void AddModelUpgradeClips(engine::GameObject& model) {
    auto* player = model.GetComponent<engine::Animation>();
    if (player == nullptr) {
        player = &model.AddComponent<engine::Animation>();
        player->SetPlayAutomatically(false);
    }
    AddClips(*player, kModelClips);
    auto& upgrade = model.AddComponent<UpgradeAnim>();
    upgrade.anim = player;
    if (auto* preview = model.GetComponent<GunPreview>()) preview->upgradeAnim = upgrade;
}

}  // namespace content
