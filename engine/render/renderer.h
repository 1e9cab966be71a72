#pragma once
// The base of everything that would be drawn: materials, a property block,
// sorting, shadow and probe flags, lightmap placement, and whether a camera
// sees it. Nothing is drawn; every value is kept so that the game reads back
// what it wrote. A renderer draws while it is enabled (Component::enabled())
// on an active object.
//
// Own versus shared material: sharedMaterial() is the material as assigned,
// possibly shared with other renderers. material() gives this renderer its own
// copy on first access ("<name> (Instance)"), puts it in the slot, and from
// then on returns that same copy; writes to it reach no other renderer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class LightProbeUsage { Off, BlendProbes, UseProxyVolume };
enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

public:  // engine callbacks
    // A renderer joins the running list of its world when it becomes active
    // and enabled. One that stops running is seen by no camera: it turns
    // hidden here and leaves the list (the visibility pass walks it only).
    void OnActivated() override;
    void OnDeactivated() override;

public:  // the running renderers of the current world
    // Calls f(renderer) for each renderer of the current world that became
    // active and enabled and has not stopped, in walk order (creation order).
    // Renderers that start during the walk wait for the next one; one that
    // stops or dies during it is skipped from there on.
    template <class F>
    static void ForEachRunning(F&& f);

public:  // bounds and placement
    // World-space axis-aligned box around what would be drawn.
    [[nodiscard]] virtual Bounds bounds() const = 0;
    [[nodiscard]] Matrix4x4 localToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const;

public:  // visibility, set by the camera module's visibility pass
    [[nodiscard]] bool isVisible() const noexcept { return own.visible; }
    // A change calls OnShown/OnHidden on every component of this object,
    // enabled or not, inside the call; setting the same value does nothing.
    void SetVisible(bool value);

public:  // materials
    [[nodiscard]] std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first slot (an empty list becomes one slot); the others stay.
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own instance of the first slot; none when the slot is empty.
    [[nodiscard]] std::shared_ptr<Material> material();
    // Puts `value` in the first slot as this renderer's own, without copying it.
    void SetMaterial(std::shared_ptr<Material> value);
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& sharedMaterials() const noexcept {
        return slots;
    }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> values);
    // Appends a slot holding `value` and answers its index. Unlike a new list,
    // the other slots keep their own instances.
    int AddSharedMaterial(std::shared_ptr<Material> value);
    // Drops the last slot holding exactly `value` (identity, not name or
    // values); the other slots keep their materials and instances. False, and
    // nothing changed, when no slot holds it.
    bool RemoveSharedMaterial(const std::shared_ptr<Material>& value);
    // Own instances of every slot (empty slots stay empty).
    [[nodiscard]] std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> values);

public:  // per-renderer overrides
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
    // Copies this renderer's block into `out` (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    [[nodiscard]] bool HasPropertyBlock() const noexcept { return !propertyBlock.isEmpty(); }

public:  // sorting, shadows, probes, lightmaps: recorded
    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;
    int sortingOrder = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    int lightmapIndex = -1;  // -1: not lightmapped
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    // The world box around `local` placed by this object's transform, kept
    // until the transform moves or `local` changes.
    [[nodiscard]] Bounds PlacedBounds(const Bounds& local) const;
    // An empty box at this object's position (a renderer with nothing to draw).
    [[nodiscard]] Bounds EmptyBounds() const;

private:
    friend class RenderPass;

    [[nodiscard]] std::shared_ptr<Material> OwnInstance(size_t slot);
    // The current world's list of running renderers, made on first use. The
    // lists outlive their worlds (a renderer leaves its list when it dies),
    // so a list is never a dangling reference.
    [[nodiscard]] static ComponentRegistry& RunningList();
    void LeaveRunningList() noexcept;

    // The last placed box, with what it was made from: the transform's world
    // stamp and the local box (or none, for the empty box at the position).
    struct BoxCache {
        std::uint64_t worldStamp = 0;
        bool empty = false;
        Bounds local;
        Bounds world;
    };
    // The visibility pass's last answer for this renderer, with what it was
    // made from: the cameras' state (an epoch of the pass), the box and the layer.
    struct CullRecord {
        std::uint64_t epoch = 0;
        Bounds box;
        int layer = 0;
        bool seen = false;
    };

    // What a copy of the renderer (an object copy) starts afresh: it shares
    // the original's materials but owns none, and no camera has seen it yet.
    struct InstanceState {
        std::vector<bool> ownsSlot;  // parallel to slots: the slot holds this renderer's own instance
        bool visible = false;
        ComponentRegistry* runningIn = nullptr;  // the running list this renderer is on, if any
        InstanceState() = default;
        InstanceState(const InstanceState& other) : ownsSlot(other.ownsSlot.size(), false) {}
        InstanceState& operator=(const InstanceState&) = delete;
    };

    std::vector<std::shared_ptr<Material>> slots;
    MaterialPropertyBlock propertyBlock;
    InstanceState own;
    mutable BoxCache box;
    CullRecord cull;
};

template <class F>
void Renderer::ForEachRunning(F&& f) {
    RunningList().ForEach([&](Component& component) { f(static_cast<Renderer&>(component)); });
}

}  // namespace engine
