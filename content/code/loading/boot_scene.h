#pragma once
// The first scene: the start-up loader with its two stone halves, the
// collections it warms while the tutorial map loads, the age window it shows
// when the age gate asks and the first-run download screen it can start; and
// the receiver of the cloud store's native answers, which outlives the scene.

namespace content {

void BuildBootScene();

}  // namespace content
