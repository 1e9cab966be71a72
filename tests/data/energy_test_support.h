#pragma once
// A fixture for the energy, item and bounty tests: a loaded record of a
// player in the menu, the shipped tuning with the maximum energy lowered to
// 10 (refill time 300 s), a virtual wall clock at a whole second, and the
// statics of the energy timer, the item bar, the bounties and the routine
// host back at their start values around each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/wall_clock.h"
#include "engine/core/routine_scheduler.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/routine_manager.h"
#include "game/economy/bounty_helper.h"
#include "game/economy/energy_manager.h"
#include "game/player/item_bar.h"
#include "tests/data/prefs_test_support.h"

namespace energy_testing {

inline void ResetEnergyStatics() {
    EnergyManager::ResetForTesting();
    ItemBar::ResetForTesting();
    BountyHelper::ResetForTesting();
    AppStateEventDispatcher::ResetForTesting();
    RoutineManager::instance.Reset();
}

class EnergyTest : public prefs_testing::SavedStateTest {
protected:
    static constexpr int kMaximum = 10;
    static constexpr int kRefillSeconds = 300;

    EnergyTest() {
        ResetEnergyStatics();
        engine::WallClock::SetLocalOffsetMinutes(0);
        engine::WallClock::SetVirtual(engine::DateTime(2026, 3, 14, 9, 0, 0, engine::DateTimeKind::Utc));
        PlayerInMenu();
        LoadFresh();
        UseTuning(kMaximum, kRefillSeconds);
    }
    ~EnergyTest() override {
        ResetEnergyStatics();
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemLocalOffset();
        std::filesystem::remove(tuningPath);
    }

    // The shipped tuning with the two energy values replaced, laid out as shipped.
    void UseTuning(int maximum, int refillSeconds) { UseTuning(maximum, std::to_string(refillSeconds)); }
    void UseTuning(int maximum, const std::string& refillSeconds) {
        std::string text = ShippedTuningText();
        ReplaceValue(text, "MaximumEnergy", std::to_string(maximum));
        ReplaceValue(text, "EnergyRefillTime", refillSeconds);
        std::ofstream(tuningPath, std::ios::binary) << text;
        Vexmo::ProjectModificators::ModificatorsManager::LoadLocalConfig(tuningPath);
        ASSERT_EQ(Global::maximumEnergy(), maximum);
    }
    [[nodiscard]] static std::string ShippedTuningText() {
        std::ifstream shipped(content::DefaultContentFolder() / "Raw" / "modificators-and.txt",
                              std::ios::binary);
        std::stringstream read;
        read << shipped.rdbuf();
        return read.str();
    }
    static void ReplaceValue(std::string& text, const std::string& key, const std::string& value) {
        const std::size_t row = text.find("\n" + key + "\t");
        ASSERT_NE(row, std::string::npos) << key;
        const std::size_t start = row + key.size() + 2;
        const std::size_t end = text.find_first_of("\t\r\n", start);
        text.replace(start, end - start, value);
    }

    // Energy stored directly, with the timer stopped, as a loaded record would hold it.
    static void StoreEnergy(int value) {
        PlayerData::prefs().energy = value;
        EnergyManager::StopEnergyCounter();
    }

    std::filesystem::path tuningPath =
        std::filesystem::temp_directory_path() /
        ("energy-tuning-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()) + ".txt");
};

}  // namespace energy_testing
