#pragma once
// One analytics counter: a 32-bit int in the stored settings under its key,
// default 0, read at each use and written at once (the store reaches the disk
// only when it is flushed). Nothing caches a value, so every reader sees the
// last write whoever made it.

#include <string_view>

#include "engine/app/prefs.h"
#include "game/core/saturating_add.h"

struct StoredCounter {
    std::string_view name;  // the property's name, as callers ask for it by name
    std::string_view key;   // the stored-setting key

    [[nodiscard]] int Get() const { return engine::Prefs::GetInt(key, 0); }
    void Set(int value) const { engine::Prefs::SetInt(key, value); }
    // Stays at the int maximum rather than wrapping to a negative count.
    void Increase() const { Set(SaturatingAdd(Get(), 1)); }
};
