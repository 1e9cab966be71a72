#pragma once
// The results page of the mission scene. Its set-up (PreAnimationInit) runs
// behind the closed stone loader: it resets the page, runs the tutorial and
// bonus hooks, counts the result for analytics and the stored history, and
// takes the win or loss branch with what a win unlocks. The set-up also
// credits the gold and diamond totals and the experience, in the save that stores the result, so
// a game ended during the count-up keeps them and pays them once. Once the
// loader is open the reward animation (RunPostGameAnimation) counts the
// rewards up on the clip "PostGameAnim", whose events call the Anim* methods
// in order, or shows them at once when the player skips. The experience bar, the hero model, the
// bonus rows and the offer box are driven through their own components.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/lang_change_handler.h"

class AnimationHelper;
class Bonus;
class GameMissionData;
class GUIElementBtn;
class MissionInitializer;
class PostGameBonuses;
class PostGameHero;
class PostGameSpecialOffer;
class QuickButton;
class StringLabel;
class TopBarController;

class PostGameController final : public engine::Component, public ILangUpdatable {
public:  // engine callbacks and the language registry
    void RefreshText() override;
    void OnActivated() override;  // shows the top bar, joins the language registry
    void OnDeactivated() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set-up, by the mission controller
    void Init();
    // Runs the set-up over a few frames, then calls onComplete (the loader's opening).
    void PreAnimationInit(std::function<void()> onComplete);
    // The loader is open: the reward animation starts.
    void RunPostGameAnimation();

public:  // events of the clip "PostGameAnim", in this order
    void AnimObjectiveCash();
    void AnimHeartCash();
    void AnimBrainCash();
    void AnimLungCash();
    void AnimHeadCash();
    void AnimBonuses();
    void EndAnim();

public:  // the player's commands
    // Credits the whole result at once; a second skip does nothing.
    void SkipAnimation();
    void TryGoToMenu();
    void TryRestart();

public:  // queries
    // Neither the rewards nor the experience animate and the results show.
    [[nodiscard]] bool CanProceed() const;
    [[nodiscard]] static bool isDaily();
    [[nodiscard]] engine::Color GetBonusBGColor(bool gained) const {
        return gained ? bonusGainedColor : bonusLostColor;
    }
    // The bonus rows' percentage callbacks: their running gold.
    void AddTimeBonus(int bonusAmount, bool gained) { AddRowBonus(bonusAmount, gained); }
    void AddAccuracyBonus(int bonusAmount, bool gained) { AddRowBonus(bonusAmount, gained); }
    // The objective gold with the extra-cash factor, rounded halves to even.
    [[nodiscard]] static int ObjectiveGold(int gold, float cashFactor);

public:  // the tutorial hooks and the gameplay-end event
    void SendSwrveTutorialEvents() const;
    void HandleMainTutorial() const;
    void SendSwrveGamePlayEndEvents() const;
    void SetSwrveUserProperties() const;

public:  // settings
    static inline engine::Ref<PostGameController> instance;
    engine::Ref<MissionInitializer> mapInitializer;
    engine::Ref<TopBarController> topBarController;
    engine::Ref<AnimationHelper> animHelper;
    engine::Ref<PostGameSpecialOffer> postGameOffer;
    engine::Ref<PostGameBonuses> postGameBonuses;
    engine::Ref<PostGameHero> postGameHero;
    engine::Ref<StringLabel> huntResults;
    engine::Ref<StringLabel> objective;
    engine::Ref<StringLabel> heartShot;
    engine::Ref<StringLabel> brainShot;
    engine::Ref<StringLabel> lungShot;
    engine::Ref<StringLabel> headShot;
    engine::Ref<StringLabel> totalRewardMain;
    engine::Ref<StringLabel> totalRewardAdditional;
    engine::Ref<StringLabel> missionDescription;
    engine::Ref<GUIElementBtn> tryAgainButton;
    engine::Ref<engine::SpriteRenderer> objectiveRewardIcon;
    engine::Ref<engine::SpriteRenderer> totalRewardIconMain;
    engine::Ref<engine::SpriteRenderer> totalRewardIconAdditional;
    engine::Ref<QuickButton> skipBtn;
    engine::Ref<engine::Transform> totalGoldIconLeftPos;
    engine::Ref<engine::Transform> totalGoldIconCenterPos;
    engine::Ref<engine::Transform> totalGoldTextLeftPos;
    engine::Ref<engine::Transform> totalGoldTextCenterPos;
    engine::Color bonusGainedColor{0, 1, 0, 1};
    engine::Color bonusLostColor{1, 0, 0, 1};
    std::vector<engine::Ref<engine::Transform>> elements;
    std::vector<engine::Vector3> normalElementsPositions;
    std::vector<engine::Vector3> dailyElementsPositions;
    float itemAnimTime = 0.2f;  // seconds of each count-up

public:  // state
    bool animInProgress = false;
    bool expAnimActive = false;
    int heartCashBonus = 0;
    int brainCashBonus = 0;
    int lungCashBonus = 0;
    int headCashBonus = 0;
    int totalGold = 0;
    int totalCashWithBonus = 0;  // what a skip credits
    int objectiveRewardAdditional = 0;
    int objectiveGoldAmount = 0;
    int objectiveRewardID = 0;  // 3 gold, else the daily hunt's reward id
    bool addedXp = false;
    // The next rank's values; another rank-up follows when experience −
    // levelTotalXP ≥ xpToGain.
    int xpToGain = 0;
    int levelTotalXP = 0;
    int topBarPreDiamond = 0;
    int totalGoldPre = 0;
    int totalDiamond = 0;
    int topBarPreGold = 0;
    bool isAnimatingRewards = false;
    bool isAnimatingItems = false;
    bool animationSkipped = false;
    bool addedItem = false;
    // What the set-up put into the balances; the count-up shows it arriving.
    int creditedGold = 0;
    int creditedDiamonds = 0;
    bool reportedCompleted = false;  // GameController heard the end of the animations
    int xpBeforeCredit = 0;          // the record's experience before the set-up credited the mission's

