#include "engine/sdk/android_bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::AndroidBridge;
using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::AndroidJavaObject;
using engine::JavaArgs;
using engine::JavaInstance;
using engine::JavaStandIn;
using engine::JavaType;
using engine::JavaValue;

constexpr const char* kCalc = "org.test.Calc";

class AndroidBridgeTest : public SdkTest {
protected:
    AndroidBridgeTest() {
        using T = JavaType;
        JavaStandIn calc;
        // The declared argument and result types are part of the lookup, so they must equal those
        // the C++ call produces: int gives Int, std::int64_t gives Long. The body can then read
        // its arguments with std::get without checking them.
        calc.StaticMethod("add", {T::Int, T::Int}, T::Int, [this](JavaArgs a) -> JavaValue {
            ++bodyRuns;
            return std::get<int>(a[0]) + std::get<int>(a[1]);
        });
        calc.StaticMethod("half", {T::Long}, T::Double, [this](JavaArgs a) -> JavaValue {
            ++bodyRuns;
            return static_cast<double>(std::get<std::int64_t>(a[0])) / 2;
        });
        calc.StaticMethod("shout", {T::String}, T::String, [this](JavaArgs a) -> JavaValue {
            ++bodyRuns;
            return std::get<std::string>(a[0]) + "!";
        });
        calc.StaticMethod("isEven", {T::Int}, T::Boolean, [this](JavaArgs a) -> JavaValue {
            ++bodyRuns;
            return std::get<int>(a[0]) % 2 == 0;
        });
        // The type of a field comes from its initial value: 7 makes an int field and 1.5f a float
        // field, and access with another type fails.
        calc.StaticField("counter", 7);
        calc.Field("size", 1.5f);
        // The constructor argument is kept in an instance field, which the method of the same name
        // reads back. Fields and methods do not clash.
        calc.Constructor({T::String}, [](JavaInstance& self, JavaArgs a) { self.SetField("label", a[0]); });
        calc.Method("label", {}, T::String, [](JavaInstance& self, JavaArgs) -> JavaValue {
            return self.FieldAs<std::string>("label");
        });
        AndroidBridge::Register(kCalc, std::move(calc));
        AndroidBridge::ClearCalls();
    }
    // Counts the static method bodies that ran, which tells a default answer apart from a computed
    // one.
    int bodyRuns = 0;
};

TEST_F(AndroidBridgeTest, DispatchesByClassAndMethodWithTypedArgumentsAndResults) {
    const AndroidJavaClass calc(kCalc);
    EXPECT_EQ(calc.CallStatic<int>("add", 2, 3), 5);
    // The explicit 64-bit type is needed, because a plain 9 would ask for a method taking an int.
    EXPECT_DOUBLE_EQ(calc.CallStatic<double>("half", std::int64_t{9}), 4.5);
    EXPECT_EQ(calc.CallStatic<std::string>("shout", "hey"), "hey!");
    EXPECT_TRUE(calc.CallStatic<bool>("isEven", 4));
    EXPECT_EQ(calc.GetStatic<int>("counter"), 7);
    calc.SetStatic("counter", 8);
    EXPECT_EQ(calc.GetStatic<int>("counter"), 8);

    const AndroidJavaObject object(kCalc, "first");
    EXPECT_EQ(object.Call<std::string>("label"), "first");
    EXPECT_FLOAT_EQ(object.Get<float>("size"), 1.5f);
    object.Set("size", 2.5f);
    EXPECT_FLOAT_EQ(object.Get<float>("size"), 2.5f);
    EXPECT_EQ(object.CallStatic<int>("add", 1, 1), 2);  // the object's class

    // The log keeps call order and shows the argument types as Java literals: 9L for a long, 2.5f
    // for a float, quotes around a string. Creating the class handle is itself the first entry.
    EXPECT_EQ(AndroidBridge::CallTexts(),
              (std::vector<std::string>{
                  "FindClass org.test.Calc", "CallStatic org.test.Calc.add(2, 3)",
                  "CallStatic org.test.Calc.half(9L)", "CallStatic org.test.Calc.shout(\"hey\")",
                  "CallStatic org.test.Calc.isEven(4)", "GetStatic org.test.Calc.counter",
                  "SetStatic org.test.Calc.counter = 8", "GetStatic org.test.Calc.counter",
                  "New org.test.Calc(\"first\")", "Call org.test.Calc.label()", "Get org.test.Calc.size",
                  "Set org.test.Calc.size = 2.5f", "Get org.test.Calc.size",
                  "CallStatic org.test.Calc.add(1, 1)"}));
}

