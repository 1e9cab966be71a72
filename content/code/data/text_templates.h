#pragma once
// The templates of the inline text icons: "TextIconManager", the icon
// registry with its atlas (texture, material, the rectangles by kind and by
// the names the translated texts carry, <icon_gold> and its kin).

namespace content {

void RegisterTextTemplates();

}  // namespace content
