/*
 * Hooks the shared debug text's instance into construction and the static reset.
 */
#include "game/tools/global_text_helper.h"

#include "game/core/static_reset.h"

void GlobalTextHelper::OnConstruct() {
    instance = this;
}

static const StaticReset kReset{"GlobalTextHelper", &GlobalTextHelper::ResetForTesting};
