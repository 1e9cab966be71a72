/*
 * Gives scene objects the behaviour that needs the world or the transform tree. Creation,
 * activation and attaching go to the current world, which owns the objects; paths, child lists and
 * messages are worked out here from the parent links and the component list. Destroyed components
 * and children can still be listed, so those walks test liveness first, and the lookups leave the
 * choice of eligible objects to the world.
 */
#include "engine/core/game_object.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name) : objectName(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return CurrentWorld().CreateObject(std::move(name));
}

void GameObject::SetActive(bool value) {
    CurrentWorld().SetActive(*this, value);
}

bool GameObject::SurvivesSceneLoad() const noexcept {
    // The root answers for its whole tree, so a child needs no mark of its own. One bit is tested
    // rather than the full value, so DontSave counts too: 52 & 16 is 16.
    const GameObject& top = const_cast<Transform&>(transform()).root().gameObject();
    // Objects hidden from scenes and never saved with one are not part of any
    // scene, so no scene load takes them.
    return top.markedPersistent || (top.flags & HideFlags::DontSaveInBuild) != 0 || markedPersistent ||
           (flags & HideFlags::DontSaveInBuild) != 0;
}

std::string GameObject::GetFullPath() const {
    std::string path = "/" + objectName;
    // Built from the leaf up by prepending: "/c", then "/b/c", then "/a/b/c". A root object has no
    // parent and gives "/c" alone.
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        path = "/" + at->gameObject().name() + path;
    }
    return path;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> list;
    for (Transform* child : transform().Children()) {
        if (child->IsAlive()) list.push_back(&child->gameObject());
    }
    return list;
}

GameObject* GameObject::ParentObject() const noexcept {
    Transform* parent = transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    return CurrentWorld().Attach(*this, std::move(component));
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> list;
    for (const auto& component : components) {
        if (component->IsAlive()) list.push_back(component.get());
    }
    return list;
}

// Walks a snapshot of handles, so that a call adding or destroying components
// neither disturbs the walk nor reaches a component that is gone. The usual
// handful of components is kept on the stack: a call by name (every step of a
// value tween) allocates nothing.
void GameObject::SendMessage(std::string_view methodName, const MethodArgument& argument) {
    constexpr size_t kOnStack = 16;
    // The transform counts towards the limit: 16 components still fit on the stack, 17 take the
    // vector.
    if (components.size() > kOnStack) {
        std::vector<Ref<Component>> many;
        many.reserve(components.size());
        for (const auto& component : components) many.emplace_back(component.get());
        for (const Ref<Component>& component : many) {
            if (Component* live = component.Get()) live->CallMethod(methodName, argument);
        }
        return;
    }
    std::array<Ref<Component>, kOnStack> few;
    // Read once, before any call: a component attached by a called method is not in the snapshot
    // and misses this message.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) few[i] = components[i].get();
    for (size_t i = 0; i < count; ++i) {
        if (Component* live = few[i].Get()) live->CallMethod(methodName, argument);
    }
}

void GameObject::BroadcastMessage(std::string_view methodName, const MethodArgument& argument) {
    // Tested again at each level of the recursion, so an inactive child shuts out its whole
    // subtree.
    if (!isActiveInHierarchy) return;
    Ref<GameObject> self(this);
    SendMessage(methodName, argument);
    // A called method may have destroyed this object, and then its transform must not be reached.
    if (!self) return;
    const std::vector<Transform*> children = transform().Children();
    for (Transform* child : children) {
        if (child->IsAlive()) child->gameObject().BroadcastMessage(methodName, argument);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    World& world = CurrentWorld();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        GameObject* object = world.ObjectAt(i);
        // Scans from index 0, so of several objects sharing a name the lowest index wins.
        if (World::IsFindable(*object) && object->objectName == name) return object;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World& world = CurrentWorld();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        GameObject* object = world.ObjectAt(i);
        if (World::IsFindable(*object) && object->objectTag == tag) return object;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    World& world = CurrentWorld();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        GameObject* object = world.ObjectAt(i);
        if (World::IsFindable(*object) && object->objectTag == tag) found.push_back(object);
    }
    // Empty when nothing matches.
    return found;
}

}  // namespace engine
