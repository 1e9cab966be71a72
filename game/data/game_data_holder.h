#pragma once
// The home of all game content: guns, enemies, the missions of every mode,
// shop items and store products, special offers, bounties, daily rewards and
// daily missions, player ranks, look sensitivities and the enemies of each
// map. Each kind is a tab-separated resource "Raw/<name>" (header on line 1,
// data from line 2) that one loader turns into records in a static
// dictionary, for the life of the process.
//
// The tables load in a fixed order, all at once (Init) or one per frame
// (InitC, which the start-up runs and waits for); loading a table again
// replaces its rows. One table of loaders in game_data_holder.cpp (name,
// load, clear, start-up step, reloadable by name) drives both loads,
// LoadContent and the reset: a new table is a row there. Content is trusted: a missing resource, a short
// line, a cell that does not read, an unknown member name or a repeated key throws TSVDataError naming the
// table, the line and the column, and stops the load at that table (`initialized` then stays false). The
// holder also reads the translation tables for the translation store and offers the readers of a mission
// row's enemy columns.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/data/content_dictionary.h"
#include "game/data/content_row.h"
#include "game/data/mission.h"
#include "game/data/player_rank.h"
#include "game/data/sensitivity_data.h"
#include "game/data/tsv_data.h"
#include "game/economy/bounty_item.h"
#include "game/economy/daily_item.h"
#include "game/economy/daily_mission_data.h"
#include "game/economy/daily_quest_mod.h"
#include "game/economy/iap_data.h"
#include "game/economy/shop_item_data.h"
#include "game/economy/special_offer.h"
#include "game/economy/special_offer_manager.h"
#include "game/enemy/enemy.h"
#include "game/mission/boss_mission.h"
#include "game/mission/daily_hunting.h"
#include "game/mission/freelance_hunter.h"
#include "game/mission/freelance_prey.h"
#include "game/mission/tutorial_mission.h"
#include "game/player/gun.h"

class GameDataHolder {
public:
    using ShopItems = ContentDictionary<int, std::shared_ptr<ShopItemData>>;
    using EnemySpawnData = BasicMission::EnemySpawnData;

