/*
 * Creates, copies, activates and destroys scene objects, and keeps lists of components by kind so
 * that a pass need not search the scene. New objects enter a vector sorted by creation number, and
 * their components get a walk order and a place in the matching registries. Activation runs down
 * the hierarchy through Propagate, which an open build holds back until its outermost EndBuild.
 * Destruction runs the callbacks first, then marks things dead and unlists them; their memory
 * stays until Compact. Callbacks can re-enter the world, so activation flags change before the
 * calls and pending queues are swapped out before they are walked.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/core/copy_remap.h"
#include "engine/core/engine.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/start_lists.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Shared by all worlds and threads. Relaxed order is enough for a number that is only compared for
// change; it publishes no other data. It starts at 1, so a cache that begins at 0 misses on its
// first look.
std::atomic<std::uint64_t> structureStamp{1};
constexpr size_t kComponentsReserved = 4;  // the transform and three more
}  // namespace

// Every transform is its object's first component, and no other kind is one:
// no cast needed, which on every activation and destruction adds up.
bool World::IsTransform(const Component& component) noexcept {
    // Compares addresses only. A component not yet attached has no owner, so it counts as no
    // transform.
    return component.owner != nullptr && &component == component.owner->transformComponent;
}

// Killing a component reaches for Engine::Current(), so while objects remain an engine must still
// be current here. The members are still whole while the callbacks run.
World::~World() {
    DestroyEverything();
}

World& CurrentWorld() {
    return Engine::Current().world();
}

// ---------------------------------------------------------------- creation

GameObject& World::CreateObject(std::string name) {
    uint32_t number = objectsCreated;
    // Inside a ReservedScope the number comes from the set-aside range [next, end), and the
    // world's own counter stays put because Reserve has already moved it past the range.
    if (reserved != nullptr) {
        if (reserved->next >= reserved->end) throw std::logic_error("A reserved block of objects ran out");
        number = reserved->next++;
    } else {
        ++objectsCreated;
    }
    std::unique_ptr<GameObject> made(new GameObject(std::move(name)));
    made->creationNumber = number;
    GameObject& object = *made;
    // Most objects carry a few components: one allocation holds them.
    object.components.reserve(kComponentsReserved);
    auto transform = std::make_unique<Transform>();
    transform->owner = &object;
    // Marked as constructed and started from birth, so the transform gets no OnConstruct and never
    // waits for a first frame.
    transform->constructed = true;
    transform->started = true;
    object.transformComponent = transform.get();
    // The transform takes index 0. IsTransform and the loops that start at index 1 depend on
    // nothing being put before it.
    object.components.push_back(std::move(transform));
    // Only an object made under a reserved number goes in between.
    if (objects.empty() || objects.back()->creationNumber < number) {
        objects.push_back(std::move(made));
    } else {
        // With objects 4, 8 and 9 present and 5 drawn from a reservation, the search stops at 8
        // and the new object goes before it. The vector stays sorted, which RegistryAt needs to
        // append in walk order.
        const auto at = std::lower_bound(objects.begin(), objects.end(), number,
                                         [](const auto& o, uint32_t n) { return o->creationNumber < n; });
        objects.insert(at, std::move(made));
    }
    // Needs the owner and the creation number set above, since the walk order is made from both.
    List(*object.transformComponent);
    if (buildDepth > 0) {
        // Kept inactive and remembered by handle; EndBuild clears the waiting flag and settles the
        // real state.
        object.isActiveInHierarchy = false;
        object.waitingForBuild = true;
        building.emplace_back(object);
    }
    return object;
}

std::uint64_t World::StructureStamp() noexcept {
    return structureStamp.load(std::memory_order_relaxed);
}

Component& World::Attach(GameObject& object, std::unique_ptr<Component> component) {
    if (!object.IsAlive()) throw DeadHandleError("AddComponent on a destroyed object");
    // Caches keyed on the stamp must look again, as the new component may change their answer.
    structureStamp.fetch_add(1, std::memory_order_relaxed);
    component->owner = &object;
    // The reference stays good after the move below: only ownership passes to the vector, the
    // component itself does not move.
    Component& attached = *component;
    object.components.push_back(std::move(component));
    List(attached);
    // On an active object the callbacks run before Attach returns, so whatever they read must be
    // set on the component beforehand. In an open build the object is inactive and they wait for
    // EndBuild.
    if (object.isActiveInHierarchy) ActivateComponent(attached);
    return attached;
}

World::CreationMark World::Mark() const noexcept {
    return {objectsCreated, Object::IssuedIds()};
}

World::Reservation World::Reserve(CreationMark amount) {
    // With 10 objects created and 3 asked for, the block is 10, 11 and 12, and the next ordinary
    // object gets 13. Numbers left unused stay as gaps, which do no harm to the order.
    Reservation reservation{objectsCreated, objectsCreated + amount.objects, Object::ReserveIds(amount.ids)};
    objectsCreated += amount.objects;
    return reservation;
}

World::ReservedScope::ReservedScope(World& world, Reservation& reservation) : world(world) {
    if (world.reserved != nullptr) throw std::logic_error("Reserved creation does not nest");
    // Held by pointer, so the numbers used are taken off the caller's reservation. It must outlive
    // the scope, and a later scope can go on from where this one stopped.
    world.reserved = &reservation;
    Object::DrawIdsFrom(&reservation.ids);
}

World::ReservedScope::~ReservedScope() {
    world.reserved = nullptr;
    Object::DrawIdsFrom(nullptr);
}

void World::BeginBuild() {
    ++buildDepth;
}

void World::EndBuild() {
    // An inner build only lowers the depth; its objects stay in the list until the outermost build
    // closes.
    if (--buildDepth > 0) return;
    std::vector<Ref<GameObject>> built;
    // Taken out first, because the activations below may open builds of their own, which then fill
    // a fresh list.
    built.swap(building);
    // All the waiting flags are cleared before the first activation. Otherwise Propagate, walking
    // down from a parent, would turn back at a child whose flag was still set.
    for (const Ref<GameObject>& handle : built) {
        if (GameObject* object = handle.Get()) object->waitingForBuild = false;
    }
    // Parents before children: creation order puts a builder's root first, and
    // Propagate walks down from whichever object is reached first.
    for (const Ref<GameObject>& handle : built) {
        GameObject* object = handle.Get();
        if (object == nullptr) continue;
        const bool target = object->isActiveSelf && ParentActive(*object);
        // Children already reached through their parent match their target by now and are passed
        // over.
        if (object->isActiveInHierarchy != target) Propagate(*object, target);
    }
}

GameObject& World::Instantiate(const Template& source, Transform* parent) {
    BeginBuild();
    GameObject& root = CreateObject(source.name() + "(Clone)");
    root.sourceTemplate = &source;
    try {
        source.Build(root);
    } catch (...) {
        // Destroyed while the build is still open, so the half-built copy is never activated.
        // EndBuild must still run, or the depth would stay raised and later objects would wait for
        // good.
        DestroyImmediate(root);
        EndBuild();
        throw;
    }
    if (parent != nullptr) root.transform().SetParent(parent, false);
    EndBuild();
    return root;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.IsAlive()) throw DeadHandleError("Instantiate of a destroyed object");
    if (original.sourceTemplate != nullptr) {
        // Copies of template-built objects are built afresh from the template,
        // then take the original's own flags and local pose.
        const auto* source = static_cast<const Template*>(original.sourceTemplate);
        // This outer build keeps the depth above zero when the inner Instantiate closes its own,
        // so the flags, pose and parent below are in place before any callback runs.
        BeginBuild();
        GameObject& copy = Instantiate(*source, nullptr);
        copy.SetName(original.name() + "(Clone)");
        copy.objectTag = original.objectTag;
        copy.objectLayer = original.objectLayer;
        copy.isActiveSelf = original.isActiveSelf;
        copy.transform().SetLocalPosition(original.transform().localPosition());
        copy.transform().SetLocalRotation(original.transform().localRotation());
        copy.transform().SetLocalScale(original.transform().localScale());
        if (parent != nullptr) copy.transform().SetParent(parent, false);
        EndBuild();
        return copy;
    }
    BeginBuild();
    GameObject& copy = CreateObject(original.name() + "(Clone)");
    {
        CopyRemap remap;
        CopyInto(original, copy);
        // Applied only once the whole tree is copied, when the pairs for every copied object and
        // component have been added, and before the build closes and callbacks can see the copy.
        remap.Apply();
    }
    if (parent != nullptr) copy.transform().SetParent(parent, false);
    EndBuild();
    return copy;
}

void World::CopyInto(const GameObject& original, GameObject& copy) {
    if (CopyRemap* remap = CopyRemap::Active()) {
        remap->AddPair(original, copy);
        remap->AddPair(original.transform(), copy.transform());
    }
    copy.objectTag = original.objectTag;
    copy.objectLayer = original.objectLayer;
    copy.flags = original.flags;
    copy.isActiveSelf = original.isActiveSelf;
    Transform& to = copy.transform();
    const Transform& from = original.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    // Starts at 1: CreateObject has already made the copy's transform, and its pose was set above.
    for (size_t i = 1; i < original.components.size(); ++i) {
        const Component& component = *original.components[i];
        if (!component.IsAlive()) continue;
        std::unique_ptr<Component> clone = component.cloner ? component.cloner(component) : nullptr;
        if (!clone) throw std::logic_error("Component " + component.TypeName() + " cannot be copied");
        clone->cloner = component.cloner;
        // Must be set before Attach: listing reads these bits to choose the override registries,
        // and activation reads the enabled flag.
        clone->overridden = component.overridden;
        clone->isEnabled = component.isEnabled;
        Component& attached = Attach(copy, std::move(clone));
        if (CopyRemap* remap = CopyRemap::Active()) remap->AddPair(component, attached);
    }
    for (Transform* child : from.Children()) {
        // Made after its parent and before its own children, so creation numbers run parents
        // first, as EndBuild expects.
        GameObject& childCopy = CreateObject(child->gameObject().name());
        CopyInto(child->gameObject(), childCopy);
        childCopy.transform().SetParent(&to, false);
    }
}

// ------------------------------------------------------------- transitions

bool World::ParentActive(const GameObject& object) noexcept {
    const Transform* parent = object.transform().parent();
    // A root counts as standing under an active parent, so its own flag alone decides.
    return parent == nullptr || parent->gameObject().isActiveInHierarchy;
}

void World::SetActive(GameObject& object, bool value) {
    if (!object.IsAlive()) throw DeadHandleError("SetActive on a destroyed object");
    if (object.isActiveSelf == value) return;
    object.isActiveSelf = value;
    // Turning the object on under an inactive parent only records the flag; the object goes active
    // later, when the parent does.
    Propagate(object, value && ParentActive(object));
}

void World::ParentChanged(GameObject& object) {
    structureStamp.fetch_add(1, std::memory_order_relaxed);
    const bool target = object.isActiveSelf && ParentActive(object);
    if (object.isActiveInHierarchy != target) Propagate(object, target);
}

void World::Propagate(GameObject& object, bool activeInHierarchy) {
    if (!object.IsAlive()) return;
    // Objects of an open build stay inactive until it closes.
    if (activeInHierarchy && object.waitingForBuild) return;
    if (object.isActiveInHierarchy == activeInHierarchy) return;
    // Set before the callbacks, so they see the new state and a nested SetActive is compared with
    // it.
    object.isActiveInHierarchy = activeInHierarchy;
    // Index walks: callbacks may add components or children as we go.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (!component.IsAlive()) continue;
        if (object.isActiveInHierarchy != activeInHierarchy) return;  // a callback flipped it back
        if (activeInHierarchy) {
            ActivateComponent(component);
        } else {
            DeactivateComponent(component);
        }
    }
    // The children as they are now: callbacks below may move them. Each level
    // keeps its copy on one shared stack, read by index as it may grow.
    thread_local std::vector<Transform*> childStack;
    // Each level owns the range from first to last. If a parent has 3 children at 0 to 2, a
    // child's own children start at 3, and the stack shrinks back to 3 when that call returns.
    const size_t first = childStack.size();
    const std::vector<Transform*>& children = object.transform().Children();
    childStack.insert(childStack.end(), children.begin(), children.end());
    const size_t last = childStack.size();
    struct Unwind {
        size_t first;
        // Trims this level's range on every way out, an exception included.
        ~Unwind() { childStack.resize(first); }
    } const unwind{first};
    for (size_t i = first; i < last; ++i) {
        Transform* child = childStack[i];
        if (!child->IsAlive() || child->parent() != &object.transform()) continue;
        GameObject& childObject = child->gameObject();
        // Reads the object's state anew for each child: if a callback has switched the object off
        // meanwhile, the remaining children get false instead of true.
        Propagate(childObject, activeInHierarchy && childObject.isActiveSelf && object.isActiveInHierarchy);
    }
}

void World::ActivateComponent(Component& component) {
    if (IsTransform(component)) return;
    // A callback may destroy the component, so it is checked through this handle after each call.
    Ref<Component> handle(component);
    if (!component.constructed) {
        // Set before the call so that re-entry cannot construct twice. Construction happens on the
        // first activation of the object, even for a disabled component.
        component.constructed = true;
        Engine::Guard(component, "OnConstruct", [&] { component.OnConstruct(); });
        if (!handle || !component.owner->isActiveInHierarchy) return;
    }
    if (component.isEnabled && !component.activeState) {
        component.activeState = true;
        Engine::Guard(component, "OnActivated", [&] { component.OnActivated(); });
        // Queued on each activation until it has started, so one component can stand here twice;
        // RunFirstFrames skips the second.
        if (handle && !component.started) pendingFirstFrame.push_back(std::move(handle));
    }
}

void World::DeactivateComponent(Component& component) {
    if (!component.activeState) return;
    // Cleared before the callback, so a nested deactivation finds nothing left to do.
    component.activeState = false;
    Engine::Guard(component, "OnDeactivated", [&] { component.OnDeactivated(); });
    Engine::Current().routines().StopAll(component);
}

void World::SetEnabled(Component& component, bool value) {
    if (!component.IsAlive()) throw DeadHandleError("enabled set on a destroyed component");
    if (IsTransform(component)) return;
    if (component.isEnabled == value) return;
    component.isEnabled = value;
    // On an inactive object only the flag changes; ActivateComponent reads it when the object
    // becomes active.
    if (component.owner == nullptr || !component.owner->isActiveInHierarchy) return;
    if (value) {
        ActivateComponent(component);
    } else {
        DeactivateComponent(component);
    }
}

// -------------------------------------------------------------- destruction

void World::Destroy(GameObject& object, float delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0) {
        // No mark is set yet, so the object stays findable until its time comes. Asked at time 12
        // with a delay of 3, it falls due at 15.
        delayedDestroys.push_back({Ref<Object>(&object), Time::time() + delaySeconds});
        return;
    }
    if (!Engine::Current().IsInFrame()) {
        DestroyImmediate(object);
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Hides the whole subtree from IsFindable at once, though its components go on running until
    // the queue is worked off.
    for (GameObject* each : subtree) each->pendingDestroy = true;
    destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component, float delaySeconds) {
    if (!component.IsAlive()) return;
    if (IsTransform(component)) {
        LogError("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroys.push_back({Ref<Object>(&component), Time::time() + delaySeconds});
    } else if (!Engine::Current().IsInFrame()) {
        DestroyImmediate(component);
    } else {
        destroyQueue.emplace_back(&component);
    }
}

void World::RunDueDestructions(double now) {
    // Delayed ones first, in the order asked, then the frame's deferred ones.
    std::vector<DelayedDestroy> later;
    std::vector<Ref<Object>> due;
    for (DelayedDestroy& each : delayedDestroys) {
        if (each.due <= now) {
            due.push_back(each.target);
        } else {
            later.push_back(each);
        }
    }
    delayedDestroys.swap(later);
    std::vector<Ref<Object>> queued;
    // Both lists are taken out before anything is destroyed, so requests made by the callbacks
    // below wait for the next call.
    queued.swap(destroyQueue);
    due.insert(due.end(), queued.begin(), queued.end());
    for (const Ref<Object>& target : due) {
        // A null target fails both casts and is skipped.
        if (auto* object = dynamic_cast<GameObject*>(target.Get())) {
            DestroyImmediate(*object);
        } else if (auto* component = dynamic_cast<Component*>(target.Get())) {
            DestroyImmediate(*component);
        }
    }
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) {
        if (child->IsAlive()) CollectSubtree(child->gameObject(), out);
    }
}

void World::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* each : subtree) each->pendingDestroy = true;
    // Every active component hears OnDeactivated, then every constructed one
    // hears OnRemoved, parents before children in both passes.
    for (GameObject* each : subtree) {
        if (!each->IsAlive()) continue;
        // The size is read on every turn, as a callback may add components.
        for (size_t i = 0; i < each->components.size(); ++i) {
            if (each->components[i]->IsAlive()) DeactivateComponent(*each->components[i]);
        }
    }
    for (GameObject* each : subtree) {
        if (!each->IsAlive()) continue;
        for (size_t i = 0; i < each->components.size(); ++i) {
            Component& component = *each->components[i];
            if (!component.IsAlive()) continue;
            // A component whose object was never active has heard no OnConstruct, so it hears no
            // OnRemoved either.
            if (component.constructed && !IsTransform(component)) {
                Engine::Guard(component, "OnRemoved", [&] { component.OnRemoved(); });
            }
        }
    }
    // Unlinked only after both callback passes, so callbacks can still reach the parent.
    if (Transform* parent = object.transform().parent()) parent->RemoveChild(&object.transform());
    object.transform().parentTransform = nullptr;
    object.transform().MovedWorld();
    for (GameObject* each : subtree) {
        for (auto& component : each->components) KillComponent(*component);
        each->MarkDead();
    }
    // Nothing is freed here. Pointers and index walks in progress stay valid until Compact.
    hasDead = true;
}

void World::DestroyImmediate(Component& component) {
    if (!component.IsAlive()) return;
    if (IsTransform(component)) {
        LogError("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    DeactivateComponent(component);
    if (component.constructed) Engine::Guard(component, "OnRemoved", [&] { component.OnRemoved(); });
    KillComponent(component);
}

// The common end of both destruction paths, for transforms too. It calls no lifecycle callback;
// callers have done that. A second call does nothing.
void World::KillComponent(Component& component) {
    if (!component.IsAlive()) return;
    structureStamp.fetch_add(1, std::memory_order_relaxed);
    Engine& engine = Engine::Current();
    engine.routines().StopAll(component);
    engine.invokes().CancelAll(component);
    component.activeState = false;
    Unlist(component);
    component.MarkDead();
    hasDead = true;
}

// ---------------------------------------------------------------- registries

namespace {

// Turns each callback into a plain function, so the override registries take the same kind of
// filter as the typed ones.
template <OptionalCallback callback>
bool OverridesCallback(const Component& component) {
    return component.Overrides(callback);
}

// The order must follow the bit order of OptionalCallback: Overriding uses the position of a
// callback's bit as the index here.
constexpr std::array<ComponentRegistry::Filter, kOptionalCallbackCount> kOverrideFilters = {
    &OverridesCallback<OptionalCallback::RootMotion>,
    &OverridesCallback<OptionalCallback::PostProcessImage>,
    &OverridesCallback<OptionalCallback::DrawImmediateGui>,
    &OverridesCallback<OptionalCallback::FrameUpdate>,
    &OverridesCallback<OptionalCallback::LateFrameUpdate>,
    &OverridesCallback<OptionalCallback::PhysicsStep>,
};

constexpr size_t kMaxRegistries = 64;  // one bit each in Component::registries

// Whether a component belongs to a typed registry is a fact about its type
// alone: it is settled by one cast the first time a component of that type
// meets that registry, and read from these bits from then on.
struct TypeRegistries {
    // Bits by slot. A bit in members means something only once the same bit in settled is set.
    uint64_t settled = 0;
    uint64_t members = 0;
};

// Keyed by the type's identity; a type seen under two identities (across a
// shared library's edge) only settles its bits twice. One table a thread, as
// each thread runs its own worlds.
TypeRegistries& TypeRegistriesOf(const Component& component) {
    struct Recent {
        const std::type_info* type = nullptr;
        TypeRegistries* entry = nullptr;
    };
    // A scene's builder alternates a handful of types (each object's
    // transform, then its own): a few recent ones answer most look-ups.
    constexpr size_t kRecentTypes = 16;
    thread_local std::unordered_map<const std::type_info*, TypeRegistries> byType;
    thread_local std::array<Recent, kRecentTypes> recent{};
    const std::type_info* type = &typeid(component);
    Recent& line = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kRecentTypes];
    if (line.type != type) line = {type, &byType[type]};  // the map's elements stay put as it grows
    return *line.entry;
}

bool Belongs(const Component& component, size_t slot, ComponentRegistry::Filter accepts) {
    // The override registries read the component's own bits: no cast to save.
    if (slot < kOptionalCallbackCount) return accepts(component);
    TypeRegistries& type = TypeRegistriesOf(component);
    const uint64_t bit = uint64_t{1} << slot;
    if ((type.settled & bit) == 0) {
        if (accepts(component)) type.members |= bit;
        type.settled |= bit;
    }
    return (type.members & bit) != 0;
}

}  // namespace

// The list is made on the first call, so code that runs before main can already add to it.
std::vector<ListOpener>& StartListOpeners() {
    static std::vector<ListOpener> openers;
    return openers;
}

size_t World::NewRegistrySlot() {
    // Numbering starts after the override slots. ComponentsOf keeps its slot in a static, so each
    // type draws one number for the whole process.
    static std::atomic<size_t> next{kOptionalCallbackCount};
    const size_t slot = next.fetch_add(1);
    if (slot >= kMaxRegistries) throw std::logic_error("Too many component registries");
    return slot;
}

ComponentRegistry& World::Overriding(OptionalCallback callback) {
    // The position of the lowest set bit is the slot: a callback with value 4 gives slot 2 and the
    // third filter.
    const auto slot = static_cast<size_t>(std::countr_zero(static_cast<unsigned>(callback)));
    return RegistryAt(slot, kOverrideFilters[slot]);
}

// The override lists and the lists modules asked for are opened now, empty,
// so that no first frame walks a whole scene to open one.
World::World() {
    for (size_t slot = 0; slot < kOptionalCallbackCount; ++slot)
        (void)RegistryAt(slot, kOverrideFilters[slot]);
    for (const ListOpener open : StartListOpeners()) open(*this);
}

ComponentRegistry& World::RegistryAt(size_t slot, ComponentRegistry::Filter accepts) {
    if (slot < registries.size() && registries[slot]) return *registries[slot];
    // Slots are numbered across all worlds, so this world may have gaps, which stay null.
    // Registries are held by pointer, so references handed out survive the resize.
    if (registries.size() <= slot) registries.resize(slot + 1);
    auto made = std::make_unique<ComponentRegistry>(accepts);
    // The world's lists are in walk order already.
    for (const auto& object : objects) {
        if (!object->IsAlive()) continue;
        for (const auto& component : object->components) {
            if (!component->IsAlive() || !Belongs(*component, slot, accepts)) continue;
            made->Append({component->walkOrder, component.get()});
            // The component carries the bit too, as Unlist goes by these bits alone.
            component->registries |= uint64_t{1} << slot;
        }
    }
    registries[slot] = std::move(made);
    openRegistries |= uint64_t{1} << slot;
    return *registries[slot];
}

// The override registries read the component's own bits, one for one; the
// typed ones read its type's settled bits, settling those of registries
// opened since that type was last met.
uint64_t World::RegistriesFor(const Component& component) const {
    // A count of 6 gives 63, the six lowest bits.
    constexpr uint64_t kOverrideSlots = (uint64_t{1} << kOptionalCallbackCount) - 1;
    const uint64_t typed = openRegistries & ~kOverrideSlots;
    TypeRegistries& type = TypeRegistriesOf(component);
    // Each turn takes the lowest set bit and then clears it: 0b1010 gives slot 1, then slot 3.
    // Only open registries are in the mask, so the pointer read below is never null.
    for (uint64_t unsettled = typed & ~type.settled; unsettled != 0; unsettled &= unsettled - 1) {
        const auto slot = static_cast<size_t>(std::countr_zero(unsettled));
        if (registries[slot]->accepts(component)) type.members |= uint64_t{1} << slot;
        type.settled |= uint64_t{1} << slot;
    }
    return (component.overridden & openRegistries & kOverrideSlots) | (type.members & typed);
}

void World::List(Component& component) {
    GameObject& object = *component.owner;
    // The creation number fills the high half and the component's place the low half: object 3
    // with its counter at 2 gives 3 * 2^32 + 2. Comparing these numbers orders by object first,
    // then by attachment. The counter is not lowered on removal, so places are not reused.
    component.walkOrder = (uint64_t{object.creationNumber} << 32) | object.componentsAdded++;
    const uint64_t members = RegistriesFor(component);
    for (uint64_t bits = members; bits != 0; bits &= bits - 1)
        registries[static_cast<size_t>(std::countr_zero(bits))]->Add(component);
    component.registries |= members;
}

void World::Unlist(Component& component) {
    for (uint64_t bits = component.registries; bits != 0; bits &= bits - 1) {
        registries[static_cast<size_t>(std::countr_zero(bits))]->Remove(component);
    }
    component.registries = 0;
}

bool World::IsRunning(const Component& component) noexcept {
    // Only a live component is active; and it is active only while its object
    // is active in the hierarchy, except inside that object's own activation
    // change, which the check on the object covers.
    return component.activeState && component.started && component.owner->isActiveInHierarchy;
}

void World::DestroySceneObjects() {
    // Roots returns a copy, so callbacks may change the scene meanwhile. A root that one of them
    // destroyed is still in memory, and DestroyImmediate returns at once for it.
    for (GameObject* root : Roots()) {
        if (!root->SurvivesSceneLoad()) DestroyImmediate(*root);
    }
}

void World::DestroyEverything() {
    for (GameObject* root : Roots()) DestroyImmediate(*root);
    // Cleared after the destruction, so requests its callbacks queued are dropped as well.
    delayedDestroys.clear();
    destroyQueue.clear();
    pendingFirstFrame.clear();
    Compact();
}

void World::Compact() {
    if (!hasDead) return;
    hasDead = false;
    // Registries go first: they hold bare pointers to components, which must be dropped before the
    // erasures below free them.
    for (const auto& registry : registries) {
        if (registry) registry->Compact();
    }
    for (auto& object : objects) {
        // A dead object is freed whole further down, components included.
        if (!object->IsAlive()) continue;
        auto& list = object->components;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return !c->IsAlive(); }),
                   list.end());
    }
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& o) { return !o->IsAlive(); }),
                  objects.end());
}

// ------------------------------------------------------------------- walks

bool World::IsFindable(const GameObject& object) noexcept {
    return object.IsAlive() && !object.pendingDestroy && object.isActiveInHierarchy;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects) {
        if (object->IsAlive() && object->transform().parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

void World::RunFirstFrames() {
    std::vector<Ref<Component>> waiting;
    // Components activated by the callbacks below join a fresh list and get their first frame on
    // the next call.
    waiting.swap(pendingFirstFrame);
    for (const Ref<Component>& handle : waiting) {
        Component* component = handle.Get();
        if (component == nullptr || component->started) continue;
        if (!component->isActiveAndEnabled()) {
            // Disabled again before its first frame: it starts when it next runs.
            continue;
        }
        // Set before the callback, so IsRunning can already hold for the component inside its own
        // first frame.
        component->started = true;
        Engine::Guard(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
    }
}

// ------------------------------------------------------------ free functions

void Destroy(GameObject& object, float delaySeconds) {
    CurrentWorld().Destroy(object, delaySeconds);
}
void Destroy(Component& component, float delaySeconds) {
    CurrentWorld().Destroy(component, delaySeconds);
}
void DestroyImmediate(GameObject& object) {
    CurrentWorld().DestroyImmediate(object);
}
void DestroyImmediate(Component& component) {
    CurrentWorld().DestroyImmediate(component);
}

void DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, because DestroySceneObjects asks only roots whether they survive;
    // the whole tree is then kept with it.
    object.transform().root().gameObject().markedPersistent = true;
}

}  // namespace engine
