#pragma once
// The read-out of the mesh ray-cast demo scene: one label per field of the
// last hit record, a list of the objects hit, the bone nearest a skinned hit,
// a frame-time text and the state of the registry's worker switch. The demo
// weapons find it in the scene and print nothing when it is missing; every
// label it writes may be missing too.

#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/shot/meshcast/drc_hit_info.h"

class UIManager final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override { PrintMT(); }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void PrintMT();
    // The hit labels and the bone name read "---"; the hit list is kept.
    void ResetConsole();
    void PrintClosestBoneName(const std::string& boneName);
    void PrintHitObjects(const std::string& text);
    void PrintHitsInformation(const DRCHitInfo& hit);
    // The first hit's fields, then at most ten names and a count of the rest.
    void PrintHitsInformation(std::span<const DRCHitInfoRef> hits);
    void ResetHitsList();
    void UpdateHitList(const DRCHitInfo& hit);
    void DeltaTime();

public:  // the texts the console writes
    static constexpr const char* kNoText = "---";
    static constexpr const char* kHitPrefix = "You hit: ";
    static constexpr int kLabelCount = 11;  // entries 0 to 10 show one field each
    static constexpr int kListedHits = 10;  // names in the list before the summary

public:  // scene references (all optional)
    engine::Ref<engine::Text> closestBone;
    engine::Ref<engine::Text> multiHitsConsole;
    engine::Ref<engine::Text> ui_deltaTime;
    engine::Ref<engine::Text> mt_State;  // its parent carries the tinted image
    std::vector<engine::Ref<engine::Text>> labels;

private:
    // Label i, or none when the list is shorter or the entry is not set.
    [[nodiscard]] engine::Text* Label(int i) const;
    static void Show(const engine::Ref<engine::Text>& label, std::string text);
};
