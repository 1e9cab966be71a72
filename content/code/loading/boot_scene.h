#pragma once
// The first scene: the start-up loader with its two stone halves, the
// collections it warms while the tutorial map loads, and the age window it
// shows when the age gate asks.

namespace content {

void BuildBootScene();

}  // namespace content
