// The boost slider's slides: each goes on from where the drag part stands,
// and each end tells the slide button.

#include "game/player/hud/item_slider_anim.h"

#include <gtest/gtest.h>

#include "game/player/hud/game_gui_slide_button.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

// At this step a full slide of 0.2 s takes ten frames and the use animation of 0.1 s takes five.
// The tests run one frame more, so rounding in the summed time cannot leave a slide just short of
// its end.
constexpr float kItemSliderAnimFrame = 0.02f;

// A slide button with its drag part as a child. The animation sits on the drag part and the two
// components refer to each other, so both are created before the links are set.
class ItemSliderAnimTest : public HudTest {
protected:
    ItemSliderAnimTest() {
        engine::GameObject& root = engine::GameObject::Create("Slide");
        slide = &root.AddComponent<GameGUISlideButton>();
        engine::GameObject& drag = engine::GameObject::Create("DragPart");
        drag.transform().SetParent(&root.transform(), false);
        slide->dragPart = engine::Ref<engine::GameObject>(drag);
        anim = &drag.AddComponent<ItemSliderAnim>();
        anim->dragUI = engine::Ref<engine::Transform>(drag.transform());
        anim->button = engine::Ref<GameGUISlideButton>(*slide);
        slide->uiSliderAnim = engine::Ref<ItemSliderAnim>(*anim);
    }
    // Local x runs from 0, where the slide out ends, to -0.135, where the slide in ends.
    [[nodiscard]] float DragX() const { return anim->dragUI->localPosition().x; }
    GameGUISlideButton* slide = nullptr;
    ItemSliderAnim* anim = nullptr;
};

TEST_F(ItemSliderAnimTest, ASlideInFromHalfWayTakesHalfTheTime) {
    anim->dragUI->SetLocalPosition({-0.0675f, 0, 0});
    anim->SliderIn();
    // -0.0675 is half of -0.135, so the progress starts at 0.5 and not at 0.
    EXPECT_NEAR(anim->t, 0.5f, 1e-5f);
    // Four frames are 0.08 s of the 0.1 s that remain, so the slide must still be under way; two
    // more carry it past the end.
    engine.RunFrames(4, kItemSliderAnimFrame);
    EXPECT_LT(anim->t, 1);
    engine.RunFrames(2, kItemSliderAnimFrame);  // 0.1 s of 0.2
    EXPECT_FLOAT_EQ(DragX(), -0.135f);
}

TEST_F(ItemSliderAnimTest, TheSlideOutAndTheUseDeactivateTheSlider) {
    struct Case {
        const char* name;
        bool use;
        int frames;
    };
    const Case cases[] = {{"slide out: 0.2 s", false, 11}, {"use: 0.1 s", true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim->dragUI->SetLocalPosition({-0.135f, 0, 0});
        // The case before left the drag part inactive. Without this the check for deactivation
        // would pass even if nothing had run.
        slide->dragPart->SetActive(true);
        if (c.use) {
            anim->UseAnim();
        } else {
            anim->SlideOut();
        }
        engine.RunFrames(c.frames, kItemSliderAnimFrame);
        EXPECT_FALSE(slide->dragPart->activeSelf());
        if (!c.use) {
            EXPECT_FLOAT_EQ(DragX(), 0);
        }
    }
}

}  // namespace
