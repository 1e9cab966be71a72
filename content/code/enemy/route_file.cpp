#include "content/code/enemy/route_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/matrix4x4.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/route_build_queue.h"

namespace content {
namespace {

template <class Where>
engine::Vector3 Position(const std::vector<float>& xyz, const Where& where) {
    if (xyz.size() != 3) throw std::invalid_argument(where() + ": a position needs three numbers");
    return {xyz[0], xyz[1], xyz[2]};
}

// `toParent` is the parent's world-to-local matrix, worked out once for all
// its points: SetPosition would invert it again for each, the same bits.
template <class T>
T& Place(engine::Transform& parent, const engine::Matrix4x4& toParent, const std::string& name,
         engine::Vector3 position) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(toParent.MultiplyPoint3x4(position));
    return object.AddComponent<T>();
}

// One route's points by name while its links are made. The last point of a
// name wins and the attack points come after the walking points, as when
// each was entered into a map of names in that order. The slots are kept
// from route to route.
class BuiltPoints {
public:
    void Clear() noexcept { entries.clear(); }
    void Add(std::string_view name, Point& point) { entries.push_back({name, &point}); }
    // After the last Add: sorted by name, the later of equal names first.
    void Seal() {
        for (size_t i = 0; i < entries.size(); ++i) entries[i].order = i;
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.name != b.name ? a.name < b.name : a.order > b.order;
        });
    }
    // Every link was checked before the build: a miss is a bug.
    [[nodiscard]] Point& Find(std::string_view name) const {
        const auto found =
            std::lower_bound(entries.begin(), entries.end(), name,
                             [](const Entry& entry, std::string_view n) { return entry.name < n; });
        if (found == entries.end() || found->name != name)
            throw std::logic_error("a route link to an unchecked name \"" + std::string(name) + "\"");
        return *found->point;
    }

private:
    struct Entry {
        std::string_view name;  // the record's, which outlives the build
        Point* point = nullptr;
        size_t order = 0;
    };
    std::vector<Entry> entries;
};

// One route's point names, found by hash: the start checks every map's
// routes (about a thousand names a map), and a set of strings would copy each
// name into a node of its own. The slots are kept from route to route.
class RouteNames {
public:
    static constexpr unsigned kPoint = 1, kAttackPoint = 2;

    void Fill(const NavRouteRecord& route) {
        std::size_t capacity = 16;
        while (capacity < 2 * (route.points.size() + route.attackPoints.size())) capacity *= 2;
        slots.assign(capacity, Slot{});
        for (const NavPointRecord& point : route.points) Add(point.name, kPoint);
        for (const AttackPointRecord& point : route.attackPoints) Add(point.name, kAttackPoint);
    }

    // kPoint, kAttackPoint or both for a name of the route; 0 for any other.
    [[nodiscard]] unsigned KindsOf(std::string_view name) const noexcept {
        for (std::size_t at = Hash(name) & (slots.size() - 1);; at = (at + 1) & (slots.size() - 1)) {
            const Slot& slot = slots[at];
            if (slot.kinds == 0 || slot.name == name) return slot.kinds;
        }
    }

private:
    struct Slot {
        std::string_view name;
        unsigned kinds = 0;  // 0: free
    };

    void Add(std::string_view name, unsigned kind) {
        std::size_t at = Hash(name) & (slots.size() - 1);
        while (slots[at].kinds != 0 && slots[at].name != name) at = (at + 1) & (slots.size() - 1);
        slots[at].name = name;
        slots[at].kinds |= kind;
    }

    // FNV-1a: the names are short, and a few bytes each hash quickly.
    [[nodiscard]] static std::size_t Hash(std::string_view name) noexcept {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    std::vector<Slot> slots;  // a power of two, at most half full
};

NavPointRoute& PlaceRoute(const NavRouteRecord& data, engine::Transform& parent,
                          const engine::Matrix4x4& toParent) {
    auto& route = Place<NavPointRoute>(parent, toParent, "Route" + std::to_string(data.id), {});
    route.minP0 = data.minP0;
    route.maxP0 = data.maxP0;
    route.minP1 = data.minP1;
    route.maxP1 = data.maxP1;
    route.minSpeedMultiplier = data.minSpeedMultiplier;
    route.maxSpeedMultiplier = data.maxSpeedMultiplier;
    route.forceStartIndex = data.forceStartIndex;
    route.statrtIndex = data.startIndex;
    return route;
}

template <class Record>
engine::Vector3 PointPosition(const std::string& map, const NavRouteRecord& data, const char* kind,
                              const Record& point) {
    // Only a bad position needs the route's name in words.
    return Position(point.position,
                    [&] { return map + " route " + std::to_string(data.id) + kind + point.name; });
}

// The route's points, then their links, which may name any point of the route.
void PlacePoints(const std::string& map, const NavRouteRecord& data, NavPointRoute& route,
                 const engine::Matrix4x4& toRoute, BuiltPoints& byName) {
    byName.Clear();
    route.points.reserve(data.points.size());
    for (const NavPointRecord& p : data.points) {
        auto& point =
            Place<NavPoint>(route.transform(), toRoute, p.name, PointPosition(map, data, " point ", p));
        point.idle = p.idle;
        point.stoppable = p.stoppable;
        point.navPointRoute = &route;
        route.points.emplace_back(&point);
        byName.Add(p.name, point);
    }
    route.attackPoints.reserve(data.attackPoints.size());
    for (const AttackPointRecord& a : data.attackPoints) {
        auto& point = Place<AttackPoint>(route.transform(), toRoute, a.name,
                                         PointPosition(map, data, " attack point ", a));
        point.navPointRoute = &route;
        route.attackPoints.emplace_back(&point);
        byName.Add(a.name, point);
    }
    byName.Seal();
    for (size_t i = 0; i < data.points.size(); ++i) {
        NavPoint& point = *route.points[i];
        const NavPointRecord& record = data.points[i];
        point.nextPoints.reserve(record.next.size());
        for (const std::string& next : record.next) point.AddNextPoint(byName.Find(next));
        point.attackPoints.reserve(record.attack.size());
        for (const std::string& attack : record.attack)
            point.attackPoints.emplace_back(dynamic_cast<AttackPoint*>(&byName.Find(attack)));
        point.CheckDeathSide();
    }
    for (size_t i = 0; i < data.attackPoints.size(); ++i) {
        AttackPoint& point = *route.attackPoints[i];
        for (const std::string& next : data.attackPoints[i].next) point.AddNextPoint(byName.Find(next));
        point.CheckDeathSide();
    }
}

}  // namespace

