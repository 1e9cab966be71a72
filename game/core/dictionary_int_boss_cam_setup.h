#pragma once
// Boss-introduction camera set-ups by target enemy id
// (`BossPresentation.cameraSetups`). The record is held inside the pair.

#include <cstdint>

#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"
#include "game/mission/boss_cam_setup.h"

class IntBossCamSetupKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::int32_t, BossCamSetup>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class DictionaryIntBossCamSetup final
    : public StoredPairDictionary<
          SerializedDictionary<IntBossCamSetupKeyValuePair, std::int32_t, BossCamSetup>> {};
