/*
 * Picks a random hint and puts its text on the label, first by repeated draws, then by a scan from
 * 0 upwards. The last number shown is static, so it outlives the component and the next one avoids
 * it too.
 */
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

bool Hint::TryShow(int number) {
    const auto text = StringManager::GetData("hint_" + std::to_string(number));
    // Refused before anything is stored, so hintNr, lastHintNo and the label keep their values.
    if (!text || text->text.empty()) return false;
    hintNr = number;
    lastHintNo = number;
    if (StringLabel* label = hint.Get()) label->UpdateTextAndSize(*text);
    return true;
}

void Hint::RandomHint() {
    for (int draw = 1; draw <= kMaximumTries; ++draw) {
        const int number = engine::Random::Range(0, hintCount);
        // A skipped repeat still uses up a draw; from draw 11 on the last hint may come again.
        if (draw <= kDrawsAvoidingLast && number == lastHintNo) continue;
        if (TryShow(number)) return;
    }
    // A table with few texts can miss them in every draw; it still has a hint to show.
    for (int number = 0; number < hintCount; ++number) {
        if (TryShow(number)) return;
    }
    engine::LogWarning("[Hint] no hint text to show");
    if (StringLabel* label = hint.Get()) label->Clear();
}

static const StaticReset kReset{"Hint", &Hint::ResetForTesting};