    static constexpr std::string_view kLogTag = "[PostGameController] ";
    static constexpr std::string_view kClipName = "PostGameAnim";
    static constexpr int kGoldRewardID = 3;
    static constexpr int kDiamondRewardID = 1;
    static constexpr int kFirstItemRewardID = 4;

private:  // set-up steps
    engine::Routine PreAnimationInitC(std::function<void()> onComplete);
    void ResetPage();
    void ShowMainMenuHint() const;
    static void CountBonusProgress();
    void SetToNormalTotalRewards();
    void SetToDailyTotalRewards();
    void LayOutTotals(bool withAdditional);
    static void UpdateQTEStreaks();
    engine::Routine HuntCompleted();
    engine::Routine HuntFailed();
    static void UnlockAfterWin(const GameMissionData& mission);

private:  // the reward animation
    void FixRewards();
    void PostGameAnimation();
    [[nodiscard]] int GoldBeforeCredit() const;
    void RunAnim(std::string_view name, int from, int to, void (PostGameController::*update)(int));
    void AnimCompleted();
    void UpdateGoldVariables();
    void UpdateObjective(int value);
    void UpdateHeart(int value);
    void UpdateBrain(int value);
    void UpdateLung(int value);
    void UpdateHead(int value);
    void UpdateOrgan(StringLabel* label, int value);
    void UpdateTotalCash(int value);
    void UpdateObjectiveAdditional(int value);
    void AddRowBonus(int bonusAmount, bool gained);
    void ExpAnimEnded();
    void EndExpAnim();
    void TryReportAnimationsCompleted();
    engine::Routine AnimBonusCash();
    engine::Routine RunBonusRow(Bonus& row, bool earned, void (PostGameController::*callback)(int, bool));
    [[nodiscard]] std::string RewardRowsText() const;
    engine::Routine SecondPartAnim();
    void AnimItemReward();
    void ItemAnimEnded();
    engine::Routine WaitForItems();
    void CreditRewards();  // the totals to the balances, once per finished mission, by the set-up
    void PostAnim();
    void SetStatsAfterSkip();
    void PostAnimSkipped();
    engine::Routine AddExpQuick();
    engine::Routine GoToMenuC();
    static void LiftSaveLock();
    [[nodiscard]] int MissionXp() const;
    static void SetLabel(StringLabel* label, int value);
    static void SetIcon(engine::SpriteRenderer* icon, int rewardID);
};
