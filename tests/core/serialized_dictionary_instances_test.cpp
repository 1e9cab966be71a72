// The game's concrete dictionaries: their constructors, their stored lists and
// the values they refer to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "game/core/dictionary_int_map_shader_collection.h"
#include "game/core/dictionary_string_float.h"
#include "game/core/dictionary_string_sprite.h"
#include "game/core/dictionary_string_text_icon_data.h"
#include "game/core/string_scene_node_dictionary.h"
#include "game/core/string_string_dictionary.h"
#include "game/core/string_tutorial_positioner_key_value_pair.h"
#include "game/economy/text_data.h"
#include "game/enemy/dictionary_int_nav_point_route.h"
#include "tests/core/dictionary_test_support.h"

namespace {

using core_testing::EntriesOf;
using core_testing::ErrorOf;

TEST(SerializedDictionaryInstances, KeyArrayConstructorsAppendOnePairPerKeyWithoutTheTestOfAdd) {
    const StringStringDictionary texts({"one", "two"});
    // Each key is paired with the default of the value type, here the empty text, in the order of
    // the array.
    EXPECT_EQ(EntriesOf(texts), (std::vector<std::pair<std::string, std::string>>{{"one", ""}, {"two", ""}}));

    // The constructor accepts the same key twice and keeps both pairs, so the count is 2.
    StringSceneNodeDictionary nodes({"root", "root"});
    EXPECT_EQ(nodes.Count(), 2);
    engine::Ref<engine::GameObject> node = nullptr;
    // A true result says only that the key is present. The reference stored under it is still
    // null, so a caller has to test both.
    EXPECT_TRUE(nodes.TryGetValue("root", node));
    EXPECT_FALSE(node);
    // Add does look for the key first, and so refuses what the constructor let through twice.
    EXPECT_EQ(ErrorOf([&] { nodes.Add("root", nullptr); }),
              "The dictionary already contains an entry with the specified key");
    EXPECT_EQ(StringStringDictionary(std::vector<std::string>{}).Count(), 0);
}

TEST(SerializedDictionaryInstances, GetKeyValuePairsIsTheStoredListItself) {
    DictionaryIntMapShaderCollection collections;
    auto warm = std::make_shared<MapShaderCollection>();
    // The pair is written into the returned list and not through the dictionary. The lookup that
    // follows finds it, so both work on the same storage.
    collections.GetKeyValuePairs().Add(std::make_shared<IntMapShaderCollectionKeyValuePair>(3, warm));
    EXPECT_TRUE(collections.ContainsKey(3));

    std::shared_ptr<MapShaderCollection> found;
    EXPECT_TRUE(collections.TryGetValue(3, found));
    EXPECT_EQ(found, warm);  // a reference, not a copy
    // `found` still holds the collection from the hit before. Reading null afterwards shows that a
    // miss overwrites the output instead of leaving an old value in it.
    EXPECT_FALSE(collections.TryGetValue(4, found));
    EXPECT_EQ(found, nullptr);  // no entry: nothing is warmed
}

TEST(SerializedDictionaryInstances, FontSizeLookUpUsesTheFirstMultiplierAndACopyFailsAtTheSecond) {
    TextData layout;
    auto& sizes = layout.languageAltFontSizeOverrides;
    const std::pair<const char*, float> stored[] = {{"ja", 0.8f}, {"de", 0.9f}, {"ja", 0.5f}};
    for (const auto& [language, scale] : stored) {
        // Written straight into the list because Add would refuse the second "ja".
        sizes.GetKeyValuePairs().Add(std::make_shared<StringFloatKeyValuePair>(language, scale));
    }
    float multiplier = 1;
    ASSERT_TRUE(sizes.TryGetValue("ja", multiplier));
    // The pair with 0.8 stands before the one with 0.5 and wins. Comparing floats exactly is fine
    // here, since the value is stored and read back without arithmetic.
    EXPECT_EQ(multiplier, 0.8f);

    DictionaryStringFloat copy;
    EXPECT_EQ(ErrorOf([&] {
                  // The first two pairs go in and the third, "ja" again, throws. The copy is left
                  // holding what was added up to then, so a caller that catches the error has a
                  // partial table.
                  for (const auto& entry : sizes) copy.Add(entry);
              }),
              "The dictionary already contains an entry with the specified key");
    EXPECT_EQ(copy.Keys(), (std::vector<std::string>{"ja", "de"}));
}

TEST(SerializedDictionaryInstances, RecordAndAssetValuesCompareByIdentity) {
    DictionaryStringTextIconData icons;
    auto diamond = std::make_shared<TextIconData>(TextIconData{TextIconType::Diamond, 0, 0, 32, 32});
    icons.Add("diamond", diamond);
    EXPECT_TRUE(icons.ContainsValue(diamond));
    // The new record has equal fields but another address. Shared pointers compare by address, so
    // only the very same record counts as present.
    EXPECT_FALSE(icons.ContainsValue(std::make_shared<TextIconData>(*diamond)));

    DictionaryStringSprite sprites;
    auto sprite = engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f});
    sprites.Add("gold", sprite);
    EXPECT_EQ(sprites["gold"], sprite);
    // Starts out holding a sprite so that the null afterwards is proof of the miss clearing it.
    std::shared_ptr<engine::Sprite> none = sprite;
    EXPECT_FALSE(sprites.TryGetValue("Gold", none));  // names are case-sensitive
    EXPECT_EQ(none, nullptr);
}

TEST(SerializedDictionaryInstances, SceneReferencesOfDestroyedObjectsCountAsAbsent) {
    engine::Engine engine;
    engine::GameObject& spawner = engine::GameObject::Create("spawner");
    auto& route = engine::GameObject::Create("route 2").AddComponent<NavPointRoute>();

    DictionaryIntNavPointRoute routes;
    routes.Add(2, &route);
    EXPECT_EQ(routes[2], &route);
    // The baseline for the check after the destruction: while the route lives, no value equals
    // null.
    EXPECT_FALSE(routes.ContainsValue(nullptr));

    StringSceneNodeDictionary nodes;
    nodes.Add("spawner", &spawner);

    // The dictionaries are not told of this. Their references simply read as null once the objects
    // are gone, so the same question about a null value turns from false to true.
    engine::Destroy(route.gameObject());
    engine::Destroy(spawner);
    EXPECT_FALSE(routes[2]);
    EXPECT_TRUE(routes.ContainsValue(nullptr));
    EXPECT_TRUE(nodes.ContainsValue(nullptr));
    EXPECT_EQ(routes.Count(), 1);  // the pair stays; only its reference died
}

TEST(SerializedDictionaryInstances, PairsReadBothFieldsThroughTheirAccessors) {
    // The positioner is only referred to: its type may stay incomplete here.
    StringTutorialPositionerKeyValuePair anchor("shop_button", nullptr);
    // Replaces the key given to the constructor, and the pair read afterwards must show the new
    // one.
    anchor.SetKey("gun_button");
    const auto [key, positioner] = anchor.AsKeyValuePair();
    EXPECT_EQ(key, "gun_button");
    EXPECT_FALSE(positioner);

    IntNavPointRouteKeyValuePair route(4, nullptr);
    EXPECT_EQ(route.Key(), 4);
    EXPECT_FALSE(route.Value());
}

}  // namespace
