// The hint animation over a boost button: shown, it plays and copies the
// button's count; its clip's events fade the finger in and out over 0.5 s.

#include "game/player/hud/item_usage_tutorial.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/render/text_mesh.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;
using hud_testing::RecordingPulse;

// A hint wired to two labels, a recording pulse for the finger and an animation, so a test can
// read what the hint did to each.
class ItemUsageTutorialTest : public HudTest {
protected:
    ItemUsageTutorialTest() {
        engine::GameObject& object = engine::GameObject::Create("Hint");
        // The object is switched off before its components are added, so the hint is not live
        // while its references are still empty.
        object.SetActive(false);
        hint = &object.AddComponent<ItemUsageTutorial>();
        real = &MakeLabel("ButtonCount");
        hint->realAmountLabel = engine::Ref<StringLabel>(*real);
        hint->amount = engine::Ref<StringLabel>(MakeLabel("HintCount"));
        finger = &object.AddComponent<RecordingPulse>();
        hint->clickAlphaController = engine::Ref<AlphaPulse>(*finger);
        animation = &object.AddComponent<engine::Animation>();
        // With automatic play off, a playing animation in a test is the result of Enable and not
        // of the component itself.
        animation->SetPlayAutomatically(false);
        // A looping clip does not end by itself, so a stopped animation after Disable is the work
        // of Disable. No events are added to the clip, which is why the tests call FadeIn and
        // FadeOut directly.
        animation->SetClip(
            std::make_shared<engine::AnimationClip>("ItemUsage", 1.0f, engine::WrapMode::Loop));
        hint->_animation = engine::Ref<engine::Animation>(*animation);
    }
    static StringLabel& MakeLabel(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        auto& mesh = object.AddComponent<engine::TextMesh>();
        auto& label = object.AddComponent<StringLabel>();
        // The label writes through its display reference, so the mesh is linked by hand; Shown
        // reads the text back along the same path.
        label.display = engine::Ref<engine::TextMesh>(mesh);
        return label;
    }
    static std::string Shown(const StringLabel& label) { return label.display->text; }

    ItemUsageTutorial* hint = nullptr;
    StringLabel* real = nullptr;
    RecordingPulse* finger = nullptr;
    engine::Animation* animation = nullptr;
};

TEST_F(ItemUsageTutorialTest, ShowingItPlaysAndCopiesTheButtonsCount) {
    real->UpdateText("3");
    hint->Enable();
    EXPECT_EQ(Shown(*hint->amount), "3");
    EXPECT_TRUE(animation->isPlaying());
    // The count changes while the hint is up, so the second Enable has a new value to pick up.
    real->UpdateText("2");
    hint->Disable();
    EXPECT_FALSE(animation->isPlaying());
    hint->Enable();
    EXPECT_EQ(Shown(*hint->amount), "2") << "copied again each time it is shown";
}

TEST_F(ItemUsageTutorialTest, TheFingerFadesInAndOutInHalfASecond) {
    hint->Enable();
    // Starting from 0 makes the final 1 proof of the fade.
    finger->alpha = 0;
    hint->FadeIn();
    // Twelve frames of 0.05 s run two past the half second. The exact comparison with 1 therefore
    // also checks that the alpha stops at its end value and does not overshoot.
    engine.RunSeconds(0.6, 0.05f);
    EXPECT_FLOAT_EQ(finger->alpha, 1);
    hint->FadeOut();
    engine.RunSeconds(0.6, 0.05f);
    EXPECT_FLOAT_EQ(finger->alpha, 0);
}

}  // namespace
