#include "game/shot/meshcast/object_memory.h"

#include <utility>

ObjectMemory::ObjectMemory()
    : tempHit(std::make_shared<DRCHitInfo>()),
      multiHitInfo(std::make_shared<DRCHitInfo>()),
      hitInfo(std::make_shared<DRCHitInfo>()) {
    engineRay.origin = engine::Vector3::zero();
    engineRay.direction = engine::Vector3::zero();
    for (float& v : objectMatrix.m) v = 0;
}

void ObjectMemory::Clear() noexcept {
    tempHit->Clear();
    multiHitInfo->Clear();
    hitInfo->Clear();
    hitDistance = kNotHitYet;
    aabbDist = kNotHitYet;
}

void ObjectMemory::Renew() noexcept {
    Clear();
    engineRay.origin = engine::Vector3::zero();
    engineRay.direction = engine::Vector3::zero();
    ray = DRCRay();
    pt0 = pt1 = pt2 = n = w0 = I = engine::Vector3::zero();
    for (float& v : objectMatrix.m) v = 0;
    nextTrIndex = 0;
    a = b = r = 0;
    rOx = rOy = rOz = rDx = rDy = rDz = 0;
    edge0x = edge0y = edge0z = edge1x = edge1y = edge1z = edge2x = edge2y = edge2z = 0;
    cross11 = cross12 = cross13 = cross21 = cross22 = cross23 = cross31 = cross32 = cross33 = 0;
    rayOx = rayOy = rayOz = rayDx = rayDy = rayDz = 0;
    angle1 = angle2 = angle3 = 0;
}

void RenewObjectMemory(ObjectMemoryRef& slot) {
    if (!slot || slot.use_count() != 1) {
        slot = std::make_shared<ObjectMemory>();
        return;
    }
    // A record a caller still holds (the last cast's hit) is left to it and
    // replaced; the rest are renewed in place, so a cast whose caller keeps
    // its hits makes one record, not a whole scratch.
    if (slot->hitInfo.use_count() != 1) std::swap(slot->hitInfo, slot->spareHitInfo);
    for (DRCHitInfoRef* record : {&slot->tempHit, &slot->multiHitInfo, &slot->hitInfo}) {
        if (record->use_count() != 1) *record = std::make_shared<DRCHitInfo>();
    }
    slot->Renew();
}
