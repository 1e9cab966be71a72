#pragma once
// The remote-content service on the "SWRVE" object. Its storage slot per
// content id: the setting id + "name" holds the base name of the content file,
// id + "publicKey" the content's key (empty: none), and the file base name +
// ".txt" lies in the persistent data folder.

#include <string>
#include <string_view>

#include "engine/core/component.h"

class ContentManager final : public engine::Component {
public:
    static constexpr std::string_view kNameSuffix = "name";
    static constexpr std::string_view kPublicKeySuffix = "publicKey";

    // Makes the "SWRVE" object when there is none; none only when that
    // object lacks a content manager.
    [[nodiscard]] static ContentManager* Instance();
    static void ResetForTesting();
};
