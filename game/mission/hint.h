#pragma once
// A random gameplay hint on a mission's loading screen, never the one shown
// last unless ten draws in a row hit it. Hint numbers run from 0 to 81; a
// number whose text is empty is never shown.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class StringLabel;

class Hint final : public engine::Component {
public:
    static constexpr int hintCount = 82;
    // A table whose hints are all empty must not keep the loader drawing.
    static constexpr int kMaximumTries = 100;

public:  // commands
    // Shows a hint; after kMaximumTries draws without a shown text, the first
    // hint that has one, and none only when no hint has a text.
    void RandomHint();

private:
    bool TryShow(int number);

public:
    engine::Ref<StringLabel> hint;
    int hintNr = -1;
    static inline int lastHintNo = -1;
    static void ResetForTesting() noexcept { lastHintNo = -1; }
};
