// The dictionary contract, on two game instances: text keys with float values
// and int keys with record values. A stored list is written straight into
// `m_keyValuePairs` (through GetKeyValuePairs), as authored data arrives.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/dictionary_int_boss_cam_setup.h"
#include "game/core/dictionary_string_float.h"
#include "tests/core/dictionary_test_support.h"

namespace {

using core_testing::EntriesOf;
using core_testing::ErrorOf;
using Entry = std::pair<std::string, float>;

// Holds exactly these pairs in this order, repeated keys included. It writes to the list directly,
// since Add throws on a key that is already there.
DictionaryStringFloat Stored(const std::vector<Entry>& entries) {
    DictionaryStringFloat dictionary;
    for (const auto& [key, value] : entries) {
        dictionary.GetKeyValuePairs().Add(std::make_shared<StringFloatKeyValuePair>(key, value));
    }
    return dictionary;
}

TEST(SerializedDictionary, EmptyDictionaryAnswersEveryQueryAsEmpty) {
    const DictionaryStringFloat dictionary;
    // Starts at 5 so that the 0 read after the miss shows that the output was reset.
    float value = 5;
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_FALSE(dictionary.ContainsKey("en"));
    EXPECT_FALSE(dictionary.TryGetValue("en", value));
    EXPECT_EQ(value, 0.0f);
    // Reading a missing key with the index operator throws; it does not insert a default as
    // std::map would.
    EXPECT_EQ(ErrorOf([&] { (void)dictionary["en"]; }), "No value was found for the given key");
    EXPECT_TRUE(EntriesOf(dictionary).empty());
    EXPECT_TRUE(dictionary.Keys().empty());
    EXPECT_TRUE(dictionary.Values().empty());
    EXPECT_TRUE(dictionary.ToDictionary().empty());
    EXPECT_FALSE(dictionary.IsReadOnly());

    DictionaryIntBossCamSetup setups;
    BossCamSetup setup{4, 9};
    // The miss turns {4, 9} into {0, 0}, so a record is reset in all its fields just as a plain
    // number is.
    EXPECT_FALSE(setups.TryGetValue(12, setup));
    EXPECT_EQ(setup, (BossCamSetup{0, 0}));
    EXPECT_FALSE(setups.Remove(12));
}

TEST(SerializedDictionary, RepeatedStoredKeyAnswersWithItsFirstPair) {
    DictionaryStringFloat dictionary = Stored({{"en", 1}, {"de", 3}, {"en", 2}});
    float value = 0;
    ASSERT_TRUE(dictionary.TryGetValue("en", value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(dictionary.Count(), 3);
    EXPECT_EQ(EntriesOf(dictionary), (std::vector<Entry>{{"en", 1}, {"de", 3}, {"en", 2}}));
    // Count, enumeration and Keys show the raw list, repeats included, while lookups by key see
    // only the first pair of a key.
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"en", "de", "en"}));
    // The pair is in the list, but Contains compares against the value the key answers with. "en"
    // answers 1, so 2 is not found.
    EXPECT_FALSE(dictionary.Contains({"en", 2}));
    // The plain dictionary allows each key once, so the conversion fails on a repeated one, with a
    // different message from that of Add.
    EXPECT_EQ(ErrorOf([&] { (void)dictionary.ToDictionary(); }),
              "An item with the same key has already been added.");
    EXPECT_EQ(ErrorOf([&] { dictionary.Add("en", 7); }),
              "The dictionary already contains an entry with the specified key");

    // Takes out the first "en" alone. The second pair, hidden until now, becomes the answer, so
    // removing a key once does not guarantee that the key is gone.
    EXPECT_TRUE(dictionary.Remove("en"));
    ASSERT_TRUE(dictionary.TryGetValue("en", value));
    EXPECT_EQ(value, 2.0f);
    EXPECT_TRUE(dictionary.Contains({"en", 2}));
    EXPECT_EQ(EntriesOf(dictionary), (std::vector<Entry>{{"de", 3}, {"en", 2}}));
}

