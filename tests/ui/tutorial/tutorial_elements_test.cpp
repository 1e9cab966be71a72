// Hint bubbles from the shipped resources: a bubble of another page waits for
// its page and shows a quarter second after it opens, hides when the page
// is left, ignores a hide while its clip runs, and raises and lowers the
// animation counter once per clip; in-mission bubbles show at once. Also the
// anchors by name and the zoom and aim overlays.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "tests/ui/tutorial/tutorial_test_support.h"

namespace uitest {
namespace {

using Page = Global::MenuPages;
using Direction = ArrowAnimator::Direction;
// Drives hint bubbles through simulated time, in steps of this length, and compares the state on
// both sides of a delay. The menu fixture starts on the Main page, so a hint for Gun has to wait
// until a test opens that page. Three things are watched together: the bubble's animating and
// hiding flags, its arrow, and the global animation counter, which must be back at 0 once a clip
// has ended or been cut short. The in-mission fixture sets up the same kind of holder with another
// game status, where no clips play and the counter is left alone.
constexpr float kTutorialElementsFrame = 0.02f;

ArrowAnimator::ArrowSetup MenuArrow() {
    return {Direction::Bottom, 1.0f, 0.1f, true, 0.2f};
}

class TutorialElementsTest : public TutorialTest {
protected:
    // Status and page are set before InitMenu(), so the holder is initialised in the state the
    // tests assume; the single frame afterwards lets that set-up take effect before a test adds a
    // hint.
    TutorialElementsTest() {
        content::RegisterContent();
        GameStatusHolder::gameStatus = GameStatus::Menu;
        Global::SetActivePage(Page::Main);
        holder = MenuTutorialController::Instance()->elementsHolder.Get();
        holder->InitMenu();
        engine.RunFrame(kTutorialElementsFrame);
    }
    // The result is read back from element 0 through Bubble(), so the leading 3 is not the
    // bubble's index. Whether the hint shows soon or waits depends on the page that is active when
    // this is called.
    void SetGunHint() {
        holder->SetElement(3, "tutorial_10", false, UIFloatingElement::UIFloatSide::Left,
                           UIFloatingElement::UIFloatType::SideFloat, 0, Page::Gun, "TutorialSlideInUp",
                           "TutorialSlideOutDown", MenuArrow(), 0, 0);
    }
    TutorialElement& Bubble() { return *holder->GetElement(0); }
    bool ArrowOn() { return Bubble().arrow->gameObject().activeSelf(); }

