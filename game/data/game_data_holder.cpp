#include "game/data/game_data_holder.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/resources.h"
#include "game/core/static_reset.h"
#include "game/data/distributed_prefs.h"
#include "game/data/modificators_manager.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/stored_text_file.h"
#include "game/data/string_manager.h"
#include "game/data/table_check.h"

namespace {

using Vexmo::ProjectModificators::ModificatorsManager;

using Holder = GameDataHolder;

// One content table: how it loads and clears, its step in the start-up load
// (kNotInStartUp for tables loaded elsewhere) and whether LoadContent reloads
// it by name. Adding a table is one row here.
struct TableLoader {
    std::string_view internalName;
    void (*load)();
    void (*clear)();  // none: the table belongs to another store, which resets it
    int order;
    bool reloadable;
};

constexpr int kNotInStartUp = -1;

constexpr std::array<TableLoader, 19> kTables{{
    {"bounties", &Holder::LoadBounties, [] { Holder::bounties.Clear(); }, 1, true},
    {"dailyrewards", &Holder::LoadDailyRewards, [] { Holder::dailyItems.Clear(); }, 2, true},
    {"guns", &Holder::LoadGuns, [] { Holder::guns.Clear(); }, 3, true},
    {"playerranks", &Holder::LoadPlayerRanks, [] { Holder::playerRanks.Clear(); }, 4, true},
    {"dailymissions", &Holder::LoadDailyMissions, [] { Holder::dailyMissions.Clear(); }, 5, false},
    {"normalmissions", &Holder::LoadNormalMissions, [] { Holder::missions.Clear(); }, 6, true},
    {"bossmissions", &Holder::LoadBossMissions, [] { Holder::bosses.Clear(); }, 7, true},
    {"freelancepreymissions", &Holder::LoadFreelancePreyMissions,
     [] { Holder::freelancePreyMissions.Clear(); }, 8, true},
    {"freelancehuntermissions", &Holder::LoadFreelanceHunterMissions,
     [] { Holder::freelanceHunterMissions.Clear(); }, 9, true},
    {"dailyhuntingmissions", &Holder::LoadDailyHuntingMissions, [] { Holder::dailyHuntingMissions.Clear(); },
     10, true},
    {"enemies", &Holder::LoadEnemies, [] { Holder::enemies.Clear(); }, 11, true},
    {"shopitems", &Holder::LoadShopItems,
     [] {
         for (Holder::ShopItems* group :
              {&Holder::shopItems, &Holder::shopGoldItems, &Holder::shopDiamondItems,
               &Holder::shopDiamondDiscountedItems, &Holder::shopSpecialItems, &Holder::shopEnergyItems,
               &Holder::shopFreeResourceItems}) {
             group->Clear();
         }
     },
     12, true},
    {"dailyquestsmodificators", &Holder::LoadDailyQuestsModificators, [] { Holder::dailyQuestMod.Clear(); },
     13, true},
    {"specialoffers", &Holder::LoadSpecialOffers, [] { Holder::specialOffers.Clear(); }, 14, true},
    {"iaps", &Holder::LoadIAPs, [] { Holder::iaps.Clear(); }, 15, false},
    {"tutorialmissions", &Holder::LoadTutorialMissions, [] { Holder::tutorialMissions.Clear(); }, 16, true},
    {"sensitivities", &Holder::LoadSensitivities, [] { Holder::sensitivities.Clear(); }, 17, false},
    // The start-up loads the enemies of each map by itself.
    {"enemiesonmap", &Holder::LoadEnemiesOnMap, [] { Holder::enemiesOnMap.Clear(); }, kNotInStartUp, true},
    // The current language's translations, kept by the translation store.
    {"Translations - en", &Holder::LoadTranslation, nullptr, kNotInStartUp, true},
}};

// The start-up walks the rows as written, so the orders must read in sequence.
[[nodiscard]] constexpr bool StartUpOrderIsSequential() {
    int next = 1;
    for (const TableLoader& table : kTables) {
        if (table.order == kNotInStartUp) continue;
        if (table.order != next++) return false;
    }
    return true;
}
static_assert(StartUpOrderIsSequential());

constexpr std::string_view kCharactersTable = "language_characters.txt";
constexpr std::string_view kTranslationPrefix = "Translations - ";

[[nodiscard]] TSVData ReadTranslationTable(std::string_view name) {
    return TSVData::GetDataFromTSVFileTranslation(GameDataHolder::rawDataPath + std::string(name), 0, 1);
}

// The translation store starts during the start check (a loader asks it for a
// text) and reads the characters and one or two translation tables then: the
// check takes those tables from it instead of reading them again. A table is
// kept only once the store has taken it whole, so a table that fails is read
// by the check again and fails there with the same words.
struct KeptTranslation {
    std::string name;  // as ReadTranslationTable is given it
    TSVData table;
};
std::vector<KeptTranslation> keptTranslations;

void KeepForTheCheck(std::string_view name, TSVData table) {
    if (TableCheck::Active()) keptTranslations.push_back({std::string(name), std::move(table)});
}

[[nodiscard]] std::optional<TSVData> TakeKept(std::string_view name) {
    const auto kept = std::find_if(keptTranslations.begin(), keptTranslations.end(),
                                   [name](const KeptTranslation& each) { return each.name == name; });
    if (kept == keptTranslations.end()) return std::nullopt;
    std::optional<TSVData> table(std::move(kept->table));
    keptTranslations.erase(kept);
    return table;
}

// A translation table the store has not read, checked row by row as it is
// read, without building the table (the read's own faults are thrown). The
// first row's fault is given once the whole table has read, so a line that
// fails the read fails it first, wherever it is, as when the table was read
// before its rows were checked.
[[nodiscard]] std::exception_ptr CheckTranslationFile(const std::string& path) {
    static_assert(StringManager::kCheckedColumns.size() == 1, "the visit reads the size cell alone");
    std::exception_ptr firstFault;
    TSVData::VisitColumnsFromTSVFile(
        path, 0, 1, StringManager::kCheckedColumns,
        [&firstFault](int line, std::span<const std::optional<std::string_view>> cells) {
            if (firstFault) return;
            try {
                StringManager::CheckTranslationRow(line, cells[0]);
            } catch (const TSVDataError&) {
                firstFault = std::current_exception();
            }
        });
    return firstFault;
}

// The check's tables are let go however it ends.
struct KeptTranslationsScope {
    KeptTranslationsScope() noexcept { keptTranslations.clear(); }
    ~KeptTranslationsScope() { keptTranslations.clear(); }
    KeptTranslationsScope(const KeptTranslationsScope&) = delete;
    KeptTranslationsScope& operator=(const KeptTranslationsScope&) = delete;
};

}  // namespace

