#pragma once
// The templates the persistent managers of the core and the saved state are made from.

namespace content {

// "TimeManager", "PlayerPrefsController" and the play-time clock's
// "PlaytimeHelper": each manager on its root.
void RegisterCoreTemplates();

}  // namespace content
