/*
 * Keeps named series of samples, each capped at its own limit, and draws them through line
 * renderers copied from a template. A name must be added before it takes points; adding a point
 * can pass straight on to the redraw, which places the line and, for charts that ask for it, sets
 * the wanted shared scale. The frame update eases the shared scale toward that value, but a line
 * shows the change only at its next redraw.
 */
#include "game/tools/chart.h"

#include <stdexcept>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "game/core/static_reset.h"

void Chart::OnConstruct() {
    instance = *this;
}

void Chart::FrameUpdate() {
    // Each frame closes a share of the remaining gap: with a frame of 0.02 s the share is 0.04, so
    // a scale of 1 heading for 2 becomes 1.04.
    yScale = engine::Mathf::Lerp(yScale, desiredYScale, 2 * engine::Time::deltaTime());
}

void Chart::AddChart(const std::string& name, engine::Color color, int limit, float yScale, bool changeScale,
                     bool privateScale) {
    // Checked before the template is copied, so a refused name leaves no stray line in the scene.
    if (charts.contains(name)) throw std::invalid_argument("Chart: a chart named \"" + name + "\" exists");
    ChartData chart;
    // Without a template the chart still stores its samples, and UpdateChart skips the drawing.
    if (auto* line = lineRendererTemplate.Get()) {
        engine::GameObject& copy = engine::Instantiate(line->gameObject(), transform());
        copy.transform().SetLocalPosition(engine::Vector3::zero());
        chart.lineRenderer = *copy.GetComponent<engine::LineRenderer>();
        chart.lineRenderer->startColor = color;
        chart.lineRenderer->endColor = color;
    }
    aspectRatio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    chartMaxX = 2 * aspectRatio;
    chart.size = limit;
    // A negative limit cast to size_t would ask for an enormous reserve, so it counts as 0.
    chart.queue.reserve(static_cast<size_t>(limit > 0 ? limit : 0));
    // The parameter hides the static yScale here: this sets the chart's own scale and leaves the
    // shared one alone.
    chart.yScale = yScale;
    chart.shouldChangeScale = changeScale;
    chart.privateScale = privateScale;
    charts.emplace(name, std::move(chart));
    initialized = true;
}

void Chart::RemoveChart(const std::string& name) {
    if (const auto found = charts.find(name); found != charts.end()) charts.erase(found);
}

void Chart::AddPoint(const std::string& name, float value, bool update) {
    if (!initialized) return;
    const auto found = charts.find(name);
    if (found == charts.end()) return;
    ChartData& chart = found->second;
    // Dropping in place keeps the reserved storage: no allocation per sample.
    if (!chart.queue.empty() && static_cast<int>(chart.queue.size()) >= chart.size)
        chart.queue.erase(chart.queue.begin());
    chart.queue.push_back(value);
    if (update) UpdateChart(name);
}

float Chart::GetX(float x, float limit) const noexcept {
    // Maps an index to the range from -aspectRatio up to aspectRatio. With an aspect of 2 and a
    // limit of 100, index 0 gives -2, 50 gives 0 and 99 gives 1.96.
    return x / limit * chartMaxX - aspectRatio;
}

void Chart::UpdateChart(const std::string& name) {
    // Starting at -1 leaves counter on the index of the last sample after the loop, so the padding
    // below begins at 0 for an empty queue.
    counter = -1;
    maxSize = 0;
    const auto found = charts.find(name);
    if (found == charts.end()) return;
    const ChartData& chart = found->second;
    chartScale = chart.yScale;
    shouldChangeScale = chart.shouldChangeScale;
    privateScale = chart.privateScale;
    engine::LineRenderer* line = chart.lineRenderer.Get();
    globalLimit = chart.size;
    if (line != nullptr) line->SetPositionCount(chart.size);

    const float scale = privateScale ? chartScale : yScale;
    for (const float sample : chart.queue) {
        ++counter;
        if (line != nullptr)
            line->SetPosition(counter, {GetX(static_cast<float>(counter), static_cast<float>(globalLimit)),
                                        sample * scale, zValue});
        // maxSize starts at 0, so while the shared scale is positive only positive samples count.
        // A highest sample of 45 makes the wanted scale 0.9 / 45 = 0.02, which draws that sample
        // at 0.9.
        if (shouldChangeScale && yScale * sample > maxSize) {
            maxSize = yScale * sample;
            maxPoint = sample;
        }
    }
    // Positions without a sample yet lie at height 0: a limit of 100 with 30 samples gives a flat
    // line from index 30 to 99.
    for (int i = counter + 1; i < chart.size; ++i) {
        if (line != nullptr)
            line->SetPosition(i, {GetX(static_cast<float>(i), static_cast<float>(globalLimit)), 0, zValue});
    }
    // With no positive sample there is no highest point to fit; a scale of
    // 0.9 / 0 would send the chart to infinity.
    if (shouldChangeScale && maxPoint > 0) desiredYScale = 0.9f / maxPoint;
}

void Chart::ResetForTesting() {
    instance = {};
    globalLimit = 0;
    yScale = 1;
}

static const StaticReset kReset{"Chart", &Chart::ResetForTesting};