// ---- loading

void GameDataHolder::Init() {
    InitPath();
    ModificatorsManager::Instance().TryLoadLocalConfig();
    for (const TableLoader& table : kTables) {
        if (table.order != kNotInStartUp) table.load();
    }
    ReadContentVersion();
    Setup();
}

// A failing step ends the routine with its error (the engine logs it, and a
// routine that awaits this one ends with it), so the start-up never waits for
// a load that has stopped.
engine::Routine GameDataHolder::InitC() {
    InitPath();
    ModificatorsManager::Instance().TryLoadLocalConfig();
    // One table per frame; the last one shares its step with the content
    // version and Setup.
    for (const TableLoader& table : kTables) {
        if (table.order == kNotInStartUp) continue;
        co_await engine::NextFrame{};
        table.load();
    }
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
    for (const TableLoader& table : kTables) {
        if (table.reloadable && table.internalName == internalName) {
            table.load();
            return;
        }
    }
}

void GameDataHolder::CheckTables() {
    const TableCheck strict;
    const KeptTranslationsScope kept;
    InitPath();
    // The tuning table is the one the platform file names; its faults (no
    // "ContentVersion" row, say) name it.
    const std::string platform = ModificatorsManager::GetCurrentPlatformString();
    if (platform.empty())
        throw TSVDataError(std::string(kLogTag) +
                           std::string(ModificatorsManager::ResourceCurrentPlatformPath) +
                           ": names no platform, so no tuning table");
    const std::string tuning = std::string(ModificatorsManager::ResourceConfigPath) + platform;
    try {
        // Read once: for whether it is there, and for the values the check's tables use.
        std::optional<ModificatorsManager::ParameterConfig> builtIn =
            ModificatorsManager::LoadConfig(platform);
        if (!builtIn) throw std::runtime_error("no such table");
        (void)ModificatorsManager::InstanceFrom(std::move(builtIn));
    } catch (const std::exception& error) {
        std::string reason = error.what();
        if (reason.rfind(ModificatorsManager::kLogTag, 0) == 0)
            reason.erase(0, ModificatorsManager::kLogTag.size());
        throw TSVDataError(std::string(kLogTag) + tuning + ": " + reason);
    }
    for (const TableLoader& table : kTables) {
        if (table.clear != nullptr) table.load();
    }
    if (!TakeKept(kCharactersTable)) (void)ReadTranslationTable(kCharactersTable);
    for (const std::string_view language : StringManager::supportedLangs) {
        const std::string name = std::string(kTranslationPrefix) + std::string(language);
        const std::optional<TSVData> table = TakeKept(name + ".txt");
        // A fault of the read itself leaves here in the reader's words.
        const std::exception_ptr rowFault =
            table ? nullptr : CheckTranslationFile(rawDataPath + name + ".txt");
        // The translation store's own faults (a size that is no number) name no table.
        try {
            if (table) StringManager::CheckTranslation(*table);
            if (rowFault) std::rethrow_exception(rowFault);
        } catch (const TSVDataError& error) {
            std::string reason = error.what();
            if (reason.rfind(StringManager::kLogTag, 0) == 0) reason.erase(0, StringManager::kLogTag.size());
            throw TSVDataError(std::string(kLogTag) + rawDataPath + name + ": " + reason);
        }
    }
    for (const TableLoader& table : kTables) {
        if (table.clear != nullptr) table.clear();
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
    TSVData table = ReadTranslationTable(kCharactersTable);
    StringManager::LoadCharacters(table);
    KeepForTheCheck(kCharactersTable, std::move(table));
}

void GameDataHolder::LoadTranslation() {
    InitPath();
    const std::string name = std::string(kTranslationPrefix) + StringManager::currentLangId() + ".txt";
    TSVData table = ReadTranslationTable(name);
    StringManager::LoadTranslation(table);
    KeepForTheCheck(name, std::move(table));
}

void GameDataHolder::LoadEnglishBackupTranslation() {
    InitPath();
    const std::string name = std::string(kTranslationPrefix) + "en.txt";
    TSVData table = ReadTranslationTable(name);
    StringManager::LoadEnglishBackupTranslation(table);
    KeepForTheCheck(name, std::move(table));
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
    for (const TableLoader& table : kTables) {
        if (table.clear != nullptr) table.clear();
    }
}

static const StaticReset kReset{"GameDataHolder", &GameDataHolder::ResetForTesting};
