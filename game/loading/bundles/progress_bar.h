#pragma once
// A bar whose width shows a progress from 0 to 1 of its authored width.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace Vexmo::AssetBundles::Example {

class ProgressBar final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override { Init(); }
    void FrameUpdate() override { SetProgress(currentProgress); }

public:  // commands
    // Takes the bar's width as the full width, once.
    void Init();
    void SetProgress(float p);

    engine::Ref<engine::RectTransform> bar;
    bool initialized = false;
    float maxSize = 0;
    float currentProgress = 1;
};

}  // namespace Vexmo::AssetBundles::Example
