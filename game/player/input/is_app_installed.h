#pragma once
// Whether an application is installed on the phone, through the maker's small
// Android plugin (its static method "isAppInstalled"). Off Android no call is
// made and nothing counts as installed.

#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/android_java_class.h"

class IsAppInstalled final {
public:
    [[nodiscard]] static bool Check(std::string_view bundleId);
    static void Init();  // creates the class handle

    static void ResetForTesting() noexcept { javaClass.reset(); }

    static inline std::optional<engine::AndroidJavaClass> javaClass;

    IsAppInstalled() = delete;
};
