/*
 * Counts the checks alive on each thread, so nested checks stay active until the outermost ends.
 */
#include "game/data/table_check.h"

namespace {

thread_local int activeChecks = 0;

}  // namespace

TableCheck::TableCheck() noexcept {
    ++activeChecks;
}

TableCheck::~TableCheck() {
    --activeChecks;
}

bool TableCheck::Active() noexcept {
    return activeChecks > 0;
}