    static constexpr std::string_view kLogTag = "[GameDataHolder] ";
    // The map whose enemies every player may meet: the underwater map.
    static constexpr int kUnderwaterMapID = 100;
    static constexpr int kStepsPerGun = 15;

public:  // loading
    // Every table at once: the tuning values, then the tables, then Setup.
    static void Init();
    // The same, one step per frame over 18 steps; the start-up runs it and
    // waits. `initialized` turns true in the last step.
    static engine::Routine InitC();
    // The closing step of both: the saved record's state is applied to the
    // loaded content, so the record must be loaded first.
    static void Setup();
    // `internalPath`: the persistent data folder and "/".
    static void InitPath();
    // Reloads the table of that resource name ("Translations - en": the
    // current language's translations); other names do nothing.
    static void LoadContent(std::string_view internalName);
    // Reads every table and translation table the pack ships, as the loads
    // will, and leaves the holder empty again: a table that does not read
    // throws here, before any scene waits for it, not during the start-up.
    static void CheckTables();
    // The development download of every table from the published sheets
    // (GameDataDownload); nothing in the game calls it.
    static void DownloadAllData();

public:  // table loaders: the resource, or rows read elsewhere (`table` names them in errors)
    static void LoadBounties();
    static void LoadBountiesData(const TSVData& rows, std::string_view table = "Raw/bounties");
    static void LoadDailyRewards();
    static void LoadDailyRewardsData(const TSVData& rows, std::string_view table = "Raw/dailyrewards");
    static void LoadGuns();
    static void LoadGuns(const TSVData& rows, std::string_view table = "Raw/guns");
    static void LoadPlayerRanks();
    static void LoadPlayerRanks(const TSVData& rows, std::string_view table = "Raw/playerranks");
    static void LoadDailyMissions();
    static void LoadDailyMissions(const TSVData& rows, std::string_view table = "Raw/dailymissions");
    static void LoadNormalMissions();
    static void LoadNormalMissions(const TSVData& rows, ContentDictionary<int, Mission>& dictionary,
                                   std::string_view table = "Raw/normalmissions");
    static void LoadBossMissions();
    static void LoadBossMissions(const TSVData& rows, ContentDictionary<int, BossMission>& dictionary,
                                 std::string_view table = "Raw/bossmissions");
    static void LoadFreelancePreyMissions();
    static void LoadFreelancePreyMissions(const TSVData& rows,
                                          ContentDictionary<int, FreelancePrey>& dictionary,
                                          std::string_view table = "Raw/freelancepreymissions");
    static void LoadFreelanceHunterMissions();
    static void LoadFreelanceHunterMissions(const TSVData& rows,
                                            ContentDictionary<int, FreelanceHunter>& dictionary,
                                            std::string_view table = "Raw/freelancehuntermissions");
    static void LoadDailyHuntingMissions();
    static void LoadDailyHuntingMissions(const TSVData& rows,
                                         ContentDictionary<int, DailyHunting>& dictionary,
                                         std::string_view table = "Raw/dailyhuntingmissions");
    static void LoadTutorialMissions();
    static void LoadTutorialMissions(const TSVData& rows,
                                     ContentDictionary<std::string, TutorialMission>& dictionary,
                                     std::string_view table = "Raw/tutorialmissions");
    static void LoadEnemies();
    // Builds each enemy's information text in the language current now.
    static void LoadEnemies(const TSVData& rows, ContentDictionary<int, Enemy>& dictionary,
                            std::string_view table = "Raw/enemies");
    static void LoadEnemiesOnMap();
    static void LoadEnemiesOnMap(const TSVData& rows, std::string_view table = "Raw/enemiesonmap");
    static void LoadShopItems();
    static void LoadShopItemsSplited(const TSVData& rows, std::string_view table = "Raw/shopitems");
    static void LoadIAPs();
    static void LoadIAPs(const TSVData& rows);
    static void LoadDailyQuestsModificators();
    static void LoadDailyQuestModificators(const TSVData& rows,
                                           std::string_view table = "Raw/dailyquestsmodificators");
    static void LoadSpecialOffers();
    static void LoadSpecialOffers(const TSVData& rows, std::string_view table = "Raw/specialoffers");
    // Then picks the device's look sensitivity range.
    static void LoadSensitivities();
    static void LoadSensitivitiesData(const TSVData& rows, std::string_view table = "Raw/sensitivities");

public:  // translation tables, handed to the translation store (header on line 0)
    static void LoadCharacters();
    // The table of the store's current language.
    static void LoadTranslation();
    static void LoadEnglishBackupTranslation();

public:  // look-ups; an absent key throws std::out_of_range
    [[nodiscard]] static Gun GetGun(int id);
    // The player's selected and equipped guns.
    [[nodiscard]] static Gun GetSelectedGun();
    [[nodiscard]] static Gun GetEquippedGun();
    // The record of the owned step of the group; none when the step is below 1.
    [[nodiscard]] static std::optional<Gun> GetGunWithGroup(int group, int ownedStep);
    // The damage of the group's last step.
    [[nodiscard]] static int GetGunMaxDmg(int gunGroup);
    // The enemy bundles ("enemies/enemy<id>") a player whose highest unlocked
    // map group is latestTier can meet: the underwater map's enemies, then
    // those of maps 1 to latestTier, then map 5's while latestTier is below 5
    // (map 5's alone below 1); each id once, first appearance first.
    [[nodiscard]] static std::vector<std::string> GetEnemiesList(int latestTier);
    // The same for the player's highest unlocked map group.
    [[nodiscard]] static std::vector<std::string> GetEnemiesList();
    [[nodiscard]] static const Mission& GetMission(int id);
    // None for SpecialOffer, whose rows are only in `shopItems`.
    [[nodiscard]] static std::shared_ptr<ShopItemData> GetShopItem(ShopItemTypes type, int key);
    // The diamond pack of that order, the index clamped into the packs
    // there are; the discounted twins while a diamond discount is active.
    [[nodiscard]] static std::shared_ptr<ShopItemData> GetDiamondItem(
        int index, SpecialOfferManager::SpecialOfferType activeOffer);
    // None when no product has the id.
    [[nodiscard]] static const IAPData* GetIAPData(std::string_view id);

public:  // readers of a mission row's enemy columns
    // The row has the column and its cell is not empty.
    [[nodiscard]] static bool IsFieldCorrect(const TSVData::Row& row, std::string_view key) noexcept;
    // All zero, with no spawn list, when `enemy_id` is empty or absent.
    [[nodiscard]] static EnemySpawnData GetTargetEnemy(const ContentRow& row);
    // One element per suffix 1 to 3 whose `enemy_quant_<n>` is above 0, read
    // from that suffix's columns.
    [[nodiscard]] static std::vector<EnemySpawnData> GetFakeData(const ContentRow& row);

public:  // other helpers
    // Writes (or replaces) the text file `internalPath` + name.
    static void SaveFile(std::string_view name, std::string_view content);
    // Every stored setting of the game.
    static void ClearPrefs();
    static void ResetForTesting();

public:                                      // state
    static inline bool initialized = false;  // set by Setup, never cleared
    static inline std::string rawDataPath = "Raw/";
    static inline std::string internalPath;
    // The tuning table's "ContentVersion" as the last load read it, for the
    // debug overlay.
    static inline int contentVersion = 0;

public:  // the tables
    // In ascending `order`, equal orders in table order.
    static inline ContentDictionary<std::string, BountyItem> bounties;
    static inline ContentDictionary<int, DailyItem> dailyItems;
    static inline ContentDictionary<int, Gun> guns;
    static inline ContentDictionary<int, PlayerRank> playerRanks;
    static inline ContentDictionary<int, DailyMissionData> dailyMissions;
    static inline ContentDictionary<int, Mission> missions;
    static inline ContentDictionary<int, BossMission> bosses;
    static inline ContentDictionary<int, FreelancePrey> freelancePreyMissions;
    static inline ContentDictionary<int, FreelanceHunter> freelanceHunterMissions;
    static inline ContentDictionary<int, DailyHunting> dailyHuntingMissions;
    static inline ContentDictionary<std::string, TutorialMission> tutorialMissions;
    static inline ContentDictionary<int, Enemy> enemies;
    static inline ContentDictionary<int, std::vector<int>> enemiesOnMap;
    // Every shop row by `id`; the groups share its records, keyed by `order`.
    static inline ShopItems shopItems;
    static inline ShopItems shopGoldItems;
    static inline ShopItems shopDiamondItems;
    static inline ShopItems shopDiamondDiscountedItems;
    static inline ShopItems shopSpecialItems;
    static inline ShopItems shopEnergyItems;
    static inline ShopItems shopFreeResourceItems;
    static inline IAPData::Dictionary iaps;
    static inline ContentDictionary<int, DailyQuestMod> dailyQuestMod;
    static inline ContentDictionary<int, SpecialOffer> specialOffers;
    // By the row's position among the data rows, from 0.
    static inline ContentDictionary<int, SensitivityData> sensitivities;

    GameDataHolder() = delete;

private:
    [[nodiscard]] static TSVData ReadTable(std::string_view name);
    static void ReadContentVersion();
};
