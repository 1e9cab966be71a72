#include "engine/sdk/java_stand_in.h"

#include <stdexcept>
#include <utility>

namespace engine {

JavaInstance::JavaInstance(std::string className, bool isOnDevice)
    : className(std::move(className)), isOnDevice(isOnDevice) {}

// The pointer leads into the map, so it stays valid while other fields are added. Setting the same
// field again changes the value it points to.
const JavaValue* JavaInstance::FindField(std::string_view name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : &found->second;
}

void JavaInstance::SetField(std::string name, JavaValue value) {
    // Adds the field if the object lacks it; neither the name nor the type is checked against the
    // class.
    fields.insert_or_assign(std::move(name), std::move(value));
}

// Must not return: FieldAs goes straight on to dereference the pointer and read the value.
void JavaInstance::FieldTypeError(std::string_view name) const {
    throw std::logic_error("Java stand-in: object of " + className + " has no field \"" + std::string(name) +
                           "\" of the type asked for");
}

void JavaStandIn::CheckDeclaredValue(std::string_view name, const JavaValue& initial) {
    // A field has no separate type declaration, so its initial value has to supply one, and Void
    // cannot.
    if (TypeOf(initial) == JavaType::Void) {
        throw std::logic_error("Java stand-in: field \"" + std::string(name) +
                               "\" needs a value of its type");
    }
}

JavaStandIn& JavaStandIn::StaticMethod(std::string name, std::vector<JavaType> parameters, JavaType result,
                                       StaticBody body) {
    // The multimap keeps overloads side by side under one name. If the same signature is added
    // twice, both stay and the look-up returns the first one added.
    staticMethods.emplace(std::move(name), StaticMethodEntry{std::move(parameters), result, std::move(body)});
    return *this;
}

JavaStandIn& JavaStandIn::StaticField(std::string name, JavaValue initial) {
    CheckDeclaredValue(name, initial);
    // Unlike methods, a field declared twice keeps just the last value.
    staticFields.insert_or_assign(std::move(name), std::move(initial));
    return *this;
}

JavaStandIn& JavaStandIn::Method(std::string name, std::vector<JavaType> parameters, JavaType result,
                                 Body body) {
    methods.emplace(std::move(name), MethodEntry{std::move(parameters), result, std::move(body)});
    return *this;
}

JavaStandIn& JavaStandIn::Field(std::string name, JavaValue initial) {
    CheckDeclaredValue(name, initial);
    fields.insert_or_assign(std::move(name), std::move(initial));
    return *this;
}

JavaStandIn& JavaStandIn::Constructor(std::vector<JavaType> parameters, ConstructorBody body) {
    // Adding a constructor may move the stored entries, so pointers from FindConstructor must not
    // be kept across this call.
    constructors.push_back({std::move(parameters), std::move(body)});
    return *this;
}

const JavaStandIn::StaticMethodEntry* JavaStandIn::FindStaticMethod(std::string_view name,
                                                                    const std::vector<JavaType>& parameters,
                                                                    JavaType result) const {
    const auto [first, last] = staticMethods.equal_range(name);
    for (auto it = first; it != last; ++it) {
        // The result type must match as well: asking for Int does not find a method declared with
        // Long.
        if (it->second.parameters == parameters && it->second.result == result) return &it->second;
    }
    return nullptr;
}

const JavaStandIn::MethodEntry* JavaStandIn::FindMethod(std::string_view name,
                                                        const std::vector<JavaType>& parameters,
                                                        JavaType result) const {
    const auto [first, last] = methods.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second.parameters == parameters && it->second.result == result) return &it->second;
    }
    return nullptr;
}

const JavaStandIn::ConstructorEntry* JavaStandIn::FindConstructor(
    const std::vector<JavaType>& parameters) const {
    // Static, so the returned pointer outlives the call. The entry has no parameters and an empty
    // body.
    static const ConstructorEntry kDefault{};
    // Declaring any constructor removes the default one, as in Java. With only an Int constructor
    // declared, a look-up without parameters gives null.
    if (constructors.empty()) return parameters.empty() ? &kDefault : nullptr;
    for (const ConstructorEntry& entry : constructors) {
        if (entry.parameters == parameters) return &entry;
    }
    return nullptr;
}

}  // namespace engine