// Checks that each failure carries the Java error with the signature that was looked up. In
// "add(IF)I" the arguments are an int and a float and the result is an int; Z stands for boolean
// and V for void.
TEST_F(AndroidBridgeTest, UnknownNamesThrowTheJavaErrorOnAndroidAndAreRecorded) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;  // the start of what()
    };
    // Both handles are made before the loop, so their own entries are cleared and do not count
    // towards a case.
    const AndroidJavaClass calc(kCalc);
    const AndroidJavaObject object(kCalc, "x");
    const Case cases[] = {
        {"unknown class", [] { AndroidJavaClass missing("org.test.Missing"); },
         "java.lang.ClassNotFoundException: org.test.Missing"},
        {"unknown class by new", [] { AndroidJavaObject missing("org.test.Missing"); },
         "java.lang.ClassNotFoundException: org.test.Missing"},
        {"unknown static method", [&] { calc.CallStatic("reset"); },
         "java.lang.NoSuchMethodError: no static method \"Lorg/test/Calc;.reset()V\""},
        {"result of another type", [&] { (void)calc.CallStatic<bool>("add", 1, 2); },
         "java.lang.NoSuchMethodError: no static method \"Lorg/test/Calc;.add(II)Z\""},
        {"arguments of other types", [&] { (void)calc.CallStatic<int>("add", 1, 2.0f); },
         "java.lang.NoSuchMethodError: no static method \"Lorg/test/Calc;.add(IF)I\""},
        {"unknown method on an object", [&] { (void)object.Call<int>("size"); },
         "java.lang.NoSuchMethodError: no method \"Lorg/test/Calc;.size()I\""},
        {"constructor of another signature", [] { AndroidJavaObject wrong(kCalc, 4); },
         "java.lang.NoSuchMethodError: no method \"Lorg/test/Calc;.<init>(I)V\""},
        {"unknown field", [&] { (void)object.Get<int>("colour"); },
         "java.lang.NoSuchFieldError: no \"I\" field \"colour\" in class \"Lorg/test/Calc;\""},
        {"field of another type", [&] { object.Set("size", 3); },
         "java.lang.NoSuchFieldError: no \"I\" field \"size\""},
        {"unknown static field", [&] { (void)calc.GetStatic<std::string>("name"); },
         "java.lang.NoSuchFieldError: no static \"Ljava/lang/String;\" field \"name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case lets the check below expect exactly one entry, which shows that a
        // failing call is recorded too.
        AndroidBridge::ClearCalls();
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const AndroidJavaException& e) {
            // Finding the text at position 0 makes this a prefix test, so a case may give just the
            // start of a long message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_EQ(AndroidBridge::Calls().size(), 1u);
    }
    EXPECT_EQ(calc.GetStatic<int>("counter"), 7);  // nothing half-done
}

TEST_F(AndroidBridgeTest, ACallThroughANullObjectIsTheCallersBug) {
    const AndroidJavaObject none;
    // This is a logic_error and not the Java exception: no Java lookup is involved, the handle
    // simply refers to nothing.
    EXPECT_THROW((void)none.Call<int>("anything"), std::logic_error);
    EXPECT_THROW((void)none.Get<int>("field"), std::logic_error);
    // Off Android the other calls answer defaults, but a null handle still throws, so the mistake
    // shows on a desktop as well.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_THROW(none.Set("field", 1), std::logic_error);
}

TEST_F(AndroidBridgeTest, OffAndroidEveryCallAnswersItsDefaultAndNoStandInRuns) {
    engine::Application::SetPlatform(engine::RuntimePlatform::WindowsEditor);
    const AndroidJavaClass missing("org.test.Missing");  // nothing is looked up
    EXPECT_FALSE(missing.CallStatic<bool>("isConnected"));
    EXPECT_EQ(missing.CallStatic<int>("getVersionCode"), 0);
    EXPECT_EQ(missing.CallStatic<std::int64_t>("millis"), 0);
    EXPECT_EQ(missing.CallStatic<float>("density"), 0.0f);
    EXPECT_EQ(missing.CallStatic<std::string>("getCurrentLocaleString"), "");
    const auto object = missing.GetStatic<AndroidJavaObject>("currentActivity");
    // The default for an object is a usable handle and not null, so the chained calls on the next
    // line can go on and end in 0.
    ASSERT_FALSE(object.IsNull());
    EXPECT_EQ(object.Call<AndroidJavaObject>("getWindowManager").Call<int>("anything"), 0);

    const AndroidJavaClass calc(kCalc);
    EXPECT_EQ(calc.CallStatic<int>("add", 2, 3), 0);
    calc.SetStatic("counter", 99);
    const AndroidJavaObject made(kCalc, "first");
    EXPECT_EQ(made.Call<std::string>("label"), "");
    EXPECT_EQ(bodyRuns, 0);

    // An object made off Android stays off-device, and the stand-ins' state is untouched.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(made.Call<std::string>("label"), "");
    EXPECT_EQ(calc.GetStatic<int>("counter"), 7);
    for (const auto& call : AndroidBridge::Calls()) {
        SCOPED_TRACE(call.Text());
        // Of all the calls in this test, just the last one, made on Android through the class, may
        // be marked as on the device.
        EXPECT_EQ(call.isOnDevice, call.Text() == "GetStatic org.test.Calc.counter");
    }
}

