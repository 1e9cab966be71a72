/*
 * Mirrors the shared mission panel onto the scene's labels and icons by comparing it each frame
 * with copies of what was last shown. The colour is handled before the texts because both compare
 * shownDamage and only ShowTexts updates it. The warning colour runs through a named tween that
 * calls SetColor back by name, so that name must stay in the method table.
 */
#include "game/menus/mission_stats_helper.h"

#include <string>

#include "engine/tween/tween.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"

namespace {
constexpr const char* kSetColor = "SetColor";
}  // namespace

void MissionStatsHelper::OnActivated() {
    // Clearing the flag makes the next pass write every part, even where the panel equals the
    // stored copies.
    shownOnce = false;
    FrameUpdate();
}

void MissionStatsHelper::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add(kSetColor, &MissionStatsHelper::SetColor);
}

void MissionStatsHelper::FrameUpdate() {
    const MissionPanel& panel = MissionPageStats::panel;
    ShowColor(panel);  // before the texts, which take the new damage
    ShowTexts(panel);
    shownOnce = true;
}

void MissionStatsHelper::ShowTexts(const MissionPanel& panel) {
    // Pointers are compared, not texts: an objective shows as new only when it comes as another
    // StringData object.
    if (!shownOnce || shownObjective != panel.objective) {
        shownObjective = panel.objective;
        if (StringLabel* label = objectiveTextMesh.Get()) {
            if (panel.objective) {
                label->UpdateTextAndSize(*panel.objective);
            } else {
                label->UpdateText("");
            }
        }
    }
    if (!shownOnce || shownReward != panel.rewardText) {
        shownReward = panel.rewardText;
        if (StringLabel* label = rewardTextMesh.Get()) label->UpdateText(panel.rewardText);
    }
    if (!shownOnce || shownRewardID != panel.rewardID) {
        shownRewardID = panel.rewardID;
        // Only the sign of the ID matters here: 0 and above shows the icon, a negative one hides
        // it.
        if (auto* icon = rewardIcon.Get()) icon->SetEnabled(panel.rewardID >= 0);
    }
    if (!shownOnce || shownWater != panel.waterReq) {
        shownWater = panel.waterReq;
        if (auto* mark = waterReq.Get()) mark->SetEnabled(panel.waterReq);
    }
    // A negative damage means none: -1 blanks the label, while 0 is printed as "0".
    if (!shownOnce || shownDamage != panel.recommendedDamage) {
        shownDamage = panel.recommendedDamage;
        if (StringLabel* label = recommendedDamageTextMesh.Get())
            label->UpdateText(panel.recommendedDamage < 0 ? std::string()
                                                          : std::to_string(panel.recommendedDamage));
    }
}

void MissionStatsHelper::ShowColor(const MissionPanel& panel) {
    // A new damage is a new verdict even when its colour is the same: the tween restarts.
    const bool changed =
        !shownOnce || shownVerdict != panel.damageColor || shownDamage != panel.recommendedDamage;
    // Only the verdict is stored here. Storing the damage too would make ShowTexts see no change
    // and keep the old number.
    shownVerdict = panel.damageColor;
    if (changed) ColorTo(ColorOf(panel.damageColor));
}

engine::Color MissionStatsHelper::ColorOf(MissionPanel::DamageColor verdict) const noexcept {
    switch (verdict) {
        case MissionPanel::DamageColor::Recommended:
            return recommendedColor;
        case MissionPanel::DamageColor::Warning:
            return warningColor;
        case MissionPanel::DamageColor::Lock:
            return lockColor;
        // Normal leaves the switch for the shared return, which also covers a value outside the
        // enum.
        case MissionPanel::DamageColor::Normal:
            break;
    }
    return normalColor;
}

void MissionStatsHelper::ColorTo(engine::Color color) {
    // The old tween is stopped so that two never drive the colour at once. The new one starts from
    // the icon's current colour, so a change halfway through goes on without a jump.
    engine::Tween::StopByName(gameObject(), MissionPageStats::kColorTween);
    const engine::SpriteRenderer* icon = recommendedDamageWarning.Get();
    if (icon == nullptr) return;
    engine::Tween::ValueTo(gameObject(), {{"from", icon->color},
                                          {"to", color},
                                          {"time", kColorSeconds},
                                          {"name", std::string(MissionPageStats::kColorTween)},
                                          {"onupdate", kSetColor}});
}

void MissionStatsHelper::SetColor(engine::Color color) {
    if (auto* icon = recommendedDamageWarning.Get()) icon->color = color;
}
