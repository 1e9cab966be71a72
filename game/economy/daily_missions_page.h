#pragma once
// The daily missions page of the menu: its cards, reloaded whenever the page
// becomes active and at a language change, and the one-time daily-missions
// tutorial popup, shown on a visit while that tutorial has started and not
// ended, once every slide has finished.
//
// The menu scene makes only the first card with the page, which is off until
// it opens; the others take the numbers set aside after it and are made as
// the page first opens, before it switches on.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/lang_change_handler.h"
#include "game/economy/later_cards.h"

class DailyMission;

class DailyMissionsPage final : public engine::Component, public ILangUpdatable {
public:
    static constexpr const char* kEnteredEvent =
        "tutorial.triggered.daily_missions.daily_missions_page_entered";
    static constexpr const char* kPopupOkEvent = "tutorial.triggered.daily_missions.popup_ok_tap";

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // the page
    void SetupMissions();
    void RefreshText() override { SetupMissions(); }
    void ShowTutorialPopup();
    // The daily-missions tutorial runs between its trigger and its end.
    [[nodiscard]] static bool TutorialIsRunning() noexcept;

public:  // scene settings
    std::vector<engine::Ref<DailyMission>> dailyMissions;
    // Makes the card of that place on the page and lists it in dailyMissions.
    std::function<void(size_t place)> makeCard;

public:  // cards made later
    // The first card was just made; the `others` after it wait for the page.
    void SetCardsAside(size_t others);
    void MakeWaitingCards();

    // The page of the menu scene built last; the menu's page changes switch it.
    static inline engine::Ref<DailyMissionsPage> instance;
    // Active exactly while the menu shows the daily missions page.
    static void FollowActivePage();

private:
    static void TutorialPopupClosed();

    size_t cardCount = 0;  // while cards wait
    size_t nextCard = 0;   // the first place without its card
    LaterCards laterCards;
};
