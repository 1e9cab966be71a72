/*
 * Formats string lists for printing; both public functions handle the empty list themselves and
 * leave the rest to Join, differing only in the brackets.
 */
#include "game/loading/bundles/asset_bundle_helper.h"

namespace Vexmo::AssetBundles {

std::string AssetBundleHelper::ToPrintableString(const std::vector<std::string>& list, bool vertical) {
    if (list.empty()) return "[]";
    return Join(list, vertical, '[', ']');
}

std::string AssetBundleHelper::ToPrintableArray(const std::vector<std::string>& array, bool vertical) {
    if (array.empty()) return "[]";
    return Join(array, vertical, '{', '}');
}

std::string AssetBundleHelper::Join(const std::vector<std::string>& items, bool vertical, char open,
                                    char close) {
    const std::string separator = vertical ? ",\n\t" : ", ";
    std::string text(1, open);
    if (vertical) text += "\n\t";
    // The separator precedes each item but the first, so none trails: one item gives "[a]".
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += separator;
        text += items[i];
    }
    if (vertical) text += "\n";
    text += close;
    return text;
}

}  // namespace Vexmo::AssetBundles
