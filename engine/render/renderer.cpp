#include "engine/render/renderer.h"

#include <cstddef>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

Matrix4x4 Renderer::localToWorldMatrix() const {
    return transform().localToWorldMatrix();
}

Matrix4x4 Renderer::worldToLocalMatrix() const {
    return transform().worldToLocalMatrix();
}

Bounds Renderer::PlacedBounds(const Bounds& local) const {
    const std::uint64_t worldStamp = transform().worldStamp();
    if (box.worldStamp != worldStamp || box.empty || std::memcmp(&box.local, &local, sizeof local) != 0) {
        box = {worldStamp, false, local, TransformBounds(local, localToWorldMatrix())};
    }
    return box.world;
}

Bounds Renderer::EmptyBounds() const {
    const std::uint64_t worldStamp = transform().worldStamp();
    if (box.worldStamp != worldStamp || !box.empty) {
        box = {worldStamp, true, Bounds{}, Bounds{transform().position(), Vector3::zero()}};
    }
    return box.world;
}

void Renderer::SetVisible(bool value) {
    if (value == own.visible) return;
    own.visible = value;
    // A callback may add or remove components: walk a snapshot, and skip any
    // that died on the way.
    const std::vector<Component*> listeners = gameObject().Components();
    std::vector<Ref<Component>> handles(listeners.begin(), listeners.end());
    for (const Ref<Component>& handle : handles) {
        Component* listener = handle.Get();
        if (listener == nullptr) continue;
        if (value) {
            Engine::Guard(*listener, "OnShown", [listener] { listener->OnShown(); });
        } else {
            Engine::Guard(*listener, "OnHidden", [listener] { listener->OnHidden(); });
        }
    }
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return slots.empty() ? nullptr : slots.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (slots.empty()) {
        slots.push_back(std::move(value));
        own.ownsSlot.push_back(false);
        return;
    }
    slots.front() = std::move(value);
    own.ownsSlot.front() = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (slots.empty()) return nullptr;
    return OwnInstance(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    SetSharedMaterial(std::move(value));
    own.ownsSlot.front() = slots.front() != nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> values) {
    slots = std::move(values);
    own.ownsSlot.assign(slots.size(), false);
}

int Renderer::AddSharedMaterial(std::shared_ptr<Material> value) {
    slots.push_back(std::move(value));
    own.ownsSlot.push_back(false);
    return static_cast<int>(slots.size()) - 1;
}

bool Renderer::RemoveSharedMaterial(const std::shared_ptr<Material>& value) {
    for (size_t i = slots.size(); i-- > 0;) {
        if (slots[i] != value) continue;
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
        own.ownsSlot.erase(own.ownsSlot.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < slots.size(); ++i) (void)OwnInstance(i);
    return slots;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> values) {
    slots = std::move(values);
    own.ownsSlot.assign(slots.size(), false);
    for (size_t i = 0; i < slots.size(); ++i) own.ownsSlot[i] = slots[i] != nullptr;
}

std::shared_ptr<Material> Renderer::OwnInstance(size_t slot) {
    std::shared_ptr<Material>& held = slots[slot];
    if (!held || own.ownsSlot[slot]) return held;
    auto instance = std::make_shared<Material>(*held);
    instance->name = held->name + " (Instance)";
    held = std::move(instance);
    own.ownsSlot[slot] = true;
    return held;
}

}  // namespace engine
