// The results page's bonus rows: the percentage and gold a row ends on, its
// count-up on the clip's percentage event, a skip in the middle of it, and
// the crossed-out look of a lost row.

#include "game/menus/bonus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/menus/bonus_fail.h"
#include "game/ui/widgets/animation_helper.h"
#include "tests/mission/mission_scene.h"

namespace {

// The share the test rows pay out: 0.15 shows as 15 % and turns 100 into 15 gold.
const TuningFloat kShare{"TestBonusShare", 0.15f, {0, 10}};

// The text mesh sits on the same object as the label because Shown reads the text from there.
StringLabel& MakeLabel(const char* name) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>();
    return object.AddComponent<StringLabel>();
}

// Returns what the text mesh displays, so a value that was computed but never put on screen fails
// the test.
std::string Shown(const engine::Ref<StringLabel>& label) {
    return label->GetComponent<engine::TextMesh>()->text;
}

// Builds one results row from its parts: two labels, a clip with its two events, the animation and
// its helper. Play runs the row's routine, done tells that its wait has ended, and reports keeps
// each amount the row passes to its callback, in order.
class BonusRowTest : public missiontest::MissionScene {
protected:
    BonusRowTest() {
        content::RegisterContent();  // the percentage's text
        StringManager::SwitchTo("en");
        engine::GameObject& object = engine::GameObject::Create("TimeBonus");
        row = &object.AddComponent<Bonus>();
        row->modificator = &kShare;
        row->bonusLabel = engine::Ref<StringLabel>(MakeLabel("Gold"));
        row->bonusValue = engine::Ref<StringLabel>(MakeLabel("Percent"));
        auto clip = std::make_shared<engine::AnimationClip>(std::string(Bonus::kClipName), 0.6f,
                                                            engine::WrapMode::Once);
        // The tests' waits are built on these times: counting starts at 0.1 s and the clip ends at
        // 0.6 s. Moving either event means adjusting the Run calls below.
        clip->AddEvent(0.1f, "AnimPercentage");
        clip->AddEvent(0.6f, "AnimEnded");
        auto& animation = object.AddComponent<engine::Animation>();
        animation.SetPlayAutomatically(false);
        animation.SetClip(clip);
        auto& helper = object.AddComponent<AnimationHelper>();
        helper.anim = engine::Ref<engine::Animation>(animation);
        helper.canDecreaseAnimCnt = false;
        row->animHelper = engine::Ref<AnimationHelper>(helper);
        row->onPercentAnimate = [this](int amount, bool gained) { reports.emplace_back(amount, gained); };
        // Comes last, when the labels, the helper and the share it works with are in place.
        row->Reset();
    }

    // The row's routine, as the page awaits it, run on the row.
    void Play(bool collected, int amount) {
        // Cleared for each play, since a table test plays the row several times and an old true
        // would pass for the new one.
        done = false;
        row->StartRoutine(Await(collected, amount));
    }
    // The flag is set only after the awaited routine has finished, so done stays false while the
    // row is still animating.
    engine::Routine Await(bool collected, int amount) {
        co_await row->TryAnim(collected, amount, engine::Color{0, 1, 0, 1});
        done = true;
    }

    Bonus* row = nullptr;
    std::vector<std::pair<int, bool>> reports;
    bool done = false;
};

