#include "game/economy/later_cards.h"

#include "engine/core/transform.h"

namespace {

// What a card's hierarchy holds in creation numbers: its objects, and an id
// for each and for each of their components. Two marks around its build
// would also count a service its set-up started elsewhere.
engine::World::CreationMark CostOf(const engine::GameObject& root) {
    engine::World::CreationMark cost{1, 1 + static_cast<int>(root.Components().size())};
    const engine::Transform& transform = root.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        const engine::World::CreationMark child = CostOf(transform.GetChild(i)->gameObject());
        cost.objects += child.objects;
        cost.ids += child.ids;
    }
    return cost;
}

}  // namespace

void LaterCards::SetAside(const engine::GameObject& first, size_t others) {
    cost = CostOf(first);
    const auto copies = static_cast<uint32_t>(others);
    block = engine::CurrentWorld().Reserve({cost.objects * copies, cost.ids * static_cast<int>(copies)});
}
