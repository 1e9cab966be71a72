/*
 * Looks for the engine's Android bridge on the first construction and keeps the answer in static
 * flags that later instances reuse. The constructor then opens the named Java class into obj, and
 * the CallStatic templates test both a flag and obj.
 */
#include "game/ads/android_bridge_class_custom.h"

#include "engine/sdk/android_bridge.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"AndroidBridgeClassCustom", &AndroidBridgeClassCustom::ResetForTesting};

void AndroidBridgeClassCustom::Bind() {
    isBound = true;
    type = engine::AndroidBridge::isAvailable();
    callStaticVoidMethod = type;
    callStaticGenericMethod = type;
    if (!type) Logger::LogError(kTag, "The engine's Android bridge class was not found");
}

AndroidBridgeClassCustom::AndroidBridgeClassCustom(std::string className) {
    if (!isBound) Bind();
    if (!type) {
        Logger::LogWarning(kTag, "No Android bridge: " + className + " is not reachable");
        return;
    }
    try {
        // A throw here leaves obj empty, so the object is still constructed and its calls fall
        // through.
        obj.emplace(std::move(className));
    } catch (const engine::AndroidJavaException& e) {
        Logger::LogError(kTag, e.what());
    }
}