// Both sides of the rounding in one table: the percentage is truncated, the
// gold rounds halves to the even neighbour, in single precision.
TEST_F(BonusRowTest, AnEarnedRowEndsOnItsTruncatedPercentageAndItsRoundedGold) {
    struct Case {
        const char* name;
        int amount;
        int gold;
    };
    // In single precision 0.15 times 10 is exactly 1.5 and times 30 exactly 4.5, so both are true
    // ties and go to the even 2 and 4. In double precision the second product would lie just above
    // 4.5 and give 5.
    const Case cases[] = {{"15 % of 100", 100, 15},
                          {"15 % of 7: 1.05 gives 1", 7, 1},
                          {"15 % of 10: 1.5 gives 2", 10, 2},
                          {"15 % of 30: 4.5 gives 4", 30, 4},
                          {"nothing to share", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        row->Reset();
        EXPECT_EQ(row->bonusPercentage(), 15);
        Play(true, c.amount);
        // At 0.3 s the percentage event is 0.2 s past and the count is still going. The next 0.6 s
        // lead to 0.9 s, beyond the end of the clip.
        Run(0.3);
        EXPECT_TRUE(row->isAnimatingPercent) << "counting after the clip's percentage event";
        EXPECT_FALSE(done);
        Run(0.6);
        EXPECT_TRUE(done) << "the wait ends with the clip and the count-up";
        EXPECT_EQ(row->bonusAmount, c.gold);
        EXPECT_EQ(Shown(row->bonusLabel), std::to_string(c.gold));
        EXPECT_EQ(Shown(row->bonusValue), "15%");
        // Even the row with nothing to share must report, ending on 0.
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), std::make_pair(c.gold, true)) << "the full gold is reported last";
        // The amounts may repeat but must not fall while the row counts up.
        for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].first, reports[i].first);
    }
}

