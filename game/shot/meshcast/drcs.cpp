/*
 * Answers ray queries against the registered meshes together with one physics ray for the walls.
 * CastAll gathers mesh hits, on workers or on the main thread, drops those behind the wall unless
 * colliders are ignored, sorts them by distance and puts the wall's own hit last; the single-hit
 * form takes the front of that list. RayCastAllBody goes another way, through the spawner's
 * enemies. The mesh list, tag names and ray cache are static, while the layer mask and the
 * switches are read from the current instance. In the collecting loops a mesh that throws is
 * logged once and skipped.
 */
#include "game/shot/meshcast/drcs.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/physics.h"
#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/mesh_batches.h"

static const StaticReset kReset{"DRCS", &DRCS::ResetForTesting};

namespace {

constexpr const char* kLogTag = "DRCS: ";

// The meshes whose cast failed, each reported once.
std::vector<const void*> reportedFailures;

void ReportFailure(const engine::Ref<DRCM>& mesh, const char* what) {
    // The identity is compared instead of the object, so a mesh that has since been destroyed can
    // still be recognised and reported.
    const void* identity = mesh.Identity();
    if (std::find(reportedFailures.begin(), reportedFailures.end(), identity) != reportedFailures.end())
        return;
    reportedFailures.push_back(identity);
    const DRCM* alive = mesh.Get();
    engine::LogError(std::string(kLogTag) + "the cast of mesh \"" +
                     (alive != nullptr ? alive->gameObject().name() : std::string("(destroyed)")) +
                     "\" failed and is skipped: " + what);
}

// The physics ray against the instance's layers: the wall the meshes must be in front of.
struct Obstacle {
    bool exists = false;
    engine::RaycastHit hit;
};

Obstacle CastObstacle(const DRCRay& ray, float distance) {
    Obstacle obstacle;
    // Without an instance the mask is 0, which selects no layer.
    obstacle.exists = engine::Physics::Raycast(ray.P0, ray.P1, obstacle.hit, distance, DRCS::LayerMask());
    return obstacle;
}

DRCHitInfoRef ColliderHit(const Obstacle& obstacle) {
    auto hit = std::make_shared<DRCHitInfo>();
    engine::Transform* t = obstacle.hit.transform();
    hit->hitObject = t != nullptr ? &t->gameObject() : nullptr;
    hit->shapeTransform = t;
    hit->hitPoint = obstacle.hit.point;
    hit->hitNormal = obstacle.hit.normal;
    hit->hitDistance = obstacle.hit.distance;
    hit->drcTag = t != nullptr ? t->gameObject().tag() : std::string();
    // Tells a wall from a mesh hit. The triangle index and mesh pointer are not set here, so check
    // this type before using them.
    hit->hitObjectType = ObjectType::Collider;
    return hit;
}

// Keeps a mesh hit in front of the obstacle (or anywhere with ignoreColliders), within the distance.
void Offer(std::vector<DRCHitInfoRef>& kept, const DRCHitInfoRef& h, float distance, bool ignoreColliders,
           const Obstacle& obstacle) {
    const float d = h->hitDistance;
    const bool keep =
        ignoreColliders || !obstacle.exists ? d <= distance : d <= obstacle.hit.distance && d <= distance;
    if (keep) kept.push_back(h);
}

bool Contains(const std::vector<std::string>& groups, const std::string& id) {
    return std::find(groups.begin(), groups.end(), id) != groups.end();
}

// The meshes the cast takes part in: all, or those of the listed groups.
using Selection = const std::vector<std::string>*;

bool Selected(const DRCM& mesh, Selection groups) {
    // A null selection means no filter, whereas an empty list selects no mesh at all.
    return groups == nullptr || Contains(*groups, mesh.DRCGroupID);
}

// Runs in three passes: preparation on the main thread, the triangle work through RunMeshBatches,
// then completion on the main thread again. The toProcess flag of each mesh links the passes.
void CollectOnWorkers(const DRCRay& ray, float distance, bool ignoreColliders, const Obstacle& obstacle,
                      Selection groups, std::vector<DRCHitInfoRef>& kept) {
    std::vector<engine::Ref<DRCM>>& meshes = DRCS::DRCSObjects;
    const size_t count = meshes.size();
    for (size_t i = 0; i < count; ++i) {
        DRCM* mesh = meshes[i].Get();
        if (mesh == nullptr) continue;
        if (!Selected(*mesh, groups)) {
            // The last pass looks only at this flag, so a value left from an earlier cast would
            // bring an unselected mesh back in.
            mesh->toProcess = false;
            continue;
        }
        try {
            mesh->PreProcessRCMT(ray, distance);
        } catch (const std::exception& error) {
            // The throw may have come after the flag was raised, so it is cleared to keep the
            // half-prepared mesh out of the last pass.
            mesh->toProcess = false;
            ReportFailure(meshes[i], error.what());
        }
    }
    static std::vector<std::string> failures;  // main thread only; kept so a warm cast allocates none
    RunMeshBatches(
        meshes, count, [&ray, distance](DRCM& mesh) { mesh.RayCastRCMT(ray, distance); }, failures);
    // Relies on RunMeshBatches leaving an entry for each mesh index, empty where nothing failed.
    for (size_t i = 0; i < count; ++i) {
        if (!failures[i].empty()) ReportFailure(meshes[i], failures[i].c_str());
    }
    // Hits are offered in registry order, whatever order the workers finished in, so equal
    // distances sort the same way each time.
    for (size_t i = 0; i < count; ++i) {
        DRCM* mesh = meshes[i].Get();
        if (mesh == nullptr || !mesh->toProcess) continue;
        try {
            DRCHitInfoRef h;
            if (mesh->PostProcessRCMT(h)) Offer(kept, h, distance, ignoreColliders, obstacle);
        } catch (const std::exception& error) {
            ReportFailure(meshes[i], error.what());
        }
    }
}

void CollectOnMainThread(const DRCRay& ray, float distance, bool ignoreColliders, const Obstacle& obstacle,
                         Selection groups, std::vector<DRCHitInfoRef>& kept) {
    std::vector<engine::Ref<DRCM>>& meshes = DRCS::DRCSObjects;
    const size_t count = meshes.size();
    for (size_t i = 0; i < count; ++i) {
        DRCM* mesh = meshes[i].Get();
        if (mesh == nullptr) continue;
        if (groups != nullptr && !Selected(*mesh, groups)) {
            mesh->toProcess = false;
            continue;
        }
        // The plain form casts live meshes only; the grouped form every listed one.
        if (groups == nullptr && !mesh->IsLiveInScene()) continue;
        try {
            DRCHitInfoRef h;
            if (mesh->RayCast(ray, distance, h)) Offer(kept, h, distance, ignoreColliders, obstacle);
        } catch (const std::exception& error) {
            ReportFailure(meshes[i], error.what());
        }
    }
}

bool CastAll(const DRCRay& ray, float distance, std::vector<DRCHitInfoRef>& hitInfos, bool ignoreColliders,
             Selection groups) {
    // `hitInfos` keeps its old content here, as it does on a miss.
    if (distance == 0) return false;
    const DRCS* configuration = DRCS::instance.Get();
    const bool caching = configuration != nullptr && configuration->cachingRays;
    if (caching) {
        for (const DRCS::CachedObjects& entry : DRCS::cachedRaysSD) {
            if (!entry.ray.Equals(ray) || entry.ignoreColliders != ignoreColliders ||
                entry.distance != distance)
                continue;
            if (groups != nullptr && entry.groupdIDs != *groups) continue;
            // An entry without a list records a miss, which spares repeating the whole cast.
            if (!entry.hitInfos) return false;
            // Only the references are copied: the caller and the cache share the same hit records.
            hitInfos = *entry.hitInfos;
            return true;
        }
    }
    const Obstacle obstacle = CastObstacle(ray, distance);
    // Main thread only, and no cast runs inside another: kept from one cast to
    // the next so that a warm cast grows no list.
    static std::vector<DRCHitInfoRef> kept;
    // Also drops what a cast that ended in an exception left behind.
    kept.clear();
    if (DRCS::UseMT()) {
        CollectOnWorkers(ray, distance, ignoreColliders, obstacle, groups, kept);
    } else {
        CollectOnMainThread(ray, distance, ignoreColliders, obstacle, groups, kept);
    }
    // Stable, so meshes hit at the same distance stay in registry order.
    std::stable_sort(kept.begin(), kept.end(), [](const DRCHitInfoRef& a, const DRCHitInfoRef& b) {
        return a->hitDistance < b->hitDistance;
    });
    // The obstacle comes last even when it is nearer than kept mesh hits (ignoreColliders).
    if (obstacle.exists) kept.push_back(ColliderHit(obstacle));
    // A wall alone counts as a hit, so a true result does not mean that a mesh was struck.
    const bool hit = !kept.empty();
    // Only casts with a group list add to the cache.
    if (groups != nullptr && caching) {
        DRCS::CachedObjects entry;
        entry.ray = ray.CopyTo();
        entry.distance = distance;
        entry.ignoreColliders = ignoreColliders;
        entry.groupdIDs = *groups;
        // Has to come before the swap below, after which `kept` holds the caller's old list.
        if (hit) entry.hitInfos = kept;
        DRCS::cachedRaysSD.push_back(std::move(entry));
    }
    // The caller's old list comes back as the scratch: its hits are let go here.
    if (hit) hitInfos.swap(kept);
    kept.clear();
    return hit;
}

bool FirstOf(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo, bool ignoreColliders,
             Selection groups) {
    if (distance == 0) return false;
    std::vector<DRCHitInfoRef> all;
    CastAll(ray, distance, all, ignoreColliders, groups);
    if (all.empty()) return false;
    // The front is the nearest mesh hit, or the wall if no mesh was kept. With colliders ignored,
    // a mesh at 9 therefore wins over a wall at 5. CopyTo is used because a cache entry may share
    // the list's own record.
    hitInfo = all.front()->CopyTo();
    return true;
}

std::vector<engine::Ref<DRCM>> ObjectsOfType(ObjectType type) {
    std::vector<engine::Ref<DRCM>> found;
    for (const engine::Ref<DRCM>& mesh : DRCS::DRCSObjects) {
        if (mesh && mesh->objectType == type) found.push_back(mesh);
    }
    return found;
}

int CountOf(ObjectType type) {
    return static_cast<int>(
        std::count_if(DRCS::DRCSObjects.begin(), DRCS::DRCSObjects.end(),
                      [type](const engine::Ref<DRCM>& m) { return m && m->objectType == type; }));
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void DRCS::OnConstruct() {
    // The first registry stays the current one; a later one still reloads the shared tags.
    if (!instance) instance = this;
    LoadTags();
    // Opens the registry: Add ignores any mesh offered before this point.
    addedInTheScene = true;
}

void DRCS::OnFirstFrame() {
    // The switch is read once here but on each cast in CastAll, so it has to be set before the
    // first frame for the cache to be emptied.
    if (instance && instance->cachingRays) StartRoutine("ClearCachedRays");
}

void DRCS::DeclareMethods(engine::MethodTable& table) const {
    table.Add("ClearCachedRays", &DRCS::ClearCachedRays);
}

engine::Routine DRCS::ClearCachedRays() {
    while (true) {
        // The cache key holds the ray, distance and filters but no mesh positions, so entries must
        // not outlive the frame in which they were made.
        co_await engine::WaitEndOfFrame{};
        if (!cachedRaysSD.empty()) cachedRaysSD.clear();
    }
}

void DRCS::LoadTags() {
    const auto resource = engine::Resources::LoadText(kTagsResource);
    // A missing resource leaves the current tags in place.
    if (!resource) return;
    tags = TagsOf(resource->text);
}

// A line's position is its tag id, so empty lines are kept. "Head\r\nArm\n" gives "Head", "Arm"
// and an empty last entry, and an empty text gives one empty entry.
std::vector<std::string> DRCS::TagsOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // The first condition keeps an empty line from looking at the character before its own
        // start.
        const size_t end = newline > start && text[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back(text.substr(start, end - start));
        start = newline + 1;
    }
    return lines;
}

void DRCS::ResetForTesting() {
    DRCSObjects.clear();
    tags.clear();
    // Closes the registry again: meshes are not recorded until another DRCS is constructed.
    addedInTheScene = false;
    cachedRaysSD.clear();
    instance = nullptr;
    reportedFailures.clear();
}

// ---------------------------------------------------------------- registry

void DRCS::Add(DRCM* object) {
    // Duplicates are not checked: a mesh added twice is cast twice, and Remove takes out one entry
    // per call.
    if (addedInTheScene) DRCSObjects.emplace_back(object);
}

void DRCS::Remove(DRCM* object) {
    const auto found =
        std::find_if(DRCSObjects.begin(), DRCSObjects.end(),
                     [object](const engine::Ref<DRCM>& entry) { return entry.Get() == object; });
    // Erasing keeps the order of the rest, on which ties in the sort depend. It must not happen
    // during a cast, since the collecting loops run to a count taken at their start.
    if (found != DRCSObjects.end()) DRCSObjects.erase(found);
}

const std::string& DRCS::GetTag(int id) {
    // An id outside the list throws. The reference is good only until the tags are loaded again or
    // cleared.
    return tags.at(static_cast<size_t>(id));
}

std::vector<engine::Ref<DRCM>> DRCS::GetSkinnedObjects() {
    return ObjectsOfType(ObjectType::SkinnedMesh);
}
std::vector<engine::Ref<DRCM>> DRCS::GetRigidObjects() {
    return ObjectsOfType(ObjectType::RigidMesh);
}

int DRCS::GetObjectsCount() {
    // Entries whose mesh is gone stay uncounted, so this can be less than the size of the list.
    return static_cast<int>(std::count_if(DRCSObjects.begin(), DRCSObjects.end(),
                                          [](const engine::Ref<DRCM>& m) { return static_cast<bool>(m); }));
}
int DRCS::GetSkinnedObjectsCount() {
    return CountOf(ObjectType::SkinnedMesh);
}
int DRCS::GetRigidObjectsCount() {
    return CountOf(ObjectType::RigidMesh);
}

int DRCS::LayerMask() noexcept {
    return instance ? instance.Get()->mask : 0;
}
void DRCS::SetLayerMask(int value) noexcept {
    // Without an instance the new value is dropped silently.
    if (DRCS* registry = instance.Get()) registry->mask = value;
}
bool DRCS::UseMT() noexcept {
    return instance ? instance.Get()->useMT : false;
}
void DRCS::SetUseMT(bool value) noexcept {
    if (DRCS* registry = instance.Get()) registry->useMT = value;
}

// ---------------------------------------------------------------- ray casts

bool DRCS::RayCastAll(const DRCRay& ray, float distance, std::vector<DRCHitInfoRef>& hitInfos,
                      bool ignoreColliders) {
    return CastAll(ray, distance, hitInfos, ignoreColliders, nullptr);
}

bool DRCS::RayCastAll(const DRCRay& ray, float distance, std::vector<DRCHitInfoRef>& hitInfos,
                      bool ignoreColliders, const std::vector<std::string>& groupsIDs) {
    return CastAll(ray, distance, hitInfos, ignoreColliders, &groupsIDs);
}

bool DRCS::RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo, bool ignoreColliders) {
    return FirstOf(ray, distance, hitInfo, ignoreColliders, nullptr);
}

