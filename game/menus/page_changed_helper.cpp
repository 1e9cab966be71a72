/*
 * Keeps a list of names beside the page-change event, so that a handler can be added once and
 * removed by name alone.
 */
#include "game/menus/page_changed_helper.h"

#include <algorithm>

#include "game/core/global.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"PageChangedHelper", &PageChangedHelper::ResetForTesting};

void PageChangedHelper::Register(std::string_view name, std::function<void()> action) {
    // A repeated name keeps its first action; the new one is dropped.
    if (IsRegistered(name)) return;
    const std::string& key = names.emplace_back(name);
    Global::onMenuPageChanged.Add(key, [action = std::move(action)] { action(); });
}

void PageChangedHelper::Deregister(std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return;
    // Removed from the event before the erase, which destroys the string serving as its key.
    Global::onMenuPageChanged.Remove(*found);
    names.erase(found);
}

bool PageChangedHelper::IsRegistered(std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void PageChangedHelper::ResetForTesting() {
    for (const std::string& key : names) Global::onMenuPageChanged.Remove(key);
    names.clear();
}
