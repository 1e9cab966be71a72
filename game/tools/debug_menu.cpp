/*
 * Sets up the process-wide debug state when the first menu is constructed, and answers which
 * number is selected for the current mission type. The static initialized flag decides which menu
 * stays.
 */
#include "game/tools/debug_menu.h"

#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"

void DebugMenu::OnConstruct() {
    // One menu per process: the copy that comes with a reloaded scene leaves.
    if (initialized) {
        engine::Destroy(gameObject());
        return;
    }
    initialized = true;
    engine::DontDestroyOnLoad(gameObject());
    width = engine::Screen::width();
    height = engine::Screen::height();
    // With nothing stored the default of 1 turns it on; a stored value other than 1 turns it off.
    qteEnabled = engine::Prefs::GetInt(kQteEnabledKey, 1) == 1;
}

std::string DebugMenu::GetMissionNr() {
    // Each type has its own counter: type 2 with freelancePreyNr at 5 gives "5", whatever the
    // other counters hold.
    switch (missionType) {
        case 0:
            return std::to_string(missionNr);
        case 1:
            return std::to_string(bossNr);
        case 2:
            return std::to_string(freelancePreyNr);
        case 3:
            return std::to_string(freelanceHunterNr);
        case 4:
            return std::to_string(dailyHuntingNr);
        default:
            return "ERROR";
    }
}

void DebugMenu::ResetForTesting() {
    // These values repeat the initialisers in the header, so a default changed there must be
    // changed here too.
    forceTextSize = 1.0f;
    downloadsLeft = 0;
    isDownloadingContent = false;
    isDownloadingTranslations = false;
    missionNr = bossNr = freelancePreyNr = freelanceHunterNr = dailyHuntingNr = mapNo = 1;
    missionType = gunNo = upgradeLvl = temp = 0;
    firstRot = false;
    smooth = 0.1f;
    positive = 1;
    speedMult = animMult = 1.0f;
    availableDino = kAvailableDinoDefault;
    showTimeOptions = showZombieTimeOptions = false;
    offerID = 2;
    qteEnabled = true;
    enableLogs = true;
    initialized = false;
    width = height = 0;
}

static const StaticReset kReset{"DebugMenu", &DebugMenu::ResetForTesting};
