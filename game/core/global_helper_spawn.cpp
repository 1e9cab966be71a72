#include "game/core/global_helper.h"

engine::GameObject* GlobalHelper::SpawnLocal(std::string_view templatePath, engine::Transform* anchor,
                                             engine::Vector3 pos) {
    const engine::Template* source = engine::Resources::LoadTemplate(templatePath);
    if (source == nullptr) return nullptr;
    return &SpawnLocal(*source, anchor, pos);
}

engine::GameObject& GlobalHelper::PlaceLocal(engine::GameObject& made, engine::Transform* anchor,
                                             engine::Vector3 pos) {
    // Plain parenting keeps the world pose; the local position set next is
    // what places the copy relative to the anchor.
    if (anchor != nullptr) made.transform().SetParent(anchor);
    made.transform().SetLocalPosition(pos);
    return made;
}
