#include "engine/sdk/android_bridge.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/app/application.h"
#include "engine/sdk/default_stand_ins.h"

namespace engine {
namespace {

// The definition does not change once registered, so it is read without the lock; only the static
// fields are written later.
struct ClassEntry {
    JavaStandIn definition;
    std::map<std::string, JavaValue, std::less<>> staticFields;  // guarded by the bridge's mutex
};

struct BridgeState {
    std::mutex mutex;
    // Entries are shared so that a call which has found its class keeps it alive while another
    // thread replaces or removes it.
    std::map<std::string, std::shared_ptr<ClassEntry>, std::less<>> classes;
    std::vector<JavaCall> calls;
};

// A function static is built on first use, whatever the order of static initialisation, and C++
// lets only one thread build it.
BridgeState& State() {
    static BridgeState state;
    return state;
}

// The defaults are registered on first use. Register takes the lock, so this
// runs without it, and no registration may call through the bridge (it would
// wait on this very call_once).
void EnsureDefaults() {
    static std::once_flag once;
    // If the registration throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] { RegisterDefaultStandIns(); });
}

// Takes the arguments by value and copies the member's text, because the log outlives the caller's
// views.
void Record(JavaCallKind kind, std::string className, std::string_view member,
            std::vector<JavaValue> arguments, bool isOnDevice) {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.calls.push_back(
        {kind, std::move(className), std::string(member), std::move(arguments), isOnDevice});
}

// Takes the mutex itself, so it must not be called with the lock held: std::mutex is not
// recursive.
std::shared_ptr<ClassEntry> FindClass(std::string_view className) {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    const auto found = state.classes.find(className);
    if (found == state.classes.end())
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
    return found->second;
}

// The parameter types come from the values alone: an int 4 is looked up as Int, not Long, and an
// object as Object whatever its class.
std::vector<JavaType> TypesOf(const std::vector<JavaValue>& arguments) {
    std::vector<JavaType> types;
    types.reserve(arguments.size());
    for (const JavaValue& argument : arguments) types.push_back(TypeOf(argument));
    return types;
}

// Each default must be the exact variant alternative of its type, since Unpack reads it with
// std::get: a plain int 0 for Long would throw std::bad_variant_access.
JavaValue DefaultOf(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return {};
        case JavaType::Boolean:
            return false;
        case JavaType::Int:
            return 0;
        case JavaType::Long:
            return std::int64_t{0};
        case JavaType::Float:
            return 0.0f;
        case JavaType::Double:
            return 0.0;
        case JavaType::String:
            return std::string();
        case JavaType::Object:
            break;
    }
    // Not null but marked off-device, so a call chained on it gets defaults too and does not end
    // in Dispatch's null check.
    return AndroidJavaObject(std::make_shared<JavaInstance>("java.lang.Object", false));
}

[[noreturn]] void NoSuchMethod(bool isStatic, std::string_view className, std::string_view method,
                               const std::vector<JavaType>& parameters, JavaType result) {
    throw AndroidJavaException(std::string("java.lang.NoSuchMethodError: no ") + (isStatic ? "static " : "") +
                               "method \"" + JavaClassSignature(className) + "." + std::string(method) +
                               JavaSignatureOf(parameters, result) + "\"");
}

[[noreturn]] void NoSuchField(bool isStatic, std::string_view className, std::string_view field,
                              JavaType type) {
    throw AndroidJavaException(std::string("java.lang.NoSuchFieldError: no ") + (isStatic ? "static " : "") +
                               "\"" + std::string(JavaSignatureOf(type)) + "\" field \"" +
                               std::string(field) + "\" in class \"" + JavaClassSignature(className) + "\"");
}

JavaValue CheckedResult(JavaValue result, JavaType declared, std::string_view className,
                        std::string_view method) {
    if (TypeOf(result) != declared) {
        throw std::logic_error("Java stand-in " + std::string(className) + "." + std::string(method) +
                               " returned another type than it declares");
    }
    return result;
}

JavaValue CallStaticOnDevice(std::string_view className, std::string_view method,
                             const std::vector<JavaValue>& arguments, JavaType expected) {
    const std::shared_ptr<ClassEntry> entry = FindClass(className);
    const std::vector<JavaType> parameters = TypesOf(arguments);
    const JavaStandIn::StaticMethodEntry* found =
        entry->definition.FindStaticMethod(method, parameters, expected);
    if (found == nullptr) NoSuchMethod(true, className, method, parameters, expected);
    // No lock is held here, and entry keeps the body alive even if it unregisters its own class.
    return CheckedResult(found->body(arguments), expected, className, method);
}

JavaValue NewOnDevice(std::string_view className, const std::vector<JavaValue>& arguments) {
    const std::shared_ptr<ClassEntry> entry = FindClass(className);
    const std::vector<JavaType> parameters = TypesOf(arguments);
    const JavaStandIn::ConstructorEntry* constructor = entry->definition.FindConstructor(parameters);
    // Java signatures name a constructor "<init>" and give it a void result.
    if (constructor == nullptr) NoSuchMethod(false, className, "<init>", parameters, JavaType::Void);
    auto instance = std::make_shared<JavaInstance>(std::string(className), true);
    // The declared fields go in before the constructor's body runs, so the body can read and
    // overwrite them.
    for (const auto& [name, initial] : entry->definition.Fields()) instance->SetField(name, initial);
    // A constructor may have no body; the object then just keeps the initial field values.
    if (constructor->body) constructor->body(*instance, arguments);
    return AndroidJavaObject(std::move(instance));
}

JavaValue CallOnDevice(JavaInstance& self, std::string_view method, const std::vector<JavaValue>& arguments,
                       JavaType expected) {
    const std::shared_ptr<ClassEntry> entry = FindClass(self.ClassName());
    const std::vector<JavaType> parameters = TypesOf(arguments);
    const JavaStandIn::MethodEntry* found = entry->definition.FindMethod(method, parameters, expected);
    if (found == nullptr) NoSuchMethod(false, self.ClassName(), method, parameters, expected);
    return CheckedResult(found->body(self, arguments), expected, self.ClassName(), method);
}

JavaValue StaticFieldOnDevice(bridge_detail::Op op, std::string_view className, std::string_view field,
                              std::vector<JavaValue>& arguments, JavaType type) {
    const std::shared_ptr<ClassEntry> entry = FindClass(className);
    // Locked only after FindClass has released the same mutex, then held over the check and the
    // read or write so that no other thread comes between them.
    std::lock_guard lock(State().mutex);
    const auto found = entry->staticFields.find(field);
    // Set passes this check too, so it can neither add a field nor change its type.
    if (found == entry->staticFields.end() || TypeOf(found->second) != type)
        NoSuchField(true, className, field, type);
    if (op == bridge_detail::Op::GetStatic) return found->second;
    found->second = std::move(arguments.front());
    return {};
}

JavaValue FieldOnDevice(bridge_detail::Op op, JavaInstance& self, std::string_view field,
                        std::vector<JavaValue>& arguments, JavaType type) {
    // Looks in the object and not in its class: the fields were copied there when it was made, so
    // they still answer after the class is unregistered.
    const JavaValue* current = self.FindField(field);
    if (current == nullptr || TypeOf(*current) != type) NoSuchField(false, self.ClassName(), field, type);
    if (op == bridge_detail::Op::Get) return *current;
    self.SetField(std::string(field), std::move(arguments.front()));
    return {};
}

JavaCallKind KindOf(bridge_detail::Op op) noexcept {
    using bridge_detail::Op;
    switch (op) {
        case Op::FindClass:
            return JavaCallKind::FindClass;
        case Op::New:
            return JavaCallKind::New;
        case Op::Call:
            return JavaCallKind::Call;
        case Op::CallStatic:
            return JavaCallKind::CallStatic;
        case Op::Get:
            return JavaCallKind::Get;
        case Op::Set:
            return JavaCallKind::Set;
        case Op::GetStatic:
            return JavaCallKind::GetStatic;
        case Op::SetStatic:
            return JavaCallKind::SetStatic;
    }
    return JavaCallKind::Call;
}

}  // namespace

