#pragma once
// The running QTE, as far as the tutorial asks about it: whether the QTE can
// still be won. The QTE itself is not built yet; it sets the answer.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class QTEManager : public engine::Component {
public:  // queries
    [[nodiscard]] bool QtePossibleToWin() const noexcept { return possibleToWin; }

public:  // state
    static inline engine::Ref<QTEManager> instance;
    bool possibleToWin = true;
};
