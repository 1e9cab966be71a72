// Array, list and key-value table helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/core/array_extensions.h"
#include "game/core/google_drive_access/list_extensions.h"
#include "game/core/hashtable_extensions.h"
#include "game/core/list_extensions.h"

namespace {

// Braces mark arrays and square brackets mark lists, with ", " between elements and nothing after
// the last. A nested array puts every inner one on its own tabbed line, but an outer array with no
// elements stays on one line as {}.
TEST(CollectionExtensions, PrintableStringsOfArraysAndLists) {
    struct Case {
        const char* name;
        // Filled while the table is being built, so a helper that throws ends the test before the
        // loop can name a case.
        std::string text;
        const char* expected;
    };
    const std::vector<int> none;
    const std::vector<int> numbers{1, 2, 3};
    const Case cases[] = {
        {"empty array", ArrayExtensions::ToPrintableString(none), "{}"},
        {"empty list", ListExtensions::ToPrintableString(none), "[]"},
        {"list", ListExtensions::ToPrintableString(numbers), "[1, 2, 3]"},
        {"array", ArrayExtensions::ToPrintableString(numbers), "{1, 2, 3}"},
        {"floats in their shortest form",
         ArrayExtensions::ToPrintableString(std::vector<float>{2.5f, 7, 0.1f}), "{2.5, 7, 0.1}"},
        {"bools and texts",
         ListExtensions::ToPrintableString(std::vector<bool>{true, false}) +
             ListExtensions::ToPrintableString(std::vector<std::string>{"a", ""}),
         "[True, False][a, ]"},
        {"mapped", ArrayExtensions::ToPrintableString(numbers, [](int v) { return v * 10; }), "{10, 20, 30}"},
        {"mapped list", ListExtensions::ToPrintableString(numbers, [](int v) { return v > 1; }),
         "[False, True, True]"},
        {"nested", ArrayExtensions::ToPrintableString(std::vector<std::vector<int>>{{1, 2}, {}, {3}}),
         "{\n\t{1, 2},\n\t{},\n\t{3}\n}"},
        {"nested empty", ArrayExtensions::ToPrintableString(std::vector<std::vector<int>>{}), "{}"},
        {"drive-access copy", Vexmo::GoogleDriveAccess::ListExtensions::ToPrintableString(numbers),
         "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(CollectionExtensions, PopTakesOnlyAnElementThatIsThere) {
    std::vector<int> list{4, 5, 6};
    EXPECT_EQ(ListExtensions::Pop(list, 5), 0);
    // Index 3 equals the size, the first position past the end, so this is the boundary case; like
    // 5 it yields the default 0 and leaves the list alone.
    EXPECT_EQ(ListExtensions::Pop(list, 3), 0);
    EXPECT_EQ(list, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(ListExtensions::Pop(list, 1), 5);
    EXPECT_EQ(list, (std::vector<int>{4, 6}));
    // A negative index is not treated like one past the end: it throws instead of returning a
    // default.
    EXPECT_THROW((void)ListExtensions::Pop(list, -1), std::out_of_range);

    // With nothing to draw, the helpers that return an element give the type's default, here "",
    // and RandomIndex gives -1, which a caller must test before using it as an index.
    std::vector<std::string> empty;
    EXPECT_EQ(ListExtensions::PopRandom(empty), "");
    EXPECT_EQ(Vexmo::GoogleDriveAccess::ListExtensions::PopRandom(empty), "");
    EXPECT_EQ(ListExtensions::RandomIndex(empty), -1);
    EXPECT_EQ(ArrayExtensions::GetRandom(empty), "");

    engine::Random::InitState(7);
    std::vector<int> bag{1, 2, 3, 4};
    std::vector<int> drawn;
    // The loop ends only because each PopRandom shrinks the bag by one element.
    while (!bag.empty()) {
        // PopRandom picks its own element, so this index is checked for range only; with one
        // element left, 0 is the sole value that passes.
        const int index = ListExtensions::RandomIndex(bag);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(bag.size()));
        drawn.push_back(ListExtensions::PopRandom(bag));
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4}));  // each element exactly once
}

TEST(CollectionExtensions, ShuffleMovesEveryElementAndKeepsThemAll) {
    // The draw excludes the slot itself, so the result is one cycle through
    // all positions: no element stays where it was.
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed per round makes a failing order repeatable from the traced number.
        engine::Random::InitState(seed);
        std::vector<int> array{0, 1, 2, 3, 4, 5};
        std::vector<int>& result = ArrayExtensions::Shuffle(array);
        // Comparing addresses shows that the shuffle works in place and returns its own argument,
        // not a copy.
        EXPECT_EQ(&result, &array);
        // The values start equal to their indexes, so finding i in slot i would mean an element
        // that never moved.
        for (int i = 0; i < 6; ++i) EXPECT_NE(array[static_cast<size_t>(i)], i);
        std::vector<int> sorted = array;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
    std::vector<int> one{9};
    // A single element has no other slot to go to, so it is the exception that stays in place.
    EXPECT_EQ(ArrayExtensions::Shuffle(one), std::vector<int>{9});

    std::vector<int> swapped{1, 2, 3};
    ArrayExtensions::Swap(swapped, 0, 2);
    EXPECT_EQ(swapped, (std::vector<int>{3, 2, 1}));
    // Nothing is dropped here: each element goes through the function in order, and the result
    // takes the function's return type, so three ints become three strings.
    EXPECT_EQ(ArrayExtensions::GetFilteredArray(swapped, [](int v) { return std::to_string(v); }),
              (std::vector<std::string>{"3", "2", "1"}));
}

TEST(CollectionExtensions, TypedReadsOfAPopupRequest) {
    bool called = false;
    // std::any keeps the exact type it is given, which is why the action is wrapped in
    // std::function: a bare lambda would be stored under its own closure type and could not be
    // read back as std::function<void()>.
    Hashtable request{{"PopupText", std::vector<std::string>{"a", "b"}},
                      {"IapActive", true},
                      {"CloseAction", std::function<void()>([&called] { called = true; })},
                      {"IapPriceText", std::any()}};

    EXPECT_TRUE(HashtableExtensions::GetFromHash<bool>(request, "IapActive"));
    EXPECT_FALSE(HashtableExtensions::GetFromHash<bool>(request, "Missing"));
    EXPECT_EQ(HashtableExtensions::GetFromHash<std::string>(request, "IapPriceText"),
              "");  // a stored nothing
    auto close = HashtableExtensions::GetFromHash<std::function<void()>>(request, "CloseAction");
    // An absent action reads as an empty std::function, and calling one throws, so callers test it
    // first as done here.
    ASSERT_TRUE(close);
    close();
    EXPECT_TRUE(called);
    EXPECT_FALSE(HashtableExtensions::GetFromHash<std::function<void()>>(request, "CreatedAction"));

    EXPECT_EQ(HashtableExtensions::GetArrayFromHash<std::string>(request, "PopupText"),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(HashtableExtensions::GetArrayFromHash<int>(request, "BtnAction").empty());

    // The stored value is a bool, and any_cast does not convert: a wrong type under an existing
    // key throws, whereas a missing key or a stored nothing gives the default.
    EXPECT_THROW((void)HashtableExtensions::GetFromHash<int>(request, "IapActive"), std::bad_any_cast);
    EXPECT_THROW((void)HashtableExtensions::GetArrayFromHash<int>(request, "PopupText"), std::bad_any_cast);
}

}  // namespace
