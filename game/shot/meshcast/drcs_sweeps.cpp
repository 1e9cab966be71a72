// The registry's sweep and overlap front end: it selects the meshes (all, or
// those of the listed groups), dispatches the per-mesh tests, and gathers the
// results. A sweep's hits come nearest first (equal distances in registry
// order); overlaps list the meshes in registry order. Only the sweep uses the
// thread pool, when the worker switch is on.

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/mesh_batches.h"

using engine::Vector3;

namespace {

using Groups = const std::vector<std::string>*;

// A null list means no filter. A list that exists but is empty matches no mesh, so a grouped query
// with no groups finds nothing.
bool Listed(const DRCM& mesh, Groups groups) {
    return groups == nullptr || std::find(groups->begin(), groups->end(), mesh.DRCGroupID) != groups->end();
}

// Called inside the per-mesh catch blocks, so one throwing mesh costs only its own result and the
// loop goes on to the next. Exceptions not derived from std::exception are not caught there and
// leave the query.
void Absorb(const std::exception& error) {
    engine::LogWarning(std::string("DRCS: a mesh's sweep or overlap failed and is skipped: ") + error.what());
}

void SweepOnMainThread(float radius, Vector3 oldPosition, Vector3 currentPosition, Groups groups,
                       std::vector<DRCHitInfoRef>& hits) {
    for (const engine::Ref<DRCM>& entry : DRCS::DRCSObjects) {
        DRCM* mesh = entry.Get();
        if (mesh == nullptr) continue;
        // The plain form tests live meshes only; the grouped form every listed one.
        if (groups == nullptr ? !mesh->IsLiveInScene() : !Listed(*mesh, groups)) continue;
        try {
            // Each mesh gets its own record because the list keeps the pointer; one shared record
            // would be overwritten by the next mesh. A record without a hit is dropped here.
            auto hit = std::make_shared<DRCHitInfo>();
            if (mesh->SphereCast(radius, oldPosition, currentPosition, hit)) hits.push_back(hit);
        } catch (const std::exception& error) {
            Absorb(error);
        }
    }
}

// Runs three passes over the registry: prepare, test on the pool, collect. What one pass learns
// about a mesh is left in the mesh itself (toProcess among it), so the passes must keep this order
// and two sweeps must not overlap. The count is read once for all three, so the registry must not
// shrink in between.
void SweepOnWorkers(float radius, Vector3 oldPosition, Vector3 currentPosition, Groups groups,
                    std::vector<DRCHitInfoRef>& hits) {
    std::vector<engine::Ref<DRCM>>& meshes = DRCS::DRCSObjects;
    const size_t count = meshes.size();
    for (size_t i = 0; i < count; ++i) {
        DRCM* mesh = meshes[i].Get();
        if (mesh == nullptr) continue;
        if (!Listed(*mesh, groups)) {
            // The flag outlives a sweep. Without this reset, an unlisted mesh still marked from an
            // earlier sweep would pass the check in the collecting pass and could add a hit from a
            // group nobody asked for.
            mesh->toProcess = false;
            continue;
        }
        try {
            mesh->PreProcessSCMT(radius, oldPosition, currentPosition);
        } catch (const std::exception& error) {
            // The pre-step may have set the flag before it threw, so it is cleared to keep a
            // half-prepared mesh out of the collecting pass.
            mesh->toProcess = false;
            Absorb(error);
        }
    }
    static std::vector<std::string> failures;  // main thread only; kept so a warm cast allocates none
    RunMeshBatches(
        meshes, count,
        [radius, oldPosition, currentPosition](DRCM& mesh) {
            mesh.SphereCastMT(radius, oldPosition, currentPosition);
        },
        failures);
    // An empty string means no failure. The others are wrapped in an exception so that they are
    // logged just like those caught on the main thread.
    for (const std::string& failure : failures) {
        if (!failure.empty()) Absorb(std::runtime_error(failure));
    }
    // Collecting by registry index, not by the order in which workers finish, gives the later
    // stable sort the same input order on every run, so ties come out alike.
    for (size_t i = 0; i < count; ++i) {
        DRCM* mesh = meshes[i].Get();
        if (mesh == nullptr || !mesh->toProcess) continue;
        try {
            auto hit = std::make_shared<DRCHitInfo>();
            if (mesh->PostProcessSCMT(hit)) hits.push_back(hit);
        } catch (const std::exception& error) {
            Absorb(error);
        }
    }
}

bool Sweep(float radius, Vector3 oldPosition, Vector3 currentPosition, std::vector<DRCHitInfoRef>& hitInfo,
           Groups groups) {
    // Hits are gathered locally, so a miss returns false with the caller's list as it was, old
    // entries included. A hit replaces that list and does not append to it.
    std::vector<DRCHitInfoRef> hits;
    if (DRCS::UseMT()) {
        SweepOnWorkers(radius, oldPosition, currentPosition, groups, hits);
    } else {
        SweepOnMainThread(radius, oldPosition, currentPosition, groups, hits);
    }
    if (hits.empty()) return false;
    // The sort must be stable to keep ties in registry order: distances 4, 2, 2 from meshes A, B,
    // C come out as B, C, A.
    std::stable_sort(hits.begin(), hits.end(), [](const DRCHitInfoRef& a, const DRCHitInfoRef& b) {
        return a->hitDistance < b->hitDistance;
    });
    hitInfo = std::move(hits);
    return true;
}

// Shared loop of both overlap shapes. The test itself appends to the list it is given, and
// whatever it added before throwing stays there. As in the sweep, the caller's list is replaced
// only when something was found.
template <class Test>
bool Overlap(std::vector<engine::Ref<DRCM>>& overlappedObjects, Groups groups, Test&& test) {
    std::vector<engine::Ref<DRCM>> found;
    for (const engine::Ref<DRCM>& entry : DRCS::DRCSObjects) {
        DRCM* mesh = entry.Get();
        // Disabled meshes are left out with or without groups, unlike the grouped sweep on the
        // main thread, which checks the group alone.
        if (mesh == nullptr || !mesh->bActiveAndEnabled || !Listed(*mesh, groups)) continue;
        try {
            test(*mesh, found);
        } catch (const std::exception& error) {
            Absorb(error);
        }
    }
    if (found.empty()) return false;
    overlappedObjects = std::move(found);
    return true;
}

bool OverlapSphereOf(Vector3 center, float radius, std::vector<engine::Ref<DRCM>>& out, bool includeExcluded,
                     bool testTriangles, Groups groups) {
    // Capturing by reference works because Overlap runs the lambda before it returns and does not
    // keep it.
    return Overlap(out, groups, [&](DRCM& mesh, std::vector<engine::Ref<DRCM>>& found) {
        mesh.OverlapSphere(center, radius, found, includeExcluded, testTriangles);
    });
}

bool OverlapBoxOf(Vector3 center, Vector3 extents, engine::Quaternion orientation,
                  std::vector<engine::Ref<DRCM>>& out, bool includeExcluded, bool testTriangles,
                  Groups groups) {
    // The box is built once for all meshes, its axes being the unit axes turned by the
    // orientation. The identity leaves them as they are; a half turn about up negates right and
    // forward and keeps up.
    const OBB box(center, orientation * Vector3::right(), orientation * Vector3::up(),
                  orientation * Vector3::forward(), extents);
    return Overlap(out, groups, [&](DRCM& mesh, std::vector<engine::Ref<DRCM>>& found) {
        mesh.OverlapBox(box, orientation, found, includeExcluded, testTriangles);
    });
}

}  // namespace

