#pragma once
// The running mission's initialiser: the mission record and the objects of
// the mission's session that the enemies and effects ask for. None outside a
// mission.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/data/string_data.h"
#include "game/mission/game_mission_data.h"

class MissionProgressController;
namespace LUTSystem {
class SceneLUT;
}

class MissionInitializer final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // queries of the running mission
    [[nodiscard]] int GetTargetEnemyID() const noexcept { return thisMission.GetTargetEnemyID(); }
    [[nodiscard]] static bool IsBossMission();
    // The zone a boss mission's kill must be made in; Any outside a mission.
    [[nodiscard]] static HitBoxType GetBossMissionHitType();
    // Freelance modes, or a mission that plays with the freelance mechanic.
    [[nodiscard]] static bool IsFreelance();
    // A normal mission: the mission mode, or a daily hunt on one of the first three spawners.
    [[nodiscard]] static bool IsMission();
    // The running mission's in-game objective line with its size; empty outside a mission.
    [[nodiscard]] static StringData GetMissionObjectiveData() {
        const MissionInitializer* mission = instance.Get();
        return mission != nullptr ? mission->objectiveData : StringData();
    }

public:
    static inline engine::Ref<MissionInitializer> instance;
    // An underwater mission: the rig keeps its height instead of following the terrain.
    static inline bool isUnderwater = false;
    static void ResetForTesting() noexcept {
        instance = nullptr;
        isUnderwater = false;
    }

    GameMissionData thisMission;
    engine::Ref<MissionProgressController> progressController;
    engine::Ref<LUTSystem::SceneLUT> sceneLUT;
    // The HUD zoom knob's value-change event (the knob's movement), which the
    // zoom lesson listens to; the knob raises it.
    EventExtensions::EventDelegate<float> zoomKnobOnValueChange;
    // The objective line as the mission's progress last wrote it.
    StringData objectiveData;
};
