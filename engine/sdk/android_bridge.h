#pragma once
// The Android bridge's registry of stand-ins and its record of calls. The
// game's code reaches the maker's native plugins and the Android system by
// class name (AndroidJavaClass, AndroidJavaObject); each name is answered by
// the stand-in registered under it. Every call is recorded, answered or not.
//
// On Android (Application::platform()):
//   - a class name without a stand-in throws AndroidJavaException
//     "java.lang.ClassNotFoundException: <name>" from the AndroidJavaClass
//     constructor, `new AndroidJavaObject` or a static call;
//   - a method that the class lacks with that exact signature (parameter types
//     and the result type asked for) throws "java.lang.NoSuchMethodError: ...",
//     a missing field or one of another type "java.lang.NoSuchFieldError: ...";
//   - a call through a null object throws std::logic_error (a bug of the caller).
// Off Android there is no Java runtime: nothing is looked up and nothing
// throws except a call through a null object. Every call answers its result
// type's default: false, 0, "", and for objects an off-device object on which
// every call again answers defaults. So off Android the display metrics read
// 0, the locale "", the version code 0, and nobody is connected.
//
// The registry and the record are safe from any thread; a stand-in's body runs
// on the caller's thread, outside the lock. One object's fields are not
// locked: an object is used from one thread at a time. The platform is read
// at each call.

#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/android_java_class.h"
#include "engine/sdk/java_stand_in.h"

namespace engine {

enum class JavaCallKind {
    FindClass,
    New,
    CallStatic,
    Call,
    GetStatic,
    SetStatic,
    Get,
    Set,
    AttachCurrentThread,
    DetachCurrentThread
};

struct JavaCall {
    JavaCallKind kind;
    std::string className;             // for calls on objects, the object's class
    std::string member;                // method or field; "<init>" for New
    std::vector<JavaValue> arguments;  // for the Set forms, the value
    bool isOnDevice;                   // answered by a stand-in, not by the off-device defaults

    // "CallStatic com.x.Y.init(true)", "Get android.util.DisplayMetrics.density",
    // "Set com.x.NotifData.id = 4", "New android.util.DisplayMetrics()", "FindClass com.x.Y".
    [[nodiscard]] std::string Text() const;
};

class AndroidBridge final {
public:  // names the engine itself provides
    // The engine's player class, whose static field "currentActivity" is the running activity.
    static constexpr std::string_view kPlayerClass = "com.hunt.engine.EnginePlayer";

public:  // commands
    // Replaces any stand-in of that name; its static fields start afresh.
    static void Register(std::string className, JavaStandIn standIn);
    static void Unregister(std::string_view className);
    static void ClearCalls();

public:  // queries
    // A Java runtime is there: the platform is Android.
    [[nodiscard]] static bool isAvailable() noexcept;
    [[nodiscard]] static bool IsRegistered(std::string_view className);
    [[nodiscard]] static std::vector<JavaCall> Calls();
    // Calls()[i].Text() for each call, for tests that compare whole sequences.
    [[nodiscard]] static std::vector<std::string> CallTexts();

public:  // tests
    // The default stand-ins again, each with its state reset, and no calls recorded.
    static void ResetForTesting();

    AndroidBridge() = delete;
};

}  // namespace engine