namespace bridge_detail {

// The order counts. A call through a null object throws before it is recorded, while one that
// fails later, for a missing class or method, is already in the log.
JavaValue Dispatch(Request request) {
    EnsureDefaults();
    // CallStatic comes with a target from an object and without one from AndroidJavaClass; only
    // the first needs the null check.
    const bool onObject = request.op == Op::Call || request.op == Op::Get || request.op == Op::Set ||
                          (request.op == Op::CallStatic && request.target != nullptr);
    JavaInstance* self = nullptr;
    if (onObject) {
        if (request.target == nullptr || request.target->IsNull()) {
            throw std::logic_error("Java call \"" + std::string(request.member) + "\" through a null object");
        }
        self = request.target->Instance();
    }
    const std::string className(self != nullptr ? std::string_view(self->ClassName()) : request.className);
    // Both must hold: an object made off Android keeps answering defaults even if the platform is
    // Android by now, and an on-device object answers them when it no longer is.
    const bool isOnDevice = AndroidBridge::isAvailable() && (self == nullptr || self->IsOnDevice());
    // The arguments are copied into the record, because the setters below move the value out of
    // the request.
    Record(KindOf(request.op), className, request.member, request.arguments, isOnDevice);

    if (!isOnDevice) {
        if (request.op == Op::New) return AndroidJavaObject(std::make_shared<JavaInstance>(className, false));
        // For the Set forms expected is the type of the value given, so without this test setting
        // an int would answer 0 and not the empty value.
        const bool answers =
            request.op != Op::Set && request.op != Op::SetStatic && request.op != Op::FindClass;
        return answers ? DefaultOf(request.expected) : JavaValue{};
    }
    switch (request.op) {
        // Looked up only for the exception it throws when the name is unknown.
        case Op::FindClass:
            (void)FindClass(className);
            return {};
        case Op::New:
            return NewOnDevice(className, request.arguments);
        case Op::CallStatic:
            return CallStaticOnDevice(className, request.member, request.arguments, request.expected);
        case Op::Call:
            return CallOnDevice(*self, request.member, request.arguments, request.expected);
        case Op::Get:
        case Op::Set:
            return FieldOnDevice(request.op, *self, request.member, request.arguments, request.expected);
        case Op::GetStatic:
        case Op::SetStatic:
            return StaticFieldOnDevice(request.op, className, request.member, request.arguments,
                                       request.expected);
    }
    return {};
}

}  // namespace bridge_detail

