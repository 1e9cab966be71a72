#pragma once
// The registry of inline text icons. A text mesh draws an icon from a
// rich-text quad tag naming one of its renderer's materials and a rectangle
// of that material's texture; the registry knows where each icon lies in the
// icon atlas and writes that tag. It also maps currency and item ids to the
// suffixes of the string ids whose texts carry the icons ("shop_item_cost_"
// + price suffix, "shopDescriptionText_3_" + description suffix, ...).
//
// One instance, made from the template "TextIconManager" on first use and
// kept across scene loads.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/core/dictionary_string_text_icon_data.h"
#include "game/data/text_icon_data.h"

class TextIconManager final : public engine::Component {
public:
    using TextIconType = ::TextIconType;
    using TextIconData = ::TextIconData;

    static constexpr std::string_view kResourceName = "TextIconManager";
    static constexpr std::string_view kQuadTemplate =
        "<quad material={0} size={1} x={2} y={3} width={4} height={5}/>";
    // Answered for an id outside the maps; the string id built from it is then
    // missing and the store shows its "ARGH%" text.
    static constexpr std::string_view kUnknownIdText = "#ARGH";
    // Currency id to price suffix.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> priceIconMap{{
        {"1", "diamonds"},
        {"3", "gold"},
    }};
    // Item id to description suffix.
    static constexpr std::array<std::pair<int, std::string_view>, 6> descriptionIconMap{{
        {1, "1"},
        {3, "2"},
        {4, "4"},
        {5, "5"},
        {6, "6"},
        {7, "3"},
    }};

public:  // the instance
    // Made from the template on first use; a template that is missing or has
    // no TextIconManager on its root throws std::runtime_error.
    [[nodiscard]] static TextIconManager& Instance();

public:  // string-id suffixes
    [[nodiscard]] static std::string GetPriceIconTag(std::string_view itemID);
    [[nodiscard]] static std::string GetDescriptionIconTag(int itemID);

public:  // quad tags; "" for a kind without an icon, the key itself for an unknown name
    [[nodiscard]] std::string GetIcon(TextIconType iconType, int size, int matIndex) const;
    [[nodiscard]] std::string GetIcon(int id, int size, int matIndex) const;
    [[nodiscard]] std::string GetIconText(std::string_view key, int size, int matIndex) const;

    static void ResetForTesting() noexcept { instance.Reset(); }

public:                                   // the atlas, authored in the template
    std::vector<TextIconData> textIcons;  // by kind; the first entry of a kind counts
    std::shared_ptr<engine::Material> iconMaterial;
    DictionaryStringTextIconData textIconsDict;  // by the name a tag in a text carries

private:
    // The icon of that name, none when the dictionary has no such name.
    [[nodiscard]] std::shared_ptr<TextIconData> FindIcon(std::string_view key) const;
    [[nodiscard]] static std::string QuadTag(const TextIconData& icon, int size, int matIndex);

    static inline engine::Ref<TextIconManager> instance;
};
