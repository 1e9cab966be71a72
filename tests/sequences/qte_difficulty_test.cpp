// How hard a QTE is: the part-1 pass threshold and the tap bar's drain from
// the shipped tuning table, the long absence, and the organ the player must
// hit.

#include "game/sequences/qte_difficulty.h"

#include <gtest/gtest.h>

#include "engine/base/date_time.h"
#include "game/enemy/enemy_properties.h"
#include "game/shot/meshcast/src_mesh.h"
#include "tests/sequences/qte_test_support.h"

namespace qtetest {
namespace {

// Shipped tuning: angle 0.3 (x0.9 on a win streak, x1.1 on a fail streak),
// drop 0.35 (x1.2 / x0.8), organ mods NoReq 1, Head 0.8, last target 0.2,
// penalty 0.1, absence +0.2.
TEST(QTEDifficulty, ThresholdAndDrainFollowOrganTargetStreaksAndPenalty) {
    ResetGameStatics();
    struct Case {
        const char* name;
        QTEDifficultyInput input;
        float threshold;
        float drain;
    };
    // Starts from a default input and changes only what the row names, so each row shows the
    // effect of its own fields.
    const auto with = [](auto change) {
        QTEDifficultyInput input;
        change(input);
        return input;
    };
    // The organ mod m enters as 1 + m: the threshold is 1 - 0.3 x (1 + m) and the drain 0.35 x (1
    // + m). With no requirement m is 1, giving 0.4 and 0.7; for the head it is 0.8, giving 1 -
    // 0.54 = 0.46 and 0.63; the zone above 5 gives the results of m = 0, which are 0.7 and 0.35.
    const Case cases[] = {
        {"no target: 1 - 2 x 0.3", with([](auto&) {}), 0.4f, 0.7f},
        {"the target, head required", with([](auto& i) { i.isTarget = true, i.killType = 2; }), 0.46f, 0.63f},
        {"the target, zone above 5", with([](auto& i) { i.isTarget = true, i.killType = 6; }), 0.7f, 0.35f},
        {"the last target: zone x0.8, drain x1.2",
         with([](auto& i) { i.isTarget = true, i.isWinKill = true; }), 0.52f, 0.84f},
        {"a win streak", with([](auto& i) { i.winCnt = 2; }), 0.46f, 0.84f},
        {"a fail streak", with([](auto& i) { i.failCnt = 2; }), 0.34f, 0.56f},
        {"a win streak wins over a fail streak", with([](auto& i) { i.winCnt = 2, i.failCnt = 5; }), 0.46f,
         0.84f},
        {"two QTEs won in the mission", with([](auto& i) { i.missionQTEOccurence = 2; }), 1 - 0.6f / 1.21f,
         0.7f * 1.21f},
        {"a long absence", with([](auto& i) { i.longAbsence = true; }), 0.48f, 0.7f},
        {"the enemy's drop factor", with([](auto& i) { i.speedQte = 2; }), 0.4f, 1.4f},
        {"a zone wider than the ring clamps to 0", with([](auto& i) { i.enemyAngleMod = 5; }), 0, 0.7f},
    };
    // The other rows scale the zone of 0.6 or the drain of 0.7. A win streak gives 1 - 0.6 x 0.9 =
    // 0.46 and 0.7 x 1.2 = 0.84. Two earlier wins compound the penalty to 1.1 x 1.1 = 1.21, which
    // divides the zone and multiplies the drain. The absence raises the threshold from 0.4 to 0.48
    // and leaves the drain alone. An angle mod of 5 would give 1 - 3 = -2, which is held at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(QTEDifficulty::Part1SuccessAngle(c.input), c.threshold, 1e-5f);
        EXPECT_NEAR(QTEDifficulty::DecreaseSpeed(c.input), c.drain, 1e-5f);
    }
}

TEST(QTEDifficulty, ALongAbsenceIsStrictlyMoreThanTheInactiveDays) {
    ResetGameStatics();
    constexpr std::int64_t day = 86400;
    constexpr std::int64_t last = 1'700'000'000;
    struct Case {
        const char* name;
        std::int64_t lastGame;
        std::int64_t now;
        bool absent;
    };
    // Seven days to the second do not count yet; one second more does. A last game of 0 means that
    // none was recorded: taken as a real time it would lie far more than seven days back, so it
    // needs its own answer.
    const Case cases[] = {{"exactly seven days", last, last + 7 * day, false},
                          {"one second more", last, last + 7 * day + 1, true},
                          {"yesterday", last, last + day, false},
                          {"no game recorded yet", 0, last, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QTEDifficulty::IsLongAbsence(c.lastGame, c.now), c.absent);
    }
}

class QTEOrganTest : public QTETest {
protected:
    // Builds one hit box per zone and fills only organHitboxes; the organ renderers stay empty
    // unless a test sizes them itself.
    EnemyProperties& Properties(std::initializer_list<HitBoxType> zones) {
        auto& properties = engine::GameObject::Create("properties").AddComponent<EnemyProperties>();
        for (HitBoxType zone : zones) {
            auto& mesh = engine::GameObject::Create("organ").AddComponent<SRCMesh>();
            mesh.hitboxType = zone;
            properties.organHitboxes.emplace_back(&mesh);
        }
        return properties;
    }
};

TEST_F(QTEOrganTest, TheOrganFollowsTheKindAndTheMissionsRequiredZone) {
    QTEManager& qte = Rig();
    struct Case {
        const char* name;
        int enemyId;
        int killType;
        HitBoxType organ;
    };
    // The zombie row asks for kill type 2, the head, and still gets the brain, so the enemy's kind
    // goes before the mission's zone. Kill types 0 and 1 name no organ, which leaves the choice to
    // the enemy's hit boxes.
    const Case cases[] = {{"a zombie always in the brain", 1, 2, HitBoxType::BrainShot},
                          {"the mission's lung", kTargetID, 5, HitBoxType::LungShot},
                          {"the mission's head", kTargetID, 2, HitBoxType::HeadShot},
                          {"a zone above 5 is the heart", kTargetID, 6, HitBoxType::HeartShot},
                          {"any zone: the one hit box", kTargetID, 0, HitBoxType::HeartShot},
                          {"body shots: the one hit box", kTargetID, 1, HitBoxType::HeartShot}};
    // The only hit box is a heart, so the brain, lung and head answers cannot have been drawn from
    // it and must come from the rules.
    EnemyProperties& properties = Properties({HitBoxType::HeartShot});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& enemy = Attacker(1, c.enemyId);
        // SelectOrgan takes only the properties as an argument and reads the enemy from here, so
        // this must be set before the call.
        qte.currentQTEEnemy = &enemy;
        mission->thisMission.killType = static_cast<HitBoxType>(c.killType);
        EXPECT_EQ(qte.SelectOrgan(&properties), c.organ);
    }
}

