/*
 * Sets a bar's width to a fraction of the width it first had: 400 wide at 0.25 becomes 100.
 */
#include "game/loading/bundles/progress_bar.h"

namespace Vexmo::AssetBundles::Example {

void ProgressBar::Init() {
    // Measuring again would take an already shrunken width as the full one.
    if (initialized) return;
    if (engine::RectTransform* rect = bar.Get()) maxSize = rect->rect().width;
    initialized = true;
}

void ProgressBar::SetProgress(float p) {
    Init();
    if (engine::RectTransform* rect = bar.Get())
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, maxSize * p);
}

}  // namespace Vexmo::AssetBundles::Example