bool DRCS::RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo, bool ignoreColliders,
                   const std::vector<std::string>& groups) {
    return FirstOf(ray, distance, hitInfo, ignoreColliders, &groups);
}

// Looks for an enemy body only: a wall shortens the cast but is never returned as a hit, unlike in
// RayCast. `hitInfo` may have been overwritten even when the result is false.
bool DRCS::RayCastAllBody(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo, bool ignoreColliders) {
    if (distance == 0) return false;
    const Obstacle obstacle = CastObstacle(ray, distance);
    // The bodies are cast no further than the wall, so with a wall at 6 and a distance of 50 each
    // is tested up to 6.
    const float D = obstacle.exists ? obstacle.hit.distance : distance;
    const SpawnController* spawner = SpawnController::instance.Get();
    if (spawner == nullptr) return false;
    // The crosshair asks every frame: the list keeps its room between casts.
    thread_local std::vector<NavPointEnemyController*> ordered;
    spawner->OrderEnemies(D, ordered);
    for (NavPointEnemyController* enemy : ordered) {
        DRCM* body = enemy->GetBodyHitBox();
        if (body == nullptr || !body->IsLiveInScene()) continue;
        if (!body->RayCast(ray, D, hitInfo)) continue;
        const float h = hitInfo->hitDistance;
        if (!ignoreColliders && obstacle.exists && h > D) continue;
        // The first accepted body ends the search, so the spawner's order decides between several
        // bodies on the ray; their hit distances are not compared.
        if (h <= distance) return true;
    }
    return false;
}