TEST(SerializedDictionary, CommandsChangeTheListInPlaceOrAtItsEnd) {
    // One row per command: `change` is a plain function pointer, so its lambda cannot capture
    // anything, and `after` is the complete list expected in its order.
    struct Case {
        const char* name;
        void (*change)(DictionaryStringFloat&);
        std::vector<Entry> after;
    };
    const Case cases[] = {
        {"Add of a new key appends",
         [](DictionaryStringFloat& d) { d.Add("fr", 4); },
         {{"en", 1}, {"de", 3}, {"en", 2}, {"fr", 4}}},
        {"Add of a pair appends",
         [](DictionaryStringFloat& d) {
             d.Add(Entry{"fr", 4});
         },
         {{"en", 1}, {"de", 3}, {"en", 2}, {"fr", 4}}},
        {"Set of a present key changes its first pair in place",
         [](DictionaryStringFloat& d) { d.Set("en", 9); },
         {{"en", 9}, {"de", 3}, {"en", 2}}},
        {"Set of a missing key appends",
         [](DictionaryStringFloat& d) { d.Set("fr", 4); },
         {{"en", 1}, {"de", 3}, {"en", 2}, {"fr", 4}}},
        {"keys differing in case are different keys",
         [](DictionaryStringFloat& d) { d.Add("EN", 5); },
         {{"en", 1}, {"de", 3}, {"en", 2}, {"EN", 5}}},
        {"the empty text is an ordinary key",
         [](DictionaryStringFloat& d) { d.Add("", 6); },
         {{"en", 1}, {"de", 3}, {"en", 2}, {"", 6}}},
        {"Remove of a pair with another value removes nothing",
         [](DictionaryStringFloat& d) {
             // "de" is stored with 3, not 4. Removing by pair needs both key and value to match,
             // and the result tells whether anything went.
             EXPECT_FALSE(d.Remove(Entry{"de", 4}));
         },
         {{"en", 1}, {"de", 3}, {"en", 2}}},
        {"Remove of a matching pair removes it",
         [](DictionaryStringFloat& d) {
             EXPECT_TRUE(d.Remove(Entry{"de", 3}));
         },
         {{"en", 1}, {"en", 2}}},
        {"Clear empties the list", [](DictionaryStringFloat& d) { d.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        // Built anew for each row, so no command sees what an earlier one left behind.
        DictionaryStringFloat dictionary = Stored({{"en", 1}, {"de", 3}, {"en", 2}});
        c.change(dictionary);
        EXPECT_EQ(EntriesOf(dictionary), c.after);
        EXPECT_EQ(dictionary.Count(), static_cast<int>(c.after.size()));
    }
}

TEST(SerializedDictionary, ValueQueriesUseTheValueTypesEquality) {
    DictionaryIntBossCamSetup setups;
    setups.Add(3, {1, 2});
    setups.Add(5, {2, 1});
    EXPECT_TRUE(setups.ContainsValue({2, 1}));
    // {1, 1} takes its first field from one stored record and its second from the other, so it
    // matches only if fields were compared apart from each other.
    EXPECT_FALSE(setups.ContainsValue({1, 1}));
    EXPECT_TRUE(setups.Contains({3, {1, 2}}));
    // {2, 1} is stored, but under key 5. Contains has to compare it with the value of key 3 and
    // therefore answers false.
    EXPECT_FALSE(setups.Contains({3, {2, 1}}));
    EXPECT_EQ(setups[5], (BossCamSetup{2, 1}));
    EXPECT_EQ(ErrorOf([&] { (void)setups.GetValue(4); }), "No value was found for the given key");
}

TEST(SerializedDictionary, KeysAndValuesAreCopies) {
    DictionaryStringFloat dictionary = Stored({{"en", 1}});
    // Both vectors are taken before the Add, so "de" must not appear in them. The "fr" appended to
    // `keys` checks the other direction: it must not reach the dictionary.
    std::vector<std::string> keys = dictionary.Keys();
    const std::vector<float> values = dictionary.Values();
    dictionary.Add("de", 2);
    keys.emplace_back("fr");
    EXPECT_EQ(keys, (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(values, std::vector<float>{1});
    EXPECT_FALSE(dictionary.ContainsKey("fr"));
}

TEST(SerializedDictionary, CopyToWritesWhatFitsThenFails) {
    const DictionaryStringFloat dictionary = Stored({{"en", 1}, {"de", 2}, {"fr", 3}});
    std::array<Entry, 3> room{};
    // Starting at slot 1, "en" and "de" fill slots 1 and 2, and "fr" would need slot 3 of an array
    // of three. The error comes only then, so what was already written stays and slot 0 is
    // untouched.
    EXPECT_EQ(ErrorOf([&] { dictionary.CopyTo(room, 1); }), "Index was outside the bounds of the array.");
    EXPECT_EQ(room[0], (Entry{}));
    EXPECT_EQ(room[1], (Entry{"en", 1}));
    EXPECT_EQ(room[2], (Entry{"de", 2}));

    std::array<Entry, 3> other{};
    // A negative start fails before anything is written, which is why the same array can be used
    // again below.
    EXPECT_THROW(dictionary.CopyTo(other, -1), std::out_of_range);
    EXPECT_EQ(other[0], (Entry{}));
    dictionary.CopyTo(other, 0);
    EXPECT_EQ(other[2], (Entry{"fr", 3}));
}

TEST(SerializedDictionary, EnumerationFailsAfterAnAddOrARemoveButNotAfterAValueChange) {
    struct Case {
        const char* name;
        void (*change)(DictionaryStringFloat&);
        bool fails;
    };
    const Case cases[] = {
        {"remove", [](DictionaryStringFloat& d) { d.Remove("fr"); }, true},
        {"add", [](DictionaryStringFloat& d) { d.Add("it", 4); }, true},
        {"append through the stored list",
         [](DictionaryStringFloat& d) {
             // Goes round the dictionary's own methods, yet must be noticed as well.
             d.GetKeyValuePairs().Add(std::make_shared<StringFloatKeyValuePair>("it", 4));
         },
         true},
        {"clear", [](DictionaryStringFloat& d) { d.Clear(); }, true},
        {"assignment of an equal table",
         [](DictionaryStringFloat& d) {
             // The contents end up the same as before, but the list was replaced, and that alone
             // ends a running enumeration.
             d = Stored({{"en", 1}, {"de", 2}, {"fr", 3}});
         },
         true},
        {"set of a present key", [](DictionaryStringFloat& d) { d.Set("fr", 8); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryStringFloat dictionary = Stored({{"en", 1}, {"de", 2}, {"fr", 3}});
        auto steps = dictionary.GetEnumerator();
        // One step is taken first, so the change falls in the middle of a walk, with the
        // enumerator standing on "en".
        ASSERT_TRUE(steps.MoveNext());
        c.change(dictionary);
        if (c.fails) {
            // The change itself passes; the error comes with the next step of the enumerator that
            // was running.
            EXPECT_THROW(steps.MoveNext(), CollectionModifiedError);
        } else {
            ASSERT_TRUE(steps.MoveNext());
            ASSERT_TRUE(steps.MoveNext());
            // The value is 8 and not the 3 present when the enumerator was made, so the walk reads
            // the live list and not a snapshot.
            EXPECT_EQ(steps.Current(), (Entry{"fr", 8}));  // read when its step is reached
            EXPECT_FALSE(steps.MoveNext());
        }
    }
}

TEST(SerializedDictionary, EnumeratorCannotRestartAndEndsWhenDisposed) {
    const DictionaryStringFloat dictionary = Stored({{"en", 1}, {"de", 2}});
    auto steps = dictionary.GetEnumerator();
    ASSERT_TRUE(steps.MoveNext());
    // To walk again, a caller has to ask the dictionary for a new enumerator.
    EXPECT_THROW(steps.Reset(), NotSupportedError);
    // "de" has not been visited yet, but a disposed enumerator reports the end and does not throw.
    steps.Dispose();
    EXPECT_FALSE(steps.MoveNext());

    std::vector<Entry> seen;
    // The walk by hand must visit the same pairs in the same order as the shared helper does.
    for (auto walk = dictionary.GetEnumerator(); walk.MoveNext();) seen.push_back(walk.Current());
    EXPECT_EQ(seen, EntriesOf(dictionary));
}

TEST(SerializedDictionary, CopyingByEnumerationAndAddStopsAtTheFirstRepeatedKey) {
    const DictionaryStringFloat source = Stored({{"en", 1}, {"de", 2}, {"en", 3}, {"fr", 4}});
    DictionaryStringFloat copy;
    EXPECT_EQ(ErrorOf([&] {
                  // "en" and "de" are added, then the second "en" throws. The loop ends there, so
                  // "fr" is not reached although its key is new.
                  for (const auto& entry : source) copy.Add(entry);
              }),
              "The dictionary already contains an entry with the specified key");
    EXPECT_EQ(EntriesOf(copy), (std::vector<Entry>{{"en", 1}, {"de", 2}}));
}

// A copied component holds a table of its own in the stored order, as the
// engine's copy of a scene object gives it.
struct FontSizes final : engine::Component {
    DictionaryStringFloat languageAltFontSizeOvverides;
};

TEST(SerializedDictionary, CopiedComponentHoldsItsOwnTableInStoredOrder) {
    engine::Engine engine;
    engine::GameObject& label = engine::GameObject::Create("label");
    auto& original = label.AddComponent<FontSizes>();
    // The repeated "ja" is deliberate: a copy made through Add would fail on it, so finding all
    // three pairs shows that the list is copied as it stands.
    original.languageAltFontSizeOvverides = Stored({{"ja", 0.8f}, {"en", 1}, {"ja", 0.5f}});

    engine::GameObject& copy = engine::Instantiate(label);
    auto* copied = copy.GetComponent<FontSizes>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(EntriesOf(copied->languageAltFontSizeOvverides),
              (std::vector<Entry>{{"ja", 0.8f}, {"en", 1}, {"ja", 0.5f}}));

    // In the copy the first "ja" becomes 2 and "de" is appended as a fourth pair. The original
    // must still answer 0.8 and count three, or the two components would share one table.
    copied->languageAltFontSizeOvverides.Set("ja", 2);
    copied->languageAltFontSizeOvverides.Add("de", 1.1f);
    EXPECT_EQ(original.languageAltFontSizeOvverides["ja"], 0.8f);
    EXPECT_EQ(original.languageAltFontSizeOvverides.Count(), 3);
}

}  // namespace
