/*
 * Collects reset functions in one list and runs them in turn. A reset must not register another,
 * since growing the list would invalidate the running loop.
 */
#include "game/core/static_reset.h"

#include "game/core/self_registered_list.h"

namespace {

using Resets = SelfRegisteredList<StaticReset>;

}  // namespace

StaticReset::StaticReset(std::string_view name, ResetFunction reset) noexcept {
    Resets::Add(name, reset);
}

void ResetGameStatics() {
    for (const Resets::Entry& entry : Resets::All()) entry.function();
}
