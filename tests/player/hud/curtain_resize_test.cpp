// The objective curtain: it spans the text and the pause button, measures a
// disabled pause collider as if enabled, widens by exactly the added text
// width, and puts the timer below its bottom edge.

#include "game/player/hud/curtain_resize.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

// A sprite of one by one unit.
std::shared_ptr<engine::Sprite> UnitSprite() {
    return engine::Sprite::Create(nullptr, {0, 0, 100, 100}, {0.5f, 0.5f});
}

class CurtainTest : public HudTest {
protected:
    CurtainTest() {
        engine::GameObject& label = engine::GameObject::Create("Objective");
        label.AddComponent<engine::TextMesh>();
        textSprite = &label.AddComponent<engine::SpriteRenderer>();
        textSprite->SetSprite(UnitSprite());
        label.transform().SetPosition({-2, 3, 10});
        label.transform().SetLocalScale({2, 0.4f, 1});  // 2 wide, 0.4 high
        engine::GameObject& pause = engine::GameObject::Create("Pause");
        pause.transform().SetPosition({2, 3, 10});
        pause.AddComponent<engine::BoxCollider2D>().size = {1, 0.6f};
        engine::GameObject& timer = engine::GameObject::Create("Timer");

        engine::GameObject& root = engine::GameObject::Create("Curtain");
        root.SetActive(false);  // wired before it is created
        curtain = &root.AddComponent<CurtainResize>();
        curtain->text = label.GetComponent<engine::TextMesh>();
        curtain->PauseO = engine::Ref<engine::GameObject>(pause);
        curtain->Timer = engine::Ref<engine::GameObject>(timer);
        root.AddComponent<engine::SpriteRenderer>().SetSprite(UnitSprite());
        root.SetActive(true);
    }
    [[nodiscard]] float Width() const { return curtain->sr->bounds().size().x; }
    engine::SpriteRenderer* textSprite = nullptr;
    CurtainResize* curtain = nullptr;
};

TEST_F(CurtainTest, TheCurtainSpansTheTextAndThePauseButton) {
    ASSERT_EQ(CurtainResize::Instance.Get(), curtain);
    CurtainResize::UpdateText();
    EXPECT_NEAR(Width(), 2 + 1 + 0.1f, 1e-4f);
    EXPECT_NEAR(curtain->transform().localScale().y, 0.6f, 1e-5f) << "the taller of text and button";
    // Half-way between the text's right (-1, 3, 10) and the button's left (1.5, 3, 10).
    const engine::Vector3 middle = engine::Vector3::Slerp({-1, 3, 10}, {1.5f, 3, 10}, 0.5f);
    EXPECT_NEAR(curtain->transform().position().x, middle.x, 1e-4f);
    EXPECT_GT(middle.x, -1);
    EXPECT_LT(middle.x, 1.5f);
    EXPECT_NEAR(curtain->transform().position().y, middle.y + 0.01f, 1e-4f);
    const float bottom = curtain->transform().position().y - 0.3f;
    EXPECT_NEAR(curtain->Timer->transform().position().y, bottom - 0.3f, 1e-4f) << "the timer under the edge";
}

TEST_F(CurtainTest, ALongerTextWidensByExactlyTheAddedWidthAndADisabledButtonIsMeasured) {
    CurtainResize::UpdateText();
    const float before = Width();
    textSprite->transform().SetLocalScale({3.5f, 0.4f, 1});
    curtain->pauseBoxCollider->SetEnabled(false);
    CurtainResize::UpdateText();
    EXPECT_NEAR(Width() - before, 1.5f, 1e-4f);
    EXPECT_FALSE(curtain->pauseBoxCollider->enabled()) << "left disabled";
}

}  // namespace
