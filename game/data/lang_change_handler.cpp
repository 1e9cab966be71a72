#include "game/data/lang_change_handler.h"

#include <algorithm>

#include "game/core/static_reset.h"

void LangChangeHandler::Register(ILangUpdatable& item) {
    uiObjects.emplace_back(item);
}

void LangChangeHandler::Unregister(ILangUpdatable& item) {
    const auto found =
        std::find_if(uiObjects.begin(), uiObjects.end(),
                     [&item](const RegistryEntry<ILangUpdatable>& entry) { return entry.Is(item); });
    if (found != uiObjects.end()) uiObjects.erase(found);
}

void LangChangeHandler::RefreshUI() {
    // Entries of destroyed components leave before the walk, so that indices
    // move during it only as the refreshed objects themselves move them.
    std::erase_if(uiObjects, [](const RegistryEntry<ILangUpdatable>& entry) { return !entry.IsAlive(); });
    for (size_t index = 0; index < uiObjects.size(); ++index) {
        if (ILangUpdatable* item = uiObjects[index].Get()) item->RefreshText();
    }
}

static const StaticReset kReset{"LangChangeHandler", &LangChangeHandler::ResetForTesting};
