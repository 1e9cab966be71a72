#pragma once
// The first scene. Until the game's start-up sequence exists it holds one
// placeholder that reports the frames it sees.

#include "engine/core/component.h"

namespace content {

class BootHeartbeat final : public engine::Component {
public:
    void OnFirstFrame() override;
    void FrameUpdate() override;

private:
    double nextReportSeconds = 0;
};

void BuildBootScene();

}  // namespace content
