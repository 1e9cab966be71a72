#pragma once
// A Java class reached by name through the Android bridge, for its static
// methods and fields, and the runtime's thread attachment. On Android,
// naming a class that no stand-in provides throws ClassNotFoundException
// from the constructor (android_bridge.h).

#include <string>
#include <string_view>
#include <utility>

#include "engine/sdk/android_java_object.h"

namespace engine {

class AndroidJavaClass {
public:  // lifecycle
    explicit AndroidJavaClass(std::string className);
    // Nothing to let go of: a class handle holds only its name.
    void Dispose() noexcept {}

public:  // calls; R as for AndroidJavaObject
    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        return bridge_detail::Unpack<R>(
            bridge_detail::Dispatch({bridge_detail::Op::CallStatic, className, nullptr, method,
                                     bridge_detail::Pack(std::forward<A>(args)...), JavaTypeOf<R>()}));
    }
    template <class R>
    [[nodiscard]] R GetStatic(std::string_view field) const {
        return bridge_detail::Unpack<R>(bridge_detail::Dispatch(
            {bridge_detail::Op::GetStatic, className, nullptr, field, {}, JavaTypeOf<R>()}));
    }
    template <class V>
    void SetStatic(std::string_view field, V&& value) const {
        JavaValue converted = ToJava(std::forward<V>(value));
        const JavaType type = TypeOf(converted);
        std::vector<JavaValue> arguments;
        arguments.push_back(std::move(converted));
        bridge_detail::Dispatch(
            {bridge_detail::Op::SetStatic, className, nullptr, field, std::move(arguments), type});
    }

public:  // queries
    [[nodiscard]] const std::string& GetName() const noexcept { return className; }

private:
    std::string className;
};

// Threads other than the main thread attach to the Java runtime before they
// use the bridge. Both calls are recorded and answer 0 (JNI_OK).
class AndroidJNI final {
public:
    static int AttachCurrentThread();
    static int DetachCurrentThread();

    AndroidJNI() = delete;
};

}  // namespace engine
