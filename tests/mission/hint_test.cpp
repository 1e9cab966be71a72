// The loading hint: never the last one twice in a row, never a number whose
// text is empty, a missing text shown as the lookup's placeholder, a lone
// text found even when the draws miss it, and a table of empty hints ending
// the draw instead of looping for ever.

#include "game/mission/hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "tests/data/translation_test_support.h"

namespace {

// Hints 0 to shownUpTo − 1 have texts, the rest are empty.
std::vector<std::string> HintRows(int shownUpTo) {
    std::vector<std::string> rows;
    for (int n = 0; n < Hint::hintCount; ++n) {
        rows.push_back("hint_" + std::to_string(n) + "\t" +
                       (n < shownUpTo ? "Hint " + std::to_string(n) : "") + "\t");
    }
    return rows;
}

class HintTest : public data_testing::TranslationTest {
protected:
    Hint& MakeHint() {
        engine::GameObject& object = engine::GameObject::Create("Hint");
        object.AddComponent<engine::TextMesh>();
        object.AddComponent<StringLabel>().usesOnlyMainFont = true;
        Hint& hint = object.AddComponent<Hint>();
        hint.hint = object.GetComponent<StringLabel>();
        return hint;
    }
    static std::string Shown(const Hint& hint) {
        return hint.gameObject().GetComponent<engine::TextMesh>()->text;
    }
};

TEST_F(HintTest, TwoLoadingScreensInARowNeverShowTheSameHint) {
    Table("en", HintRows(Hint::hintCount));
    StartFresh();
    engine::Random::InitState(7);
    Hint& hint = MakeHint();
    int previous = -1;
    for (int screen = 0; screen < 300; ++screen) {
        hint.RandomHint();
        ASSERT_NE(hint.hintNr, previous) << "screen " << screen;
        EXPECT_EQ(Hint::lastHintNo, hint.hintNr);
        EXPECT_EQ(Shown(hint), "Hint " + std::to_string(hint.hintNr));
        previous = hint.hintNr;
    }
}

TEST_F(HintTest, AHintWhoseTextIsEmptyIsNeverShown) {
    Table("en", HintRows(41));
    StartFresh();
    engine::Random::InitState(11);
    Hint& hint = MakeHint();
    for (int screen = 0; screen < 200; ++screen) {
        hint.RandomHint();
        ASSERT_LT(hint.hintNr, 41);
    }
}

TEST_F(HintTest, AMissingHintShowsTheLookupsPlaceholder) {
    Table("en", {"other\tx\t"});
    StartFresh();
    Hint& hint = MakeHint();
    hint.RandomHint();
    ASSERT_GE(hint.hintNr, 0);
    EXPECT_EQ(Shown(hint), StringManager::Get("hint_" + std::to_string(hint.hintNr)));
    EXPECT_FALSE(Shown(hint).empty());
}

TEST_F(HintTest, ALoneHintTextIsShownEvenWhenEveryDrawMissesIt) {
    // With one text among 82 numbers a hundred draws miss it about three times in ten;
    // across these seeds several do, and each screen must still show the text.
    std::vector<std::string> rows = HintRows(0);
    rows[57] = "hint_57\tThe only hint\t";
    Table("en", rows);
    StartFresh();
    Hint& hint = MakeHint();
    for (int seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        Hint::lastHintNo = -1;
        hint.hintNr = -1;
        hint.RandomHint();
        EXPECT_EQ(hint.hintNr, 57);
        EXPECT_EQ(Shown(hint), "The only hint");
    }
}

TEST_F(HintTest, HintsThatAreAllEmptyEndTheDrawWithNoneShown) {
    Table("en", HintRows(0));
    StartFresh();
    Hint& hint = MakeHint();
    hint.hint->UpdateText("old");
    Hint::lastHintNo = 12;
    hint.RandomHint();  // returns: the draw is bounded
    EXPECT_EQ(hint.hintNr, -1);
    EXPECT_EQ(Hint::lastHintNo, 12);
    EXPECT_EQ(Shown(hint), "");
}

}  // namespace
