#pragma once
// The component lists every world opens when it is made, while it is empty.
// A typed list opened on first use walks every component alive then, and for
// a pass that first runs after a scene's build that is the whole scene, in
// one frame. A module whose pass walks one kind every frame asks for its list
// with a namespace-scope constant: `const bool kListed = ListFromTheStart<Camera>();`.

#include <vector>

#include "engine/core/world.h"

namespace engine {

using ListOpener = void (*)(World&);

// The openers asked for so far, in the order asked; a new world runs them all.
[[nodiscard]] std::vector<ListOpener>& StartListOpeners();

template <class T>
bool ListFromTheStart() {
    StartListOpeners().push_back([](World& world) { (void)world.ComponentsOf<T>(); });
    return true;
}

}  // namespace engine