    TutorialElementsHolder* holder = nullptr;
};

TEST_F(TutorialElementsTest, ABubbleOfAnotherPageShowsOnlyOnceItsPageOpens) {
    SetGunHint();
    // A full second is much longer than the quarter second delay, so a bubble still hidden here is
    // waiting for its page and not for time.
    engine.RunSeconds(1, kTutorialElementsFrame);
    EXPECT_FALSE(Bubble().BodyActive());
    EXPECT_FALSE(ArrowOn());
    EXPECT_EQ(Global::animationCounter(), 0);

    Global::SetActivePage(Page::Gun);
    // 0.2 s falls short of the quarter second and the further 0.1 s passes it, which pins the
    // start of the clip between the two checks.
    engine.RunSeconds(0.2, kTutorialElementsFrame);
    EXPECT_FALSE(Bubble().animating) << "the page's show waits a quarter second";
    engine.RunSeconds(0.1, kTutorialElementsFrame);
    EXPECT_TRUE(Bubble().animating);
    EXPECT_EQ(Global::animationCounter(), 1);
    engine.RunSeconds(1, kTutorialElementsFrame);
    EXPECT_EQ(Global::animationCounter(), 0) << "the clip's end lowers the counter";
    EXPECT_TRUE(Bubble().BodyActive());
    EXPECT_TRUE(ArrowOn());
}

TEST_F(TutorialElementsTest, LeavingThePagePlaysTheOutClipAndCallsTheHideActionOnce) {
    Global::SetActivePage(Page::Gun);
    SetGunHint();
    // Lets the in clip finish first, because a hide that arrives during a running clip is ignored
    // and no out clip would follow.
    engine.RunSeconds(1, kTutorialElementsFrame);
    int hidden = 0;
    Bubble().SetOnHideAction([&] { ++hidden; });

    Global::SetActivePage(Page::Map);
    // Checked before any frame runs: the arrow goes off with the page change itself, while the out
    // clip is only checked a frame later.
    EXPECT_FALSE(ArrowOn());
    engine.RunFrame(kTutorialElementsFrame);
    EXPECT_TRUE(Bubble().hiding);
    EXPECT_EQ(Global::animationCounter(), 1);
    engine.RunSeconds(1, kTutorialElementsFrame);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Bubble().hiding);
}

TEST_F(TutorialElementsTest, AHideWhileTheBubblesClipRunsIsIgnored) {
    Global::SetActivePage(Page::Gun);
    SetGunHint();
    engine.RunSeconds(0.1, kTutorialElementsFrame);
    ASSERT_TRUE(Bubble().animating);
    // The request is dropped, not queued: a second later the bubble is still not hiding and its
    // arrow is on.
    holder->HideElement(0);
    engine.RunSeconds(1, kTutorialElementsFrame);
    EXPECT_FALSE(Bubble().hiding);
    EXPECT_TRUE(ArrowOn()) << "the in-clip ran to its end and showed the arrow";
    EXPECT_EQ(Global::animationCounter(), 0);
}

TEST_F(TutorialElementsTest, ASetUpCutShortLowersTheCounterOnceAndAHiddenArrowStaysOff) {
    Global::SetActivePage(Page::Gun);
    SetGunHint();
    engine.RunSeconds(0.1, kTutorialElementsFrame);
    ASSERT_EQ(Global::animationCounter(), 1);
    // Replaces the hint while its in clip still holds the counter at 1. The new page is Map, which
    // is not open, so no new clip starts that could raise the counter again.
    holder->SetElement(3, "tutorial_10", false, UIFloatingElement::UIFloatSide::Left,
                       UIFloatingElement::UIFloatType::SideFloat, 0, Page::Map, "TutorialSlideInUp",
                       "TutorialSlideOutDown", ArrowAnimator::ArrowSetup(false), 0, 0);
    // The count is given back at once, without a frame. The check a second later would catch the
    // old clip lowering it a second time.
    EXPECT_EQ(Global::animationCounter(), 0);
    engine.RunSeconds(1, kTutorialElementsFrame);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_FALSE(ArrowOn());
}

TEST_F(TutorialElementsTest, AClipTheBubbleDoesNotHaveNeverHoldsTheCounter) {
    Global::SetActivePage(Page::Gun);
    // A clip that does not exist never reaches its end event, so a count raised for it would stay
    // raised. Both names are unknown, which covers the show here and the hide after the page
    // change.
    holder->SetElement(3, "tutorial_10", false, UIFloatingElement::UIFloatSide::Left,
                       UIFloatingElement::UIFloatType::SideFloat, 0, Page::Gun, "NoSuchClip",
                       "NoSuchClipEither", MenuArrow(), 0, 0);
    engine.RunSeconds(0.5, kTutorialElementsFrame);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_FALSE(Bubble().animating);
    Global::SetActivePage(Page::Map);
    engine.RunSeconds(0.5, kTutorialElementsFrame);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_FALSE(Bubble().hiding);
}

class IngameElementsTest : public TutorialTest {
protected:
    // Activate() comes before InitIngame(), and both run under the Ingame status, so the holder is
    // set up for a mission and not for the menu.
    IngameElementsTest() {
        content::RegisterContent();
        GameStatusHolder::gameStatus = GameStatus::Ingame;
        Global::SetActivePage(Page::Ingame);
        holder = TutorialElementsHolder::Instance();
        holder->Activate();
        holder->InitIngame();
    }
    TutorialElementsHolder* holder = nullptr;
};

TEST_F(IngameElementsTest, ABubbleWithoutClipsShowsAtOnceAndItsArrowAfterTheDelayAndAFrame) {
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().position(), (engine::Vector3{0, 0, 12}));
    holder->SetElementIngame(1, "", false, nullptr, UIFloatingElement::UIFloatSide::Left,
                             UIFloatingElement::UIFloatType::Relative, 0, Page::Ingame, MenuArrow());
    TutorialElement& bubble = *holder->GetElement(0);
    EXPECT_TRUE(bubble.BodyActive());
    // The arrow set-up carries 0.2 as its delay: 0.15 s is before it, and 0.25 s in total leaves
    // room for the extra frame.
    engine.RunSeconds(0.15, kTutorialElementsFrame);
    EXPECT_FALSE(bubble.arrow->gameObject().activeSelf());
    engine.RunSeconds(0.1, kTutorialElementsFrame);
    EXPECT_TRUE(bubble.arrow->gameObject().activeSelf());
}

