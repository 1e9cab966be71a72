// A QTE that ends the mission, played on a map whose mission controller is
// up: a won QTE is handed over as a win whether or not the dying target calls
// the hand-over, and a lost one decides the end before the loader comes down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/fx/sound/sound_events.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_loader_screen.h"
#include "tests/sequences/qte_test_support.h"

namespace qtetest {
namespace {

// The state of the mission each time the stone loader is asked to close.
struct LoaderClose {
    bool won = false;  // the hand-over's branch: results page (won) or respawn offer
    bool gameEnded = false;
    bool spawningDisabled = false;
    bool backActionEnabled = false;
};

class QTEMissionEndTest : public QTETest {
protected:
    QTEMissionEndTest() {
        controller = &engine::GameObject::Create("GameController").AddComponent<GameController>();
        controller->Init();
        MissionLoaderScreen::hooks.close = [this](const std::string&, auto closed, auto opened) {
            // Only the won branch opens the loader on the results animation.
            closes.push_back({opened != nullptr, GameController::gameEnded,
                              GameStatusHolder::spawningDisabled, controller->backActionEnabled});
            if (closed) closed();
        };
    }

    // The mission as its progress counts it: `toKill` targets of `kTargetID`.
    void Goal(int toKill) {
        Mission(HitBoxType::Any, toKill);
        progress->InitializeMissionConditions(kTargetID, toKill, HitBoxType::Any, 0, 3);
        controller->backActionEnabled = true;  // as the switch to play leaves it
        GameController::inGameControlActive = true;
    }

    GameController* controller = nullptr;
    std::vector<LoaderClose> closes;
};

TEST_F(QTEMissionEndTest, AWonQTEThatCompletesTheMissionIsHandedOverAsAWin) {
    struct Case {
        const char* name;
        bool targetHandsOver;  // the dying target's clip calls DestroyDino
    };
    const Case cases[] = {{"the dying target hands over", true},
                          {"nothing but the controller hands over", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Goal(1);
        Rig();
        auto& attacker = Attacker(1);
        GameController::LaunchQTE(attacker);
        ASSERT_TRUE(QTEManager::IsActive());
        ASSERT_TRUE(TapThroughPart1());
        ASSERT_TRUE(RunUntil([] { return !QTEManager::IsActive(); }, 4)) << "the QTE hands back";
        EXPECT_TRUE(GameStatusHolder::levelCompleted) << "the hand-back decides the win";
        EXPECT_TRUE(GameController::gameEnded);
        EXPECT_TRUE(progress->waitingForLevelEnd);
        EXPECT_FALSE(GameController::inGameControlActive);
        if (c.targetHandsOver) attacker.DestroyDino();
        RunUntil([&] { return !closes.empty(); }, GameController::kSafetyHandOverSeconds + 0.5f);
        ASSERT_EQ(closes.size(), 1u) << "one hand-over, toward the results";
        EXPECT_TRUE(closes[0].won);
        EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Postgame);
        RunUntil([] { return false; }, GameController::kSafetyHandOverSeconds + 0.5f);
        EXPECT_EQ(closes.size(), 1u) << "the safety call finds the hand-over done";

        engine::Destroy(manager->gameObject());
        engine.RunFrame();
        closes.clear();
        controller->ResetToDefault();
        progress->waitingForLevelEnd = false;
        GameStatusHolder::gameStatus = GameStatus::Ingame;
    }
}

// The winning QTE's kill is made as its success part begins, but the win is
// decided only when the QTE hands back: a second predator arriving between
// the two starts no sequence of its own, and the won mission stays won.
TEST_F(QTEMissionEndTest, APredatorArrivingAfterTheWinningQTEKillStartsNoSequence) {
    Goal(1);
    QTEManager& qte = Rig();
    auto& first = Attacker(1);
    GameController::LaunchQTE(first);
    ASSERT_TRUE(TapThroughPart1());
    ASSERT_EQ(qte.GetState(), QTEManager::QTEState::Success);
    ASSERT_TRUE(progress->IsLevelCompleted()) << "the kill is counted";
    auto& second = Attacker(60);
    GameController::LaunchQTE(second);
    EXPECT_EQ(qte.currentQTEEnemy.Get(), &first) << "the winning sequence goes on";
    EXPECT_EQ(qte.GetState(), QTEManager::QTEState::Success);
    ASSERT_TRUE(RunUntil([] { return !QTEManager::IsActive(); }, 4));
    EXPECT_TRUE(GameStatusHolder::levelCompleted);
    RunUntil([] { return false; }, 6);
    EXPECT_FALSE(QTEManager::IsActive()) << "no sequence starts after the hand-back";
    EXPECT_EQ(GameStatusHolder::thisMissionQTEResult, 1) << "the mission's QTE stays won";
    EXPECT_NE(GameStatusHolder::loseReason, GameStatusHolder::LoseReason::KilledByPredator);
}

TEST_F(QTEMissionEndTest, AWonQTEThatLeavesTargetsGivesControlBack) {
    Goal(2);
    Rig();
    GameController::LaunchQTE(Attacker(1));
    EXPECT_FALSE(controller->backActionEnabled);
    ASSERT_TRUE(TapThroughPart1());
    ASSERT_TRUE(RunUntil([] { return !QTEManager::IsActive(); }, 4));
    EXPECT_TRUE(GameController::inGameControlActive);
    EXPECT_TRUE(controller->backActionEnabled);
    EXPECT_FALSE(GameController::gameEnded);
    RunUntil([] { return false; }, GameController::kSafetyHandOverSeconds + 0.5f);
    EXPECT_TRUE(closes.empty());
}

TEST_F(QTEMissionEndTest, ALostQTEDecidesTheLossBeforeTheLoaderComesDown) {
    Goal(1);
    QTEManager& qte = Rig();
    int deathEnds = 0;
    SoundQTEEvents::StartDeathQTEEndEvent.Add(*this, [&] { ++deathEnds; });
    GameController::LaunchQTE(Attacker(1));
    ASSERT_TRUE(RunUntil([&] { return deathEnds > 0; }, 12)) << "no taps: the death part plays out";
    SoundQTEEvents::StartDeathQTEEndEvent.Remove(*this);
    EXPECT_EQ(qte.deathPart->endType, QTEDeathPart::EndType::Part1Fail);
    EXPECT_FALSE(GameStatusHolder::levelCompleted);
    RunUntil([&] { return !closes.empty(); }, 1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_FALSE(closes[0].won);
    EXPECT_TRUE(closes[0].gameEnded) << "the spawners stop with the decision";
    EXPECT_TRUE(closes[0].spawningDisabled);
    EXPECT_FALSE(closes[0].backActionEnabled) << "no back key or focus pause under the loader";
    RunUntil([] { return false; }, GameController::kSafetyHandOverSeconds + 0.5f);
    EXPECT_EQ(closes.size(), 1u);
}

}  // namespace
}  // namespace qtetest