bool DRCS::SphereCast(float radius, Vector3 oldPosition, Vector3 currentPosition,
                      std::vector<DRCHitInfoRef>& hitInfo) {
    return Sweep(radius, oldPosition, currentPosition, hitInfo, nullptr);
}

bool DRCS::SphereCast(float radius, Vector3 oldPosition, Vector3 currentPosition,
                      std::vector<DRCHitInfoRef>& hitInfo, const std::vector<std::string>& groupIDs) {
    // The list is passed by address and read only during the call, so it need not outlive it.
    return Sweep(radius, oldPosition, currentPosition, hitInfo, &groupIDs);
}

bool DRCS::OverlapSphere(Vector3 center, float radius, std::vector<engine::Ref<DRCM>>& overlappedObjects,
                         bool includeExcludedObjects, bool testTriangleMesh) {
    return OverlapSphereOf(center, radius, overlappedObjects, includeExcludedObjects, testTriangleMesh,
                           nullptr);
}

bool DRCS::OverlapSphere(Vector3 center, float radius, std::vector<engine::Ref<DRCM>>& overlappedObjects,
                         bool includeExcludedObjects, bool testTriangleMesh,
                         const std::vector<std::string>& groupIDs) {
    return OverlapSphereOf(center, radius, overlappedObjects, includeExcludedObjects, testTriangleMesh,
                           &groupIDs);
}

bool DRCS::OverlapBox(Vector3 center, Vector3 extents, engine::Quaternion boxOrientation,
                      std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                      bool testTriangleMesh) {
    // The null pointer selects every enabled mesh; the grouped overload below differs only in
    // passing its list.
    return OverlapBoxOf(center, extents, boxOrientation, overlappedObjects, includeExcludedObjects,
                        testTriangleMesh, nullptr);
}

bool DRCS::OverlapBox(Vector3 center, Vector3 extents, engine::Quaternion boxOrientation,
                      std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                      bool testTriangleMesh, const std::vector<std::string>& groupIDs) {
    return OverlapBoxOf(center, extents, boxOrientation, overlappedObjects, includeExcludedObjects,
                        testTriangleMesh, &groupIDs);
}
