// The scene-builder dictionaries: their constructors, add-or-replace and pair
// look-up, over lists that may hold a key twice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/scene_builder/string_bool_data_dictionary.h"
#include "game/core/scene_builder/string_int_dictionary.h"
#include "game/core/scene_builder/string_material_dictionary.h"
#include "game/core/scene_builder/string_mesh_dictionary.h"
#include "game/core/scene_builder/string_property_data_dictionary.h"
#include "game/core/scene_builder/string_scene_node_dictionary.h"
#include "game/core/scene_builder/string_scene_object_dictionary.h"
#include "game/core/string_scene_node_dictionary.h"
#include "tests/core/dictionary_test_support.h"

// A named namespace keeps the using-directive to this file when the test
// program is compiled in batches.
namespace scene_builder_dictionary_test {
namespace {

using core_testing::EntriesOf;
using core_testing::ErrorOf;
using namespace Vexmo::SceneBuilder;

// The two families share a contract, not a type.
static_assert(
    !std::is_convertible_v<Vexmo::SceneBuilder::StringSceneNodeDictionary*,
                           SerializedDictionaryOperations<::StringSceneNodeKeyValuePair, std::string,
                                                          engine::Ref<engine::GameObject>>*>);
// Pointer conversion would succeed if one class derived from the other. This keeps the two classes
// of the same name apart, so one cannot be passed by pointer where the other is expected.
static_assert(
    !std::is_convertible_v<::StringSceneNodeDictionary*, Vexmo::SceneBuilder::StringSceneNodeDictionary*>);

TEST(SceneBuilderDictionary, KeyConstructorsGiveOnePairPerKeyWithTheirFirstValue) {
    // Flags built from keys begin as true, not as the false a plain bool would default to.
    // Integers take the given number, and meshes, materials and nodes begin empty.
    const StringBoolDataDictionary flags({"fog", "rain"});
    EXPECT_EQ(EntriesOf(flags), (std::vector<std::pair<std::string, bool>>{{"fog", true}, {"rain", true}}));
    EXPECT_EQ(EntriesOf(StringIntDictionary({"a", "b"}, 7)),
              (std::vector<std::pair<std::string, int>>{{"a", 7}, {"b", 7}}));
    EXPECT_EQ(StringMaterialDictionary({"bark", "leaf"}).Values(),
              (std::vector<std::shared_ptr<engine::Material>>{nullptr, nullptr}));
    EXPECT_EQ(StringMeshDictionary({"rock"}).Values(), (std::vector<std::shared_ptr<engine::Mesh>>{nullptr}));
    EXPECT_FALSE(Vexmo::SceneBuilder::StringSceneNodeDictionary({"spawn"})["spawn"]);
}

TEST(SceneBuilderDictionary, RepeatedKeyFromTheKeyArrayGivesTwoPairsWhereTheFirstWins) {
    // The list starts as a:7, a:7. Setting the first pair gives a:1, a:7, and look-up reads 1.
    // Removing once leaves a:7, so Add still refuses the key; only after the second removal does
    // it accept a:3.
    StringIntDictionary counts({"a", "a"}, 7);
    counts.FindPair("a")->SetValue(1);  // the first pair
    EXPECT_EQ(counts.Count(), 2);
    EXPECT_EQ(counts.GetValue("a"), 1);
    EXPECT_EQ(ErrorOf([&] { counts.Add("a", 3); }),
              "The dictionary already contains an entry with the specified key");
    // Removes one pair and not every pair with that key, so a true result does not mean that the
    // key is gone.
    EXPECT_TRUE(counts.Remove("a"));
    EXPECT_EQ(counts.GetValue("a"), 7);
    EXPECT_THROW(counts.Add("a", 3), std::invalid_argument);
    EXPECT_TRUE(counts.Remove("a"));
    counts.Add("a", 3);
    EXPECT_EQ(EntriesOf(counts), (std::vector<std::pair<std::string, int>>{{"a", 3}}));
}

TEST(SceneBuilderDictionary, SafeAddAndTheIndexerReplaceTheFirstPairInPlaceOrAppend) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the changes capture nothing and work only on
        // the dictionary passed in.
        void (*change)(StringIntDictionary&);
        std::vector<std::pair<std::string, int>> after;
    };
    // Each case starts from a:1, b:2, a:0. A present key is replaced where it stands, so the order
    // holds and the second a keeps its 0. A missing key is appended, and A counts as missing
    // because case matters.
    const Case cases[] = {
        {"SafeAdd of a present key",
         [](StringIntDictionary& d) { d.SafeAdd("a", 5); },
         {{"a", 5}, {"b", 2}, {"a", 0}}},
        {"SafeAdd of a pair",
         [](StringIntDictionary& d) {
             d.SafeAdd({"b", 6});
         },
         {{"a", 1}, {"b", 6}, {"a", 0}}},
        {"SafeAdd of a new key",
         [](StringIntDictionary& d) { d.SafeAdd("c", 4); },
         {{"a", 1}, {"b", 2}, {"a", 0}, {"c", 4}}},
        {"indexer set of a present key",
         [](StringIntDictionary& d) { d.Set("a", 9); },
         {{"a", 9}, {"b", 2}, {"a", 0}}},
        {"indexer set of a missing key",
         [](StringIntDictionary& d) { d.Set("A", 9); },
         {{"a", 1}, {"b", 2}, {"a", 0}, {"A", 9}}},
        {"a value set through FindValuePair",
         [](StringIntDictionary& d) { d.FindValuePair("b")->SetValue(0); },
         {{"a", 1}, {"b", 0}, {"a", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringIntDictionary stored({"a", "b", "a"}, 0);  // a repeated key, as a stored list may hold one
        // Reaches only the first a, which leaves 1 and 0 under the same key. The different values
        // show which of the two a change has touched.
        stored.Set("a", 1);
        stored.Set("b", 2);
        c.change(stored);
        EXPECT_EQ(EntriesOf(stored), c.after);
    }
}

TEST(SceneBuilderDictionary, FindPairGivesThePairObjectOrNone) {
    StringIntDictionary dictionary;
    dictionary.Add("a", 1);
    const auto pair = dictionary.FindPair("a");
    ASSERT_NE(pair, nullptr);
    // The pair returned is the stored object and not a copy, so setting its value changes what the
    // dictionary gives for the key.
    pair->SetValue(4);
    EXPECT_EQ(dictionary["a"], 4);
    // A missing key gives null, so a caller must test the result before using the pair.
    EXPECT_EQ(dictionary.FindPair("A"), nullptr);
    EXPECT_EQ(dictionary.FindValuePair(""), nullptr);
}

TEST(SceneBuilderDictionary, ListConstructorSharesThePairsButNotTheList) {
    // Must exist before the objects below are created, and as the first local it is also destroyed
    // last.
    engine::Engine engine;
    auto& rock = engine::GameObject::Create("rock").AddComponent<SceneObject>();
    auto& tree = engine::GameObject::Create("tree").AddComponent<SceneObject>();

    StringSceneObjectDictionary::PairList list;
    list.Add(std::make_shared<StringSceneObjectKeyValuePair>("rock", &rock));
    const StringSceneObjectDictionary dictionary(list);
    // Added to the caller's list after construction. The dictionary still counts 1, because it
    // took its own list of the pairs.
    list.Add(std::make_shared<StringSceneObjectKeyValuePair>("tree", &tree));
    EXPECT_EQ(dictionary.Count(), 1);

    // The pair itself is shared, so a value set through the caller's list shows up in the
    // dictionary, even though the dictionary is const.
    list[0]->SetValue(&tree);
    EXPECT_EQ(dictionary["rock"], &tree);
}

}  // namespace
}  // namespace scene_builder_dictionary_test
