#pragma once
// The daily-reward calendar popup of the menu scene: a card showing one day
// of the streak and its two rewards (diamonds and one usable item), two
// arrows that page through the days, and the claim button. Claiming turns
// the card to today's page first, then plays the claim animation: the chosen
// menu page becomes active at once, the diamonds are paid after 0.3 s, the
// popup closes and the item is paid 0.4 s later.
//
// The popup raises the menu animation counter by two when it opens and the
// arrows' slide-ins lower it; each page turn holds one count until its end
// method runs, and every claim path raises two that the arrows' slide-outs
// lower, so the counter always comes back to where it was.
//
// A claim that ends on the main page outside the tutorial enters it as the
// menu's start would have (its back key asks to quit): the opening held the
// page while the start ran, so the start skipped it.
//
// The static part plans the reminders when the game pauses or quits (ids 10
// first day, 11 days 2 to 6, 12 after day 6) and tells whether today's reward
// was taken.
//
// Names called by the tween at the end of a page turn: "SwapNext",
// "SwapPrev", "SwapNextAndClaim", "SwapPrevAndClaim"; by the buttons:
// "Claim", "NextDaily", "PrevDaily".

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/animation_curve.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/data/lang_change_handler.h"
#include "game/economy/daily_item.h"

class AnimationManager;
class BasicButton;
class PaginationButton;
class StringLabel;

class DailyItemController final : public engine::Component, public ILangUpdatable {
public:
    static constexpr int kFirstDayNotificationId = 10;
    static constexpr int kStreakNotificationId = 11;
    static constexpr int kLateStreakNotificationId = 12;
    static constexpr const char* kClaimEvent = "tutorial.menu.step13_daily_rewards_claim";

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the popup
    void Init(Global::MenuPages state);
    // Opens the popup once no slide runs, or hands over to the special offers
    // when there is nothing to claim. Run on the routine manager: it may
    // switch the calendar's own object off.
    engine::Routine ShowDailyC();
    // The claim button and the back key while the popup is open.
    void Claim();
    void NextDaily();
    void PrevDaily();
    // Turn straight to the day, then play the claim animation.
    void NextDaily(int day);
    void PrevDaily(int day);
    [[nodiscard]] int GetLastDay() const;
    void RefreshText() override;
    static void EnableSliders();

public:  // ends of the page turns
    void SwapNext();
    void SwapNextAndClaim();
    void SwapPrev();
    void SwapPrevAndClaim();

public:  // the calendar's rules that need no popup
    // The last press of the claim reads as a date less than a whole day old (or in the future).
    [[nodiscard]] static bool IsClaimedToday();
    // Hooks the reminders to the application's pause and quit; once at start-up.
    static void SetupNotif();
    static void SetNotification();

public:  // queries
    [[nodiscard]] int rewardDay() const noexcept { return _rewardDay; }
    void SetRewardDay(int value);  // clamped to the rows of the table

public:  // scene references
    engine::Ref<AnimationManager> animationManager;
    engine::Ref<engine::SpriteRenderer> rewardImage1;
    engine::Ref<engine::SpriteRenderer> rewardImage2;
    engine::Ref<StringLabel> rewardName1;
    engine::Ref<StringLabel> rewardName2;
    engine::Ref<StringLabel> dayText;
    engine::Ref<engine::SpriteRenderer> shineRenderer;
    engine::Ref<engine::GameObject> particles;
    engine::Ref<BasicButton> claimBtn;
    engine::Ref<engine::Transform> mainObject;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::AnimationCurve glowCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::SpriteRenderer> glow;
    engine::Ref<engine::ParticleSystem> leafs;
    engine::Ref<engine::GameObject> front;
    engine::Ref<engine::GameObject> dailyHolder;
    engine::Ref<engine::GameObject> frontFake;
    engine::Ref<engine::SpriteRenderer> rewardImage1Fake;
    engine::Ref<engine::SpriteRenderer> rewardImage2Fake;
    engine::Ref<StringLabel> rewardName1Fake;
    engine::Ref<StringLabel> rewardName2Fake;
    engine::Ref<StringLabel> dayTextFake;
    engine::Ref<engine::GameObject> claimBtnFake;
    engine::Ref<PaginationButton> prevBtn;
    engine::Ref<PaginationButton> nextBtn;
    engine::Ref<engine::GameObject> holder;

public:  // state
    DailyItem item;
    bool claimed = false;
    int actualDay = 0;
    int currentDay = 0;  // today's tier, not clamped
    bool isActive = false;
    bool glowActive = false;
    Global::MenuPages postClaimState = Global::MenuPages::Main;

    // The calendar of the menu scene built last; the menu's slots reach it here.
    static inline engine::Ref<DailyItemController> instance;

private:
    struct Face {
        engine::SpriteRenderer* image1;
        engine::SpriteRenderer* image2;
        StringLabel* name1;
        StringLabel* name2;
        StringLabel* day;
    };
    [[nodiscard]] Face VisibleFace() const;
    [[nodiscard]] Face FakeFace() const;
    [[nodiscard]] static const DailyItem& RowOfDay(int day);
    static void Fill(const Face& face, const DailyItem& row, int dayNumber);
    [[nodiscard]] bool OnTodaysPage() const noexcept { return actualDay == currentDay; }
    void ShowClaimButtons();
    void RestartGlow();
    void Turn(float amount, const char* endMethod);
    void GreyArrow(PaginationButton* arrow);
    static void UngreyArrow(PaginationButton* arrow);
    void SlideArrowsOut();
    void SetDailyData();
    void TurnBackFaces();
    void EndForwardTurn(int rowDay);
    void StartClaimAnim();
    void HideClaimedButton();
    void SetGlowAlpha(float alpha);
    engine::Routine OpenPopup();
    engine::Routine ClaimAnim();
    engine::Routine Glow();
    engine::Routine HideGlow();
    engine::Routine Shine();

    int _rewardDay = 1;
    bool entersMainPage = false;  // the claim ends on the main page as the menu's entry would have
    engine::Routine glowRoutine;
    engine::Routine hideGlowRoutine;
};
