#pragma once
// The tutorial's resources: the menu tutorial with its hint holder, and the
// in-mission hint holder with the zoom and aim overlays.

namespace content {

void RegisterTutorialTemplates();

}  // namespace content
