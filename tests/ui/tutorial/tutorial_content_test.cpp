// The shipped tutorial resources hold what the tutorial reads: the menu
// tutorial with its bubbles, the positions the menu steps and clouds use, the
// clip pairs that end in "AnimationEnded", arrows with their curves and
// sprites; the in-mission holder with its overlays and their shader; and the
// English texts of the hint ids.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/code/content_pack.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/shader.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "tests/data/english_text_ids.h"
#include "tests/ui/tutorial/tutorial_test_support.h"

namespace uitest {
namespace {

// Guards the data that the behaviour tests take for granted, so a broken resource is reported here
// by its id or clip name. The fixture's constructor registers the content before each test body
// runs. The bodies then fetch the controller or the holder through Instance() and walk from there
// to bubbles, clips, arrows and overlays. ASSERT stops a test where later lines would follow a
// missing object, while EXPECT lets unrelated checks go on.
class TutorialContentTest : public TutorialTest {
protected:
    TutorialContentTest() { content::RegisterContent(); }
};

TEST_F(TutorialContentTest, TheMenuTutorialHasItsBubblesPositionsClipsAndArrows) {
    MenuTutorialController* controller = MenuTutorialController::Instance();
    ASSERT_NE(controller, nullptr);
    const TutorialElementsHolder* holder = controller->elementsHolder.Get();
    ASSERT_NE(holder, nullptr);
    // Positions are indexed from 0, so id 14 needs at least 15 entries; more are allowed.
    EXPECT_GE(holder->tutorialElementPositions.size(), 15u) << "position ids up to 14 are used";
    for (int id : {0, 2, 3}) {
        const TutorialElement* bubble = holder->GetElement(id);
        ASSERT_NE(bubble, nullptr) << id;
        ASSERT_TRUE(bubble->_animation) << id;
        for (const char* clip : {"TutorialSlideInUp", "TutorialSlideOutDown", "TutorialSlideInUpLong",
                                 "TutorialSlideOutDownLong"}) {
            const engine::SharedClip found = bubble->_animation->GetClip(clip);
            ASSERT_NE(found, nullptr) << clip;
            ASSERT_FALSE(found->events().empty()) << clip;
            // The event must be the last one and sit exactly at the clip's length, because an
            // earlier one would report the end while the bubble is still moving.
            EXPECT_EQ(found->events().back().functionName, "AnimationEnded") << clip;
            EXPECT_FLOAT_EQ(found->events().back().time, found->length()) << clip;
        }
        const ArrowAnimator* arrow = bubble->arrow.Get();
        ASSERT_NE(arrow, nullptr) << id;
        EXPECT_NE(arrow->arrowSR->sprite(), nullptr) << id;
        EXPECT_FLOAT_EQ(arrow->showCurve.Evaluate(1), 0) << "the slide ends on the target";
        // If the two ends differed, the arrow would jump each time the bob starts over.
        EXPECT_FLOAT_EQ(arrow->oscilateCurve.Evaluate(0), arrow->oscilateCurve.Evaluate(1))
            << "the bob loops";
        ASSERT_TRUE(bubble->floatingElement) << id;
        EXPECT_FALSE(bubble->floatingElement->destroyAfterAdjust) << "adjusted again for every step";
        EXPECT_TRUE(bubble->label) << id;
    }
}

TEST_F(TutorialContentTest, TheInMissionHolderHasBothOverlaysAndTheirShader) {
    TutorialElementsHolder* holder = TutorialElementsHolder::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->blendShader, nullptr);
    // Comparing with the lookup by name shows that the holder refers to the registered shader
    // itself, not just to some shader.
    EXPECT_EQ(holder->blendShader, engine::Shader::Find("Tutorial/Blend"));
    ASSERT_TRUE(holder->zoomBlend);
    ASSERT_TRUE(holder->aimBlend);
    EXPECT_FALSE(holder->zoomBlend->gameObject().activeSelf());
    ASSERT_NE(holder->GetElement(0), nullptr);
    // IngameElementsTest relies on this: a bubble without clips has no end event to wait for.
    EXPECT_FALSE(holder->GetElement(0)->_animation) << "in-mission bubbles have no clips";
}

TEST_F(TutorialContentTest, EveryHintTextHasItsEnglishText) {
    const std::set<std::string> ids = data_testing::EnglishTextIds();
    // Checked first, so that an empty table is named as the cause instead of failing once for each
    // id below.
    ASSERT_FALSE(ids.empty()) << "the shipped English table";
    for (const char* id :
         {"tutorial_8", "tutorial_9", "tutorial_10", "tutorial_12", "tutorial_13", "tutorial_23"}) {
        EXPECT_TRUE(ids.count(id)) << id;
    }
}

}  // namespace
}  // namespace uitest
