/*
 * Asks the native plugin for the current locale, creating the bridge object on the first GetLocale
 * unless Init has already run.
 */
#include "game/ads/locale_getter.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"LocaleGetter", &LocaleGetter::ResetForTesting};

void LocaleGetter::Init() {
    javaClass = std::make_unique<AndroidBridgeClassCustom>(std::string(kPluginClass));
    initialized = true;
}

std::optional<std::string> LocaleGetter::GetLocale() {
    if (!initialized) Init();
    return javaClass->CallStatic<std::string>(kLocaleMethod);
}
