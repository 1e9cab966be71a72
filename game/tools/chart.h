#pragma once
// A live line chart for debug scenes: named series of samples, each drawn by
// its own copy of a line template, x spread over the screen's aspect and y
// scaled by a shared scale that eases toward the wanted one.

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/line_renderer.h"

struct ChartData {
    // Oldest sample first; never longer than `size`.
    std::vector<float> queue;
    engine::Ref<engine::LineRenderer> lineRenderer;
    int size = 0;
    float yScale = 1;
    bool shouldChangeScale = false;
    bool privateScale = false;
};

class Chart final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;

public:  // commands
    // A name already charted throws std::invalid_argument.
    void AddChart(const std::string& name, engine::Color color, int limit, float yScale, bool changeScale,
                  bool privateScale);
    // The chart's line stays in the scene.
    void RemoveChart(const std::string& name);
    // Ignored before the first chart and for an unknown name.
    void AddPoint(const std::string& name, float value, bool update);
    void UpdateChart(const std::string& name);

public:  // queries
    [[nodiscard]] float GetX(float x, float limit) const noexcept;

    static void ResetForTesting();

public:  // set-up
    engine::Ref<engine::LineRenderer> lineRendererTemplate;
    float zValue = 10;

public:  // state
    std::map<std::string, ChartData, std::less<>> charts;
    float aspectRatio = 0;
    float chartMaxX = 0;
    bool initialized = false;
    int counter = 0;
    float maxSize = 0;
    float maxPoint = 0;
    float desiredYScale = 1;
    float chartScale = 1;
    bool shouldChangeScale = false;
    bool privateScale = false;

    static inline engine::Ref<Chart> instance;
    static inline int globalLimit = 0;
    static inline float yScale = 1;
};
