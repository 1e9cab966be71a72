#pragma once
// The QTE director, as far as the enemies ask it: the slow motion of the
// second part.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/sequences/qte_configuration.h"

class NavPointEnemyController;

class QTEManager final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // queries
    // 1 while there is no director.
    [[nodiscard]] static float GetPart2Slow();
    [[nodiscard]] static bool IsActive() noexcept { return isActive; }
    // Whether the running QTE can still be won (the tutorial skips its lesson otherwise).
    [[nodiscard]] bool QtePossibleToWin() const noexcept { return possibleToWin; }

public:  // commands
    // An attacker asks for its QTE; the sequence itself is not here yet, the
    // request is kept for it.
    void PreStart(NavPointEnemyController& attacker);

public:
    static inline engine::Ref<QTEManager> instance;
    static inline bool isActive = false;  // a QTE sequence runs
    // A QTE has ended.
    static inline EventExtensions::EventDelegate<> onQTEEnded;
    // A QTE has started.
    static inline EventExtensions::EventDelegate<> onQTEStarted;
    static void ResetForTesting() noexcept {
        instance = nullptr;
        onQTEEnded = {};
        onQTEStarted = {};
        isActive = false;
    }

    QTEConfiguration qteConfig;
    bool possibleToWin = true;
    engine::Ref<NavPointEnemyController> requestedAttacker;
    int preStartRequests = 0;
};
