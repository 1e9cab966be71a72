#pragma once
// The developer debug menu's state. Its drawing is not part of the game; what
// remains is static state that a few game routines read (a text-size factor
// and the progress of the debug sheet download) and the selection state of
// the debug screen. None of it changes play unless a developer tool sets it.

#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

class DebugMenu final : public engine::Component {
public:
    enum class DebugMode { Levels = 1, Ingame = 2, Menu = 3, Lang = 4, Bundles = 5, Tutorial = 6 };

    static constexpr const char* kQteEnabledKey = "qteEnabled";

public:  // lifecycle
    // The first menu of the process survives scene loads; a later one removes
    // its own object and leaves the statics as they were.
    void OnConstruct() override;

public:  // queries
    // The selected number of the current `missionType` in decimal; "ERROR" for
    // a type the screen does not know.
    [[nodiscard]] static std::string GetMissionNr();
    // The debug sheet download is fetching content or translation tables.
    [[nodiscard]] static bool isDownloading() noexcept {
        return isDownloadingContent || isDownloadingTranslations;
    }

    static void ResetForTesting();

public:  // read by the game
    // Every translated text's size modifier is multiplied by it.
    static inline float forceTextSize = 1.0f;
    // Sheets still to fetch: the download sets 37 (one tuning, 17 content and 19 translation tabs) and counts
    // down.
    static inline int downloadsLeft = 0;
    static inline bool isDownloadingContent = false;
    static inline bool isDownloadingTranslations = false;

public:  // the debug screen's selection, read by nothing else
    static inline int missionNr = 1;
    static inline int bossNr = 1;
    static inline int freelancePreyNr = 1;
    static inline int freelanceHunterNr = 1;
    static inline int dailyHuntingNr = 1;
    static inline int mapNo = 1;
    // 0 normal, 1 boss, 2 freelance prey, 3 freelance hunter, 4 daily hunting.
    static inline int missionType = 0;
    static inline int gunNo = 0;
    static inline int upgradeLvl = 0;
    static inline int temp = 0;
    static inline bool firstRot = false;
    static inline float smooth = 0.1f;
    static inline int positive = 1;
    static inline float speedMult = 1.0f;
    static inline float animMult = 1.0f;
    // The enemy ids the screen offers to force into a mission.
    static constexpr std::array<int, 15> kAvailableDinoDefault{1, 2,  3,  4,  5,  6,  7, 8,
                                                               9, 10, 11, 12, 13, 14, 15};
    static inline std::array<int, 15> availableDino = kAvailableDinoDefault;
    static inline bool showTimeOptions = false;
    static inline bool showZombieTimeOptions = false;
    static inline int offerID = 2;
    static inline bool qteEnabled = true;
    static inline bool enableLogs = true;
    // A menu was created in this process; never cleared in a run.
    static inline bool initialized = false;
    // The screen in pixels when the menu was created.
    static inline int width = 0;
    static inline int height = 0;

public:  // the screen's own settings
    DebugMode debugActive = DebugMode::Lang;
    bool showDebugIngame = false;
    bool showDebugTabs = false;
    std::shared_ptr<engine::Texture> texture;
    std::shared_ptr<engine::Texture> slider;
    std::shared_ptr<engine::Texture> thumb;
    float lastAnimMult = 1.0f;
    int buttonHeightMod = 12;
    int buttonWidthMod = 12;
    bool dinoForced = false;
    int dinoIndex = 0;
    int activeMenu = 0;
    bool gameplayGUI = false;
    bool qteOptionsEnabled = false;
    bool reloadModificators = false;
    std::string reloadModificatorsStatus;
    engine::Ref<engine::GameObject> animTester;
};
