// The QTE configuration and its shipped content: the record's checks, the
// timed zoom skips, the rig template with its triggers, path shapes, death
// camera, tuning keys and texts; and the camera rig's placement rules.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/data/modificators_manager.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_pre_part_manager.h"
#include "game/sequences/qte_success_part.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "tests/data/english_text_ids.h"
#include "tests/sequences/qte_test_support.h"

namespace qtetest {
namespace {

// The configuration's checks and zoom skips are tested on hand-made data first, then the shipped
// rig, tuning table and texts are put through the same checks. Triggered supplies curves for the
// first part: one trigger per given time, each with an empty callback, since only the times are
// examined. The content tests build the rig through the QTETest fixture, while the two plain tests
// do without it. The last test drives the camera rig itself, first inactive and then enabled.
CurveAnim Triggered(std::initializer_list<float> times) {
    CurveAnim curve;
    curve.duration = 1;
    for (float time : times) {
        AnimTrigger trigger;
        trigger.triggerTime = time;
        curve.AddTrigger(trigger, {});
    }
    return curve;
}

TEST(QTEConfiguration, TheCheckNamesTimesItDividesByAndTriggersThatNeverFire) {
    QTEConfiguration config;
    std::vector<std::string> faults = config.Check();
    EXPECT_EQ(faults.size(), 9u) << "every part length starts at 0";
    const CurveAnim curve = Triggered({0, 0.5f, 1, 1.2f});
    // CheckTriggers appends to the list it is given, so the nine faults from above must go before
    // its own are counted.
    faults.clear();
    QTEConfiguration::CheckTriggers(curve, "events", faults);
    // Of the four times, 0 and 0.5 pass, while 1 and 1.2 are each reported.
    ASSERT_EQ(faults.size(), 2u) << "a trigger at 1 or later is skipped by the curve's last step";
    EXPECT_NE(faults[0].find("events"), std::string::npos);
}

TEST(QTEConfiguration, AZoomSkipAddsNothingBeforeItsStartThenItsCurveOnThePartsTime) {
    ResetGameStatics();
    // There is no fixture in this test, so it needs an engine of its own before it can create game
    // objects.
    engine::Engine engine;
    QTEConfiguration::FovSkip skip;
    skip.startTime = 0.5f;
    skip.curveAnim.duration = 0.5f;
    // A negative value narrows the field of view, which zooms in.
    skip.curveAnim.value = -4;
    skip.curveAnim.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    QTEConfiguration config;
    config.fovSkips.push_back(skip);
    engine::GameObject& object = engine::GameObject::Create("part1");
    auto& part1 = object.AddComponent<QTEPart1Manager>();
    part1.Init(config);
    part1.part1Time = 2;  // seconds: the skip's 0.5 s curve spans 0.25 of the part
    // The sum takes the skip at its full value, wherever the part currently is.
    EXPECT_FLOAT_EQ(part1.GetSumSkipFov(), -4);
    EXPECT_FLOAT_EQ(part1.GetSkipFov(0.4f), 0) << "before its start";
    EXPECT_FLOAT_EQ(part1.GetSkipFov(0.5f), 0);
    // The start is a fraction of the part but the curve's duration is in seconds: 0.5 s of a 2 s
    // part is 0.25, so the skip runs from 0.5 to 0.75. At 0.625 it is half-way, and half of -4 is
    // -2.
    EXPECT_FLOAT_EQ(part1.GetSkipFov(0.625f), -2) << "half-way through its own curve";
    // Past 0.75 the skip keeps its full value until the part ends.
    EXPECT_FLOAT_EQ(part1.GetSkipFov(1), -4);
}

class QTEContentTest : public QTETest {};

TEST_F(QTEContentTest, TheShippedRigHoldsASoundConfiguration) {
    QTEManager& qte = Rig();
    EXPECT_TRUE(qte.qteConfig.Check().empty());
    EXPECT_FALSE(qte.qteConfig.fovSkips.empty());
    EXPECT_FLOAT_EQ(qte.qteConfig.aimFollowDamp, 0.2f);
    const QTEPrePartManager& pre = *qte.prePartManager;
    ASSERT_FALSE(pre.prePartEvents.triggers.empty());
    EXPECT_GT(pre.prePartEvents.GetEventTime(0), 0) << "the camera switch comes after the start";
    // The weapon's qteCurveSetup is an index into this list, so the list must be longer than that
    // number.
    EXPECT_GT(static_cast<int>(pre.weaponBezierSetup.size()), weapon->qteCurveSetup);
    for (const auto& setup : pre.weaponBezierSetup) EXPECT_TRUE(setup.bezierPoint);
    std::vector<std::string> faults;
    const CurveAnim* eventCurves[] = {&pre.prePartEvents, &qte.successPartManager->successAnim,
                                      &qte.deathPart->deathAnim};
    for (const CurveAnim* events : eventCurves) {
        // The faults of all three curves gather in one list, which is checked once after the loop.
        QTEConfiguration::CheckTriggers(*events, "events", faults);
    }
    EXPECT_TRUE(faults.empty());
    EXPECT_FALSE(qte.successPartManager->successAnim.triggers.empty()) << "the way back to the game camera";
    const engine::Animation* death = qte.deathPart->deathAnimation.Get();
    ASSERT_NE(death, nullptr);
    // The clip is looked up by name, so a renamed clip in the content shows up here as a null
    // state.
    EXPECT_NE(death->State(QTEDeathPart::kDeathClip), nullptr);
    EXPECT_TRUE(qte.deathPart->deathCamera);
    EXPECT_TRUE(qte.part1Manager->part1EndCamPos && qte.successPartManager->successEndCamPos);
}

TEST_F(QTEContentTest, EveryQTETuningKeyAndTextIsShipped) {
    const auto& tuning = Vexmo::ProjectModificators::ModificatorsManager::Instance();
    // The keys are matched as spelled, and their case is mixed (QTEPart1Angle but QtePart1Damp),
    // so evening out the spelling here would look up different keys.
    for (const char* key : {"QTEMaxPenalties",
                            "QTEWinsCount",
                            "QTEFailsCount",
                            "QTEPenalty",
                            "QTEPart1ClickForce",
                            "QTEPart1MaxProgress",
                            "QtePart1Damp",
                            "QTEPart1DropSpeed",
                            "QTEPart1DropSpeedWinInRow",
                            "QTEPart1DropSpeedFailInRow",
                            "QTEPart1Angle",
                            "QTEPart1AngleWinInRow",
                            "QTEPart1AngleFailInRow",
                            "QteLastRequiredDinoMod",
                            "QteOrganModHead",
                            "QteOrganModBrain",
                            "QteOrganModHeart",
                            "QteOrganModLung",
                            "QteOrganModNoReq",
                            "QTEDaysInactive",
                            "QTEDaysInactiveAngle",
                            "QTEDaysInactiveDropSpeed"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(tuning.Find(key), nullptr);
    }
    const std::set<std::string> texts = data_testing::EnglishTextIds();
    // Stops early when the table could not be read, instead of reporting every text as missing.
    ASSERT_FALSE(texts.empty()) << "the shipped English table";
    for (const char* key : {"tutorial_30", "tutorial_31", "tutorial_36", "tutorial_37"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(texts.count(key));
    }
}

TEST_F(QTEContentTest, TheRigPlacesOnlyWhileActiveAndZoomsAlways) {
    QTECamera& rig = *Rig().prePartManager->qteCams;
    // The first half of the test depends on the rig starting inactive, so this is checked before
    // anything is placed.
    ASSERT_FALSE(rig.IsActiveInScene());
    rig.SetPosition({1, 2, 3});
    rig.SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    EXPECT_FLOAT_EQ(rig.GetPosition().x, 0) << "an inactive rig stays where it is";
    // Unlike the position, the zoom and near clip must take effect while the rig is still
    // inactive, and the zoom must reach both cameras.
    rig.SetFov(33);
    rig.SetNearClip(0.07f);
    EXPECT_FLOAT_EQ(rig.qteEnviCam->fieldOfView, 33);
    EXPECT_FLOAT_EQ(rig.qteMainCam->fieldOfView, 33);
    EXPECT_FLOAT_EQ(rig.qteMainCam->nearClipPlane, 0.07f);
    rig.Enable();
    rig.SetPosition({1, 2, 3});
    EXPECT_FLOAT_EQ(rig.GetPosition().x, 1);
    const engine::Quaternion look = engine::Quaternion::Euler({0, 90, 0});
    // Follow turns the rig a little with each call instead of snapping, so it is called every
    // frame for 120 frames and then allowed to be up to one degree off.
    for (int i = 0; i < 120; ++i) {
        engine.RunFrame();
        rig.Follow(look);
    }
    EXPECT_LT(engine::Quaternion::Angle(rig.transform().rotation(), look), 1) << "it turns towards the look";
}

}  // namespace
}  // namespace qtetest