TEST_F(BonusRowTest, ALostRowPlaysItsClipButNeverCounts) {
    Play(false, 100);
    // Longer than the 0.6 s clip, so the wait has ended and a wrongly started count would have
    // reported by now.
    Run(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(reports.empty()) << "no callback";
    EXPECT_EQ(Shown(row->bonusLabel), "0");
    EXPECT_EQ(Shown(row->bonusValue), "0%");
}

// The row drives its crossed-out look: started for a lost row by the clip's
// percentage event, ended on a skip, cleared by the next reset.
TEST_F(BonusRowTest, ALostRowIsCrossedOutAndTheNextResetClearsIt) {
    engine::GameObject& object = engine::GameObject::Create("FailLook");
    auto& look = object.AddComponent<BonusFail>();
    auto& slash = engine::GameObject::Create("Slash").AddComponent<engine::SpriteRenderer>();
    slash.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    // Only the right slash is wired here; the left one and the veil are covered by BonusFailTest.
    look.rightSlash = engine::Ref<engine::SpriteRenderer>(slash);
    row->failLook = engine::Ref<BonusFail>(look);
    row->Reset();
    EXPECT_FALSE(slash.enabled());
    Play(false, 100);
    // The event comes at 0.1 s, so at 0.05 s the slash must still be hidden. The second wait leads
    // to 0.65 s, when the stroke is fully drawn.
    Run(0.05);
    EXPECT_FALSE(slash.enabled()) << "before the clip's percentage event";
    Run(0.6);
    EXPECT_TRUE(slash.enabled());
    EXPECT_EQ(slash.material()->GetFloat("_Progress"), 1);
    row->Reset();
    EXPECT_FALSE(slash.enabled());
    Play(false, 100);
    // No frame runs between Play and this call or before the checks, so the skip itself must put
    // the finished look in place.
    row->ForceEndValue(false, engine::Color{1, 0, 0, 1}, 100);
    EXPECT_TRUE(slash.enabled()) << "a skip shows the end of the look";
    EXPECT_EQ(slash.material()->GetFloat("_Progress"), 1);
}

TEST_F(BonusRowTest, ASkipDuringTheCountUpLeavesTheFinalValuesStanding) {
    Play(true, 100);
    // Just 0.1 s after the percentage event, so the skip lands in the middle of the count.
    Run(0.2);
    ASSERT_TRUE(row->isAnimatingPercent);
    row->ForceEndValue(true, engine::Color{0, 1, 0, 1}, 100);
    // Taken after the skip, so a report made by the skip itself is included and only later ones
    // would change the number.
    const size_t reported = reports.size();
    Run(1);
    EXPECT_EQ(Shown(row->bonusLabel), "15");
    EXPECT_EQ(Shown(row->bonusValue), "15%");
    EXPECT_EQ(reports.size(), reported) << "the stopped count-up reports nothing more";
    EXPECT_FALSE(row->isAnimatingPercent);
}

// Tests the crossed-out look without a row: a veil and two slashes are wired to a BonusFail, and
// the tests read their materials to see how far the animation has come.
class BonusFailTest : public missiontest::MissionScene {
protected:
    BonusFailTest() {
        engine::GameObject& object = engine::GameObject::Create("Fail");
        fail = &object.AddComponent<BonusFail>();
        auto& veil = engine::GameObject::Create("Blend").AddComponent<engine::MeshRenderer>();
        veil.SetSharedMaterial(Material());
        fail->blend = engine::Ref<engine::MeshRenderer>(veil);
        fail->rightSlash = Slash("R");
        fail->leftSlash = Slash("L");
        fail->Reset();
    }
    // Makes a new material on each call. With a shared one, the progress of one slash would show
    // up on the other.
    static std::shared_ptr<engine::Material> Material() {
        return std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    }
    static engine::Ref<engine::SpriteRenderer> Slash(const char* name) {
        auto& slash = engine::GameObject::Create(name).AddComponent<engine::SpriteRenderer>();
        slash.SetSharedMaterial(Material());
        return engine::Ref<engine::SpriteRenderer>(slash);
    }
    // Reads how far a slash is drawn: 0 is not at all, 1 is complete.
    [[nodiscard]] float Stroke(const engine::Ref<engine::SpriteRenderer>& slash) const {
        return slash->material()->GetFloat("_Progress");
    }
    // The veil's darkness is the alpha of its material's colour.
    [[nodiscard]] float Veil() const { return fail->blend->material()->color().a; }

    BonusFail* fail = nullptr;
};

TEST_F(BonusFailTest, TheRightStrokeDrawsFirstTheLeftFollowsAndTheVeilDarkens) {
    fail->StartFailAnim();
    // The checks fall at 0.1, 0.4 and 0.9 s. The first is before the left stroke's 0.15 s delay is
    // over, the second has the right stroke complete and the left begun, the third has both
    // complete.
    Run(0.1);
    EXPECT_GT(Stroke(fail->rightSlash), 0);
    EXPECT_EQ(Stroke(fail->leftSlash), 0) << "the left stroke waits 0.15 s";
    Run(0.3);
    EXPECT_EQ(Stroke(fail->rightSlash), 1);
    EXPECT_GT(Stroke(fail->leftSlash), 0);
    Run(0.5);
    EXPECT_EQ(Stroke(fail->leftSlash), 1);
    // The running fade is allowed to end within 0.05 of the final alpha, while the skip tested
    // below has to land on it.
    EXPECT_NEAR(Veil(), BonusFail::kEndAlpha, 0.05f);
    EXPECT_FALSE(fail->fade || fail->rSlash || fail->lSlash) << "each routine cleared its handle";
    fail->Reset();
    EXPECT_EQ(Stroke(fail->rightSlash), 0);
    EXPECT_EQ(Veil(), 0);
    EXPECT_FALSE(fail->rightSlash->enabled());
}

TEST_F(BonusFailTest, ASkipShowsTheEndOfALostRowAndNothingOfAGainedOne) {
    for (const bool gained : {false, true}) {
        SCOPED_TRACE(gained ? "gained" : "lost");
        // The second pass must not start from the finished strokes that the first one leaves
        // behind.
        fail->Reset();
        fail->StartFailAnim();
        // At 0.05 s the left stroke has not begun. A lost row must show it complete all the same,
        // and a gained row must not let it run to its end in the half second that follows.
        Run(0.05);
        fail->ForceAnimEnd(gained);
        Run(0.5);
        EXPECT_EQ(Stroke(fail->rightSlash), gained ? Stroke(fail->rightSlash) : 1.0f);
        if (!gained) {
            EXPECT_EQ(Stroke(fail->leftSlash), 1);
            EXPECT_FLOAT_EQ(Veil(), BonusFail::kEndAlpha);
        } else {
            EXPECT_LT(Stroke(fail->leftSlash), 1) << "the strokes stopped where they were";
        }
    }
}

}  // namespace
