#pragma once
// One native plugin class reached through the engine's Android bridge. The
// bridge is looked for once for the whole program; without it (off Android)
// every call does nothing and a call with a result answers none. A failure
// inside the plugin (a missing class or method) is logged and answered the
// same way, so the ads library never stops on a plugin.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/sdk/android_java_class.h"
#include "engine/sdk/java_types.h"
#include "game/ads/logger.h"

class AndroidBridgeClassCustom final {
public:
    static constexpr std::string_view kTag = "[AndroidBridgeClassCustom] ";

    explicit AndroidBridgeClassCustom(std::string className);

    template <class... A>
    void CallStatic(std::string_view methodName, A&&... args) {
        if (!callStaticVoidMethod || !obj) return;
        try {
            obj->CallStatic<void>(methodName, std::forward<A>(args)...);
        } catch (const engine::AndroidJavaException& e) {
            Logger::LogError(kTag, e.what());
        }
    }
    template <class ReturnType, class... A>
    [[nodiscard]] std::optional<ReturnType> CallStatic(std::string_view methodName, A&&... args) {
        if (!callStaticGenericMethod || !obj) return std::nullopt;
        try {
            return obj->CallStatic<ReturnType>(methodName, std::forward<A>(args)...);
        } catch (const engine::AndroidJavaException& e) {
            Logger::LogError(kTag, e.what());
            return std::nullopt;
        }
    }

    // Tests: the bridge is looked for again on the next construction.
    static void ResetForTesting() noexcept { isBound = false; }

private:
    static void Bind();

    std::optional<engine::AndroidJavaClass> obj;  // none without a bridge or a plugin

    // Bound once: whether the engine has its bridge, and so both call forms.
    static inline bool isBound = false;                  // NOLINT
    static inline bool type = false;                     // NOLINT
    static inline bool callStaticVoidMethod = false;     // NOLINT
    static inline bool callStaticGenericMethod = false;  // NOLINT
};
