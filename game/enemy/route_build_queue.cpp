#include "game/enemy/route_build_queue.h"

#include <deque>
#include <stdexcept>
#include <utility>

#include "engine/core/frame_system.h"
#include "game/core/static_reset.h"
#include "game/enemy/nav_point_route.h"

namespace {

// A map's routes are done in the two frames after the spawner's, ahead of the
// frame that fills the enemy pools.
constexpr size_t kRoutesPerFrame = 24;

struct Waiting {
    engine::Ref<NavPointRoute> route;
    engine::World::Reservation places;
    RouteBuildQueue::BuildPoints build;
};

std::deque<Waiting> waiting;

// Between the frame's updates and its routines: outside every component walk.
engine::FrameSystem& BuildSystem() {
    static engine::FrameSystem system(engine::FramePhase::Update, "RouteBuilds");
    return system;
}

const StaticReset kReset{"RouteBuildQueue", &RouteBuildQueue::ResetForTesting};

}  // namespace

void RouteBuildQueue::Add(NavPointRoute& route, engine::World::Reservation places, BuildPoints build) {
    waiting.push_back({engine::Ref<NavPointRoute>(route), places, std::move(build)});
    BuildSystem().EnsureAdded([] { BuildNext(kRoutesPerFrame); });
}

void RouteBuildQueue::FinishAll() {
    if (!waiting.empty()) BuildNext(waiting.size());
}

void RouteBuildQueue::ResetForTesting() {
    waiting.clear();
}

bool RouteBuildQueue::IsEmpty() noexcept {
    return waiting.empty();
}

void RouteBuildQueue::BuildNext(size_t routes) {
    for (size_t built = 0; built < routes && !waiting.empty(); ++built) {
        Waiting next = std::move(waiting.front());
        waiting.pop_front();
        // A route gone with its scene leaves its places empty, as its points would have gone.
        NavPointRoute* route = next.route.Get();
        if (route == nullptr) continue;
        {
            const engine::World::ReservedScope scope(engine::CurrentWorld(), next.places);
            next.build(*route);
        }
        if (next.places.next != next.places.end || next.places.ids.next != next.places.ids.end)
            throw std::logic_error("a route's points did not fill the places set aside for them");
    }
}
