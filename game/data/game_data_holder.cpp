#include "game/data/game_data_holder.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "engine/app/application.h"
#include "game/data/distributed_prefs.h"
#include "game/data/modificators_manager.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/stored_text_file.h"
#include "game/data/string_manager.h"

namespace {

using Vexmo::ProjectModificators::ModificatorsManager;

struct NamedLoader {
    std::string_view internalName;
    void (*load)();
};

// The tables LoadContent reloads by name.
constexpr std::array<NamedLoader, 16> kReloadable{{
    {"bounties", &GameDataHolder::LoadBounties},
    {"dailyrewards", &GameDataHolder::LoadDailyRewards},
    {"guns", &GameDataHolder::LoadGuns},
    {"playerranks", &GameDataHolder::LoadPlayerRanks},
    {"normalmissions", &GameDataHolder::LoadNormalMissions},
    {"bossmissions", &GameDataHolder::LoadBossMissions},
    {"freelancepreymissions", &GameDataHolder::LoadFreelancePreyMissions},
    {"freelancehuntermissions", &GameDataHolder::LoadFreelanceHunterMissions},
    {"dailyhuntingmissions", &GameDataHolder::LoadDailyHuntingMissions},
    {"tutorialmissions", &GameDataHolder::LoadTutorialMissions},
    {"enemies", &GameDataHolder::LoadEnemies},
    {"enemiesonmap", &GameDataHolder::LoadEnemiesOnMap},
    {"shopitems", &GameDataHolder::LoadShopItems},
    {"dailyquestsmodificators", &GameDataHolder::LoadDailyQuestsModificators},
    {"specialoffers", &GameDataHolder::LoadSpecialOffers},
    {"Translations - en", &GameDataHolder::LoadTranslation},
}};

constexpr std::string_view kCharactersTable = "language_characters.txt";
constexpr std::string_view kTranslationPrefix = "Translations - ";

[[nodiscard]] TSVData ReadTranslationTable(std::string_view name) {
    return TSVData::GetDataFromTSVFileTranslation(GameDataHolder::rawDataPath + std::string(name), 0, 1);
}

}  // namespace

// ---- loading

void GameDataHolder::Init() {
    InitPath();
    ModificatorsManager::Instance().TryLoadLocalConfig();
    LoadBounties();
    LoadDailyRewards();
    LoadGuns();
    LoadPlayerRanks();
    LoadDailyMissions();
    LoadNormalMissions();
    LoadBossMissions();
    LoadFreelancePreyMissions();
    LoadFreelanceHunterMissions();
    LoadDailyHuntingMissions();
    LoadEnemies();
    LoadShopItems();
    LoadDailyQuestsModificators();
    LoadIAPs();
    LoadSpecialOffers();
    LoadTutorialMissions();
    LoadSensitivities();
    ReadContentVersion();
    Setup();
}

// A failing step ends the routine with its error (the engine logs it, and a
// routine that awaits this one ends with it), so the start-up never waits for
// a load that has stopped.
engine::Routine GameDataHolder::InitC() {
    InitPath();
    ModificatorsManager::Instance().TryLoadLocalConfig();
    co_await engine::NextFrame{};
    LoadBounties();
    co_await engine::NextFrame{};
    LoadDailyRewards();
    co_await engine::NextFrame{};
    LoadGuns();
    co_await engine::NextFrame{};
    LoadPlayerRanks();
    co_await engine::NextFrame{};
    LoadDailyMissions();
    co_await engine::NextFrame{};
    LoadNormalMissions();
    co_await engine::NextFrame{};
    LoadBossMissions();
    co_await engine::NextFrame{};
    LoadFreelancePreyMissions();
    co_await engine::NextFrame{};
    LoadFreelanceHunterMissions();
    co_await engine::NextFrame{};
    LoadDailyHuntingMissions();
    co_await engine::NextFrame{};
    LoadEnemies();
    co_await engine::NextFrame{};
    LoadShopItems();
    co_await engine::NextFrame{};
    LoadDailyQuestsModificators();
    co_await engine::NextFrame{};
    // Offers before store products here, the other way round in Init.
    LoadSpecialOffers();
    co_await engine::NextFrame{};
    LoadIAPs();
    co_await engine::NextFrame{};
    LoadTutorialMissions();
    co_await engine::NextFrame{};
    LoadSensitivities();
    ReadContentVersion();
    Setup();
}

// The tables are in: the saved record can now be applied to them (the tier of
// the map page, the gun, the statistics kept outside the record).
void GameDataHolder::Setup() {
    PlayerPrefsController::LoadGameData();
    initialized = true;
}

void GameDataHolder::InitPath() {
    internalPath = engine::Application::persistentDataPath() + "/";
}

void GameDataHolder::LoadContent(std::string_view internalName) {
    for (const NamedLoader& loader : kReloadable) {
        if (loader.internalName == internalName) {
            loader.load();
            return;
        }
    }
}

TSVData GameDataHolder::ReadTable(std::string_view name) {
    return TSVData::GetDataFromTSVFile(rawDataPath + std::string(name) + ".txt");
}

// A tuning table without "ContentVersion" fails here, the last step.
void GameDataHolder::ReadContentVersion() {
    contentVersion = ModificatorsManager::Instance().GetInt("ContentVersion");
}

// ---- translations

void GameDataHolder::LoadCharacters() {
    InitPath();
    StringManager::LoadCharacters(ReadTranslationTable(kCharactersTable));
}

void GameDataHolder::LoadTranslation() {
    InitPath();
    StringManager::LoadTranslation(
        ReadTranslationTable(std::string(kTranslationPrefix) + StringManager::currentLangId() + ".txt"));
}

void GameDataHolder::LoadEnglishBackupTranslation() {
    InitPath();
    StringManager::LoadEnglishBackupTranslation(
        ReadTranslationTable(std::string(kTranslationPrefix) + "en.txt"));
}

// ---- other helpers

void GameDataHolder::SaveFile(std::string_view name, std::string_view content) {
    RequirePlainFileName(name, kLogTag);
    const std::string path = internalPath + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error(std::string(kLogTag) + path + ": cannot be written");
}

void GameDataHolder::ClearPrefs() {
    DistributedPrefs::DeleteAll();
}

void GameDataHolder::ResetForTesting() {
    initialized = false;
    rawDataPath = "Raw/";
    internalPath.clear();
    contentVersion = 0;
    bounties.Clear();
    dailyItems.Clear();
    guns.Clear();
    playerRanks.Clear();
    dailyMissions.Clear();
    missions.Clear();
    bosses.Clear();
    freelancePreyMissions.Clear();
    freelanceHunterMissions.Clear();
    dailyHuntingMissions.Clear();
    tutorialMissions.Clear();
    enemies.Clear();
    enemiesOnMap.Clear();
    for (ShopItems* group : {&shopItems, &shopGoldItems, &shopDiamondItems, &shopDiamondDiscountedItems,
                             &shopSpecialItems, &shopEnergyItems, &shopFreeResourceItems}) {
        group->Clear();
    }
    iaps.Clear();
    dailyQuestMod.Clear();
    specialOffers.Clear();
    sensitivities.Clear();
}
