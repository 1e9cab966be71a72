#include "game/core/reset_handler.h"

#include <algorithm>

#include "game/core/static_reset.h"

void ResetHandler::Register(IReset& item) {
    resetObject.emplace_back(item);
}

void ResetHandler::Unregister(IReset& item) {
    const auto found = std::find_if(resetObject.begin(), resetObject.end(),
                                    [&item](const RegistryEntry<IReset>& entry) { return entry.Is(item); });
    if (found != resetObject.end()) resetObject.erase(found);
}

void ResetHandler::ResetAll() {
    // Entries of destroyed components leave here, before the walk, so that the
    // walk's indices move only as its own callbacks move them.
    std::erase_if(resetObject, [](const RegistryEntry<IReset>& entry) { return !entry.IsAlive(); });
    for (size_t index = 0; index < resetObject.size();
         ++index) {  // NOLINT(modernize-loop-convert): the list moves
        if (IReset* item = resetObject[index].Get()) item->ResetToDefault();
    }
}

static const StaticReset kReset{"ResetHandler", &ResetHandler::ResetForTesting};
