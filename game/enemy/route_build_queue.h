#pragma once
// Routes whose points are made after the route object itself, a few routes a
// frame, in creation numbers and instance ids set aside when the route was
// made: walks, lists, look-ups and ids come out as if every point had been
// made with its route. A map's spawner asset makes a thousand points, which
// one frame of the set-up would otherwise carry alone.
//
// Whoever reads a route's points calls FinishAll first; the spawners do it
// before they look a route up, and NavPointRoute::PrepareRoute does.

#include <cstddef>
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/world.h"

class NavPointRoute;

class RouteBuildQueue final {
public:
    // Makes the route's points; it must make exactly what `places` holds.
    using BuildPoints = std::function<void(NavPointRoute& route)>;

public:  // commands
    static void Add(NavPointRoute& route, engine::World::Reservation places, BuildPoints build);
    // Builds every route waiting, at once. Not from inside a walk of the
    // components (a frame update): points put in between would upset it.
    static void FinishAll();
    static void ResetForTesting();

public:  // queries
    [[nodiscard]] static bool IsEmpty() noexcept;

private:
    static void BuildNext(size_t routes);
};
