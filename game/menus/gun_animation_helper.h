#pragma once
// One stat value of the gun page's stats panel (or the panel itself, whose
// slide clip "SliderStatsRight" switches the columns through its events):
// the current value of the shown gun record and, beside it with an arrow,
// the value of the next level. A changed value slides through the clip
// "GunStatsSlide", whose event calls ChangeStats.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/gun.h"
#include "game/ui/widgets/animation_helper.h"

class GunSelectionController;
class GunUpgradeHelper;
class StringLabel;

class GunAnimationHelper final : public AnimationHelper {
public:  // which stat; the `type` setting
    enum StatType {
        Power = 0,
        Zoom = 1,
        LifeDetection = 2,
        Stability = 3,
        Reload = 4,
        ClipSize = 5,
        Special = 6
    };

public:                           // engine callbacks
    void OnConstruct() override;  // its own clip player and first child, when not set
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void TryUpdateStats(int currentGunID, bool instantChange);
    void ChangeStats();
    [[nodiscard]] bool IsStatsSame() const { return currentGunStat == nextGunStats; }
    [[nodiscard]] bool ShouldRunAnim() const;
    engine::Routine PlayAnimationDelayedWithDirection(std::string clip, float delay, bool isForward);

public:  // clip events, forwarded to the panel
    void SwitchLeftColumnStats();
    void SwitchMidColumnStats();
    void SwitchRightColumnStats();
    void TryRunNormalUpgradeAnim();

public:  // scene references, settings and state
    engine::Ref<GunSelectionController> controller;
    engine::Ref<GunUpgradeHelper> upgradeHelper;
    engine::Ref<engine::SpriteRenderer> arrow;
    engine::Ref<StringLabel> currentStats;
    engine::Ref<StringLabel> nextStats;
    int type = Power;
    std::string currentGunStat;
    std::string nextGunStats;
    float animationDelay = 0;  // seconds before the slide
    bool upgradeStatsVisible = false;
    Gun gun;
    Gun nextGun;
    bool refreshOnChange = false;  // the current text is a text id

    static constexpr std::string_view slideClip = "GunStatsSlide";

private:
    void TakeTexts();
    [[nodiscard]] bool ShowsNoNext() const;
    engine::Routine slide;
};
