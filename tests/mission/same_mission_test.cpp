// Same mission, same game: the harbour on rolling ground with its enemies
// walking their routes, played several times at once in separate processes
// (this test program started again as a child), writes the same trace and the
// same record byte for byte. The trace holds what decides a shot on slopes:
// where each enemy is, how it is turned, and what the crosshair's body ray and
// a mesh ray towards it hit at that moment.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/app/prefs.h"
#include "engine/base/wall_clock.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/math/random.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_loader.h"
#include "game/mission/spawn_controller.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/shot/meshcast/drcs.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/prefs_test_support.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/mission/shipped_map_load.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 4;
constexpr int kFrames = 20 * 60;  // twenty seconds of walking
constexpr int kTraceEvery = 15;   // frames between two trace lines
constexpr const char* kTraceVariable = "HUNT_SAME_MISSION_TRACE";
constexpr const char* kContentVariable = "HUNT_SAME_MISSION_CONTENT";

[[nodiscard]] std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped content with the harbour's ground rolling, as the other maps' does.
fs::path RollingContent(const fs::path& folder) {
    const fs::path content = folder / "content";
    fs::copy(content::DefaultContentFolder(), content, fs::copy_options::recursive);
    const fs::path layout = content / "spawners" / "map1.json";
    nlohmann::json map = nlohmann::json::parse(ReadFile(layout));
    map["hills"] = 0.2;
    std::ofstream(layout, std::ios::trunc) << map.dump();
    return content;
}

void Append(std::string& trace, const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    trace += line;
}

void AppendHit(std::string& trace, const char* what, bool hit, const DRCHitInfoRef& info) {
    if (!hit || !info) {
        Append(trace, " %s none", what);
        return;
    }
    Append(trace, " %s %d %.9g %.9g %.9g", what, info->triangleIndex, info->hitPoint.x, info->hitPoint.y,
           info->hitPoint.z);
}

class SameMissionTest : public prefs_testing::SavedStateTest {
protected:
    ~SameMissionTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }

    // The child's part: the mission played past the tutorial's kill, so the
    // enemies walk, traced every few frames; then the record as stored.
    void PlayAndTrace(const fs::path& traceFile, const fs::path& contentFolder) {
        engine::Random::InitState(1);
        // The record stores the calendar's time: every child lives the same moment.
        engine::WallClock::SetVirtual(engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        engine::Resources::SetContentRoot(contentFolder);
        content::RegisterContent(contentFolder);
        LoadFresh();
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadGuns();
        GameDataHolder::LoadTutorialMissions();
        GameDataHolder::initialized = true;  // as the start-up leaves them
        StartupServices{}.SelectTutorialMission();
        TutorialManager::ChangeStep(TutorialStep::ClaimReward);  // the spawners let their enemies walk

        ASSERT_TRUE(missiontest::LoadShippedMapBehindTheLoader(engine)) << "the set-up reached its end";
        const SpawnController* spawn = SpawnController::instance.Get();
        ASSERT_TRUE(spawn);

        std::string trace;
        for (int frame = 0; frame < kFrames; ++frame) {
            engine.RunFrame();
            if (frame % kTraceEvery != 0) continue;
            const DRCRay view = DRCRay::RayCastMainCam();
            DRCHitInfoRef body;
            const bool bodyHit = DRCS::RayCastAllBody(view, 1000, body, false);
            Append(trace, "frame %d", frame);
            AppendHit(trace, "body", bodyHit, body);
            trace += '\n';
            for (const auto& handle : spawn->enemiesOnMap) {
                const NavPointEnemyController* enemy = handle.Get();
                if (enemy == nullptr) continue;
                const engine::Transform& at = enemy->transform();
                const engine::Vector3 p = at.position();
                const engine::Quaternion q = at.rotation();
                Append(trace, "  %s %.9g %.9g %.9g %.9g %.9g %.9g %.9g", enemy->gameObject().name().c_str(),
                       p.x, p.y, p.z, q.x, q.y, q.z, q.w);
                // A ray from above the player's eye at the enemy's middle: the
                // hit depends on the body's pose on the slope.
                const engine::Vector3 eye = view.P0;
                const engine::Vector3 aim = p + engine::Vector3(0, 0.8f, 0) - eye;
                DRCHitInfoRef hit;
                const bool meshHit = DRCS::RayCast(DRCRay(eye, aim.normalized()), 1000, hit, true);
                AppendHit(trace, "ray", meshHit, hit);
                trace += '\n';
            }
        }
        // The target may still be walking: a running mission defers saves, so
        // the record is stored as the mission's end stores it.
        GameStatusHolder::gameStatus = GameStatus::Postgame;
        PlayerPrefsController::forceSave = true;
        PlayerData::Save();
        trace += "record ";
        trace += engine::Prefs::GetString(PlayerPrefsController::fullPrefsName, "");
        trace += '\n';
        engine::WallClock::UseSystem();
        std::ofstream(traceFile, std::ios::binary | std::ios::trunc) << trace;
    }
};

// One child: this program again, running only this test, in child mode.
pid_t StartChild(const fs::path& trace, const fs::path& content, const fs::path& log) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=";
    filter += ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    filter += ".";
    filter += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    environment.push_back(std::string(kTraceVariable) + "=" + trace.string());
    environment.push_back(std::string(kContentVariable) + "=" + content.string());
    std::vector<char*> env;
    for (std::string& entry : environment) env.push_back(entry.data());
    env.push_back(nullptr);
    std::vector<std::string> arguments{self, filter};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, self.c_str(), &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

TEST_F(SameMissionTest, WalkingEnemiesOnRollingGroundPlayTheSameInEveryProcess) {
    if (const char* trace = std::getenv(kTraceVariable)) {
        const char* content = std::getenv(kContentVariable);
        ASSERT_NE(content, nullptr);
        PlayAndTrace(trace, content);
        return;
    }
    engine::testing::TempFolder folder;
    const fs::path content = RollingContent(folder.path());
    std::array<pid_t, kRuns> runs{};
    for (int i = 0; i < kRuns; ++i) {
        const fs::path run = folder.path() / ("run" + std::to_string(i));
        fs::create_directories(run);
        runs[static_cast<size_t>(i)] = StartChild(run / "trace.txt", content, run / "log.txt");
        ASSERT_GT(runs[static_cast<size_t>(i)], 0);
    }
    for (int i = 0; i < kRuns; ++i) {
        int status = 0;
        ASSERT_EQ(waitpid(runs[static_cast<size_t>(i)], &status, 0), runs[static_cast<size_t>(i)]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << ReadFile(folder.path() / ("run" + std::to_string(i)) / "log.txt");
    }

    const auto traceOf = [&](int i) {
        return ReadFile(folder.path() / ("run" + std::to_string(i)) / "trace.txt");
    };
    const std::string trace = traceOf(0);
    ASSERT_FALSE(trace.empty());
    // The enemies walked: the first and the last trace of an enemy differ.
    const std::string first = trace.substr(0, trace.find("frame 15"));
    const std::string last = trace.substr(trace.rfind("frame "));
    ASSERT_NE(first.substr(first.find('\n')), last.substr(last.find('\n'))) << "nobody moved:\n" << trace;
    ASSERT_NE(trace.find(" ray "), std::string::npos);
    ASSERT_EQ(trace.find("record \n"), std::string::npos) << "the record was stored";
    for (int i = 1; i < kRuns; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(traceOf(i), trace);
    }
}

}  // namespace
