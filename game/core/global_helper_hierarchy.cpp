/*
 * Recurses through child transforms to apply a layer or active flag to a whole hierarchy, or to
 * find a descendant by name.
 */
#include "game/core/global_helper.h"

void GlobalHelper::SetLayerRecursively(engine::GameObject* go, int layerNumber) {
    if (go == nullptr) return;
    go->SetLayer(layerNumber);
    for (engine::Transform* child : go->transform().Children())
        SetLayerRecursively(&child->gameObject(), layerNumber);
}

void GlobalHelper::SetActiveRecursively(engine::GameObject& rootObject, bool active) {
    rootObject.SetActive(active);
    for (engine::Transform* child : rootObject.transform().Children())
        SetActiveRecursively(child->gameObject(), active);
}

engine::Transform* GlobalHelper::FindChildrenRecursive(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.Children()) {
        if (child->name() == name) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a shallower one further along.
        if (engine::Transform* found = FindChildrenRecursive(*child, name)) return found;
    }
    return nullptr;
}
