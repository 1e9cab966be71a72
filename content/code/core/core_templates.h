#pragma once
// The templates the persistent managers of the core and the saved state are made from.

namespace content {

// "TimeManager" and "PlayerPrefsController": each manager on its root.
void RegisterCoreTemplates();

}  // namespace content
