#pragma once
// The stand-ins the bridge starts with: the maker's plugins (connectivity,
// notifications, locale, version code, restart, installed-application
// query) and the Android display classes. Registering them resets each one's state.

namespace engine {

void RegisterDefaultStandIns();

}  // namespace engine
