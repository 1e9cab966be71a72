#pragma once
// The templates the persistent managers of the core and the saved state are made from.

namespace content {

// "TimeManager", "PlayerPrefsController", the play-time clock's
// "PlaytimeHelper" and the store listener "Purchaser": each manager on its root.
void RegisterCoreTemplates();

}  // namespace content
