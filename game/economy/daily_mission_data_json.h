#pragma once
// How a daily mission is stored inside the saved player record. The reward
// quantity is stored under "diamonds": that name is the stored format.

#include "engine/base/json_fields.h"
#include "game/economy/daily_mission_data.h"

template <>
struct engine::JsonFields<DailyMissionData> {
    using D = DailyMissionData;
    static constexpr auto fields = std::make_tuple(
        Field("id", &D::id), Field("nameTextNo", &D::nameTextNo), Field("progressTextNo", &D::progressTextNo),
        Field("imageNo", &D::imageNo), Field("targetQuantity", &D::targetQuantity),
        Field("missionTargetQuantityMin", &D::missionTargetQuantityMin),
        Field("missionTargetQuantityMax", &D::missionTargetQuantityMax),
        Field("probability", &D::probability), Field("isRandom", &D::isRandom),
        Field("rewardId", &D::rewardId), Field("firstTimeFake", &D::firstTimeFake),
        Field("applyModificator", &D::applyModificator), Field("inTutorial", &D::inTutorial),
        Field("progress", &D::progress), Field("claimed", &D::claimed),
        Field("diamonds", &D::rewardQuantity));
};
