#include "game/mission/hint.h"

#include <string>

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "game/core/static_reset.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"

namespace {
constexpr int kDrawsAvoidingLast = 10;
}  // namespace

void Hint::RandomHint() {
    for (int draw = 1; draw <= kMaximumTries; ++draw) {
        const int number = engine::Random::Range(0, hintCount);
        if (draw <= kDrawsAvoidingLast && number == lastHintNo) continue;
        const auto text = StringManager::GetData("hint_" + std::to_string(number));
        if (!text || text->text.empty()) continue;
        hintNr = number;
        lastHintNo = number;
        if (StringLabel* label = hint.Get()) label->UpdateTextAndSize(*text);
        return;
    }
    engine::LogWarning("[Hint] no hint text to show");
    if (StringLabel* label = hint.Get()) label->Clear();
}

static const StaticReset kReset{"Hint", &Hint::ResetForTesting};
