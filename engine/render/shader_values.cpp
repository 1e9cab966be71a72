/*
 * Keeps property values in one flat list, where an entry is identified by its id and kind
 * together. Setters go through Slot, which finds or adds the entry to overwrite; the typed getters
 * go through Find and give nullopt when that pair is missing.
 */
#include "engine/render/shader_values.h"

#include <algorithm>

namespace engine {

void ShaderValues::SetFloat(int id, float value) {
    Slot(id, Kind::Float).value = {value, 0, 0, 0};
}

void ShaderValues::SetVector(int id, Vector4 value) {
    Slot(id, Kind::Vector).value = value;
}

void ShaderValues::SetTexture(int id, std::shared_ptr<Texture> value) {
    Slot(id, Kind::Texture).texture = std::move(value);
}

// Entries that other lacks stay as they are. With a float on id 3 here and a texture on id 3 in
// other, the result holds both.
void ShaderValues::Merge(const ShaderValues& other) {
    for (const Entry& entry : other.entries) {
        Entry& slot = Slot(entry.id, entry.kind);
        slot.value = entry.value;
        slot.texture = entry.texture;
    }
}

std::optional<float> ShaderValues::FindFloat(int id) const noexcept {
    if (const Entry* entry = Find(id, Kind::Float)) return entry->value.x;
    return std::nullopt;
}

std::optional<Vector4> ShaderValues::FindVector(int id) const noexcept {
    if (const Entry* entry = Find(id, Kind::Vector)) return entry->value;
    return std::nullopt;
}

std::optional<Color> ShaderValues::FindColor(int id) const noexcept {
    if (const Entry* entry = Find(id, Kind::Vector)) {
        const Vector4 v = entry->value;
        return Color{v.x, v.y, v.z, v.w};
    }
    return std::nullopt;
}

std::optional<std::shared_ptr<Texture>> ShaderValues::FindTexture(int id) const {
    if (const Entry* entry = Find(id, Kind::Texture)) return entry->texture;
    return std::nullopt;
}

// The kind is ignored, and a texture set to null counts as present.
bool ShaderValues::Has(int id) const noexcept {
    return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
}

const ShaderValues::Entry* ShaderValues::Find(int id, Kind kind) const noexcept {
    for (const Entry& entry : entries) {
        if (entry.id == id && entry.kind == kind) return &entry;
    }
    return nullptr;
}

// One property id may hold one value of each kind, as a shader may declare a
// float and a texture under unrelated names that happen to be looked up alike.
ShaderValues::Entry& ShaderValues::Slot(int id, Kind kind) {
    for (Entry& entry : entries) {
        if (entry.id == id && entry.kind == kind) return entry;
    }
    // The reference is good until the list next grows, so callers write through it before asking
    // for another slot.
    return entries.emplace_back(Entry{id, kind, {}, nullptr});
}

}  // namespace engine
