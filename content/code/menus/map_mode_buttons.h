#pragma once
// The map page's mode area: the five mode buttons, the selection ring, the
// mission panel and the tier's download widget.

namespace engine {
class GameObject;
}

namespace content {

void BuildMapModeButtons(engine::GameObject& mapMainWindow);

}  // namespace content
