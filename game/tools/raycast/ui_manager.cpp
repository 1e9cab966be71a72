/*
 * Turns mesh ray-cast hit records into text on scene labels. FieldTexts lays out one string per
 * field in label order; PrintHitsInformation writes them by index and rewrites the hit list. The
 * bone name comes through its own call, since printing a hit record only clears it or leaves it.
 * Text references are resolved just before each write, so an unset one is skipped and the rest
 * still print.
 */
#include "game/tools/raycast/ui_manager.h"

#include <array>
#include <utility>

#include "engine/base/number_text.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector_text.h"
#include "engine/ui/image.h"
#include "game/shot/meshcast/drcs.h"

namespace {

constexpr engine::Color kEnabledTint{0.1f, 0.9f, 0.1f, 0.5f};
constexpr engine::Color kDisabledTint{0.9f, 0.1f, 0.1f, 0.5f};

std::string Vector3Text(engine::Vector3 v) {
    return engine::VectorText({v.x, v.y, v.z});
}

const char* ObjectTypeName(ObjectType type) {
    switch (type) {
        case ObjectType::SkinnedMesh:
            return "SkinnedMesh";
        case ObjectType::RigidMesh:
            return "RigidMesh";
        case ObjectType::Collider:
            return "Collider";
    }
    // A value without a case gives an empty text, not a null pointer, from which FieldTexts could
    // not build its string.
    return "";
}

std::string ObjectName(const engine::Ref<engine::GameObject>& object) {
    return object ? object->name() : std::string();
}

// The text of each hit field, in label order.
std::array<std::string, UIManager::kLabelCount> FieldTexts(const DRCHitInfo& hit) {
    // The position is the label index: 0 is the object's name, 5 the distance, 10 the tag. A field
    // added here needs kLabelCount raised with it, and the scene's labels have to follow the same
    // order.
    return {ObjectName(hit.hitObject),
            hit.hitObjectRenderer ? hit.hitObjectRenderer->name() : std::string("No Render Component"),
            hit.shapeTransform ? hit.shapeTransform->name() : std::string(),
            Vector3Text(hit.hitPoint),
            Vector3Text(hit.hitNormal),
            engine::ToString(hit.hitDistance),
            Vector3Text(hit.barycentricCoordinate),
            engine::VectorText({hit.textureCoordinates.x, hit.textureCoordinates.y}),
            std::to_string(hit.triangleIndex),
            ObjectTypeName(hit.hitObjectType),
            hit.drcTag};
}

}  // namespace

void UIManager::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("PrintMT", &UIManager::PrintMT);
    table.Add("ResetConsole", &UIManager::ResetConsole);
    table.Add("ResetHitsList", &UIManager::ResetHitsList);
    table.Add("DeltaTime", &UIManager::DeltaTime);
}

void UIManager::PrintMT() {
    const bool enabled = DRCS::UseMT();
    Show(mt_State, enabled ? "Multi-Threading: enabled" : "Multi-Threading: disabled");
    // The text is already written at this point; a label without a parent or an image only goes
    // without the tint.
    engine::Text* state = mt_State.Get();
    if (state == nullptr) return;
    engine::Transform* parent = state->transform().parent();
    if (parent == nullptr) return;
    if (auto* image = parent->GetComponent<engine::Image>())
        image->color = enabled ? kEnabledTint : kDisabledTint;
}

void UIManager::ResetConsole() {
    for (int i = 0; i < kLabelCount; ++i) {
        if (engine::Text* label = Label(i)) label->text = kNoText;
    }
    Show(closestBone, kNoText);
}

void UIManager::PrintClosestBoneName(const std::string& boneName) {
    Show(closestBone, boneName);
}

void UIManager::PrintHitObjects(const std::string& text) {
    Show(multiHitsConsole, text);
}

void UIManager::PrintHitsInformation(const DRCHitInfo& hit) {
    if (!labels.empty()) {
        std::array<std::string, kLabelCount> texts = FieldTexts(hit);
        for (int i = 0; i < kLabelCount; ++i) {
            if (engine::Text* label = Label(i)) label->text = std::move(texts[static_cast<size_t>(i)]);
        }
    }
    // Replaces the whole list; the span overload calls this first and then writes its own list
    // over it.
    Show(multiHitsConsole, kHitPrefix + ObjectName(hit.hitObject) + "\n");
    // A skinned hit keeps the bone name its shot printed just before.
    if (hit.hitObjectType != ObjectType::SkinnedMesh) Show(closestBone, kNoText);
}

void UIManager::PrintHitsInformation(std::span<const DRCHitInfoRef> hits) {
    // An empty span or an unset first record leaves the field labels as they were; the list below
    // is still rewritten.
    if (!hits.empty() && hits.front()) PrintHitsInformation(*hits.front());
    std::string list;
    const int count = static_cast<int>(hits.size());
    for (int i = 0; i < count; ++i) {
        // With 13 hits, indexes 0 to 9 are listed by name, and index 10 writes "You hit: 3 more
        // objects" and ends the loop. With exactly 10 hits the loop ends before this branch is
        // taken.
        if (i == kListedHits) {
            list += kHitPrefix + std::to_string(count - kListedHits) + " more objects";
            break;
        }
        const DRCHitInfoRef& hit = hits[static_cast<size_t>(i)];
        list += kHitPrefix + (hit ? ObjectName(hit->hitObject) : std::string()) + "\n";
    }
    Show(multiHitsConsole, std::move(list));
}

void UIManager::ResetHitsList() {
    Show(multiHitsConsole, "");
}

void UIManager::UpdateHitList(const DRCHitInfo& hit) {
    if (engine::Text* list = multiHitsConsole.Get())
        list->text += kHitPrefix + ObjectName(hit.hitObject) + "\n";
}

void UIManager::DeltaTime() {
    Show(ui_deltaTime, "ms: " + engine::ToString(engine::Time::deltaTime()));
}

engine::Text* UIManager::Label(int i) const {
    // Callers count up from 0, so only the upper end needs a check.
    if (i >= static_cast<int>(labels.size())) return nullptr;
    return labels[static_cast<size_t>(i)].Get();
}

void UIManager::Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* target = label.Get()) target->text = std::move(text);
}
