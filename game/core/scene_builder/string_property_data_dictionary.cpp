/*
 * Keeps lists of property records by key and edits them through shared pointers. The commands look
 * up the key's pair first and then search its list, by Matches when adding or changing and by
 * pointer when removing. A new key gets a list holding the caller's own record, so later changes
 * to that record show in the dictionary too. Copying a pair breaks this sharing by duplicating the
 * list and its records.
 */
#include "game/core/scene_builder/string_property_data_dictionary.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Vexmo::SceneBuilder {
namespace {

[[nodiscard]] bool Matches(const PropertyData& listed, const PropertyData& item) {
    return listed.serializedObject == item.serializedObject && listed.propertyName == item.propertyName;
}

// The records are dereferenced without a test, relying on the rule that a list holds no absent
// record. An absent list stays absent in the copy.
[[nodiscard]] std::shared_ptr<PropertyDataList> CopyOfList(const std::shared_ptr<PropertyDataList>& list) {
    if (!list) return nullptr;
    auto copy = std::make_shared<PropertyDataList>();
    copy->reserve(list->size());
    for (const auto& record : *list) copy->push_back(std::make_shared<PropertyData>(*record));
    return copy;
}

}  // namespace

StringPropertyDataKeyValuePair::StringPropertyDataKeyValuePair(std::string key,
                                                               std::shared_ptr<PropertyDataList> value)
    : StoredKeyValuePair(std::move(key), std::move(value)) {}

StringPropertyDataKeyValuePair::StringPropertyDataKeyValuePair(const StringPropertyDataKeyValuePair& other)
    : StoredKeyValuePair(other.Key(), CopyOfList(other.Value())) {}

// Needs a pair whose list is present, since Value() is dereferenced directly.
std::shared_ptr<PropertyData> StringPropertyDataKeyValuePair::FindValue(const PropertyData& item) const {
    for (const auto& record : *Value()) {
        if (Matches(*record, item)) return record;
    }
    return nullptr;
}

StringPropertyDataDictionary::StringPropertyDataDictionary(const std::vector<std::string>& keys) {
    // Keys a, b, a give two pairs: the third step replaces the list of a with another empty one.
    for (const std::string& key : keys) SafeAdd(key, std::make_shared<PropertyDataList>());
}

void StringPropertyDataDictionary::AddSafeItem(const std::string& key,
                                               const std::shared_ptr<PropertyData>& value) {
    assert(value != nullptr);
    const auto pair = FindPair(key);
    if (!pair) {
        Add(key, std::make_shared<PropertyDataList>(PropertyDataList{value}));
        return;
    }
    // When a match is listed, the given record is dropped and the listed one stays unchanged, even
    // if their override objects differ.
    if (!pair->FindValue(*value)) pair->Value()->push_back(value);
}

// The match is looked for before the change, so a record that the change would
// make match (or stop matching) is judged as it was.
template <class Change>
void StringPropertyDataDictionary::ChangeProperty(const std::string& key,
                                                  const std::shared_ptr<PropertyData>& value, Change change) {
    assert(value != nullptr);
    const auto pair = FindPair(key);
    if (!pair) {
        change(*value);
        Add(key, std::make_shared<PropertyDataList>(PropertyDataList{value}));
        return;
    }
    // Say value is named x and the new name is y: a listed x record becomes y, while value keeps x
    // unless it is that same object.
    if (const auto listed = pair->FindValue(*value)) {
        change(*listed);
        return;
    }
    // The list is not searched again after the change, so a rename to y is appended even where
    // another y record is listed; FindValue then returns the earlier one.
    change(*value);
    pair->Value()->push_back(value);
}

void StringPropertyDataDictionary::ChangePropertyName(const std::string& key,
                                                      const std::shared_ptr<PropertyData>& value,
                                                      const std::string& newName) {
    ChangeProperty(key, value, [&](PropertyData& record) { record.propertyName = newName; });
}

void StringPropertyDataDictionary::ChangePropertySerializedObject(
    const std::string& key, const std::shared_ptr<PropertyData>& value,
    const engine::Ref<engine::Component>& newScript) {
    ChangeProperty(key, value, [&](PropertyData& record) { record.serializedObject = newScript; });
}

void StringPropertyDataDictionary::ChangePropertyOverrideObject(
    const std::string& key, const std::shared_ptr<PropertyData>& value,
    const engine::Ref<engine::Object>& newObject) {
    // Matches ignores overrideObject, so the record is still found by the same component and name
    // afterwards.
    ChangeProperty(key, value, [&](PropertyData& record) { record.overrideObject = newObject; });
}

void StringPropertyDataDictionary::RemoveItem(const std::string& key,
                                              const std::shared_ptr<PropertyData>& value) {
    const auto pair = FindPair(key);
    if (!pair) return;
    PropertyDataList& list = *pair->Value();
    // Compares pointers, so an equal record held in another object is not found and the list stays
    // as it is.
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

}  // namespace Vexmo::SceneBuilder
