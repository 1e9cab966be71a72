#pragma once
// The map page's part of the menu scene: the page object and the page machine's map slots.

namespace engine {
class GameObject;
}

void BuildMapPage(engine::GameObject& mapMainWindow, engine::GameObject& mapPaginator);
