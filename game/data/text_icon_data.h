#pragma once
// Where one inline text icon lies in the icon atlas. Declared at namespace
// level so that the icon dictionary can hold it without the icon registry;
// the registry names them `TextIconManager::TextIconType` and
// `TextIconManager::TextIconData` through aliases.

#include <cstdint>

enum class TextIconType : std::int32_t {
    None = 0,
    Diamond = 1,
    Gold = 3,
    Recharger = 4,
    StunGrenade = 5,
    CrystalBullet = 6,
    EnergyBolt = 7,
};

struct TextIconData {
    TextIconType icon = TextIconType::None;
    // The rectangle in the atlas, in the units the quad tag takes.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
