#include "game/mission/mission_initializer.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"MissionInitializer", &MissionInitializer::ResetForTesting};
}  // namespace

void MissionInitializer::OnConstruct() {
    instance = this;
}

void MissionInitializer::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

bool MissionInitializer::IsBossMission() {
    const MissionInitializer* mission = instance.Get();
    return mission && mission->thisMission.type == MissionModes::Boss;
}

HitBoxType MissionInitializer::GetBossMissionHitType() {
    const MissionInitializer* mission = instance.Get();
    return mission ? mission->thisMission.killType : HitBoxType::Any;
}

bool MissionInitializer::IsFreelance() {
    const MissionInitializer* mission = instance.Get();
    if (!mission) return false;
    const MissionModes type = mission->thisMission.type;
    return type == MissionModes::FreelancePrey || type == MissionModes::FreelanceHunter ||
           mission->thisMission.isFreelanceMechanic;
}

bool MissionInitializer::IsMission() {
    const MissionInitializer* mission = instance.Get();
    if (!mission) return false;
    const GameMissionData& data = mission->thisMission;
    return data.type == MissionModes::Mission ||
           (data.type == MissionModes::DailyHunting && data.targetEnemySpawnID < 3);
}
