#pragma once
// What stands in for a Java class behind the Android bridge: its static
// methods and fields, and what its objects have (constructor, methods,
// fields). Methods are found by name and whole signature (parameter types and
// result), as the Java runtime finds them, so a body may rely on the types of
// its arguments. Bodies run on the caller's thread, outside the bridge's lock.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/android_java_object.h"

namespace engine {

// One Java object's state: its class name and its fields. Objects made while
// the platform is not Android are off-device: every call on them answers the
// result type's default (android_bridge.h).
class JavaInstance {
public:  // lifecycle
    JavaInstance(std::string className, bool isOnDevice);

public:  // fields, as a stand-in body reads and writes them (the game goes through the bridge)
    [[nodiscard]] const JavaValue* FindField(std::string_view name) const;
    void SetField(std::string name, JavaValue value);
    // The field as T; a missing field or another type is a stand-in bug and throws std::logic_error.
    template <class T>
    [[nodiscard]] const T& FieldAs(std::string_view name) const;

public:  // queries
    [[nodiscard]] const std::string& ClassName() const noexcept { return className; }
    [[nodiscard]] bool IsOnDevice() const noexcept { return isOnDevice; }

private:
    [[noreturn]] void FieldTypeError(std::string_view name) const;

    std::string className;
    bool isOnDevice;
    std::map<std::string, JavaValue, std::less<>> fields;
};

class JavaStandIn {
public:
    using StaticBody = std::function<JavaValue(JavaArgs arguments)>;
    using Body = std::function<JavaValue(JavaInstance& self, JavaArgs arguments)>;
    using ConstructorBody = std::function<void(JavaInstance& self, JavaArgs arguments)>;

    struct StaticMethodEntry {
        std::vector<JavaType> parameters;
        JavaType result;
        StaticBody body;
    };
    struct MethodEntry {
        std::vector<JavaType> parameters;
        JavaType result;
        Body body;
    };
    struct ConstructorEntry {
        std::vector<JavaType> parameters;
        ConstructorBody body;
    };

public:  // building; each returns *this. A body must return a value of its declared result type.
    JavaStandIn& StaticMethod(std::string name, std::vector<JavaType> parameters, JavaType result,
                              StaticBody body);
    JavaStandIn& StaticField(std::string name, JavaValue initial);
    JavaStandIn& Method(std::string name, std::vector<JavaType> parameters, JavaType result, Body body);
    // Every new object starts with these fields, at these values.
    JavaStandIn& Field(std::string name, JavaValue initial);
    // Without one, the class has Java's default constructor, taking nothing.
    JavaStandIn& Constructor(std::vector<JavaType> parameters, ConstructorBody body = {});

public:  // look-ups by the bridge; none when nothing has that name and signature
    [[nodiscard]] const StaticMethodEntry* FindStaticMethod(std::string_view name,
                                                            const std::vector<JavaType>& parameters,
                                                            JavaType result) const;
    [[nodiscard]] const MethodEntry* FindMethod(std::string_view name,
                                                const std::vector<JavaType>& parameters,
                                                JavaType result) const;
    [[nodiscard]] const ConstructorEntry* FindConstructor(const std::vector<JavaType>& parameters) const;
    [[nodiscard]] const std::map<std::string, JavaValue, std::less<>>& StaticFields() const noexcept {
        return staticFields;
    }
    [[nodiscard]] const std::map<std::string, JavaValue, std::less<>>& Fields() const noexcept {
        return fields;
    }

private:
    static void CheckDeclaredValue(std::string_view name, const JavaValue& initial);

    std::multimap<std::string, StaticMethodEntry, std::less<>> staticMethods;
    std::multimap<std::string, MethodEntry, std::less<>> methods;
    std::vector<ConstructorEntry> constructors;
    std::map<std::string, JavaValue, std::less<>> staticFields;
    std::map<std::string, JavaValue, std::less<>> fields;
};

template <class T>
const T& JavaInstance::FieldAs(std::string_view name) const {
    const JavaValue* value = FindField(name);
    if (value == nullptr || !std::holds_alternative<T>(*value)) FieldTypeError(name);
    return std::get<T>(*value);
}

}  // namespace engine
