#pragma once
// One hit of a mesh cast. A shared record: a cast hands out a handle to one of
// the mesh's own records, and each cast's declaration says whether the mesh
// writes that record again at its next cast (a scratch record) or leaves it to
// a caller that still holds it. The largest float in hitDistance means
// "nothing found yet", so any real hit compares nearer.

#include <limits>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "game/shot/meshcast/object_type.h"

class DRCM;

inline constexpr float kNotHitYet = std::numeric_limits<float>::max();

class DRCHitInfo {
public:  // construction
    DRCHitInfo() = default;
    DRCHitInfo(engine::GameObject* hitObject, engine::Renderer* hitObjectRenderer,
               engine::Transform* shapeTransform, engine::Vector3 hitPoint, engine::Vector3 hitNormal,
               float hitDistance, engine::Vector3 barycentricCoordinate, engine::Vector2 textureCoordinates,
               int triangleIndex, std::string drcTag, ObjectType hitObjectType, DRCM* drcmObject);

public:  // copies share the references, never clone them
    [[nodiscard]] std::shared_ptr<DRCHitInfo> CopyTo() const { return std::make_shared<DRCHitInfo>(*this); }
    void CopyTo(DRCHitInfo& info) const { info = *this; }
    void Clear() noexcept;

public:
    engine::Ref<engine::GameObject> hitObject;
    engine::Ref<engine::Renderer> hitObjectRenderer;
    engine::Ref<engine::Transform> shapeTransform;
    engine::Vector3 hitPoint;
    engine::Vector3 hitNormal;
    float hitDistance = kNotHitYet;
    engine::Vector3 barycentricCoordinate;
    engine::Vector2 textureCoordinates;
    int triangleIndex = 0;
    std::string drcTag;
    ObjectType hitObjectType = ObjectType::SkinnedMesh;
    engine::Ref<DRCM> drcmObject;
};

using DRCHitInfoRef = std::shared_ptr<DRCHitInfo>;
