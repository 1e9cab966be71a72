/*
 * Gives a component its view of the object that owns it and passes its routines, timed calls and
 * enabled state on to the current engine and world. Identity, name and tag are read through the
 * owner, so they need an attached component. Calls by name go through a method table kept per
 * dynamic type, and a method that yields a routine has it handed to the routine scheduler under
 * that name.
 */
#include "engine/core/component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

// Of the component's own state only the enabled flag is taken from `other`; members not listed
// here do not copy theirs.
Component::Component(const Component& other) : Object(other), isEnabled(other.isEnabled) {}
Component::~Component() = default;

// The accessors below go through here, so on an unattached component they throw DeadHandleError
// too.
GameObject& Component::gameObject() const {
    if (owner == nullptr) throw DeadHandleError("Component is not attached to an object");
    return *owner;
}

Transform& Component::transform() const {
    return gameObject().transform();
}
const std::string& Component::name() const {
    return gameObject().name();
}
const std::string& Component::tag() const {
    return gameObject().tag();
}
bool Component::CompareTag(std::string_view value) const {
    return gameObject().CompareTag(value);
}

void Component::SetEnabled(bool value) {
    CurrentWorld().SetEnabled(*this, value);
}

// Tests the owner instead of calling gameObject(), which would throw from a noexcept function when
// there is none.
bool Component::isActiveAndEnabled() const noexcept {
    return IsAlive() && isEnabled && owner != nullptr && owner->activeInHierarchy();
}

std::string Component::TypeName() const {
    return FullTypeName(typeid(*this));
}
std::string Component::ShortTypeName() const {
    return ShortName(TypeName());
}

// ------------------------------------------------------------------ routines

Routine Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(*this, std::move(routine));
}

// Gives an empty Routine when the name is unknown or the method made no routine. Unlike
// CallMethod, it does not catch MethodArgumentError.
Routine Component::StartRoutine(std::string_view methodName, const MethodArgument& argument) {
    std::optional<Routine> made;
    if (!Methods().Call(*this, methodName, argument, &made) || !made) return {};
    return Engine::Current().routines().Start(*this, std::move(*made), std::string(methodName));
}

void Component::StopRoutine(const Routine& routine) {
    Engine::Current().routines().Stop(routine);
}
void Component::StopRoutine(std::string_view methodName) {
    Engine::Current().routines().Stop(*this, methodName);
}
void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}

// ------------------------------------------------------------ calls by name

void Component::Invoke(std::string_view methodName, float delaySeconds) {
    // A repeat time of 0 marks a single call.
    Engine::Current().invokes().Add(*this, methodName, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds) {
    Engine::Current().invokes().Add(*this, methodName, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    Engine::Current().invokes().CancelAll(*this);
}
void Component::CancelInvoke(std::string_view methodName) {
    Engine::Current().invokes().Cancel(*this, methodName);
}
bool Component::IsInvoking() const {
    return Engine::Current().invokes().IsPending(*this);
}
bool Component::IsInvoking(std::string_view methodName) const {
    return Engine::Current().invokes().IsPending(*this, methodName);
}

// The result tells whether the method was found, not whether it succeeded. A dead component is
// never called and gives false.
bool Component::CallMethod(std::string_view methodName, const MethodArgument& argument) {
    if (!IsAlive()) return false;
    std::optional<Routine> made;
    bool found = false;
    try {
        found = Methods().Call(*this, methodName, argument, &made);
    } catch (const MethodArgumentError&) {
        LogError("Failed to call " + TypeName() + "." + std::string(methodName) +
                 ": argument of the wrong type");
        // A wrong argument is logged and still counts as found, so callers cannot tell it from a
        // completed call.
        return true;
    }
    // A routine method called by name is started, as the engine does.
    if (found && made) Engine::Current().routines().Start(*this, std::move(*made), std::string(methodName));
    return found;
}

const MethodTable& Component::Methods() const {
    // One table per dynamic type, declared by the type on first use.
    static std::unordered_map<std::type_index, MethodTable> tables;
    // Taken from the object's dynamic type, so all instances of one class share a table and a
    // derived class gets its own.
    const std::type_index type(typeid(*this));
    auto it = tables.find(type);
    if (it == tables.end()) {
        MethodTable table;
        // The table is filled before it is inserted, so a declaration that throws leaves no
        // half-made entry behind.
        DeclareMethods(table);
        it = tables.emplace(type, std::move(table)).first;
    }
    // References to unordered_map elements survive rehashing, so this one stays valid as tables
    // for further types are added.
    return it->second;
}

}  // namespace engine
