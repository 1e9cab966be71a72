/*
 * Fills a hit record in one go or returns it to the "nothing found" state, so that a mesh can use
 * the same record for cast after cast.
 */
#include "game/shot/meshcast/drc_hit_info.h"

#include <utility>

#include "game/shot/meshcast/drcm.h"

DRCHitInfo::DRCHitInfo(engine::GameObject* hitObject_, engine::Renderer* hitObjectRenderer_,
                       engine::Transform* shapeTransform_, engine::Vector3 hitPoint_,
                       engine::Vector3 hitNormal_, float hitDistance_, engine::Vector3 barycentricCoordinate_,
                       engine::Vector2 textureCoordinates_, int triangleIndex_, std::string drcTag_,
                       ObjectType hitObjectType_, DRCM* drcmObject_)
    : hitObject(hitObject_),
      hitObjectRenderer(hitObjectRenderer_),
      shapeTransform(shapeTransform_),
      hitPoint(hitPoint_),
      hitNormal(hitNormal_),
      hitDistance(hitDistance_),
      barycentricCoordinate(barycentricCoordinate_),
      textureCoordinates(textureCoordinates_),
      triangleIndex(triangleIndex_),
      drcTag(std::move(drcTag_)),
      hitObjectType(hitObjectType_),
      drcmObject(drcmObject_) {}

// Must reset every field: one left out would carry the previous cast's value into the next hit.
void DRCHitInfo::Clear() noexcept {
    hitObject = {};
    hitObjectRenderer = {};
    shapeTransform = {};
    hitPoint = engine::Vector3::zero();
    hitNormal = engine::Vector3::zero();
    // Not zero, because casts take a candidate only if it beats this distance.
    hitDistance = kNotHitYet;
    barycentricCoordinate = engine::Vector3::zero();
    textureCoordinates = engine::Vector2{};
    // Zero is also a real triangle's index, so hitDistance is what tells a hit from none.
    triangleIndex = 0;
    drcTag.clear();
    hitObjectType = ObjectType::SkinnedMesh;
    drcmObject = {};
}
