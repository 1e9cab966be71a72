#pragma once
// One named anchor of the tutorial's hint positions: anchor name to the
// positioner component (a UI component, only referred to here).

#include <string>

#include "engine/core/ref.h"
#include "game/core/serialized_key_value_pair.h"

class TutorialPositioner;

class StringTutorialPositionerKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, engine::Ref<TutorialPositioner>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};