MapRoutesRecord LoadMapRoutes(const std::filesystem::path& contentFolder, const std::string& name) {
    const std::filesystem::path file = contentFolder / "routes" / (name + ".json");
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("no route file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return engine::FromJson<MapRoutesRecord>(text.str(), engine::JsonReading::Strict);
    } catch (const engine::JsonError& error) {
        throw std::invalid_argument(file.string() + ": " + error.what());
    }
}

void CheckRouteLinks(const std::string& map, const std::vector<NavRouteRecord>& routes) {
    RouteNames names;
    for (const NavRouteRecord& data : routes) {
        names.Fill(data);
        const auto where = [&map, &data] { return map + " route " + std::to_string(data.id); };
        const auto check = [&](const std::string& from, const std::string& name) {
            if (names.KindsOf(name) == 0)
                throw std::invalid_argument(where() + " point " + from + ": no point \"" + name + "\"");
        };
        for (const NavPointRecord& p : data.points) {
            for (const std::string& next : p.next) check(p.name, next);
            for (const std::string& attack : p.attack) {
                check(p.name, attack);
                if ((names.KindsOf(attack) & RouteNames::kAttackPoint) == 0)
                    throw std::invalid_argument(where() + " point " + p.name + ": \"" + attack +
                                                "\" is no attack point");
            }
        }
        for (const AttackPointRecord& a : data.attackPoints) {
            for (const std::string& next : a.next) check(a.name, next);
        }
    }
}

std::vector<NavPointRoute*> BuildMapRoutes(const MapRoutesRecord& record, engine::Transform& parent) {
    CheckRouteLinks(record.map, record.routes);
    return BuildMapRoutes(record.map, record.routes, parent);
}

std::vector<NavPointRoute*> BuildMapRoutes(const std::string& map, const std::vector<NavRouteRecord>& routes,
                                           engine::Transform& parent) {
    std::vector<NavPointRoute*> built;
    built.reserve(routes.size());
    BuiltPoints byName;
    const engine::Matrix4x4 toPool = parent.worldToLocalMatrix();
    for (const NavRouteRecord& data : routes) {
        NavPointRoute& route = PlaceRoute(data, parent, toPool);
        PlacePoints(map, data, route, route.transform().worldToLocalMatrix(), byName);
        built.push_back(&route);
    }
    return built;
}

std::vector<NavPointRoute*> StartMapRoutes(const std::string& map,
                                           std::shared_ptr<const std::vector<NavRouteRecord>> routes,
                                           engine::Transform& parent) {
    // A bad position fails the build here, not in a later frame.
    for (const NavRouteRecord& data : *routes) {
        for (const NavPointRecord& p : data.points) static_cast<void>(PointPosition(map, data, " point ", p));
        for (const AttackPointRecord& a : data.attackPoints)
            static_cast<void>(PointPosition(map, data, " attack point ", a));
    }
    std::vector<NavPointRoute*> built;
    built.reserve(routes->size());
    engine::World& world = engine::CurrentWorld();
    const engine::Matrix4x4 toPool = parent.worldToLocalMatrix();
    for (size_t index = 0; index < routes->size(); ++index) {
        const NavRouteRecord& data = (*routes)[index];
        const engine::World::CreationMark before = world.Mark();
        NavPointRoute& route = PlaceRoute(data, parent, toPool);
        const engine::World::CreationMark after = world.Mark();
        // Each point is an object with one component, as the route is.
        const auto points = static_cast<uint32_t>(data.points.size() + data.attackPoints.size());
        const engine::World::Reservation places = world.Reserve(
            {(after.objects - before.objects) * points, (after.ids - before.ids) * static_cast<int>(points)});
        // The route's matrix as it stands now, so the points take the bits they would have taken now.
        const engine::Matrix4x4 toRoute = route.transform().worldToLocalMatrix();
        RouteBuildQueue::Add(route, places, [map, routes, index, toRoute](NavPointRoute& made) {
            BuiltPoints byName;
            PlacePoints(map, (*routes)[index], made, toRoute, byName);
        });
        built.push_back(&route);
    }
    return built;
}

}  // namespace content
