/*
 * Translates one zone per triangle into indices of the shared tag list and hands them to the mesh;
 * missing names are appended, so the indices depend on what the list already holds.
 */
#include "game/tools/raycast/demo_zone_tags.h"

#include <algorithm>

#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/drcs.h"

int DemoZoneTags::TagIndex(const char* name) {
    std::vector<std::string>& tags = DRCS::tags;
    const auto found = std::find(tags.begin(), tags.end(), name);
    if (found != tags.end()) return static_cast<int>(found - tags.begin());
    tags.emplace_back(name);
    return static_cast<int>(tags.size()) - 1;
}

void DemoZoneTags::OnConstruct() {
    DRCM* target = mesh.Get();
    if (target == nullptr) return;
    // If the list holds only "arm", body becomes 1 and head 2.
    const int body = TagIndex("body");
    const int head = TagIndex("head");
    std::vector<int> tags;
    tags.reserve(zones.size());
    for (Zone zone : zones) tags.push_back(zone == Zone::head ? head : body);
    target->SetTrianglesTags(std::move(tags));
}
