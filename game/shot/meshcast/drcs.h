#pragma once
// The mesh ray-cast registry: the scene component whose configuration the
// static casts read, the list of every ray-castable mesh in the scene, the
// triangle tag names ("DRCSTagsTXT"), and the static casts themselves. A cast
// combines the physics obstacle ray (walls, terrain) with triangle-exact casts
// against the registered meshes and answers the mesh hits in front of the
// obstacle, nearest first, then the obstacle. The detection ray tests only
// enemy bodies and stops at the first hit. Sweeps and overlaps of the same
// registry are in drcs_sweeps.cpp.
//
// Threads: casts start on the main thread. With the worker switch on, the
// general ray cast and the sweep cut the taking-part meshes into one range
// per pool worker, each range one task; the main thread runs every pre-step,
// waits once for all the tasks, then runs the post-steps, so no lock is
// taken. A skinned body whose bake and matrices stand leaves its whole
// pre-step (box test included) and the filling of its hit to its worker step,
// so the main thread pays little more than the hand-over of each hit. The
// shot and the overlaps never use the pool.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"

class DRCM;

class DRCS : public engine::Component {
public:  // one cache entry of the grouped casts, kept to the end of the frame
    struct CachedObjects {
        DRCRay ray;
        float distance = 0;
        bool ignoreColliders = false;
        std::optional<std::vector<DRCHitInfoRef>> hitInfos;  // none: the cast hit nothing
        std::vector<std::string> groupdIDs;
    };

public:  // the registry
    static void Add(DRCM* object);
    static void Remove(DRCM* object);
    [[nodiscard]] static const std::string& GetTag(int id);
    [[nodiscard]] static std::vector<std::string> Tags() { return tags; }
    [[nodiscard]] static int TagsCount() noexcept { return static_cast<int>(tags.size()); }
    // The tag names of a tag list's text, one a line (the id is the line's index).
    [[nodiscard]] static std::vector<std::string> TagsOf(const std::string& text);
    [[nodiscard]] static std::vector<engine::Ref<DRCM>>& GetObjects() noexcept { return DRCSObjects; }
    [[nodiscard]] static std::vector<engine::Ref<DRCM>> GetSkinnedObjects();
    [[nodiscard]] static std::vector<engine::Ref<DRCM>> GetRigidObjects();
    [[nodiscard]] static int GetObjectsCount();
    [[nodiscard]] static int GetSkinnedObjectsCount();
    [[nodiscard]] static int GetRigidObjectsCount();

public:  // the instance's configuration
    [[nodiscard]] static int LayerMask() noexcept;
    static void SetLayerMask(int value) noexcept;
    [[nodiscard]] static bool UseMT() noexcept;
    static void SetUseMT(bool value) noexcept;
    [[nodiscard]] static bool SupportsMT() noexcept { return true; }

public:  // ray casts
    static bool RayCastAll(const DRCRay& ray, float distance, std::vector<DRCHitInfoRef>& hitInfos,
                           bool ignoreColliders);
    static bool RayCastAll(const DRCRay& ray, float distance, std::vector<DRCHitInfoRef>& hitInfos,
                           bool ignoreColliders, const std::vector<std::string>& groupsIDs);
    static bool RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo, bool ignoreColliders);
    static bool RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo, bool ignoreColliders,
                        const std::vector<std::string>& groups);
    static bool RayCastOpti(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo, bool ignoreColliders) {
        return RayCast(ray, distance, hitInfo, ignoreColliders);
    }
    // The crosshair's detection ray: the mission's enemies nearer than the
    // obstacle, nearest to the player first, until one's body is hit.
    static bool RayCastAllBody(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo,
                               bool ignoreColliders);

public:  // sweeps and overlaps (drcs_sweeps.cpp)
    static bool SphereCast(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition,
                           std::vector<DRCHitInfoRef>& hitInfo);
    static bool SphereCast(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition,
                           std::vector<DRCHitInfoRef>& hitInfo, const std::vector<std::string>& groupIDs);
    static bool OverlapSphere(engine::Vector3 center, float radius,
                              std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                              bool testTriangleMesh);
    static bool OverlapSphere(engine::Vector3 center, float radius,
                              std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                              bool testTriangleMesh, const std::vector<std::string>& groupIDs);
    static bool OverlapBox(engine::Vector3 center, engine::Vector3 extents, engine::Quaternion boxOrientation,
                           std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                           bool testTriangleMesh);
    static bool OverlapBox(engine::Vector3 center, engine::Vector3 extents, engine::Quaternion boxOrientation,
                           std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                           bool testTriangleMesh, const std::vector<std::string>& groupIDs);

public:  // tests
    static void ResetForTesting();

public:  // scene configuration of the component
    int mask = 0;
    bool useMT = false;
    bool cachingRays = false;

public:  // static state
    static inline std::vector<engine::Ref<DRCM>> DRCSObjects;
    static inline std::vector<std::string> tags;
    static inline bool addedInTheScene = false;
    static inline std::vector<CachedObjects> cachedRaysSD;
    static inline engine::Ref<DRCS> instance;
    static constexpr int BODY_TAG = 2;
    static constexpr int HEAD_TAG = 3;
    static constexpr const char* kTagsResource = "DRCSTagsTXT";

protected:
    void OnConstruct() override;
    void OnFirstFrame() override;
    void DeclareMethods(engine::MethodTable& table) const override;

private:
    // Empties the cache at the end of every frame while the registry lives.
    engine::Routine ClearCachedRays();
    // Replaces the tag list with the resource's lines (once per registry, not
    // appended again at every scene load); a missing resource keeps it.
    static void LoadTags();
};
