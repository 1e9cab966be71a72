#pragma once
// The templates the core framework makes its persistent managers from.

namespace content {

// "TimeManager": the time manager on its root.
void RegisterCoreTemplates();

}  // namespace content
