#pragma once
// The special offer's parts of the menu scene: the camera that renders the
// offered gun. The banner is a resource of its own ("SpecialOfferSlider"),
// spawned by the first page that allows it.

namespace engine {
class GameObject;
}

namespace content {

void BuildSpecialOfferParts(engine::GameObject& menuRoot);

}  // namespace content
