#pragma once
// The scratch of one mesh's current cast: the ray in the space where its
// triangles are tested, the object matrix handed from the main-thread step to
// the worker step, the triangle counter, the test's working values and the hit
// records. Written only by that mesh's cast steps, one at a time.

#include <memory>

#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"

class ObjectMemory {
public:
    ObjectMemory();
    // The hit records back to their defaults and both distances to "not
    // found"; the triangle values and the matrix stay as they are.
    void Clear() noexcept;
    // Everything as a new record would be, keeping the record objects: for a
    // record that nobody else holds, the same as making a new one.
    void Renew() noexcept;

public:
    DRCHitInfoRef tempHit;
    DRCHitInfoRef multiHitInfo;
    DRCHitInfoRef hitInfo;
    // The record hitInfo was before the last renewal found it held: callers
    // that keep one cast's hits until the next cast's return let go of it by
    // the renewal after, so the two take turns instead of a new record a cast.
    DRCHitInfoRef spareHitInfo;
    engine::Ray engineRay{};
    DRCRay ray;
    engine::Vector3 pt0, pt1, pt2;
    engine::Vector3 n;
    engine::Vector3 w0;
    engine::Vector3 I;
    engine::Matrix4x4 objectMatrix{};
    int nextTrIndex = 0;
    float a = 0, b = 0, r = 0;
    float hitDistance = kNotHitYet;
    float aabbDist = kNotHitYet;
    double rOx = 0, rOy = 0, rOz = 0, rDx = 0, rDy = 0, rDz = 0;
    double edge0x = 0, edge0y = 0, edge0z = 0, edge1x = 0, edge1y = 0, edge1z = 0, edge2x = 0, edge2y = 0,
           edge2z = 0;
    double cross11 = 0, cross12 = 0, cross13 = 0, cross21 = 0, cross22 = 0, cross23 = 0, cross31 = 0,
           cross32 = 0, cross33 = 0;
    double rayOx = 0, rayOy = 0, rayOz = 0, rayDx = 0, rayDy = 0, rayDz = 0;
    double angle1 = 0, angle2 = 0, angle3 = 0;
};

using ObjectMemoryRef = std::shared_ptr<ObjectMemory>;

// A fresh scratch record in `slot`: the one there is renewed in place when no
// one else holds it, each of its hit records another holder keeps being
// replaced (by the spare when no one holds that, else by a new one: nothing
// can tell the difference), else a new one is made. Keeps the casts
// allocation-free while callers let go.
void RenewObjectMemory(ObjectMemoryRef& slot);
