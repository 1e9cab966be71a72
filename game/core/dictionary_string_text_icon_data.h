#pragma once
// Inline text icons by the name a tag in a text carries (`TextIconManager.textIconsDict`).

#include <memory>
#include <string>

#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"
#include "game/data/text_icon_data.h"

class StringTextIconDataKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, std::shared_ptr<TextIconData>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class DictionaryStringTextIconData final
    : public StoredPairDictionary<
          SerializedDictionary<StringTextIconDataKeyValuePair, std::string, std::shared_ptr<TextIconData>>> {
public:
    using StoredPairDictionary::GetKeyValuePairs;
};
