#include "game/tools/global_text_helper.h"

void GlobalTextHelper::OnConstruct() {
    instance = this;
}
