#pragma once
// A data asset of texts by string id. The translation store does not read it;
// it is kept for content that carries its texts as an asset.

#include "game/core/string_string_dictionary.h"

class TranslationAsset {
public:
    StringStringDictionary texts;
};
