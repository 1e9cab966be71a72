#pragma once
// One listener of the log for tests that must act at the moment a line is
// written (look at the disk when a save is told, say), not after the run.

#include <functional>

#include "engine/base/log.h"

namespace engine {

// Called with each entry on the writing thread, after the log's lock is
// released, so it may take locks of its own; code that logs while holding a
// lock calls it with that lock held, so a listener filters first and touches
// only what the entries it keeps allow. Empty: none.
void SetLogListenerForTesting(std::function<void(const LogEntry&)> listener);

}  // namespace engine
