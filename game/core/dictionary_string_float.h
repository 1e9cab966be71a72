#pragma once
// Font-size multipliers by language id (`languageAltFontSizeOvverides` of the
// labels, `languageAltFontSizeOverrides` of a captured text layout).

#include <string>

#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

class StringFloatKeyValuePair final : public StoredKeyValuePair<SerializedKeyValuePair<std::string, float>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class DictionaryStringFloat final
    : public StoredPairDictionary<SerializedDictionary<StringFloatKeyValuePair, std::string, float>> {
public:
    using StoredPairDictionary::GetKeyValuePairs;
};
