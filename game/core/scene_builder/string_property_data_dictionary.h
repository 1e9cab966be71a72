#pragma once
// Property overrides by name for scene building: each key holds a list of
// PropertyData records. A record matches another when both name the same
// component (two absent ones match) and the same property name; the override
// values take no part. Lists and records are shared objects: a pair keeps its
// list, and records are found and removed by identity.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/core/property_data.h"
#include "game/core/scene_builder/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

namespace Vexmo::SceneBuilder {

// Never holds an absent record.
using PropertyDataList = std::vector<std::shared_ptr<PropertyData>>;

class StringPropertyDataKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, std::shared_ptr<PropertyDataList>>> {
public:
    StringPropertyDataKeyValuePair(std::string key, std::shared_ptr<PropertyDataList> value);
    // A copy carries copies of the list and its records, as a copied component does.
    StringPropertyDataKeyValuePair(const StringPropertyDataKeyValuePair& other);
    StringPropertyDataKeyValuePair(StringPropertyDataKeyValuePair&&) noexcept = default;
    StringPropertyDataKeyValuePair& operator=(const StringPropertyDataKeyValuePair&) = delete;
    StringPropertyDataKeyValuePair& operator=(StringPropertyDataKeyValuePair&&) = delete;
    ~StringPropertyDataKeyValuePair() override = default;

public:  // queries
    // The first record of the list that matches item, or none.
    [[nodiscard]] std::shared_ptr<PropertyData> FindValue(const PropertyData& item) const;
};

class StringPropertyDataDictionary final
    : public StoredSceneDictionary<SerializedDictionary<StringPropertyDataKeyValuePair, std::string,
                                                        std::shared_ptr<PropertyDataList>>> {
public:
    StringPropertyDataDictionary() = default;
    // SafeAdd(key, a new empty list) per key: a repeated key leaves one pair
    // holding the list made for its last occurrence.
    explicit StringPropertyDataDictionary(const std::vector<std::string>& keys);

public:  // commands; every value is a present record
    // Adds the record under the key unless a matching record is listed there.
    void AddSafeItem(const std::string& key, const std::shared_ptr<PropertyData>& value);
    // Each changes the listed record that matches value (as value is before the
    // change); without one, changes value itself and lists it under the key.
    void ChangePropertyName(const std::string& key, const std::shared_ptr<PropertyData>& value,
                            const std::string& newName);
    void ChangePropertySerializedObject(const std::string& key, const std::shared_ptr<PropertyData>& value,
                                        const engine::Ref<engine::Component>& newScript);
    void ChangePropertyOverrideObject(const std::string& key, const std::shared_ptr<PropertyData>& value,
                                      const engine::Ref<engine::Object>& newObject);
    // Removes the very record (not one that merely matches) from the key's
    // list; the key stays, even with an empty list. A key without a pair is
    // left alone.
    void RemoveItem(const std::string& key, const std::shared_ptr<PropertyData>& value);

private:
    template <class Change>
    void ChangeProperty(const std::string& key, const std::shared_ptr<PropertyData>& value, Change change);
};

}  // namespace Vexmo::SceneBuilder
