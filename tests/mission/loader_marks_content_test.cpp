// The shipped mission loaders' waiting marks: each loader screen turns its
// wheel, fills its dots and sweeps the shine across its logo while it waits.

#include <gtest/gtest.h>

#include <cmath>

#include "content/code/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/loading/startup/loading_animation.h"
#include "game/mission/boss_loader.h"
#include "game/mission/mission_loader.h"
#include "game/mission/underwater_mission_loader.h"
#include "tests/core/core_test_support.h"

namespace {

class LoaderMarksContentTest : public ::testing::Test {
protected:
    // The statics are reset before the content is registered, so registrations made by an earlier
    // test cannot mix with these. The destructor clears them again for the next test.
    LoaderMarksContentTest() {
        coretest::ResetCoreStatics();
        content::RegisterContent();
    }
    ~LoaderMarksContentTest() override {
        engine::Resources::ClearRegistrations();
        coretest::ResetCoreStatics();
    }
    engine::Engine engine;
};

// Counts the dots whose own object is switched on. The test reads this as the progress of the
// animation.
int DotsOn(const LoadingDots& dots) {
    int on = 0;
    for (const auto& dot : dots.dots) on += dot->activeSelf() ? 1 : 0;
    return on;
}

TEST_F(LoaderMarksContentTest, EveryLoaderScreenAnimatesItsWaitingMarks) {
    for (const char* name :
         {MissionLoader::kTemplate, UnderwaterMissionLoader::kTemplate, BossLoader::kTemplate}) {
        SCOPED_TRACE(name);
        const engine::Template* source = engine::Resources::LoadTemplate(name);
        ASSERT_TRUE(source);
        engine::GameObject& loader = engine::Instantiate(*source);
        const auto* wheel = loader.GetComponentInChildren<LoadingAnimation>(true);
        const auto* dots = loader.GetComponentInChildren<LoadingDots>(true);
        const auto* shine = loader.GetComponentInChildren<LogoShine>(true);
        // The marks' references are asserted before any frame runs, since the checks further down
        // dereference them.
        ASSERT_TRUE(wheel && wheel->circles);
        ASSERT_TRUE(dots);
        for (const auto& dot : dots->dots) ASSERT_TRUE(dot);
        ASSERT_TRUE(shine && shine->_renderer);

        // 0.3 s before the first dot, then one every 0.5 s.
        engine.RunFrames(10, 0.05f);
        // Ten frames of 0.05 s make 0.5 s. The first dot is due at 0.3 s and the second at 0.8 s,
        // so exactly one is on.
        EXPECT_EQ(DotsOn(*dots), 1);
        EXPECT_NE(wheel->circles->localEulerAngles().z, 0) << "the wheel turned";
        engine.RunFrames(10, 0.05f);
        // After 1.0 s the second dot has come at 0.8 s and the third, due at 1.3 s, has not.
        EXPECT_EQ(DotsOn(*dots), 2);
        // The shine's position is read from the material's _Progress value, which must have moved
        // past its starting offset.
        EXPECT_GT(shine->_renderer->material()->GetFloat("_Progress"), shine->offset) << "the shine sweeps";
        // The loader is removed and a frame is run before the next screen is built, so the three
        // loaders do not share the scene.
        engine::Destroy(loader);
        engine.RunFrame();
    }
}

}  // namespace
