#pragma once
// The base of every step of a QTE sequence. The QTE manager activates the
// part's object, calls Init (reset, configuration), the part's own Setup
// where it has one, SetEnemyControler, SetTarget and StartPart with a
// completion callback. The part then runs one frame-stepped routine that
// advances `timer` from 0 to 1 and ends in OnPartEnded, which calls back.
//
// The configuration belongs to the QTE manager, which outlives its parts in
// the scene; a part reads it only between Init and its end.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/core/reset_handler.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
struct QTEConfiguration;
class NavPointEnemyController;
class QTECamera;
class QTEGui;
class HeroAim;

class BasicQTEPart : public engine::Component, public IReset {
public:  // engine callbacks: a part is put back at rest between missions
    void OnConstruct() override { ResetHandler::Register(*this); }
    void OnRemoved() override { ResetHandler::Unregister(*this); }

public:  // the manager's calls, in order
    void Init(QTEConfiguration& config);
    void SetTarget(engine::Transform* node);
    void SetEnemyControler(NavPointEnemyController* enemy);
    virtual void StartPart(std::function<void()> onEnd);

public:  // the part's routine
    [[nodiscard]] virtual engine::Routine Iterate() = 0;
    virtual void OnPartEnded() = 0;
    void ResetToDefault() override;
    void CheckTutorial();

public:  // queries
    [[nodiscard]] float Timer() const noexcept { return timer; }

public:                                     // state
    engine::Ref<engine::Transform> target;  // the organ's focus node
    QTEConfiguration* qteConfig = nullptr;
    engine::Ref<NavPointEnemyController> enemyController;
    bool aimFollow = false;
    float timer = 0;  // 0..1
    std::function<void()> onPartEnd;
    bool qteTutActive = false;

protected:  // shared steps
    // The frame's delta time of the Global timeline: the parts run at normal
    // speed while the enemies are slowed.
    [[nodiscard]] static float Tick();
    // `target`, else the QTE manager's focus node; none when neither exists.
    [[nodiscard]] engine::Transform* ResolveTarget() const;
    // Calls the completion callback once; the part may be reused from inside it.
    void CallPartEnd();
    // The target seen through `camera`, put where the GUI camera draws that screen point.
    [[nodiscard]] static engine::Vector3 GuiPointOf(const engine::Camera* camera, engine::Vector3 world);
    static void MoveAimMarker(QTEGui* gui, const engine::Camera* camera, engine::Vector3 world, float damp);
    static void TurnBody(HeroAim* hero, engine::Vector3 world);
    static void TurnRig(QTECamera* rig, engine::Vector3 world);
    // Lerp of the node's rotation from start to the look rotation at the point.
    static void LookAt(engine::Transform& node, engine::Vector3 point, engine::Quaternion start, float t);
    // The aim-follow step of the success, death and break parts.
    void FollowStep(QTEGui* gui, QTECamera* rig, HeroAim* hero);
};
