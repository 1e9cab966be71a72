#include "game/menus/mission_selection_controller.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/list_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/mission/freelance_draw.h"
#include "game/mission/game_mission_data.h"

static const StaticReset kReset{"MissionSelectionController",
                                &MissionSelectionController::ResetTutorialForTesting};

namespace {

constexpr int kTiers = PrefsContainer::kMaps;
constexpr int kPreyRowsPerTier = 18;
constexpr int kHunterRowsPerTier = 21;

// What differs between the prey and the hunter draw.
template <class Row>
struct FreelanceDraw {
    const ContentDictionary<int, Row>& rows;
    int rowsPerTier;
    freelance_draw::PlayedLists& played;
    std::array<int, kTiers>& latestRandomed;
    PlayerData::FreelancePicks& picks;
    MissionModes mode;
};

template <class Row>
[[nodiscard]] std::vector<int> Candidates(const FreelanceDraw<Row>& draw, int tier) {
    std::vector<int> candidates;
    // The tier's ids in increasing order; an id without a row is not drawn.
    for (int id = draw.rowsPerTier * (tier - 1) + 1; id <= draw.rowsPerTier * tier; ++id) {
        const Row* row = draw.rows.Find(id);
        if (row != nullptr && row->CanRandom(tier)) candidates.push_back(id);
    }
    return candidates;
}

template <class Row>
void DrawTier(const FreelanceDraw<Row>& draw, int tier) {
    if (tier < 1 || tier > kTiers) return;
    const auto index = static_cast<std::size_t>(tier - 1);
    if (draw.picks[index]) return;
    std::vector<int> candidates = Candidates(draw, tier);
    if (candidates.empty()) {
        // Every row of the cycle was played: a new cycle starts (the row drawn last still waits a turn).
        freelance_draw::PlayedEntry(draw.played, tier).emplace();
        candidates = Candidates(draw, tier);
    }
    if (candidates.empty()) return;  // the tier keeps none
    const int id = ListExtensions::PopRandom(candidates);
    // Candidates passed CanRandom, which put a list in place of a missing one.
    freelance_draw::PlayedEntry(draw.played, tier)->push_back(id);
    draw.latestRandomed[index] = id;
    draw.picks[index] = std::make_shared<GameMissionData>(draw.rows[id], draw.mode);
}

[[nodiscard]] FreelanceDraw<FreelancePrey> PreyDraw() {
    return {GameDataHolder::freelancePreyMissions,
            kPreyRowsPerTier,
            PlayerData::prefs().freelancePreyPlayedMissions,
            PlayerData::latestRandomedFreelancePrey,
            PlayerData::freelancePreyMapsRandom,
            MissionModes::FreelancePrey};
}

[[nodiscard]] FreelanceDraw<FreelanceHunter> HunterDraw() {
    return {GameDataHolder::freelanceHunterMissions,
            kHunterRowsPerTier,
            PlayerData::prefs().freelanceHunterPlayedMissions,
            PlayerData::latestRandomedFreelanceHunter,
            PlayerData::freelanceHunterMapsRandom,
            MissionModes::FreelanceHunter};
}

}  // namespace

void MissionSelectionController::RandomFreelancePreyInTier(int tier) {
    DrawTier(PreyDraw(), tier);
}

void MissionSelectionController::RandomFreelanceHunterInTier(int tier) {
    DrawTier(HunterDraw(), tier);
}

void MissionSelectionController::RandomPrey() {
    for (int tier = 1; tier <= kTiers; ++tier) {
        PlayerData::freelancePreyMapsRandom[static_cast<std::size_t>(tier - 1)] = nullptr;
        RandomFreelancePreyInTier(tier);
    }
}

void MissionSelectionController::RandomHunter() {
    for (int tier = 1; tier <= kTiers; ++tier) {
        PlayerData::freelanceHunterMapsRandom[static_cast<std::size_t>(tier - 1)] = nullptr;
        RandomFreelanceHunterInTier(tier);
    }
}

void MissionSelectionController::RandomFreelanceMission() {
    PlayerData::prefs().ClearPlayedFreelance();
    RandomPrey();
    RandomHunter();
    PlayerData::Save();
}
