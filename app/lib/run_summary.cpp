/*
 * Logs how a run ended, in two steps. TakeRunEndFacts first puts into words what depends on the
 * live scene, mission and tutorial; LogRunSummary then joins those texts with the player record
 * and the outcome of storing it, which the caller passes in. The facts are therefore as old as the
 * first call, while the record's numbers are read at the second.
 */
#include "app/lib/run_summary.h"

#include <optional>
#include <string>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_step_names.h"

namespace hunt {
namespace {

constexpr const char* kTag = "[hunt] end of run: ";

[[nodiscard]] std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The equipped gun by its shown name and its level as the game counts it,
// from 1 (the table's upgrade level counts from 0); the id alone when the
// tables are not in.
[[nodiscard]] std::string GunText(int gunId) {
    std::string text = "gun " + std::to_string(gunId);
    // Looked up before GetGun, so an id the tables lack ends here with just "gun 7".
    if (GameDataHolder::guns.Find(gunId) == nullptr) return text;
    const Gun gun = GameDataHolder::GetGun(gunId);
    // The name keys count from 0 and the gun ids from 1: gunID 3 at upgradeLevel 0 looks up
    // "gunName_2" and is shown as level 1.
    text += " " + Quoted(StringManager::Get("gunName_" + std::to_string(gun.gunID - 1)));
    return text + " (level " + std::to_string(gun.upgradeLevel + 1) + ")";
}

[[nodiscard]] std::string WhereText() {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    // The controller is asked first because gameStatus can be read without one and would not tell
    // by itself whether a mission is on.
    if (GameController::instance.Get() == nullptr) return "not in a mission, in " + Quoted(scene);
    if (GameStatusHolder::gameStatus == GameStatus::Postgame)
        return "on the results page of the mission on " + Quoted(scene);
    return "inside the mission on " + Quoted(scene);
}

[[nodiscard]] std::string TutorialText() {
    // Until the stored step has been read, `step` says nothing about the player, so a fixed text
    // stands in for it.
    if (!TutorialManager::loadedPrefs) return "tutorial at step 0 (the start-up had not read it)";
    return "tutorial at step " + std::to_string(static_cast<int>(TutorialManager::step)) + " " +
           std::string(TutorialStepName(TutorialManager::step));
}

}  // namespace

RunEndFacts TakeRunEndFacts() {
    // Filled by position, the place first and the tutorial second; swapping the two texts would
    // still compile.
    return {WhereText(), TutorialText()};
}

void LogRunSummary(const RunEndFacts& facts, const std::filesystem::path& dataDir, bool stored) {
    const std::optional<PrefsContainer>& record = PlayerPrefsController::prefsContainer;
    // The record is an optional and must not be dereferenced while empty. That case logs the place
    // on the same line and leaves the tutorial out.
    if (!record) {
        engine::Log(std::string(kTag) + "no player record was loaded (the start-up did not get so far); " +
                    facts.where);
    } else {
        engine::Log(std::string(kTag) + std::to_string(record->gold) + " gold, " +
                    std::to_string(record->diamonds) + " diamonds, " + std::to_string(record->energy) +
                    " energy, " + std::to_string(record->xp) + " experience, rank " +
                    std::to_string(record->rank));
        engine::Log(std::string(kTag) + GunText(record->equippedGunID) +
                    " equipped; latest mission unlocked " + std::to_string(record->latestMissionUnlockedID) +
                    "; " + facts.tutorial);
        engine::Log(std::string(kTag) + facts.where);
    }
    // The path is logged on failure too, so the reader sees which file could not be written.
    const std::filesystem::path file = dataDir / engine::Prefs::kFileName;
    engine::Log(std::string(kTag) + (stored ? "stored in " : "could not be stored in ") + file.string());
}

}  // namespace hunt
