#pragma once
// The map page's mission panel as a scene object: the objective, reward and
// recommended damage of MissionPageStats::panel on their labels, the reward
// icon and water mark, and the damage warning icon, whose colour tweens over
// 0.5 s (tween "RecommendedColor") to the colour of the equipped gun's verdict.
// It reads the panel each frame and changes what it shows only when the
// panel did.
//
// Names called by the colour tween: "SetColor" (every step).

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"
#include "game/menus/mission_page_stats.h"

class StringData;
class StringLabel;

class MissionStatsHelper final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // shows the panel as it is
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the warning icon's colour
    void ColorTo(engine::Color color);
    void SetColor(engine::Color color);
    [[nodiscard]] engine::Color ColorOf(MissionPanel::DamageColor verdict) const noexcept;

public:  // set up with the scene object
    engine::Ref<StringLabel> objectiveTextMesh;
    engine::Ref<StringLabel> rewardTextMesh;
    engine::Ref<StringLabel> recommendedDamageTextMesh;
    engine::Ref<engine::SpriteRenderer> rewardIcon;
    engine::Ref<engine::SpriteRenderer> recommendedDamageWarning;
    engine::Ref<engine::SpriteRenderer> waterReq;
    engine::Color recommendedColor = engine::Color::green();
    engine::Color warningColor = engine::Color::yellow();
    engine::Color lockColor = engine::Color::red();
    engine::Color normalColor = engine::Color::white();

    static constexpr float kColorSeconds = 0.5f;

private:
    void ShowTexts(const MissionPanel& panel);
    void ShowColor(const MissionPanel& panel);

    // What is shown now.
    std::shared_ptr<StringData> shownObjective;
    std::string shownReward;
    int shownDamage = -2;  // none shown yet
    int shownRewardID = -2;
    bool shownWater = false;
    MissionPanel::DamageColor shownVerdict = MissionPanel::DamageColor::Normal;
    bool shownOnce = false;
};