TEST_F(QTEOrganTest, TheDrawIsOverTheHitBoxesAndFallsBackToTheBody) {
    QTEManager& qte = Rig();
    qte.currentQTEEnemy = &Attacker(1);
    EnemyProperties& two = Properties({HitBoxType::BrainShot, HitBoxType::LungShot});
    // Three organ renderers but two hit boxes: the draw must never reach a third.
    two.organs.resize(3);
    // The draw is random and a single one could miss a bad index by luck. If a third of the draws
    // went wrong, 200 in a row would practically never hide it.
    for (int i = 0; i < 200; ++i) {
        const HitBoxType organ = qte.SelectOrgan(&two);
        ASSERT_TRUE(organ == HitBoxType::BrainShot || organ == HitBoxType::LungShot);
    }
    // An empty list leaves nothing to draw from, and null properties get the same answer instead
    // of being read.
    EXPECT_EQ(qte.SelectOrgan(&Properties({})), HitBoxType::BodyShot) << "no hit box: the body zone";
    EXPECT_EQ(qte.SelectOrgan(nullptr), HitBoxType::BodyShot);
}

}  // namespace
}  // namespace qtetest

namespace qtetest {
namespace {

class QTEAbsenceTest : public QTETest {};

TEST_F(QTEAbsenceTest, ALongAbsenceStartsTheStreaksAfreshWithoutMarkingAResult) {
    auto& prefs = engine::GameObject::Create("prefs").AddComponent<PlayerPrefsController>();
    PlayerPrefsController::_instance = &prefs;
    // Eight days ago is one day past the limit of seven, so the time the test itself takes cannot
    // change the answer.
    prefs.lastGame = engine::DateTime::UtcNow().ToUnixSeconds() - 8 * 86400;
    // Both streaks start above zero so that clearing either one can be seen.
    PlayerPrefsController::prefsContainer->qteWinCnt = 5;
    PlayerPrefsController::prefsContainer->qteFailCnt = 1;
    QTEManager& qte = Rig();
    // The absence is judged in PreStart, so the last game's time and the streaks have to be in
    // place before this call.
    qte.PreStart(Attacker(1));
    EXPECT_TRUE(qte.LongAbsence);
    EXPECT_EQ(PlayerPrefsController::prefsContainer->qteWinCnt, 0);
    EXPECT_EQ(PlayerPrefsController::prefsContainer->qteFailCnt, 0);
    EXPECT_EQ(GameStatusHolder::thisMissionQTEResult, 0) << "only a real win marks the mission's QTE as won";
}

}  // namespace
}  // namespace qtetest