TEST_F(IngameElementsTest, TheClipEndDuringAMissionLeavesTheCounterAlone) {
    // Raised by hand, so that an unwanted lowering would show as 0; in the menu the same call at a
    // clip's end does lower it.
    Global::SetAnimationCounter(1);
    holder->GetElement(0)->AnimationEnded();
    EXPECT_EQ(Global::animationCounter(), 1);
}

TEST_F(IngameElementsTest, TheOverlaysShareOneTintMadeOnce) {
    holder->ShowZoomBlend();
    // Taken after the first call, so the comparisons below are by identity: a second call must
    // reuse this material, and the aim overlay must hold it even before it is shown.
    const auto first = holder->zoomBlend->sharedMaterial();
    holder->ShowZoomBlend();
    EXPECT_EQ(holder->zoomBlend->sharedMaterial(), first) << "no new material per call";
    EXPECT_EQ(holder->aimBlend->sharedMaterial(), first);
    EXPECT_FLOAT_EQ(first->color().a, 0.3f);
    EXPECT_EQ(first->hideFlags, engine::HideFlags::DontSave);
    EXPECT_TRUE(holder->zoomBlend->gameObject().activeSelf());
    EXPECT_FALSE(holder->aimBlend->gameObject().activeSelf()) << "only the zoom overlay is switched on";
    // For a moment both overlays are on; hiding one must leave the other as it is.
    holder->ShowAimBlend();
    holder->HideZoomBlend();
    EXPECT_TRUE(holder->aimBlend->gameObject().activeSelf());
    EXPECT_FALSE(holder->zoomBlend->gameObject().activeSelf());
}

// Follows the lookup through the holder's life: no holder, a holder not yet initialised, an
// initialised one, and a destroyed one. Only the third finds the anchor, and even then an unknown
// name gives null.
TEST_F(TutorialTest, AnchorsAreFoundByNameInTheCurrentHolder) {
    EXPECT_EQ(TutorialPositionersHolder::GetPositionerTr("MenuPlayBtn"), nullptr) << "no holder";
    auto& positioners = engine::GameObject::Create("Positioners").AddComponent<TutorialPositionersHolder>();
    auto& anchor = engine::GameObject::Create("Play").AddComponent<TutorialPositioner>();
    positioners.tutorialPositions.Add("MenuPlayBtn", &anchor);
    // A second entry under the same name is refused with an exception and does not replace the
    // first.
    EXPECT_THROW(positioners.tutorialPositions.Add("MenuPlayBtn", &anchor), std::invalid_argument);
    EXPECT_EQ(TutorialPositionersHolder::GetPositionerTr("MenuPlayBtn"), nullptr) << "not registered yet";
    positioners.Init();
    EXPECT_EQ(TutorialPositionersHolder::GetPositionerTr("MenuPlayBtn"), &anchor.transform());
    EXPECT_EQ(TutorialPositionersHolder::GetPositionerTr("BuyGunGoldBtn"), nullptr);
    positioners.Destroy();
    EXPECT_EQ(TutorialPositionersHolder::GetPositionerTr("MenuPlayBtn"), nullptr);
}

}  // namespace
}  // namespace uitest
