// The live debug chart: the line's points from the sample queue and its
// limit, the colours of a new line, and the shared y-scale easing toward the
// scale that fits the highest sample.

#include "game/tools/chart.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/line_renderer.h"
#include "game/core/static_reset.h"

namespace {

// The chart's instance, global limit and y-scale are static, so the game statics are reset before
// and after each test. The screen size is fixed before the chart is made because the horizontal
// range follows the aspect ratio.
class ChartTest : public ::testing::Test {
protected:
    ChartTest() {
        ResetGameStatics();
        engine::Screen::SetResolution(1600, 800);  // aspect 2: x runs from -2 to 2
        auto& line = engine::GameObject::Create("LineTemplate").AddComponent<engine::LineRenderer>();
        chart = engine::GameObject::Create("Chart").AddComponent<Chart>();
        chart->lineRendererTemplate = line;
    }
    ~ChartTest() override {
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    // Reads the heights from the drawn line and not from the queue, so scaling is included. The
    // name must be a known chart, since at() throws for others.
    [[nodiscard]] std::vector<float> Heights(const char* name) const {
        std::vector<float> heights;
        for (const engine::Vector3& point : chart->charts.at(name).lineRenderer->GetPositions())
            heights.push_back(point.y);
        return heights;
    }

    engine::Engine engine;
    engine::Ref<Chart> chart;
};

TEST_F(ChartTest, TheQueueKeepsTheNewestSamplesAndTheLineDrawsThem) {
    chart->AddPoint("fps", 5, true);  // before any chart: nothing to do
    EXPECT_TRUE(chart->charts.empty());

    // This chart holds 3 samples and has a private scale of 2. The fifth argument, false here, is
    // true in the tests that use the shared scale.
    chart->AddChart("fps", {1, 0, 0, 1}, 3, 2, false, true);
    EXPECT_EQ(Chart::instance.Get(), chart.Get());
    const engine::LineRenderer& line = *chart->charts.at("fps").lineRenderer;
    EXPECT_EQ(line.gameObject().transform().parent(), &chart->transform());
    EXPECT_EQ(line.startColor.r, 1.0f);
    EXPECT_EQ(line.endColor.g, 0.0f);
    EXPECT_FLOAT_EQ(chart->chartMaxX, 4);

    chart->AddPoint("other", 9, true);  // unknown name: ignored
    chart->AddPoint("fps", 1, true);
    EXPECT_EQ(Heights("fps"), (std::vector<float>{2, 0, 0})) << "the tail waits at 0";
    // With the earlier 1 this makes four samples for a limit of 3, so the oldest drops out. The
    // heights are the samples times 2: 4, 6 and 8.
    for (float value : {2.0f, 3.0f, 4.0f}) chart->AddPoint("fps", value, true);
    EXPECT_EQ(chart->charts.at("fps").queue, (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(Heights("fps"), (std::vector<float>{4, 6, 8})) << "the private scale of 2";

    const std::vector<engine::Vector3>& points = line.GetPositions();
    // The step is the full width of 4 divided by the limit of 3, not by the two gaps between
    // points. The last point therefore lies at about 0.67, short of the right edge at 2.
    const float xs[] = {-2.0f, -2.0f + 4.0f / 3.0f, -2.0f + 8.0f / 3.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(points[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(points[i].z, 10) << i;
    }
    EXPECT_EQ(Chart::globalLimit, 3);
}

TEST_F(ChartTest, ADuplicateNameFailsAndARemovedChartTakesNoMorePoints) {
    chart->AddChart("hp", engine::Color::white(), 4, 1, false, false);
    // The failed call must leave the existing entry alone, with nothing added: one RemoveChart
    // afterwards empties the map.
    EXPECT_THROW(chart->AddChart("hp", engine::Color::white(), 4, 1, false, false), std::invalid_argument);
    chart->RemoveChart("hp");
    chart->AddPoint("hp", 1, true);
    EXPECT_TRUE(chart->charts.empty());
}

TEST_F(ChartTest, TheSharedScaleEasesTowardTheHighestSample) {
    chart->AddChart("load", engine::Color::white(), 5, 1, true, false);
    for (float value : {1.0f, 3.0f, 2.0f}) chart->AddPoint("load", value, true);
    // The wanted scale puts the highest sample at 0.9, so 0.9 / 3 = 0.3. The last sample, 2, is
    // lower and must not replace the maximum of 3.
    EXPECT_FLOAT_EQ(chart->desiredYScale, 0.3f);
    EXPECT_FLOAT_EQ(chart->maxPoint, 3);

    engine.RunFrame(0.1f);  // a fifth of the way: 1 + (0.3 - 1) * 0.2
    EXPECT_NEAR(Chart::yScale, 0.86f, 1e-4f);
    // If each frame leaves four fifths of the gap, the starting gap of 0.7 shrinks below 0.000001
    // after 61 frames, far inside the tolerance.
    for (int i = 0; i < 60; ++i) engine.RunFrame(0.1f);
    EXPECT_NEAR(Chart::yScale, 0.3f, 1e-4f);

    // Only samples that are not positive: the last fit stands instead of 0.9 / 0.
    chart->AddChart("idle", engine::Color::white(), 2, 1, true, false);
    chart->AddPoint("idle", 0, true);
    EXPECT_FLOAT_EQ(chart->desiredYScale, 0.3f);
}

}  // namespace
