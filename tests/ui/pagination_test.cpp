// Page arrows: the 0.6 s rule, the press animation holding the menu counter,
// the grey state that only the un-grey tween's end lifts (and that a refused
// tap must not lift), and the indicator dots.

#include <gtest/gtest.h>

#include "game/menus/gun_selection_controller.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/paginator_element.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

constexpr float kPaginationFrame = 0.05f;

class PaginationTest : public WidgetTest {
protected:
    PaginationTest() {
        engine::GameObject& parent = engine::GameObject::Create("Arrows");
        parent.transform().SetLocalPosition({2, 1, 0});
        engine::GameObject& object = Inactive("Next");
        object.transform().SetParent(&parent.transform());
        arrow = &object.AddComponent<PaginationButton>();
        arrow->button = &object.AddComponent<engine::SpriteRenderer>();
        arrow->pagBG = &engine::GameObject::Create("Bg").AddComponent<engine::SpriteRenderer>();
        arrow->control = target;
        arrow->methodToCall = "OnPress";
        arrow->animationTime = 0.2f;
        arrow->paginationCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
        object.SetActive(true);
        engine.RunSeconds(1, kPaginationFrame);  // well past the start of time
    }
    void Tap() { arrow->OnClick({0, 0}); }

    PressTarget* target = &engine::GameObject::Create("Target").AddComponent<PressTarget>();
    PaginationButton* arrow = nullptr;
};

TEST_F(PaginationTest, PressesAreSpacedByTimeAndTheAnimationHoldsTheMenuCounter) {
    Tap();
    EXPECT_TRUE(arrow->btnEnabled);  // stays armed
    engine.RunFrame(kPaginationFrame);
    EXPECT_EQ(target->presses, 1);
    EXPECT_EQ(Global::animationCounter(), 1);
    EXPECT_LT(arrow->transform().parent()->localPosition().x, 2);  // a right arrow moves left
    engine.RunSeconds(0.4, kPaginationFrame);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_FLOAT_EQ(arrow->transform().parent()->localPosition().x, 2);
    EXPECT_FLOAT_EQ(arrow->pagBG.Get()->color.r, 0.5f);  // keeps the last frame's colour
    Tap();                                               // 0.5 s after the first
    engine.RunFrame(kPaginationFrame);
    EXPECT_EQ(target->presses, 1);
    engine.RunSeconds(0.15, kPaginationFrame);
    Tap();
    engine.RunFrame(kPaginationFrame);
    EXPECT_EQ(target->presses, 2);
}

TEST_F(PaginationTest, AGreyArrowWaitsForItsUnGreyTweenAndNoRefusedTapLiftsIt) {
    arrow->SetIsGray(true);
    arrow->SetGrayscale(true);
    engine.RunSeconds(2, kPaginationFrame);
    Tap();  // more than 1 s after any press: must not re-arm a grey arrow
    Tap();
    engine.RunFrame(kPaginationFrame);
    EXPECT_EQ(target->presses, 0);
    EXPECT_FALSE(arrow->btnEnabled);

    arrow->SetGrayscale(false);
    engine.RunSeconds(0.3, kPaginationFrame);  // the colour returns, the arrow still refuses
    Tap();
    engine.RunFrame(kPaginationFrame);
    EXPECT_EQ(target->presses, 0);
    engine.RunSeconds(0.3, kPaginationFrame);  // "Colored" at the tween's end
    EXPECT_FALSE(arrow->isGray());
    Tap();
    engine.RunFrame(kPaginationFrame);
    EXPECT_EQ(target->presses, 1);
}

// The press that shows the last page greys its arrow while the flash runs:
// the flash's end must leave the arrow refusing, as the grey state says.
TEST_F(PaginationTest, AnArrowGreyedDuringItsFlashIsNotArmedByTheFlashsEnd) {
    Tap();
    engine.RunFrame(kPaginationFrame);
    ASSERT_EQ(target->presses, 1);
    arrow->SetIsGray(true);
    engine.RunSeconds(0.4, kPaginationFrame);  // past the 0.2 s flash
    EXPECT_FALSE(arrow->btnEnabled);
}

TEST_F(PaginationTest, AnArrowGreyedByStateChangeIsArmedAgainAtOnce) {
    arrow->SetIsGray(true);
    arrow->ChangeState(false);
    engine.RunSeconds(2, kPaginationFrame);
    Tap();
    EXPECT_FALSE(arrow->btnEnabled);
    arrow->ChangeState(true);
    Tap();
    engine.RunFrame(kPaginationFrame);
    EXPECT_EQ(target->presses, 1);
}

class PaginatorElementTest : public WidgetTest {
protected:
    PaginatorElementTest() {
        auto& page = engine::GameObject::Create("GunPage").AddComponent<GunSelectionController>();
        auto& helper = page.gameObject().AddComponent<GunPaginatorHelper>();
        helper.paginatorSelectedSprite = engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f});
        helper.paginatorLockedUnselectedSprite = engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f});
        helper.paginatorLockedSelectedSprite = engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f});
        page.gunPaginatorHelper = &helper;
        GunSelectionController::instance = &page;
        pictures = &helper;
        dot.sprite = &engine::GameObject::Create("Dot").AddComponent<engine::SpriteRenderer>();
    }
    ~PaginatorElementTest() override { GunSelectionController::instance.Reset(); }

    GunPaginatorHelper* pictures = nullptr;
    PaginatorElement dot;
};

TEST_F(PaginatorElementTest, ALockedDotStaysLockedButShowsTheSelectedPictureWhenSetNormal) {
    using Status = GunPaginatorHelper::PaginatorStatus;
    dot.SetStatus(Status::Locked);
    EXPECT_EQ(dot.sprite.Get()->sprite(), pictures->paginatorLockedUnselectedSprite);
    dot.SetStatus(Status::Equipped);
    EXPECT_EQ(dot.sprite.Get()->sprite(), pictures->paginatorLockedUnselectedSprite);
    dot.SetStatus(Status::Normal);
    EXPECT_EQ(dot.sprite.Get()->sprite(), pictures->paginatorSelectedSprite);
    EXPECT_EQ(dot.status(), Status::Locked);
}

TEST_F(PaginatorElementTest, SelectionFadesOnAChangeAndSetsAtOnceOtherwise) {
    using Select = GunPaginatorHelper::PaginatorSelectStatus;
    dot.sprite.Get()->color = {1, 1, 1, 0.65f};
    dot.SetSelectStatus(Select::Selected);
    engine.RunSeconds(0.25, 0.05f);
    EXPECT_NEAR(dot.sprite.Get()->color.a, 0.65f + 0.35f * 0.5f, 0.02f);
    engine.RunSeconds(0.5, 0.05f);
    EXPECT_FLOAT_EQ(dot.sprite.Get()->color.a, 1);
    dot.sprite.Get()->color.a = 0.2f;
    dot.SetSelectStatus(Select::Selected);  // unchanged: at once
    EXPECT_FLOAT_EQ(dot.sprite.Get()->color.a, 1);
}

}  // namespace
}  // namespace uitest
