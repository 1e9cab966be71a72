/*
 * Names the dictionary from a string to an engine::Ref of a TutorialPositioner, takes its pair
 * class from a separate header and makes GetKeyValuePairs public.
 */
#pragma once
// Tutorial anchors by name (`TutorialPositionersHolder.tutorialPositions`).

#include <string>

#include "engine/core/ref.h"
#include "game/core/serialized_dictionary.h"
#include "game/core/string_tutorial_positioner_key_value_pair.h"

class DictionaryStringTutorialPositioner final
    : public StoredPairDictionary<SerializedDictionary<StringTutorialPositionerKeyValuePair, std::string,
                                                       engine::Ref<TutorialPositioner>>> {
public:
    using StoredPairDictionary::GetKeyValuePairs;
};
