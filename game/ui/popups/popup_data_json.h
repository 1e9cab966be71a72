/*
 * Maps the members of the layout types to JSON names, one JsonFields specialization per type. Each
 * holds a constexpr tuple pairing a name with a pointer to member, and the types nest: PopupDataSO
 * is the root, its layouts hold texts, icons and buttons, and those end in vectors and colours. A
 * member without an entry is not part of the stored form, so a new one has to be listed here as
 * well as declared.
 */
#pragma once
// How the authored layout asset is written as JSON. Sprites and materials
// are not stored: the views choose button backgrounds by type and take only
// places and sizes from a layout's sprite records. Enumerations are numbers.

#include "engine/base/json_fields.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/ui/popups/popup_data.h"

template <>
struct engine::JsonFields<engine::Vector3> {
    using V = engine::Vector3;
    static constexpr auto fields = std::make_tuple(Field("x", &V::x), Field("y", &V::y), Field("z", &V::z));
};

template <>
struct engine::JsonFields<engine::Color> {
    using C = engine::Color;
    static constexpr auto fields =
        std::make_tuple(Field("r", &C::r), Field("g", &C::g), Field("b", &C::b), Field("a", &C::a));
};

template <>
struct engine::JsonFields<TextData> {
    using T = TextData;
    // The strings are the stored names. "aligment" follows the member's spelling, and changing the
    // string alone would no longer match assets already written with it.
    static constexpr auto fields = std::make_tuple(
        Field("text", &T::text), Field("position", &T::position), Field("textAnchor", &T::textAnchor),
        Field("fontSize", &T::fontSize), Field("color", &T::color), Field("aligment", &T::aligment),
        Field("fontLabelOverride", &T::fontLabelOverride));
};

template <>
struct engine::JsonFields<SpriteData> {
    using S = SpriteData;
    static constexpr auto fields = std::make_tuple(
        Field("enabled", &S::enabled), Field("position", &S::position), Field("scale", &S::scale));
};

template <>
struct engine::JsonFields<SignData> {
    using S = SignData;
    static constexpr auto fields = std::make_tuple(Field("isEnabled", &S::isEnabled), Field("text", &S::text),
                                                   Field("signSprite", &S::signSprite));
};

template <>
struct engine::JsonFields<ButtonData> {
    using B = ButtonData;
    // btnAction has no entry: a std::function holds code, which JSON cannot carry.
    static constexpr auto fields = std::make_tuple(
        Field("buttonBG", &B::buttonBG), Field("buttonText", &B::buttonText), Field("sign", &B::sign),
        Field("type", &B::type), Field("buttonPosition", &B::buttonPosition),
        Field("animationType", &B::animationType));
};

template <>
struct engine::JsonFields<AdditionalWindowData> {
    using A = AdditionalWindowData;
    // Here too the callback is left out; the remaining members are plain data.
    static constexpr auto fields =
        std::make_tuple(Field("amount", &A::amount), Field("sprite", &A::sprite), Field("price", &A::price),
                        Field("isEnabled", &A::isEnabled));
};

template <>
struct engine::JsonFields<PopupData> {
    using P = PopupData;
    // The order of array elements is part of the data, since override keys address them by
    // position: "ButtonTextPos.1" means the second entry of "buttons".
    static constexpr auto fields =
        std::make_tuple(Field("texts", &P::texts), Field("icons", &P::icons), Field("buttons", &P::buttons),
                        Field("additionalWindow", &P::additionalWindow));
};

template <>
struct engine::JsonFields<MeshData> {
    using M = MeshData;
    static constexpr auto fields = std::make_tuple(
        Field("enabled", &M::enabled), Field("position", &M::position), Field("scale", &M::scale));
};

template <>
struct engine::JsonFields<SpecialOfferPopupData> {
    using S = SpecialOfferPopupData;
    // Offer layouts carry "meshes" where PopupData has its side window; the other three arrays use
    // the same element types, so a change to ButtonData's fields affects both kinds.
    static constexpr auto fields =
        std::make_tuple(Field("texts", &S::texts), Field("icons", &S::icons), Field("buttons", &S::buttons),
                        Field("meshes", &S::meshes));
};

template <>
struct engine::JsonFields<PopupDataSO> {
    using P = PopupDataSO;
    // Both lists are looked up by position, the id being the index. Inserting an entry anywhere
    // but at the end shifts the ids of those after it.
    static constexpr auto fields = std::make_tuple(Field("popupData", &P::popupData),
                                                   Field("specialOfferPopupData", &P::specialOfferPopupData));
};
