// The daily features of the menu scene: the daily-reward calendar popup on
// its panel "dailyReward" (the card with its two faces, the glow, the shine
// and the claim button) with its two arrows on "dailyRewardPrev" and
// "dailyRewardNext", and the menu's slots that open, claim and ask about it;
// the daily missions page with its four cards on "dailyMissionsPage", and the
// daily missions' menu start.

#include "content/code/menus/daily_features.h"

#include <iterator>
#include <memory>
#include <string>

#include "content/code/menus/menu_parts.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/animation_curve.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/routine_manager.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/economy/daily_item_controller.h"
#include "game/economy/daily_mission.h"
#include "game/economy/daily_mission_manager.h"
#include "game/economy/daily_missions_page.h"
#include "game/menus/animation_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/page_changed_helper.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/pulse.h"

namespace content {
namespace {

constexpr float kPopupSlideSeconds = 0.35f;
constexpr float kPopupOffScreen = 10;  // the popup waits this far above the screen
constexpr float kButtonSide = 1;
constexpr float kArrowX = 3.5f;
constexpr float kArrowPressDepth = 0.5f;  // the deepest the press darkens and shrinks the arrow

// The parent is set before the position, so `at` is read in the parent's space and the node keeps
// that offset wherever its parent slides.
engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vector3 at = {}) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

engine::SpriteRenderer& Picture(engine::Transform& parent, const std::string& name, engine::Vector3 at = {}) {
    auto& sprite = Node(parent, name, at).AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    return sprite;
}

template <class Label = StringLabel>
Label& Caption(engine::Transform& parent, const std::string& name, engine::Vector3 at = {}) {
    engine::GameObject& object = Node(parent, name, at);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    return object.AddComponent<Label>();
}

// Fixes the size at 1 by 1 and passes the rest on. The method goes by its name as a string, so the
// compiler does not notice when a method of the control is renamed and the string here is not.
template <class B>
B& TouchButton(engine::Transform& parent, const std::string& name, engine::Vector3 at,
               engine::Component& control, const char* method) {
    return menu_parts::TouchButton<B>(parent, name, at, {kButtonSide, kButtonSide}, control, method);
}

// The popup manager plays these on the daily panel, the closes any popup may be
// asked for among them; their ends lower its popup counter.
void AddPopupClips(AnimationHelper& panel) {
    engine::Animation* player = panel.anim.Get();
    if (player == nullptr) return;
    // Each row is a move along y. The opening runs from 10 down to 0 and both closes start at 0,
    // one to 10 and one to -10, so a close picks up where the opening left the panel.
    const struct {
        const char* name;
        float from;
        float to;
        const char* endEvent;
    } clips[] = {{"SlideInTopPopup", kPopupOffScreen, 0, "PopupAnimationInEnded"},
                 {"SlideOutTopPopup", 0, kPopupOffScreen, "PopupAnimationOutEnded"},
                 {"SlideOutBottomPopup", 0, -kPopupOffScreen, "PopupAnimationOutEnded"}};
    for (const auto& c : clips) {
        auto clip = std::make_shared<engine::AnimationClip>(c.name, kPopupSlideSeconds);
        clip->SetCurve("", engine::TransformProperty::LocalPositionY,
                       engine::AnimationCurve::EaseInOut(0, c.from, kPopupSlideSeconds, c.to));
        // Set at 0.35 s, the clip's last moment, so the popup counter changes once the panel has
        // finished moving. Without its event a clip would leave the counter as it was.
        clip->AddEvent(kPopupSlideSeconds, c.endEvent);
        player->AddClip(clip, c.name);
    }
}

struct FaceParts {
    engine::SpriteRenderer* image1;
    engine::SpriteRenderer* image2;
    StringLabel* name1;
    StringLabel* name2;
    StringLabel* day;
};

// Called for the front and again for its double, so both faces have the same layout. The
// initialisers follow the member order of FaceParts: swapping two of the same type would still
// compile and mix up the rewards.
FaceParts BuildFace(engine::GameObject& face) {
    engine::Transform& at = face.transform();
    return {&Picture(at, "Reward1", {-1, 0, 0}), &Picture(at, "Reward2", {1, 0, 0}),
            &Caption(at, "RewardName1", {-1, -1, 0}), &Caption(at, "RewardName2", {1, -1, 0}),
            &Caption(at, "DayText", {0, 1.5f, 0})};
}

// isLeft decides the names, the side (x -3.5 or 3.5) and the flag the button keeps. It has to
// agree with the method passed in, as nothing here ties the two together.
PaginationButton& BuildArrow(AnimationHelper* panel, DailyItemController& calendar, const char* method,
                             bool isLeft) {
    // An arrow whose own panel is missing hangs from the calendar's card instead, so it is still
    // built and then moves with the card.
    engine::GameObject& anchor = panel != nullptr ? panel->gameObject() : calendar.gameObject();
    // Its own parent: the arrow's press pushes its parent, which must not be the sliding panel.
    engine::GameObject& slot =
        Node(anchor.transform(), isLeft ? "DailyPrev" : "DailyNext", {isLeft ? -kArrowX : kArrowX, 0, 0});
    auto& arrow = TouchButton<PaginationButton>(
        slot.transform(), isLeft ? "DailyPrevButton" : "DailyNextButton", {}, calendar, method);
    arrow.isLeft = isLeft;
    // The press sinks in and comes back out; the background darkens with it.
    arrow.paginationCurve = engine::AnimationCurve{{0, 0}, {0.5f, kArrowPressDepth}, {1, 0}};
    // Hung from the slot beside the button, not below it, so the background shares the push on the
    // parent; 0.01 along z keeps the two from lying in one plane.
    arrow.pagBG = Picture(slot.transform(), "ArrowBG", {0, 0, 0.01f});
    return arrow;
}

// Builds the chain popup, holder, card, with the two faces as siblings under the card. Without the
// animation manager or its dailyReward panel it returns before making anything and leaves
// DailyItemController::instance as it was, which the menu's slots allow for by testing the
// reference.
void BuildCalendar(MainMenuController& menu) {
    AnimationManager* panels = menu.animationManager.Get();
    if (panels == nullptr || !panels->dailyReward) return;
    AnimationHelper& popup = *panels->dailyReward;
    AddPopupClips(popup);

    engine::GameObject& holder = Node(popup.transform(), "DailyRewardHolder");
    engine::GameObject& card = Node(holder.transform(), "DailyCard");
    auto& calendar = card.AddComponent<DailyItemController>();
    calendar.animationManager = menu.animationManager;
    calendar.holder = engine::Ref<engine::GameObject>(holder);
    calendar.dailyHolder = engine::Ref<engine::GameObject>(card);

    // The claim button, the shine and the particles hang below this node, so switching the front
    // off takes them with it, while the glow and the leafs sit on the card and stay.
    engine::GameObject& front = Node(card.transform(), "Front");
    const FaceParts visible = BuildFace(front);
    calendar.front = engine::Ref<engine::GameObject>(front);
    calendar.mainObject = engine::Ref<engine::Transform>(front.transform());
    calendar.rewardImage1 = engine::Ref<engine::SpriteRenderer>(*visible.image1);
    calendar.rewardImage2 = engine::Ref<engine::SpriteRenderer>(*visible.image2);
    calendar.rewardName1 = engine::Ref<StringLabel>(*visible.name1);
    calendar.rewardName2 = engine::Ref<StringLabel>(*visible.name2);
    calendar.dayText = engine::Ref<StringLabel>(*visible.day);
    auto& claim =
        TouchButton<BasicButton>(front.transform(), "DailyClaimButton", {0, -2.5f, 0}, calendar, "Claim");
    claim.pulse = engine::Ref<Pulse>(claim.gameObject().AddComponent<Pulse>());
    calendar.claimBtn = engine::Ref<BasicButton>(claim);

    engine::GameObject& fake = Node(card.transform(), "FrontFake");
    const FaceParts second = BuildFace(fake);
    calendar.frontFake = engine::Ref<engine::GameObject>(fake);
    calendar.rewardImage1Fake = engine::Ref<engine::SpriteRenderer>(*second.image1);
    calendar.rewardImage2Fake = engine::Ref<engine::SpriteRenderer>(*second.image2);
    calendar.rewardName1Fake = engine::Ref<StringLabel>(*second.name1);
    calendar.rewardName2Fake = engine::Ref<StringLabel>(*second.name2);
    calendar.dayTextFake = engine::Ref<StringLabel>(*second.day);
    // A bare picture at the real claim button's place, {0, -2.5, 0}: the double has something to
    // show there but no button component to press.
    calendar.claimBtnFake =
        engine::Ref<engine::GameObject>(Picture(fake.transform(), "ClaimFake", {0, -2.5f, 0}).gameObject());
    fake.SetActive(false);

    // The glow lies at z 0.1 and the shine at -0.1, on opposite sides of the faces' plane at 0.
    // Both objects start inactive, so neither shows on a freshly built card.
    engine::SpriteRenderer& glow = Picture(card.transform(), "Glow", {0, 0, 0.1f});
    glow.gameObject().SetActive(false);
    calendar.glow = engine::Ref<engine::SpriteRenderer>(glow);
    engine::SpriteRenderer& shine = Picture(front.transform(), "Shine", {0, 0, -0.1f});
    shine.gameObject().SetActive(false);
    calendar.shineRenderer = engine::Ref<engine::SpriteRenderer>(shine);
    calendar.particles = engine::Ref<engine::GameObject>(Node(front.transform(), "Particles"));
    calendar.leafs = engine::Ref<engine::ParticleSystem>(
        Node(card.transform(), "Leafs").AddComponent<engine::ParticleSystem>());

    calendar.prevBtn =
        engine::Ref<PaginationButton>(BuildArrow(panels->dailyRewardPrev.Get(), calendar, "PrevDaily", true));
    calendar.nextBtn = engine::Ref<PaginationButton>(
        BuildArrow(panels->dailyRewardNext.Get(), calendar, "NextDaily", false));
    // Published last, when the fields above are filled, so whoever reaches the calendar through
    // the instance finds it wired. A later build of the menu replaces the reference, and the slots
    // then act on the new calendar.
    DailyItemController::instance = engine::Ref<DailyItemController>(calendar);
}

struct CardSetting {
    const char* name;
    DailyMission::DailyMissionType type;
    bool isRandom;
    int holderOrRow;  // the holder of a random card, else the table key of its row
    const char* method;
};

// The two holders' missions, then the video card (the "watch a video" row)
// and the offer-wall card (the "offer wall" row).
constexpr CardSetting kCards[] = {
    {"MissionCard0", DailyMission::DailyMissionType::Other, true, 0, "ClaimMission"},
    {"MissionCard1", DailyMission::DailyMissionType::Other, true, 1, "ClaimMission"},
    {"WatchMovieCard", DailyMission::DailyMissionType::WatchMovie, false, 10, "WatchMovieAction"},
    {"OfferwallCard", DailyMission::DailyMissionType::Offerwall, false, 11, "OfferwallAction"},
};
constexpr float kCardSpacing = 1.6f;

DailyMission& BuildCard(engine::Transform& page, const CardSetting& setting, float y) {
    engine::GameObject& object = Node(page, setting.name, {0, y, 0});
    auto& card = object.AddComponent<DailyMission>();
    card.missionType = setting.type;
    card.isRandom = setting.isRandom;
    // holderOrRow has two meanings, told apart by isRandom: MissionCard1 stores 1 as its holder
    // number, WatchMovieCard stores 10 as its mission number. The field that does not apply keeps
    // its default.
    if (setting.isRandom)
        card.missionHolderNo = setting.holderOrRow;
    else
        card.currentDailyMissionNo = setting.holderOrRow;
    engine::Transform& at = object.transform();
    card.dailyMissionImage = engine::Ref<engine::SpriteRenderer>(Picture(at, "Picture", {-4, 0, 0}));
    card.requirementsTextMesh = engine::Ref<StringLabel>(Caption(at, "Requirements", {-3, 0.3f, 0}));
    card.progressTextMesh = engine::Ref<StringLabel>(Caption(at, "Progress", {-3, -0.3f, 0}));
    card.rewardTextMesh = engine::Ref<StringIconLabel>(Caption<StringIconLabel>(at, "Reward", {1, 0, 0}));
    auto& basic =
        TouchButton<BasicButton>(at, std::string(setting.name) + "Button", {4, 0, 0}, card, setting.method);
    basic.pulse = engine::Ref<Pulse>(basic.gameObject().AddComponent<Pulse>());
    // Button joins BasicButton on the same object and works over it: script points to it and bg to
    // the renderer it already uses, so both act on one picture.
    auto& button = basic.gameObject().AddComponent<Button>();
    button.script = engine::Ref<BasicButton>(basic);
    button.bg = basic.button;
    button.btnText = engine::Ref<StringLabel>(Caption(basic.transform(), "Label"));
    card.claimBtn = engine::Ref<Button>(button);
    return card;
}

void BuildMissionsPage(MainMenuController& menu, bool cardsOnFirstOpen) {
    AnimationManager* panels = menu.animationManager.Get();
    if (panels == nullptr || !panels->dailyMissionsPage) return;
    // Switched on and off with the menu's page, so the cards reload on every visit.
    engine::GameObject& object = Node(panels->dailyMissionsPage->transform(), "DailyMissionsPage");
    object.SetActive(false);
    auto& page = object.AddComponent<DailyMissionsPage>();
    // The page keeps this function to make later cards after BuildMissionsPage has returned, so it
    // captures no local but the page, whose lifetime it shares.
    page.makeCard = [&page](size_t place) {
        // 1.5 is half of the three gaps between four cards, which centres the column: 1.6 * 1.5 =
        // 2.4 for place 0, then 0.8, -0.8 and -2.4. Another row in kCards changes the number of
        // gaps, and this factor with it.
        float y = kCardSpacing * 1.5f;
        for (size_t above = 0; above < place; ++above) y -= kCardSpacing;
        DailyMission& card = BuildCard(page.transform(), kCards[place], y);
        card.dailyMissionsPage = engine::Ref<DailyMissionsPage>(page);
        // Appended, so makeCard has to run in rising order of place for the list's indexes to
        // match those of kCards.
        page.dailyMissions.emplace_back(card);
    };
    // Every card is built alike: the first tells what the others hold.
    const size_t first = cardsOnFirstOpen ? 1 : std::size(kCards);
    for (size_t place = 0; place < first; ++place) page.makeCard(place);
    // Tells the page how many cards are still to be made: 4 - 1 = 3 when they wait for the first
    // opening, 4 - 4 = 0 when all of them exist already.
    page.SetCardsAside(std::size(kCards) - first);
    DailyMissionsPage::instance = engine::Ref<DailyMissionsPage>(page);
    PageChangedHelper::Register("DailyMissionsPage", &DailyMissionsPage::FollowActivePage);
}

// With no calendar built or no preferences container the request is dropped silently. Init takes
// postClaimPage before the routine is created, so the routine starts from a prepared calendar.
void ShowDailyItem(Global::MenuPages postClaimPage) {
    DailyItemController* calendar = DailyItemController::instance.Get();
    if (calendar == nullptr || !PlayerPrefsController::prefsContainer) return;
    calendar->Init(postClaimPage);
    RoutineManager::LaunchRoutine(calendar->ShowDailyC());
}

}  // namespace

// Each call builds the scene parts anew, while the slots in the static `pages` are filled once and
// then kept. That works because the slots hold no calendar of their own: they look up
// DailyItemController::instance at the moment they are called.
void BuildDailyFeatures(MainMenuController& menu, bool cardsOnFirstOpen) {
    BuildCalendar(menu);
    BuildMissionsPage(menu, cardsOnFirstOpen);
    // A slot another part already filled (a test's recorder) is kept.
    MainMenuController::Pages& pages = MainMenuController::pages;
    if (!pages.initDailyMissions) pages.initDailyMissions = [] { DailyMissionManager::Init(); };
    if (!pages.showDailyItem) pages.showDailyItem = &ShowDailyItem;
    if (!pages.dailyItemIsActive) {
        pages.dailyItemIsActive = [] {
            const DailyItemController* calendar = DailyItemController::instance.Get();
            return calendar != nullptr && calendar->isActive;
        };
    }
    if (!pages.claimDailyItem) {
        pages.claimDailyItem = [] {
            if (DailyItemController* calendar = DailyItemController::instance.Get()) calendar->Claim();
        };
    }
}

}  // namespace content
