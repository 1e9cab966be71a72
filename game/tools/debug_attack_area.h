#pragma once
// Debug visualisation of a map's spawn points, routes and attack areas. Its
// four tables are built-in text resources ("Data/Missions", "Data/Bosses",
// "Data/Freelance1", "Data/Freelance2"), read once per process; each line of
// a table is one list of spawn points, enemy ids or route names, cells
// separated by tabs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class PlayerSpawnHelper;
class SpawnController;

class DebugAttackArea final : public engine::Component {
public:
    static constexpr std::string_view kMissionsPath = "Data/Missions";
    static constexpr std::string_view kBossesPath = "Data/Bosses";
    static constexpr std::string_view kFreelance1Path = "Data/Freelance1";
    static constexpr std::string_view kFreelance2Path = "Data/Freelance2";

public:  // the tables
    // Loads the four resources once per process; a missing one throws
    // std::runtime_error and leaves the tables unread.
    static void Initialize();
    // The row's cells; a row beyond the table throws std::out_of_range.
    [[nodiscard]] static std::vector<std::string> GetMissionDataRow(int row);
    [[nodiscard]] static std::vector<std::string> GetBossDataRow(int row);
    [[nodiscard]] static std::vector<std::string> GetFreelance1DataRow(int row);
    [[nodiscard]] static std::vector<std::string> GetFreelance2DataRow(int row);

    static void ResetForTesting();

public:  // commands
    // Fills the arrays below from their fixed rows; a cell of an integer row
    // that is not a number throws the parser's error.
    void SetData();

public:  // the tables as lines; `tsv` is the text last loaded
    static inline std::vector<std::string> missionData;
    static inline std::vector<std::string> bossData;
    static inline std::vector<std::string> freelance1Data;
    static inline std::vector<std::string> freelance2Data;
    static inline std::string tsv;
    static inline bool Init = false;

public:  // scene references and display switches
    engine::Ref<PlayerSpawnHelper> playerSpawnHelper;
    engine::Ref<SpawnController> spawnController;
    int mapNr = 0;
    bool allEnabled = true;
    bool showBoss = false;
    bool showMission = false;
    bool showFreelance1 = false;
    bool showFreelance2 = false;
    int playerSPSelected = 0;

public:  // filled by SetData
    std::vector<int> missionPlayerSpawnPoints;
    std::vector<int> missionEnemySpawnPoints;
    std::vector<int> enemyID;
    std::vector<std::string> enemySpawnPointID;
    std::vector<int> enemyFake1ID;
    std::vector<int> enemyFake2ID;
    std::vector<std::string> enemyFake1SpawnPointID;
    std::vector<std::string> enemyFake2SpawnPointID;
    std::vector<int> bossPlayerSpawnPoints;
    std::vector<int> bossEnemySpawnPoints;
    std::vector<int> bossenemyID;
    std::vector<std::string> bossenemySpawnPointID;
    std::vector<int> freelance1PlayerSpawnPoints;
    std::vector<std::string> freelance1RoutePoints;
    std::vector<int> freelance1LevelID;
    std::vector<int> freelance2PlayerSpawnPoints;
    std::vector<std::string> freelance2RoutePoints;
    std::vector<int> freelance2LevelID;

private:
    [[nodiscard]] static std::vector<std::string> LoadLines(std::string_view path);
    [[nodiscard]] static std::vector<std::string> RowOf(const std::vector<std::string>& table,
                                                        std::string_view name, int row);
    [[nodiscard]] static std::vector<int> IntegersOf(const std::vector<std::string>& cells);
};
