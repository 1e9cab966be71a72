#pragma once
// Handles and values of the Android bridge. An AndroidJavaObject is a Java
// object; the values a call takes and returns are JavaValues: nothing (void),
// boolean, int, long (std::int64_t), float, double, String (std::string) or an
// object. Calls are typed by their result: Call<bool>("isX") looks for a
// method returning boolean, as the Java runtime matches a whole signature, so
// asking for another result type than the method has is a NoSuchMethodError.
// How calls are answered, on and off Android, is in android_bridge.h.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/sdk/java_types.h"

namespace engine {

class JavaInstance;

// Copies share the object. A default-made handle is Java's null.
class AndroidJavaObject {
public:  // lifecycle
    AndroidJavaObject() noexcept = default;
    // Java's `new className(args...)`.
    template <class... A>
    explicit AndroidJavaObject(std::string_view className, A&&... args);
    explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance) noexcept
        : instance(std::move(instance)) {}

public:  // calls; R is void, bool, int, std::int64_t, float, double, std::string or AndroidJavaObject
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) const;
    // A static method of the object's class.
    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const;
    template <class R>
    [[nodiscard]] R Get(std::string_view field) const;
    template <class V>
    void Set(std::string_view field, V&& value) const;
    // Lets go of the object, as the game does when it is done with one.
    void Dispose() noexcept { instance.reset(); }

public:  // queries
    [[nodiscard]] bool IsNull() const noexcept { return instance == nullptr; }
    // The Java class name; empty for null.
    [[nodiscard]] const std::string& GetClassName() const noexcept;
    // The object's state, for stand-ins; null for a null handle.
    [[nodiscard]] JavaInstance* Instance() const noexcept { return instance.get(); }
    // The same object, as Java's ==.
    bool operator==(const AndroidJavaObject& other) const noexcept { return instance == other.instance; }

private:
    std::shared_ptr<JavaInstance> instance;
};

using JavaValue =
    std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, AndroidJavaObject>;
using JavaArgs = std::span<const JavaValue>;

// Void for an empty value.
[[nodiscard]] JavaType TypeOf(const JavaValue& value) noexcept;
// As calls are written in the bridge's record: true, 4, 4L, 2.5f, 2.5, "text", null, <class.Name>.
[[nodiscard]] std::string Describe(const JavaValue& value);

// The C++ types that cross the bridge; any other argument type does not compile.
inline JavaValue ToJava(bool value) {
    return JavaValue(std::in_place_type<bool>, value);
}
inline JavaValue ToJava(int value) {
    return JavaValue(std::in_place_type<int>, value);
}
inline JavaValue ToJava(std::int64_t value) {
    return JavaValue(std::in_place_type<std::int64_t>, value);
}
inline JavaValue ToJava(float value) {
    return JavaValue(std::in_place_type<float>, value);
}
inline JavaValue ToJava(double value) {
    return JavaValue(std::in_place_type<double>, value);
}
inline JavaValue ToJava(std::string value) {
    return JavaValue(std::in_place_type<std::string>, std::move(value));
}
inline JavaValue ToJava(std::string_view value) {
    return ToJava(std::string(value));
}
inline JavaValue ToJava(const char* value) {
    return ToJava(std::string(value));
}
inline JavaValue ToJava(AndroidJavaObject value) {
    return JavaValue(std::in_place_type<AndroidJavaObject>, std::move(value));
}

template <class R>
[[nodiscard]] constexpr JavaType JavaTypeOf() noexcept {
    if constexpr (std::is_void_v<R>) {
        return JavaType::Void;
    } else {
        using T = std::remove_cvref_t<R>;
        if constexpr (std::is_same_v<T, bool>)
            return JavaType::Boolean;
        else if constexpr (std::is_same_v<T, int>)
            return JavaType::Int;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return JavaType::Long;
        else if constexpr (std::is_same_v<T, float>)
            return JavaType::Float;
        else if constexpr (std::is_same_v<T, double>)
            return JavaType::Double;
        else if constexpr (std::is_same_v<T, std::string>)
            return JavaType::String;
        else if constexpr (std::is_same_v<T, AndroidJavaObject>)
            return JavaType::Object;
        else
            static_assert(sizeof(T) == 0, "this type does not cross the Android bridge");
    }
}

namespace bridge_detail {

enum class Op { FindClass, New, Call, CallStatic, Get, Set, GetStatic, SetStatic };

struct Request {
    Op op;
    std::string_view className;                 // for the static forms, FindClass and New
    const AndroidJavaObject* target = nullptr;  // for Call, Get and Set
    std::string_view member;
    std::vector<JavaValue> arguments;
    JavaType expected = JavaType::Void;  // the result asked for; the field's type for Set
};

// Records the call and answers it (android_bridge.cpp); the result has the expected type.
JavaValue Dispatch(Request request);

template <class... A>
std::vector<JavaValue> Pack(A&&... args) {
    std::vector<JavaValue> values;
    values.reserve(sizeof...(A));
    (values.push_back(ToJava(std::forward<A>(args))), ...);
    return values;
}

template <class R>
R Unpack(JavaValue&& value) {
    if constexpr (!std::is_void_v<R>) return std::get<std::remove_cvref_t<R>>(std::move(value));
}

}  // namespace bridge_detail

template <class... A>
AndroidJavaObject::AndroidJavaObject(std::string_view className, A&&... args)
    : AndroidJavaObject(std::get<AndroidJavaObject>(
          bridge_detail::Dispatch({bridge_detail::Op::New, className, nullptr, "<init>",
                                   bridge_detail::Pack(std::forward<A>(args)...), JavaType::Object}))) {}

template <class R, class... A>
R AndroidJavaObject::Call(std::string_view method, A&&... args) const {
    return bridge_detail::Unpack<R>(bridge_detail::Dispatch({bridge_detail::Op::Call,
                                                             {},
                                                             this,
                                                             method,
                                                             bridge_detail::Pack(std::forward<A>(args)...),
                                                             JavaTypeOf<R>()}));
}

template <class R, class... A>
R AndroidJavaObject::CallStatic(std::string_view method, A&&... args) const {
    return bridge_detail::Unpack<R>(
        bridge_detail::Dispatch({bridge_detail::Op::CallStatic, GetClassName(), this, method,
                                 bridge_detail::Pack(std::forward<A>(args)...), JavaTypeOf<R>()}));
}

template <class R>
R AndroidJavaObject::Get(std::string_view field) const {
    return bridge_detail::Unpack<R>(
        bridge_detail::Dispatch({bridge_detail::Op::Get, {}, this, field, {}, JavaTypeOf<R>()}));
}

template <class V>
void AndroidJavaObject::Set(std::string_view field, V&& value) const {
    JavaValue converted = ToJava(std::forward<V>(value));
    const JavaType type = TypeOf(converted);
    std::vector<JavaValue> arguments;
    arguments.push_back(std::move(converted));
    bridge_detail::Dispatch({bridge_detail::Op::Set, {}, this, field, std::move(arguments), type});
}

}  // namespace engine