// Arguments true and 4 join as "true, 4". The Set forms carry one value, so joined is that value
// alone.
std::string JavaCall::Text() const {
    std::string joined;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += Describe(arguments[i]);
    }
    switch (kind) {
        case JavaCallKind::FindClass:
            return "FindClass " + className;
        case JavaCallKind::New:
            return "New " + className + "(" + joined + ")";
        case JavaCallKind::CallStatic:
            return "CallStatic " + className + "." + member + "(" + joined + ")";
        case JavaCallKind::Call:
            return "Call " + className + "." + member + "(" + joined + ")";
        case JavaCallKind::GetStatic:
            return "GetStatic " + className + "." + member;
        case JavaCallKind::Get:
            return "Get " + className + "." + member;
        case JavaCallKind::SetStatic:
            return "SetStatic " + className + "." + member + " = " + joined;
        case JavaCallKind::Set:
            return "Set " + className + "." + member + " = " + joined;
        case JavaCallKind::AttachCurrentThread:
            return "AttachCurrentThread";
        case JavaCallKind::DetachCurrentThread:
            return "DetachCurrentThread";
    }
    return member;
}

// Does not call EnsureDefaults, unlike Unregister and IsRegistered: the defaults are registered
// inside its call_once, which would then wait on itself.
void AndroidBridge::Register(std::string className, JavaStandIn standIn) {
    auto entry = std::make_shared<ClassEntry>();
    // Copied before the move below empties standIn. Writes go to this copy, so the definition
    // keeps the initial values.
    entry->staticFields = standIn.StaticFields();
    entry->definition = std::move(standIn);
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.classes.insert_or_assign(std::move(className), std::move(entry));
}

void AndroidBridge::Unregister(std::string_view className) {
    // Without this, a default removed before the bridge's first use would come back when the
    // defaults are registered. An unknown name does nothing.
    EnsureDefaults();
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    // Found first, since erasing a map entry directly by string_view needs C++23.
    if (const auto found = state.classes.find(className); found != state.classes.end())
        state.classes.erase(found);
}

void AndroidBridge::ClearCalls() {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.calls.clear();
}

bool AndroidBridge::isAvailable() noexcept {
    return Application::platform() == RuntimePlatform::Android;
}

bool AndroidBridge::IsRegistered(std::string_view className) {
    EnsureDefaults();
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    return state.classes.contains(className);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<JavaCall> AndroidBridge::Calls() {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    return state.calls;
}

std::vector<std::string> AndroidBridge::CallTexts() {
    std::vector<std::string> texts;
    for (const JavaCall& call : Calls()) texts.push_back(call.Text());
    return texts;
}

void AndroidBridge::ResetForTesting() {
    EnsureDefaults();
    {
        BridgeState& state = State();
        std::lock_guard lock(state.mutex);
        state.classes.clear();
        state.calls.clear();
    }
    // Outside the block above, because registering takes the same mutex.
    RegisterDefaultStandIns();
}

AndroidJavaClass::AndroidJavaClass(std::string name) : className(std::move(name)) {
    // Passes the member, as name has been moved from by now.
    bridge_detail::Dispatch({bridge_detail::Op::FindClass, className, nullptr, {}, {}, JavaType::Void});
}

// Records directly and not through Dispatch, as there is no class to look up; nothing is really
// attached.
int AndroidJNI::AttachCurrentThread() {
    Record(JavaCallKind::AttachCurrentThread, {}, "AttachCurrentThread", {}, AndroidBridge::isAvailable());
    return 0;
}

int AndroidJNI::DetachCurrentThread() {
    Record(JavaCallKind::DetachCurrentThread, {}, "DetachCurrentThread", {}, AndroidBridge::isAvailable());
    return 0;
}

}  // namespace engine
