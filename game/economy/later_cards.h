#pragma once
// Cards of a page made after its first, in the creation numbers and ids they
// would have taken had they been made with it.

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

// Cards of a page made after its first: the creation numbers and ids they
// take are set aside where the first was made, so they stand in the world's
// order, registries and ids where cards made at once would.
class LaterCards {
public:
    // `first` was just made; every other card is built as it is, so holds as
    // many objects and ids.
    void SetAside(const engine::GameObject& first, size_t others);
    // Makes one card with `make` under the numbers set aside. A card set up
    // before made objects of its own elsewhere (a service's first use), which
    // took numbers set aside: one that no longer fits takes new ones rather
    // than run the block out.
    template <class Make>
    void MakeOne(Make&& make) {
        if (block.end - block.next < cost.objects || block.ids.end - block.ids.next < cost.ids) {
            make();
            return;
        }
        const engine::World::ReservedScope scope(engine::CurrentWorld(), block);
        make();
    }

    // As MakeOne, the card made as one piece, so it switches on set up.
    template <class Make>
    void BuildOne(Make&& make) {
        MakeOne([&make] {
            engine::World& world = engine::CurrentWorld();
            world.BeginBuild();
            try {
                make();
            } catch (...) {
                world.EndBuild();
                throw;
            }
            world.EndBuild();
        });
    }

private:
    engine::World::CreationMark cost;  // what each card holds
    engine::World::Reservation block;
};
