/*
 * Tracks which renderers run in each world, caches their world boxes, reports visibility changes
 * and manages material slots. Activation puts a renderer on its world's list, and deactivation or
 * destruction takes it off. Each material slot has a matching ownership flag: assigning a shared
 * material clears it, and the first request for an own material copies the shared one and sets it.
 * The two lists must therefore change together.
 */
#include "engine/render/renderer.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// ------------------------------------------------------------ running list

Renderer::~Renderer() {
    // A renderer destroyed while it ran heard OnDeactivated; one freed with
    // its world (or never deactivated) still leaves here, before its memory goes.
    LeaveRunningList();
}

void Renderer::OnActivated() {
    // A second activation must not add the renderer twice.
    if (own.runningIn != nullptr) return;
    // The list is remembered because the current world may be a different one when the renderer
    // leaves.
    own.runningIn = &RunningList();
    own.runningIn->Add(*this);
}

void Renderer::OnDeactivated() {
    // Listeners hear OnHidden while the renderer is still on its list.
    SetVisible(false);
    LeaveRunningList();
}

void Renderer::LeaveRunningList() noexcept {
    // Makes a second call harmless, as when destruction follows deactivation.
    if (own.runningIn == nullptr) return;
    own.runningIn->Remove(*this);
    own.runningIn = nullptr;
}

ComponentRegistry& Renderer::RunningList() {
    struct Entry {
        const World* world;
        std::unique_ptr<ComponentRegistry> list;
    };
    // Never freed: renderers of engines that outlive static destruction still
    // leave their lists. A world made where an older one was reuses its list,
    // which every renderer of the old world has left by then.
    static auto* lists = new std::vector<Entry>();
    const World* world = &CurrentWorld();
    for (const Entry& entry : *lists) {
        if (entry.world == world) return *entry.list;
    }
    lists->push_back({world, std::make_unique<ComponentRegistry>([](const Component&) { return true; })});
    return *lists->back().list;
}

// ---------------------------------------------------------------- placement

Matrix4x4 Renderer::localToWorldMatrix() const {
    return transform().localToWorldMatrix();
}

Matrix4x4 Renderer::worldToLocalMatrix() const {
    return transform().worldToLocalMatrix();
}

Bounds Renderer::PlacedBounds(const Bounds& local) const {
    const std::uint64_t worldStamp = transform().worldStamp();
    // The empty box shares this cache, so its flag must also force a rebuild. The comparison is
    // bitwise: equal values with different bits, such as 0 and -0, merely cost a recomputation.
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
    // Stored before the callbacks, so they read the new state and setting the same value again
    // from one returns at once.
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
    // SetSharedMaterial guarantees a first slot and clears its flag, so the flag can then be set
    // for a non-null material.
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
    // Searches from the back, so removing A from {A, B, A} leaves {A, B}. The decrement inside the
    // condition ends the unsigned loop at 0.
    for (size_t i = slots.size(); i-- > 0;) {
        if (slots[i] != value) continue;
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
        // Without this, the flags after the removed slot would describe the wrong materials.
        own.ownsSlot.erase(own.ownsSlot.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    // Empty and already owned slots come through unchanged.
    for (size_t i = 0; i < slots.size(); ++i) (void)OwnInstance(i);
    return slots;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> values) {
    slots = std::move(values);
    own.ownsSlot.assign(slots.size(), false);
    for (size_t i = 0; i < slots.size(); ++i) own.ownsSlot[i] = slots[i] != nullptr;
}

// The slot must exist; callers check that first.
std::shared_ptr<Material> Renderer::OwnInstance(size_t slot) {
    // A reference, so assigning the copy below replaces the material in the slot itself.
    std::shared_ptr<Material>& held = slots[slot];
    if (!held || own.ownsSlot[slot]) return held;
    auto instance = std::make_shared<Material>(*held);
    instance->name = held->name + " (Instance)";
    held = std::move(instance);
    own.ownsSlot[slot] = true;
    return held;
}

}  // namespace engine
