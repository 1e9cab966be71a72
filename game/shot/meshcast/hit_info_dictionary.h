#pragma once
// Hits by triangle tag, kept in the order the tags were first added: the shot
// resolver walks them in that order to break ties between zones of equal rank.
// Replacing a tag's record keeps its place.

#include <utility>
#include <vector>

#include "game/shot/meshcast/drc_hit_info.h"

class HitInfoDictionary {
public:
    using Entry = std::pair<int, DRCHitInfoRef>;

    [[nodiscard]] DRCHitInfoRef* Find(int tag) noexcept {
        for (Entry& entry : entries) {
            if (entry.first == tag) return &entry.second;
        }
        return nullptr;
    }
    [[nodiscard]] bool ContainsKey(int tag) const noexcept {
        for (const Entry& entry : entries) {
            if (entry.first == tag) return true;
        }
        return false;
    }
    // Adds the tag at the end, or replaces its record in place.
    void Set(int tag, DRCHitInfoRef info) {
        if (DRCHitInfoRef* held = Find(tag)) {
            *held = std::move(info);
            return;
        }
        entries.emplace_back(tag, std::move(info));
    }
    void Clear() noexcept { entries.clear(); }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(entries.size()); }
    [[nodiscard]] auto begin() const noexcept { return entries.begin(); }
    [[nodiscard]] auto end() const noexcept { return entries.end(); }

private:
    std::vector<Entry> entries;
};
