/*
 * Builds the quad tags of inline icons and the suffixes that select string ids. Instance returns
 * the live registry or makes one from its template; the tag lookups then search textIcons by kind
 * or textIconsDict by name, and both end in QuadTag. The suffix lookups are static and read only
 * the constant maps, so they need no instance.
 */
#include "game/data/text_icon_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/culture.h"
#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"

TextIconManager& TextIconManager::Instance() {
    if (TextIconManager* alive = instance.Get()) return *alive;
    const engine::Template* source = engine::Resources::LoadTemplate(kResourceName);
    if (source == nullptr)
        throw std::runtime_error("There is no resource \"" + std::string(kResourceName) + "\"");
    engine::GameObject& made = engine::Instantiate(*source);
    TextIconManager* manager = made.GetComponent<TextIconManager>();
    if (manager == nullptr) {
        // No stray copy stays behind for the next attempt to trip over.
        engine::DestroyImmediate(made);
        throw std::runtime_error("The resource \"" + std::string(kResourceName) +
                                 "\" has no TextIconManager");
    }
    engine::DontDestroyOnLoad(made);
    // Stored last, so a failed attempt above leaves the reference empty and the next call tries
    // again.
    instance = manager;
    return *manager;
}

// "3" gives "gold"; "2" is not in the map and gives "#ARGH".
std::string TextIconManager::GetPriceIconTag(std::string_view itemID) {
    const auto found = std::find_if(priceIconMap.begin(), priceIconMap.end(),
                                    [itemID](const auto& entry) { return entry.first == itemID; });
    return std::string(found != priceIconMap.end() ? found->second : kUnknownIdText);
}

// The suffix need not equal the id: 3 gives "2" and 7 gives "3".
std::string TextIconManager::GetDescriptionIconTag(int itemID) {
    const auto found = std::find_if(descriptionIconMap.begin(), descriptionIconMap.end(),
                                    [itemID](const auto& entry) { return entry.first == itemID; });
    return std::string(found != descriptionIconMap.end() ? found->second : kUnknownIdText);
}

std::string TextIconManager::GetIcon(TextIconType iconType, int size, int matIndex) const {
    const auto found = std::find_if(textIcons.begin(), textIcons.end(),
                                    [iconType](const TextIconData& icon) { return icon.icon == iconType; });
    return found != textIcons.end() ? QuadTag(*found, size, matIndex) : std::string();
}

// The cast is unchecked: an id that no enumerator names, such as 2, gives "" unless textIcons
// holds an entry of that value.
std::string TextIconManager::GetIcon(int id, int size, int matIndex) const {
    return GetIcon(static_cast<TextIconType>(id), size, matIndex);
}

// A name stored with a null icon is answered like an unknown one, with the key.
std::string TextIconManager::GetIconText(std::string_view key, int size, int matIndex) const {
    const std::shared_ptr<TextIconData> icon = FindIcon(key);
    return icon ? QuadTag(*icon, size, matIndex) : std::string(key);
}

std::shared_ptr<TextIconData> TextIconManager::FindIcon(std::string_view key) const {
    std::shared_ptr<TextIconData> icon;
    if (!textIconsDict.TryGetValue(std::string(key), icon)) return nullptr;
    return icon;
}

// The arguments follow the placeholders, material before size: matIndex 1 and size 30 start the
// tag as "<quad material=1 size=30".
std::string TextIconManager::QuadTag(const TextIconData& icon, int size, int matIndex) {
    // The text mesh reads the tag whatever the player's culture: the
    // rectangle is written with a decimal point.
    return engine::Format(engine::InvariantCulture(), kQuadTemplate, matIndex, size, icon.x, icon.y,
                          icon.width, icon.height);
}

static const StaticReset kReset{"TextIconManager", &TextIconManager::ResetForTesting};
