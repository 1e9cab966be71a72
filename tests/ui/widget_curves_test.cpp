// The shipped widget curves: every curve reads from the pack, the flash and
// press curves come back to rest at their end (so labels and arrows end at
// their own scale), and a name the pack lacks is an error naming it.

#include "content/code/ui/widget_curves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "content/code/content_pack.h"
#include "engine/core/resources.h"

namespace uitest {
namespace {

class WidgetCurvesTest : public ::testing::Test {
protected:
    WidgetCurvesTest() { engine::Resources::SetContentRoot(content::DefaultContentFolder()); }
    ~WidgetCurvesTest() override { engine::Resources::SetContentRoot(previousRoot); }
    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
};

TEST_F(WidgetCurvesTest, EveryShippedCurveReadsAndStaysWithinItsRange) {
    ASSERT_EQ(content::WidgetCurveNames().size(), 4U);
    for (const std::string& name : content::WidgetCurveNames()) {
        const engine::AnimationCurve curve = content::WidgetCurve(name);
        EXPECT_GE(curve.length(), 2) << name;
        for (float t = 0; t <= 1; t += 0.05f) {
            EXPECT_GE(curve.Evaluate(t), -0.01f) << name << " at " << t;
            EXPECT_LE(curve.Evaluate(t), 1.01f) << name << " at " << t;
        }
    }
}

TEST_F(WidgetCurvesTest, FlashAndPressCurvesEndAtRest) {
    for (const char* name : {"ButtonFlash", "GreenFlash", "PaginationPress"}) {
        const engine::AnimationCurve curve = content::WidgetCurve(name);
        EXPECT_FLOAT_EQ(curve.Evaluate(1), 0) << name;
        EXPECT_GT(curve.Evaluate(0.3f), 0.1f) << name;
    }
    EXPECT_FLOAT_EQ(content::WidgetCurve("FadeIn").Evaluate(1), 1);
}

TEST_F(WidgetCurvesTest, AMissingNameIsAnErrorNamingIt) {
    try {
        (void)content::WidgetCurve("NoSuchCurve");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("NoSuchCurve"), std::string::npos);
    }
}

}  // namespace
}  // namespace uitest
