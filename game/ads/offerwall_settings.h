#pragma once
// The offer-wall service's settings of this build: the game's key at the
// service, read from the content resource "offerwall-settings" (JSON), never
// written into the code. The project parameters have no key for it.
//
//   {"appID": "..."}

#include <string>
#include <string_view>

struct OfferwallSettings {
    static constexpr std::string_view kResourcePath = "offerwall-settings";

    std::string appID;  // empty when the build does not set it

    // The shipped settings; empty when the resource is missing. A resource
    // that is not such a JSON object throws engine::JsonError.
    [[nodiscard]] static OfferwallSettings Load();
    [[nodiscard]] static OfferwallSettings FromJson(std::string_view text);
};
