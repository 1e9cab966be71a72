#pragma once
// The registry of the menu's animated panels: every page, bar, camera and
// paginator that a page change slides, each with its clip helper, so the
// page machine names panels instead of looking them up. One per menu scene.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/widgets/animation_helper.h"

class BasicButton;
class MapBG;

class AnimationManager final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }

public:  // the gun name's own slides, at once
    void GunNameSlideIn();
    void GunNameSlideOut();

public:  // the panels, set up with the scene
    engine::Ref<AnimationHelper> gunName;
    engine::Ref<AnimationHelper> shopSelection;
    engine::Ref<AnimationHelper> shopGold;
    engine::Ref<AnimationHelper> shopEnergy;
    engine::Ref<AnimationHelper> shopDiamonds;
    engine::Ref<AnimationHelper> shopFreeResources;
    engine::Ref<AnimationHelper> bottomBarMain;
    engine::Ref<AnimationHelper> bottomBarGun;
    engine::Ref<AnimationHelper> profileWindow;
    engine::Ref<AnimationHelper> backButton;
    engine::Ref<AnimationHelper> gunWindow;
    engine::Ref<AnimationHelper> gunCamera;
    engine::Ref<AnimationHelper> itemsPage;
    engine::Ref<AnimationHelper> bountiesPage;
    engine::Ref<AnimationHelper> dailyMissionsPage;
    engine::Ref<AnimationHelper> mapMainWindow;
    engine::Ref<AnimationHelper> mapPaginator;
    engine::Ref<AnimationHelper> mapPaginatorLeft;
    engine::Ref<AnimationHelper> mapPaginatorRight;
    engine::Ref<AnimationHelper> itemsBar;
    engine::Ref<AnimationHelper> dailyReward;
    engine::Ref<AnimationHelper> dailyRewardNext;
    engine::Ref<AnimationHelper> dailyRewardPrev;
    engine::Ref<AnimationHelper> topBar;
    engine::Ref<AnimationHelper> gunNextBtn;
    engine::Ref<AnimationHelper> gunPrevBtn;
    engine::Ref<AnimationHelper> gunPaginator;
    engine::Ref<BasicButton> backBtn;
    engine::Ref<MapBG> mapBGManager;

    static inline engine::Ref<AnimationManager> instance;
    static void ResetForTesting() noexcept { instance.Reset(); }
};
