// Property overrides by name: matching records by component and property
// name, changing the match or the given record, and removal by identity.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/property_data.h"
#include "game/core/scene_builder/string_property_data_dictionary.h"

namespace {

using Vexmo::SceneBuilder::PropertyDataList;
using Vexmo::SceneBuilder::StringPropertyDataDictionary;

// Has no data of its own; the tests need only two components that can be told apart.
struct Lamp final : engine::Component {};

// Member order matters: the engine comes first because the initialisers of lamp and torch create
// objects in it, and it is destroyed after the others.
class PropertyDataDictionaryTest : public ::testing::Test {
protected:
    // Makes a new record on each call, so two calls with the same arguments give records that
    // match by component and name but are different objects. Several tests rest on that
    // difference.
    std::shared_ptr<PropertyData> Record(engine::Component* component, const std::string& name,
                                         int overrideInt = 0) {
        auto record = std::make_shared<PropertyData>();
        record->serializedObject = component;
        record->propertyName = name;
        record->overrideInt = overrideInt;
        return record;
    }
    // Dereferences the looked-up list without a check, so the key must be present.
    const PropertyDataList& ListOf(const std::string& key) { return *dictionary.GetValue(key); }

    engine::Engine engine;
    Lamp& lamp = engine::GameObject::Create("lamp").AddComponent<Lamp>();
    Lamp& torch = engine::GameObject::Create("torch").AddComponent<Lamp>();
    StringPropertyDataDictionary dictionary;
};

TEST_F(PropertyDataDictionaryTest, KeyArrayConstructorLeavesOnePairPerKeyWithAnEmptyList) {
    // The repeated key collapses into one pair, unlike the key constructor of StringIntDictionary,
    // which keeps both. The value is a real empty list and not null, so records can be added
    // directly.
    const StringPropertyDataDictionary built({"night", "night"});
    EXPECT_EQ(built.Count(), 1);
    EXPECT_TRUE(built.GetValue("night")->empty());
}

TEST_F(PropertyDataDictionaryTest, AddSafeItemAddsOnlyRecordsThatMatchNone) {
    const auto listed = Record(&lamp, "intensity", 1);
    dictionary.AddSafeItem("night", listed);
    ASSERT_EQ(ListOf("night").size(), 1u);

    dictionary.AddSafeItem("night", Record(&lamp, "intensity", 5));  // other override values still match
    dictionary.AddSafeItem("night", Record(&lamp, "Intensity"));     // names are case-sensitive
    dictionary.AddSafeItem("night", Record(&torch, "intensity"));
    dictionary.AddSafeItem("night", Record(nullptr, "intensity"));
    dictionary.AddSafeItem("night", Record(nullptr, "intensity"));  // two absent components match
    // The four are the first record, the one with a capital letter, the torch's and one without a
    // component. The record with override 5 and the second without a component were turned away.
    ASSERT_EQ(ListOf("night").size(), 4u);
    // Compares pointers: the record listed first is still the same object, and its override of 1
    // was not overwritten by the rejected 5.
    EXPECT_EQ(ListOf("night")[0], listed);
    EXPECT_EQ(ListOf("night")[0]->overrideInt, 1);
}

TEST_F(PropertyDataDictionaryTest, ChangesReachTheMatchingRecordOrListTheGivenOne) {
    using Change = std::function<void(StringPropertyDataDictionary&, const std::shared_ptr<PropertyData>&)>;
    using Read = std::function<bool(const PropertyData&)>;  // true when the record shows the change
    // Pairs a change with a test for its effect, so the same three situations can be run for each
    // of the three change methods.
    struct Case {
        const char* name;
        Change change;
        Read changed;
    };
    // Records start out with the lamp and no override object, so pointing at the torch and its
    // object makes each change recognisable.
    engine::Ref<engine::Component> torchRef = &torch;
    engine::Ref<engine::Object> overrideObject = &torch.gameObject();
    const Case cases[] = {
        {"ChangePropertyName",
         [](StringPropertyDataDictionary& d, const auto& v) { d.ChangePropertyName("night", v, "range"); },
         [](const PropertyData& r) { return r.propertyName == "range"; }},
        {"ChangePropertySerializedObject",
         [&](StringPropertyDataDictionary& d, const auto& v) {
             d.ChangePropertySerializedObject("night", v, torchRef);
         },
         [&](const PropertyData& r) { return r.serializedObject == torchRef; }},
        {"ChangePropertyOverrideObject",
         [&](StringPropertyDataDictionary& d, const auto& v) {
             d.ChangePropertyOverrideObject("night", v, overrideObject);
         },
         [&](const PropertyData& r) { return r.overrideObject == overrideObject; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("a matching record is changed and the given one is not");
            // Each situation gets its own dictionary, so what one of them lists cannot match in
            // the next.
            StringPropertyDataDictionary d;
            const auto listed = Record(&lamp, "intensity");
            d.AddSafeItem("night", listed);
            // The override of 9 does not prevent the match, because only component and name count.
            // The change therefore lands on the listed record, and the given one serves merely to
            // find it.
            const auto given = Record(&lamp, "intensity", 9);
            c.change(d, given);
            EXPECT_TRUE(c.changed(*listed));
            EXPECT_FALSE(c.changed(*given));
            EXPECT_EQ(d.GetValue("night")->size(), 1u);
        }
        {
            SCOPED_TRACE("without a match the given record is changed and listed");
            StringPropertyDataDictionary d;
            const auto listed = Record(&lamp, "intensity");
            d.AddSafeItem("night", listed);
            // Same component but another name, so nothing matches. The given record itself is then
            // changed and appended, and the listed one stays as it was.
            const auto given = Record(&lamp, "color");
            c.change(d, given);
            EXPECT_FALSE(c.changed(*listed));
            EXPECT_TRUE(c.changed(*given));
            ASSERT_EQ(d.GetValue("night")->size(), 2u);
            EXPECT_EQ(d.GetValue("night")->back(), given);
        }
        {
            SCOPED_TRACE("under a missing key the given record is changed and the pair made");
            StringPropertyDataDictionary d;
            const auto given = Record(&lamp, "color");
            c.change(d, given);
            EXPECT_TRUE(c.changed(*given));
            // The lists hold shared pointers, so equality here means that the given object itself
            // was stored and not a copy of it.
            EXPECT_EQ(*d.GetValue("night"), PropertyDataList{given});
        }
    }
}

TEST_F(PropertyDataDictionaryTest, RemoveItemRemovesTheVeryRecordAndKeepsTheKey) {
    const auto listed = Record(&lamp, "intensity");
    dictionary.AddSafeItem("night", listed);
    // Removal compares the pointer, where adding compares component and name. A look-alike record
    // therefore removes nothing.
    dictionary.RemoveItem("night", Record(&lamp, "intensity"));  // matches, but another record
    EXPECT_EQ(ListOf("night").size(), 1u);

    dictionary.RemoveItem("night", listed);
    // Taking out the last record leaves an empty list under its key, so a present key does not
    // mean that there are overrides.
    EXPECT_TRUE(dictionary.ContainsKey("night"));
    EXPECT_TRUE(ListOf("night").empty());
    dictionary.RemoveItem("day", listed);  // no pair: nothing to do
    EXPECT_FALSE(dictionary.ContainsKey("day"));
}

TEST_F(PropertyDataDictionaryTest, CopyCarriesItsOwnListsAndRecords) {
    dictionary.AddSafeItem("night", Record(&lamp, "intensity", 1));
    StringPropertyDataDictionary copy = dictionary;
    // Changes the record inside the copy. The original still reads 1 and still has one record, so
    // both the records and the lists were duplicated.
    copy.GetValue("night")->front()->overrideInt = 2;
    copy.AddSafeItem("night", Record(&lamp, "color"));
    EXPECT_EQ(ListOf("night").size(), 1u);
    EXPECT_EQ(ListOf("night").front()->overrideInt, 1);
    // The copied record refers to the same component: copying duplicates the override data and not
    // the scene object it points to.
    EXPECT_EQ(ListOf("night").front()->serializedObject, copy.GetValue("night")->front()->serializedObject);
}

TEST_F(PropertyDataDictionaryTest, RecordIsValidWithALiveComponentAndAName) {
    Lamp& doomed = engine::GameObject::Create("doomed").AddComponent<Lamp>();
    // Made while the component is alive, so the record holds a reference that dies with the next
    // statement, which takes effect at once outside a frame.
    const auto destroyed = Record(&doomed, "intensity");
    engine::Destroy(doomed.gameObject());
    struct Case {
        const char* name;
        std::shared_ptr<PropertyData> record;
        bool valid;
    };
    // Goes through the ways to be invalid one by one. A destroyed component counts the same as an
    // absent one, so validity can be lost without the record being touched.
    const Case cases[] = {
        {"a new record", std::make_shared<PropertyData>(), false},
        {"a component and an empty name", Record(&lamp, ""), false},
        {"a name and no component", Record(nullptr, "intensity"), false},
        {"a name and a destroyed component", destroyed, false},
        {"a live component and a name", Record(&lamp, "intensity"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record->isValid(), c.valid);
    }
    EXPECT_EQ(PropertyData{}.type, PropertyData::PropertyType::ObjectProp);
}

}  // namespace