TEST_F(AndroidBridgeTest, RegisteringAgainReplacesTheStandInAndItsStaticFields) {
    const AndroidJavaClass calc(kCalc);
    calc.SetStatic("counter", 1);
    JavaStandIn other;
    other.StaticField("counter", 40);
    AndroidBridge::Register(kCalc, std::move(other));
    EXPECT_EQ(calc.GetStatic<int>("counter"), 40);
    EXPECT_THROW((void)calc.CallStatic<int>("add", 1, 2), AndroidJavaException);
    AndroidBridge::Unregister(kCalc);
    EXPECT_THROW(AndroidJavaClass again(kCalc), AndroidJavaException);
}

TEST_F(AndroidBridgeTest, ThreadAttachmentIsRecorded) {
    // 0 is the JNI code for success.
    EXPECT_EQ(engine::AndroidJNI::AttachCurrentThread(), 0);
    EXPECT_EQ(engine::AndroidJNI::DetachCurrentThread(), 0);
    EXPECT_EQ(AndroidBridge::CallTexts(),
              (std::vector<std::string>{"AttachCurrentThread", "DetachCurrentThread"}));
}

// The game's own walk to the display metrics.
struct Metrics {
    float density, scaledDensity, xdpi, ydpi;
    int densityDpi, widthPixels, heightPixels;
};

Metrics ReadDisplayMetrics() {
    const AndroidJavaClass player{std::string(AndroidBridge::kPlayerClass)};
    const auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
    const auto display =
        activity.Call<AndroidJavaObject>("getWindowManager").Call<AndroidJavaObject>("getDefaultDisplay");
    const AndroidJavaObject metrics("android.util.DisplayMetrics");
    // The Java method returns nothing and fills the object passed to it, so the fields can be read
    // only after this call.
    display.Call("getMetrics", metrics);
    return {metrics.Get<float>("density"),   metrics.Get<float>("scaledDensity"),
            metrics.Get<float>("xdpi"),      metrics.Get<float>("ydpi"),
            metrics.Get<int>("densityDpi"),  metrics.Get<int>("widthPixels"),
            metrics.Get<int>("heightPixels")};
}

TEST_F(AndroidBridgeTest, DisplayMetricsComeFromTheScreen) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        int width, height;
        float dpi;
        Metrics expected;
    };
    using engine::RuntimePlatform;
    const Case cases[] = {
        {"default phone",
         RuntimePlatform::Android,
         1920,
         1080,
         420,
         {2.625f, 2.625f, 420, 420, 420, 1920, 1080}},
        {"dpi between buckets",
         RuntimePlatform::Android,
         1280,
         720,
         320.4f,
         {2.0f, 2.0f, 320.4f, 320.4f, 320, 1280, 720}},
        {"portrait tablet",
         RuntimePlatform::Android,
         1536,
         2048,
         264,
         {1.65f, 1.65f, 264, 264, 264, 1536, 2048}},
        {"off Android all 0", RuntimePlatform::LinuxPlayer, 1920, 1080, 420, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All screen values are set in each case, as they are shared state. The last case sets the
        // same screen as the first, so its zeros can come only from the platform.
        engine::Application::SetPlatform(c.platform);
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        const Metrics m = ReadDisplayMetrics();
        EXPECT_FLOAT_EQ(m.density, c.expected.density);
        EXPECT_FLOAT_EQ(m.scaledDensity, c.expected.scaledDensity);
        EXPECT_FLOAT_EQ(m.xdpi, c.expected.xdpi);
        EXPECT_FLOAT_EQ(m.ydpi, c.expected.ydpi);
        EXPECT_EQ(m.densityDpi, c.expected.densityDpi);
        EXPECT_EQ(m.widthPixels, c.expected.widthPixels);
        EXPECT_EQ(m.heightPixels, c.expected.heightPixels);
    }
}

}  // namespace
}  // namespace enginetest
