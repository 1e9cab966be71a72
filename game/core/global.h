#pragma once
// The state every screen shares: the active menu page and its events, the
// master input switch, the UI animation counter with its automatic reset, the
// back-key and any-key actions, the next scene, the first-person field of
// view, the gamepad switch, start-up flags and the number format of every
// amount text; and the start-up entry points Init and LateInit.
//
// Almost all of it is static. The one component, on the object "Global" under
// the persistent anchor, only hosts the counter's reset routine.

#include <string>
#include <string_view>

#include "engine/base/culture.h"
#include "engine/base/date_time.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/mission/mission_modes.h"

class Global final : public engine::Component {
public:
    enum class MenuPages {
        Main = 0,
        Shop = 1,
        ShopGold = 2,
        ShopEnergy = 3,
        ShopFreeResources = 4,
        ShopDiamonds = 5,
        Daily = 6,
        Gun = 7,
        Map = 8,
        Bounties = 9,
        Items = 10,
        PostGame = 11,
        DailyMissions = 12,
        Ingame = 13,
        None = 14,
    };
    static constexpr float AplicationVersion = 1.0f;

public:  // start-up entry points
    // Once at start-up (or by a scene started directly): the number format,
    // low background loading, the application-state events, the component.
    static void Init();
    // After the content tables have loaded; the offer-wall manager starts last.
    static void LateInit();

public:                                       // the component
    [[nodiscard]] static Global& instance();  // made on first use
    static void Create();

public:  // UI animation counter: while 1 or more, menus refuse input
    [[nodiscard]] static int animationCounter() noexcept { return _animationCounter; }
    // Restarts the 4-second auto-reset while the value is positive.
    static void SetAnimationCounter(int value);
    static void DecreaseAnimationCounter(std::string_view name = "");  // the name is not used
    static void DisableCounterReseting();
    static void EnableCounterReseting();
    [[nodiscard]] static bool CheckAnimCnt() noexcept { return _animationCounter < 1; }
    [[nodiscard]] static bool CheckGlobalPopupAnimCnt() noexcept;

public:  // pages
    [[nodiscard]] static MenuPages ActivePage() noexcept { return activePage; }
    // Stores and raises the events even when the page does not change.
    static void SetActivePage(MenuPages value);
    [[nodiscard]] static bool IsInMenu() noexcept;
    // The scene of map group 1 to 5; empty for any other.
    [[nodiscard]] static std::string GetMapName(int mapGroupID);

public:  // settings and stored values
    [[nodiscard]] static float fpsCameraFOV() noexcept { return FOV; }
    // Also the base field of view of the weapon, when one exists.
    static void SetFpsCameraFOV(float value);
    [[nodiscard]] static int maximumEnergy();  // the tuning value "MaximumEnergy"
    // The live record's time of its last immediate save, in local time.
    [[nodiscard]] static engine::DateTime GetLastActivity();
    [[nodiscard]] static int ContentMileStoneVersion();
    static void SetContentMileStoneVersion(int value);  // stores and flushes
    [[nodiscard]] static std::string UDeviceId();
    static void SetUDeviceId(std::string_view value);  // stores and flushes

public:  // application-state handlers
    static void HandleWillQuit();
    static void HandleWillLoseFocus();

    static void ResetForTesting();

public:  // state, at its values at program start
    static inline engine::Ref<Global> Instance;
    static inline engine::Routine resetC;  // the auto-reset last started
    static inline int _animationCounter = 0;
    static inline bool canResetCounter = true;  // writing it directly starts or stops nothing
    static inline MenuPages activePage = MenuPages::Main;
    static inline EventExtensions::EventDelegate<> onMenuPageChanged;  // changes to menu pages only
    static inline EventExtensions::EventDelegate<> OnPageChanged;      // every change
    static inline bool inputEnabled = true;
    static inline float firstRayLenght = 500;  // units: first detection ray of a shot
    static inline float qteRayLenght = 30;     // units: mesh ray on a skinned enemy in the QTE
    static inline bool dataLoaded = false;
    static inline bool firstTime = true;
    static inline bool isShuttingDown = false;
    static inline std::string levelToLoad = "MenuNEW";
    static inline int lastButtonFrame = 0;
    // What the back key does now; set and cleared by loaders and pages.
    static inline EventExtensions::EventDelegate<> onBackAction;
    static inline EventExtensions::EventDelegate<> anyKeyAction;
    static inline float FOV = 48;  // degrees
    static inline bool gamePadEnabled = true;
    // The mode of the mission last won; the menu reads it when it opens after the results.
    static inline MissionModes lastCompletedLevel = MissionModes::None;
    static inline bool prefsLoaded = false;
    static inline bool googleDrive = false;
    static inline bool iCloudClosed = false;
    // Invariant, with a single blank as the group separator: "1 234 567".
    static inline engine::NumberFormat numberFormat;

private:
    static void StartCounterReset();
    static void StopCounterReset();
    engine::Routine ResetAnimationCounter();
};
